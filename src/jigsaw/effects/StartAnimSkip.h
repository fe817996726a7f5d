#pragma once

#include "platform/component/Component.h"
#include "platform/input/PointerHandlers.h"

class BaseView;

// A cover over the whole play screen while the start animation runs: a touch
// on it asks the animation to end at once, and no piece below it is taken by
// that touch. Shown only between Arm and Disarm. A screen takes no touches
// while it appears, and the whole start of a game runs inside the play
// screen's appearance: the cover, over everything else, is let through.
class StartAnimSkip : public Component, public IPointerDownHandler {
    Q_OBJECT
    QML_ELEMENT

public:
    using Component::Component;

    // Shows the cover over `screen`, lets touches into the screen, and forgets any earlier touch.
    void Arm(BaseView& screen);
    // Hides the cover and gives the screen back its touch setting; a touch
    // still held on the cover goes nowhere.
    void Disarm(BaseView& screen);
    // The player has touched the cover since it was armed.
    bool IsRequested() const { return requested_; }

    void OnPointerDown(PointerEvent& event) override;

private:
    bool requested_ = false;
    bool screenBlocked_ = true;
};
