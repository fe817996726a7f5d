/*
 * Turns the program's arguments into a CommandLine value. WantsHeadless scans raw argv for one
 * flag, while Parse declares the options, rewrites --autoplay=MODE into a form the parser accepts,
 * lets the parser process the list and copies the results. Parse then checks combinations and
 * values; a refused one prints a message and ends the process with code 2, so a caller only gets
 * options that passed these checks. The order matters: the tour checks read play and autoplay,
 * which must be filled in first.
 */
#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QUrl>

#include <cstring>

// Needs no application object, so it can be asked before one is created. It starts at 1 to skip
// the program name and matches the whole argument only.
bool CommandLine::WantsHeadless(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--headless") == 0)
            return true;
    return false;
}

CommandLine CommandLine::Parse()
{
    // Needs an existing QCoreApplication, because the arguments are taken from it below.
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A jigsaw puzzle game."));
    parser.addHelpOption();
    const QCommandLineOption dataDir(QStringLiteral("data-dir"),
        QStringLiteral("Keep records, saves and preferences in <dir>."), QStringLiteral("dir"));
    const QCommandLineOption headless(QStringLiteral("headless"), QStringLiteral("Run without a window."));
    const QCommandLineOption quitAfter(
        QStringLiteral("quit-after"), QStringLiteral("Quit after <seconds> of game time."), QStringLiteral("seconds"));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
        QStringLiteral("With --quit-after, save the window to <file> before quitting."), QStringLiteral("file"));
    const QCommandLineOption debug(
        QStringLiteral("debug"), QStringLiteral("Make the debug console available (F1, or a long press top left)."));
    const QCommandLineOption play(QStringLiteral("play"),
        QStringLiteral("Open the play screen of <puzzle> after the boot: its saved game, else a new game."),
        QStringLiteral("puzzle"));
    const QCommandLineOption pattern(QStringLiteral("pattern"),
        QStringLiteral("With --play, cut a new game with <name> instead of the puzzle's default pattern."),
        QStringLiteral("name"));
    const QCommandLineOption rotate(QStringLiteral("rotate"),
        QStringLiteral("With --play, a new game's pieces leave the tray turned and turn with a tap."));
    // Declared without a value name, which makes it a plain flag to the parser; a value attached
    // to it would be rejected as an error.
    const QCommandLineOption autoplay(QStringLiteral("autoplay"),
        QStringLiteral("Let the scripted player solve the open puzzle (with --play) or tour the screens; "
                       "--autoplay=link forms groups first."));
    const QCommandLineOption tourCategory(QStringLiteral("tour-category"),
        QStringLiteral("With --autoplay and no --play, the tour visits the category shown as <name>."),
        QStringLiteral("name"));
    const QCommandLineOption tourSolve(QStringLiteral("tour-solve"),
        QStringLiteral("With --autoplay and no --play, the tour solves the category's first puzzle, goes through the "
                       "result screens to the next puzzle, solves that too and goes home."));
    const QCommandLineOption unthrottled(QStringLiteral("unthrottled"),
        QStringLiteral("Step every frame by 1/frame rate without waiting between frames (tests, benchmarks)."));
    const QCommandLineOption contentUrl(QStringLiteral("content-url"),
        QStringLiteral("Download content from the server at <url> instead of the configured one."),
        QStringLiteral("url"));
    const QCommandLineOption remoteConfigUrl(QStringLiteral("remote-config-url"),
        QStringLiteral("Fetch the remote configuration document from <url> instead of the configured one."),
        QStringLiteral("url"));
    const QCommandLineOption addPicture(QStringLiteral("add-picture"),
        QStringLiteral("Add the picture <file> to My pictures at start-up."), QStringLiteral("file"));
    // An option must be registered here as well as declared above, or the parser treats it as
    // unknown.
    parser.addOptions({dataDir, headless, quitAfter, screenshot, debug, play, pattern, rotate, autoplay, tourCategory,
        tourSolve, unthrottled, contentUrl, remoteConfigUrl, addPicture});
    // The parser knows no optional values: "--autoplay=MODE" is read here.
    QStringList arguments = QCoreApplication::arguments();
    // The mode for a bare --autoplay.
    QString autoplayMode = QStringLiteral("place");
    // Iterates by reference so the argument is replaced in the list that the parser gets.
    for (QString& argument : arguments) {
        if (argument.startsWith(u"--autoplay=")) {
            // "--autoplay=link" leaves "link" as the mode and "--autoplay" in the list. If the
            // option is repeated, the last mode given with = wins.
            autoplayMode = argument.mid(int(qstrlen("--autoplay=")));
            argument = QStringLiteral("--autoplay");
        }
    }
    // Handles --help and unknown options itself by printing a message and exiting, so the code
    // below runs only for a list it could parse.
    parser.process(arguments);

    CommandLine options;
    // value() gives an empty string for an option that was not passed, and the checks below use
    // emptiness to mean absent.
    options.dataDir = parser.value(dataDir);
    options.headless = parser.isSet(headless);
    options.screenshot = parser.value(screenshot);
    options.debug = parser.isSet(debug);
    options.play = parser.value(play);
    options.pattern = parser.value(pattern);
    options.rotate = parser.isSet(rotate);
    options.unthrottled = parser.isSet(unthrottled);
    options.addPicture = parser.value(addPicture);
    if (parser.isSet(autoplay)) {
        // Checked here because the parser never saw the mode. "--autoplay=" with nothing after it
        // is refused too, as an empty mode matches neither name.
        if (autoplayMode != u"place" && autoplayMode != u"link") {
            qCritical("--autoplay takes no value, or =place or =link");
            ::exit(2);
        }
        // Set only when the flag is present, so the tour checks below can take an empty mode as no
        // autoplay.
        options.autoplay = autoplayMode;
    }
    if (!options.pattern.isEmpty() && options.play.isEmpty()) {
        qCritical("--pattern needs --play");
        ::exit(2);
    }
    if (options.rotate && options.play.isEmpty()) {
        qCritical("--rotate needs --play");
        ::exit(2);
    }
    options.tourCategory = parser.value(tourCategory);
    // The tour runs only when autoplay is on and no puzzle is opened, so either a missing
    // --autoplay or a given --play refuses the option.
    if (!options.tourCategory.isEmpty() && (options.autoplay.isEmpty() || !options.play.isEmpty())) {
        qCritical("--tour-category needs --autoplay without --play");
        ::exit(2);
    }
    options.tourSolve = parser.isSet(tourSolve);
    if (options.tourSolve && (options.autoplay.isEmpty() || !options.play.isEmpty())) {
        qCritical("--tour-solve needs --autoplay without --play");
        ::exit(2);
    }
    // Both name servers the game asks over HTTP, so only full web addresses will do.
    const auto webAddress = [&parser](const QCommandLineOption& option, const char* refusal) {
        const QUrl url(parser.value(option), QUrl::StrictMode);
        // A bare host name parses as a relative path with no host or scheme and is refused; a file
        // URL fails on its scheme.
        if (!url.isValid() || url.host().isEmpty() || (url.scheme() != u"http" && url.scheme() != u"https")) {
            qCritical("%s", refusal);
            ::exit(2);
        }
        return url.toString();
    };
    // The isSet test keeps an absent option from being refused as an empty address, while one
    // passed with an empty value still is.
    if (parser.isSet(contentUrl))
        options.contentUrl = webAddress(contentUrl, "--content-url takes an http:// or https:// address");
    if (parser.isSet(remoteConfigUrl))
        options.remoteConfigUrl
            = webAddress(remoteConfigUrl, "--remote-config-url takes an http:// or https:// address");
    if (parser.isSet(quitAfter)) {
        bool ok = false;
        options.quitAfter = parser.value(quitAfter).toFloat(&ok);
        // toFloat reports failure for text such as "5s", and zero or a negative number is refused
        // by the second test.
        if (!ok || options.quitAfter <= 0) {
            qCritical("--quit-after takes a positive number of seconds");
            ::exit(2);
        }
    }
    return options;
}
