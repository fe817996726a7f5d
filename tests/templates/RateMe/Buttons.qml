pragma ComponentBehavior: Bound
import QtQuick
import Jigsaw

// Two buttons along the top of the canvas, clear of the dialogs' panels, as a
// settings screen would carry the rate-me and feedback actions.
Item {
    width: 720
    height: 200

    Button {
        objectName: "RateButton"
        x: 40
        y: 40
        width: 300
        height: 120

        OpenRateMeAction {}
        ButtonSingleClick {}
    }

    Button {
        objectName: "FeedbackButton"
        x: 380
        y: 40
        width: 300
        height: 120

        OpenFeedBackAction {}
        ButtonSingleClick {}
    }
}
