import QtQuick
import Jigsaw

// A layout exercising the UI helper components; objects are found by name.
Item {
    width: 720
    height: 1280

    // Lies under the hidden panel: touches reach it while the panel is invisible.
    Button {
        objectName: "underButton"
        x: 0; y: 0; width: 300; height: 200
        Rectangle { anchors.fill: parent; color: "gray" }
    }

    Item {
        objectName: "hiddenPanel"
        x: 0; y: 0; width: 300; height: 200
        InvisibleCanvasGroup { objectName: "invisible" }
        Button {
            objectName: "panelButton"
            anchors.fill: parent
            Rectangle { anchors.fill: parent; color: "white" }
        }
    }

    Button {
        objectName: "guarded"
        x: 0; y: 300; width: 300; height: 200
        Rectangle { anchors.fill: parent; color: "red" }
        ButtonSingleClick {}
    }

    Toggle {
        objectName: "toggle"
        x: 0; y: 600; width: 300; height: 200
        Rectangle { anchors.fill: parent; color: "blue" }
        ToggleSetActive {
            enables: [onMark]
            disables: [offMark]
        }
    }
    Item { id: onMark; objectName: "onMark"; visible: false }
    Item { id: offMark; objectName: "offMark" }

    Button {
        objectName: "link"
        x: 400; y: 0; width: 300; height: 200
        Rectangle { anchors.fill: parent; color: "green" }
        OpenUrlAction { objectName: "linkAction"; url: "https://store.example/page" }
    }

    AttachResources {
        objectName: "attach"
        path: "Test/Ui/Attached"
    }
}
