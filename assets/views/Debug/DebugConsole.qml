import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import Jigsaw

// The debug console's overlay: every registered command by group, its fields
// with an editor each, and a Run button. The root stays in the scene while the
// console is closed; only the panel hides. The controls are named through their
// module because the game's own Button and Toggle share their names.
DebugConsoleView {
    id: view

    anchors.fill: parent
    z: 10000

    Rectangle {
        objectName: "DebugConsolePanel"
        anchors.fill: parent
        visible: view.open
        color: "#ee181820"

        // Presses and wheel turns on the panel stop here, not in the game beneath.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            onWheel: wheel => wheel.accepted = true
        }

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 16
            spacing: 12

            RowLayout {
                Layout.fillWidth: true

                Controls.Label {
                    Layout.fillWidth: true
                    text: "Debug console"
                    color: "white"
                    font.pixelSize: 28
                    font.bold: true
                }
                Controls.Button {
                    objectName: "DebugConsoleClose"
                    text: "Close"
                    onClicked: view.Close()
                }
            }

            Controls.ScrollView {
                id: scroll

                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                contentWidth: availableWidth

                ColumnLayout {
                    width: scroll.availableWidth
                    spacing: 16

                    Repeater {
                        model: view.groups

                        delegate: ColumnLayout {
                            id: group

                            required property var modelData

                            Layout.fillWidth: true
                            spacing: 8

                            Controls.Label {
                                text: group.modelData.name.length > 0 ? group.modelData.name : "Commands"
                                color: "#ffd870"
                                font.pixelSize: 24
                                font.bold: true
                            }

                            Repeater {
                                model: group.modelData.commands

                                delegate: Controls.Frame {
                                    id: entry

                                    required property var modelData
                                    readonly property QtObject command: modelData.command

                                    objectName: "DebugCommand:" + modelData.path
                                    Layout.fillWidth: true

                                    ColumnLayout {
                                        width: entry.availableWidth
                                        spacing: 6

                                        RowLayout {
                                            Layout.fillWidth: true

                                            Controls.Label {
                                                Layout.fillWidth: true
                                                text: entry.modelData.name
                                                color: "white"
                                                font.pixelSize: 22
                                            }
                                            Controls.Button {
                                                objectName: "DebugRun:" + entry.modelData.path
                                                text: "Run"
                                                onClicked: view.Run(entry.modelData.path)
                                            }
                                        }

                                        Repeater {
                                            model: entry.modelData.fields

                                            delegate: RowLayout {
                                                id: field

                                                required property var modelData
                                                readonly property string editorName: "DebugField:" + entry.modelData.path + ":" + modelData.name

                                                Layout.fillWidth: true

                                                Controls.Label {
                                                    Layout.preferredWidth: 260
                                                    text: field.modelData.name
                                                    color: "#c8c8d0"
                                                    font.pixelSize: 20
                                                    elide: Text.ElideRight
                                                }
                                                Loader {
                                                    Layout.fillWidth: true
                                                    sourceComponent: field.modelData.type === "bool" ? boolEditor
                                                        : field.modelData.type === "int" ? intEditor : textEditor
                                                }

                                                Component {
                                                    id: boolEditor

                                                    Controls.CheckBox {
                                                        objectName: field.editorName
                                                        checked: entry.command[field.modelData.name]
                                                        onToggled: view.SetField(entry.modelData.path, field.modelData.name, checked)
                                                    }
                                                }
                                                Component {
                                                    id: intEditor

                                                    Controls.SpinBox {
                                                        objectName: field.editorName
                                                        from: -2147483647
                                                        to: 2147483647
                                                        editable: true
                                                        value: entry.command[field.modelData.name]
                                                        onValueModified: view.SetField(entry.modelData.path, field.modelData.name, value)
                                                    }
                                                }
                                                Component {
                                                    id: textEditor

                                                    Controls.TextField {
                                                        id: editor

                                                        // A float shows its own shortest digits, not those of the double it becomes here.
                                                        function shown() {
                                                            const value = entry.command[field.modelData.name];
                                                            return field.modelData.type === "float" ? String(parseFloat(value.toPrecision(7))) : String(value);
                                                        }

                                                        objectName: field.editorName
                                                        text: shown()
                                                        selectByMouse: true
                                                        // Bound again either way: the field's own value is shown,
                                                        // and later changes to it still reach the editor.
                                                        onEditingFinished: {
                                                            view.SetField(entry.modelData.path, field.modelData.name, text);
                                                            text = Qt.binding(shown);
                                                        }
                                                    }
                                                }
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
