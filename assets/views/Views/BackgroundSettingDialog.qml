pragma ComponentBehavior: Bound
import QtQuick
import Jigsaw

// The choice of background: a large preview of the chosen picture over a
// sideways list of every picture on offer; a tap on one chooses it.
BackgroundSettingDialog {
    id: root
    objectName: "BackgroundSettingDialog"

    // Sized, not anchored: anchors would pin x and stop the slide animations.
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    preview: picture
    scrollView: list

    Rectangle {
        objectName: "Panel"
        anchors.centerIn: parent
        width: 672
        height: 1040
        radius: Style.radius
        color: Style.panel

        TitleBar {
            y: 40
            text: "Background"
            pixelSize: 52
        }

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 130
            width: 440
            height: 440
            radius: 12
            color: "#d9d4c7"
            clip: true

            SpriteImage {
                id: picture
                objectName: "BackgroundPreview"
                anchors.fill: parent
                anchors.margins: 12
                visible: false
            }
        }

        RecyclingList {
            id: list
            objectName: "BackgroundList"
            x: 24
            y: 610
            width: parent.width - 48
            height: 200
            clip: true
            horizontal: true
            itemTemplate: "Views/BackgroundItem"
            itemExtent: 200
            spacing: 8
        }

        TextButton {
            objectName: "CloseButton"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 48
            text: "Close"
            ButtonSingleClick {}
            CloseViewAction {}
        }
    }
}
