pragma ComponentBehavior: Bound
import Jigsaw

// The gray button of the message dialog's pool.
DialogButton {
    id: root

    tint: Style.buttonGray
}
