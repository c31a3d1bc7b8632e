// The first-generation Security page over the application's store on a throw-away home: shown after the warm-up's
// check has ended, it starts none of its own but takes the startup figures and the assistant's surface.

#include "Settings/SettingsViewModel.h"
#include "AI/AISurfaceRegistry.h"
#include "Defaults/Defaults.h"
#include "MainWindow/OrvanelStore.h"
#include "ManualClock.h"
#include "Security/Views/SecurityLumenoPage.h"
#include "TempHome.h"
#include "XPC/AgentConnection.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(SecurityLumenoPageLive, ShownAfterTheWarmUpsCheckStartsNone)
{
    TempHome home;
    ManualClock clock;
    Defaults defaults{Defaults::kStandardSuite, home.configHome() / "Orvanel"};
    AgentConnection::Options never;
    never.socketPath = home.runtimeDir() / "agent.sock";
    AgentConnection client{defaults, clock, never};
    OrvanelStore store(OrvanelStoreFactories::forApplication(
                           client, clock, SettingsViewModel::Setup::forApplication(defaults, nullptr)),
                       clock);
    SecurityLumenoViewModel& model = store.securityLumeno();
    int started = 0;
    QObject::connect(&model, &SecurityLumenoViewModel::isLoadingChanged, [&] {
        if (model.isLoading()) ++started;
    });
    store.startBackgroundWarmup(nullptr);
    ASSERT_TRUE(model.isLoading());
    QSignalSpy loading(&model, &SecurityLumenoViewModel::isLoadingChanged);
    while (model.isLoading()) ASSERT_TRUE(loading.wait(60'000));
    QCoreApplication::processEvents();

    AISurfaceRegistry surfaces;
    SecurityLumenoHost host(
        {.model = &model, .startup = &store.startup(), .defaults = &defaults, .clock = &clock, .surfaces = &surfaces});
    SecurityLumenoContent page;
    page.setHost(&host);
    page.appear();
    QCoreApplication::processEvents();
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(model.startupMeasured());
    EXPECT_EQ(surfaces.active, &model);
    EXPECT_FALSE(page.showsFullLoader());
    EXPECT_EQ(page.scanText(), QStringLiteral("contrôlé à l'instant"));
    // Let the startup load the page started end before the store goes.
    QSignalSpy entries(&store.startup(), &StartupViewModel::loadedChanged);
    while (!store.startup().loaded()) ASSERT_TRUE(entries.wait(60'000));
}
