import QtQuick
import Jigsaw
import JigsawTest

// A dialog that takes five frames to appear and closes from its own button.
ProbeDialog {
    objectName: "ActionDialog"
    anchors.fill: parent
    appearFrames: 5
    disappearFrames: 2

    Button {
        objectName: "CloseButton"
        x: 100; y: 400; width: 200; height: 100
        Rectangle { anchors.fill: parent; color: "white" }
        CloseViewAction {}
    }
}
