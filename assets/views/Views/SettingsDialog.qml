pragma ComponentBehavior: Bound
import QtQuick
import Jigsaw

SettingsDialog {
    id: root
    versionLabel: version

    // Sized, not anchored: anchors would pin x and stop the slide animations.
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0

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

        Text {
            id: version
            objectName: "VersionLabel"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 150
            color: Style.text
            font.pixelSize: Style.buttonTextSize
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
