pragma ComponentBehavior: Bound
import QtQuick
import Jigsaw

// A rounded button with a label; it clicks audibly.
Button {
    id: root

    property alias text: label.text

    width: 480
    height: Style.buttonHeight

    Rectangle {
        anchors.fill: parent
        radius: Style.radius
        color: root.interactable ? Style.accent : "#9a9a9a"
    }

    Text {
        id: label
        anchors.centerIn: parent
        color: Style.lightText
        font.pixelSize: Style.buttonTextSize
    }

    ButtonSFX {}
}
