#pragma once

#include "database/storage/IDataStorage.h"
#include "platform/json/AssetJson.h"
#include "platform/log/Log.h"
#include "platform/storage/Files.h"

#include <QString>

#include <memory>
#include <optional>
#include <type_traits>

// One JSON file per record type: "Data/<qualified name with _ for .>.json" in
// the writable data folder, replaced atomically on every save. Its static
// helpers serve the game's own storages too.
class FileStorage : public AssetOf<FileStorage, DataStorageScriptable>, public IDataStorage {
public:
    static constexpr AssetTypeName kTypeName{"Libraries", "FileStorage"};

    using IDataStorage::IsContains;
    bool IsContains(const AssetType& type) override { return DefaultIsContains(type); }
    std::unique_ptr<AssetRecordData> Load(const AssetType& type) override { return DefaultLoad(type); }
    void Save(const AssetRecordData& value) override { DefaultSave(value); }

    // "Data/Meridian_GDPRData.json" under the writable data folder.
    static QString PathOf(const AssetType& type);

    static bool DefaultIsContains(const AssetType& type);
    static std::unique_ptr<AssetRecordData> DefaultLoad(const AssetType& type);
    // Fills `into` from the file at `path`, member by member: one that does not
    // read keeps its default (logged; a copy of the file goes to "<path>.corrupt").
    // A file that is not a JSON object is logged and moved to "<path>.corrupt";
    // one that cannot be read at all stays as it is and no save of this run
    // replaces it. The result is then false.
    static bool DefaultLoad(const QString& path, Asset& into);

    static bool DefaultSave(const AssetRecordData& value);
    // Creates the folder when needed and replaces the file atomically; false
    // (and an error line) when it cannot be written or could not be read at start.
    static bool DefaultSave(const QString& path, const Asset& value);
    template <class T>
    requires(!std::is_base_of_v<Asset, T>) static bool DefaultSave(const QString& path, const T& value);

private:
    static bool WriteText(const QString& path, const std::string& text);
    static std::optional<QByteArray> ReadText(const QString& path);
    static void SetAside(const QString& path, const QString& reason);
};

template <class T>
requires(!std::is_base_of_v<Asset, T>) bool FileStorage::DefaultSave(const QString& path, const T& value)
{
    return WriteText(path, Json::Write(value));
}
