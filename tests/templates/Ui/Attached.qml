import QtQuick

Item {
    objectName: "attached"
}
