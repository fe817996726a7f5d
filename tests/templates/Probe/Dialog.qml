import QtQuick
import JigsawTest

// A probe view filling its group; it writes its life into the test journal.
ProbeDialog {
    objectName: "DialogView"
    anchors.fill: parent
}
