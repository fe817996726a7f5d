pragma ComponentBehavior: Bound
import QtQuick
import Jigsaw

// The picture every screen is drawn over. Until it has loaded (or when there
// is none) the plain background colour shows.
BackgroundView {
    id: root
    objectName: "BackgroundView"

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    main: picture
    clip: true

    Rectangle {
        anchors.fill: parent
        color: Style.background
    }

    // Background pictures are square: as wide as the screen is tall, centred,
    // so they cover the portrait screen with their sides cut off.
    SpriteImage {
        id: picture
        objectName: "BackgroundPicture"
        width: Math.max(root.width, root.height)
        height: width
        x: (root.width - width) / 2
        y: (root.height - height) / 2
        visible: false
    }
}
