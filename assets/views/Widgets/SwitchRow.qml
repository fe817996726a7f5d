pragma ComponentBehavior: Bound
import QtQuick
import Jigsaw

// A whole-width row that flips a setting: its label on the left, a sliding
// switch on the right. The row itself takes the tap, so the target is large.
Toggle {
    id: root

    property alias text: label.text

    width: 528
    height: 112

    Text {
        id: label
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        color: Style.text
        font.pixelSize: 40
    }

    Rectangle {
        id: track
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 120
        height: 64
        radius: height / 2
        color: root.isOn ? Style.accent : Style.buttonGray

        Rectangle {
            x: root.isOn ? track.width - width - 6 : 6
            anchors.verticalCenter: parent.verticalCenter
            width: 52
            height: 52
            radius: width / 2
            color: Style.lightText
        }
    }
}
