// The notch factory's now-playing source on this system: the players of the session bus (a private one here).

#include "V5FabriqueDeLEncocheDuSysteme.h"

#include "FakeMprisPlayer.h"
#include "PrivateBus.h"
#include "ProvidedEnvironment.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(V5FabriqueDeLEncocheDuSysteme, TheMediaSourceShowsWhatTheSessionsPlayersPlay)
{
    PrivateBus bus;
    REQUIRE_PROVIDED(bus.isRunning(), "dbus-daemon is needed");
    // The session bus is connected on first use, which comes after this.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8().constData(), 1);
    FakeMprisPlayers players(bus.address());
    ASSERT_TRUE(players.add(QStringLiteral("lecteur")));

    V5FabriqueDeLEncocheDuSysteme fabrique({});
    V5FabriqueDeLEncoche::Media* media = fabrique.media();
    ASSERT_NE(media, nullptr);
    EXPECT_EQ(fabrique.media(), media);  // one source for the factory's life
    media->demarrer();
    ASSERT_TRUE(QTest::qWaitFor([&] { return media->courant().has_value(); }, 5000));
    EXPECT_EQ(media->courant()->titre, QStringLiteral("Titre de lecteur"));
    media->arreter();
}

}  // namespace
