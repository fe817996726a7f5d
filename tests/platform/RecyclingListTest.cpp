#include "support/GameTest.h"
#include "support/Pointer.h"

#include "platform/input/PointerHandlers.h"
#include "platform/input/PointerInput.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/IRecyclingListItem.h"
#include "platform/ui/RecyclingList.h"

#include <map>
#include <set>

namespace {

// Takes a drag first and hands it to `target` once the pointer has moved
// `handAfter` units, as a tray hands a piece drag back to its list.
class HandOverSource : public QQuickItem, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    QPointer<QQuickItem> target;
    float handAfter = 100;
    bool ended = false;

    void OnBeginDrag(PointerEvent& event) override { start_ = event.WorldPoint(); }
    void OnDrag(PointerEvent& event) override
    {
        if ((event.WorldPoint() - start_).length() < handAfter)
            return;
        PointerDispatch::EndDrag(this, event);
        event.pointerDrag = target;
        PointerDispatch::BeginDrag(target, event);
    }
    void OnEndDrag(PointerEvent&) override { ended = true; }

private:
    QVector2D start_;
};

} // namespace

class RecyclingListTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        input_.Attach(QuickWindow());
        finger_ = std::make_unique<Pointer>(QuickWindow(), Root(), Pointer::Device::Touch);
    }

    void TearDown() override
    {
        finger_.reset();
        input_.Detach();
        GameTest::TearDown();
    }

    RecyclingList* Load(const char* layout)
    {
        QString error;
        layout_ = Scene::Instantiate(QString::fromUtf8(layout), Root(), &error);
        EXPECT_NE(layout_, nullptr) << error.toStdString();
        if (!layout_)
            return nullptr;
        auto* list = layout_->findChild<RecyclingList*>(QStringLiteral("list"));
        // The last entry each item was told it shows, through the Qt signal.
        QObject::connect(list, &RecyclingList::itemReloaded, [this](QQuickItem* item, int index) {
            reported_[item] = index;
            ++reloads_;
        });
        // The first items were given their entries while the layout was built.
        list->Reload();
        Step();
        return list;
    }

    // The entries of the active items, checking each sits where its entry belongs.
    std::set<int> Shown(RecyclingList* list)
    {
        std::set<int> shown;
        for (QQuickItem* item : list->Items()) {
            if (!ActiveInHierarchy(item))
                continue;
            const int index = list->IndexOf(item);
            EXPECT_GE(index, 0);
            EXPECT_EQ(reported_.count(item) ? reported_[item] : -2, index);
            const qreal stride = list->itemExtent() + list->spacing();
            const qreal along = list->horizontal() ? item->x() : item->y();
            EXPECT_DOUBLE_EQ(along, index * stride - list->position()) << "entry " << index;
            shown.insert(index);
        }
        return shown;
    }

    static std::set<int> Range(int first, int last)
    {
        std::set<int> range;
        for (int i = first; i <= last; ++i)
            range.insert(i);
        return range;
    }

    // A drag on the list from `fromY` to `toY`, one frame per step.
    void DragY(qreal fromY, qreal toY, int steps)
    {
        finger_->Press({360, fromY});
        Step();
        for (int i = 1; i <= steps; ++i) {
            finger_->Move({360, fromY + (toY - fromY) * i / steps});
            Step();
        }
    }

    std::unique_ptr<Pointer> finger_;
    PointerInput input_;
    QQuickItem* layout_ = nullptr;
    std::map<QQuickItem*, int> reported_;
    int reloads_ = 0;
};

TEST_F(RecyclingListTest, KeepsOnlyTheItemsOfTheWindowAndFollowsScrolling)
{
    RecyclingList* list = Load("Test/List/Vertical");
    ASSERT_NE(list, nullptr);
    // Ten rows in view plus the spare below them.
    EXPECT_EQ(list->Items().size(), 11u);
    EXPECT_EQ(Shown(list), Range(0, 10));

    list->ScrollTo(250);
    EXPECT_EQ(Shown(list), Range(2, 12));
    list->ScrollToIndex(42);
    EXPECT_DOUBLE_EQ(list->position(), 4200);
    EXPECT_EQ(Shown(list), Range(42, 52));
    // The end: the last row ends at the window's bottom and the spare has no entry.
    list->ScrollToIndex(99);
    EXPECT_DOUBLE_EQ(list->position(), list->MaxPosition());
    EXPECT_DOUBLE_EQ(list->MaxPosition(), 9000);
    EXPECT_EQ(Shown(list), Range(90, 99));
    EXPECT_EQ(list->Items().size(), 11u);
}

TEST_F(RecyclingListTest, ScrollingByOneEntryReloadsOnlyTheItemThatChangedEntry)
{
    RecyclingList* list = Load("Test/List/Vertical");
    ASSERT_NE(list, nullptr);
    const int before = reloads_;
    list->ScrollTo(100);
    EXPECT_EQ(reloads_ - before, 1);
    list->ScrollTo(150);
    EXPECT_EQ(reloads_ - before, 1);
    EXPECT_EQ(Shown(list), Range(1, 11));
}

TEST_F(RecyclingListTest, ReloadWithFewerEntriesDeactivatesTheRestAndCallsEveryItem)
{
    RecyclingList* list = Load("Test/List/Vertical");
    ASSERT_NE(list, nullptr);
    list->ScrollToIndex(50);

    struct Case {
        int count;
        std::set<int> shown;
        qreal position;
    };
    // Shrinking pulls the window back to the new end; past the window, items have no entry.
    const Case cases[] = {
        {12, Range(2, 11), 200},
        {4, Range(0, 3), 0},
        {0, {}, 0},
        {20, Range(0, 10), 0},
    };
    for (const Case& c : cases) {
        list->setCount(c.count);
        const int before = reloads_;
        list->Reload();
        EXPECT_EQ(Shown(list), c.shown) << "count " << c.count;
        EXPECT_DOUBLE_EQ(list->position(), c.position) << "count " << c.count;
        EXPECT_EQ(reloads_ - before, int(c.shown.size())) << "count " << c.count;
        for (QQuickItem* item : list->Items()) {
            if (list->IndexOf(item) < 0) {
                EXPECT_FALSE(ActiveInHierarchy(item));
            }
        }
    }
}

TEST_F(RecyclingListTest, HorizontalListLaysEntriesOutWithSpacing)
{
    RecyclingList* list = Load("Test/List/Horizontal");
    ASSERT_NE(list, nullptr);
    // Four columns touch the window; the fifth is the spare.
    EXPECT_EQ(Shown(list), Range(0, 4));
    EXPECT_DOUBLE_EQ(list->MaxPosition(), 10 * 220 - 20 - 720);

    // A drag to the left shows later entries.
    finger_->Press({600, 200});
    Step();
    finger_->Move({500, 200});
    Step();
    finger_->Move({100, 200});
    Step();
    finger_->Release();
    EXPECT_DOUBLE_EQ(list->position(), 400);
    EXPECT_EQ(Shown(list), Range(1, 5));
}

TEST_F(RecyclingListTest, DragOverItemsScrollsTheList)
{
    RecyclingList* list = Load("Test/List/Vertical");
    ASSERT_NE(list, nullptr);
    // The drag begins once past the threshold; from there the content follows the finger exactly.
    finger_->Press({360, 800});
    Step();
    finger_->Move({360, 700});
    Step();
    EXPECT_DOUBLE_EQ(list->position(), 0);
    finger_->Move({360, 400});
    Step();
    EXPECT_DOUBLE_EQ(list->position(), 300);
    EXPECT_EQ(Shown(list), Range(3, 13));
    // Back down past the start clamps at the first entry.
    finger_->Move({360, 1050});
    Step();
    EXPECT_DOUBLE_EQ(list->position(), 0);
    finger_->Move({360, 1000});
    Step();
    EXPECT_DOUBLE_EQ(list->position(), 0);
    RunFrames(10);
    finger_->Release();
    RunFrames(30);
    EXPECT_DOUBLE_EQ(list->position(), 0);
}

TEST_F(RecyclingListTest, FlickKeepsScrollingThenDecaysToAStop)
{
    RecyclingList* list = Load("Test/List/Vertical");
    ASSERT_NE(list, nullptr);
    DragY(900, 500, 10);
    finger_->Release();
    const qreal released = list->position();
    EXPECT_DOUBLE_EQ(released, 360);
    EXPECT_GT(list->Velocity(), 1000);

    Step();
    const qreal firstSpeed = list->Velocity();
    EXPECT_GT(list->position(), released);
    RunFor(1);
    EXPECT_GT(list->position(), released + 200);
    EXPECT_LT(list->Velocity(), firstSpeed * 0.2);
    RunFor(5);
    EXPECT_DOUBLE_EQ(list->Velocity(), 0);
    const qreal stopped = list->position();
    RunFor(1);
    EXPECT_DOUBLE_EQ(list->position(), stopped);
    EXPECT_EQ(*Shown(list).begin(), int(stopped / 100));
}

TEST_F(RecyclingListTest, FlickStopsAtTheEnd)
{
    RecyclingList* list = Load("Test/List/Vertical");
    ASSERT_NE(list, nullptr);
    list->ScrollTo(8500);
    DragY(1000, 200, 8);
    finger_->Release();
    RunFrames(3);
    EXPECT_DOUBLE_EQ(list->position(), list->MaxPosition());
    EXPECT_DOUBLE_EQ(list->Velocity(), 0);
    EXPECT_EQ(Shown(list), Range(90, 99));

    // A flick back towards the start stops at the first entry.
    list->ScrollTo(300);
    DragY(200, 1000, 8);
    finger_->Release();
    RunFrames(3);
    EXPECT_DOUBLE_EQ(list->position(), 0);
    EXPECT_DOUBLE_EQ(list->Velocity(), 0);
}

TEST_F(RecyclingListTest, GestureHandedOverMidDragScrollsFromThere)
{
    RecyclingList* list = Load("Test/List/Vertical");
    ASSERT_NE(list, nullptr);
    // The source lies below the list (view y 1100 .. 1280).
    auto* source = new HandOverSource();
    source->setParentItem(Root());
    source->setParent(Root());
    source->setX(0);
    source->setY(1100);
    source->setWidth(720);
    source->setHeight(180);
    source->target = list;
    source->handAfter = 100;

    finger_->Press({360, 1250});
    Step();
    finger_->Move({360, 1200});
    Step();
    EXPECT_FALSE(source->ended);
    // The hand-over happens 150 units from the press: the list must not scroll by them.
    finger_->Move({360, 1100});
    Step();
    EXPECT_TRUE(source->ended);
    EXPECT_DOUBLE_EQ(list->position(), 0);
    finger_->Move({360, 900});
    Step();
    EXPECT_DOUBLE_EQ(list->position(), 200);
    EXPECT_EQ(Shown(list), Range(2, 12));
    finger_->Release();
}
