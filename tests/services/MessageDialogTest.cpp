/*
 * Plays message dialogs in a test window as a player would, and checks the button pool separately.
 * A dialog test builds an argument, shows it, and lets time run until the view has slid in and
 * been laid out; then it clicks or presses Escape and lets time run again. View removals and
 * button actions are written to the same string list, so comparing one joined string checks both
 * what ran and in which order. The pool tests use no views: they create and put back items
 * directly and look at parents, visibility and the number of clones.
 */
#include "support/GameTest.h"
#include "support/Pointer.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Assets.h"
#include "platform/component/Component.h"
#include "platform/input/PointerInput.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "services/dialogs/ButtonLabel.h"
#include "services/dialogs/Dialog.h"
#include "services/dialogs/MessageDialog.h"
#include "services/dialogs/MessageDialogArgument.h"
#include "services/dialogs/Pool.h"
#include "views/core/ViewBridge.h"
#include "views/core/ViewObserver.h"
#include "views/core/Views.h"

#include <QStringList>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The first item named `name` in the subtree, depth first.
QQuickItem* FindItem(QQuickItem* item, const QString& name)
{
    if (item->objectName() == name)
        return item;
    // Walks visual children, hidden ones included, so a test can fetch an item in order to assert
    // that it is not visible.
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = FindItem(child, name))
            return found;
    // Several helpers below use the result without a check, so the names they pass must exist in
    // the dialog's template.
    return nullptr;
}

// Notes every view removal, so a test sees what ran before a dialog's action.
class RemovalLog : public ViewObserver {
public:
    explicit RemovalLog(QStringList& events)
        : events_(events)
    {}
    void OnAddView(ViewBuilder&) override {}
    // For the message dialog this adds "removed Meridian.MessageDialog", the first half of most
    // expected strings below.
    void OnRemoveView(ViewBuilder& builder) override { events_ << QStringLiteral("removed ") + builder.fullName; }

private:
    // A reference to the fixture's own list, not a copy: removals and actions have to land in one
    // sequence for their order to show.
    QStringList& events_;
};

} // namespace

// The shipped views configuration and templates, driven by mouse clicks and
// the Escape key through the window.
class MessageDialogTest : public GameTest {
protected:
    void SetUp() override
    {
        // Comes first because the window and root item used below belong to the base fixture.
        GameTest::SetUp();
        ASSERT_TRUE(assets_.LoadFolder(QStringLiteral(":/assets/config")));
        // Set before the bridge is created, since the bridge's properties name its configuration
        // and templates as assets.
        Assets::SetDatabase(&assets_);
        input_.Attach(QuickWindow());
        mouse_ = std::make_unique<Pointer>(QuickWindow(), Root());
        CreateComponent<ViewBridge>(Root(), [](ViewBridge& bridge) {
            bridge.setProperty("config", QStringLiteral("Views"));
            bridge.setProperty("asset", QStringLiteral("ResourceLoader"));
            bridge.setProperty("groupViewTemplate", QStringLiteral("Views/GroupView"));
            bridge.setProperty("groupParent", QStringLiteral("Root"));
        });
        Views::AddObserver(&removals_);
    }

    // The pointer and the input let go of the window before the base fixture is torn down. The
    // asset database is unset last, while assets_ still exists, so no pointer to a destroyed
    // member stays behind for the next test.
    void TearDown() override
    {
        mouse_.reset();
        input_.Detach();
        GameTest::TearDown();
        Assets::SetDatabase(nullptr);
    }

    // Steps until the dialog has appeared and has been laid out.
    ViewBuilderPtr Open(const ViewBuilderPtr& builder)
    {
        // Half a second covers the slide-in. The checks here are EXPECT because ASSERT cannot be
        // used in a function that returns a value; callers therefore assert on the dialog
        // themselves before using it.
        RunFor(0.5f);
        EXPECT_NE(Dialog(builder), nullptr);
        if (MessageDialog* dialog = Dialog(builder)) {
            // Twice: a row laid out changes the size of the column around it.
            LayOut(dialog);
            LayOut(dialog);
        }
        return builder;
    }

    // The positioners' pass the window runs before it draws a frame, which a
    // test window never does; innermost first, as sizes flow outwards.
    static void LayOut(QQuickItem* item)
    {
        for (QQuickItem* child : item->childItems())
            LayOut(child);
        item->ensurePolished();
    }

    static MessageDialog* Dialog(const ViewBuilderPtr& builder)
    {
        // Null for a null builder, for a builder whose view is gone or not yet made, and for a
        // view of another type.
        return builder ? qobject_cast<MessageDialog*>(builder->view.data()) : nullptr;
    }

    // An action that notes `name` with whether the dialog was already gone.
    std::function<void()> Note(const char* name)
    {
        // Only the pointer `name` is captured, so pass a string literal or something else that
        // lives until the action runs.
        return [this, name] {
            // Looked up when the action runs, not when it is made. An "ok" action that ran too
            // early would be noted as "ok while open" and fail the comparison.
            const bool gone = !Views::FindBuilder(QString::fromUtf8(MessageDialog::kViewName));
            events_ << QString::fromUtf8(name) + (gone ? "" : " while open");
        };
    }

    // What has run so far, in order ("removed <view> | ok").
    std::string Events() const { return events_.join(QStringLiteral(" | ")).toStdString(); }

    // The dialog's buttons in the order shown ("Cancel/GrayPool | OK/BluePool").
    static std::string Buttons(MessageDialog* dialog)
    {
        QStringList shown;
        // The order comes from the row's child order, which the expected strings rely on.
        for (QQuickItem* item : FindItem(dialog, QStringLiteral("Buttons"))->childItems()) {
            if (!item->isVisible())
                continue;
            // Stays empty if no pool claims the button, which would then read "OK/" and fail the
            // comparison.
            QString pool;
            for (const char* name : {"GrayPool", "RedPool", "BluePool"}) {
                const auto* owner = qobject_cast<Pool*>(FindItem(dialog, QString::fromUtf8(name)));
                // The colour is told by which pool lists the item as in use, not by how the button
                // looks.
                if (std::find(owner->Actives().begin(), owner->Actives().end(), item) != owner->Actives().end())
                    pool = QString::fromUtf8(name);
            }
            shown << FindItem(item, QStringLiteral("Label"))->property("text").toString() + u'/' + pool;
        }
        return shown.join(QStringLiteral(" | ")).toStdString();
    }

    static std::string Text(MessageDialog* dialog, const char* name)
    {
        // Reads "text" through the property system, so it works for any kind of item that has such
        // a property.
        return FindItem(dialog, QString::fromUtf8(name))->property("text").toString().toStdString();
    }

    // Clicks the middle of an item, as the player sees it now.
    void Click(QQuickItem* item)
    {
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_NE(item, nullptr);
        // The centre is worked out at the moment of the click, as dialogs move while sliding. The
        // click goes to a point, not to the item, so a hidden item can be passed to click on
        // whatever is there instead.
        mouse_->Click(item->mapToItem(Root(), QPointF(item->width() / 2, item->height() / 2)));
    }

    void ClickButton(MessageDialog* dialog, const QString& text)
    {
        // Hidden items are passed over, and the search stops at the first match, so labels should
        // be unique within a dialog.
        for (QQuickItem* item : FindItem(dialog, QStringLiteral("Buttons"))->childItems())
            if (item->isVisible() && FindItem(item, QStringLiteral("Label"))->property("text") == text)
                return Click(item);
        FAIL() << "no button " << text.toStdString();
    }

    void PressBack() { TapKey(QuickWindow(), Qt::Key_Escape); }

    AssetDatabase assets_;
    PointerInput input_;
    std::unique_ptr<Pointer> mouse_;
    QStringList events_;
    // Declared after events_, which it refers to, so it is destroyed before the list.
    RemovalLog removals_{events_};
};

TEST_F(MessageDialogTest, ConfirmRunsOkOnlyOnceTheDialogHasBeenRemoved)
{
    const ViewBuilderPtr builder = Open(
        Dialog::ShowConfirm(QStringLiteral("Delete"), QStringLiteral("Delete this game?"), Note("ok"), Note("cancel")));
    MessageDialog* dialog = Dialog(builder);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Text(dialog, "Title"), "Delete");
    EXPECT_EQ(Text(dialog, "Message"), "Delete this game?");
    // Cancel was passed last but is shown first.
    EXPECT_EQ(Buttons(dialog), "Cancel/GrayPool | OK/BluePool");
    EXPECT_FALSE(FindItem(dialog, QStringLiteral("CloseButton"))->isVisible());

    ClickButton(dialog, Dialog::OK);
    // Still sliding out: nothing has run yet.
    RunFor(0.1f);
    EXPECT_EQ(Events(), "");

    RunFor(0.5f);
    // The whole string is compared, so this also proves that "cancel" did not run and that "ok"
    // did not run while the dialog was open.
    EXPECT_EQ(Events(), "removed Meridian.MessageDialog | ok");
    // The test still holds the builder, but the view it pointed to is gone.
    EXPECT_EQ(builder->view, nullptr);
}

TEST_F(MessageDialogTest, MessageHasOneBlueOkButtonAndEveryOpeningStartsWithFreshButtons)
{
    const ViewBuilderPtr first
        = Open(Dialog::ShowMessage(QStringLiteral("Saved"), QStringLiteral("Your game is saved."), Note("ok")));
    ASSERT_NE(Dialog(first), nullptr);
    EXPECT_EQ(Buttons(Dialog(first)), "OK/BluePool");
    ClickButton(Dialog(first), Dialog::OK);
    RunFor(0.5f);
    EXPECT_EQ(Events(), "removed Meridian.MessageDialog | ok");

    // A closed dialog is not kept for reuse, so its buttons do not come back.
    const ViewBuilderPtr second = Open(Dialog::ShowConfirm(QString(), QStringLiteral("Quit?")));
    ASSERT_NE(Dialog(second), nullptr);
    EXPECT_EQ(Buttons(Dialog(second)), "Cancel/GrayPool | OK/BluePool");
    // An empty title hides the title item instead of leaving a blank line.
    EXPECT_FALSE(FindItem(Dialog(second), QStringLiteral("Title"))->isVisible());
}

TEST_F(MessageDialogTest, WithoutCloseButtonOnlyTheButtonsLeaveTheDialog)
{
    const ViewBuilderPtr builder = Open(MessageDialogArgument::Make(QString(), QStringLiteral("Quit the game?"))
                                            ->AddButton(ButtonArgument::MakeRed(QStringLiteral("Exit"), Note("exit")))
                                            ->AddButton(ButtonArgument::MakeBlue(QStringLiteral("Keep playing")))
                                            ->Show());
    MessageDialog* dialog = Dialog(builder);
    ASSERT_NE(dialog, nullptr);
    // Fetched although hidden: its position and size still tell where to click further down.
    auto* close = FindItem(dialog, QStringLiteral("CloseButton"));
    EXPECT_FALSE(close->isVisible());
    EXPECT_EQ(Buttons(dialog), "Exit/RedPool | Keep playing/BluePool");

    PressBack();
    // Longer than a close takes elsewhere in these tests, so a dialog that had reacted to the key
    // would be gone by now.
    RunFor(0.8f);
    // ASSERT, because the steps below go on using the dialog pointer, which is only valid while
    // the view is open.
    ASSERT_EQ(Views::FindBuilder(dialog), builder);
    // Where the close button would be is only the panel.
    Click(close);
    RunFor(0.5f);
    ASSERT_EQ(Views::FindBuilder(dialog), builder);
    EXPECT_EQ(Events(), "");

    // A button without an action only closes.
    ClickButton(dialog, QStringLiteral("Keep playing"));
    RunFor(0.5f);
    EXPECT_EQ(Events(), "removed Meridian.MessageDialog");
}

TEST_F(MessageDialogTest, CloseButtonAndBackKeyCloseThenRunTheCloseAction)
{
    // `withAction` false passes an empty function to the close button, so the removal should be
    // the only event.
    const struct {
        const char* name;
        bool byKey;
        bool withAction;
        const char* expected;
    } cases[] = {
        {"back key, no action", true, false, "removed Meridian.MessageDialog"},
        {"back key", true, true, "removed Meridian.MessageDialog | close"},
        {"close button", false, true, "removed Meridian.MessageDialog | close"},
    };
    for (const auto& c : cases) {
        // The list belongs to the fixture and would otherwise carry the events of the previous
        // case over.
        events_.clear();
        const ViewBuilderPtr builder = Open(Dialog::Make(QStringLiteral("Rate us"), QStringLiteral("Enjoying it?"))
                                                ->SetupCloseButton(true, c.withAction ? Note("close") : nullptr)
                                                ->AddButton(ButtonArgument::MakeBlue(Dialog::OK, Note("ok")))
                                                ->Show());
        MessageDialog* dialog = Dialog(builder);
        ASSERT_NE(dialog, nullptr) << c.name;
        EXPECT_TRUE(FindItem(dialog, QStringLiteral("CloseButton"))->isVisible()) << c.name;

        if (c.byKey)
            PressBack();
        else
            Click(FindItem(dialog, QStringLiteral("CloseButton")));
        // Past the half second in which the back key rests after a press.
        RunFor(0.6f);
        // "ok" is missing from every expected string: leaving by the close button or the key must
        // not run a button's action.
        EXPECT_EQ(Events(), c.expected) << c.name;
        EXPECT_EQ(builder->view, nullptr) << c.name;
    }
}

TEST_F(MessageDialogTest, AnotherArgumentLeavesTheDialogEmpty)
{
    // Two ways to be wrong: no argument at all, and an argument of the base type that is not a
    // MessageDialogArgument.
    const ViewArgumentPtr arguments[] = {nullptr, std::make_shared<ViewArgument>()};
    for (const ViewArgumentPtr& argument : arguments) {
        // A new capture for each argument, so the second round cannot pass on the message logged
        // in the first.
        LogCapture log;
        const ViewBuilderPtr builder = Open(Views::AddView<MessageDialog>(argument));
        MessageDialog* dialog = Dialog(builder);
        // The wrong argument is logged, but the view still opens.
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(log.Contains(QStringLiteral("MessageDialog must be opened with a MessageDialogArgument")));
        EXPECT_EQ(Buttons(dialog), "");
        EXPECT_FALSE(FindItem(dialog, QStringLiteral("CloseButton"))->isVisible());
        EXPECT_EQ(Text(dialog, "Message"), "");
        // Nothing to answer the back key with.
        PressBack();
        RunFor(0.6f);
        EXPECT_EQ(Views::FindBuilder(dialog), builder);
        // With no buttons and no answer to the key, the dialog has to be removed from code before
        // the next round opens another.
        Views::Remove(builder);
        RunFor(0.5f);
    }
}

TEST_F(MessageDialogTest, ButtonsOfAnyNumberStayOnThePanelAndClearOfEachOther)
{
    const QString longText = QStringLiteral("A message long enough to wrap over several lines of the panel, "
                                            "so the panel has to grow to hold it and its buttons.");
    for (int count = 1; count <= 3; ++count) {
        auto argument = Dialog::Make(QStringLiteral("Rate the puzzles"), longText);
        // The close button is switched on so that it takes part in the overlap check too.
        argument->SetupCloseButton(true);
        for (int i = 0; i < count; ++i)
            argument->AddButton(ButtonArgument::Make(ButtonColor(i), QStringLiteral("Button %1").arg(i)));
        const ViewBuilderPtr builder = Open(argument->Show());
        MessageDialog* dialog = Dialog(builder);
        ASSERT_NE(dialog, nullptr);

        // The parts have different parents, so their rectangles are only comparable once mapped to
        // the root item.
        const auto rect = [this](QQuickItem* item) {
            return item->mapRectToItem(Root(), QRectF(0, 0, item->width(), item->height()));
        };
        const QRectF panel = rect(FindItem(dialog, QStringLiteral("Panel")));
        EXPECT_TRUE(QRectF(0, 0, 720, 1280).contains(panel)) << count;
        std::vector<QRectF> parts{rect(FindItem(dialog, QStringLiteral("Title"))),
            rect(FindItem(dialog, QStringLiteral("Message"))), rect(FindItem(dialog, QStringLiteral("CloseButton")))};
        for (QQuickItem* button : FindItem(dialog, QStringLiteral("Buttons"))->childItems())
            parts.push_back(rect(button));
        // Title, message and close button plus the buttons: two buttons make five parts. Hidden
        // leftovers in the row would be counted as well and fail here.
        ASSERT_EQ(parts.size(), size_t(3 + count));
        for (size_t i = 0; i < parts.size(); ++i) {
            EXPECT_TRUE(panel.contains(parts[i])) << count << " buttons, part " << i;
            // Starting at i + 1 checks each pair once: five parts give ten pairs. Rectangles that
            // merely share an edge do not count as intersecting.
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(parts[i].intersects(parts[j])) << count << " buttons, parts " << i << " and " << j;
        }
        Views::Remove(builder);
        RunFor(0.5f);
    }
}

// A pool of the shipped blue dialog button, putting its items in use under a
// row of its own, placed away from the pool.
class PoolTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        input_.Attach(QuickWindow());
        row_ = new QQuickItem(Root());
        row_->setParent(Root());
        // The row and the pool get different offsets, so an item that kept its local position on
        // moving between them would visibly change its world position.
        SetLocalPosition(row_, {-100, -300});
        pool_ = CreateComponent<Pool>(Root(), [this](Pool& pool) {
            pool.setRootActive(row_);
            pool.setPattern(QStringLiteral("Views/DialogButtonBlue"));
        });
        SetLocalPosition(pool_, {-200, 400});
    }

    void TearDown() override
    {
        input_.Detach();
        GameTest::TearDown();
    }

    // Every button label cloned so far, wherever it is.
    int Clones() const { return int(Root()->findChildren<ButtonLabel*>().size()); }

    PointerInput input_;
    QQuickItem* row_ = nullptr;
    Pool* pool_ = nullptr;
};

TEST_F(PoolTest, RecycledItemsComeBackLastRecycledFirstBeforeAnyNewClone)
{
    ButtonLabel* a = pool_->Create<ButtonLabel>();
    ButtonLabel* b = pool_->Create<ButtonLabel>();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->parentItem(), row_);
    EXPECT_TRUE(a->isVisible());

    // One put back, with its world placement kept: the same object comes back.
    SetWorldPosition(a, {50, 60});
    // Putting an item back moves it under the pool and hides it; it is not destroyed, so `a` stays
    // valid.
    pool_->Recycle(a);
    EXPECT_EQ(a->parentItem(), pool_);
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(WorldPosition(a), QVector2D(50, 60));
    EXPECT_EQ(pool_->Create<ButtonLabel>(), a);
    EXPECT_EQ(a->parentItem(), row_);
    EXPECT_TRUE(a->isVisible());
    // Still two: the third Create handed out the idle item and cloned nothing.
    EXPECT_EQ(Clones(), 2);

    // Two put back (one through an item inside it): the last one put back comes first.
    pool_->Recycle(a);
    // The pool is given an item inside `b` and has to find the pooled item that contains it.
    pool_->Recycle(b->button());
    // `a` went back first and `b` second, so `b` comes out first and `a` after it.
    EXPECT_EQ(pool_->Create<ButtonLabel>(), b);
    EXPECT_EQ(pool_->Create<ButtonLabel>(), a);
    EXPECT_EQ(Clones(), 2);
    // Both items are in use again, so this call has nothing idle to hand out and the clones go
    // from two to three.
    EXPECT_NE(pool_->Create<ButtonLabel>(), nullptr);
    EXPECT_EQ(Clones(), 3);

    pool_->RecycleAll();
    EXPECT_TRUE(pool_->Actives().empty());
    EXPECT_EQ(pool_->Inactives().size(), 3u);
    EXPECT_TRUE(row_->childItems().isEmpty());
}

TEST_F(PoolTest, PuttingBackSomethingNotInUseOrBuildingAMissingPatternChangesNothing)
{
    ButtonLabel* a = pool_->Create<ButtonLabel>();
    pool_->Recycle(a);
    // A child of the row that the pool did not create: being in the row is not enough to count as
    // in use.
    auto* stranger = new QQuickItem(row_);
    // Starts after the first, valid Recycle, so it holds only what the two refused calls log.
    LogCapture log;
    pool_->Recycle(a);
    pool_->Recycle(stranger);
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 2);
    // The second Recycle of `a` must not list it twice, or two later Create calls would hand out
    // the same object.
    EXPECT_EQ(pool_->Inactives().size(), 1u);
    EXPECT_TRUE(stranger->isVisible());

    pool_->setPattern(QStringLiteral("Views/NoSuchButton"));
    // Idle items are used up before the pattern matters, so `a` still comes out although the new
    // pattern does not exist.
    EXPECT_EQ(pool_->Create<ButtonLabel>(), a);
    // Now nothing is idle and a clone is needed; the missing pattern gives null and one logged
    // error, and the items in use remain just `a`.
    EXPECT_EQ(pool_->Create<ButtonLabel>(), nullptr);
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1);
    EXPECT_EQ(pool_->Actives().size(), 1u);
}

TEST_F(PoolTest, ALabelledButtonRunsOnlyItsLatestAction)
{
    ButtonLabel* button = pool_->Create<ButtonLabel>();
    ASSERT_NE(button, nullptr);
    Step();
    QStringList heard;
    // A component of the template listens for itself and is left alone.
    QObject::connect(button->button(), &Button::clicked, [&] { heard << QStringLiteral("component"); });
    // Unlike the signal connection above, a listener added this way is dropped by the first
    // SetActionClick below.
    button->button()->AddClickListener(nullptr, [&] { heard << QStringLiteral("earlier"); });
    button->SetActionClick([&] { heard << QStringLiteral("first"); });
    button->SetActionClick([&] { heard << QStringLiteral("second"); });
    button->SetLabel(QStringLiteral("Play"));
    EXPECT_EQ(button->label()->property("text").toString().toStdString(), "Play");

    Pointer mouse(QuickWindow(), Root());
    mouse.Click(button->mapToItem(Root(), QPointF(button->width() / 2, button->height() / 2)));
    // "earlier" and "first" were both replaced; the direct signal connection survives and is heard
    // before the action.
    EXPECT_EQ(heard.join(QStringLiteral(" | ")).toStdString(), "component | second");
}
