import QtQuick
import Jigsaw

// A horizontal list of 200-unit columns with 20 units between them.
Item {
    width: 720
    height: 1280

    RecyclingList {
        objectName: "list"
        x: 0; y: 0; width: 720; height: 400
        clip: true
        horizontal: true
        itemTemplate: "Test/List/Item"
        itemExtent: 200
        spacing: 20
        count: 10
    }
}
