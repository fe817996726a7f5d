pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window

// The first scene: a phone-proportioned window holding the 720 x 1280
// reference canvas, scaled to fit and centred, and the parent of the
// persistent objects. The canvas is not clipped: the background view reaches
// past it to the window's edges.
Window {
    id: root

    width: 405
    height: 720
    visible: true
    title: "Jigsaw"
    color: "#202028"

    Item {
        objectName: "Canvas"
        width: 720
        height: 1280
        anchors.centerIn: parent
        scale: Math.min(root.width / 720, root.height / 1280)
    }

    Item {
        objectName: "Persistent"
    }
}
