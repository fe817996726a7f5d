/*
 * An asynchronous boot task that delays the steps after it in a queue by a configured time, while
 * frames go on.
 */
#pragma once

#include "framework/boot/AssetTask.h"
#include "platform/assets/AssetType.h"

#include <QString>

#include <tuple>

// Waits `time` seconds of game time between two log lines.
class WaitingTask : public AssetOf<WaitingTask, AssetTask>, public Boot::AsyncTask {
public:
    static constexpr AssetTypeName kTypeName{"Libraries", "WaitingTask"};
    static auto Fields()
    {
        return std::tuple{Field("message", &WaitingTask::message), Field("time", &WaitingTask::time)};
    }

    QString message;
    // In seconds; must be set for a real delay.
    float time = 0;

    Routine Execute() override;
};
