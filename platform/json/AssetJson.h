#pragma once

#include "platform/assets/Asset.h"
#include "platform/json/Reflection.h"

#include <QString>

#include <string>
#include <string_view>

// The JSON form of a configuration asset: its fields in declaration order, then
// "name" (its object name) and "hideFlags" (always 0).
namespace AssetJson {

std::string Write(const Asset& asset);
void WriteObject(JsonWriter& writer, const Asset& asset);

// Fills `asset` in place from `text`; on failure returns false and sets `error`.
bool Read(std::string_view text, Asset& asset, QString* error = nullptr);
bool ReadObject(const JsonValue& json, Asset& asset, JsonReadContext& context);

// For the player's own files: like Read, but a member that does not read keeps
// its value and reading goes on (see JsonReadContext::keepGoing); what was passed
// over is listed in `passedOver`. False only for text that is not a JSON object.
bool ReadKeepingWhatReads(std::string_view text, Asset& asset, QStringList& passedOver, QString* error = nullptr);

// Parses JSON text nested at most 64 deep; on failure returns false and sets `error`.
bool Parse(std::string_view text, JsonValue& json, QString* error = nullptr);

} // namespace AssetJson

// Plain data objects (grid positions, save structures) to and from JSON text.
namespace Json {

template <class T>
std::string Write(const T& value)
{
    JsonWriter writer;
    JsonCodec<T>::Write(writer, value);
    return writer.TakeText();
}

template <class T>
bool Read(std::string_view text, T& value, QString* error = nullptr)
{
    JsonValue json;
    if (!AssetJson::Parse(text, json, error))
        return false;
    JsonReadContext context;
    if (JsonCodec<T>::Read(json, value, context))
        return true;
    if (error)
        *error = context.error;
    return false;
}

} // namespace Json
