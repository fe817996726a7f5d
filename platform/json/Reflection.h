#pragma once

#include "platform/assets/Asset.h"
#include "platform/json/FloatText.h"
#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"
#include "platform/log/Log.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <concepts>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

// Field reflection: a type lists its members once, each with its JSON name, in
// declaration order, and the JSON codecs below write and read it from that list.
//
//   static auto Fields() { return std::tuple{Field("accepted", &GDPRData::accepted)}; }
//
// A derived type lists its base's fields first: std::tuple_cat(Base::Fields(), ...).

// Yes: always written. No: neither written nor read. WhenSet: written only when it
// differs from its type's default value (a member added to a file form that files
// without it must keep byte for byte); read like any member.
enum class Written { Yes, No, WhenSet };

template <class Owner, class Member>
struct Field {
    std::string_view name;
    Member Owner::*member;
    Written written = Written::Yes;
};

template <class Owner, class Member>
Field(std::string_view, Member Owner::*) -> Field<Owner, Member>;
template <class Owner, class Member>
Field(std::string_view, Member Owner::*, Written) -> Field<Owner, Member>;

template <class T>
concept Reflected = requires
{
    T::Fields();
};

template <class T>
auto FieldsOf()
{
    if constexpr (Reflected<T>)
        return T::Fields();
    else
        return std::tuple<>{};
}

// What a read needs beyond the text: how to find referenced assets, and the
// first error met (reading stops at it).
//
// Configuration reads set `skipBadEntries`: a list entry that cannot be used
// is left out on its own, with a note in `skipped` ("parts[1]: no asset X of
// the expected type"), and the rest of the list and of the asset still load.
//
// The player's own files set `keepGoing`: a member that does not read keeps its
// value, a list element that does not read is left out, an integer past its
// type's range is held at the nearest end, and reading goes on; each is noted
// in `passedOver`. Saves set neither, so a damaged save is refused whole
// rather than taken in part.
struct JsonReadContext {
    std::function<Asset*(const QString& name)> resolve;
    QString error;
    bool skipBadEntries = false;
    QStringList skipped;
    // Every entry left out, noted or reported by its asset class's own line.
    int skippedEntries = 0;
    bool keepGoing = false;
    QStringList passedOver;

    bool Fail(const QString& message)
    {
        if (error.isEmpty())
            error = message;
        return false;
    }
};

// An asset class may name the error line written for a list entry that is not
// one of it, {0} being the entry as written ("null" for an empty one); entries
// of other classes get a note in JsonReadContext::skipped.
template <class T>
concept ReportsUnresolvedEntries = requires
{
    QStringView(T::kUnresolvedEntryLine);
};

template <class T>
struct JsonCodec;

namespace JsonDetail {

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
struct IsOwningPointer : std::false_type {};
template <class T>
struct IsOwningPointer<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsOwningPointer<std::unique_ptr<T>> : std::true_type {};

inline QString KeyText(std::string_view name)
{
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

// Puts `prefix` before the notes from `first` on: "[2]" + "clip: ..." reads "[2].clip: ...".
inline void PrefixNotes(JsonReadContext& context, qsizetype first, const QString& prefix)
{
    for (qsizetype i = first; i < context.skipped.size(); ++i) {
        QString& note = context.skipped[i];
        note = prefix + (note.startsWith(u'[') ? QString() : QStringLiteral(".")) + note;
    }
}

inline QString IndexText(std::size_t index)
{
    return u'[' + QString::number(index) + u']';
}

// Reads every element of a list through `readOne(element, index)`. A failing
// element stops the read, unless the context keeps going (the element is left
// out and noted) or skips bad entries (`skip(element, index, reason)` reports it).
template <class ReadOne, class Skip>
bool ReadEntries(const JsonValue& j, JsonReadContext& c, ReadOne readOne, Skip skip)
{
    if (!j.is_array())
        return c.Fail(QStringLiteral("expected an array"));
    for (std::size_t index = 0; index < j.size(); ++index) {
        const qsizetype notesBefore = c.skipped.size();
        const bool read = readOne(j[index], index);
        PrefixNotes(c, notesBefore, IndexText(index));
        if (read)
            continue;
        if (c.keepGoing) {
            c.passedOver << QStringLiteral("an element left out: ") + c.error;
            c.error.clear();
            continue;
        }
        if (!c.skipBadEntries)
            return false;
        const QString reason = c.error;
        c.error.clear();
        ++c.skippedEntries;
        skip(j[index], index, reason);
    }
    return true;
}

} // namespace JsonDetail

namespace JsonDetail {

// An empty list, or a value equal to its type's default; false for what cannot be compared.
template <class M>
bool IsDefaultValue(const M& value)
{
    if constexpr (IsVector<M>::value)
        return value.empty();
    else if constexpr (std::equality_comparable<M>)
        return value == M{};
    else
        return false;
}

template <class T, class F>
void WriteField(JsonWriter& writer, const T& value, const F& field)
{
    if (field.written == Written::No)
        return;
    using M = std::remove_cvref_t<decltype(value.*(field.member))>;
    if (field.written == Written::WhenSet && IsDefaultValue(value.*(field.member)))
        return;
    writer.Key(field.name);
    JsonCodec<M>::Write(writer, value.*(field.member));
}

template <class T, class F>
bool ReadField(const JsonValue& json, T& value, const F& field, JsonReadContext& context)
{
    if (field.written == Written::No)
        return true;
    const auto it = json.find(field.name);
    if (it == json.end())
        return true;
    using M = std::remove_cvref_t<decltype(value.*(field.member))>;
    const qsizetype notesBefore = context.skipped.size();
    const bool read = JsonCodec<M>::Read(*it, value.*(field.member), context);
    PrefixNotes(context, notesBefore, KeyText(field.name));
    if (read)
        return true;
    context.error = KeyText(field.name) + QStringLiteral(": ") + context.error;
    if (!context.keepGoing)
        return false;
    context.passedOver << context.error;
    context.error.clear();
    return true;
}

} // namespace JsonDetail

// Writes every written field of `value` as members of the object being built.
template <class T>
void WriteFields(JsonWriter& writer, const T& value)
{
    std::apply([&](const auto&... field) { (JsonDetail::WriteField(writer, value, field), ...); }, FieldsOf<T>());
}

// Fills the written fields of `value` that the object carries; others keep
// their value. Stops at the first member that does not fit its field.
template <class T>
bool ReadFields(const JsonValue& json, T& value, JsonReadContext& context)
{
    if (!json.is_object())
        return context.Fail(QStringLiteral("expected an object"));
    return std::apply([&](const auto&... field) { return (JsonDetail::ReadField(json, value, field, context) && ...); },
        FieldsOf<T>());
}

template <>
struct JsonCodec<bool> {
    static void Write(JsonWriter& w, bool v) { w.Bool(v); }
    static bool Read(const JsonValue& j, bool& v, JsonReadContext& c)
    {
        if (!j.is_boolean())
            return c.Fail(QStringLiteral("expected a boolean"));
        v = j.get<bool>();
        return true;
    }
};

// Integers in decimal; enumerations as their integer values.
template <class T>
requires((std::is_integral_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T>) struct JsonCodec<T> {
    static void Write(JsonWriter& w, T v) { w.Int(static_cast<std::int64_t>(v)); }
    static bool Read(const JsonValue& j, T& v, JsonReadContext& c)
    {
        if (!j.is_number_integer())
            return c.Fail(QStringLiteral("expected an integer"));
        using Stored = std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
        const bool fits = j.is_number_unsigned() ? std::in_range<Stored>(j.get<std::uint64_t>())
                                                 : std::in_range<Stored>(j.get<std::int64_t>());
        if (fits) {
            v = static_cast<T>(j.get<Stored>());
            return true;
        }
        if (!c.keepGoing || std::is_enum_v<T>)
            return c.Fail(QStringLiteral("integer out of range"));
        const bool above = j.is_number_unsigned() || j.get<std::int64_t>() > 0;
        v = static_cast<T>(above ? std::numeric_limits<Stored>::max() : std::numeric_limits<Stored>::min());
        c.passedOver << QStringLiteral("integer out of range, held at %1").arg(static_cast<std::int64_t>(v));
        return true;
    }
};

template <>
struct JsonCodec<float> {
    static void Write(JsonWriter& w, float v) { w.Float(v); }
    static bool Read(const JsonValue& j, float& v, JsonReadContext& c)
    {
        if (j.is_string()) {
            // The writer's texts for values JSON numbers cannot hold.
            const std::optional<float> special = FloatText::FromJsonString(j.get_ref<const std::string&>());
            if (!special)
                return c.Fail(QStringLiteral("expected a number"));
            v = *special;
            return true;
        }
        if (!j.is_number())
            return c.Fail(QStringLiteral("expected a number"));
        v = j.get<float>();
        return true;
    }
};

template <>
struct JsonCodec<QString> {
    static void Write(JsonWriter& w, const QString& v) { w.String(v); }
    static bool Read(const JsonValue& j, QString& v, JsonReadContext& c)
    {
        if (j.is_null()) {
            v = QString();
            return true;
        }
        if (!j.is_string())
            return c.Fail(QStringLiteral("expected a string"));
        v = QString::fromStdString(j.get_ref<const std::string&>());
        return true;
    }
};

// Lists: reading appends the elements to what the list already holds.
template <class T>
struct JsonCodec<std::vector<T>> {
    static void Write(JsonWriter& w, const std::vector<T>& v)
    {
        w.BeginArray();
        for (const T& element : v)
            JsonCodec<T>::Write(w, element);
        w.EndArray();
    }
    static bool Read(const JsonValue& j, std::vector<T>& v, JsonReadContext& c)
    {
        return JsonDetail::ReadEntries(
            j, c,
            [&](const JsonValue& element, std::size_t) {
                T item{};
                if (!JsonCodec<T>::Read(element, item, c))
                    return false;
                v.push_back(std::move(item));
                return true;
            },
            [&](const JsonValue&, std::size_t index, const QString& reason) {
                c.skipped << JsonDetail::IndexText(index) + QStringLiteral(": ") + reason;
            });
    }
};

// Values that may be left out: an empty one is null, and null or a missing key reads as empty.
template <class T>
struct JsonCodec<std::optional<T>> {
    static void Write(JsonWriter& w, const std::optional<T>& v)
    {
        if (!v)
            w.Null();
        else
            JsonCodec<T>::Write(w, *v);
    }
    static bool Read(const JsonValue& j, std::optional<T>& v, JsonReadContext& c)
    {
        if (j.is_null()) {
            v.reset();
            return true;
        }
        T read{};
        if (!JsonCodec<T>::Read(j, read, c))
            return false;
        v = std::move(read);
        return true;
    }
};

// Nested objects held by an owning pointer: an empty pointer is null.
template <class Pointer>
requires JsonDetail::IsOwningPointer<Pointer>::value struct JsonCodec<Pointer> {
    using T = typename Pointer::element_type;
    static void Write(JsonWriter& w, const Pointer& v)
    {
        if (!v)
            w.Null();
        else
            JsonCodec<T>::Write(w, *v);
    }
    static bool Read(const JsonValue& j, Pointer& v, JsonReadContext& c)
    {
        if (j.is_null()) {
            v.reset();
            return true;
        }
        Pointer read(new T());
        if (!JsonCodec<T>::Read(j, *read, c))
            return false;
        v = std::move(read);
        return true;
    }
};

// References to other assets, written as the asset's name.
template <class T>
requires std::is_base_of_v<Asset, T>
struct JsonCodec<T*> {
    static void Write(JsonWriter& w, const T* v)
    {
        if (!v)
            w.Null();
        else
            w.String(v->Name());
    }
    static bool Read(const JsonValue& j, T*& v, JsonReadContext& c)
    {
        if (j.is_null()) {
            v = nullptr;
            return true;
        }
        if (!j.is_string())
            return c.Fail(QStringLiteral("expected an asset name"));
        const QString name = QString::fromStdString(j.get_ref<const std::string&>());
        Asset* found = c.resolve ? c.resolve(name) : nullptr;
        v = dynamic_cast<T*>(found);
        if (!v)
            return c.Fail(QStringLiteral("no asset %1 of the expected type").arg(name));
        return true;
    }
};

// Lists of references. Read leniently, an empty entry is a bad entry too: a
// list of assets has no use for a hole.
template <class T>
requires std::is_base_of_v<Asset, T>
struct JsonCodec<std::vector<T*>> {
    static void Write(JsonWriter& w, const std::vector<T*>& v)
    {
        w.BeginArray();
        for (const T* element : v)
            JsonCodec<T*>::Write(w, element);
        w.EndArray();
    }
    static bool Read(const JsonValue& j, std::vector<T*>& v, JsonReadContext& c)
    {
        return JsonDetail::ReadEntries(
            j, c,
            [&](const JsonValue& element, std::size_t) {
                T* item = nullptr;
                if (!JsonCodec<T*>::Read(element, item, c))
                    return false;
                if (!item && c.skipBadEntries)
                    return c.Fail(QStringLiteral("an empty entry"));
                v.push_back(item);
                return true;
            },
            [&](const JsonValue& element, std::size_t index, const QString& reason) {
                if constexpr (ReportsUnresolvedEntries<T>) {
                    const QString written = element.is_string()
                        ? QString::fromStdString(element.get_ref<const std::string&>())
                        : QString::fromStdString(element.dump());
                    Log::Error(QStringView(T::kUnresolvedEntryLine), written);
                } else {
                    c.skipped << JsonDetail::IndexText(index) + QStringLiteral(": ") + reason;
                }
            });
    }
};

// Plain data objects that list their fields.
template <class T>
requires(Reflected<T> && !std::is_base_of_v<Asset, T>) struct JsonCodec<T> {
    static void Write(JsonWriter& w, const T& v)
    {
        w.BeginObject();
        WriteFields(w, v);
        w.EndObject();
    }
    static bool Read(const JsonValue& j, T& v, JsonReadContext& c) { return ReadFields(j, v, c); }
};
