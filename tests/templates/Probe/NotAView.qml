import QtQuick

// A template configured as a view whose root is not one.
Item {
    objectName: "NotAView"
}
