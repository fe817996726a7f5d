pragma ComponentBehavior: Bound
import QtQuick
import Jigsaw

// One puzzle piece: its own rectangle is the cell; the render rectangle holds
// the piece's picture (the cell and half of each neighbour's, cut to the
// pattern's outline by the material) over its shadow.
PieceView {
    id: root
    width: 100
    height: 100
    mainRender: render
    mainImage: main
    shadowImage: shadow
    debugLabelTemplate: "Pieces/PieceLabel"
    draggable: drag
    childTransform: members

    // Placed and sized by the piece creator (not anchored), so it starts as the cell;
    // the piece sizes its images over it and the group's container and the
    // draggable over the cell, as anchors would but without a binding per piece.
    // The pictures take no touches: their tab margins overlap the neighbours' cells,
    // and a touch there belongs to the piece whose cell it is (its draggable).
    Item {
        id: render
        width: 100
        height: 100

        // A little down and right of the picture, as if lit from the top left.
        SpriteImage {
            id: shadow
            property bool raycastTarget: false
            castOffset: Qt.point(4, 4)
        }
        SpriteImage {
            id: main
            property bool raycastTarget: false
        }
    }

    // Holds the members of this piece's group; its centre is the piece's pivot.
    Item {
        id: members
    }

    Draggable {
        id: drag
        pieceView: root
        dragAnchor: anchor

        Item {
            id: anchor
        }
    }
}
