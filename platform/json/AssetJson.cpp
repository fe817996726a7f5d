/*
 * Turns assets into JSON text and back, leaving the members to the functions held by the asset's
 * type and handling the object name here. Reading goes through Parse, which checks the nesting
 * before the parser runs, and then ReadObject. The two text readers differ only in their context:
 * Read takes the default one, the other sets keepGoing and hands back the notes.
 */
#include "platform/json/AssetJson.h"

#include "platform/assets/AssetType.h"

namespace {

// Deeper than any file of the game nests. The parser copies the members of an
// object recursively as it grows, so a damaged file nested thousands deep
// would overflow the stack before any check could run.
constexpr int kMaximumNesting = 64;

// Counts open brackets without checking that they match, which is left to the parser. With a limit
// of 64 the 65th open bracket gives true.
bool NestsDeeperThan(std::string_view text, int limit)
{
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string and brackets after
            // it are still taken as text.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

} // namespace

namespace AssetJson {

void WriteObject(JsonWriter& writer, const Asset& asset)
{
    writer.BeginObject();
    asset.Type().writeMembers(writer, asset);
    writer.Key("name");
    // The writer turns a null QString into null; an unnamed asset gets "" instead.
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
    // A missing name, or one that is not a string, is no error: the asset keeps the name it has.
    const auto name = json.find("name");
    if (name != json.end() && name->is_string())
        asset.SetName(QString::fromStdString(name->get_ref<const std::string&>()));
    return true;
}

bool Parse(std::string_view text, JsonValue& json, QString* error)
{
    if (NestsDeeperThan(text, kMaximumNesting)) {
        if (error)
            *error = QStringLiteral("nested deeper than %1 levels").arg(kMaximumNesting);
        return false;
    }
    // The last argument turns exceptions off, so bad text comes back as a discarded value.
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
    // Replaces the caller's list, also when the read failed; text that does not parse leaves it
    // untouched.
    passedOver = context.passedOver;
    if (!read && error)
        *error = context.error;
    return read;
}

} // namespace AssetJson
