#pragma once

#include "support/ShippedGame.h"

#include "database/records/Database.h"
#include "jigsaw/pieces/PieceView.h"
#include "jigsaw/records/JigsawData.h"
#include "jigsaw/records/JigsawUserDataStorage.h"
#include "jigsaw/view/JigsawArgument.h"
#include "jigsaw/view/JigsawView.h"
#include "jigsaw/zones/BoardZone.h"
#include "jigsaw/zones/SortedZone.h"
#include "platform/scene/Transform.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/IAnalyticsService.h"

#include <QFileInfo>

#include <memory>
#include <vector>

// Every analytics event of the test, with its parameters as the game made them.
class EventRecorder : public IAnalyticsService {
public:
    struct Event {
        QString name;
        std::vector<AnalyticsParameter> parameters;
    };

    void LogScreen(const QString&) override {}
    void LogEvent(const QString& name, const std::vector<AnalyticsParameter>& parameters) override
    {
        events.push_back({name, parameters});
    }

    std::vector<const Event*> Named(const QString& name) const
    {
        std::vector<const Event*> found;
        for (const Event& event : events)
            if (event.name == name)
                found.push_back(&event);
        return found;
    }

    std::vector<Event> events;
};

// The shipped game booted with its records, and the play screen opened through
// the view system as the new-game dialog opens it.
class GameFlowTest : public ShippedGameTest {
protected:
    static inline const QString kPuzzle = QStringLiteral("Categories_flowers_01");

    void SetUp() override
    {
        ShippedGameTest::SetUp();
        LoadRecords();
        Analytics::AddService(&recorder);
    }

    // Opens the play screen and steps until its start pipeline has run (the
    // picture loads on a worker, so real time passes too).
    JigsawView* Open(const std::shared_ptr<JigsawArgument>& argument)
    {
        builder = Views::AddView<JigsawView>(argument);
        const bool started = WaitFor([this] { return !builder->adding.IsRunning(); });
        EXPECT_TRUE(started) << "the start pipeline did not finish";
        view = qobject_cast<JigsawView*>(builder->view.data());
        EXPECT_TRUE(view);
        return view;
    }
    JigsawView* OpenNewGame() { return Open(JigsawArgument::MakeNewGame(kPuzzle, QStringLiteral("6_36"))); }

    static JigsawData& Data() { return *Database::Find<JigsawData>(); }
    BoardZone* Board() const { return view->GetBoardZone(); }
    SortedZone* Tray() const { return view->GetSortedZone(); }
    QString SavePath() const { return JigsawUserDataStorage::MakePath(kPuzzle); }
    bool SaveExists() const { return QFileInfo::exists(SavePath()); }

    // Takes the first `count` tray pieces straight onto their cells, as setup, not as moves.
    void PlaceDirectly(int count)
    {
        const std::vector<PieceView*> pieces = Tray()->PieceViews();
        for (int i = 0; i < count && i < int(pieces.size()); ++i) {
            Tray()->RemoveItem(pieces[std::size_t(i)]);
            Board()->AddPiece(pieces[std::size_t(i)]);
        }
        Tray()->Refresh();
        RunFor(0.5f);
    }

    // World centre of the piece's own cell.
    QVector2D CellWorld(PieceView* piece) const
    {
        return TransformPoint(Board(), Board()->ReckonLocalPosition(piece->Position()).toVector2D());
    }
    QPointF ViewPoint(QVector2D world) const
    {
        return {Root()->width() * 0.5 + world.x(), Root()->height() * 0.5 - world.y()};
    }

    // Pulls a tray piece up out of the tray and lets go with it on its own cell.
    void DropOnItsCell(PieceView* piece)
    {
        fingerAt = WorldPosition(piece);
        finger->Press(ViewPoint(fingerAt));
        Step();
        MoveFinger(fingerAt + QVector2D(0, 60), 4);
        RunFor(0.3f);
        // The lifted piece keeps its offset from the finger.
        MoveFinger(CellWorld(piece) + fingerAt - WorldPosition(piece), 8);
        finger->Release(ViewPoint(fingerAt));
        Step();
    }
    void MoveFinger(QVector2D world, int steps)
    {
        const QVector2D from = fingerAt;
        for (int i = 1; i <= steps; ++i) {
            fingerAt = from + (world - from) * (float(i) / float(steps));
            finger->Move(ViewPoint(fingerAt));
            Step();
        }
    }

    // Taps the completion prompt away once it shows, and steps until `done`.
    bool TapThroughUntil(const std::function<bool()>& done, int maxFrames = 1200)
    {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            if (QQuickItem* prompt = FindOpenView<QQuickItem>(QStringLiteral("Games.TapToContinue"))) {
                RunFor(0.2f);
                finger->Click(prompt->mapToItem(Root(), QPointF(prompt->width() / 2, prompt->height() / 2)));
            }
            Step();
        }
        return done();
    }

    // Taps the completion prompts away until the next-action bar has slid in, then its home button.
    bool LeaveThroughHome()
    {
        const QString barName = QStringLiteral("Games.NextActionView");
        const bool shown = TapThroughUntil([&barName] {
            const ViewBuilderPtr bar = Views::FindBuilder(barName);
            return bar && bar->view && !bar->adding.IsRunning();
        });
        if (!shown)
            return false;
        finger->Click(CentreOf(FindOpenView<QQuickItem>(barName), "HomeButton"));
        Step();
        return true;
    }

    EventRecorder recorder;
    ViewBuilderPtr builder;
    JigsawView* view = nullptr;
    QVector2D fingerAt;
};
