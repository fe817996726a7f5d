pragma ComponentBehavior: Bound
import QtQuick
import Jigsaw

// The puzzles of one category, two a row, under a bar with the way back and
// the category's name.
CategoryView {
    id: root

    // Sized, not anchored: anchors would pin x and stop the slide animations.
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    headerLabel: title
    scrollView: puzzles
    fadeTime: 0.25

    Rectangle {
        anchors.fill: parent
        color: Style.screenShade
    }

    RecyclingList {
        id: puzzles
        objectName: "PuzzleList"
        x: 0
        y: bar.height
        width: root.width
        height: root.height - bar.height
        clip: true
        itemTemplate: "Views/PuzzleRow"
        itemExtent: 350
    }

    Rectangle {
        id: bar
        objectName: "HeaderBar"
        width: root.width
        height: 150
        color: Style.barShade

        Button {
            objectName: "BackButton"
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            width: 120
            height: 120
            onClicked: root.OnBack()

            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: Style.accent
            }

            // An arrow pointing left.
            Repeater {
                model: [-40, 40]

                Rectangle {
                    required property int modelData

                    x: 36
                    y: 55
                    width: 44
                    height: 10
                    radius: 5
                    rotation: modelData
                    transformOrigin: Item.Left
                    color: Style.lightText
                }
            }

            ButtonSingleClick {}
            ButtonSFX {}
        }

        Text {
            id: title
            objectName: "HeaderLabel"
            anchors.centerIn: parent
            width: parent.width - 2 * 160
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            color: Style.lightText
            font.pixelSize: 56
            font.bold: true
        }
    }
}
