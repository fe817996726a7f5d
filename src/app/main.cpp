#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/StopSignals.h"

#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(JigsawPlugin)

int main(int argc, char** argv)
{
    if (CommandLine::WantsHeadless(argc, argv))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("jigsaw"));
    QGuiApplication::setOrganizationName(QStringLiteral("jigsaw"));

    // A stop request quits through the event loop, so the game in progress is saved.
    const StopSignals stopSignals([] { QCoreApplication::quit(); });
    GameApp game(CommandLine::Parse());
    if (!game.Start())
        return 1;
    return QGuiApplication::exec();
}
