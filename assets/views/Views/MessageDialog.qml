pragma ComponentBehavior: Bound
import QtQuick
import Jigsaw

// A panel with a title, a message and a row of coloured buttons (a column when
// there are more than two), and a round close button at its top right. The
// buttons come from one pool per colour and are laid out in the order added.
MessageDialog {
    id: root

    // Sized, not anchored: anchors would pin x and stop the slide animations.
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    headerLabel: title
    contentLabel: message
    closeButton: close
    buttonCreators: [
        ButtonCreator {
            color: ButtonColor.Gray
            pool: grayPool
        },
        ButtonCreator {
            color: ButtonColor.Red
            pool: redPool
        },
        ButtonCreator {
            color: ButtonColor.Blue
            pool: bluePool
        }
    ]

    Rectangle {
        id: panel
        objectName: "Panel"
        anchors.centerIn: parent
        width: 672
        height: body.implicitHeight + body.anchors.topMargin + 64
        radius: Style.radius
        color: Style.panel

        Column {
            id: body
            anchors.top: parent.top
            // Room for the close button when it shows; the texts decide the rest.
            anchors.topMargin: close.visible ? 104 : 64
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 2 * 36
            spacing: 40

            Text {
                id: title
                objectName: "Title"
                width: parent.width
                visible: text !== ""
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                color: Style.text
                font.pixelSize: 52
                font.bold: true
            }

            Text {
                id: message
                objectName: "Message"
                width: parent.width
                visible: text !== ""
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                lineHeight: 1.15
                color: Style.text
                font.pixelSize: 36
            }

            Grid {
                id: buttons
                objectName: "Buttons"
                anchors.horizontalCenter: parent.horizontalCenter
                columns: children.length > 2 ? 1 : Math.max(1, children.length)
                spacing: 24
            }
        }

        Button {
            id: close
            objectName: "CloseButton"
            // Shown only when the dialog's argument enables it.
            visible: false
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 16
            width: 80
            height: 80

            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: Style.buttonGray
            }

            Repeater {
                model: [45, -45]

                Rectangle {
                    required property int modelData

                    anchors.centerIn: parent
                    width: 40
                    height: 8
                    radius: 4
                    rotation: modelData
                    color: Style.lightText
                }
            }
        }
    }

    // Put-back buttons wait, hidden, under their pool.
    Pool {
        id: grayPool
        objectName: "GrayPool"
        rootActive: buttons
        pattern: "Views/DialogButtonGray"
    }

    Pool {
        id: redPool
        objectName: "RedPool"
        rootActive: buttons
        pattern: "Views/DialogButtonRed"
    }

    Pool {
        id: bluePool
        objectName: "BluePool"
        rootActive: buttons
        pattern: "Views/DialogButtonBlue"
    }
}
