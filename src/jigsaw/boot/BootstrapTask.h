#pragma once

#include "framework/boot/AssetTask.h"
#include "platform/assets/AssetType.h"

#include <QString>

#include <functional>
#include <tuple>

// The last boot step: the very first run starts a game of the first puzzle at
// once, every later run opens the start view.
class BootstrapTask : public AssetOf<BootstrapTask, AssetTask>, public Boot::SyncTask {
public:
    static constexpr AssetTypeName kTypeName{"Jigsaw", "BootstrapTask"};
    static auto Fields()
    {
        return std::tuple{Field("firstPuzzleId", &BootstrapTask::firstPuzzleId),
            Field("startViewName", &BootstrapTask::startViewName)};
    }

    QString firstPuzzleId; // catalogue id of the first-run game's puzzle
    QString startViewName; // configured view opened on later runs

    // Marks the first run as done (saving the record) before its game opens, so
    // an interrupted first game is never started again.
    void Execute() override;

    // For the rest of the run, `open` replaces the step's choice of screen (the
    // command line's --play): the first run is still marked done, then `open`
    // runs instead. An empty one gives the step its own choice back.
    static void OpenInstead(std::function<void()> open);
    // For the rest of the run, `step` runs first in this step, once the records
    // are loaded (the command line's --add-picture). An empty one runs nothing.
    static void RunFirst(std::function<void()> step);

private:
    void OpenStartView() const;
};
