/*
 * Gives positions their JSON form in two ways. The integer type lists its fields, and the generic
 * codec for reflected types does the rest; the Qt vectors have no such list, so each gets a codec
 * of its own. Those read into local copies and assign at the end, so a failed read leaves the
 * vector as it was.
 */
#pragma once

#include "platform/json/Reflection.h"

#include <QVector2D>
#include <QVector3D>

#include <tuple>

// An integer grid position: a piece's cell, x counting columns from the left
// and y rows from the bottom. In JSON: {"x":..,"y":..}.
struct Vector2Int {
    int x = 0;
    int y = 0;

    // The order here is the order in the text. Reading stores straight into the members, so a bad
    // y can fail the read after x has changed.
    static auto Fields() { return std::tuple{Field("x", &Vector2Int::x), Field("y", &Vector2Int::y)}; }

    // Also lets a field marked Written::WhenSet recognise (0, 0) as the default and leave it out.
    friend bool operator==(const Vector2Int&, const Vector2Int&) = default;
};

// A float view position, {"x":..,"y":..} in JSON.
template <>
struct JsonCodec<QVector2D> {
    static void Write(JsonWriter& w, const QVector2D& v)
    {
        w.BeginObject();
        w.Key("x");
        w.Float(v.x());
        w.Key("y");
        w.Float(v.y());
        w.EndObject();
    }
    static bool Read(const JsonValue& j, QVector2D& v, JsonReadContext& c)
    {
        if (!j.is_object())
            return c.Fail(QStringLiteral("expected an object"));
        // Starting from the present value lets a missing key keep it: {"x":3} read into (1, 2)
        // gives (3, 2).
        float x = v.x();
        float y = v.y();
        for (auto [key, target] : {std::pair{"x", &x}, std::pair{"y", &y}}) {
            const auto it = j.find(key);
            if (it != j.end() && !JsonCodec<float>::Read(*it, *target, c))
                return false;
        }
        v = QVector2D(x, y);
        return true;
    }
};

// A 3-vector, {"x":..,"y":..,"z":..} in JSON; missing members keep their value.
template <>
struct JsonCodec<QVector3D> {
    static void Write(JsonWriter& w, const QVector3D& v)
    {
        w.BeginObject();
        w.Key("x");
        w.Float(v.x());
        w.Key("y");
        w.Float(v.y());
        w.Key("z");
        w.Float(v.z());
        w.EndObject();
    }
    static bool Read(const JsonValue& j, QVector3D& v, JsonReadContext& c)
    {
        if (!j.is_object())
            return c.Fail(QStringLiteral("expected an object"));
        float x = v.x();
        float y = v.y();
        float z = v.z();
        for (auto [key, target] : {std::pair{"x", &x}, std::pair{"y", &y}, std::pair{"z", &z}}) {
            const auto it = j.find(key);
            // One bad component refuses the whole vector, even when the context keeps going.
            if (it != j.end() && !JsonCodec<float>::Read(*it, *target, c))
                return false;
        }
        v = QVector3D(x, y, z);
        return true;
    }
};
