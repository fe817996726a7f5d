import QtQuick

// A piece's name over its picture, shown in develop mode.
Text {
    anchors.centerIn: parent
    color: "black"
}
