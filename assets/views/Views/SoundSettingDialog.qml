pragma ComponentBehavior: Bound
import QtQuick
import Jigsaw

// The sound settings: the effects and music switches, the chosen track and
// the list of tracks to choose from. Close (or back) keeps what was set.
SoundSettingDialog {
    id: root
    objectName: "SoundSettingDialog"

    // Sized, not anchored: anchors would pin x and stop the slide animations.
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    sfx: sfxSwitch
    bgm: bgmSwitch
    selectedBGM: chosen
    scrollView: tracks

    Rectangle {
        objectName: "Panel"
        anchors.centerIn: parent
        width: 640
        height: 1080
        radius: Style.radius
        color: Style.panel

        TitleBar {
            y: 40
            text: "Sound"
        }

        Column {
            x: 40
            y: 130
            spacing: 4

            SwitchRow {
                id: sfxSwitch
                objectName: "SfxToggle"
                width: 560
                text: "Sound effects"
                onValueChanged: root.OnChangeSFX()
            }

            SwitchRow {
                id: bgmSwitch
                objectName: "BgmToggle"
                width: 560
                text: "Music"
                onValueChanged: root.OnChangeBGM()
            }
        }

        Text {
            x: 48
            y: 370
            text: "Track"
            color: Style.buttonGray
            font.pixelSize: 32
        }

        Text {
            id: chosen
            objectName: "SelectedBGM"
            x: 48
            y: 410
            width: 544
            elide: Text.ElideRight
            color: Style.text
            font.pixelSize: 44
            font.bold: true
        }

        RecyclingList {
            id: tracks
            objectName: "TrackList"
            x: 40
            y: 480
            width: 560
            height: 392
            clip: true
            itemTemplate: "Views/SoundBgmItem"
            itemExtent: 112
        }

        TextButton {
            objectName: "CloseButton"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 48
            text: "Close"
            onClicked: root.CloseDefault()
            ButtonSingleClick {}
        }
    }
}
