pragma ComponentBehavior: Bound
import Jigsaw

// The red button of the message dialog's pool.
DialogButton {
    id: root

    tint: Style.buttonRed
}
