#pragma once

#include "platform/component/Component.h"
#include "platform/tween/Tween.h"
#include "views/core/ViewArgument.h"
#include "views/core/ViewBuilder.h"

// Base of every screen and dialog: the root of its template. Its own item is
// its canvas group (alpha is its opacity; blocking raycasts decides whether it
// takes pointer input).
class BaseView : public Component {
    Q_OBJECT
    QML_ELEMENT

public:
    using Component::Component;

    // Called when the view has been attached to its group, before it appears.
    virtual void OnAdd(const ViewArgumentPtr& argument);
    // Called when the view has been detached from its group, before it is unloaded.
    virtual void OnRemove(const ViewArgumentPtr& argument);
    virtual Routine AnimAppear();
    virtual Routine AnimDisappear();

    // False makes the view ignore pointer input.
    void SetBlockRayCast(bool block);

    ViewBuilderPtr Close(const ViewArgumentPtr& argument);
    Q_INVOKABLE void CloseDefault();
    // This view's builder while it is open; nothing otherwise.
    ViewBuilderPtr Builder();
    void EventRemove(ViewBuilder::Action action);
    // Fades the canvas group's alpha to `value` over `time` seconds.
    TweenHandle DOFade(float value, float time);
};
