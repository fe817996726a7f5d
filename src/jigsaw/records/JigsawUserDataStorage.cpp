#include "jigsaw/records/JigsawUserDataStorage.h"

#include "database/storage/FileStorage.h"
#include "jigsaw/records/JigsawData.h"
#include "platform/log/Log.h"
#include "platform/storage/DataPaths.h"
#include "platform/storage/Files.h"

bool JigsawUserDataStorage::IsContains(const AssetType& type)
{
    return FileStorage::DefaultIsContains(type);
}

std::unique_ptr<AssetRecordData> JigsawUserDataStorage::Load(const AssetType& type)
{
    if (type.id != AssetTypeOf<JigsawData>().id) {
        Log::Error(u"The game storage serves only {0}; {1} is not loaded", AssetTypeOf<JigsawData>().QualifiedName(),
            type.QualifiedName());
        return nullptr;
    }
    std::unique_ptr<AssetRecordData> record = FileStorage::DefaultLoad(type);
    if (!record)
        return nullptr;
    for (const std::shared_ptr<PuzzleData>& entry : static_cast<JigsawData&>(*record).puzzles) {
        if (entry && FileContains(MakePath(entry->id)))
            entry->SavePlaying(LoadPuzzle(entry->id));
    }
    return record;
}

void JigsawUserDataStorage::Save(const AssetRecordData& value)
{
    FileStorage::DefaultSave(value);
}

QString JigsawUserDataStorage::MakePath(const QString& puzzleId)
{
    return DataPaths::DataPath(QStringLiteral("Jigsaws/") + puzzleId + QStringLiteral(".json"));
}

bool JigsawUserDataStorage::SavePuzzle(const QString& puzzleId, const PuzzleSave& puzzleSave)
{
    return FileStorage::DefaultSave(MakePath(puzzleId), puzzleSave);
}

void JigsawUserDataStorage::DeletePuzzle(const QString& puzzleId)
{
    if (!Files::Remove(MakePath(puzzleId)))
        Log::Error(u"The save file of {0} cannot be deleted", puzzleId);
}

bool JigsawUserDataStorage::FileContains(const QString& path)
{
    return Files::Exists(path);
}

std::shared_ptr<PuzzleSave> JigsawUserDataStorage::LoadPuzzle(const QString& puzzleId)
{
    return FileStorage::DefaultLoad<PuzzleSave>(MakePath(puzzleId));
}
