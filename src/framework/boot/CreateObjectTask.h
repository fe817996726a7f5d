#pragma once

#include "framework/boot/AssetTask.h"
#include "platform/assets/AssetType.h"

#include <QString>

#include <tuple>
#include <vector>

// Builds persistent scene objects (the runner, the cache) from templates under
// the scene object named `parentName`. Each clone is named after its template
// (the last part of its resource path).
class CreateObjectTask : public AssetOf<CreateObjectTask, AssetTask>, public Boot::SyncTask {
public:
    static constexpr AssetTypeName kTypeName{"Libraries", "CreateObjectTask"};
    static auto Fields()
    {
        return std::tuple{
            Field("parentName", &CreateObjectTask::parentName), Field("templates", &CreateObjectTask::templates)};
    }

    QString parentName;
    // Resource paths of the templates, in creation order.
    std::vector<QString> templates;

    void Execute() override;
};
