import QtQuick
import JigsawTest

// A probe view filling its group; it writes its life into the test journal.
ProbeDialog {
    objectName: "SlowDialog"
    anchors.fill: parent
    appearFrames: 30
}
