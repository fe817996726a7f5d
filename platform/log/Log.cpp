/*
 * Turns a format and its argument texts into one finished line, which goes first to the registered
 * captures and then to Qt's message functions. Captures add and remove themselves through a shared
 * list, so a line reaches just those alive at that moment.
 */
#include "platform/log/Log.h"

#include "platform/json/FloatText.h"

#include <QDebug>

#include <algorithm>

namespace {

std::vector<LogCapture*>& Captures()
{
    // Built on first use, inside the constructor of the first LogCapture or the first write, so
    // even a static capture finds the list ready and still there when it is destroyed.
    static std::vector<LogCapture*> captures;
    return captures;
}

} // namespace

QString Log::Text(float value)
{
    return QString::fromStdString(FloatText::Shortest(value));
}

QString Log::Text(double value)
{
    return QString::fromStdString(FloatText::Shortest(value));
}

QString Log::Format(QStringView format, const QStringList& args)
{
    QString out;
    out.reserve(format.size() + 16);
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'{') {
            const qsizetype close = format.indexOf(u'}', i + 1);
            // Fails for "{}" (close is i + 1) and for a missing "}" (close is -1), so the brace is
            // copied as text. With one argument "3", "{0} of {1}" gives "3 of {1}".
            if (close > i + 1) {
                bool ok = false;
                const int index = format.mid(i + 1, close - i - 1).toInt(&ok);
                if (ok && index >= 0 && index < args.size()) {
                    out += args[index];
                    // Resumes after the "}", so braces inside an inserted argument are not
                    // expanded in turn.
                    i = close;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

void Log::Write(LogLevel level, QStringView format, const QStringList& args)
{
    const QString text = Format(format, args);
    for (LogCapture* capture : Captures())
        capture->lines_.push_back({level, text});
    switch (level) {
    case LogLevel::Info: qInfo().noquote() << text; break;
    case LogLevel::Warning: qWarning().noquote() << text; break;
    case LogLevel::Error: qCritical().noquote() << text; break;
    }
}

LogCapture::LogCapture()
{
    Captures().push_back(this);
}

LogCapture::~LogCapture()
{
    auto& all = Captures();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

QStringList LogCapture::Texts() const
{
    QStringList out;
    for (const Line& line : lines_)
        out << line.text;
    return out;
}

QStringList LogCapture::Texts(LogLevel level) const
{
    QStringList out;
    for (const Line& line : lines_)
        if (line.level == level)
            out << line.text;
    return out;
}

bool LogCapture::Contains(const QString& text) const
{
    return Count(text) > 0;
}

int LogCapture::Count(const QString& text) const
{
    // Compares whole lines, case included; part of a line does not count.
    return int(std::count_if(lines_.begin(), lines_.end(), [&](const Line& line) { return line.text == text; }));
}
