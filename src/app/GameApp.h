#pragma once

#include "app/CommandLine.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/input/PointerInput.h"
#include "platform/loop/FrameDriver.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <memory>

class AutoPlaySession;
class HostWindow;
class ConsentTap;
class ScreenTour;

// The running game: its configuration assets, the main window with the
// reference canvas and its pointer input, the boot component and the frame driver.
class GameApp {
public:
    explicit GameApp(const CommandLine& options);
    ~GameApp();

    // False (with an error line) when the game cannot start at all.
    bool Start();

private:
    void PrepareDataFolder() const;
    void SaveScreenshot(QQuickWindow* window) const;
    // --play: opens the play screen in place of the boot's first screen, or quits with code 2.
    void OpenPlayScreen() const;
    // --add-picture: adds the picture, or quits with code 2 when it is refused.
    void AddPicture() const;
    // --autoplay with --play: a scripted player on every play screen.
    void StartAutoPlay(QQuickWindow* window);
    // --autoplay from the start: the tour of the screens.
    void StartTour(QQuickWindow* window);

    CommandLine options_;
    // Shown first, so the window maps before the GL driver loads; none when headless.
    std::unique_ptr<HostWindow> host_;
    AssetDatabase assets_;
    QQmlApplicationEngine engine_;
    PointerInput input_;
    std::unique_ptr<FrameDriver> driver_;
    std::unique_ptr<ConsentTap> consentTap_;
    std::unique_ptr<AutoPlaySession> autoplay_;
    std::unique_ptr<ScreenTour> tour_;
};
