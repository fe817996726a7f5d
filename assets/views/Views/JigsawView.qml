pragma ComponentBehavior: Bound
import QtQuick
import Jigsaw

// The play screen on the portrait canvas: room for the header at the top, the
// board below it, the tray of pieces along the bottom and the free area in
// between. Draw order, back to front: board, tray, free area, piece group, so
// a piece dragged out of the tray or across the board is drawn above both.
JigsawView {
    id: root
    objectName: "JigsawView"

    // Sized, not anchored: anchors would pin x and stop the slide animations.
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    sortedZone: tray
    freeAreaZone: free
    boardZone: board
    draggableObserver: observer
    pieceGroup: pieces

    Rectangle {
        anchors.fill: parent
        color: Style.background
    }

    // Square, centred, below the header's room. The anchor fills it, so cell
    // positions and the place test share the board's own frame.
    BoardZone {
        id: board
        objectName: "Board"
        x: (root.width - width) / 2
        y: 140
        width: 600
        height: 600
        anchor: boardAnchor
        pattern: outline
        preview: previewImage
        shiny: shine
        dissolve: dissolveImage

        Rectangle {
            anchors.fill: parent
            color: "#1f2133"
            border.color: "#4a4e69"
            border.width: 2
        }
        SpriteImage {
            id: previewImage
            objectName: "Preview"
            anchors.fill: parent
            opacity: 0.25
            visible: false
        }
        // Fades in once the pattern is known.
        SpriteImage {
            id: outline
            objectName: "Outline"
            anchors.fill: parent
            opacity: 0
        }
        Item {
            id: boardAnchor
            objectName: "BoardAnchor"
            anchors.fill: parent
        }
        DissolveEffect {
            id: dissolveImage
            objectName: "Dissolve"
            anchors.fill: parent
            visible: false
        }
        ShineEffect {
            id: shine
            objectName: "Shine"
            anchors.fill: parent
            visible: false
        }
    }

    // One row of slots along the bottom edge. The switch surface lies above
    // the slots, so a touch on a tray piece reaches it and not the piece.
    SortedZone {
        id: tray
        objectName: "Tray"
        x: 0
        y: root.height - height - 10
        width: root.width
        height: 180
        scrollView: list
        invisibleGroup: hidden
        holder: trayHolder
        moveInRect: inRect
        moveOutRect: outRect

        Rectangle {
            anchors.fill: parent
            color: "#22253a"
        }
        // Not clipped: a piece dragged along the tray stays visible above it.
        RecyclingList {
            id: list
            objectName: "TrayList"
            anchors.fill: parent
            horizontal: true
            itemTemplate: "Pieces/SortedZoneSlot"
            itemExtent: 144
            spacing: 0
        }
        // Kept live (not deactivated) so parked pieces keep their components running.
        Item {
            id: hidden
            objectName: "InvisibleGroup"
            anchors.fill: parent
            opacity: 0
            property bool blocksRaycasts: false
        }
        Item {
            id: trayHolder
            objectName: "Holder"
            anchors.fill: parent
        }
        Item {
            id: inRect
            objectName: "MoveInRect"
            anchors.fill: parent
        }
        // A tray piece leaves the tray once the pointer is this far above it.
        Item {
            id: outRect
            objectName: "MoveOutRect"
            anchors.fill: parent
            anchors.topMargin: -60
        }
        SortedZoneSwitchDrag {
            objectName: "TraySwitch"
            anchors.fill: parent
            sortedZone: tray
            scrollRect: list
        }
    }

    // Between the board and the tray; resting pieces are its direct children.
    // Pieces are not kept inside it: only its bottom line is enforced.
    FreeAreaZone {
        id: free
        objectName: "FreeArea"
        x: 0
        y: board.y + board.height
        width: root.width
        height: tray.y - y
        bottomLine: freeBottom

        // On the tray's top edge.
        Item {
            id: freeBottom
            objectName: "FreeBottom"
            x: 0
            y: parent.height
            width: parent.width
            height: 0
        }
    }

    // Receives every piece when it is created, before the zones take it.
    Item {
        id: pieces
        objectName: "PieceGroup"
        anchors.fill: parent
    }

    JigsawDraggableObserver {
        id: observer
        objectName: "DraggableObserver"
        jigsawView: root
    }
}
