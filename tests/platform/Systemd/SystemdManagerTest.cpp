// The D-Bus client of a systemd manager against a fake manager on a private bus: what each read sends and decodes,
// what each gesture reports, and a manager that does not answer in time or is not there at all.

#include "Systemd/SystemdManager.h"

#include "FakeSystemdManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using testing::ElementsAre;
using Outcome = SystemdManager::Outcome;

namespace {

// Builds a row in which only the name and the active state vary. The two paths must be valid D-Bus
// object paths for the row to travel over the bus; "/" as the job path stands for no queued job.
UnitRow loaded(const QString& name, const QString& active)
{
    return UnitRow{.name = name,
                   .description = u"d"_s,
                   .loadState = u"loaded"_s,
                   .activeState = active,
                   .subState = u"running"_s,
                   .unitPath = QDBusObjectPath(u"/org/freedesktop/systemd1/unit/x"_s),
                   .jobPath = QDBusObjectPath(u"/"_s)};
}

// GoogleTest builds a new fixture for each test, so each one has its own bus and fake, and the
// lists of recorded calls start empty.
class ManagerOnABus : public testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so a missing dbus-daemon shows up
    // as this message rather than as a series of failed calls.
    void SetUp() override { ASSERT_TRUE(bus.isRunning()) << "dbus-daemon could not start a private bus"; }
    FakeSystemdBus bus;
};

}  // namespace

TEST_F(ManagerOnABus, ReadsUnitFilesStatesAndLoadedUnits)
{
    // c.mount is there to be filtered out: the request below asks for services and timers, and the
    // answer must hold just a.service and b.timer.
    bus.fake().set({.unitFiles = {{u"/etc/systemd/system/a.service"_s, u"enabled"_s},
                                  {u"/usr/lib/systemd/system/b.timer"_s, u"disabled"_s},
                                  {u"/usr/lib/systemd/system/c.mount"_s, u"static"_s}},
                    .units = {loaded(u"a.service"_s, u"active"_s), loaded(u"b.timer"_s, u"inactive"_s)}});
    const auto manager = bus.manager();

    const auto files = manager->listUnitFiles({}, {u"*.service"_s, u"*.timer"_s});
    ASSERT_TRUE(files);
    EXPECT_THAT(*files, ElementsAre(UnitFileRow{u"/etc/systemd/system/a.service"_s, u"enabled"_s},
                                    UnitFileRow{u"/usr/lib/systemd/system/b.timer"_s, u"disabled"_s}));
    EXPECT_EQ(manager->unitFileState(u"b.timer"_s), u"disabled"_s);
    EXPECT_EQ(manager->unitFileState(u"none.service"_s), std::nullopt);  // the manager's error: no state to give

    const auto units = manager->listUnits();
    ASSERT_TRUE(units);
    ASSERT_EQ(units->size(), 2u);
    EXPECT_EQ((*units)[0].name, u"a.service"_s);
    EXPECT_EQ((*units)[0].activeState, u"active"_s);
    EXPECT_EQ((*units)[1].activeState, u"inactive"_s);

    // The whole record is compared in order, so a repeated or extra call would fail too. The
    // double space in the first entry comes from the empty list of states, sent before the
    // patterns.
    EXPECT_THAT(bus.fake().calls(),
                ElementsAre("ListUnitFilesByPatterns  *.service,*.timer", "GetUnitFileState b.timer",
                            "GetUnitFileState none.service", "ListUnits"));
}

TEST_F(ManagerOnABus, EachGestureSaysWhetherTheManagerDidIt)
{
    const auto manager = bus.manager();
    EXPECT_TRUE(manager->enableUnitFiles({u"a.service"_s}).done());
    EXPECT_TRUE(manager->disableUnitFiles({u"a.service"_s}).done());
    EXPECT_TRUE(manager->startUnit(u"a.service"_s).done());
    EXPECT_TRUE(manager->stopUnit(u"a.service"_s).done());
    EXPECT_TRUE(manager->reload().done());
    // The callers pass no job mode, so "replace" is what the client adds to a start or a stop.
    // Reload appears once, for the explicit request: enabling and disabling do not trigger it
    // here.
    EXPECT_THAT(bus.fake().calls(), ElementsAre("EnableUnitFiles a.service", "DisableUnitFiles a.service",
                                                "StartUnit a.service replace", "StopUnit a.service replace", "Reload"));

    // The fake changes its behaviour while the same client stays connected. The error text set
    // here must come back unchanged in the outcome, as the next check expects.
    bus.fake().set(
        {.refuse = {{u"StartUnit"_s, u"Unit a.service has a bad unit file setting."_s}}, .carriesInstallInfo = false});
    EXPECT_EQ(manager->startUnit(u"a.service"_s),
              (Outcome{Outcome::Kind::refused, u"Unit a.service has a bad unit file setting."_s}));
    // Enabling a unit whose [Install] says nothing changes nothing: not done.
    EXPECT_EQ(manager->enableUnitFiles({u"a.service"_s}).kind, Outcome::Kind::refused);
    // The refusal concerns StartUnit alone, so stopping still succeeds.
    EXPECT_TRUE(manager->stopUnit(u"a.service"_s).done());
}

TEST_F(ManagerOnABus, AManagerThatDoesNotAnswerInTimeCountsAsAbsent)
{
    bus.fake().set({.unitFiles = {{u"/etc/systemd/system/a.service"_s, u"enabled"_s}},
                    .silent = {u"ListUnitFilesByPatterns"_s, u"ListUnits"_s, u"DisableUnitFiles"_s}});
    // The short limit keeps the test quick, since the calls to silent methods wait until it runs
    // out.
    const auto manager = bus.manager(150ms);
    // Nothing, rather than an empty list: an empty list would claim that the manager answered and
    // has no unit files.
    EXPECT_EQ(manager->listUnitFiles({}, {}), std::nullopt);
    EXPECT_EQ(manager->listUnits(), std::nullopt);
    // A timeout is reported as noAnswer, distinct from refused, with a fixed text since no reply
    // brought one.
    EXPECT_EQ(manager->disableUnitFiles({u"a.service"_s}),
              (Outcome{Outcome::Kind::noAnswer, u"aucun gestionnaire systemd ne répond"_s}));
    EXPECT_EQ(manager->unitFileState(u"a.service"_s), u"enabled"_s);  // the other methods still answer
}

TEST(ManagerNotThere, NoManagerOnTheBusAndNoBusAtAllReadAsAbsent)
{
    PrivateBus empty;
    ASSERT_TRUE(empty.isRunning());
    // The connection itself works, but no service on this bus owns the manager's name.
    DBusSystemdManager nobody(empty.connect(u"nobody"_s));
    EXPECT_EQ(nobody.listUnitFiles({}, {}), std::nullopt);
    EXPECT_EQ(nobody.reload().kind, Outcome::Kind::noAnswer);

    // No socket exists at this path, so the connection itself fails. Reads and gestures must still
    // return the same answers as for a bus without a manager, so callers need no separate case.
    DBusSystemdManager noBus(QDBusConnection::connectToBus(u"unix:path=/nonexistent/bus"_s, u"no-bus"_s));
    EXPECT_EQ(noBus.listUnits(), std::nullopt);
    EXPECT_EQ(noBus.startUnit(u"a.service"_s).kind, Outcome::Kind::noAnswer);
}
