#pragma once

#include "support/GameTest.h"
#include "support/Pointer.h"

#include "database/records/Database.h"
#include "database/records/DatabaseSource.h"
#include "database/records/ScriptableSource.h"
#include "jigsaw/config/DetectNearConfig.h"
#include "jigsaw/creator/PieceViewCreator.h"
#include "jigsaw/drag/JigsawDraggableObserver.h"
#include "jigsaw/pieces/Draggable.h"
#include "jigsaw/pieces/PieceView.h"
#include "jigsaw/view/JigsawView.h"
#include "jigsaw/zones/BoardZone.h"
#include "jigsaw/zones/FreeAreaZone.h"
#include "jigsaw/zones/SortedZone.h"
#include "jigsaw/zones/SortedZoneSlot.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/input/PointerInput.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateLoad.h"
#include "platform/scene/Transform.h"
#include "support/PieceTesting.h"

#include <QCoreApplication>
#include <QImage>

#include <memory>
#include <vector>

// The real play screen on the test canvas, with the shipped configuration
// records, a game cut from a built-in picture the way the start pipeline does
// it, and a finger on the window's pointer input. World points are the
// canvas's frame: origin at its centre, y up.
class PlayScreenTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        input.Attach(QuickWindow());
        finger = std::make_unique<Pointer>(QuickWindow(), Root(), Pointer::Device::Touch);
        ASSERT_TRUE(assets.LoadFolder(QStringLiteral(":/assets/config")));
        auto* master = assets.Find<ScriptableSource>(QStringLiteral("MasterData"));
        ASSERT_TRUE(master);
        Database::AddSource(std::make_shared<DatabaseSource>(master->Generate(), DatabaseSource::LOW_PRIORITY));
        BuildPlayScreen();
    }

    void TearDown() override
    {
        finger.reset();
        input.Detach();
        GameTest::TearDown();
    }

    // Builds the shipped play screen as `view`, one frame on.
    void BuildPlayScreen()
    {
        QString error;
        view = qobject_cast<JigsawView*>(Scene::Instantiate(QStringLiteral("Views/JigsawView"), Root(), &error));
        ASSERT_TRUE(view) << error.toStdString();
        Step();
    }

    // Closes the play screen and builds a fresh one in its place.
    void ReplacePlayScreen()
    {
        delete view;
        view = nullptr;
        Step();
        BuildPlayScreen();
    }

    // Replaces the shipped link offsets for this test.
    void UseNears(std::vector<Vector2Int> nears)
    {
        detectNear.nears = std::move(nears);
        DatabaseSource::Records records;
        records.emplace(AssetTypeOf<DetectNearConfig>().id, &detectNear);
        Database::AddSource(std::make_shared<DatabaseSource>(std::move(records), DatabaseSource::HIGH_PRIORITY));
    }

    // Cuts the pieces, gives every piece the drop rules and fills the tray in
    // grid order; the game then plays as after the start pipeline.
    void StartGame(const QString& pattern = QStringLiteral("6_36"), int number = 6)
    {
        view->Model->puzzle = QStringLiteral("Categories_flowers_01");
        view->Model->pattern = pattern;
        view->Model->number = number;
        const std::vector<PieceView*> pieces = CutFlowerPieces(view, [this] { Step(); });
        ASSERT_FALSE(pieces.empty());
        for (PieceView* piece : pieces)
            Tray()->AddItem(piece);
        Tray()->Refresh();
        view->BeginPlay();
        RunFor(0.3f);
    }

    SortedZone* Tray() const { return view->GetSortedZone(); }
    FreeAreaZone* Free() const { return view->GetFreeAreaZone(); }
    BoardZone* Board() const { return view->GetBoardZone(); }
    PieceView* Piece(int x, int y) const { return view->FindPieceView(Vector2Int{x, y}); }

    // Lays a tray piece down in the free area at `world`, as a restored game does.
    PieceView* Lay(int x, int y, QVector2D world)
    {
        PieceView* piece = Piece(x, y);
        Tray()->RemoveItem(piece);
        Free()->AddView(piece);
        SetWorldPosition(piece, world);
        SetLocalScale(piece, 1.0f);
        Tray()->Refresh();
        return piece;
    }

    // Joins the free piece at `member` to the group of the free piece at `root`, settled.
    void Join(PieceView* root, PieceView* member)
    {
        root->AddChild(member);
        RunFor(0.3f);
    }

    QPointF ViewPoint(QVector2D world) const
    {
        return {Root()->width() * 0.5 + world.x(), Root()->height() * 0.5 - world.y()};
    }
    QVector2D PointerWorld() const { return pointerWorld; }

    // Presses on the piece's centre and pulls it `pull` world units up, which
    // begins the drag; the lift is complete on return.
    void Grab(PieceView* piece, float pull = 20.0f)
    {
        pointerWorld = WorldPosition(piece);
        finger->Press(ViewPoint(pointerWorld));
        Step();
        MovePointer(pointerWorld + QVector2D(0, pull));
        RunFor(0.3f);
    }

    // Moves the finger to `world` in a few steps, a frame apart.
    void MovePointer(QVector2D world, int steps = 4)
    {
        const QVector2D from = pointerWorld;
        for (int i = 1; i <= steps; ++i) {
            pointerWorld = from + (world - from) * (float(i) / float(steps));
            finger->Move(ViewPoint(pointerWorld));
            Step();
        }
    }

    // Moves the held piece so that the dragged object (the group's root) ends at `world`.
    void MoveHeldTo(PieceView* held, QVector2D world) { MovePointer(pointerWorld + world - WorldPosition(held)); }

    void Release()
    {
        finger->Release(ViewPoint(pointerWorld));
        Step();
    }

    // Grabs the piece, carries its root to `world`, holds it there until a piece
    // out of the tray has grown to full size, and lets go; the moves it starts
    // have settled on return.
    void DropAt(PieceView* piece, QVector2D world)
    {
        Grab(piece);
        MoveHeldTo(piece->Root(), world);
        RunFor(0.3f);
        Release();
        RunFor(0.5f);
    }

    // Centre of the piece's own cell, world.
    QVector2D CellWorld(PieceView* piece) const
    {
        return TransformPoint(Board(), Board()->ReckonLocalPosition(piece->Position()).toVector2D());
    }

    PointerInput input;
    std::unique_ptr<Pointer> finger;
    AssetDatabase assets;
    DetectNearConfig detectNear;
    JigsawView* view = nullptr;
    QVector2D pointerWorld;
};
