pragma ComponentBehavior: Bound
import QtQuick
import Jigsaw

// A panel over a finished game: the time played counted up beside a filling
// bar, the best time, then three ways on, which all lead home.
CompleteDialog {
    id: root
    objectName: "CompleteDialog"

    // Sized, not anchored: anchors would pin x and stop the slide animations.
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    labelPlayTime: playTime
    labelBestTime: bestTime
    buttonHome: home
    buttonReset: reset
    buttonNext: next
    anim: glow
    animProcessComplete: completeMark
    processView: progress
    delayProcessTime: 0.2
    processTime: 1

    Rectangle {
        objectName: "Panel"
        anchors.centerIn: parent
        width: 640
        height: 860
        radius: Style.radius
        color: Style.panel

        // A warm rim round the panel while it shows.
        Rectangle {
            id: glow
            objectName: "Anim"
            anchors.fill: parent
            anchors.margins: -8
            z: -1
            radius: Style.radius + 8
            color: "#ffc233"
            visible: false
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 40
            text: "Well done!"
            color: Style.text
            font.pixelSize: Style.titleSize
            font.bold: true
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 150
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

        ProcessView {
            id: progress
            objectName: "Progress"
            x: 48
            y: 330
            width: parent.width - 96
            height: 56
            rootProcessing: bar
            rootCompleted: completed
            percentLabel: percent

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

            Rectangle {
                id: completed
                objectName: "Completed"
                anchors.fill: parent
                radius: height / 2
                color: Style.accent
                visible: false

                Text {
                    anchors.centerIn: parent
                    text: "100%"
                    color: Style.lightText
                    font.pixelSize: 30
                    font.bold: true
                }
            }
        }

        Text {
            id: completeMark
            objectName: "AnimProcessComplete"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 410
            text: "Puzzle complete"
            color: Style.accent
            font.pixelSize: 36
            font.bold: true
            visible: false
        }

        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 40
            spacing: 20

            TextButton {
                id: next
                objectName: "NextButton"
                width: 528
                text: "Next"
                onClicked: root.OnClickNext()
                ButtonSingleClick {}
            }
            TextButton {
                id: reset
                objectName: "ResetButton"
                width: 528
                text: "Play again"
                onClicked: root.OnClickReset()
                ButtonSingleClick {}
            }
            TextButton {
                id: home
                objectName: "HomeButton"
                width: 528
                text: "Home"
                onClicked: root.OnClickHome()
                ButtonSingleClick {}
            }
        }
    }
}
