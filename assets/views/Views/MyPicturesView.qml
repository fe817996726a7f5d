pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Dialogs
import Jigsaw

// The player's own pictures, two a row, under a bar with the way back and
// the title and the "Add picture" entry, which opens the system's file
// dialog. A picture file dropped anywhere on the screen is added too.
MyPicturesView {
    id: root
    objectName: "MyPicturesView"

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

    DropArea {
        objectName: "PictureDropArea"
        anchors.fill: parent
        onDropped: drop => {
            if (drop.hasUrls && drop.urls.length > 0) {
                drop.accept(Qt.CopyAction);
                root.AddPicture(drop.urls[0]);
            }
        }
    }

    RecyclingList {
        id: puzzles
        objectName: "PuzzleList"
        x: 0
        y: addEntry.y + addEntry.height
        width: root.width
        height: root.height - y
        clip: true
        itemTemplate: "Views/MyPictureRow"
        itemExtent: 350
    }

    Text {
        objectName: "EmptyHint"
        visible: puzzles.count === 0
        x: 60
        y: puzzles.y + 60
        width: root.width - 120
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        text: "Add a picture from this device, or drop a picture file here, to play it as a puzzle."
        color: Style.lightText
        font.pixelSize: 36
    }

    TextButton {
        id: addEntry
        objectName: "AddPictureButton"
        x: 40
        y: bar.height + 24
        width: root.width - 80
        text: "Add picture"
        onClicked: pictureDialog.open()

        ButtonSingleClick {}
    }

    FileDialog {
        id: pictureDialog
        title: "Add picture"
        nameFilters: ["Pictures (*.jpg *.jpeg *.png *.gif *.bmp *.webp)", "All files (*)"]
        onAccepted: root.AddPicture(selectedFile)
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
