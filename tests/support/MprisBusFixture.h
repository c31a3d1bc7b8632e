#pragma once
// Media players on a private session bus and a client reading them; skipped where no dbus-daemon can be started.

#include "FakeMprisPlayer.h"
#include "Media/MprisClient.h"
#include "PrivateBus.h"
#include "ProvidedEnvironment.h"

#include <gtest/gtest.h>

#include <optional>

class MprisBusFixture : public testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_PROVIDED(bus.isRunning(), "dbus-daemon is needed");
        players.emplace(bus.address());
        client.emplace(bus.connect(QStringLiteral("client")));
    }
    // The client goes before the players it reads.
    void TearDown() override
    {
        client.reset();
        players.reset();
    }

    PrivateBus bus;
    std::optional<FakeMprisPlayers> players;
    std::optional<MprisClient> client;
};
