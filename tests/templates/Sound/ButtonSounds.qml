import QtQuick
import Jigsaw

// Buttons with click sounds; objects are found by name.
Item {
    width: 720
    height: 1280

    // The shared widget: every text button clicks.
    TextButton {
        objectName: "textButton"
        x: 0; y: 0; width: 300; height: 200
        text: "Play"
    }

    // A sound component beside the button it listens to.
    Button {
        id: far
        objectName: "farButton"
        x: 400; y: 0; width: 300; height: 200
    }
    ButtonSFX {
        objectName: "farSound"
        button: far
    }

    // A button without a sound component stays silent.
    Button {
        objectName: "quietButton"
        x: 0; y: 400; width: 300; height: 200
    }
}
