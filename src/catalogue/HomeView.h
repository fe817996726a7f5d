#pragma once

#include "views/core/BaseView.h"

// The home screen: its content and controls come from its template.
class HomeView : public BaseView {
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr const char* kViewName = "Games.HomeView";

    using BaseView::BaseView;
};
