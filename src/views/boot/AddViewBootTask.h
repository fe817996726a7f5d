#pragma once

#include "framework/boot/AssetTask.h"
#include "platform/assets/AssetType.h"

#include <QString>

#include <tuple>

// Opens a view with no argument and finishes one frame later, whether or not
// the view has appeared.
class AddViewBootTask : public AssetOf<AddViewBootTask, AssetTask>, public Boot::AsyncTask {
public:
    static constexpr AssetTypeName kTypeName{"Libraries", "AddViewBootTask"};
    static auto Fields() { return std::tuple{Field("viewName", &AddViewBootTask::viewName)}; }

    QString viewName;

    Routine Execute() override;
};
