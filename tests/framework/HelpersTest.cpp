/*
 * Checks the small helpers for duration text, list swapping and shuffling, falling tweens, active
 * flags and delayed calls. The text and list tests are plain functions of their input and need no
 * scene, so they use no fixture. The others use the game fixture and advance its clock by hand,
 * which lets them state in which step or at what time an effect must appear. The shuffle tests are
 * statistical, with limits wide enough that chance hardly ever breaks them.
 */
#include "support/GameTest.h"

#include "framework/helpers/ListExtension.h"
#include "framework/helpers/TimeSpanExtension.h"
#include "framework/helpers/TransformExtension.h"
#include "framework/runner/RunnerHelpers.h"
#include "platform/component/Component.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

class HelpersTest : public GameTest {};

TEST(DurationTextTest, ShortFormOfDurations)
{
    // Fractions are cut off and not rounded, so 59.999 is still 59s. Hours are not carried into
    // days: 86400 + 3600 + 60 + 1 = 90061 seconds gives 25h 1m 1s. For -90, which is minus one
    // minute and minus thirty seconds, just the -30 appears.
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0, "0s"},
        {59.9, "59s"},
        {59.999, "59s"},
        {60, "1m 0s"},
        {61.5, "1m 1s"},
        {3599, "59m 59s"},
        {3600, "1h 0m 0s"},
        {86400, "24h 0m 0s"},
        {86400 + 3600 + 60 + 1, "25h 1m 1s"},
        // Negative spans stay under the first rule, with their (negative) seconds component.
        {-0.5, "0s"},
        {-5, "-5s"},
        {-90, "-30s"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DisplayString(c.seconds), QString::fromUtf8(c.text)) << c.seconds << " s";
}

TEST(ListSwapTest, SwapsOnlyInsideTheList)
{
    // With three elements the valid indices are 0 to 2. Index 3, one past the end, and -1 must
    // leave the list as it is, whichever of the two arguments they are.
    const std::vector<int> start{10, 20, 30};
    const struct {
        int a;
        int b;
        std::vector<int> expected;
    } cases[] = {
        {0, 2, {30, 20, 10}},
        {1, 1, {10, 20, 30}},
        {0, 3, {10, 20, 30}},
        {3, 1, {10, 20, 30}},
        {-1, 0, {10, 20, 30}},
    };
    for (const auto& c : cases) {
        // A fresh copy per case, so that one swap does not affect the next.
        std::vector<int> list = start;
        ListExtension::Swap(list, c.a, c.b);
        EXPECT_EQ(list, c.expected) << c.a << ", " << c.b;
    }
}

TEST(ListShuffleTest, ShortListsStayAsTheyAre)
{
    std::vector<int> empty;
    ListExtension::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<int> one{7};
    ListExtension::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});
}

TEST(ListShuffleTest, ProducesPermutationsThatVary)
{
    std::vector<int> sorted(12);
    std::iota(sorted.begin(), sorted.end(), 0);
    std::set<std::vector<int>> orders;
    for (int run = 0; run < 20; ++run) {
        std::vector<int> list = sorted;
        ListExtension::Shuffle(list);
        orders.insert(list);
        // The shuffled order is already stored as a copy, so the list can be sorted to show that
        // no element was lost or doubled.
        std::sort(list.begin(), list.end());
        EXPECT_EQ(list, sorted);
    }
    // Twelve elements have 479001600 orders, so twenty good shuffles giving one and the same order
    // is practically impossible.
    EXPECT_GT(orders.size(), 1u);
}

// Every order of three is reachable, about equally often: a shuffle that never
// leaves an element in place, or favours some orders, fails here.
TEST(ListShuffleTest, ReachesEveryOrderEvenly)
{
    std::map<std::vector<int>, int> seen;
    constexpr int kRuns = 6000;
    for (int run = 0; run < kRuns; ++run) {
        std::vector<int> list{0, 1, 2};
        ListExtension::Shuffle(list);
        ++seen[list];
    }
    // Three elements have 3! = 6 orders. An order that never came up has no entry in the map, so
    // it is this size check that notices it.
    ASSERT_EQ(seen.size(), 6u);
    // Each order is expected 6000 / 6 = 1000 times. The standard deviation is about 29, so a
    // margin of 150 is more than five of them.
    for (const auto& [order, count] : seen)
        EXPECT_NEAR(count, kRuns / 6, 150) << order[0] << order[1] << order[2];
}

TEST_F(HelpersTest, DoFallFollowsTheParabolaAndLandsWhereTheMathSays)
{
    auto* piece = new QQuickItem(Root());
    piece->setSize({40, 40});
    SetLocalPosition(piece, {10, 20});
    // The start velocity is (1, 2), the downward pull 4 and the duration 1. Height is therefore 2
    // t - 4 t^2 / 2, which is back at 0 when t is 1.
    const TweenHandle fall = DoFall(piece, {1, 2}, 4, 1);

    RunFor(0.5f);
    // Whatever the ease, every point lies on y = 2 t - 2 t^2 with t the x offset.
    const QVector2D mid = LocalPosition(piece) - QVector2D(10, 20);
    // These two limits show that the piece is in mid-fall. At either end of the path the formula
    // below gives 0 and would prove little.
    EXPECT_GT(mid.x(), 0.1f);
    EXPECT_LT(mid.x(), 0.99f);
    EXPECT_NEAR(mid.y(), 2 * mid.x() - 2 * mid.x() * mid.x(), 1e-3);

    // Together with the first half second this makes 1.1, just past the duration. The landing
    // point is (10 + 1, 20 + 2 - 2) = (11, 20).
    RunFor(0.6f);
    EXPECT_FALSE(fall->IsPlaying());
    EXPECT_NEAR(LocalPosition(piece).x(), 11, 1e-3);
    EXPECT_NEAR(LocalPosition(piece).y(), 20, 1e-3);
}

TEST_F(HelpersTest, WaitFinishEndsInTheFirstCheckAfterTheTweenStops)
{
    auto* item = new QQuickItem(Root());
    Component* host = CreateComponent<Component>(Root());
    float value = 0;
    const TweenHandle tween = DoValue(
        0, 1, 10, [&](float v) { value = v; }, item);
    const RoutineHandle waiting = host->StartRoutine(WaitFinish(tween));
    // The tween lasts ten seconds, so after three frames it is still playing and the routine must
    // still wait.
    RunFrames(3);
    EXPECT_TRUE(waiting.IsRunning());
    // Ended early and not by completing: the wait has to end for a killed tween too, or its
    // routine would hang.
    tween->Kill();
    Step();
    EXPECT_FALSE(waiting.IsRunning());
}

TEST_F(HelpersTest, SetActiveSafeSetsTheOwnFlagOnlyWhenItDiffers)
{
    auto* panel = new QQuickItem(Root());
    auto* button = new QQuickItem(panel);
    int changes = 0;
    // Counts real changes of visibility, which shows whether a call wrote the flag or skipped it.
    QObject::connect(button, &QQuickItem::visibleChanged, [&] { ++changes; });

    SetActiveSafe(button, true);
    EXPECT_EQ(changes, 0);
    SetActiveSafe(button, false);
    // The repeated call finds the flag already false, so the count stays at 1.
    SetActiveSafe(button, false);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(ActiveSelf(button));

    // Under a hidden parent the button's own flag is what counts, not its hierarchy state.
    SetActive(panel, false);
    SetActiveSafe(button, true);
    EXPECT_TRUE(ActiveSelf(button));
    SetActive(panel, true);
    EXPECT_TRUE(ActiveInHierarchy(button));

    SetActive(panel, false);
    // The button is already inactive through its parent, but its own flag is still true. A
    // comparison with the hierarchy state would see no difference and skip the write, and the
    // button would reappear with the panel.
    SetActiveSafe(button, false);
    EXPECT_FALSE(ActiveSelf(button));
    SetActive(panel, true);
    EXPECT_FALSE(ActiveInHierarchy(button));
}

TEST_F(HelpersTest, CallAfterWaitsItsGameTimeAndStopsWithItsComponent)
{
    Component* kept = CreateComponent<Component>(Root());
    Component* deleted = CreateComponent<Component>(Root());
    Component* hidden = CreateComponent<Component>(Root());
    // Moves the clock to 1, so the delays of 2 started below fall due at 3 and not at a time equal
    // to the delay itself.
    Step(1);
    std::vector<float> keptRuns;
    bool deletedRan = false;
    bool hiddenRan = false;
    CallAfter(
        kept, [&] { keptRuns.push_back(Time()); }, 2);
    CallAfter(
        deleted, [&] { deletedRan = true; }, 2);
    CallAfter(
        hidden, [&] { hiddenRan = true; }, 2);
    // An empty callback with a shorter delay falls due while the loop below runs, and must neither
    // fail nor disturb the others.
    CallAfter(kept, nullptr, 1);

    // The clock is now at 1.5, so the deletion and the hiding happen while their calls are still
    // waiting.
    Step(0.5f);
    Loop().Destroy(deleted);
    SetActive(hidden, false);
    for (int i = 0; i < 10; ++i)
        Step(0.25f);
    // Ten quarter steps take the clock from 1.5 to 4, past the due time of 3, so a second run
    // would show up. The step sizes are exact in binary, so the recorded time is exactly 3.
    ASSERT_EQ(keptRuns.size(), 1u);
    EXPECT_FLOAT_EQ(keptRuns[0], 3);
    EXPECT_FALSE(deletedRan);
    EXPECT_FALSE(hiddenRan);
}
