/*
 * Builds the world the view tests run in and records what happens there. SetUp writes JSON assets,
 * loads them into a database and creates a bridge from them; the tests then open views whose
 * templates use the probe classes registered here. Probe views and observers append to one shared
 * journal, each line stamped with the current frame, and the tests read order and timing back from
 * it. The step helpers advance frame by frame until a condition holds or a limit is reached.
 * TearDown drops the loop's work and the assets before the base fixture goes.
 */
#include "ViewProbes.h"

#include "platform/assets/Assets.h"
#include "platform/component/Component.h"
#include "platform/loop/FrameLoop.h"
#include "platform/ui/CanvasGroup.h"
#include "views/core/Views.h"
#include "views/groups/GroupStrategy.h"
#include "views/groups/GroupView.h"
#include "views/loading/ResourceLoader.h"

#include <QDir>
#include <QFile>
#include <QtQml/qqml.h>

#include <algorithm>

namespace {

int FrameNow()
{
    return FrameLoop::Instance().Clock().FrameCount();
}

// One view configuration line of the test's views asset.
QByteArray ViewEntry(const char* fullName, const char* resourcePath, const char* group, bool cache = false)
{
    // The four-argument arg() fills all places in one pass, so a percent sign inside a value isn't
    // taken for another place. %4 stands without quotes to give a JSON boolean.
    return QStringLiteral(
        R"({ "fullName": "%1", "resourcePath": "%2", "subName": "", "groupName": "%3", "resourceCache": %4 })")
        .arg(QString::fromUtf8(fullName), QString::fromUtf8(resourcePath), QString::fromUtf8(group),
            cache ? QStringLiteral("true") : QStringLiteral("false"))
        .toUtf8();
}

QByteArray ViewsAsset()
{
    // Probe.Lost names the same template as Probe.View, so only its missing group can stop it;
    // Probe.Broken and Probe.NotAView name a real group, so only their template can.
    const QByteArrayList views{
        ViewEntry("Probe.View", "Test/Probe/Plain", "Normal"),
        ViewEntry("Probe.OtherView", "Test/Probe/OtherPlain", "Normal"),
        ViewEntry("Probe.OverlayView", "Test/Probe/Plain", "Overlay"),
        ViewEntry("Probe.Screen", "Test/Probe/MainScreen", "Screen"),
        ViewEntry("Probe.NextScreen", "Test/Probe/NextScreen", "Screen"),
        ViewEntry("Probe.ActionScreen", "Test/Probe/ActionScreen", "Screen"),
        ViewEntry("Probe.Dialog", "Test/Probe/Dialog", "Dialog"),
        ViewEntry("Probe.CachedDialog", "Test/Probe/CachedDialog", "Dialog", true),
        ViewEntry("Probe.SlowDialog", "Test/Probe/SlowDialog", "Dialog"),
        ViewEntry("Probe.ActionDialog", "Test/Probe/ActionDialog", "Dialog"),
        ViewEntry("Probe.Lost", "Test/Probe/Plain", "Nowhere"),
        ViewEntry("Probe.Broken", "Test/Probe/Missing", "Dialog"),
        ViewEntry("Probe.NotAView", "Test/Probe/NotAView", "Dialog"),
    };
    // Groups deliberately out of order: the bridge sorts them.
    return "{ \"$type\": \"ViewsConfig\",\n  \"viewConfigs\": [\n    " + views.join(",\n    ") +
        R"(
  ],
  "groupConfig": [
    { "name": "Dialog", "sortingOrder": 20, "strategy": "ProbeDialogGroup" },
    { "name": "Screen", "sortingOrder": 10, "strategy": "ProbeScreenGroup" },
    { "name": "Normal", "sortingOrder": 0, "strategy": "ProbeNormalGroup" },
    { "name": "Overlay", "sortingOrder": 20, "strategy": "ProbeNormalGroup" }
  ]
})";
}

} // namespace

ViewJournal& ViewJournal::Instance()
{
    // One journal serves the whole test run, which is why SetUp has to clear it before each test.
    static ViewJournal journal;
    return journal;
}

void ViewJournal::Note(const QString& text)
{
    Note(text.toStdString());
}

void ViewJournal::Note(const std::string& text)
{
    lines_.push_back({FrameNow(), text});
}

std::vector<std::string> ViewJournal::Texts() const
{
    std::vector<std::string> texts;
    for (const Line& line : lines_)
        texts.push_back(line.text);
    return texts;
}

// The colon is part of the prefix looked for, so "A" matches "A:add" but not "AB:add".
std::vector<std::string> ViewJournal::Of(const std::string& who) const
{
    std::vector<std::string> texts;
    for (const Line& line : lines_)
        if (line.text.rfind(who + ":", 0) == 0)
            texts.push_back(line.text);
    return texts;
}

int ViewJournal::IndexOf(const std::string& text) const
{
    for (size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].text == text)
            return int(i);
    return -1;
}

int ViewJournal::FrameOf(const std::string& text) const
{
    const int index = IndexOf(text);
    return index < 0 ? -1 : lines_[size_t(index)].frame;
}

int ViewJournal::Count(const std::string& text) const
{
    return int(std::count_if(lines_.begin(), lines_.end(), [&](const Line& line) { return line.text == text; }));
}

std::shared_ptr<ProbeArgument> Arg(const char* tag, int appearFrames, int disappearFrames)
{
    return std::make_shared<ProbeArgument>(QString::fromUtf8(tag), appearFrames, disappearFrames);
}

ProbeView::ProbeView(QQuickItem* parent)
    : BaseView(parent)
{}

ProbeView::~ProbeView()
{
    Note("destroyed");
}

// Runs after the template's properties have been set, so objectName is known here, unlike in the
// constructor. It runs once per object, so a reused view adds no second line.
void ProbeView::componentComplete()
{
    BaseView::componentComplete();
    ViewJournal::Instance().Note(objectName() + QStringLiteral(":created"));
}

void ProbeView::Note(const char* what) const
{
    ViewJournal::Instance().Note(Label() + u':' + QString::fromUtf8(what));
}

void ProbeView::OnAdd(const ViewArgumentPtr& argument)
{
    ++adds;
    lastAddArgument = argument;
    // The label is set before anything is noted, so "add" already goes under the new tag. An
    // argument's frame counts replace the template's even when they are the default 0; with no
    // argument, or one of another type, the values stay as they were.
    if (auto* probe = dynamic_cast<ProbeArgument*>(argument.get())) {
        label = probe->tag;
        appearFrames = probe->appearFrames;
        disappearFrames = probe->disappearFrames;
    }
    parentOnAdd = parentItem();
    foundOnAdd = Views::FindBuilder(this) != nullptr;
    inputOnAdd = BlocksRaycasts(this);
    Note("add");
}

void ProbeView::OnRemove(const ViewArgumentPtr& argument)
{
    ++removes;
    lastRemoveArgument = argument;
    inputOnRemove = BlocksRaycasts(this);
    Note("remove");
}

// Takes one sample at the start and one after each awaited frame: with appearFrames 2 that is
// three samples, and "appeared" comes two frames after "appear". With 0 it never suspends and both
// lines fall in the same frame.
Routine ProbeView::AnimAppear()
{
    Note("appear");
    inputWhileAppearing.clear();
    inputWhileAppearing.push_back(BlocksRaycasts(this));
    for (int i = 0; i < appearFrames; ++i) {
        co_await NextFrame{};
        inputWhileAppearing.push_back(BlocksRaycasts(this));
    }
    Note("appeared");
}

Routine ProbeView::AnimDisappear()
{
    Note("disappear");
    inputWhileDisappearing.clear();
    inputWhileDisappearing.push_back(BlocksRaycasts(this));
    for (int i = 0; i < disappearFrames; ++i) {
        co_await NextFrame{};
        inputWhileDisappearing.push_back(BlocksRaycasts(this));
    }
    Note("disappeared");
}

void JournalObserver::OnAddView(ViewBuilder& builder)
{
    // The line is written first, so it is in the journal whatever react then does to the observer
    // list.
    ViewJournal::Instance().Note(name_ + ":add " + builder.fullName.toStdString());
    if (react)
        react(true);
}

void JournalObserver::OnRemoveView(ViewBuilder& builder)
{
    ViewJournal::Instance().Note(name_ + ":remove " + builder.fullName.toStdString());
    if (react)
        react(false);
}

void RegisterViewProbes()
{
    static const bool registered = [] {
        qmlRegisterType<ProbeView>("JigsawTest", 1, 0, "ProbeView");
        qmlRegisterType<ProbeScreen>("JigsawTest", 1, 0, "ProbeScreen");
        qmlRegisterType<ProbeDialog>("JigsawTest", 1, 0, "ProbeDialog");
        return true;
    }();
    (void)registered;
}

void ViewSystemTest::SetUp()
{
    GameTest::SetUp();
    RegisterViewProbes();
    Journal().Clear();
    input.Attach(QuickWindow());

    const QString folder = DataFolder() + QStringLiteral("/config");
    ASSERT_TRUE(QDir().mkpath(folder));
    // The file is closed, and so flushed, when the lambda returns, before LoadFolder reads the
    // folder.
    const auto write = [&](const char* name, const QByteArray& json) {
        QFile file(folder + u'/' + QString::fromUtf8(name) + QStringLiteral(".json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json);
    };
    // These names tie the parts together: groupConfig refers to the three strategies by them, and
    // the bridge to its configuration and loader.
    write("ProbeViews", ViewsAsset());
    write("ProbeNormalGroup", R"({ "$type": "NormalGroupStrategy" })");
    write("ProbeScreenGroup", R"({ "$type": "ScreenGroup" })");
    write("ProbeDialogGroup", R"({ "$type": "DialogGroupStrategy", "blackImageTemplate": "Views/DialogBackdrop" })");
    write("ProbeLoader", R"({ "$type": "ResourceLoader" })");
    assets_ = std::make_unique<AssetDatabase>();
    ASSERT_TRUE(assets_->LoadFolder(folder));
    Assets::SetDatabase(assets_.get());

    // The bridge is given asset names, so the database that holds them is put in place first.
    bridge_ = CreateComponent<ViewBridge>(Root(), [](ViewBridge& bridge) {
        bridge.setProperty("config", QStringLiteral("ProbeViews"));
        bridge.setProperty("asset", QStringLiteral("ProbeLoader"));
        bridge.setProperty("groupViewTemplate", QStringLiteral("Views/GroupView"));
        bridge.setProperty("groupParent", QStringLiteral("Root"));
    });
    ASSERT_EQ(Views::Bridge(), bridge_);
    ASSERT_EQ(bridge_->Groups().size(), 4u);
}

void ViewSystemTest::TearDown()
{
    // Routines and template loads go while the QML engine that compiled them still lives.
    Loop().Reset();
    assets_.reset();
    Assets::SetDatabase(nullptr);
    input.Detach();
    GameTest::TearDown();
}

ResourceLoader* ViewSystemTest::Loader() const
{
    return Assets::Find<ResourceLoader>(QStringLiteral("ProbeLoader"));
}

GroupStrategy* ViewSystemTest::Group(const char* name) const
{
    return bridge_->FindGroup(QString::fromUtf8(name));
}

GroupView* ViewSystemTest::GroupViewOf(const char* name) const
{
    GroupStrategy* group = Group(name);
    return group ? group->View() : nullptr;
}

ProbeView* ViewSystemTest::Probe(const ViewBuilderPtr& builder)
{
    return builder ? qobject_cast<ProbeView*>(builder->view.data()) : nullptr;
}

ViewBuilderPtr ViewSystemTest::Open(const char* name, const char* tag, int appearFrames, int disappearFrames)
{
    return Views::AddView(QString::fromUtf8(name), Arg(tag, appearFrames, disappearFrames));
}

bool ViewSystemTest::StepUntil(const std::function<bool()>& done, int maxFrames)
{
    // The condition is asked before each step, so one that already holds costs no frame, and again
    // after the loop, so it must have no side effects.
    for (int i = 0; i < maxFrames && !done(); ++i)
        Step();
    return done();
}

bool ViewSystemTest::StepUntilOpen(const ViewBuilderPtr& builder, int maxFrames)
{
    // Without a configuration or a known group the view can't open, so this fails at once instead
    // of stepping through all the frames allowed.
    GroupStrategy* group = builder && builder->config ? bridge_->FindGroup(builder->config->groupName) : nullptr;
    if (!group)
        return false;
    return StepUntil(
        [&] {
            // Not animating isn't enough: it is also true of a builder that never reached the
            // group, so the view and its place in the list are checked too.
            const auto& open = group->Builders();
            return builder->view && std::find(open.begin(), open.end(), builder) != open.end()
                && !group->IsAnimating(*builder);
        },
        maxFrames);
}

bool ViewSystemTest::StepUntilRemoved(const ViewBuilderPtr& builder, int maxFrames)
{
    // The builder keeps the callback, which may run after a timeout has ended this call, so the
    // flag is shared rather than a plain local.
    auto removed = std::make_shared<bool>(false);
    builder->EventRemove([removed] { *removed = true; });
    return StepUntil([removed] { return *removed; }, maxFrames);
}

void ViewSystemTest::Preload(const char* resourcePath)
{
    const auto load = Loader()->Request(QString::fromUtf8(resourcePath));
    // IsDone also holds for a failed load, so IsReady is checked separately to tell the two apart.
    ASSERT_TRUE(StepUntil([&] { return load->IsDone(); }));
    ASSERT_TRUE(load->IsReady()) << load->Error().toStdString();
}
