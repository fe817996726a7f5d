pragma ComponentBehavior: Bound
import QtQuick
import Jigsaw

// One slot of the piece tray, an entry of the tray's scroll list. The tray
// finds itself from the list, so `sortedZone` stays unset here.
SortedZoneSlot {
    id: root
    width: 144
    height: 180
    anchor: holder

    Rectangle {
        anchors.fill: parent
        anchors.margins: 4
        radius: 8
        color: "#30ffffff"
    }

    // Holds the slot's piece. The tray decides whether a touch on it scrolls
    // or takes the piece, so the piece must not catch the pointer itself.
    Item {
        id: holder
        property bool blocksRaycasts: false
        anchors.centerIn: parent
        width: root.width
        height: root.height
    }
}
