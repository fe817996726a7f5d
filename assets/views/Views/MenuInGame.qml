pragma ComponentBehavior: Bound
import QtQuick
import Jigsaw

// The menu over a game in progress: three switches, the way home and the way
// back to the game. The dialog backdrop behind it covers the board.
MenuInGame {
    id: root
    objectName: "MenuInGame"

    // Sized, not anchored: anchors would pin x and stop the slide animations.
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    vibrate: vibrateSwitch
    previewPicture: previewSwitch
    edgeFilter: edgeSwitch
    homeView: "Games.CategoriesView"

    Rectangle {
        objectName: "Panel"
        anchors.centerIn: parent
        width: 600
        height: body.implicitHeight + 2 * 56
        radius: Style.radius
        color: Style.panel

        Column {
            id: body
            anchors.centerIn: parent
            spacing: 16

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Menu"
                color: Style.text
                font.pixelSize: Style.titleSize
                font.bold: true
            }

            SwitchRow {
                id: vibrateSwitch
                objectName: "VibrateToggle"
                text: "Vibration"
                onValueChanged: root.OnVibrateChange()
            }

            SwitchRow {
                id: previewSwitch
                objectName: "PreviewToggle"
                text: "Picture preview"
                onValueChanged: root.OnPreviewPictureChange()
            }

            SwitchRow {
                id: edgeSwitch
                objectName: "EdgeFilterToggle"
                text: "Edge pieces only"
                onValueChanged: root.OnEdgeFilterChange()
            }

            Item {
                width: 1
                height: 8
            }

            TextButton {
                objectName: "ResumeButton"
                width: 528
                text: "Back to the game"
                onClicked: root.CloseDefault()
                ButtonSingleClick {}
            }

            TextButton {
                objectName: "HomeButton"
                width: 528
                text: "Home"
                onClicked: root.OnClickBackToHome()
                ButtonSingleClick {}
            }
        }
    }
}
