/*
 * Drives the shipped configuration through a real window, opening and closing views and checking
 * where they sit, how they slide and whether they are reused. Each test starts from a fixture that
 * loads the asset database, builds a canvas and instantiates the view bridge, then works through
 * the static Views calls and simulated touch or key input. Time moves only as the tests step or
 * run frames, so a check made after an action depends on how long was run in between.
 */
#include "support/GameTest.h"
#include "support/Pointer.h"

#include "catalogue/categories/CategoriesView.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Assets.h"
#include "platform/input/PointerInput.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/system/AppVersion.h"
#include "services/dialogs/MessageDialog.h"
#include "services/settings/SettingsDialog.h"
#include "views/core/ViewBridge.h"
#include "views/core/Views.h"
#include "views/groups/GroupStrategy.h"
#include "views/groups/GroupView.h"

#include <QPointer>

#include <memory>

namespace {

// The first item named `name` in the subtree, depth first (pooled buttons are
// not QObject children of their dialog).
QQuickItem* FindItem(QQuickItem* item, const QString& name)
{
    // The root itself can be the match. It is dereferenced at once, so it must not be null.
    if (item->objectName() == name)
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = FindItem(child, name))
            return found;
    return nullptr;
}

// The shipped configuration and templates, wired as the boot wires them: the
// persistent view bridge template building its groups under the canvas.
class ViewsShippedConfigTest : public GameTest {
protected:
    // A failed assertion here makes the test framework skip the test body but still run TearDown.
    void SetUp() override
    {
        GameTest::SetUp();
        assets_ = std::make_unique<AssetDatabase>();
        ASSERT_TRUE(assets_->LoadFolder(QStringLiteral(":/assets/config")));
        Assets::SetDatabase(assets_.get());
        input_.Attach(QuickWindow());
        // The canvas must exist before the bridge template is instantiated, because the groups are
        // parented to it. Its width of 720 is also the distance the slide test expects the dialog
        // to travel on each side.
        auto* canvas = new QQuickItem(Root());
        canvas->setObjectName(QStringLiteral("Canvas"));
        canvas->setSize({720, 1280});
        QString error;
        bridge_ = qobject_cast<ViewBridge*>(Scene::Instantiate(QStringLiteral("Persistent/Views"), Root(), &error));
        ASSERT_TRUE(bridge_) << error.toStdString();
        ASSERT_EQ(Views::Bridge(), bridge_);
    }

    void TearDown() override
    {
        Loop().Reset();
        assets_.reset();
        Assets::SetDatabase(nullptr);
        input_.Detach();
        GameTest::TearDown();
    }

    // The condition is tested before each step, so one that already holds costs no frame. It is
    // tested again after the loop, which lets a change made by the last allowed step count, and
    // means it must have no side effects.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 120)
    {
        for (int i = 0; i < maxFrames && !done(); ++i)
            Step();
        return done();
    }

    // The centre of a named item inside `view`, in Root() coordinates.
    QPointF CentreOf(QQuickItem* view, const char* name)
    {
        // This follows QObject children, unlike FindItem, so it suits items declared in the
        // template. A missing name records a failure and yields the point (0, 0), and the test
        // carries on.
        auto* item = view->findChild<QQuickItem*>(QString::fromUtf8(name));
        EXPECT_TRUE(item) << name;
        return item ? item->mapToItem(Root(), QPointF(item->width() / 2, item->height() / 2)) : QPointF();
    }

    std::unique_ptr<AssetDatabase> assets_;
    PointerInput input_;
    ViewBridge* bridge_ = nullptr;
};

TEST_F(ViewsShippedConfigTest, HomeOpensTheSettingsDialogWhichTheBackKeyClosesForReuse)
{
    std::vector<QString> groups;
    for (const auto& group : bridge_->Groups()) {
        groups.push_back(group->Name());
        EXPECT_EQ(group->View()->parentItem()->objectName(), QStringLiteral("Canvas"));
    }
    // Comparing whole vectors checks the order as well as the names, and fails on an extra group.
    EXPECT_EQ(groups,
        (std::vector<QString>{QStringLiteral("Background"), QStringLiteral("Screen"), QStringLiteral("Dialog"),
            QStringLiteral("Overlay")}));

    Views::AddView<CategoriesView>();
    ASSERT_TRUE(StepUntil([] { return Views::FindView<CategoriesView>(); }));
    CategoriesView* home = Views::FindView<CategoriesView>();
    EXPECT_EQ(home->parentItem()->objectName(), QStringLiteral("Screen"));
    RunFrames(2);

    // The home screen's back key asks whether to quit; "Keep playing" leaves home as it was.
    Pointer finger(QuickWindow(), Root(), Pointer::Device::Touch);
    TapKey(QuickWindow(), Qt::Key_Escape);
    ASSERT_TRUE(StepUntil([] { return Views::FindView<MessageDialog>(); }));
    RunFor(0.4f);
    MessageDialog* question = Views::FindView<MessageDialog>();
    EXPECT_EQ(question->parentItem()->objectName(), QStringLiteral("Dialog"));
    QQuickItem* keepPlaying = nullptr;
    // Only a visible button counts, so a hidden one with the same text is passed over.
    for (QQuickItem* button : FindItem(question, QStringLiteral("Buttons"))->childItems())
        if (button->isVisible() && FindItem(button, QStringLiteral("Label"))->property("text") == "Keep playing")
            keepPlaying = button;
    ASSERT_TRUE(keepPlaying);
    finger.Click(keepPlaying->mapToItem(Root(), QPointF(keepPlaying->width() / 2, keepPlaying->height() / 2)));
    RunFor(0.6f);
    EXPECT_FALSE(Views::FindView<MessageDialog>());
    // Pointer equality shows that the home view is the same instance, not a rebuilt one.
    EXPECT_EQ(Views::FindView<CategoriesView>(), home);

    finger.Click(CentreOf(home, "SettingsButton"));
    ASSERT_TRUE(StepUntil([] { return Views::FindView<SettingsDialog>(); }));
    // The guarded pointer turns null if the dialog is destroyed, which lets the later check tell a
    // hidden dialog from a deleted one.
    QPointer<SettingsDialog> dialog = Views::FindView<SettingsDialog>();
    EXPECT_EQ(dialog->parentItem()->objectName(), QStringLiteral("Dialog"));
    RunFor(0.4f);

    TapKey(QuickWindow(), Qt::Key_Escape);
    RunFor(0.4f);
    EXPECT_FALSE(Views::FindView<SettingsDialog>());
    ASSERT_TRUE(dialog) << "kept for reuse";
    EXPECT_FALSE(ActiveSelf(dialog));

    finger.Click(CentreOf(home, "SettingsButton"));
    // Unlike the first opening, there is no waiting for the view to appear.
    EXPECT_EQ(Views::FindView<SettingsDialog>(), dialog) << "the same dialog, at once";
    RunFor(0.4f);
    finger.Click(CentreOf(dialog, "CloseButton"));
    RunFor(0.4f);
    EXPECT_FALSE(Views::FindView<SettingsDialog>());
    EXPECT_EQ(Views::FindView<CategoriesView>(), home);
}

// The template sizes itself to its parent instead of anchoring: anchors would
// pin its x and the slide would never move it.
TEST_F(ViewsShippedConfigTest, TheSettingsDialogSlidesInFromTheLeftAndOutToTheRight)
{
    const ViewBuilderPtr builder = Views::AddView<SettingsDialog>();
    ASSERT_TRUE(StepUntil([&] { return builder->view; }));
    // The dialog starts one full canvas width to the left, at -720, and comes to rest at 0.
    EXPECT_FLOAT_EQ(LocalPosition(builder->view).x(), -720);
    RunFor(0.15f);
    EXPECT_GT(LocalPosition(builder->view).x(), -720);
    EXPECT_LT(LocalPosition(builder->view).x(), 0);
    // Together with the 0.15 s above this makes 0.35 s, by which time the slide in has to be
    // complete.
    RunFor(0.2f);
    EXPECT_FLOAT_EQ(LocalPosition(builder->view).x(), 0);

    Views::Remove(builder);
    RunFor(0.15f);
    // The builder is still held after the removal, and its view is read while it slides from 0
    // towards 720.
    EXPECT_GT(LocalPosition(builder->view).x(), 0);
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(LocalPosition(builder->view).x(), 720);
}

TEST_F(ViewsShippedConfigTest, TheSettingsDialogShowsTheRunningVersionEachTimeItOpens)
{
    // A shared pointer runs its deleter even when it holds null, so the version text is reset
    // however the test ends.
    const std::shared_ptr<void> restore(nullptr, [](void*) { AppVersion::ResetText(); });
    // The lambda returns a value, which rules out the ASSERT macros, so a view that never appears
    // is handled by the null check below.
    const auto shown = [this]() {
        const ViewBuilderPtr builder = Views::AddView<SettingsDialog>();
        EXPECT_TRUE(StepUntil([&] { return builder->view; }));
        RunFor(0.4f);
        const QString text = builder->view
            ? FindItem(builder->view, QStringLiteral("VersionLabel"))->property("text").toString()
            : QString();
        Views::Remove(builder);
        // The slide out has to finish before the next call, so that the second reading comes from
        // a fresh opening.
        RunFor(0.5f);
        return text;
    };

    // The build's own version, as the project names it.
    EXPECT_EQ(shown(), QStringLiteral(JIGSAW_TEST_VERSION));
    AppVersion::SetText(QStringLiteral("2.7.1"));
    EXPECT_EQ(shown(), QStringLiteral("2.7.1"));
}

} // namespace
