/*
 * Reads a JSON object of string values into a list of key and value entries, in document order.
 * The parser calls the reader for each token, and a callback that returns false ends the parse, so
 * Parse returns either the whole list or nothing with a reason. Three flags track whether the
 * object is open, whether a key awaits its value and whether the object has closed.
 */
#include "platform/remote/RemoteConfigDocument.h"

#include "platform/json/JsonValue.h"

namespace {

// Reads the document as it streams past, so that nothing nests (a value that
// is not a string ends the read at once) and a repeated key is not folded
// into one, as building the whole JSON value would.
class EntriesReader : public nlohmann::json_sax<JsonValue> {
public:
    RemoteConfigEntries entries;
    QString error;

    bool null() override { return Refuse(); }
    bool boolean(bool) override { return Refuse(); }
    bool number_integer(number_integer_t) override { return Refuse(); }
    bool number_unsigned(number_unsigned_t) override { return Refuse(); }
    bool number_float(number_float_t, const string_t&) override { return Refuse(); }
    bool binary(binary_t&) override { return Refuse(); }
    bool start_array(std::size_t) override { return Refuse(); }
    bool end_array() override { return Refuse(); }

    bool string(string_t& value) override
    {
        if (!inObject_ || !keyPending_)
            return Refuse();
        entries.back().value = QString::fromStdString(value);
        keyPending_ = false;
        return true;
    }

    bool start_object(std::size_t) override
    {
        // Refuses a nested object: {"a":{}} stops here with a as the last key.
        if (inObject_ || ended_)
            return Refuse();
        inObject_ = true;
        return true;
    }

    bool key(string_t& key) override
    {
        // The entry is added with an empty value, which string() then fills through
        // entries.back(). {"a":"1","a":"2"} therefore yields two entries.
        entries.push_back({QString::fromStdString(key), QString()});
        keyPending_ = true;
        return true;
    }

    bool end_object() override
    {
        inObject_ = false;
        ended_ = true;
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override
    {
        // The first reason is kept.
        if (error.isEmpty())
            error = QStringLiteral("not valid JSON (at byte %1)").arg(position);
        return false;
    }

    bool Complete() const { return ended_ && error.isEmpty(); }

private:
    bool Refuse()
    {
        // Inside the object the last key read is the one whose value was refused: {"a":1} names a.
        // Outside it, as for [1] or a bare string, the document itself has the wrong shape.
        if (error.isEmpty())
            error = inObject_ ? QStringLiteral("the value of %1 is not a string")
                                    .arg(entries.empty() ? QString() : entries.back().key)
                              : QStringLiteral("not a JSON object");
        return false;
    }

    bool inObject_ = false;
    bool keyPending_ = false;
    bool ended_ = false;
};

} // namespace

namespace RemoteConfigDocument {

std::optional<RemoteConfigEntries> Parse(std::string_view text, QString* error)
{
    EntriesReader reader;
    // The parse is strict by default, so text after the closing brace makes it fail even though
    // end_object has already run.
    const bool read = JsonValue::sax_parse(text.begin(), text.end(), &reader);
    // An empty object succeeds with an empty list, which callers can tell from nullopt. `error` is
    // left untouched on success.
    if (read && reader.Complete())
        return std::move(reader.entries);
    if (error)
        *error = reader.error.isEmpty() ? QStringLiteral("not a JSON object") : reader.error;
    return std::nullopt;
}

} // namespace RemoteConfigDocument
