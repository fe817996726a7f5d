#pragma once

#include "platform/debug/DebugCommand.h"

// Debug console command that provokes a native crash report by exhausting
// memory: it creates `numberTexture` pictures of 4096 x 4096 32-bit ARGB pixels
// (64 MiB each) one after another and keeps none of them.
class CrashReportCrashDebugCommand : public DebugCommand {
    Q_OBJECT
    Q_PROPERTY(int numberTexture READ numberTexture WRITE setNumberTexture NOTIFY numberTextureChanged)

public:
    static constexpr int kTextureSize = 4096;

    using DebugCommand::DebugCommand;

    int numberTexture() const { return numberTexture_; }
    void setNumberTexture(int numberTexture);

    void Execute() override;

signals:
    void numberTextureChanged();

private:
    // Enough to show the memory climbing in a profiler; testers raise it on a device.
    int numberTexture_ = 10;
};
