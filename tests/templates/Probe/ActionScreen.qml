import QtQuick
import Jigsaw
import JigsawTest

// A screen whose button opens the action dialog.
ProbeScreen {
    objectName: "ActionScreen"
    anchors.fill: parent

    Button {
        objectName: "OpenButton"
        x: 100; y: 100; width: 200; height: 100
        Rectangle { anchors.fill: parent; color: "gray" }
        AddViewAction { addView: "Probe.ActionDialog" }
    }
}
