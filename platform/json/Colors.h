#pragma once

#include "platform/json/Reflection.h"

#include <QColor>

#include <utility>

// A colour as four float channels 0..1, {"r":..,"g":..,"b":..,"a":..} in JSON.
// Channels a file leaves out keep the colour's value (alpha 1 on a fresh one).
// QColor keeps 16 bits a channel, so n/255 values (0.2, 0.8) come back exactly.
template <>
struct JsonCodec<QColor> {
    static void Write(JsonWriter& w, const QColor& v)
    {
        w.BeginObject();
        w.Key("r");
        w.Float(v.redF());
        w.Key("g");
        w.Float(v.greenF());
        w.Key("b");
        w.Float(v.blueF());
        w.Key("a");
        w.Float(v.alphaF());
        w.EndObject();
    }
    static bool Read(const JsonValue& j, QColor& v, JsonReadContext& c)
    {
        if (!j.is_object())
            return c.Fail(QStringLiteral("expected an object"));
        const QColor start = v.isValid() ? v : QColor::fromRgbF(0, 0, 0, 1);
        float r = start.redF();
        float g = start.greenF();
        float b = start.blueF();
        float a = start.alphaF();
        for (auto [key, target] : {std::pair{"r", &r}, std::pair{"g", &g}, std::pair{"b", &b}, std::pair{"a", &a}}) {
            const auto it = j.find(key);
            if (it != j.end() && !JsonCodec<float>::Read(*it, *target, c))
                return false;
            if (!(*target >= 0.0f && *target <= 1.0f)) // NaN included
                return c.Fail(QStringLiteral("colour channel %1 outside 0..1").arg(QLatin1String(key)));
        }
        v = QColor::fromRgbF(r, g, b, a);
        return true;
    }
};
