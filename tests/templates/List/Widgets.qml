import QtQuick
import Jigsaw

// The catalogue widgets side by side; objects are found by name.
Item {
    width: 720
    height: 1280

    ProcessView {
        id: progress
        objectName: "progress"
        x: 0; y: 0; width: 720; height: 100
        rootProcessing: processing
        rootCompleted: completed
        percentLabel: label
        formatPercent: "Loading {0}%"

        Item {
            id: processing
            anchors.fill: parent
            Rectangle {
                objectName: "bar"
                width: 400 * progress.fillAmount
                height: 20
                color: "green"
            }
            Text { id: label; y: 30 }
        }
        Item { id: completed; anchors.fill: parent }
    }

    RecyclingList {
        objectName: "rows"
        x: 0; y: 100; width: 720; height: 600
        clip: true
        itemTemplate: "Test/List/Row"
        itemExtent: 200
        count: 10
    }

    ImageLoader {
        objectName: "loader"
        x: 0; y: 700; width: 256; height: 256
        image: picture
        SpriteImage { id: picture; objectName: "picture"; anchors.fill: parent }
    }

    Rectangle {
        objectName: "spinner"
        x: 400; y: 700; width: 100; height: 100
        AutoRotation { euler: Qt.vector3d(30, 40, 5) }
    }
}
