#pragma once

#include "views/core/BaseView.h"

namespace Meridian {

// The title bar of the settings-side dialogs: layout only, no behaviour of its
// own. Its QML name keeps it apart from the play screen's header.
class HeaderView : public BaseView {
    Q_OBJECT
    QML_NAMED_ELEMENT(MeridianHeaderView)

public:
    static constexpr const char* kViewName = "Meridian.HeaderView";

    using BaseView::BaseView;
};

} // namespace Meridian
