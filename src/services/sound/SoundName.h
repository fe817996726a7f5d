#pragma once

#include <QString>

// The names of the effects and tracks the game's code plays.
class SoundName {
public:
    // Effects.
    static inline const QString SFX_BUTTON_CLICK = QStringLiteral("button_click");
    static inline const QString SFX_PIECE_PLACE = QStringLiteral("piece_place");
    // Music tracks.
    static inline const QString BGM_GAME_COMPLETE = QStringLiteral("game_complete");
};
