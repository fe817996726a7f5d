/*
 * Appends JSON to one string, with a single flag telling whether the next value needs a comma
 * before it. No stack of open containers is needed: opening one clears the flag, and closing one
 * sets it, since the container was itself a value. Balanced calls, and a key before each object
 * member, are up to the caller.
 */
#include "platform/json/JsonWriter.h"

#include "platform/json/FloatText.h"

void JsonWriter::BeforeValue()
{
    if (needComma_)
        text_ += ',';
    needComma_ = true;
}

void JsonWriter::BeginObject()
{
    BeforeValue();
    text_ += '{';
    needComma_ = false;
}

void JsonWriter::EndObject()
{
    text_ += '}';
    needComma_ = true;
}

void JsonWriter::BeginArray()
{
    BeforeValue();
    text_ += '[';
    needComma_ = false;
}

void JsonWriter::EndArray()
{
    text_ += ']';
    needComma_ = true;
}

void JsonWriter::Key(std::string_view name)
{
    // The name goes out as a value and so gets the comma between members; clearing the flag
    // afterwards keeps one from following the colon.
    String(name);
    text_ += ':';
    needComma_ = false;
}

void JsonWriter::Null()
{
    BeforeValue();
    text_ += "null";
}

void JsonWriter::Bool(bool value)
{
    BeforeValue();
    text_ += value ? "true" : "false";
}

void JsonWriter::Int(std::int64_t value)
{
    BeforeValue();
    text_ += std::to_string(value);
}

void JsonWriter::Float(float value)
{
    BeforeValue();
    text_ += FloatText::Json(value);
}

void JsonWriter::String(const QString& value)
{
    // Null and empty differ: a null string gives null, an empty one "".
    if (value.isNull()) {
        Null();
        return;
    }
    const QByteArray utf8 = value.toUtf8();
    String(std::string_view(utf8.constData(), size_t(utf8.size())));
}

void JsonWriter::String(std::string_view utf8)
{
    BeforeValue();
    text_ += '"';
    for (const char c : utf8) {
        switch (c) {
        case '"': text_ += "\\\""; break;
        case '\\': text_ += "\\\\"; break;
        case '\n': text_ += "\\n"; break;
        case '\r': text_ += "\\r"; break;
        case '\t': text_ += "\\t"; break;
        case '\b': text_ += "\\b"; break;
        case '\f': text_ += "\\f"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                static const char hex[] = "0123456789abcdef";
                text_ += "\\u00";
                text_ += hex[(c >> 4) & 0xf];
                text_ += hex[c & 0xf];
            } else {
                text_ += c;
            }
        }
    }
    text_ += '"';
}
