pragma ComponentBehavior: Bound
import QtQuick
import Jigsaw

// The game's home: a bar with the title and the settings button over the
// list of categories.
CategoriesView {
    id: root
    objectName: "CategoriesView"

    // Sized, not anchored: anchors would pin x and stop the slide animations.
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    scrollView: categories
    delayAppear: 0.15
    fadeTime: 0.25

    Rectangle {
        anchors.fill: parent
        color: Style.screenShade
    }

    RecyclingList {
        id: categories
        objectName: "CategoryList"
        x: 0
        y: bar.height
        width: root.width
        height: root.height - bar.height
        clip: true
        itemTemplate: "Views/CategoryItem"
        itemExtent: 320
    }

    Rectangle {
        id: bar
        objectName: "HeaderBar"
        width: root.width
        height: 150
        color: Style.barShade

        Text {
            anchors.left: parent.left
            anchors.leftMargin: 40
            anchors.verticalCenter: parent.verticalCenter
            text: "Jigsaw"
            color: Style.lightText
            font.pixelSize: Style.titleSize
            font.bold: true
        }

        TextButton {
            objectName: "SettingsButton"
            anchors.right: parent.right
            anchors.rightMargin: 24
            anchors.verticalCenter: parent.verticalCenter
            width: 240
            height: 104
            text: "Settings"
            ButtonSingleClick {}
            AddViewAction {
                addView: "Meridian.SettingsDialog"
            }
        }
    }
}
