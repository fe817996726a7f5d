import QtQuick
import Jigsaw

// A tray along the bottom of the canvas whose slots (144 units, 40 apart)
// leave gaps between them, under a drag surface that decides for every touch
// whether it scrolls the tray or takes the piece under it.
Item {
    width: 720
    height: 1280

    SortedZone {
        id: tray
        objectName: "tray"
        x: 0; y: 1000; width: 720; height: 280
        scrollView: list
        invisibleGroup: hidden
        holder: released
        moveInRect: inRect
        moveOutRect: outRect

        RecyclingList {
            id: list
            objectName: "list"
            x: 0; y: 50; width: 720; height: 180
            clip: true
            horizontal: true
            itemTemplate: "Pieces/SortedZoneSlot"
            itemExtent: 144
            spacing: 40
            count: 0
        }

        Item {
            id: hidden
            property bool blocksRaycasts: false
            opacity: 0
        }

        Item { id: released }
        Item { id: inRect; anchors.fill: parent }
        Item { id: outRect; x: 0; y: -100; width: 720; height: 380 }

        // Above the list, so that every tray touch comes here first.
        SortedZoneSwitchDrag {
            objectName: "switch"
            anchors.fill: list
            sortedZone: tray
            scrollRect: list
        }
    }
}
