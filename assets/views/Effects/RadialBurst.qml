pragma ComponentBehavior: Bound
import QtQuick
import Jigsaw

// Soft rays bursting out from the middle of the board.
RadialEffect {
    id: root
    objectName: "RadialBurst"
    anchors.centerIn: parent

    width: 720
    height: 720
    count: 16
    duration: 1.5
    turn: 45
    ray: Component {
        Rectangle {
            width: 36
            height: 360
            radius: 18
            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: "#00ffd166"
                }
                GradientStop {
                    position: 1
                    color: "#aaffd166"
                }
            }
        }
    }
}
