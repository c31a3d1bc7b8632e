// The two system-wide keys over grabs in memory: each press posts its one notification after the press has been
// handled, a second registration grabs nothing more, a refused grab is named on the console (the summon key then
// falls back to Ctrl+Alt+Space, which the sidebar's keycap shows) and off X11 nothing is grabbed.

#include "FakeHotKeys.h"
#include "GlobalHotKey.h"
#include "MainWindow/SidebarLooks.h"
#include "Notifications/UiNotificationCenter.h"

#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each test's GlobalHotKey is a local variable, so it is destroyed before the port, the
// notification centre and the lists it works with.
class GlobalHotKeyTest : public testing::Test {
protected:
    GlobalHotKeyTest()
    {
        for (QStringView name : {GlobalHotKey::kSummon, GlobalHotKey::kKeyboard}) {
            notifications.addObserver(name, nullptr, [this, name](const QVariant& object) {
                posted << name.toString();
                EXPECT_FALSE(object.isValid()) << "the keys' notifications carry no object";
            });
        }
    }
    // Registers nothing by itself, so a test can first set what the port refuses, or switch X11
    // off, and then call registerKeys.
    GlobalHotKey keys()
    {
        return GlobalHotKey(port, notifications, [this](const QString& l) { lines << l; });
    }
    static void settle()
    {
        // Several turns, so that a notification queued by work that was itself queued still
        // arrives.
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }

    FakeHotKeys port;
    UiNotificationCenter notifications;
    QStringList posted;
    QStringList lines;
};

TEST_F(GlobalHotKeyTest, EachKeyPostsItsOwnNotificationOnceAfterThePress)
{
    struct Case {
        const char* name;
        HotKeyChord chord;
        QString posted;
    };
    const Case cases[] = {
        {"Alt+Space", GlobalHotKey::kSummonChord, u"com.orvanel.ui.hotKeySummon"_s},
        {"Alt+Shift+Space", GlobalHotKey::kKeyboardChord, u"com.orvanel.ui.encocheClavier"_s},
    };
    GlobalHotKey hotKeys = keys();
    hotKeys.registerKeys();
    EXPECT_TRUE(lines.isEmpty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list accumulates across cases; cleared, it must then hold exactly one name, which
        // catches both a double post and the other key's notification.
        posted.clear();
        ASSERT_TRUE(port.press(c.chord));
        EXPECT_TRUE(posted.isEmpty()) << "observers run only after the press has returned";
        settle();
        EXPECT_EQ(posted, QStringList{c.posted});
    }
}

TEST_F(GlobalHotKeyTest, ASecondRegistrationGrabsNothingMore)
{
    GlobalHotKey hotKeys = keys();
    hotKeys.registerKeys();
    hotKeys.registerKeys();
    ASSERT_EQ(port.grabs.size(), 2U);
    // Two attempts and not four: the second call does not even try the port again.
    EXPECT_EQ(port.attempts, 2);
    // Written out rather than taken from the constants, so a changed chord is noticed. The summon
    // key is grabbed first.
    EXPECT_EQ(port.grabs[0].second, (HotKeyChord{0x20, HotKeyChord::alt}));
    EXPECT_EQ(port.grabs[1].second, (HotKeyChord{0x20, HotKeyChord::alt | HotKeyChord::shift}));
    port.press(GlobalHotKey::kSummonChord);
    settle();
    EXPECT_EQ(posted.size(), 1) << "one handler, however often registered";
}

TEST_F(GlobalHotKeyTest, AKeyHeldByTheWindowManagerIsNamedWhileTheOtherWorks)
{
    // Set before registration, since that is when the grabs are tried.
    port.heldElsewhere = {GlobalHotKey::kKeyboardChord};
    GlobalHotKey hotKeys = keys();
    hotKeys.registerKeys();
    EXPECT_EQ(lines, QStringList{u"Raccourci Alt+Maj+Espace déjà pris par une autre application."_s});
    EXPECT_FALSE(port.press(GlobalHotKey::kKeyboardChord));
    EXPECT_TRUE(port.press(GlobalHotKey::kSummonChord));
    settle();
    EXPECT_EQ(posted, QStringList{u"com.orvanel.ui.hotKeySummon"_s});
    // Asked of the class and not of hotKeys, as the keycap's label is, so the answer is shared by
    // the whole process. A refused keyboard key must leave it false: only the summon key has a
    // fallback.
    EXPECT_FALSE(GlobalHotKey::summonFallsBack());
    EXPECT_EQ(SidebarLooks::hotKey(), u"Alt+Espace"_s);
}

TEST_F(GlobalHotKeyTest, OffX11NothingIsGrabbedAndOneLineSaysSo)
{
    port.x11 = false;
    GlobalHotKey hotKeys = keys();
    hotKeys.registerKeys();
    hotKeys.registerKeys();
    EXPECT_EQ(port.attempts, 0);
    // Exactly one line although registration was called twice.
    EXPECT_EQ(lines, QStringList{u"Raccourcis globaux indisponibles : ce bureau n'est pas un bureau X11."_s});
}

TEST_F(GlobalHotKeyTest, ARefusedSummonKeyFallsBackToCtrlAltSpaceAndTheKeycapFollows)
{
    port.heldElsewhere = {GlobalHotKey::kSummonChord};
    GlobalHotKey hotKeys = keys();
    hotKeys.registerKeys();
    EXPECT_EQ(lines, QStringList{u"Raccourci Alt+Espace déjà pris par une autre application : Ctrl+Alt+Espace à la "
                                 u"place."_s});
    EXPECT_FALSE(port.press(GlobalHotKey::kSummonChord));
    // The replacement chord posts the same summon notification as the usual one, so observers need
    // not know which was pressed.
    ASSERT_TRUE(port.press(HotKeyChord{0x20, HotKeyChord::control | HotKeyChord::alt}));
    ASSERT_TRUE(port.press(GlobalHotKey::kKeyboardChord));
    settle();
    EXPECT_EQ(posted, (QStringList{u"com.orvanel.ui.hotKeySummon"_s, u"com.orvanel.ui.encocheClavier"_s}));
    EXPECT_TRUE(GlobalHotKey::summonFallsBack());
    EXPECT_EQ(SidebarLooks::hotKey(), u"Ctrl+Alt+Espace"_s);
}

TEST_F(GlobalHotKeyTest, BothSummonKeysRefusedAreEachNamed)
{
    port.heldElsewhere = {GlobalHotKey::kSummonChord, GlobalHotKey::kSummonFallbackChord};
    GlobalHotKey hotKeys = keys();
    hotKeys.registerKeys();
    // Fatal, because the second line is indexed next. That line names no replacement, as there is
    // none left to try.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1], u"Raccourci Ctrl+Alt+Espace déjà pris par une autre application."_s);
    // The remaining grab is the keyboard key: losing both summon chords does not stop it from
    // being registered.
    EXPECT_EQ(port.grabs.size(), 1U);
    EXPECT_TRUE(port.press(GlobalHotKey::kKeyboardChord));
}

}  // namespace
