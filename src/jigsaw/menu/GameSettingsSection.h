#pragma once

#include "services/settings/SettingsSection.h"

class JigsawData;
class Toggle;

// The game's two switches on the settings dialog, vibration and the picture
// preview: the same JigsawData fields as the in-game menu. A switch changes the
// record only when its state differs from it, so showing the record changes
// nothing; the record is written when the dialog closes.
class GameSettingsSection : public SettingsSection {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("platform/ui/Toggle.h")
    Q_PROPERTY(Toggle* vibrate MEMBER vibrate_ FINAL)
    Q_PROPERTY(Toggle* previewPicture MEMBER previewPicture_ FINAL)

public:
    using SettingsSection::SettingsSection;

    // Bound to the switches' changes.
    Q_INVOKABLE void OnVibrateChange();
    Q_INVOKABLE void OnPreviewPictureChange();

    void Read() override;
    void Write() override;

private:
    static JigsawData* Data();

    Toggle* vibrate_ = nullptr;
    Toggle* previewPicture_ = nullptr;
};
