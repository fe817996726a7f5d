#pragma once

#include "database/records/Database.h"
#include "database/records/DatabaseSource.h"
#include "database/records/ScriptableSource.h"
#include "jigsaw/pieces/PieceView.h"
#include "jigsaw/view/JigsawView.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Assets.h"
#include "platform/scene/Scene.h"

#include <QQuickItem>

#include <memory>

// The shipped configuration in force through `assets`, its master records in the database.
inline void UseShippedConfig(AssetDatabase& assets)
{
    assets.LoadFolder(QStringLiteral(":/assets/config"));
    Assets::SetDatabase(&assets);
    if (auto* master = assets.Find<ScriptableSource>(QStringLiteral("MasterData")))
        Database::AddSource(std::make_shared<DatabaseSource>(master->Generate(), DatabaseSource::LOW_PRIORITY));
}

// The shipped play screen under `parent`; a benchmark without it cannot run.
inline JigsawView* NewPlayScreen(QQuickItem* parent)
{
    QString error;
    auto* view = qobject_cast<JigsawView*>(Scene::Instantiate(QStringLiteral("Views/JigsawView"), parent, &error));
    if (!view)
        qFatal("%s", qPrintable(error));
    return view;
}

// The piece of `cell` in a `number` x `number` cut of cells `size` wide, built
// from the shipped template under `parent` and given to `view`.
inline PieceView* AddPiece(JigsawView* view, QQuickItem* parent, Vector2Int cell, float size, int number)
{
    QString error;
    auto* piece = qobject_cast<PieceView*>(Scene::Instantiate(QStringLiteral("Pieces/Piece"), parent, &error));
    if (!piece)
        qFatal("%s", qPrintable(error));
    piece->Setup(cell, size, number);
    view->AddPieceView(piece);
    return piece;
}
