pragma ComponentBehavior: Bound
import Jigsaw

// The gray button of the message dialog's pool.
DialogButton {
    id: root
    // By colour, so a scripted player finds the answer it means.
    objectName: "GrayButton"

    tint: Style.buttonGray
}
