#pragma once

#include <QString>

#include <concepts>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <variant>

// One named value reported with an analytics event. The value keeps the kind it
// was made with, so each service can convert it in its own way.
class AnalyticsParameter {
public:
    using ValueType = std::variant<QString, std::int32_t, std::int64_t, float, double, bool>;

    // The only way to make one. Signed integers up to 32 bits are kept as 32-bit
    // ones, 64-bit ones as 64-bit; anything that converts to text is text.
    template <class T>
    static AnalyticsParameter Make(const QString& name, const T& value)
    {
        if constexpr (std::same_as<T, bool>)
            return AnalyticsParameter(name, value);
        else if constexpr (std::signed_integral<T> && sizeof(T) <= 4)
            return AnalyticsParameter(name, std::int32_t(value));
        else if constexpr (std::signed_integral<T> && sizeof(T) == 8)
            return AnalyticsParameter(name, std::int64_t(value));
        else if constexpr (std::same_as<T, float> || std::same_as<T, double>)
            return AnalyticsParameter(name, value);
        else if constexpr (std::is_convertible_v<const T&, QString>)
            return AnalyticsParameter(name, QString(value));
        else
            static_assert(sizeof(T) == 0, "an analytics value is text, a signed integer, a float or a boolean");
    }

    const QString& Name() const { return name_; }
    const ValueType& Value() const { return value_; }

private:
    AnalyticsParameter(QString name, ValueType value)
        : name_(std::move(name))
        , value_(std::move(value))
    {}

    QString name_;
    ValueType value_;
};
