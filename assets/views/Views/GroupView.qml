import Jigsaw

// One layer of views, filling the canvas.
GroupView {
    anchors.fill: parent
}
