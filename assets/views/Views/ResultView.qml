pragma ComponentBehavior: Bound
import QtQuick
import Jigsaw

// The panel over a finished game: the puzzle's name, stars over a burst of
// rays on a new best, the time played and the best time, and the pattern the
// game was cut in. The tap-to-continue prompt over it leads on.
ResultView {
    id: root
    objectName: "ResultView"

    // Sized, not anchored: anchors would pin x and stop the slide animations.
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    patterns: patternRow
    labelPlayTime: playTime
    labelBestTime: bestTime
    labelPuzzleName: puzzleName
    puzzleNameRoot: nameRoot
    animRadial: rays
    animStars: stars
    delayProcessTime: 0.2
    processTime: 1

    Rectangle {
        id: panel
        objectName: "Panel"
        // Above the prompt that counts down along the bottom.
        anchors.horizontalCenter: parent.horizontalCenter
        y: 90
        width: 640
        height: 860
        radius: Style.radius
        color: Style.panel

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 40
            text: "Complete!"
            color: Style.text
            font.pixelSize: Style.titleSize
            font.bold: true
        }

        Item {
            id: nameRoot
            objectName: "PuzzleNameRoot"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 132
            width: parent.width - 64
            height: 56

            Text {
                id: puzzleName
                objectName: "PuzzleName"
                anchors.centerIn: parent
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                color: Style.text
                font.pixelSize: 40
            }
        }

        // Turns slowly behind the stars once the counting starts.
        Item {
            id: rays
            objectName: "AnimRadial"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 200
            width: 300
            height: 300
            visible: false

            Repeater {
                model: 12
                Rectangle {
                    required property int index
                    x: (rays.width - width) / 2
                    y: 0
                    width: 28
                    height: rays.height / 2
                    radius: 14
                    transformOrigin: Item.Bottom
                    rotation: index * 30
                    color: "#55ef8354"
                }
            }

            RotationAnimator on rotation {
                running: rays.visible
                from: 0
                to: 360
                duration: 12000
                loops: Animation.Infinite
            }
        }

        Row {
            id: stars
            objectName: "AnimStars"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 290
            spacing: 16
            visible: false

            Repeater {
                model: 3
                Text {
                    required property int index
                    text: "\u2605"
                    color: "#ffc233"
                    font.pixelSize: index === 1 ? 150 : 110
                }
            }
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 500
            spacing: 64

            Column {
                spacing: 8
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Time"
                    color: Style.text
                    font.pixelSize: 32
                }
                Text {
                    id: playTime
                    objectName: "PlayTime"
                    anchors.horizontalCenter: parent.horizontalCenter
                    color: Style.text
                    font.pixelSize: 52
                    font.bold: true
                }
            }

            Column {
                spacing: 8
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Best"
                    color: Style.text
                    font.pixelSize: 32
                }
                Text {
                    id: bestTime
                    objectName: "BestTime"
                    anchors.horizontalCenter: parent.horizontalCenter
                    color: Style.accent
                    font.pixelSize: 52
                    font.bold: true
                }
            }
        }

        // Shows the cut played; the choice cannot be changed here.
        PatternSelection {
            id: patternRow
            objectName: "PatternSelection"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 620
            width: row.width
            height: row.height
            enabled: false
            pool: patternPool

            // Four a row, as in the new game dialog.
            Grid {
                id: row
                columns: 4
                spacing: 12
            }

            Pool {
                id: patternPool
                objectName: "PatternPool"
                rootActive: row
                pattern: "Views/PatternItem"
            }
        }
    }
}
