pragma ComponentBehavior: Bound
import QtQuick
import Jigsaw

// The title at the top of a settings-side dialog's panel.
MeridianHeaderView {
    id: root

    property alias text: label.text
    property alias pixelSize: label.font.pixelSize

    width: parent ? parent.width : 0
    height: label.implicitHeight

    Text {
        id: label
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        color: Style.text
        font.pixelSize: Style.titleSize
        font.bold: true
    }
}
