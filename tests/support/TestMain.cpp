/*
 * Runs the linked tests in one QGuiApplication, offscreen unless QT_QPA_PLATFORM is set, which
 * must be settled before the application is constructed.
 */
#include "app/GameAssets.h"

#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(JigsawPlugin)

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    RegisterGameAssets();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
