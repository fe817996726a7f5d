pragma ComponentBehavior: Bound
import QtQuick
import Jigsaw

// Coloured paper thrown up from the top of the screen over a finished picture.
ConfettiEffect {
    id: root
    objectName: "Confetti"
    anchors.fill: parent

    count: 80
    duration: 2
    gravity: 700
    spread: 260
    rise: 420
    colors: ["#ef8354", "#3a86c8", "#ffd166", "#06d6a0", "#d64550", "#f4f1ea"]
    paper: Component {
        Rectangle {
            width: 18
            height: 10
            radius: 2
        }
    }
}
