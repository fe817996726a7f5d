pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Jigsaw

// The picture every screen is drawn over. Until it has loaded (or when there
// is none) the plain background colour shows. It covers the whole window, not
// only the portrait canvas, so a window of another shape shows the picture,
// not bare bars, beside the centred screens.
BackgroundView {
    id: root
    objectName: "BackgroundView"

    // The window in the parent's units. Every ancestor's place and scale is
    // read so that the binding follows them as the window is resized.
    readonly property rect windowArea: {
        for (let item = parent; item; item = item.parent) {
            item.x; item.y; item.scale; item.width; item.height;
        }
        return parent ? parent.mapFromItem(null, 0, 0, Window.width, Window.height) : Qt.rect(0, 0, 0, 0);
    }

    x: windowArea.x
    y: windowArea.y
    width: windowArea.width
    height: windowArea.height
    main: picture
    clip: true

    Rectangle {
        anchors.fill: parent
        color: Style.background
    }

    // Background pictures are square: as wide as the window's longer side,
    // centred, so they cover it with the rest cut off.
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
