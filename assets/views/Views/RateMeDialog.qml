pragma ComponentBehavior: Bound
import QtQuick
import Jigsaw

// A panel that thanks the player and offers the store page: a gray button
// closes it, the blue one opens the store and closes it too, so the player
// comes back from the store to the game.
RateMeDialog {
    id: root

    // Sized, not anchored: anchors would pin x and stop the slide animations.
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0

    Rectangle {
        id: panel
        objectName: "Panel"
        anchors.centerIn: parent
        width: 672
        height: body.implicitHeight + 2 * 64
        radius: Style.radius
        color: Style.panel

        Column {
            id: body
            anchors.top: parent.top
            anchors.topMargin: 64
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 2 * 36
            spacing: 40

            Text {
                objectName: "Title"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "Thank you!"
                color: Style.text
                font.pixelSize: 52
                font.bold: true
            }

            Text {
                objectName: "Message"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                lineHeight: 1.15
                text: "Would you rate the game in the store? It takes a moment and helps other puzzlers find it."
                color: Style.text
                font.pixelSize: 36
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 24

                Button {
                    id: later
                    objectName: "LaterButton"
                    width: 288
                    height: 110

                    Rectangle {
                        anchors.fill: parent
                        radius: Style.radius
                        color: later.interactable ? Style.buttonGray : Qt.darker(Style.buttonGray, 1.4)
                    }

                    Text {
                        anchors.centerIn: parent
                        text: "Not now"
                        color: Style.lightText
                        font.pixelSize: 34
                        font.bold: true
                    }

                    CloseViewAction {}
                    ButtonSFX {}
                }

                Button {
                    id: rate
                    objectName: "RateButton"
                    width: 288
                    height: 110
                    onClicked: root.OnClickRate()

                    Rectangle {
                        anchors.fill: parent
                        radius: Style.radius
                        color: rate.interactable ? Style.buttonBlue : Qt.darker(Style.buttonBlue, 1.4)
                    }

                    Text {
                        anchors.centerIn: parent
                        text: "Rate"
                        color: Style.lightText
                        font.pixelSize: 34
                        font.bold: true
                    }

                    // A second tap must not open the store twice.
                    ButtonSingleClick {}
                    CloseViewAction {}
                    ButtonSFX {}
                }
            }
        }
    }
}
