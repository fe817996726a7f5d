#pragma once

#include <QString>
#include <QStringList>

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info, Warning, Error };

// The game's log: three levels, messages with numbered placeholders ({0}, {1})
// reproduced exactly. Lines go to Qt's message handler (stderr on the desktop,
// the system log on phones) and to every live LogCapture.
class Log {
public:
    template <class... Args>
    static void Info(QStringView format, const Args&... args)
    {
        Write(LogLevel::Info, format, {Text(args)...});
    }
    template <class... Args>
    static void Warning(QStringView format, const Args&... args)
    {
        Write(LogLevel::Warning, format, {Text(args)...});
    }
    template <class... Args>
    static void Error(QStringView format, const Args&... args)
    {
        Write(LogLevel::Error, format, {Text(args)...});
    }

    // Replaces {N} with the N-th argument; braces that name no argument stay as they are.
    static QString Format(QStringView format, const QStringList& args);

    static void Write(LogLevel level, QStringView format, const QStringList& args);

    // The text form of a log argument: integers in decimal, floats in their shortest
    // round-trip form without a forced fraction (3 as "3"), booleans as "True"/"False".
    static QString Text(const QString& value) { return value; }
    static QString Text(QStringView value) { return value.toString(); }
    static QString Text(const char* value) { return QString::fromUtf8(value); }
    static QString Text(const std::string& value) { return QString::fromStdString(value); }
    static QString Text(std::string_view value) { return QString::fromUtf8(value.data(), qsizetype(value.size())); }
    static QString Text(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }
    static QString Text(float value);
    static QString Text(double value);
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) static QString Text(T value)
    {
        return QString::number(value);
    }
    template <class T>
    requires std::is_enum_v<T>
    static QString Text(T value) { return QString::number(static_cast<long long>(value)); }
};

// Collects every log line written while it lives; tests read `Lines()`.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        QString text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }
    QStringList Texts() const;
    QStringList Texts(LogLevel level) const;
    bool Contains(const QString& text) const;
    int Count(const QString& text) const;
    void Clear() { lines_.clear(); }

private:
    friend class Log;
    std::vector<Line> lines_;
};
