/*
 * Checks the logging front end by the text it yields: placeholder substitution called directly,
 * then whole log calls seen through LogCapture. A capture gathers lines from its construction to
 * its destruction, so a test creates one before it logs and then compares Texts() or Lines(). The
 * expected strings are spelled out in full, so a change in number formatting or brace handling
 * shows up as a difference in text.
 */
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

using namespace Qt::StringLiterals;

namespace {

struct FormatCase {
    const char16_t* format;
    QStringList args;
    const char16_t* expected;
};

TEST(LogTest, FormatReplacesNumberedPlaceholdersAndKeepsEverythingElse)
{
    const FormatCase cases[] = {
        {u"Load {0} Value {1}", {u"Key"_s, u"{}"_s}, u"Load Key Value {}"},
        {u"{0}-{0}/{0}", {u"x"_s}, u"x-x/x"},
        {u"{1} before {0}", {u"a"_s, u"b"_s}, u"b before a"},
        {u"{0}{1}{2}{3}{4}{5}{6}{7}{8}{9}{10}",
            {u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s, u"f"_s, u"g"_s, u"h"_s, u"i"_s, u"j"_s, u"k"_s}, u"abcdefghijk"},
        // Placeholders with no argument, and braces that name none, stay as written.
        {u"got {0} and {2}", {u"one"_s, u"two"_s}, u"got one and {2}"},
        {u"no args {0}", {}, u"no args {0}"},
        {u"{} {x} {-1} { {0", {u"a"_s}, u"{} {x} {-1} { {0"},
        {u"}{0}{", {u"a"_s}, u"}a{"},
        // Odd spacing is the message's own.
        {u"The asset {0} is not the Data Storage ", {u"Cart"_s}, u"The asset Cart is not the Data Storage "},
        {u"  two  spaces\t{0}  ", {u""_s}, u"  two  spaces\t  "},
        // An argument's own braces are not expanded again.
        {u"{0} {1}", {u"{1}"_s, u"b"_s}, u"{1} b"},
        {u"", {u"a"_s}, u""},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(Log::Format(QStringView(c.format), c.args), QString::fromUtf16(c.expected))
            << QString::fromUtf16(c.format).toStdString();
}

enum class Mood { Calm = 0, Angry = 7 };

TEST(LogTest, ArgumentTexts)
{
    LogCapture log;
    // An enum prints as its number, so Mood::Angry gives 7, and the uint8_t prints as 200 rather
    // than as a character.
    Log::Info(u"{0}|{1}|{2}|{3}|{4}", 42, -7LL, std::uint8_t(200), std::size_t(12345678901ULL), Mood::Angry);
    // Floats print as the short decimal that was written, so 0.1f gives 0.1 and not 0.10000000149,
    // the digits of its value as a double.
    Log::Info(u"{0}|{1}|{2}|{3}|{4}|{5}|{6}", 3.0f, 0.1f, -0.25f, 1e-7f, 1.5e10f, 0.1, 16777216.0f);
    Log::Info(u"{0}|{1}", true, false);
    Log::Info(u"{0}|{1}|{2}|{3}", u"view"_s, "bytes", std::string("std"), QStringView(u"viewed"));
    EXPECT_EQ(log.Texts(),
        (QStringList{
            u"42|-7|200|12345678901|7"_s,
            u"3|0.1|-0.25|1e-07|1.5e+10|0.1|16777216"_s,
            u"True|False"_s,
            u"view|bytes|std|viewed"_s,
        }));
}

TEST(LogTest, CapturesSeeEveryLevelWhileTheyLive)
{
    std::optional<LogCapture> early;
    Log::Info(u"before any capture");
    early.emplace();
    Log::Info(u"info {0}", 1);
    {
        LogCapture inner;
        Log::Warning(u"warning {0}", 2);
        Log::Error(u"error {0}", 3);
        EXPECT_EQ(inner.Texts(), (QStringList{u"warning 2"_s, u"error 3"_s}));
    }
    // The inner capture is gone by now, so only the outer one gets this second "error 3".
    Log::Error(u"error {0}", 3);

    // info 1, warning 2 and error 3 twice: nested captures both receive a line, neither takes it
    // from the other.
    ASSERT_EQ(early->Lines().size(), 4u);
    EXPECT_EQ(early->Lines()[0].level, LogLevel::Info);
    EXPECT_EQ(early->Lines()[1].level, LogLevel::Warning);
    EXPECT_EQ(early->Lines()[2].level, LogLevel::Error);
    EXPECT_EQ(early->Texts(LogLevel::Info), QStringList{u"info 1"_s});
    EXPECT_EQ(early->Texts(LogLevel::Warning), QStringList{u"warning 2"_s});
    EXPECT_EQ(early->Texts(LogLevel::Error), (QStringList{u"error 3"_s, u"error 3"_s}));
    EXPECT_EQ(early->Count(u"error 3"_s), 2);
    EXPECT_TRUE(early->Contains(u"info 1"_s));
    EXPECT_FALSE(early->Contains(u"before any capture"_s));
    // Contains() compares whole texts, and "info" is only a part of "info 1".
    EXPECT_FALSE(early->Contains(u"info"_s));

    early->Clear();
    EXPECT_TRUE(early->Lines().empty());
    Log::Warning(u"after clear");
    EXPECT_EQ(early->Texts(), QStringList{u"after clear"_s});
}

} // namespace
