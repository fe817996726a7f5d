pragma ComponentBehavior: Bound
import QtQuick
import Jigsaw

// One row of the player's pictures: two thumbnails side by side.
ListRowItem {
    id: root

    width: 720
    height: 350
    numberCol: 2
    itemTemplate: "Views/MyPictureItem"
    anchor: cells

    Row {
        id: cells
        anchors.fill: parent
    }
}
