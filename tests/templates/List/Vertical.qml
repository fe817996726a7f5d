import QtQuick
import Jigsaw

// A vertical list with ten rows in view, starting 100 units below the top.
Item {
    width: 720
    height: 1280

    RecyclingList {
        objectName: "list"
        x: 0; y: 100; width: 720; height: 1000
        clip: true
        itemTemplate: "Test/List/Item"
        itemExtent: 100
        count: 100
    }
}
