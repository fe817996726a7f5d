#pragma once

#include "support/GameTest.h"

#include "database/records/Database.h"
#include "database/records/DatabaseSource.h"
#include "jigsaw/config/DetectNearConfig.h"
#include "jigsaw/config/SortedZoneConfig.h"
#include "jigsaw/pieces/PieceView.h"
#include "jigsaw/records/JigsawData.h"
#include "jigsaw/view/JigsawView.h"
#include "jigsaw/zones/BoardZone.h"
#include "jigsaw/zones/FreeAreaZone.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Assets.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "support/PieceTesting.h"

#include <QVector2D>

// The test play screen (board, free area, piece group) on the world root with
// the shipped configuration assets and default tray, tolerance and user records.
// The board's centre is at world (0, 240), the free area's bottom line at world y -380.
class BoardFixture : public GameTest {
protected:
    static constexpr float kSize = 100.0f;

    void SetUp() override
    {
        GameTest::SetUp();
        ASSERT_TRUE(assets_.LoadFolder(QStringLiteral(":/assets/config")));
        Assets::SetDatabase(&assets_);
        DatabaseSource::Records records{
            {tray_.Type().id, &tray_}, {near_.Type().id, &near_}, {data_.Type().id, &data_}};
        Database::AddSource(std::make_shared<DatabaseSource>(records, DatabaseSource::LOW_PRIORITY));
        QString error;
        view_ = qobject_cast<JigsawView*>(Scene::Instantiate(QStringLiteral("Test/Board"), Root(), &error));
        ASSERT_NE(view_, nullptr) << error.toStdString();
        board_ = view_->GetBoardZone();
        freeArea_ = view_->GetFreeAreaZone();
        ASSERT_TRUE(board_ && freeArea_);
        Step();
    }

    void TearDown() override
    {
        Assets::SetDatabase(nullptr);
        GameTest::TearDown();
    }

    // A piece of a 6 x 6 game from the real template, in the piece group at `world`.
    PieceView* MakePiece(int x, int y, QVector2D world = {})
    {
        PieceView* piece = InstantiatePiece(Root(), {x, y}, kSize, 6);
        if (!piece)
            return nullptr;
        piece->TransformParent(view_->PieceGroup());
        SetWorldPosition(piece, world);
        return piece;
    }

    template <class T = QQuickItem>
    T* Find(const char* name) const
    {
        return view_->findChild<T*>(QString::fromUtf8(name));
    }

    // World point of a point in the board's own frame.
    QVector2D BoardToWorld(QVector2D local) const { return TransformPoint(board_, local); }

    AssetDatabase assets_;
    SortedZoneConfig tray_;
    DetectNearConfig near_;
    JigsawData data_;
    JigsawView* view_ = nullptr;
    BoardZone* board_ = nullptr;
    FreeAreaZone* freeArea_ = nullptr;
};
