import QtQuick
import JigsawTest

// A probe view filling its group; it writes its life into the test journal.
ProbeScreen {
    objectName: "NextScreen"
    anchors.fill: parent
}
