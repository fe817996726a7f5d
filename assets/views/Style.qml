pragma Singleton
import QtQuick

// Colours and sizes shared by the templates.
QtObject {
    readonly property color background: "#2b2d42"
    // Laid over the background picture by every screen: the picture shows
    // through, dimmed enough that light text stays readable.
    readonly property color screenShade: "#732b2d42"
    // Header bars over the background picture.
    readonly property color barShade: "#d91f2133"
    // List entries over the background picture.
    readonly property color cardShade: "#cc3c3f5c"
    readonly property color panel: "#f4f1ea"
    readonly property color accent: "#ef8354"
    readonly property color text: "#2b2d42"
    readonly property color lightText: "#ffffff"
    // The dialog buttons: gray for the way back, red for what cannot be undone, blue for the way on.
    readonly property color buttonGray: "#8d99ae"
    readonly property color buttonRed: "#d64550"
    readonly property color buttonBlue: "#3a86c8"
    readonly property int titleSize: 64
    readonly property int buttonTextSize: 40
    readonly property int buttonHeight: 120
    readonly property int radius: 24
}
