pragma ComponentBehavior: Bound
import QtQuick
import Jigsaw

// A translucent layer over the whole screen with a pulsing prompt that counts
// down; a tap anywhere closes it.
TapToContinue {
    id: root
    objectName: "TapToContinue"

    // Sized, not anchored, like every view.
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    label: prompt
    timeFade: 0.8
    timeDelay: 0.3
    loopType: 1
    autoContinue: 20
    message: "Tap to continue ({0})"

    Rectangle {
        anchors.fill: parent
        color: "#66000000"
    }

    Text {
        id: prompt
        objectName: "Label"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 260
        color: Style.lightText
        font.pixelSize: 44
        font.bold: true
    }

    // Over everything, so the first tap anywhere closes the prompt.
    Button {
        objectName: "TapArea"
        anchors.fill: parent
        onClicked: root.CloseDefault()
    }
}
