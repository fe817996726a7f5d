pragma ComponentBehavior: Bound
import QtQuick
import Jigsaw

// The consent screen before first use: what the game collects, and the one
// button that accepts it and lets the game start. It covers the whole screen.
GDPRView {
    id: root
    objectName: "GDPRView"

    // Sized, not anchored: anchors would pin x and stop the slide animations.
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0

    Rectangle {
        objectName: "Cover"
        anchors.fill: parent
        color: Style.background
    }

    Rectangle {
        objectName: "Panel"
        anchors.centerIn: parent
        width: 640
        height: body.implicitHeight + 2 * 56
        radius: Style.radius
        color: Style.panel

        Column {
            id: body
            anchors.centerIn: parent
            width: parent.width - 2 * 48
            spacing: 36

            Text {
                objectName: "Title"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "Before you play"
                color: Style.text
                font.pixelSize: 56
                font.bold: true
            }

            Text {
                objectName: "ConsentText"
                width: parent.width
                wrapMode: Text.Wrap
                lineHeight: 1.15
                color: Style.text
                font.pixelSize: 32
                text: "To make the game better, it collects anonymous analytics events: which screens you open, "
                    + "and when a puzzle is started, left or completed.\n\n"
                    + "If the game crashes, a crash report is collected so the fault can be found and fixed.\n\n"
                    + "There is no account to create, and nothing that tells who you are is collected: "
                    + "no name, no email address, no contacts.\n\n"
                    + "Tap Accept to agree and start playing."
            }

            TextButton {
                objectName: "AcceptButton"
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width
                text: "Accept"
                CloseViewAction {}
                ButtonSingleClick {}
            }
        }
    }
}
