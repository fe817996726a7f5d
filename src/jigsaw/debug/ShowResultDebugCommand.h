#pragma once

#include "platform/debug/DebugCommand.h"

// Opens the result screen for the catalogue's first puzzle with the times set
// here, without a game and without recording anything.
class ShowResultDebugCommand : public DebugCommand {
    Q_OBJECT
    Q_PROPERTY(
        float previousBestTime READ previousBestTime WRITE setPreviousBestTime NOTIFY previousBestTimeChanged FINAL)
    Q_PROPERTY(float playedTime READ playedTime WRITE setPlayedTime NOTIFY playedTimeChanged FINAL)

public:
    static constexpr const char* kPath = "Jigsaw/Show Result";
    static constexpr const char* kResultViewName = "Games.ResultView";

    using DebugCommand::DebugCommand;

    // Seconds; -1 or less stands for a pattern without a record.
    float previousBestTime() const { return previousBestTime_; }
    void setPreviousBestTime(float seconds);
    // Seconds.
    float playedTime() const { return playedTime_; }
    void setPlayedTime(float seconds);

    void Execute() override;

signals:
    void previousBestTimeChanged();
    void playedTimeChanged();

private:
    float previousBestTime_ = 10.0f;
    float playedTime_ = 10.0f;
};
