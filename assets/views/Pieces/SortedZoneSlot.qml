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
        id: frame
        objectName: "SlotFrame"
        anchors.fill: parent
        anchors.margins: 4
        radius: 8
        color: "#30ffffff"
    }

    // Holds the slot's piece. The tray decides whether a touch on it scrolls
    // or takes the piece, so the piece must not catch the pointer itself.
    // A piece is scaled to two thirds of the holder's width, and its picture
    // reaches half a cell past each side for the tabs: four thirds of the
    // holder's width in all, which must stay inside the frame, shadow included.
    Item {
        id: holder
        objectName: "SlotHolder"
        property bool blocksRaycasts: false
        anchors.centerIn: parent
        width: Math.floor((frame.width - 8) * 3 / 4)
        height: width
    }
}
