import QtQuick
import JigsawTest

// A probe view filling its group; it writes its life into the test journal.
ProbeView {
    objectName: "OtherView"
    anchors.fill: parent
}
