#pragma once

#include "platform/component/Component.h"
#include "views/core/ViewObserver.h"

// Reports every view opening ("add_view") and closing ("remove_view") to
// analytics, with the view's short name as "name".
class ViewAnalyticsTracker : public Component, public ViewObserver {
    Q_OBJECT
    QML_ELEMENT

public:
    using Component::Component;
    ~ViewAnalyticsTracker() override;

    void OnAddView(ViewBuilder& builder) override;
    void OnRemoveView(ViewBuilder& builder) override;

protected:
    void Start() override;
};
