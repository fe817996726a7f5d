#include "render/RenderShot.h"
#include "services/SoundSettingScreen.h"

#include <QGuiApplication>
#include <QImage>

#include <algorithm>

namespace {

// How many pixels of a rectangle of the grab are within 24 of `colour`.
int CountNear(const QImage& shot, QRect area, QColor colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (Distance(shot.pixelColor(x, y), colour) < 24)
                ++count;
    return count;
}

} // namespace

// The sound settings in a real window drawn by the GPU, over a track list of
// a shipped track (chosen), one the server does not have and the server-only one.
class RenderCheckSoundSetting : public OnTheDisplay<SoundSettingScreenTest> {
protected:
    void SetUp() override
    {
        OnTheDisplay::SetUp();
        if (IsSkipped())
            return;
        ShowOnTheDisplay();
    }
};

TEST_F(RenderCheckSoundSetting, ReadyTracksAreChoosableAndAMissingOneIsMarkedUnavailable)
{
    tracks.items = {tracks.items[0],
        {QStringLiteral("lost"), QStringLiteral("Lost Tune"), QStringLiteral("Music/lost.bundle"), false},
        *tracks.Find(QStringLiteral("track_03"))};
    Settle();
    Open();
    RunFor(0.5f);
    Step();
    const QImage shot = QuickWindow()->grabWindow();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(SaveArtifact(shot, QStringLiteral("sound_settings.png")));

    SoundBgmItem* chosen = Entry(QStringLiteral("track_01"));
    SoundBgmItem* lost = Entry(QStringLiteral("lost"));
    SoundBgmItem* served = Entry(QStringLiteral("track_03"));
    ASSERT_TRUE(chosen && lost && served);
    ASSERT_EQ(lost->FetchState(), SoundBgmItem::State::Failed);
    ASSERT_EQ(served->FetchState(), SoundBgmItem::State::Ready);

    const QColor red(0xd6, 0x45, 0x50);
    const QColor accent(0xef, 0x83, 0x54);
    const QRect lostArea = OnShot(shot, lost);
    const QRect servedArea = OnShot(shot, served);
    const QRect chosenArea = OnShot(shot, chosen);
    // The red badge on the missing track alone.
    EXPECT_GT(CountNear(shot, lostArea, red), lostArea.width() * lostArea.height() / 40);
    EXPECT_EQ(CountNear(shot, servedArea, red), 0);
    EXPECT_EQ(CountNear(shot, chosenArea, red), 0);
    // The chosen track's dot is filled with the accent; the others' are not.
    EXPECT_GT(CountNear(shot, chosenArea, accent), 200);
    EXPECT_LT(CountNear(shot, servedArea, accent), CountNear(shot, chosenArea, accent) / 4);
}
