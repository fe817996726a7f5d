pragma ComponentBehavior: Bound
import QtQuick
import Jigsaw

// One category of the home list: its picture, name, number of puzzles and
// completion; the download controls sit at the bottom right while the
// category's pictures are not on the device. The whole entry is one button
// that opens the category.
CategoryItemView {
    id: root
    objectName: "CategoryItem"
    width: 720
    height: 320
    nameLabel: name
    numberPuzzleLabel: count
    mainImage: picture
    process: completion
    groupDownload: download
    processDownload: downloadProgress
    downloadButton: downloadButton

    Button {
        objectName: "CategoryButton"
        anchors.fill: parent
        onClicked: root.OnClick()

        Rectangle {
            anchors.fill: parent
            anchors.margins: 12
            radius: Style.radius
            color: Style.cardShade
        }

        ButtonSingleClick {}
        ButtonSFX {}
    }

    // What the entry shows takes no touch: a tap anywhere on it but the
    // download controls reaches the entry's button below.
    Item {
        anchors.fill: parent
        property bool blocksRaycasts: false

        Rectangle {
            x: 30
            y: 40
            width: 240
            height: 240
            radius: 12
            color: "#1f2133"

            SpriteImage {
                id: picture
                objectName: "CategoryPicture"
                anchors.fill: parent
            }
        }

        Text {
            id: name
            objectName: "NameLabel"
            x: 300
            y: 28
            width: 390
            elide: Text.ElideRight
            color: Style.lightText
            font.pixelSize: 48
            font.bold: true
        }

        Row {
            x: 300
            y: 92
            spacing: 12

            Text {
                id: count
                objectName: "NumberPuzzleLabel"
                color: Style.lightText
                font.pixelSize: 36
            }
            Text {
                text: "puzzles"
                color: Style.lightText
                font.pixelSize: 36
            }
        }

        ProcessView {
            id: completion
            objectName: "Completion"
            x: 300
            y: 146
            width: 390
            height: 40
            rootProcessing: completionProcessing
            rootCompleted: completionDone
            percentLabel: completionPercent

            Item {
                id: completionProcessing
                anchors.fill: parent

                Rectangle {
                    y: 10
                    width: 270
                    height: 20
                    radius: 10
                    color: "#4a4e69"
                }
                Rectangle {
                    y: 10
                    width: 270 * completion.fillAmount
                    height: 20
                    radius: 10
                    color: Style.accent
                }
                Text {
                    id: completionPercent
                    x: 284
                    height: parent.height
                    verticalAlignment: Text.AlignVCenter
                    color: Style.lightText
                    font.pixelSize: 32
                }
            }
            Item {
                id: completionDone
                anchors.fill: parent
                visible: false

                Rectangle {
                    y: 10
                    width: 270
                    height: 20
                    radius: 10
                    color: "#6ab04c"
                }
                Text {
                    x: 284
                    height: parent.height
                    verticalAlignment: Text.AlignVCenter
                    text: "Done"
                    color: Style.lightText
                    font.pixelSize: 32
                }
            }
        }
    }

    // Lets a touch through to the entry when no download is due.
    Item {
        id: download
        objectName: "DownloadGroup"
        property bool blocksRaycasts: false
        x: 300
        y: 200
        width: 390
        height: 96
        opacity: 0
        enabled: false

        ProcessView {
            id: downloadProgress
            objectName: "DownloadProgress"
            anchors.fill: parent
            visible: false
            rootProcessing: downloadProcessing
            rootCompleted: downloadDone
            percentLabel: downloadPercent
            formatPercent: "{0}% downloaded"

            Item {
                id: downloadProcessing
                anchors.fill: parent

                Rectangle {
                    y: 38
                    width: 110
                    height: 20
                    radius: 10
                    color: "#4a4e69"
                }
                Rectangle {
                    y: 38
                    width: 110 * downloadProgress.fillAmount
                    height: 20
                    radius: 10
                    color: Style.buttonBlue
                }
                Text {
                    id: downloadPercent
                    x: 124
                    height: parent.height
                    verticalAlignment: Text.AlignVCenter
                    color: Style.lightText
                    font.pixelSize: 32
                }
            }
            Text {
                id: downloadDone
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                visible: false
                text: "Downloaded"
                color: Style.lightText
                font.pixelSize: 32
            }
        }

        TextButton {
            id: downloadButton
            objectName: "DownloadButton"
            width: 300
            height: 96
            text: "Download"
            // Hidden by its own click, so a second tap cannot reach it.
            onClicked: root.OnClickDownload()
        }
    }
}
