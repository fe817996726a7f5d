pragma ComponentBehavior: Bound
import QtQuick
import Jigsaw

// A panel with the puzzle's picture and the cut chosen drawn over it; below
// it either the pattern toggles and the switch that turns the pieces (a new
// game) or how far the saved game has come with a way to delete it (resume).
// Play starts or resumes the game.
NewGameDialog {
    id: root

    // Sized, not anchored: anchors would pin x and stop the slide animations.
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    mainImage: picture
    patternImage: cut
    rootNewGame: newGamePart
    headerNewGame: newGameTitle
    patternSelection: patterns
    rootResume: resumePart
    headerResumeGame: resumeTitle
    playingTime: timeLabel
    numberPieces: piecesLabel
    process: progress
    playButton: play
    rotateToggle: rotate
    messageTitle: "Delete game"
    messageContent: "Your progress on this puzzle will be lost."

    Rectangle {
        id: panel
        objectName: "Panel"
        anchors.centerIn: parent
        width: 672
        height: 1160
        radius: Style.radius
        color: Style.panel

        Text {
            id: newGameTitle
            objectName: "HeaderNewGame"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 40
            text: "New game"
            color: Style.text
            font.pixelSize: 52
            font.bold: true
        }

        Text {
            id: resumeTitle
            objectName: "HeaderResumeGame"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 40
            text: "Continue?"
            color: Style.text
            font.pixelSize: 52
            font.bold: true
        }

        // The picture, with the outlines of the chosen cut over it.
        Rectangle {
            id: frame
            anchors.horizontalCenter: parent.horizontalCenter
            y: 120
            width: 440
            height: 440
            radius: 12
            color: Style.background

            SpriteImage {
                id: picture
                objectName: "Picture"
                anchors.fill: parent
                anchors.margins: 12
            }
            SpriteImage {
                id: cut
                objectName: "PatternImage"
                anchors.fill: picture
            }
        }

        Item {
            id: newGamePart
            objectName: "NewGamePart"
            x: 36
            y: 580
            width: parent.width - 72
            height: rotate.y + rotate.height

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Choose the pieces"
                color: Style.text
                font.pixelSize: 30
            }

            PatternSelection {
                id: patterns
                objectName: "PatternSelection"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 44
                width: row.width
                height: row.height
                pool: patternPool

                // Four toggles a row, so up to eight cuts fit above Play.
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

            SwitchRow {
                id: rotate
                objectName: "RotateToggle"
                anchors.horizontalCenter: parent.horizontalCenter
                y: patterns.y + patterns.height + 24
                text: "Rotate pieces"
            }
        }

        Item {
            id: resumePart
            objectName: "ResumePart"
            x: 36
            y: 580
            width: parent.width - 72
            height: 170

            ProcessView {
                id: progress
                objectName: "Progress"
                width: parent.width
                height: 56
                rootProcessing: bar
                percentLabel: percent
                formatPercent: "{0}% done"

                Item {
                    id: bar
                    anchors.fill: parent

                    Rectangle {
                        anchors.fill: parent
                        radius: height / 2
                        color: "#d9d4c7"
                    }
                    Rectangle {
                        width: Math.max(height, parent.width * progress.fillAmount)
                        height: parent.height
                        radius: height / 2
                        visible: progress.fillAmount > 0
                        color: Style.accent
                    }
                    Text {
                        id: percent
                        objectName: "PercentLabel"
                        anchors.centerIn: parent
                        color: Style.text
                        font.pixelSize: 30
                        font.bold: true
                    }
                }
            }

            Text {
                y: 80
                text: "Time"
                color: Style.text
                font.pixelSize: 30
            }
            Text {
                id: timeLabel
                objectName: "PlayingTime"
                y: 116
                color: Style.text
                font.pixelSize: 38
                font.bold: true
            }
            Text {
                x: 220
                y: 80
                text: "Pieces"
                color: Style.text
                font.pixelSize: 30
            }
            Text {
                id: piecesLabel
                objectName: "NumberPieces"
                x: 220
                y: 116
                color: Style.text
                font.pixelSize: 38
                font.bold: true
            }

            Button {
                objectName: "DeleteButton"
                anchors.right: parent.right
                y: 70
                width: 190
                height: 100
                onClicked: root.OnClickDelete()

                Rectangle {
                    anchors.fill: parent
                    radius: Style.radius
                    color: Style.buttonGray
                }
                Text {
                    anchors.centerIn: parent
                    text: "Delete"
                    color: Style.lightText
                    font.pixelSize: 34
                    font.bold: true
                }

                ButtonSingleClick {}
                ButtonSFX {}
            }
        }

        Button {
            id: play
            objectName: "PlayButton"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 48
            width: 480
            height: Style.buttonHeight
            onClicked: root.OnClickPlay()

            Rectangle {
                anchors.fill: parent
                radius: Style.radius
                color: play.interactable ? Style.buttonBlue : Qt.darker(Style.buttonGray, 1.2)
            }
            Text {
                anchors.centerIn: parent
                text: resumePart.visible ? "Resume" : "Play"
                color: Style.lightText
                font.pixelSize: Style.buttonTextSize
                font.bold: true
            }

            ButtonSingleClick {}
            ButtonSFX {}
        }

        Button {
            objectName: "CloseButton"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 12
            width: 96
            height: 96
            onClicked: root.OnClickClose()

            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: Style.buttonGray
            }
            Repeater {
                model: [45, -45]

                Rectangle {
                    required property int modelData

                    anchors.centerIn: parent
                    width: 44
                    height: 8
                    radius: 4
                    rotation: modelData
                    color: Style.lightText
                }
            }

            ButtonSingleClick {}
            ButtonSFX {}
        }
    }
}
