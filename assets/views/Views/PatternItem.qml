pragma ComponentBehavior: Bound
import QtQuick
import Jigsaw

// One pattern toggle: the piece count, filled when chosen. A chosen toggle
// takes no taps, so the choice is changed only by choosing another.
PatternSelectionItem {
    id: root

    width: 138
    height: 104
    toggle: control
    rootOn: onLook
    rootOff: offLook
    numberPiecesLabel: [onCount, offCount]

    Toggle {
        id: control
        objectName: "PatternToggle"
        anchors.fill: parent
        interactable: !isOn

        Rectangle {
            id: onLook
            anchors.fill: parent
            visible: false
            radius: Style.radius
            color: Style.accent

            Text {
                id: onCount
                anchors.horizontalCenter: parent.horizontalCenter
                y: 6
                color: Style.lightText
                font.pixelSize: 44
                font.bold: true
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 8
                text: "pieces"
                color: Style.lightText
                font.pixelSize: 28
            }
        }

        Rectangle {
            id: offLook
            anchors.fill: parent
            radius: Style.radius
            color: "transparent"
            border.color: Style.buttonGray
            border.width: 4

            Text {
                id: offCount
                anchors.horizontalCenter: parent.horizontalCenter
                y: 6
                color: Style.text
                font.pixelSize: 44
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 8
                text: "pieces"
                color: Style.text
                font.pixelSize: 28
            }
        }
    }
}
