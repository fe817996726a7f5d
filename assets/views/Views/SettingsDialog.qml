pragma ComponentBehavior: Bound
import QtQuick
import Jigsaw

// The settings: the running version, the game's two switches, the ways to
// the sound settings, the backgrounds, rating, feedback and the two pages of
// terms, two buttons to a row so everything fits a small phone; Close (or
// back) keeps what was set.
SettingsDialog {
    id: root
    objectName: "SettingsDialog"
    versionLabel: version

    // Sized, not anchored: anchors would pin x and stop the slide animations.
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0

    GameSettingsSection {
        id: game
        vibrate: vibrateSwitch
        previewPicture: previewSwitch
    }

    Rectangle {
        objectName: "Panel"
        anchors.centerIn: parent
        width: 640
        height: body.implicitHeight + 2 * 48
        radius: Style.radius
        color: Style.panel

        Column {
            id: body
            x: 40
            y: 48
            width: 560
            spacing: 16

            TitleBar {
                text: "Settings"
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 12

                Text {
                    text: "Version"
                    color: Style.buttonGray
                    font.pixelSize: 36
                }

                Text {
                    id: version
                    objectName: "VersionLabel"
                    color: Style.buttonGray
                    font.pixelSize: 36
                }
            }

            SwitchRow {
                id: vibrateSwitch
                objectName: "VibrateToggle"
                width: 560
                text: "Vibration"
                onValueChanged: game.OnVibrateChange()
            }

            SwitchRow {
                id: previewSwitch
                objectName: "PreviewToggle"
                width: 560
                text: "Picture preview"
                onValueChanged: game.OnPreviewPictureChange()
            }

            Grid {
                columns: 2
                spacing: 16

                TextButton {
                    objectName: "SoundButton"
                    width: 272
                    height: 112
                    text: "Sound"
                    ButtonSingleClick {}
                    AddViewAction {
                        addView: "Meridian.SoundSettingDialog"
                    }
                }

                TextButton {
                    objectName: "BackgroundButton"
                    width: 272
                    height: 112
                    text: "Background"
                    ButtonSingleClick {}
                    AddViewAction {
                        addView: "Meridian.BackgroundSettingDialog"
                    }
                }

                TextButton {
                    objectName: "RateButton"
                    width: 272
                    height: 112
                    text: "Rate us"
                    ButtonSingleClick {}
                    OpenRateMeAction {}
                }

                TextButton {
                    objectName: "FeedbackButton"
                    width: 272
                    height: 112
                    text: "Feedback"
                    ButtonSingleClick {}
                    OpenFeedBackAction {}
                }

                TextButton {
                    objectName: "PrivacyButton"
                    width: 272
                    height: 112
                    text: "Privacy"
                    ButtonSingleClick {}
                    OpenUrlAction {
                        url: "https://www.example.com/jigsaw/privacy"
                    }
                }

                TextButton {
                    objectName: "TermsButton"
                    width: 272
                    height: 112
                    text: "Terms"
                    ButtonSingleClick {}
                    OpenUrlAction {
                        url: "https://www.example.com/jigsaw/terms"
                    }
                }
            }

            TextButton {
                objectName: "CloseButton"
                width: 560
                text: "Close"
                ButtonSingleClick {}
                CloseViewAction {}
            }
        }
    }
}
