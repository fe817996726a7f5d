pragma ComponentBehavior: Bound
import QtQuick
import Jigsaw

// The settings-side title bar on its own, as the view registry loads it.
TitleBar {
    objectName: "HeaderView"
}
