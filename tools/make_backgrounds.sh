#!/bin/sh
# Makes the background pictures from the square source pictures: each is
# scaled to 256 x 256 (the size backgrounds are loaded at), blurred so no
# detail competes with the screens drawn over it, and darkened and desaturated
# a little so white text stays readable on it. Running it again gives the same
# bytes: no metadata, no dates, one fixed JPEG encoder setting.
#
#     tools/make_backgrounds.sh SOURCE_FOLDER
#
# SOURCE_FOLDER holds the pictures named below (flowers/03-yellow-flower.jpg ...);
# the first three go into the built-in content, the others onto the content server.
set -eu

if [ $# -ne 1 ]; then
    echo "usage: $0 SOURCE_FOLDER" >&2
    exit 2
fi
source_folder=$1
root=$(cd "$(dirname "$0")/.." && pwd)

soften() {
    mkdir -p "$(dirname "$2")"
    convert "$source_folder/$1" -strip -colorspace sRGB -resize 256x256 \
        -blur 0x7 -modulate 72,70 \
        -sampling-factor 4:2:0 -define jpeg:dct-method=integer -quality 88 "$2"
}

soften flowers/03-yellow-flower.jpg "$root/assets/content/Backgrounds/meadow.jpg"
soften nature/03-forest-stream.jpg "$root/assets/content/Backgrounds/forest.jpg"
soften art/08-infinite-sea.jpg "$root/assets/content/Backgrounds/sea.jpg"
soften nature/04-sunset.jpg "$root/content-server/Backgrounds/sunset.jpg"
soften art/02-autumn.jpg "$root/content-server/Backgrounds/autumn.jpg"
