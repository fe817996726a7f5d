pragma ComponentBehavior: Bound
import Jigsaw

// The blue button of the message dialog's pool.
DialogButton {
    id: root

    tint: Style.buttonBlue
}
