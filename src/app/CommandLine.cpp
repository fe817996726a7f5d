#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstring>

bool CommandLine::WantsHeadless(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--headless") == 0)
            return true;
    return false;
}

CommandLine CommandLine::Parse()
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A jigsaw puzzle game."));
    parser.addHelpOption();
    const QCommandLineOption dataDir(QStringLiteral("data-dir"),
        QStringLiteral("Keep records, saves and preferences in <dir>."), QStringLiteral("dir"));
    const QCommandLineOption headless(QStringLiteral("headless"), QStringLiteral("Run without a window."));
    const QCommandLineOption quitAfter(
        QStringLiteral("quit-after"), QStringLiteral("Quit after <seconds> of game time."), QStringLiteral("seconds"));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("With --quit-after, save the window to <file> before quitting."),
                                        QStringLiteral("file"));
    const QCommandLineOption debug(QStringLiteral("debug"),
                                   QStringLiteral("Make the debug console available (F1, or a long press top left)."));
    parser.addOptions({dataDir, headless, quitAfter, screenshot, debug});
    parser.process(*QCoreApplication::instance());

    CommandLine options;
    options.dataDir = parser.value(dataDir);
    options.headless = parser.isSet(headless);
    options.screenshot = parser.value(screenshot);
    options.debug = parser.isSet(debug);
    if (parser.isSet(quitAfter)) {
        bool ok = false;
        options.quitAfter = parser.value(quitAfter).toFloat(&ok);
        if (!ok || options.quitAfter <= 0) {
            qCritical("--quit-after takes a positive number of seconds");
            ::exit(2);
        }
    }
    return options;
}
