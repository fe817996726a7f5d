/*
 * Tests small interface helpers by tapping a real test layout at fixed points and checking what
 * its buttons, toggle, panel, links and attached resources do. The fixture connects a touch
 * pointer and the input to the window, then instantiates the layout; objects are found by name,
 * while taps go by position, so the coordinates have to agree with the layout. Link tests swap the
 * system's opener for a catcher, so no link leaves the test.
 */
#include "support/GameTest.h"
#include "support/Pointer.h"

#include "platform/input/PointerInput.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Toggle.h"
#include "services/ui/AttachResources.h"
#include "services/ui/InvisibleCanvasGroup.h"

#include "platform/log/Log.h"
#include "platform/system/UrlOpener.h"
#include "services/ui/OpenUrlAction.h"

#include <QUrl>

#include <memory>
#include <string>

class UiHelpersTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        input_.Attach(QuickWindow());
        finger_ = std::make_unique<Pointer>(QuickWindow(), Root(), Pointer::Device::Touch);
        QString error;
        layout_ = Scene::Instantiate(QStringLiteral("Test/Ui/Helpers"), Root(), &error);
        ASSERT_NE(layout_, nullptr) << error.toStdString();
        // Gives the layout's components a frame to start before the first tap.
        Step();
    }

    void TearDown() override
    {
        // The pointer and the input let go of the window before the base fixture is torn down.
        finger_.reset();
        input_.Detach();
        GameTest::TearDown();
    }

    template <class T = QQuickItem>
    T* Find(const char* name)
    {
        return layout_->findChild<T*>(QString::fromUtf8(name));
    }

    // Counts the clicks a button emits.
    int* CountClicks(const char* name)
    {
        // The counter lives on the heap, owned by counters_, so the address held by the connection
        // and the test stays valid when the vector grows.
        auto* counter = new int(0);
        counters_.emplace_back(counter);
        QObject::connect(Find<Button>(name), &Button::clicked, [counter] { ++*counter; });
        return counter;
    }

    std::unique_ptr<Pointer> finger_;
    PointerInput input_;
    QQuickItem* layout_ = nullptr;
    std::vector<std::unique_ptr<int>> counters_;
};

// The lock ends somewhere between 0.4 and 0.6 seconds after the accepted tap. Taps in the next
// frame and at about 0.4 seconds are dropped; the one at about 0.6 seconds counts.
TEST_F(UiHelpersTest, GuardedButtonIgnoresTapsUntilItsDelayHasPassed)
{
    int* clicks = CountClicks("guarded");
    const QPointF centre(150, 400);

    finger_->Click(centre);
    Step();
    finger_->Click(centre);
    RunFor(0.4f);
    finger_->Click(centre);
    EXPECT_EQ(*clicks, 1);

    // Only 0.2 seconds after an ignored tap the button works again, so ignored taps do not restart
    // the delay.
    RunFor(0.2f);
    finger_->Click(centre);
    EXPECT_EQ(*clicks, 2);
}

// Hiding the button stops the guard's wait; the button must not stay locked.
TEST_F(UiHelpersTest, GuardedButtonHiddenDuringItsDelayWorksWhenShownAgain)
{
    int* clicks = CountClicks("guarded");
    auto* guarded = Find<Button>("guarded");
    const QPointF centre(150, 400);

    finger_->Click(centre);
    RunFor(0.1f);
    // Hidden after 0.1 seconds, with the delay still running; the second that follows passes while
    // the button is inactive.
    SetActive(guarded, false);
    RunFor(1);
    SetActive(guarded, true);
    Step();
    EXPECT_TRUE(guarded->IsInteractable());
    finger_->Click(centre);
    EXPECT_EQ(*clicks, 2);

    // And the guard works as before: a tap right after that one is ignored.
    finger_->Click(centre);
    // No time has passed since the accepted tap, so the total stays at 2.
    EXPECT_EQ(*clicks, 2);
}

TEST_F(UiHelpersTest, ToggleShowsAndHidesItsObjectsOnEveryChangeOnly)
{
    auto* on = Find("onMark");
    auto* off = Find("offMark");
    // Before the first change the layout decides.
    EXPECT_FALSE(on->isVisible());
    EXPECT_TRUE(off->isVisible());

    finger_->Click({150, 700});
    EXPECT_TRUE(Find<Toggle>("toggle")->isOn());
    EXPECT_TRUE(on->isVisible());
    EXPECT_FALSE(off->isVisible());

    finger_->Click({150, 700});
    EXPECT_FALSE(on->isVisible());
    EXPECT_TRUE(off->isVisible());
}

// Both taps hit the same point. At alpha 0 the tap falls through to the button below; after Appear
// the panel takes it and the lower count stays at 1.
TEST_F(UiHelpersTest, InvisibleGroupLetsTouchesThroughUntilItAppears)
{
    int* under = CountClicks("underButton");
    int* panel = CountClicks("panelButton");
    auto* hidden = Find("hiddenPanel");
    EXPECT_EQ(CanvasAlpha(hidden), 0.0f);

    finger_->Click({150, 100});
    EXPECT_EQ(*under, 1);
    EXPECT_EQ(*panel, 0);

    Find<InvisibleCanvasGroup>("invisible")->Appear();
    EXPECT_EQ(CanvasAlpha(hidden), 1.0f);
    finger_->Click({150, 100});
    EXPECT_EQ(*under, 1);
    EXPECT_EQ(*panel, 1);
}

// Catches the links handed to the system while it lives.
class LinkCatcher {
public:
    // The handler is global and captures this object, so the catcher must stay in place while
    // installed. `opens` is the answer given to the caller, with false standing for a system that
    // cannot open the link.
    explicit LinkCatcher(bool opens = true)
    {
        UrlOpener::SetHandler([this, opens](const QUrl& url) {
            opened.push_back(url);
            return opens;
        });
    }
    // Removing the handler keeps later links from calling into a destroyed catcher.
    ~LinkCatcher() { UrlOpener::SetHandler({}); }

    std::vector<QUrl> opened;
};

TEST_F(UiHelpersTest, LinkButtonOpensItsUrl)
{
    LinkCatcher catcher;
    finger_->Click({550, 100});
    ASSERT_EQ(catcher.opened.size(), 1u);
    EXPECT_EQ(catcher.opened.front(), QUrl(QStringLiteral("https://store.example/page")));
}

struct LinkCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* url;
    bool opened;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const LinkCase& link, std::ostream* out)
{
    *out << link.name;
}

class LinkButtonSchemeTest : public UiHelpersTest, public testing::WithParamInterface<LinkCase> {};

// Only web, mail and store links leave the game; anything else a layout or a
// remote text holds is logged and dropped.
TEST_P(LinkButtonSchemeTest, OpensOnlyWebMailAndStoreLinks)
{
    Find<OpenUrlAction>("linkAction")->setUrl(QString::fromUtf8(GetParam().url));
    LinkCatcher catcher;
    LogCapture log;

    finger_->Click({550, 100});

    EXPECT_EQ(catcher.opened.size(), GetParam().opened ? 1u : 0u);
    // A dropped link leaves exactly one warning and an accepted one leaves none, so a refusal is
    // never silent.
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), GetParam().opened ? 0 : 1) << log.Texts().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Links, LinkButtonSchemeTest,
    testing::Values(LinkCase{"Https", "https://store.example/page", true},
        LinkCase{"Mail", "mailto:help@example.com?subject=Hi", true},
        LinkCase{"Store", "market://details?id=com.example.game", true},
        LinkCase{"PlainHttp", "http://store.example/page", false}, LinkCase{"LocalFile", "file:///etc/passwd", false},
        LinkCase{"Script", "javascript:alert(1)", false}, LinkCase{"Empty", "", false},
        LinkCase{"NoScheme", "store.example/page", false}),
    [](const testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

TEST_F(UiHelpersTest, ALinkTheSystemCannotOpenIsLogged)
{
    LinkCatcher catcher(false);
    LogCapture log;

    finger_->Click({550, 100});

    // The link passed the scheme check and was handed over, so the warning here comes from the
    // failed opening and not from a refusal.
    EXPECT_EQ(catcher.opened.size(), 1u);
    EXPECT_TRUE(log.Texts(LogLevel::Warning).join(u'\n').contains(QStringLiteral("cannot be opened")));
}

TEST_F(UiHelpersTest, EachLoadAttachesAnotherInstance)
{
    auto* attach = Find<AttachResources>("attach");
    EXPECT_EQ(attach->instantiate(), nullptr);

    attach->Load();
    // A second load right after the first, with no frame between, must add an instance and not
    // replace the earlier one.
    attach->Load();

    Step();

    ASSERT_EQ(attach->childItems().size(), 2);
    // The accessor gives the newest instance; the older one remains as a child.
    EXPECT_EQ(attach->instantiate(), attach->childItems().back());
    EXPECT_EQ(attach->instantiate()->objectName(), QStringLiteral("attached"));
}
