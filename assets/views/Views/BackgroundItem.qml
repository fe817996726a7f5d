pragma ComponentBehavior: Bound
import QtQuick
import Jigsaw

// One background of the list: its picture, framed and ticked when chosen.
// The whole entry is its toggle.
BackgroundItemView {
    id: root
    objectName: "BackgroundItem"
    width: 200
    height: 200
    preview: picture
    toggle: control
    toggleEnables: [chosen]

    Toggle {
        id: control
        objectName: "BackgroundToggle"
        anchors.fill: parent
        onValueChanged: root.OnChangeValue(control.isOn)

        Rectangle {
            anchors.fill: parent
            anchors.margins: 10
            radius: 16
            color: "#d9d4c7"

            SpriteImage {
                id: picture
                objectName: "BackgroundItemPicture"
                anchors.fill: parent
                anchors.margins: 8
                visible: false
            }
        }

        Item {
            id: chosen
            objectName: "ChosenMark"
            anchors.fill: parent
            visible: false

            Rectangle {
                anchors.fill: parent
                radius: 20
                color: "transparent"
                border.color: Style.accent
                border.width: 10
            }
            Rectangle {
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                width: 56
                height: 56
                radius: 28
                color: Style.accent

                Text {
                    anchors.centerIn: parent
                    text: "\u2713"
                    color: Style.lightText
                    font.pixelSize: 36
                    font.bold: true
                }
            }
        }
    }
}
