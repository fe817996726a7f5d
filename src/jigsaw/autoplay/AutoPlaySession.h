#pragma once

#include "jigsaw/autoplay/AutoPlayer.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

// The app's demo mode: puts a scripted player on every play screen that opens
// and tells its owner when that game has been solved, when the player has
// left it, and when the player has given up on it.
class AutoPlaySession : public QObject {
    Q_OBJECT

public:
    using Action = std::function<void()>;

    // `onSolved` runs once the completion has brought the whole picture back, `onLeft`
    // once the player has left the finished game (its record written), `onGaveUp` once
    // the player has stopped with the puzzle unsolved; any may be empty.
    AutoPlaySession(AutoPlayer::Mode mode, Action onSolved, Action onLeft, Action onGaveUp, QObject* parent = nullptr);

private:
    void Look();

    AutoPlayer::Mode mode_;
    Action onSolved_;
    Action onLeft_;
    Action onGaveUp_;
    QTimer timer_;
    QPointer<AutoPlayer> player_;
    bool solved_ = false;
    // Real milliseconds the last piece is given to slide into its cell.
    int settleMs_ = 0;
};
