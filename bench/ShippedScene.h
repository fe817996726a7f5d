#pragma once

#include "database/records/Database.h"
#include "database/records/DatabaseSource.h"
#include "database/records/ScriptableSource.h"
#include "jigsaw/config/PatternConfig.h"
#include "jigsaw/config/PatternsConfig.h"
#include "jigsaw/pieces/PieceView.h"
#include "jigsaw/view/JigsawView.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Assets.h"
#include "platform/json/AssetJson.h"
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

// A pattern of `number` x `number` pieces over the 10_100 materials, named
// "<number>_<number squared>", read into `pattern` and offered beside the
// patterns in force (the shipped configuration need not have it); its name.
inline QString OfferBigPattern(PatternConfig& pattern, int number)
{
    const QString name = QStringLiteral("%1_%2").arg(number).arg(number * number);
    AssetJson::Read(QStringLiteral(R"({"name":"%1","number":%2,"textureMask":"Patterns/10_100/mask.png",)"
                                   R"("pieceMask":"PieceMask10_100","pieceShadowMask":"PieceShadow10_100",)"
                                   R"("pictureMask":"PictureMask10_100","offsetDrag":40})")
                        .arg(name)
                        .arg(number)
                        .toStdString(),
        pattern);
    pattern.SetName(name);
    if (auto* patterns = Database::Find<PatternsConfig>())
        patterns->configs.push_back(&pattern);
    return name;
}
