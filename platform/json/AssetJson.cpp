#include "platform/json/AssetJson.h"

#include "platform/assets/AssetType.h"

namespace AssetJson {

void WriteObject(JsonWriter& writer, const Asset& asset)
{
    writer.BeginObject();
    asset.Type().writeMembers(writer, asset);
    writer.Key("name");
    writer.String(asset.Name().isNull() ? QStringLiteral("") : asset.Name());
    writer.Key("hideFlags");
    writer.Int(0);
    writer.EndObject();
}

std::string Write(const Asset& asset)
{
    JsonWriter writer;
    WriteObject(writer, asset);
    return writer.TakeText();
}

bool ReadObject(const JsonValue& json, Asset& asset, JsonReadContext& context)
{
    if (!asset.Type().readMembers(json, asset, context))
        return false;
    const auto name = json.find("name");
    if (name != json.end() && name->is_string())
        asset.SetName(QString::fromStdString(name->get_ref<const std::string&>()));
    return true;
}

bool Parse(std::string_view text, JsonValue& json, QString* error)
{
    json = JsonValue::parse(text.begin(), text.end(), nullptr, false);
    if (!json.is_discarded())
        return true;
    if (error)
        *error = QStringLiteral("not valid JSON");
    return false;
}

bool Read(std::string_view text, Asset& asset, QString* error)
{
    JsonValue json;
    if (!Parse(text, json, error))
        return false;
    JsonReadContext context;
    if (ReadObject(json, asset, context))
        return true;
    if (error)
        *error = context.error;
    return false;
}

bool ReadKeepingWhatReads(std::string_view text, Asset& asset, QStringList& passedOver, QString* error)
{
    JsonValue json;
    if (!Parse(text, json, error))
        return false;
    JsonReadContext context;
    context.keepGoing = true;
    const bool read = ReadObject(json, asset, context);
    passedOver = context.passedOver;
    if (!read && error)
        *error = context.error;
    return read;
}

} // namespace AssetJson
