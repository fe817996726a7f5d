pragma ComponentBehavior: Bound
import QtQuick
import Jigsaw

// One of the player's pictures: the picture on a card with the player's
// progress on it, and a button in its corner that deletes it.
MyPictureItemView {
    id: root

    width: 360
    height: 350
    mainImages: [picture]
    frameName: nameFrame
    labelName: nameLabel
    rootLocked: locked
    rootUnlocked: unlocked
    processView: progress

    Button {
        objectName: "PuzzleButton"
        anchors.fill: parent
        anchors.margins: 14
        onClicked: root.OnClick()

        Rectangle {
            anchors.fill: parent
            radius: Style.radius
            color: Style.panel
        }

        SpriteImage {
            id: picture
            objectName: "Thumbnail"
            x: 16
            y: 16
            width: parent.width - 32
            height: parent.height - 32
        }

        Rectangle {
            id: nameFrame
            objectName: "NameFrame"
            anchors.left: picture.left
            anchors.right: picture.right
            anchors.bottom: picture.bottom
            height: 56
            color: "#b02b2d42"

            Text {
                id: nameLabel
                objectName: "NameLabel"
                anchors.centerIn: parent
                width: parent.width - 24
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                color: Style.lightText
                font.pixelSize: 30
            }
        }

        Item {
            id: locked
            objectName: "Locked"
            anchors.fill: picture

            Rectangle {
                anchors.fill: parent
                color: "#a0000000"
            }

            // A padlock: the shackle over the body.
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                y: parent.height / 2 - 66
                width: 60
                height: 70
                radius: 30
                color: "transparent"
                border.color: Style.lightText
                border.width: 12
            }
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                y: parent.height / 2 - 26
                width: 96
                height: 76
                radius: 12
                color: Style.lightText
            }
        }

        Item {
            id: unlocked
            objectName: "Unlocked"
            anchors.fill: picture

            ProcessView {
                id: progress
                objectName: "Progress"
                anchors.fill: parent
                rootProcessing: processing
                rootCompleted: completed

                // A bar along the picture's top edge, drawn only once there is progress.
                Item {
                    id: processing
                    anchors.fill: parent

                    Item {
                        anchors.fill: parent
                        visible: progress.fillAmount > 0

                        Rectangle {
                            width: parent.width
                            height: 14
                            color: "#80000000"
                        }
                        Rectangle {
                            objectName: "ProgressFill"
                            width: parent.width * progress.fillAmount
                            height: 14
                            color: Style.accent
                        }
                    }
                }

                // A badge with a tick.
                Item {
                    id: completed
                    anchors.fill: parent

                    Rectangle {
                        objectName: "CompletedBadge"
                        anchors.right: parent.right
                        anchors.top: parent.top
                        anchors.margins: 10
                        width: 64
                        height: 64
                        radius: 32
                        color: "#3fa34d"

                        Rectangle {
                            x: 14
                            y: 32
                            width: 20
                            height: 9
                            radius: 4
                            rotation: 45
                            transformOrigin: Item.Left
                            color: Style.lightText
                        }
                        Rectangle {
                            x: 24
                            y: 44
                            width: 34
                            height: 9
                            radius: 4
                            rotation: -50
                            transformOrigin: Item.Left
                            color: Style.lightText
                        }
                    }
                }
            }
        }

        ButtonSingleClick {}
        ButtonSFX {}
    }

    Button {
        objectName: "DeletePictureButton"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 14
        width: 96
        height: 96
        onClicked: root.OnClickDelete()

        Rectangle {
            anchors.fill: parent
            anchors.margins: 8
            radius: width / 2
            color: Style.buttonRed
        }

        // A cross.
        Repeater {
            model: [45, -45]

            Rectangle {
                required property int modelData

                anchors.centerIn: parent
                width: 44
                height: 10
                radius: 5
                rotation: modelData
                color: Style.lightText
            }
        }

        ButtonSingleClick {}
        ButtonSFX {}
    }
}
