#pragma once

#include "jigsaw/pieces/PieceView.h"
#include "platform/scene/Scene.h"
#include "services/sound/AudioSource.h"

#include <QFileInfo>
#include <QStringList>
#include <QVector2D>

#include <gtest/gtest.h>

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
