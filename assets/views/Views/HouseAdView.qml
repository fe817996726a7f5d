pragma ComponentBehavior: Bound
import QtQuick
import Jigsaw

// A house ad over the whole screen: the picture, its line of text, and a
// close control in the top-right corner once the countdown allows it. The
// dark layer takes every touch meant for the views below.
HouseAdView {
    id: root
    objectName: "HouseAdView"

    // Sized, not anchored, like every view.
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    picture: image
    label: text
    countdownLabel: countdown
    closeButton: close
    countdown: 5
    closeMessage: "{0}"
    rewardMessage: "Reward in {0}"

    Rectangle {
        objectName: "AdLayer"
        anchors.fill: parent
        color: "#f01f2133"
    }

    Rectangle {
        objectName: "AdPanel"
        anchors.centerIn: parent
        width: 640
        height: 900
        radius: Style.radius
        color: Style.panel

        SpriteImage {
            id: image
            objectName: "AdPicture"
            anchors.top: parent.top
            anchors.topMargin: 40
            anchors.horizontalCenter: parent.horizontalCenter
            width: 560
            height: 560
        }

        Text {
            id: text
            objectName: "AdText"
            anchors.top: image.bottom
            anchors.topMargin: 40
            anchors.horizontalCenter: parent.horizontalCenter
            width: 560
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            color: Style.text
            font.pixelSize: 44
        }

        Text {
            objectName: "AdBadge"
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            anchors.margins: 30
            text: "Ad"
            color: Style.buttonGray
            font.pixelSize: 32
        }
    }

    Text {
        id: countdown
        objectName: "AdCountdown"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.margins: 40
        color: Style.lightText
        font.pixelSize: 44
    }

    Button {
        id: close
        objectName: "AdCloseButton"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 24
        width: 120
        height: 120
        onClicked: root.OnClickClose()
        ButtonSingleClick {}

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: "#cc000000"
        }

        Text {
            anchors.centerIn: parent
            text: "\u2715"
            color: Style.lightText
            font.pixelSize: 56
        }
    }
}
