/*
 * Checks how the desktop's animation setting becomes a reduce-motion preference, from parsing the
 * text to asking for it through a real child process and through a fake runner. The sense is
 * inverted on the way: animations on means reduce motion off. An answer is yes, no or not
 * available, hence an optional; the asking tests wrap it in a second optional that tells whether
 * the callback has run.
 */
#include "Appearance/MotionPreference.h"
#include "FakeCommandRunner.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

TEST(MotionPreference, GsettingsAnswerIsReadAsReduceMotion)
{
    // Surrounding white space is dropped, but the word must then match whole: "  false  \r\n"
    // gives true, while "truefalse" and a quoted 'false' give no answer.
    const std::pair<const char*, std::optional<bool>> cases[] = {
        {"true\n", false},           {"false\n", true},           {"  false  \r\n", true},
        {"", std::nullopt},          {"'false'\n", std::nullopt}, {"No such key “enable-animations”\n", std::nullopt},
        {"truefalse", std::nullopt},
    };
    for (const auto& [output, reduce] : cases)
        EXPECT_EQ(MotionPreference::parseEnableAnimations(output), reduce) << output;
}

TEST(MotionPreference, OverrideTakesOnlyOneOrZero)
{
    // Unlike the desktop's setting, the override is not inverted: "1" asks for reduced motion.
    EXPECT_EQ(MotionPreference::parseOverride("1"), true);
    EXPECT_EQ(MotionPreference::parseOverride("0"), false);
    EXPECT_EQ(MotionPreference::parseOverride(nullptr), std::nullopt);
    EXPECT_EQ(MotionPreference::parseOverride(""), std::nullopt);
    EXPECT_EQ(MotionPreference::parseOverride("yes"), std::nullopt);
}

namespace {
// PATH holds only `folder` while it lives.
class PathOverride {
public:
    // Changes the environment of the whole process, which the tool started by askDesktop() is
    // looked up in.
    explicit PathOverride(const QString& folder) : m_saved(qgetenv("PATH")) { qputenv("PATH", folder.toLocal8Bit()); }
    ~PathOverride() { qputenv("PATH", m_saved); }

private:
    QByteArray m_saved;
};

// An empty outer optional means that no callback came in time, an empty inner one that it came
// without an answer.
std::optional<std::optional<bool>> askAndWait()
{
    QObject context;
    std::optional<std::optional<bool>> answer;
    MotionPreference::askDesktop(&context, [&](std::optional<bool> reduce) { answer = reduce; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
    return answer;
}
}  // namespace

TEST(MotionPreference, DesktopIsAskedThroughGsettingsWithoutBlocking)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const PathOverride path(folder.path());
    EXPECT_EQ(askAndWait(), std::optional<std::optional<bool>>(std::optional<bool>()));  // no tool: not available

    // A stand-in tool that answers as GNOME does when animations are off, and checks its arguments.
    QFile tool(folder.filePath(QStringLiteral("gsettings")));
    ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
    // Works with PATH reduced to this folder, as the shell has a full path and the rest is built
    // into it. Wrong arguments print nothing.
    tool.write("#!/bin/sh\n"
               "[ \"$1 $2 $3\" = \"get org.gnome.desktop.interface enable-animations\" ] || exit 1\n"
               "echo false\n");
    // Linux refuses to run a file still open for writing, and closing also flushes the script.
    tool.close();
    tool.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(askAndWait(), std::optional<std::optional<bool>>(true));
}

TEST(MotionPreference, DesktopQuestionGoesThroughTheCommandRunner)
{
    FakeCommandRunner tools;
    const std::vector<std::string> argv = {"gsettings", "get", "org.gnome.desktop.interface", "enable-animations"};
    const auto ask = [&] {
        QObject context;
        std::optional<std::optional<bool>> answer;
        MotionPreference::askDesktop(&context, tools, [&](std::optional<bool> reduce) { answer = reduce; });
        EXPECT_FALSE(answer.has_value());  // never answered on the spot
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
        // Flattens the two layers; a callback that never came has already failed the check above.
        return answer.value_or(std::nullopt);
    };
    tools.reply(argv, "false\n");
    EXPECT_EQ(ask(), true);
    // The output is well formed, so the missing answer can only come from the duration.
    tools.reply(argv, {.out = "true\n", .duration = std::chrono::seconds(11)});  // hung past its 10 s
    EXPECT_EQ(ask(), std::nullopt);
    tools.reply(argv, "No such schema\n", 1);
    EXPECT_EQ(ask(), std::nullopt);
    for (const auto& call : tools.calls()) {
        EXPECT_EQ(call.argv, argv);
        EXPECT_EQ(call.timeout, kDefaultToolTimeout);
    }
}
