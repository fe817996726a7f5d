import QtQuick
import Jigsaw

// A test row of two cells side by side.
ListRowItem {
    width: 720
    height: 200
    itemTemplate: "Test/List/Cell"
    anchor: cells

    Row { id: cells; anchors.fill: parent }
}
