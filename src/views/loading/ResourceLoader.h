#pragma once

#include "framework/tasks/TypedTask.h"
#include "platform/assets/AssetType.h"
#include "platform/scene/TemplateLoad.h"
#include "views/core/ViewBuilder.h"

#include <QHash>
#include <QPointer>
#include <QString>

#include <deque>
#include <memory>

class BaseView;

// Loads each view template once per run, in the background, and makes the
// steps that give a builder its view and take it away again: a view whose
// configuration keeps it is set aside, inactive, for the next opening.
class ResourceLoader : public AssetOf<ResourceLoader> {
public:
    static constexpr AssetTypeName kTypeName{"Libraries", "ResourceLoader"};

    // The load of that template, started now if it never was.
    std::shared_ptr<TemplateLoad> Request(const QString& resourcePath);
    std::shared_ptr<TemplateLoad> FindRequest(const QString& resourcePath) const;

    // The oldest view set aside for that template, activated; nothing if none.
    BaseView* GetFromCached(const QString& resourcePath);
    void CacheAsset(const QString& resourcePath, BaseView* view);

    std::shared_ptr<ITask> MakeLoadAssetTask();
    std::shared_ptr<ITask> MakeRemoveAssetTask();

    Routine LoadAssetTask(ViewBuilder& builder);
    void RemoveAssetTask(ViewBuilder& builder);

private:
    QHash<QString, std::shared_ptr<TemplateLoad>> requests_;
    QHash<QString, std::deque<QPointer<BaseView>>> assetsCached_;
};
