#!/bin/sh
# Makes the house ads' pictures on the content server from built-in catalogue
# pictures: each is scaled to 512 x 512 (the size the ad view shows) and given
# a soft orange frame, the game's accent. Running it again gives the same
# bytes: no metadata, no dates, one fixed JPEG encoder setting. The listing
# beside them, content-server/Ads/HouseAds.json, is written by hand.
#
#     tools/make_house_ads.sh
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/content-server/Ads
mkdir -p "$out"

frame() {
    convert "$root/assets/content/Categories/$1" -strip -colorspace sRGB -resize 488x488 \
        -bordercolor "#ef8354" -border 12 \
        -sampling-factor 4:2:0 -define jpeg:dct-method=integer -quality 85 "$out/$2"
}

frame flowers/05.jpg autumn.jpg
frame close-ups/01.jpg seeding.jpg
frame close-ups/02.jpg wings.jpg
