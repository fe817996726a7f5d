#pragma once

#include "jigsaw/creator/PieceViewCreator.h"
#include "jigsaw/drag/JigsawDraggableObserver.h"
#include "jigsaw/pieces/Draggable.h"
#include "jigsaw/pieces/PieceView.h"
#include "jigsaw/view/JigsawView.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateLoad.h"
#include "services/sound/AudioSource.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QStringList>
#include <QVector2D>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// A piece from the real template under `parent`, set up for cell `cell` of a
// game with `number` pieces per side; nothing (and a test failure) when the
// template does not load.
inline PieceView* InstantiatePiece(QQuickItem* parent, Vector2Int cell, float size, int number)
{
    QString error;
    auto* piece = qobject_cast<PieceView*>(Scene::Instantiate(QStringLiteral("Pieces/Piece"), parent, &error));
    EXPECT_NE(piece, nullptr) << error.toStdString();
    if (piece)
        piece->Setup(cell, size, number);
    return piece;
}

// The pieces of the play screen's game (its model set), cut from the built-in
// picture flowers/01 as the start pipeline cuts them, added to the screen and
// observed by its drop rules; `step` runs a frame while the piece template loads.
// Empty (and a test failure) when the template or the picture does not load.
inline std::vector<PieceView*> CutFlowerPieces(JigsawView* view, const std::function<void()>& step)
{
    auto load = TemplateLoad::Start(QStringLiteral("Pieces/Piece"));
    while (!load->IsDone())
        step();
    EXPECT_TRUE(load->IsReady()) << load->Error().toStdString();
    QImage picture(QCoreApplication::applicationDirPath() + QStringLiteral("/content/Categories/flowers/01.jpg"));
    EXPECT_FALSE(picture.isNull());
    if (!load->IsReady() || picture.isNull())
        return {};
    auto creator = PieceViewCreator::Make(view, load);
    creator->SetTexture(std::make_shared<const TextureImage>(picture.convertToFormat(QImage::Format_ARGB32)));
    creator->SetupBoardZone();
    std::vector<PieceView*> pieces = creator->CreatePieceViews();
    for (PieceView* piece : pieces) {
        view->AddPieceView(piece);
        piece->Draggable()->AddObserver(view->DraggableObserver());
    }
    return pieces;
}

inline void ExpectNear(QVector2D actual, QVector2D expected, float tolerance = 0.01f)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
}

// Notes the file names of the one-shot effects the sound service plays.
class ShotCounter : public AudioSource {
public:
    explicit ShotCounter(QStringList* shots)
        : shots_(shots)
    {}

protected:
    void StartClip(const QString&) override {}
    void StopAll() override {}
    void StartOneShot(const QString& clip, float) override { *shots_ << QFileInfo(clip).fileName(); }

private:
    QStringList* shots_;
};
