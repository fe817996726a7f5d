pragma ComponentBehavior: Bound
import QtQuick
import Jigsaw

// One row of the category screen: two thumbnails side by side.
ListRowItem {
    id: root

    width: 720
    height: 350
    numberCol: 2
    itemTemplate: "Views/PuzzleItem"
    anchor: cells

    Row {
        id: cells
        anchors.fill: parent
    }
}
