pragma ComponentBehavior: Bound
import QtQuick
import Jigsaw

// A play screen reduced to the board, the free area below it and the piece
// group; the tray is left out.
JigsawView {
    id: root
    width: 720
    height: 1280
    boardZone: board
    freeAreaZone: freeArea
    pieceGroup: pieces

    BoardZone {
        id: board
        objectName: "board"
        x: 60
        y: 100
        width: 600
        height: 600
        anchor: boardAnchor
        pattern: outline
        preview: previewImage
        shiny: shine
        dissolve: dissolveImage

        SpriteImage {
            id: previewImage
            objectName: "preview"
            anchors.fill: parent
            opacity: 0.3
        }
        SpriteImage {
            id: outline
            objectName: "outline"
            anchors.fill: parent
            opacity: 0
        }
        Item {
            id: boardAnchor
            objectName: "boardAnchor"
            anchors.fill: parent
        }
        DissolveEffect {
            id: dissolveImage
            objectName: "dissolve"
            anchors.fill: parent
            visible: false
        }
        ShineEffect {
            id: shine
            objectName: "shine"
            anchors.fill: parent
            visible: false
        }
    }

    FreeAreaZone {
        id: freeArea
        objectName: "freeArea"
        x: 0
        y: 720
        width: 720
        height: 400
        bottomLine: freeBottom

        // The lowest line a dropped group's anchor may rest on: 300 below the area's top.
        Item {
            id: freeBottom
            objectName: "freeBottom"
            x: 0
            y: 300
            width: parent.width
            height: 0
        }
    }

    Item {
        id: pieces
        objectName: "pieceGroup"
        anchors.fill: parent
    }
}
