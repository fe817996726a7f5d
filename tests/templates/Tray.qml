import QtQuick
import Jigsaw

// A tray along the bottom of the canvas: six slots of 144 units (five in view
// and the spare) on a 720-unit horizontal list.
Item {
    width: 720
    height: 1280

    SortedZone {
        objectName: "tray"
        x: 0; y: 1000; width: 720; height: 280
        scrollView: list
        invisibleGroup: hidden
        holder: released
        moveInRect: inRect
        moveOutRect: outRect

        RecyclingList {
            id: list
            x: 0; y: 50; width: 720; height: 180
            clip: true
            horizontal: true
            itemTemplate: "Pieces/SortedZoneSlot"
            itemExtent: 144
            count: 0
        }

        // Like a canvas group at alpha 0: its pieces stay active but are not
        // seen and take no pointer.
        Item {
            id: hidden
            objectName: "invisibleGroup"
            property bool blocksRaycasts: false
            opacity: 0
        }

        Item { id: released; objectName: "holder" }
        Item { id: inRect; objectName: "moveInRect"; anchors.fill: parent }
        Item { id: outRect; objectName: "moveOutRect"; x: 0; y: -100; width: 720; height: 380 }
    }
}
