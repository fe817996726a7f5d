pragma ComponentBehavior: Bound
import QtQuick
import Jigsaw

// One puzzle piece: its own rectangle is the cell; the piece's picture (the
// cell and half of each neighbour's, cut to the pattern's outline by the
// material) lies over its shadow. The members of the piece's group become its
// children. The piece finds its parts by their object names (and the
// draggable by its type) once built.
PieceView {
    width: 100
    height: 100
    debugLabelTemplate: "Pieces/PieceLabel"

    // The picture is the render rectangle, placed and sized by the piece creator
    // (not anchored); the piece starts it as the cell, sizes its shadow with it
    // and the draggable over the cell, as anchors would but without a binding
    // per piece. The shadow is the picture's child beneath it: a big game builds
    // thousands of pieces, and each item costs.
    // The pictures take no touches: their tab margins overlap the neighbours' cells,
    // and a touch there belongs to the piece whose cell it is (its draggable).
    SpriteImage {
        objectName: "pieceImage"
        raycastTarget: false

        // A little down and right of the picture, as if lit from the top left.
        SpriteImage {
            objectName: "pieceShadow"
            raycastTarget: false
            castOffset: "4,4"
            z: -1
        }
    }

    Draggable {}
}
