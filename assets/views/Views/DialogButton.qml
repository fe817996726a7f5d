pragma ComponentBehavior: Bound
import QtQuick
import Jigsaw

// A rounded message-dialog button. The colour templates beside it set its tint;
// the dialog's pools clone those and ButtonLabel sets the text and the action.
ButtonLabel {
    id: root

    property color tint: Style.buttonBlue

    width: 288
    height: 110
    button: control
    label: caption

    Button {
        id: control
        objectName: "Button"
        anchors.fill: parent

        Rectangle {
            anchors.fill: parent
            radius: Style.radius
            color: control.interactable ? root.tint : Qt.darker(root.tint, 1.4)
        }

        Text {
            id: caption
            objectName: "Label"
            anchors.centerIn: parent
            width: parent.width - 32
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            color: Style.lightText
            font.pixelSize: 34
            font.bold: true
        }

        ButtonSFX {}
    }
}
