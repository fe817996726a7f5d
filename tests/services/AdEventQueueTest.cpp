#include "support/GameTest.h"

#include "services/ads/AdSdkNetwork.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// The network's hand-over from the SDK's threads: a network that was never
// initialised, so only the test's threads fill its queue.
class AdEventQueueTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        network = CreateComponent<AdSdkNetwork>(Root());
        Step();
    }

    AdSdkNetwork* network = nullptr;
};

TEST_F(AdEventQueueTest, ActionsQueuedFromOtherThreadsRunOnTheMainThreadInTheNextFrame)
{
    constexpr int kThreads = 4;
    constexpr int kEach = 250;
    const std::thread::id main = std::this_thread::get_id();
    // Written only on the main thread, by the actions themselves.
    std::vector<std::vector<int>> ran(kThreads);
    int offMain = 0;
    int frame = -1;
    bool sameFrame = true;
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t) {
        producers.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                network->QueueOnMainThread([&, t, i] {
                    if (std::this_thread::get_id() != main)
                        ++offMain;
                    if (frame < 0)
                        frame = Frame();
                    sameFrame = sameFrame && frame == Frame();
                    ran[size_t(t)].push_back(i);
                });
            }
        });
    }
    for (std::thread& producer : producers)
        producer.join();
    for (const std::vector<int>& one : ran)
        EXPECT_TRUE(one.empty()) << "nothing runs before a frame";

    Step();
    EXPECT_EQ(offMain, 0);
    EXPECT_TRUE(sameFrame) << "all in the first frame after they were queued";
    for (const std::vector<int>& one : ran) {
        ASSERT_EQ(int(one.size()), kEach);
        EXPECT_TRUE(std::is_sorted(one.begin(), one.end())) << "each thread's actions in the order it queued them";
    }
    Step();
    EXPECT_EQ(int(ran[0].size()), kEach) << "run once, then gone";
}

// Actions run outside the lock: one may queue another, which waits for the next frame.
TEST_F(AdEventQueueTest, AnActionQueuedWhileTheQueueRunsWaitsForTheNextFrame)
{
    std::vector<int> frames;
    network->QueueOnMainThread([&] {
        frames.push_back(Frame());
        network->QueueOnMainThread([&] { frames.push_back(Frame()); });
    });
    network->QueueOnMainThread({});
    Step();
    ASSERT_EQ(frames.size(), 1u) << "an empty action is skipped, the rest still run";
    Step();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1], frames[0] + 1);
}

// Producers keep queueing while the main thread runs its frames.
TEST_F(AdEventQueueTest, QueueingWhileFramesRunLosesNothing)
{
    constexpr int kEach = 2000;
    int ran = 0;
    std::atomic<bool> done = false;
    std::thread producer([&] {
        for (int i = 0; i < kEach; ++i)
            network->QueueOnMainThread([&ran] { ++ran; });
        done = true;
    });
    for (int i = 0; i < 10000 && !done; ++i)
        Step();
    producer.join();
    Step();
    EXPECT_EQ(ran, kEach);
}

} // namespace
