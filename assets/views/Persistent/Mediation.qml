import Jigsaw

// Ad mediation over the house-ads network. Ads cover only the bar between two puzzles.
Mediation {
    networks: [houseAds]

    AdSdkNetwork {
        id: houseAds
        listing: "Ads/HouseAds.json"
        coverView: "Games.NextActionView"
        coverGroups: ["Background", "Screen"]
    }
}
