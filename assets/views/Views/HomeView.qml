pragma ComponentBehavior: Bound
import QtQuick
import Jigsaw

HomeView {
    id: root

    // Sized, not anchored: anchors would pin x and stop the slide animations.
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0

    Rectangle {
        anchors.fill: parent
        color: Style.background
    }

    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 260
        text: "Jigsaw"
        color: Style.lightText
        font.pixelSize: Style.titleSize * 1.5
        font.bold: true
    }

    Column {
        anchors.centerIn: parent
        spacing: 40

        TextButton {
            objectName: "PlayButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 560
            height: 180
            text: "Play"
            onClicked: root.OnClickPlay()
            ButtonSingleClick {}
        }

        TextButton {
            objectName: "SettingsButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Settings"
            AddViewAction {
                addView: "Meridian.SettingsDialog"
            }
        }
    }
}
