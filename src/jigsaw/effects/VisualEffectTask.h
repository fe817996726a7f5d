#pragma once

#include "jigsaw/game/JigsawViewTask.h"
#include "platform/assets/AssetType.h"
#include "platform/json/Positions.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Tween.h"

#include <QPointer>
#include <QString>
#include <QVector2D>
#include <QVector3D>

#include <tuple>
#include <vector>

class JigsawView;
class PieceView;
class QQuickItem;
class StartAnimSkip;

// Every effect of a game and its timings: the start animation (the finished
// picture shines, dissolves, and the pieces fall out of it), the flash of
// placed and linked pieces, and the completion effects. Stateless: each routine
// keeps its own state and runs on the play screen or on a piece. A tap on the
// play screen's skip cover ends the start animation in the frame that notices
// it, every step still taken in order, so the pieces end where it would have
// left them.
class VisualEffectTask : public AssetOf<VisualEffectTask> {
public:
    static constexpr AssetTypeName kTypeName{"Jigsaw", "VisualEffectTask"};
    static auto Fields()
    {
        return std::tuple{Field("fadeDuration", &VisualEffectTask::fadeDuration),
            Field("gravity", &VisualEffectTask::gravity), Field("minVelocity", &VisualEffectTask::minVelocity),
            Field("maxVelocity", &VisualEffectTask::maxVelocity),
            Field("fallDuration", &VisualEffectTask::fallDuration),
            Field("appearShiny", &VisualEffectTask::appearShiny),
            Field("delayPerWave", &VisualEffectTask::delayPerWave), Field("maxFactor", &VisualEffectTask::maxFactor),
            Field("time", &VisualEffectTask::time), Field("loop", &VisualEffectTask::loop),
            Field("loopType", &VisualEffectTask::loopType),
            Field("timeBeginDissolve", &VisualEffectTask::timeBeginDissolve),
            Field("timeDissolve", &VisualEffectTask::timeDissolve),
            Field("timeDissolveToShiny", &VisualEffectTask::timeDissolveToShiny),
            Field("timeShiny", &VisualEffectTask::timeShiny),
            Field("timeShinyToFinish", &VisualEffectTask::timeShinyToFinish),
            Field("AnimRadial", &VisualEffectTask::AnimRadial), Field("AnimConfetti", &VisualEffectTask::AnimConfetti)};
    }

    float fadeDuration = 0.5f; // seconds of the play screen's fade-in at the start
    float gravity = 5.0f; // view units/s^2 pulling the falling pieces down
    QVector3D minVelocity; // view units/s, lower bounds of a falling piece's start velocity (x, y used)
    QVector3D maxVelocity; // view units/s, upper bounds of that velocity
    float fallDuration = 2.0f; // seconds of the fall
    float appearShiny = 1.0f; // seconds the shine plays before the pieces show
    float delayPerWave = 0.1f; // seconds a group flash holds its caller
    float maxFactor = 0.0f; // blue channel of the piece colour at the flash's peak
    float time = 0.0f; // seconds of one flash cycle
    int loop = 1; // flash cycles
    LoopType loopType = LoopType::Restart; // how flash cycles repeat, written as its integer
    float timeBeginDissolve = 0.2f; // completion: seconds before the dissolve
    float timeDissolve = 2.0f; // seconds of the dissolve (start and completion)
    float timeDissolveToShiny = 0.1f; // completion: seconds between dissolve and shine
    float timeShiny = 2.0f; // completion: seconds of the shine
    float timeShinyToFinish = 0.2f; // completion: seconds after the shine
    QString AnimRadial; // name or path of the play screen's child that loads the radial burst
    QString AnimConfetti; // name or path of the play screen's child that loads the confetti

    // The start animation, for the start pipelines.
    JigsawViewTaskPtr MakeStartGameAnimTask() const;
    // The completion effects, the tap-to-continue prompt and the confetti.
    JigsawViewTaskPtr MakeResultAnimTask() const;
    // Loads the radial burst on the play screen at once.
    JigsawViewTaskPtr MakeRadialAnimTask() const;

    // Flashes every piece on its own routine; ends after delayPerWave seconds,
    // whatever the single flashes still do.
    Routine Flash(std::vector<PieceView*> pieces) const;
    // Dissolve and shine, then the prompt until it goes, then the confetti.
    Routine Result(JigsawView& jigsawView) const;

    // Finds the object below `node` by name or "/"-separated path and has its
    // AttachResources load; logged when there is none.
    static void AttachResourceLoad(QQuickItem* node, const QString& name);

    // Designer actions: the flash of the piece's group, and the completion's dissolve and shine.
    void TestFlash(PieceView* rootView) const;
    void TestDissolveShiny(JigsawView& jigsawView) const;

private:
    Routine StartGameAnim(JigsawView& jigsawView) const;
    Routine AppearShinyAnim(JigsawView& jigsawView) const;
    Routine AppearDissolveAnim(JigsawView& jigsawView) const;
    Routine AppearFallPiecesAnim(JigsawView& jigsawView) const;
    Routine FallPieces(std::vector<PieceView*> pieces, float time, QPointer<StartAnimSkip> skip) const;
    Routine Flash(PieceView* piece) const;
    Routine AnimDissolveShiny(JigsawView& jigsawView) const;
    Routine Dissolve(JigsawView& jigsawView) const;
    Routine Shiny(JigsawView& jigsawView) const;

    // Every piece for a new game; for a restored one those its save does not have on the board.
    static std::vector<PieceView*> PiecesShouldFall(const JigsawView& jigsawView);
    // Puts every piece where its cell lies in the finished picture.
    static void EstimatePlacePieces(JigsawView& jigsawView);
    QVector2D RandomVelocity() const;
};
