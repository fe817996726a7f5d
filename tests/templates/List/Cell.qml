import QtQuick
import Jigsaw

// One item of a test row.
ListItemWrapper {
    width: 360
    height: 200
    // Counts the announcements a screen's handler would get.
    property int reloads: 0
    onReloadEvent: (item) => { if (item === this) reloads++ }
    Rectangle { anchors.fill: parent; color: "white" }
}
