pragma ComponentBehavior: Bound
import QtQuick
import Jigsaw

// A play screen reduced to what cutting needs: a board 600 wide and a free area.
JigsawView {
    id: root
    width: 720
    height: 1280
    boardZone: board
    freeAreaZone: free

    BoardZone {
        id: board
        x: 60
        y: 100
        width: 600
        height: 600

        Item {
            id: placed
            anchors.fill: parent
        }
        anchor: placed
    }

    FreeAreaZone {
        id: free
        x: 0
        y: 700
        width: 720
        height: 400
    }
}
