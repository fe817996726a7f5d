pragma ComponentBehavior: Bound
import QtQuick
import Jigsaw

// One puzzle piece. Until the cutting draws the picture, the main image is a
// plain square of the cell so the piece can be seen.
PieceView {
    id: root
    width: 100
    height: 100
    model: ({ position: { x: 0, y: 0 }, viewPosition: { x: 0, y: 0 } })
    mainRender: render
    mainImage: main
    shadowImage: shadow
    debugLabel: label
    draggable: drag
    childTransform: members

    Item {
        id: render
        anchors.fill: parent

        Rectangle {
            id: shadow
            anchors.fill: parent
            anchors.topMargin: 4
            anchors.leftMargin: 4
            anchors.rightMargin: -4
            anchors.bottomMargin: -4
            color: "#40000000"
        }
        Rectangle {
            id: main
            anchors.fill: parent
            color: "#d9a441"
            border.color: "#7a5a1e"
            border.width: 1
        }
    }

    Text {
        id: label
        anchors.centerIn: parent
        visible: false
        color: "black"
    }

    // Holds the members of this piece's group; its centre is the piece's pivot.
    Item {
        id: members
        anchors.fill: parent
    }

    Draggable {
        id: drag
        anchors.fill: parent
        pieceView: root
        dragAnchor: anchor

        Item {
            id: anchor
        }
    }
}
