import QtQuick
import Jigsaw

// One entry of the test lists: a full-width row with a button on it, which
// takes clicks but must leave drags to the list.
Rectangle {
    width: 720
    height: 100
    color: "white"

    Button {
        objectName: "rowButton"
        anchors.fill: parent
        anchors.margins: 10
        Rectangle { anchors.fill: parent; color: "gray" }
    }
}
