/*
 * Checks how buttons and toggles answer simulated mouse and touch input, both when built from C++
 * and when declared in QML. A test places controls at known rectangles, sends clicks or drags at
 * points chosen inside or outside them, then compares what the callbacks recorded with the
 * expected order or count. Probes put under or around a control write to the fixture's journal,
 * which shows whether an event was swallowed or handed on. The last test uses overlapping QML
 * items to decide which control a click reaches.
 */
#include "InputTest.h"

#include "platform/component/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Toggle.h"

#include <QQmlComponent>

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ButtonTest : public InputTest {
protected:
    template <class T>
    T* Place(QQuickItem* parent, QRectF rect)
    {
        T* control = CreateComponent<T>(parent);
        control->setPosition(rect.topLeft());
        control->setSize(rect.size());
        return control;
    }

    Pointer mouse() { return Pointer(QuickWindow(), Root()); }
};

TEST_F(ButtonTest, AClickEmitsClickedAndCallsEachListenerUntilRemoved)
{
    auto* button = Place<Button>(Root(), {100, 100, 200, 80});
    std::vector<std::string> heard;
    QObject::connect(button, &Button::clicked, [&] { heard.push_back("signal"); });
    // The returned connection is how a listener added with nullptr is taken off again here; the
    // one added with guard goes when guard is deleted.
    const auto first = button->AddClickListener(nullptr, [&] { heard.push_back("first"); });
    auto* guard = new QObject();
    button->AddClickListener(guard, [&] { heard.push_back("guard"); });

    Pointer(QuickWindow(), Root(), Pointer::Device::Touch).Click({150, 120});
    EXPECT_THAT(heard, ElementsAre("signal", "first", "guard"));

    heard.clear();
    button->RemoveClickListener(first);
    delete guard; // a listener goes with the object that added it
    Pointer(QuickWindow(), Root()).Click({150, 120});
    EXPECT_THAT(heard, ElementsAre("signal"));

    // A listener may remove itself while the click is being delivered.
    heard.clear();
    QMetaObject::Connection once;
    // once is declared before it is assigned because the lambda captures it by reference; the
    // lambda reads it only during a click, when the assignment is done.
    once = button->AddClickListener(nullptr, [&] {
        heard.push_back("once");
        button->RemoveClickListener(once);
    });
    Pointer(QuickWindow(), Root()).Click({150, 120});
    Pointer(QuickWindow(), Root()).Click({150, 120});
    // The first click gives signal and once, the second only signal, so the removal took effect
    // without disturbing the delivery in progress.
    EXPECT_THAT(heard, ElementsAre("signal", "once", "signal"));
}

// A button that may not be clicked still covers what lies below it.
TEST_F(ButtonTest, AButtonThatIsNotInteractableSwallowsTheClick)
{
    struct Case {
        const char* name;
        std::function<void(Button*, QQuickItem* group)> disable;
    };
    const Case cases[] = {
        {"not interactable", [](Button* button, QQuickItem*) { button->setInteractable(false); }},
        {"disabled", [](Button* button, QQuickItem*) { button->setEnabled(false); }},
        {"in a group that is not interactable", [](Button*, QQuickItem* group) { SetInteractable(group, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.calls.clear();
        // Added before the group, so it lies beneath it: a click that fell through the button
        // would be written to the journal under this name.
        auto* below = AddProbe<ClickProbe>(Root(), {0, 0, 720, 1280}, "below");
        auto* group = Add<QQuickItem>(Root(), {0, 0, 720, 1280});
        auto* button = Place<Button>(group, {100, 100, 200, 80});
        int clicks = 0;
        button->AddClickListener(nullptr, [&] { ++clicks; });
        c.disable(button, group);

        Pointer(QuickWindow(), Root()).Click({150, 120});
        // Game code forwarding a click to it directly gets nothing either.
        PointerEvent forwarded;
        // This call skips the hit test, so the button itself has to check its state.
        button->OnPointerClick(forwarded);
        EXPECT_EQ(clicks, 0);
        EXPECT_THAT(journal.Names(), IsEmpty());
        // Both go before the next case, or its click would meet the items left over from this one.
        delete group;
        delete below;
    }
}

// A press on a button in a scroll list that then scrolls the list is no click.
TEST_F(ButtonTest, ADragThatStartsOnAButtonDoesNotClickIt)
{
    auto* list = AddProbe<DragProbe>(Root(), {0, 0, 720, 1280}, "list");
    auto* button = Place<Button>(list, {100, 100, 400, 400});
    int clicks = 0;
    button->AddClickListener(nullptr, [&] { ++clicks; });

    // The release at (200, 300) is still on the button, which reaches down to 500, so it is the
    // drag and not the release point that rules out a click. Four steps give the four list:drag
    // entries.
    Pointer(QuickWindow(), Root()).Drag({200, 200}, {200, 300}, 4);
    EXPECT_EQ(clicks, 0);
    EXPECT_THAT(
        journal.Names(), ElementsAre("list:begin", "list:drag", "list:drag", "list:drag", "list:drag", "list:end"));

    // Pressed on the button but released off it: no click either.
    Pointer(QuickWindow(), Root()).Drag({200, 200}, {200, 800}, 1);
    EXPECT_EQ(clicks, 0);
    Pointer(QuickWindow(), Root()).Click({200, 200});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, AClickFlipsAToggleWhileItIsInteractable)
{
    auto* toggle = Place<Toggle>(Root(), {100, 100, 120, 60});
    std::vector<bool> values;
    std::vector<bool> signalled;
    const auto listener = toggle->AddValueChangedListener(nullptr, [&](bool on) { values.push_back(on); });
    QObject::connect(toggle, &Toggle::valueChanged, [&](bool on) { signalled.push_back(on); });

    Pointer(QuickWindow(), Root()).Click({150, 120});
    EXPECT_TRUE(toggle->isOn());
    Pointer(QuickWindow(), Root(), Pointer::Device::Touch).Click({150, 120});
    EXPECT_FALSE(toggle->isOn());
    toggle->setIsOn(false); // no change, no call
    toggle->setIsOn(true);
    EXPECT_THAT(values, ElementsAre(true, false, true));
    // Compared before the listener is removed, since the later flip reaches only the signal and
    // the two lists then differ.
    EXPECT_EQ(signalled, values);

    toggle->RemoveValueChangedListener(listener);
    toggle->setInteractable(false);
    Pointer(QuickWindow(), Root()).Click({150, 120});
    EXPECT_TRUE(toggle->isOn());
    toggle->setInteractable(true);
    Pointer(QuickWindow(), Root()).Click({150, 120});
    EXPECT_FALSE(toggle->isOn());
    // The toggle did flip to off just before, but its removed listener heard nothing, so the list
    // still has three values.
    EXPECT_THAT(values, ElementsAre(true, false, true));
}

// Templates use the controls and canvas-group settings from QML.
TEST_F(ButtonTest, TemplatesSetControlsAndCanvasGroupsInQml)
{
    QQmlComponent component(&Engine());
    // Later siblings lie on top: hint covers the play button, and the transparent rectangle spans
    // 350 to 550 over the toggle at 400 to 500. A click on play adds 1 and one on locked would add
    // 100, so the total tells which button was hit.
    component.setData(R"(
import QtQuick
import Jigsaw

Item {
    width: 720
    height: 1280
    property int clicks: 0
    property bool sound: false

    Button {
        objectName: "play"
        x: 100; y: 100; width: 300; height: 100
        onClicked: parent.clicks++
        Rectangle { anchors.fill: parent; color: "green" }
    }
    Toggle {
        objectName: "sound"
        x: 100; y: 400; width: 300; height: 100
        isOn: true
        onValueChanged: (on) => parent.sound = on
    }
    Item {
        objectName: "hint"
        property bool blocksRaycasts: false
        opacity: 0.5
        x: 0; y: 0; width: 720; height: 300
        Rectangle { anchors.fill: parent; color: "black" }
    }
    Rectangle {
        property bool raycastTarget: false
        x: 0; y: 350; width: 720; height: 200
        color: "transparent"
    }
    Item {
        enabled: false
        x: 0; y: 600; width: 720; height: 200
        Button { objectName: "locked"; anchors.fill: parent; onClicked: parent.parent.clicks += 100 }
    }
}
)",
        QUrl());
    ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
    std::unique_ptr<QObject> object(component.create());
    auto* view = qobject_cast<QQuickItem*>(object.get());
    ASSERT_NE(view, nullptr);
    // This sets only the visual parent; object still owns the tree and deletes it at the end of
    // the test.
    view->setParentItem(Root());
    auto* hint = view->findChild<QQuickItem*>(QStringLiteral("hint"));
    auto* sound = view->findChild<Toggle*>(QStringLiteral("sound"));
    ASSERT_NE(sound, nullptr);
    EXPECT_FLOAT_EQ(CanvasAlpha(hint), 0.5f);
    EXPECT_FALSE(BlocksRaycasts(hint));
    EXPECT_FALSE(Interactable(view->findChild<QQuickItem*>(QStringLiteral("locked"))));

    Pointer(QuickWindow(), Root()).Click({200, 150}); // through the hint's black rectangle
    Pointer(QuickWindow(), Root()).Click({200, 450}); // through the rectangle that is no target
    Pointer(QuickWindow(), Root()).Click({200, 700}); // the locked button
    // Only play was counted: 1, not 101.
    EXPECT_EQ(view->property("clicks").toInt(), 1);
    EXPECT_FALSE(sound->isOn());
    EXPECT_FALSE(view->property("sound").toBool());

    // Set from C++, the group setting reads back the same way.
    SetBlocksRaycasts(hint, true);
    Pointer(QuickWindow(), Root()).Click({200, 150});
    EXPECT_EQ(view->property("clicks").toInt(), 1);
}

} // namespace
