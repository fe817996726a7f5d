import QtQuick

// The dark backdrop under the topmost dialog; it also stops touches to the dialogs below.
Rectangle {
    anchors.fill: parent
    color: "#b0000000"
}
