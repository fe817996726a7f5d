pragma ComponentBehavior: Bound
import QtQuick
import Jigsaw

// The bar along the bottom of a finished game: home, and the next puzzle of
// the category when there is one. The finished picture stays in view above it.
NextActionView {
    id: root
    objectName: "NextActionView"

    // Sized, not anchored: anchors would pin x and stop the slide animations.
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    homeButton: home
    nextButton: next
    adPlacement: "between_puzzles"

    Rectangle {
        objectName: "Bar"
        anchors.bottom: parent.bottom
        width: parent.width
        height: 240
        color: Style.panel

        Row {
            anchors.centerIn: parent
            spacing: 40

            TextButton {
                id: home
                objectName: "HomeButton"
                width: 300
                text: "Home"
                onClicked: root.OnClickHome()
                ButtonSingleClick {}
            }

            TextButton {
                id: next
                objectName: "NextButton"
                width: 300
                text: "Next"
                onClicked: root.OnClickNext()
                ButtonSingleClick {}
            }
        }
    }
}
