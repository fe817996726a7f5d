/*
 * Steps the game loop three frames and checks the frame count.
 */
#include "support/GameTest.h"

#include "platform/log/Log.h"

class SmokeTest : public GameTest {};

TEST_F(SmokeTest, StepsTheClock)
{
    LogCapture log;
    RunFrames(3);
    EXPECT_EQ(Frame(), 3);
}
