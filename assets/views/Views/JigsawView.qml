pragma ComponentBehavior: Bound
import QtQuick
import Jigsaw

// The play screen on the portrait canvas: the header at the top, the board
// below it, the tray of pieces along the bottom and the free area in
// between; the board and the free area zoom and pan together. Draw order,
// back to front: the zoomed board and free area, tray, header, piece group,
// carried pieces, so a piece dragged out of the tray, across the board or
// over the header is drawn above them all.
JigsawView {
    id: root
    objectName: "JigsawView"

    // Sized, not anchored: anchors would pin x and stop the slide animations.
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    // Hidden until the start animation fades it in.
    opacity: 0
    sortedZone: tray
    freeAreaZone: free
    boardZone: board
    draggableObserver: observer
    zoomArea: zoomArea
    pieceGroup: pieces
    header: header
    pullHint: hint
    startSkip: skip
    visualEffect: "VisualEffectTask"
    snapShot: "JigsawSnapShot"
    startGame: "StartGameTask"
    resultGame: "ResultGameTask"

    Rectangle {
        anchors.fill: parent
        color: Style.screenShade
    }

    // The board and the free area, zoomed and panned together between the
    // header and the tray and clipped there. At zoom 1 the content fills it,
    // so every position is where it is on an unzoomed screen.
    ZoomArea {
        id: zoomArea
        objectName: "ZoomArea"
        x: 0
        y: header.y + header.height
        width: root.width
        height: tray.y - y
        clip: true
        content: zoomContent
        carryLayer: carry

        Item {
            id: zoomContent
            objectName: "ZoomContent"
            width: zoomArea.width
            height: zoomArea.height

            // Square, centred, below the header's room. The anchor fills it, so cell
            // positions and the place test share the board's own frame.
            BoardZone {
                id: board
                objectName: "Board"
                x: (parent.width - width) / 2
                // 140 below the canvas's top, as on an unzoomed screen.
                y: 140 - zoomArea.y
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

            // Between the board and the tray; resting pieces are its direct children.
            // They rest anywhere between its two lines, over the board too.
            FreeAreaZone {
                id: free
                objectName: "FreeArea"
                x: 0
                y: board.y + board.height
                width: parent.width
                height: parent.height - y
                bottomLine: freeBottom
                topLine: freeTop

                // On the header's bottom edge, the top of the zoomed content.
                Item {
                    id: freeTop
                    objectName: "FreeTop"
                    x: 0
                    y: -parent.y
                    width: parent.width
                    height: 0
                }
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
        // Switches the tray to the edge pieces and back. It sits just above
        // the tray's right end, so the slots keep their whole row, and shows
        // only while there is something to filter or a filter to switch off.
        Button {
            objectName: "EdgeFilterButton"
            x: parent.width - width - 16
            y: -height - 16
            width: 184
            height: 96
            visible: list.count > 0 || tray.edgesOnly
            onClicked: edgeFilter.OnClickEdgeFilter()

            EdgeFilter {
                id: edgeFilter
                sortedZone: tray
            }
            Rectangle {
                anchors.fill: parent
                radius: Style.radius
                color: tray.edgesOnly ? Style.accent : "#4a4e69"
                border.color: Style.lightText
                border.width: tray.edgesOnly ? 4 : 0
            }
            Row {
                anchors.centerIn: parent
                spacing: 14

                // A picture's border: the pieces the filter keeps.
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 40
                    height: 40
                    color: "transparent"
                    border.color: Style.lightText
                    border.width: 8
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Edges"
                    color: Style.lightText
                    font.pixelSize: 32
                    font.bold: true
                }
            }
            ButtonSFX {}
        }
    }

    // The strip above the board: the puzzle's name, the time played and the
    // share of pieces placed. Transparent until the game has been set up.
    HeaderView {
        id: header
        objectName: "Header"
        x: 0
        y: 0
        width: root.width
        height: 130
        processView: progress
        timeLabel: time
        puzzleNameLabel: puzzleName
        puzzleNameRoot: nameRoot
        canvasGroup: headerGroup

        InvisibleCanvasGroup {
            id: headerGroup
        }
        Rectangle {
            anchors.fill: parent
            color: "#22253a"
        }
        Item {
            id: nameRoot
            objectName: "PuzzleNameRoot"
            x: 24
            y: 12
            width: 540
            height: 48

            Text {
                id: puzzleName
                objectName: "PuzzleName"
                anchors.fill: parent
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                color: Style.lightText
                font.pixelSize: 34
                font.bold: true
            }
        }
        Text {
            id: time
            objectName: "TimeLabel"
            x: 24
            y: 70
            width: 180
            height: 44
            verticalAlignment: Text.AlignVCenter
            color: Style.lightText
            font.pixelSize: 30
        }
        ProcessView {
            id: progress
            objectName: "Progress"
            x: 210
            y: 74
            width: 354
            height: 36
            rootProcessing: processing
            rootCompleted: completed
            percentLabel: percent

            Item {
                id: processing
                anchors.fill: parent

                Rectangle {
                    x: 0
                    y: 8
                    width: 260
                    height: 20
                    radius: 10
                    color: "#4a4e69"
                }
                Rectangle {
                    x: 0
                    y: 8
                    width: 260 * progress.fillAmount
                    height: 20
                    radius: 10
                    color: Style.accent
                }
                Text {
                    id: percent
                    x: 272
                    width: 82
                    height: parent.height
                    verticalAlignment: Text.AlignVCenter
                    color: Style.lightText
                    font.pixelSize: 28
                }
            }
            // Shown in place of the bar once the last piece is on the board.
            Item {
                id: completed
                anchors.fill: parent
                visible: false

                Text {
                    anchors.fill: parent
                    verticalAlignment: Text.AlignVCenter
                    text: "Completed"
                    color: Style.accent
                    font.pixelSize: 30
                    font.bold: true
                }
            }
        }
        // Opens the in-game menu; hidden when the puzzle is complete.
        Button {
            objectName: "MenuButton"
            x: parent.width - width - 20
            y: (parent.height - height) / 2
            width: 96
            height: 96
            onClicked: root.OnClickMenu()

            Rectangle {
                anchors.fill: parent
                radius: Style.radius
                color: "#4a4e69"
            }
            Column {
                anchors.centerIn: parent
                spacing: 10

                Repeater {
                    model: 3
                    Rectangle {
                        width: 48
                        height: 6
                        radius: 3
                        color: Style.lightText
                    }
                }
            }
            ButtonSingleClick {}
            ButtonSFX {}
        }
    }

    // Receives every piece when it is created, before the zones take it.
    Item {
        id: pieces
        objectName: "PieceGroup"
        anchors.fill: parent
    }

    // A piece carried out of the free area, drawn above the header and the
    // tray and unclipped, at the size and place the zoom gives it: the twin of
    // the free area's frame inside the zoomed content.
    Item {
        x: zoomArea.x
        y: zoomArea.y
        width: zoomArea.width
        height: zoomArea.height

        Item {
            x: zoomContent.x
            y: zoomContent.y
            width: zoomContent.width
            height: zoomContent.height
            scale: zoomContent.scale

            Item {
                id: carry
                objectName: "CarryLayer"
                x: free.x
                y: free.y
                width: free.width
                height: free.height
            }
        }
    }

    // The hand that shows a first-time player how to pull a piece up out of
    // the tray. Above the pieces so it is seen; touches pass through it.
    PullHint {
        id: hint
        objectName: "PullHint"
        width: 144
        height: 144
        visible: false
        sortedZone: tray
        hand: hand
        pullDistance: 200
        pullTime: 1.1
        restTime: 0.5
        property bool blocksRaycasts: false

        // The fingertip starts on the piece's centre, the palm hangs below it.
        Item {
            id: hand
            objectName: "PullHand"
            x: hint.width / 2 - width / 2
            y: hint.height / 2
            width: 96
            height: 160

            Rectangle {
                objectName: "PullTouch"
                x: hand.width / 2 - width / 2
                y: -height / 2
                width: 56
                height: 56
                radius: 28
                color: "transparent"
                border.color: "#ffffff"
                border.width: 5
                opacity: 0.8
            }
            Rectangle {
                x: 2
                y: 76
                width: 30
                height: 58
                radius: 15
                rotation: -28
                color: "#ffd9b0"
                border.color: "#3a2c28"
                border.width: 4
            }
            Rectangle {
                x: hand.width / 2 - width / 2
                y: 0
                width: 30
                height: 96
                radius: 15
                color: "#ffd9b0"
                border.color: "#3a2c28"
                border.width: 4
            }
            Rectangle {
                x: 14
                y: 66
                width: 72
                height: 90
                radius: 26
                color: "#ffd9b0"
                border.color: "#3a2c28"
                border.width: 4
            }
        }
    }

    // Over everything while the start animation plays: a tap ends it at once.
    StartAnimSkip {
        id: skip
        objectName: "StartSkip"
        anchors.fill: parent
        visible: false
    }

    JigsawDraggableObserver {
        id: observer
        objectName: "DraggableObserver"
        jigsawView: root
    }

    // Completion effects, loaded when the finished game asks for them. Drawn
    // above the pieces; touches pass through to what lies below.
    AttachResources {
        objectName: "AnimRadial"
        x: board.x
        y: board.y
        width: board.width
        height: board.height
        path: "Effects/RadialBurst"
        property bool blocksRaycasts: false
    }
    AttachResources {
        objectName: "AnimConfetti"
        anchors.fill: parent
        path: "Effects/Confetti"
        property bool blocksRaycasts: false
    }
}
