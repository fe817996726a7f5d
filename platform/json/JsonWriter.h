#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

// Compact JSON text builder: no indentation, no blanks, UTF-8. Commas are placed
// by the writer; callers only open, name and close.
class JsonWriter {
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view name);

    void Null();
    void Bool(bool value);
    void Int(std::int64_t value);
    void Float(float value);
    void String(std::string_view utf8);
    void String(const QString& value);

    const std::string& Text() const { return text_; }
    std::string TakeText() { return std::move(text_); }

private:
    void BeforeValue();

    std::string text_;
    bool needComma_ = false;
};
