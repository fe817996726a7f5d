#pragma once

#include <QString>

// The game's command-line options.
struct CommandLine {
    QString dataDir; // --data-dir DIR: the writable data folder
    bool headless = false; // --headless: no window (Qt's offscreen platform)
    float quitAfter = 0; // --quit-after SECONDS: quit after that much game time (0: never)
    bool debug = false; // --debug: the debug console is available (F1, or a long press in the top-left corner)
    QString screenshot; // --screenshot FILE: with --quit-after, save the window picture before quitting
    QString play; // --play PUZZLE_ID: after the boot, the play screen of that puzzle instead of the first screen
    QString pattern; // --pattern NAME: with --play, the cut pattern of a new game (empty: the puzzle's default)
    bool rotate = false; // --rotate: with --play, a new game whose pieces leave the tray turned and turn with a tap
    QString autoplay; // --autoplay[=link]: "place" or "link", the scripted player's way; empty when not given
    QString tourCategory; // --tour-category NAME: with --autoplay and no --play, the category the tour visits
    bool tourSolve = false; // --tour-solve: the tour solves the category's game and the next one instead of leaving it
    bool unthrottled = false; // --unthrottled: frames at the fixed step of the target rate, one after another
    QString contentUrl; // --content-url URL: the content server, in place of the configured one (empty: configured)
    QString remoteConfigUrl; // --remote-config-url URL: the remote configuration document (empty: configured)
    QString addPicture; // --add-picture FILE: adds the picture to the player's own pictures at start-up

    // Only --headless is read before the Qt application exists, since it picks the platform.
    static bool WantsHeadless(int argc, char** argv);
    // Reads the options of the running application; exits with a message on a bad option.
    static CommandLine Parse();
};
