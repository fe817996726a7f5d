pragma ComponentBehavior: Bound
import QtQuick
import Jigsaw

SettingsDialog {
    id: root

    anchors.fill: parent

    Rectangle {
        anchors.centerIn: parent
        width: 600
        height: 560
        radius: Style.radius
        color: Style.panel

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 60
            text: "Settings"
            color: Style.text
            font.pixelSize: Style.titleSize
        }

        TextButton {
            objectName: "CloseButton"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 60
            text: "Close"
            CloseViewAction {}
        }
    }
}
