#include "jigsaw/game/ResultGameTask.h"

#include "database/records/Database.h"
#include "framework/registry/Ref.h"
#include "jigsaw/effects/VisualEffectTask.h"
#include "jigsaw/game/AnalyticsTask.h"
#include "jigsaw/pieces/PieceView.h"
#include "jigsaw/records/JigsawData.h"
#include "jigsaw/view/JigsawView.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"
#include "services/sound/Sound.h"
#include "views/core/Views.h"

namespace {
const QString kResultBGM = QStringLiteral("game_complete");

// The first item, depth first below `node`, named `name`.
QQuickItem* FindBelow(QQuickItem* node, const QString& name)
{
    const QList<QQuickItem*> children = node->childItems();
    for (QQuickItem* child : children)
        if (child->objectName() == name)
            return child;
    for (QQuickItem* child : children)
        if (QQuickItem* found = FindBelow(child, name))
            return found;
    return nullptr;
}

// Follows a "/"-separated path of names below `node`; a single name is searched at any depth.
QQuickItem* FindPath(QQuickItem* node, const QString& path)
{
    const QStringList names = path.split(u'/', Qt::SkipEmptyParts);
    if (names.size() == 1)
        return FindBelow(node, names.front());
    QQuickItem* current = node;
    for (const QString& name : names) {
        QQuickItem* next = nullptr;
        for (QQuickItem* child : current->childItems())
            if (child->objectName() == name) {
                next = child;
                break;
            }
        if (!next)
            return nullptr;
        current = next;
    }
    return current == node ? nullptr : current;
}
} // namespace

JigsawViewTaskList ResultGameTask::MakeTasks() const
{
    JigsawViewTaskList list{JigsawViewTask::MakeSync(&ResultGameTask::PlayResultBGM),
        JigsawViewTask::MakeSync([this](JigsawView& jigsawView) { HideMenuButton(jigsawView); })};
    if (analytics)
        list.push_back(analytics->MakeResultTask());
    else
        Log::Error(u"ResultGameTask has no analytics");
    if (visualEffect)
        list.push_back(visualEffect->MakeResultAnimTask());
    else
        Log::Error(u"ResultGameTask has no visualEffect");
    list.push_back(JigsawViewTask::MakeSync(&ResultGameTask::HidePieces));
    list.push_back(JigsawViewTask::MakeSync(&ResultGameTask::SaveRecord));
    list.push_back(JigsawViewTask::MakeSync(&ResultGameTask::ResumeBGM));
    list.push_back(JigsawViewTask::MakeSync([this](JigsawView& jigsawView) { OpenStartView(jigsawView); }));
    return list;
}

void ResultGameTask::PlayResultBGM(JigsawView&)
{
    if (Sound* sound = Ref::Find<Sound>())
        sound->PlayBGM(kResultBGM);
}

void ResultGameTask::HideMenuButton(JigsawView& jigsawView) const
{
    QQuickItem* button = FindPath(&jigsawView, menuButtonName);
    if (!button) {
        Log::Error(u"The play screen has no menu button {0}", menuButtonName);
        return;
    }
    SetLocalScale(button, 0.0f);
}

void ResultGameTask::HidePieces(JigsawView& jigsawView)
{
    for (PieceView* piece : jigsawView.PieceViews())
        SetLocalScale(piece, 0.0f);
}

void ResultGameTask::SaveRecord(JigsawView& jigsawView)
{
    auto* data = Database::Find<JigsawData>();
    if (!data) {
        Log::Error(u"No JigsawData to record the completion in");
        return;
    }
    const JigsawModel& model = *jigsawView.Model;
    data->Complete(model.puzzle);
    if (data->IsNewRecord(model.puzzle, model.pattern, model.timeSec))
        data->SetNewRecord(model.puzzle, model.pattern, model.timeSec);
}

void ResultGameTask::ResumeBGM(JigsawView&)
{
    if (Sound* sound = Ref::Find<Sound>())
        sound->PlayBGM();
}

void ResultGameTask::OpenStartView(JigsawView&) const
{
    Views::AddView(startViewName);
}
