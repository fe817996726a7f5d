#pragma once

#include "platform/component/Component.h"
#include "views/core/ViewBuilder.h"

#include <vector>

// The container of one view group, drawn by its sorting order; its open
// builders, oldest first (the last is the topmost view).
class GroupView : public Component {
    Q_OBJECT
    QML_ELEMENT

public:
    using Component::Component;

    void Setup(const QString& groupName, int sortingOrder);

    std::vector<ViewBuilderPtr> builders;
};
