#pragma once

#include "platform/assets/AssetDatabase.h"
#include "platform/input/PointerInput.h"
#include "support/GameTest.h"
#include "views/core/BaseView.h"
#include "views/core/ViewBridge.h"
#include "views/core/ViewObserver.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class GroupStrategy;
class GroupView;
class ResourceLoader;

// What the probe views, observers and test callbacks saw, in order, each line
// with the frame it was written in. Lines read "<who>:<what>".
class ViewJournal {
public:
    struct Line {
        int frame;
        std::string text;
    };

    static ViewJournal& Instance();

    void Note(const QString& text);
    void Note(const std::string& text);
    void Note(const char* text) { Note(std::string(text)); }
    void Clear() { lines_.clear(); }

    const std::vector<Line>& Lines() const { return lines_; }
    std::vector<std::string> Texts() const;
    // The lines of one writer ("A" gives every "A:..." line), texts only.
    std::vector<std::string> Of(const std::string& who) const;
    // The first line with exactly that text: its index and frame; -1 when missing.
    int IndexOf(const std::string& text) const;
    int FrameOf(const std::string& text) const;
    int Count(const std::string& text) const;

private:
    std::vector<Line> lines_;
};

// Opening argument of the probe views: the label they write under and how
// long their animations last.
struct ProbeArgument : ViewArgument {
    ProbeArgument(QString tag, int appearFrames = 0, int disappearFrames = 0)
        : tag(std::move(tag))
        , appearFrames(appearFrames)
        , disappearFrames(disappearFrames)
    {}
    QString tag;
    int appearFrames;
    int disappearFrames;
};

std::shared_ptr<ProbeArgument> Arg(const char* tag, int appearFrames = 0, int disappearFrames = 0);

// A view that writes every step of its life into the journal. Its animations
// last a number of frames (from its template, or from its opening argument)
// and sample whether it takes pointer input in every frame they run.
// Journal lines: "<template objectName>:created" when built, then under its
// label (the argument's tag once opened): add, appear, appeared, disappear,
// disappeared, remove, back, destroyed.
class ProbeView : public BaseView {
    Q_OBJECT
    Q_PROPERTY(int appearFrames MEMBER appearFrames)
    Q_PROPERTY(int disappearFrames MEMBER disappearFrames)

public:
    static constexpr const char* kViewName = "Probe.View";

    explicit ProbeView(QQuickItem* parent = nullptr);
    ~ProbeView() override;

    void OnAdd(const ViewArgumentPtr& argument) override;
    void OnRemove(const ViewArgumentPtr& argument) override;
    Routine AnimAppear() override;
    Routine AnimDisappear() override;

    QString Label() const { return label.isEmpty() ? objectName() : label; }

    int appearFrames = 0;
    int disappearFrames = 0;
    QString label;
    int adds = 0;
    int removes = 0;
    ViewArgumentPtr lastAddArgument;
    ViewArgumentPtr lastRemoveArgument;
    // Seen in OnAdd: the parent it was attached to, whether it was findable, and its input flag.
    QQuickItem* parentOnAdd = nullptr;
    bool foundOnAdd = false;
    bool inputOnAdd = true;
    bool inputOnRemove = true;
    std::vector<bool> inputWhileAppearing;
    std::vector<bool> inputWhileDisappearing;

protected:
    void componentComplete() override;
    void Note(const char* what) const;
};

class ProbeScreen : public ProbeView, public IBackButtonHandler {
    Q_OBJECT

public:
    static constexpr const char* kViewName = "Probe.Screen";
    using ProbeView::ProbeView;
    void OnBackPressed() override { Note("back"); }
};

class ProbeDialog : public ProbeView, public IBackButtonHandler {
    Q_OBJECT

public:
    static constexpr const char* kViewName = "Probe.Dialog";
    using ProbeView::ProbeView;
    void OnBackPressed() override { Note("back"); }
};

// Writes "<name>:add <view name>" and "<name>:remove <view name>"; `react`
// runs after each line (an observer changing the observer list).
class JournalObserver : public ViewObserver {
public:
    explicit JournalObserver(std::string name)
        : name_(std::move(name))
    {}
    void OnAddView(ViewBuilder& builder) override;
    void OnRemoveView(ViewBuilder& builder) override;

    std::function<void(bool added)> react;

private:
    std::string name_;
};

// Owns routines a test starts (a boot task, a wait for removal).
class RoutineHost : public Component {
public:
    using Component::Component;
};

// Registers the probe classes for templates as "import JigsawTest" (once per run).
void RegisterViewProbes();

// A view bridge over a views configuration of the test's own (written as
// JSON assets into the data folder), probe templates under "Test/Probe/",
// and the game's pointer input on the test window (clicks and the back key).
//
// Groups: Normal (0), Screen (10), Dialog (20, the game's backdrop), Overlay
// (20, configured after Dialog). Views: Probe.View, Probe.OtherView (Normal),
// Probe.OverlayView (Overlay), Probe.Screen, Probe.NextScreen,
// Probe.ActionScreen (Screen), Probe.Dialog, Probe.CachedDialog (kept for
// reuse), Probe.SlowDialog (appears over 30 frames), Probe.ActionDialog
// (Dialog), Probe.Lost (names a group that does not exist), Probe.Broken (its
// template does not exist), Probe.NotAView (its template's root is no view).
class ViewSystemTest : public GameTest {
protected:
    void SetUp() override;
    void TearDown() override;

    ViewJournal& Journal() { return ViewJournal::Instance(); }
    ViewBridge* Bridge() const { return bridge_; }
    ResourceLoader* Loader() const;
    GroupStrategy* Group(const char* name) const;
    GroupView* GroupViewOf(const char* name) const;
    // The builder's view as a probe; nothing while it has none.
    static ProbeView* Probe(const ViewBuilderPtr& builder);

    // Opens `name` with a probe argument.
    ViewBuilderPtr Open(const char* name, const char* tag, int appearFrames = 0, int disappearFrames = 0);
    // Steps until `done` holds (at most `maxFrames` frames); whether it held.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 120);
    // Steps until the builder's view has appeared (its appear step ended).
    bool StepUntilOpen(const ViewBuilderPtr& builder, int maxFrames = 120);
    // Steps until the builder's remove callbacks have run (call it before they can have).
    bool StepUntilRemoved(const ViewBuilderPtr& builder, int maxFrames = 120);
    // A template under "Test/Probe/" loaded into the loader before the test opens it.
    void Preload(const char* resourcePath);

    PointerInput input;

private:
    std::unique_ptr<AssetDatabase> assets_;
    ViewBridge* bridge_ = nullptr;
};
