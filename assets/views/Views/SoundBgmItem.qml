pragma ComponentBehavior: Bound
import QtQuick
import Jigsaw

// One music track: the whole row is the toggle that chooses it, with a dot
// filled for the chosen track. While the track is fetched a note says so; a
// track that cannot be had is dimmed and marked.
SoundBgmItem {
    id: root
    objectName: "SoundBgmItem"
    width: 560
    height: 112
    nameLabel: name
    toggle: control
    downloading: fetching
    downloadFailed: failed

    Toggle {
        id: control
        objectName: "TrackToggle"
        anchors.fill: parent
        anchors.topMargin: 8
        anchors.bottomMargin: 8

        Rectangle {
            anchors.fill: parent
            radius: Style.radius
            color: control.isOn ? Qt.lighter(Style.accent, 1.45) : "#e6e1d6"
        }

        Rectangle {
            id: dot
            anchors.left: parent.left
            anchors.leftMargin: 28
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44
            radius: width / 2
            color: "transparent"
            border.width: 5
            border.color: control.isOn ? Style.accent : Style.buttonGray

            Rectangle {
                anchors.centerIn: parent
                width: 22
                height: 22
                radius: width / 2
                visible: control.isOn
                color: Style.accent
            }
        }

        Text {
            id: name
            objectName: "TrackName"
            anchors.left: dot.right
            anchors.leftMargin: 24
            anchors.right: status.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            elide: Text.ElideRight
            color: failed.visible ? Style.buttonGray : Style.text
            font.pixelSize: 38
        }

        Item {
            id: status
            anchors.right: parent.right
            anchors.rightMargin: 24
            anchors.verticalCenter: parent.verticalCenter
            // As wide as the note shown, so a ready track's name has the row.
            width: failed.visible ? failed.width : fetching.visible ? fetching.implicitWidth : 0
            height: 56

            Text {
                id: fetching
                objectName: "Downloading"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: "Loading…"
                color: Style.buttonBlue
                font.pixelSize: 30
                font.italic: true
            }

            Rectangle {
                id: failed
                objectName: "DownloadFailed"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: failedText.implicitWidth + 32
                height: 52
                radius: height / 2
                color: Style.buttonRed

                Text {
                    id: failedText
                    anchors.centerIn: parent
                    text: "Unavailable"
                    color: Style.lightText
                    font.pixelSize: 28
                    font.bold: true
                }
            }
        }
    }
}
