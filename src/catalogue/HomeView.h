#pragma once

#include "views/core/BaseView.h"

#include <memory>

class JigsawArgument;

// The home screen: its content and controls come from its template.
class HomeView : public BaseView {
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr const char* kViewName = "Games.HomeView";

    using BaseView::BaseView;

    // The play button: opens the play screen with MakePlayArgument's game.
    Q_INVOKABLE void OnClickPlay();

    // The game the play button starts: the saved game of the last puzzle played
    // when there is one, else a new game of the catalogue's first puzzle with its
    // default pattern; nothing (logged) when the catalogue holds no puzzle.
    static std::shared_ptr<JigsawArgument> MakePlayArgument();
};
