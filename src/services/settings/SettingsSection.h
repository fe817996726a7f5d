#pragma once

#include "platform/component/Component.h"

// A part of the settings dialog kept by another subsystem (the game's own
// switches): the dialog has it show its record's state each time it opens, and
// write the record when it closes. The dialog is reused, so a section must not
// keep what it showed at the last opening.
class SettingsSection : public Component {
    Q_OBJECT
    QML_ANONYMOUS

public:
    using Component::Component;

    virtual void Read() = 0;
    virtual void Write() = 0;
};
