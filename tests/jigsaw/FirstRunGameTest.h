#pragma once

#include "jigsaw/GameFlowTest.h"

#include "jigsaw/boot/BootstrapTask.h"
#include "jigsaw/hint/PullHint.h"
#include "jigsaw/zones/SortedZoneSlot.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <optional>

// The shipped game on a fresh data folder: the first start opens its first
// game through the first-run step, as the app does.
class FirstRunGameTest : public GameFlowTest {
protected:
    QString RecordFile() const { return DataFolder() + QStringLiteral("/Data/Jigsaw_TutorialData.json"); }

    // `pulled` as the record file holds it; nothing when the file or the key is missing or not a flag.
    std::optional<bool> PulledOnDisk() const
    {
        const QJsonValue pulled = QJsonDocument::fromJson(ReadAll(RecordFile())).object().value(u"pulled");
        return pulled.isBool() ? std::optional<bool>(pulled.toBool()) : std::nullopt;
    }

    JigsawView* OpenFirstRunGame()
    {
        auto* task = assets->Find<BootstrapTask>(QStringLiteral("Bootstrap"));
        EXPECT_TRUE(task);
        if (!task)
            return nullptr;
        task->Execute();
        StepUntil([] { return Views::FindBuilder(QString::fromUtf8(JigsawView::kViewName)) != nullptr; });
        builder = Views::FindBuilder(QString::fromUtf8(JigsawView::kViewName));
        EXPECT_TRUE(builder) << "the first run opened no play screen";
        if (!builder)
            return nullptr;
        EXPECT_TRUE(WaitFor([this] { return builder->view && !builder->adding.IsRunning(); }));
        view = qobject_cast<JigsawView*>(builder->view.data());
        EXPECT_TRUE(view);
        return view;
    }

    // Closes the play screen and steps until it has gone.
    void Leave()
    {
        Views::Remove(builder);
        ASSERT_TRUE(StepUntil([] { return !Views::FindBuilder(QString::fromUtf8(JigsawView::kViewName)); }));
        view = nullptr;
    }

    // The records read back as the next start reads them.
    void Restart()
    {
        Database::Clear();
        LoadRecords();
    }

    PullHint* Hint() const { return view->GetPullHint(); }
    bool HintShows() const { return Hint() && Hint()->IsShowing(); }
    QQuickItem* Hand() const { return Hint()->findChild<QQuickItem*>(QStringLiteral("PullHand")); }
    SortedZoneSlot* FirstSlot() const { return Tray()->FindSlot(Tray()->FindPieceView(0)); }
    QPointF CentreInRoot(QQuickItem* item) const
    {
        return item->mapToItem(Root(), QPointF(item->width() / 2, item->height() / 2));
    }
    QPointF HandTipInRoot() const { return Hand()->mapToItem(Root(), QPointF(Hand()->width() / 2, 0)); }

    // Presses on the tray's first piece and pulls straight up until it leaves the tray.
    PieceView* PullFirstPiece()
    {
        PieceView* piece = Tray()->FindPieceView(0);
        fingerAt = WorldPosition(piece);
        finger->Press(ViewPoint(fingerAt));
        Step();
        MoveFinger(fingerAt + QVector2D(0, 200), 10);
        return piece;
    }

    void ReleaseFinger()
    {
        finger->Release(ViewPoint(fingerAt));
        Step();
        RunFor(0.5f);
    }
};
