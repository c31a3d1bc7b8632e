// The first-generation process page's state over the real process model, a scripted reading, the fake desktop
// and signal layers and a clock moved by hand: what each appearance does, when a capture happens, the live
// figures, the names alive beside programs, pins, names marked normal and the relaunch.

#include "ProcessLumenoFixture.h"

#include "Proc/ProcessTable.h"

#include <QProcess>

TEST_F(ProcessLumeno, EachAppearanceRegistersTheSurfaceButPollingStartsOnceAndAFilledCaptureStays)
{
    read({worker(101, "outil", 1)}, {});
    QSignalSpy polling(&m_model, &ProcessViewModel::isPollingChanged);
    QSignalSpy captures(&state(), &ProcessLumenoState::snapshotChanged);
    state().appear();
    settle();
    EXPECT_TRUE(m_model.isPolling());
    EXPECT_EQ(m_surfaces.active, static_cast<AISurface*>(&m_model));
    // The empty capture and the list's first filling may land as one: either way the list is captured.
    const qsizetype first = captures.count();
    ASSERT_GE(first, 1);
    EXPECT_EQ(ids(state().snapshot().background), QStringList{u"orphan_outil"_s});

    m_surfaces.active = nullptr;
    state().appear();
    settle();
    EXPECT_EQ(m_surfaces.active, static_cast<AISurface*>(&m_model));
    EXPECT_EQ(polling.count(), 1);
    EXPECT_EQ(captures.count(), first) << "a filled capture is not taken again at an appearance";
}

TEST_F(ProcessLumeno, TheFirstNonEmptyListCapturesOnceAndLaterReadingsDoNot)
{
    QSignalSpy captures(&state(), &ProcessLumenoState::snapshotChanged);
    state().appear();
    settle();
    ASSERT_EQ(captures.count(), 1);
    EXPECT_EQ(state().snapshot().totalProcess(), 0);

    read({worker(101, "outil", 1)});
    poll();
    EXPECT_EQ(captures.count(), 2);
    EXPECT_EQ(state().snapshot().totalProcess(), 1);
    read({worker(101, "outil", 1), worker(102, "autre", 1)});
    poll();
    EXPECT_EQ(captures.count(), 2) << "only the first filling captures";
    EXPECT_EQ(state().snapshot().totalProcess(), 1);
}

TEST_F(ProcessLumeno, TheEightSecondCheckRecapturesOnlyWhileNoApplicationWorks)
{
    struct Case {
        double cpu;
        bool reduceMotion;
        bool recaptures;
    };
    for (const Case c : {Case{0.4, false, true}, Case{0.4, true, true}, Case{0.5, false, false}}) {
        m_state.reset();
        m_reduceMotion = c.reduceMotion;
        read({worker(201, "atelier", c.cpu)}, {application(201, u"org.exemple.Atelier.desktop"_s)});
        m_model.startPolling();
        poll();
        advance(0.5s);  // the page appears between two seconds
        QSignalSpy captures(&state(), &ProcessLumenoState::snapshotChanged);
        state().appear();
        settle();
        ASSERT_EQ(captures.count(), 1);
        ASSERT_EQ(ids(state().snapshot().apps), QStringList{u"org.exemple.Atelier.desktop"_s});
        advance(7.75s);
        EXPECT_EQ(captures.count(), 1);
        // Due 8 s after, the check waits for the tick, so its capture changes the page with that second.
        advance(0.5s);
        EXPECT_EQ(captures.count(), 1) << "off the tick";
        QSignalSpy ticks(&state(), &ProcessLumenoState::timeChanged);
        advance(0.25s);
        EXPECT_EQ(ticks.count(), 1);
        EXPECT_EQ(captures.count(), c.recaptures ? 2 : 1) << c.cpu;
        advance(10s);
        EXPECT_EQ(captures.count(), c.recaptures ? 2 : 1) << "once";
        if (c.recaptures) {
            const ProcessLumenoAnimation expected =
                c.reduceMotion ? ProcessLumenoAnimation{}
                               : ProcessLumenoAnimation{ProcessLumenoAnimation::Curve::standard, 0.2};
            EXPECT_EQ(state().lastAnimation(), expected);
        }
    }
}

// Each reading of the model shows at the first tick after it, wherever it lands in its second, and the stamp then
// reads the age of the reading whose figures are on screen: never a newer reading's while older figures show. The
// footer's programs at work and zombies are that reading's too.
TEST_F(ProcessLumeno, EachReadingShowsAtTheFirstTickThreeSecondsAfterTheLastRefreshWithTheAgeOfTheFiguresShown)
{
    for (const double landsAt : {0.0, 0.4, 0.99}) {
        m_state.reset();
        read({worker(301, "premier", 1), worker(302, "second", 2)});
        m_model.startPolling();
        poll();
        state().appear();
        settle();
        const ProcessGroup captured = state().snapshot().background.front();
        ASSERT_EQ(ids(state().snapshot().background), (QStringList{u"orphan_second"_s, u"orphan_premier"_s}));
        const Date firstReading = m_model.lastPollDate();
        ASSERT_EQ(state().measuredAt(), firstReading);
        QSignalSpy refreshes(&state(), &ProcessLumenoState::liveChanged);
        QSignalSpy ticks(&state(), &ProcessLumenoState::timeChanged);

        // Ticks without a new reading count the age up and change no figure, 3 s on as well.
        for (int second = 1; second <= 3; ++second) {
            advance(1s);
            EXPECT_EQ(refreshes.count(), 0) << landsAt;
            EXPECT_EQ(ticks.count(), second) << landsAt;
            EXPECT_TRUE(state().footer().freshness.endsWith(u"il y a %1 s"_s.arg(second)))
                << state().footer().freshness.toStdString();
        }

        // The model's next reading, 3 s after the one shown, somewhere in its second: "second" is gone, "premier"
        // works harder, "nouveau" and "troisieme" work, "fantome" is a zombie. Nothing shows until the tick.
        SystemProcess zombie = worker(304, "fantome", 0);
        zombie.isZombie = true;
        advance(std::chrono::duration<double>(landsAt));
        read({worker(301, "premier", 40), worker(303, "nouveau", 5), worker(305, "troisieme", 3), zombie});
        m_model.tick();
        settle();
        EXPECT_EQ(refreshes.count(), 0) << landsAt;
        EXPECT_EQ(state().measuredAt(), firstReading) << "the figures shown are still the first reading's";
        EXPECT_TRUE(state().footer().counts.contains(u" · 2 actifs · "_s)) << state().footer().counts.toStdString();
        EXPECT_EQ(state().footer().alertSuffix, QString()) << "no zombie in the reading shown";
        advance(std::chrono::duration<double>(1 - landsAt));
        EXPECT_TRUE(state().footer().counts.contains(u" · 3 actifs · "_s)) << state().footer().counts.toStdString();
        EXPECT_EQ(state().footer().alertSuffix, u" · 1 zombie"_s);
        EXPECT_EQ(refreshes.count(), 1) << landsAt;
        EXPECT_EQ(ticks.count(), 4) << landsAt;
        EXPECT_EQ(state().measuredAt(), m_model.lastPollDate()) << landsAt;
        EXPECT_EQ(state().lastLiveRefresh(), m_clock.wallNow());
        const QString age = landsAt == 0 ? u"il y a 1 s"_s : u"il y a 0 s"_s;
        EXPECT_TRUE(state().footer().freshness.endsWith(age)) << state().footer().freshness.toStdString();
        EXPECT_EQ(ids(state().snapshot().background), (QStringList{u"orphan_second"_s, u"orphan_premier"_s}))
            << "the order is the capture's";
        const ProcessGroup& premier = state().snapshot().background[1];
        EXPECT_DOUBLE_EQ(state().live(premier).children.front().cpuPercent, 40) << "the reading the stamp dates";
        EXPECT_EQ(state().live(captured), captured) << "a vanished group keeps its captured figures";
        EXPECT_TRUE(state().liveByID().contains(u"orphan_nouveau"_s));
        EXPECT_FALSE(state().snapshot().families.contains(u"orphan_nouveau"_s)) << "a new group waits for a capture";

        // The next ticks count that reading's age up, one second each, and show no figure again.
        advance(1s);
        EXPECT_EQ(refreshes.count(), 1) << landsAt;
        const QString older = landsAt == 0 ? u"il y a 2 s"_s : u"il y a 1 s"_s;
        EXPECT_TRUE(state().footer().freshness.endsWith(older)) << state().footer().freshness.toStdString();

        // A tick that comes early, 2.9 s after the refresh, shows no newer reading; the one at 3 s does.
        if (landsAt > 0.9) continue;
        advance(1s);
        advance(std::chrono::duration<double>(landsAt));
        read({worker(301, "premier", 70), worker(303, "nouveau", 5)});
        m_model.tick();
        settle();
        EXPECT_TRUE(state().footer().counts.contains(u" · 3 actifs · "_s)) << state().footer().counts.toStdString();
        const Date third = m_model.lastPollDate();
        ASSERT_NE(third, state().measuredAt()) << landsAt;
        advance(std::chrono::duration<double>(0.9 - landsAt));
        state().tick();
        EXPECT_EQ(refreshes.count(), 1) << landsAt;
        EXPECT_NE(state().measuredAt(), third) << landsAt;
        advance(0.1s);
        EXPECT_EQ(refreshes.count(), 2) << landsAt;
        EXPECT_EQ(state().measuredAt(), third) << landsAt;
        EXPECT_TRUE(state().footer().counts.contains(u" · 2 actifs · "_s)) << state().footer().counts.toStdString();
        EXPECT_EQ(state().footer().alertSuffix, QString());
        EXPECT_DOUBLE_EQ(state().live(premier).children.front().cpuPercent, 70) << landsAt;
        const QString thirdAge = landsAt == 0 ? u"il y a 1 s"_s : u"il y a 0 s"_s;
        EXPECT_TRUE(state().footer().freshness.endsWith(thirdAge)) << state().footer().freshness.toStdString();
    }
}

// While on screen, the list follows the machine by itself: once the capture is 15 s old, a live refresh that finds
// a program started or gone captures again, but never while the pointer rests on a row. The freshness the page
// shows is the age of the figures, the model's reading shown, not of the capture.
TEST_F(ProcessLumeno, AListBehindTheMachineIsCapturedAgainByItselfButNotUnderThePointer)
{
    read({worker(301, "premier", 1), worker(302, "second", 2)});
    m_model.startPolling();
    settle();
    state().appear();
    settle();
    for (int i = 0; i < 3; ++i) poll();  // past the appearance's 8-s check
    QSignalSpy captures(&state(), &ProcessLumenoState::snapshotChanged);
    const Date capturedAt = state().snapshotAt();

    // Nothing came or went: the capture stays however old it is, and the figures' age stays that of the reading.
    for (int i = 0; i < 6; ++i) poll();
    advance(3s);  // a tick 3 s after the last refresh has shown the latest reading
    EXPECT_EQ(captures.count(), 0);
    EXPECT_EQ(state().measuredAt(), m_model.lastPollDate());
    EXPECT_TRUE(state().footer().freshness.endsWith(u"il y a 3 s"_s)) << state().footer().freshness.toStdString();

    // "second" ends and "nouveau" starts while the pointer rests on a row: nothing moves.
    state().setHoveredID(u"orphan_premier"_s);
    read({worker(301, "premier", 1), worker(303, "nouveau", 5)});
    poll();
    poll();
    EXPECT_TRUE(state().captureIsBehind());
    EXPECT_EQ(captures.count(), 0);
    EXPECT_EQ(state().snapshotAt(), capturedAt);

    // The pointer leaves: the next refresh captures the machine as it is.
    state().setHoveredID(std::nullopt);
    poll();
    EXPECT_EQ(captures.count(), 1);
    EXPECT_EQ(ids(state().snapshot().background), (QStringList{u"orphan_nouveau"_s, u"orphan_premier"_s}));
    EXPECT_FALSE(state().captureIsBehind());

    // A change within 15 s of that capture waits until the capture is that old.
    read({worker(301, "premier", 1)});
    poll();
    EXPECT_EQ(captures.count(), 1);
    for (int i = 0; i < 5; ++i) poll();
    EXPECT_EQ(captures.count(), 2);
    EXPECT_EQ(ids(state().snapshot().background), QStringList{u"orphan_premier"_s});
}

// A tick that captures again tells its change only with the capture's; a capture still out at the next tick does
// not hold that one too: the figures and the second show, and the capture follows alone.
TEST_F(ProcessLumeno, ATickWaitsForItsCaptureButNotPastTheNextTick)
{
    std::vector<std::function<void()>> held;
    m_background = [&held](std::function<void()> work) { held.push_back(std::move(work)); };
    const auto release = [&] {
        while (!held.empty()) {
            const std::function<void()> work = std::move(held.front());
            held.erase(held.begin());
            work();
            settle();
        }
    };
    read({worker(301, "premier", 1)});
    m_model.startPolling();
    settle();
    state().appear();
    for (int i = 0; i < 8; ++i) {
        release();
        poll();  // past the 8-s check and its capture, which then grows more than 15 s old
    }
    release();
    ASSERT_EQ(ids(state().snapshot().background), QStringList{u"orphan_premier"_s});
    read({worker(301, "premier", 1), worker(303, "nouveau", 5)});
    poll();
    ASSERT_TRUE(held.empty());

    QSignalSpy ticks(&state(), &ProcessLumenoState::timeChanged);
    QSignalSpy refreshes(&state(), &ProcessLumenoState::liveChanged);
    QSignalSpy captures(&state(), &ProcessLumenoState::snapshotChanged);
    // The first tick due for a refresh, 3 s after the last one at the latest, asks for a capture.
    qsizetype before = 0;
    for (int second = 0; second < 3 && held.empty(); ++second) {
        before = ticks.count();
        advance(1s);
    }
    ASSERT_EQ(held.size(), 1u) << "the tick asked for a capture";
    EXPECT_EQ(ticks.count(), before) << "its second waits for the capture";
    EXPECT_EQ(refreshes.count(), 0);
    EXPECT_EQ(state().currentTime(), m_clock.wallNow());

    advance(1s);
    EXPECT_EQ(ticks.count(), before + 1) << "the next second does not wait";
    EXPECT_EQ(refreshes.count(), 1) << "the figures read at the held tick are told";
    EXPECT_EQ(captures.count(), 0);

    held.front()();
    settle();
    EXPECT_EQ(captures.count(), 1);
    EXPECT_EQ(ticks.count(), before + 1) << "the capture brings no second of its own";
    EXPECT_EQ(ids(state().snapshot().background), (QStringList{u"orphan_nouveau"_s, u"orphan_premier"_s}));
}

TEST_F(ProcessLumeno, TheCaptureAsksWhichApplicationIsFrontmost)
{
    // An accessory application: an application while frontmost, a background program otherwise.
    read({worker(701, "lecteur", 1)}, {application(701, u"org.exemple.Lecteur.desktop"_s, false)});
    m_model.startPolling();
    settle();
    m_windows->setActive(701);
    state().appear();
    settle();
    EXPECT_EQ(ids(state().snapshot().apps), QStringList{u"org.exemple.Lecteur.desktop"_s});
    m_windows->setActive(std::nullopt);
    state().refreeze();
    settle();
    EXPECT_TRUE(state().snapshot().apps.empty());
    EXPECT_EQ(ids(state().snapshot().background), QStringList{u"org.exemple.Lecteur.desktop"_s});
}

TEST_F(ProcessLumeno, TheDebugFamilySwitchActsOnlyForItsThreeExactValues)
{
    const std::vector<std::pair<std::string, std::optional<ProcessFamily>>> cases{
        {"apps", std::nullopt},
        {"Dormant", std::nullopt},
        {"dormant ", std::nullopt},
        {"", std::nullopt},
        {"system", ProcessFamily::system},
        {"background", ProcessFamily::background},
        {"dormant", ProcessFamily::dormant},
    };
    for (const auto& [value, family] : cases) {
        m_state.reset();
        m_defaults.remove(ProcessLumenoState::kExpertModeKey);
        m_defaults.setString(ProcessLumenoState::kDebugFamilyKey, value);
        state().appear();
        EXPECT_EQ(state().famFilter(), family.value_or(ProcessFamily::apps)) << value;
        EXPECT_EQ(m_defaults.boolValue(ProcessLumenoState::kExpertModeKey), family ? std::optional(true) : std::nullopt)
            << value;
    }
    // A switch that is not a text changes nothing either.
    m_state.reset();
    m_defaults.remove(ProcessLumenoState::kExpertModeKey);
    m_defaults.setBool(ProcessLumenoState::kDebugFamilyKey, true);
    state().appear();
    EXPECT_EQ(state().famFilter(), ProcessFamily::apps);
    EXPECT_FALSE(state().expertMode());
}

TEST_F(ProcessLumeno, TheScanSceneSwitchShowsTheSceneWithoutAScan)
{
    m_defaults.setBool(ProcessLumenoState::kDebugScanSceneKey, true);
    state().appear();
    EXPECT_TRUE(state().scanning());
}

TEST_F(ProcessLumeno, NamesAliveBesideProgramsLeaveOutOrphansOfPidOneAndOfTheServiceManager)
{
    read({SystemProcess{.pid = 1, .name = "systemd", .ownerUID = 0, .parentPID = 0},
          SystemProcess{.pid = 500, .name = "systemd", .ownerUID = kSessionUid, .parentPID = 1},
          worker(501, "bash", 0, 500),  // adopted by the session's service manager
          worker(502, "vim", 0, 501),   // a child of a live shell
          worker(503, "orphelin", 0, 1), worker(504, "atelier", 0, 500), worker(505, "atelier-rendu", 0, 504)},
         {application(504, u"org.exemple.Atelier.desktop"_s)});
    m_model.startPolling();
    settle();
    EXPECT_EQ(state().liveRelativeNames(), (std::set<std::string>{"Atelier", "atelier-rendu", "vim"}));
}

TEST_F(ProcessLumeno, PinningTwiceLeavesTheStoredArrayAsItWas)
{
    m_defaults.setStringArray(ProcessPinStore::kPageKey, {"a", "c"});
    state().appear();
    EXPECT_EQ(state().pins(), (QSet<QString>{u"a"_s, u"c"_s}));
    const ProcessGroup group{.id = u"b"_s, .displayName = u"B"_s};
    state().togglePin(group);
    EXPECT_EQ(m_defaults.stringArrayValue(ProcessPinStore::kPageKey), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(state().pins().contains(u"b"_s));
    state().togglePin(group);
    EXPECT_EQ(m_defaults.stringArrayValue(ProcessPinStore::kPageKey), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(state().pins(), (QSet<QString>{u"a"_s, u"c"_s}));
}

TEST_F(ProcessLumeno, StoredListsThatAreNotArraysOfTextsReadEmpty)
{
    m_defaults.setValue(ProcessPinStore::kPageKey, nlohmann::json{{"a", 1}});
    m_defaults.setValue(ProcessLearningStore::kKey, nlohmann::json::array({1, 2}));
    state().appear();
    EXPECT_TRUE(state().pins().isEmpty());
    EXPECT_TRUE(state().knownNormal().isEmpty());
}

// A busy program is watched as a background one only when the capture could see the open applications: otherwise
// it may be an application's window that nothing could read, and the page does not say it works "en coulisse".
TEST_F(ProcessLumeno, NoProgramIsWatchedAsBackgroundWhenTheApplicationsWereNotRead)
{
    for (const bool known : {true, false}) {
        SCOPED_TRACE(known ? "read" : "unread");
        read({worker(601, "Atelier", 80), worker(602, "Calcul", 2)}, {}, known);
        m_model.startPolling();
        settle();
        for (int reading = 0; reading < 4; ++reading) poll();
        state().refreeze();
        settle();
        EXPECT_EQ(state().snapshot().appsKnown, known);
        const std::optional<ProcessWatchCandidate> watch = state().watchCandidate();
        EXPECT_EQ(watch ? std::optional(watch->group.id) : std::nullopt,
                  known ? std::optional(u"orphan_Atelier"_s) : std::nullopt);
    }
}

TEST_F(ProcessLumeno, MarkingNormalStoresTheLowerCasedNameAndEndsOnlyItsOwnWatch)
{
    // Two busy background programs; "Atelier" the busier, so the one watched.
    std::vector<SystemProcess> processes{worker(601, "Atelier", 80), worker(602, "Calcul", 50)};
    read(processes);
    m_model.startPolling();
    settle();
    for (int reading = 0; reading < 4; ++reading) poll();
    state().appear();
    settle();
    ASSERT_TRUE(state().watchCandidate().has_value());
    ASSERT_EQ(state().watchCandidate()->group.id, u"orphan_Atelier"_s);

    state().markNormal(state().snapshot().background[1]);  // Calcul
    EXPECT_TRUE(state().watchCandidate().has_value()) << "another group's mark leaves the watch";
    state().markNormal(state().snapshot().background[0]);
    EXPECT_FALSE(state().watchCandidate().has_value());
    EXPECT_EQ(state().lastAnimation(), (ProcessLumenoAnimation{ProcessLumenoAnimation::Curve::standard, 0.2}));
    EXPECT_EQ(state().knownNormal(), (QSet<QString>{u"atelier"_s, u"calcul"_s}));
    const std::optional<std::vector<std::string>> stored = m_defaults.stringArrayValue(ProcessLearningStore::kKey);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(std::set<std::string>(stored->begin(), stored->end()), (std::set<std::string>{"atelier", "calcul"}));

    state().refreeze();
    settle();
    EXPECT_FALSE(state().watchCandidate().has_value()) << "the next capture skips the names marked normal";
}

TEST_F(ProcessLumeno, ARelaunchStartsAnEndedProgramAgainAndRaisesOneThatStays)
{
    // A program that ends: a child of the test, with no window, so the request is SIGTERM.
    QProcess child;
    child.start(u"/bin/sleep"_s, {u"60"_s});
    ASSERT_TRUE(child.waitForStarted(5000));
    const auto pid = static_cast<std::int32_t>(child.processId());
    m_signals->allow(pid);
    const std::optional<ProcessRecord> record = ProcessTable(SystemRoots{}).read(pid);
    ASSERT_TRUE(record.has_value());
    const RunningApplication sleeper = application(pid, u"org.exemple.Dormeur.desktop"_s);
    const ProcessGroup ending{.id = *sleeper.bundleIdentifier,
                              .displayName = u"Dormeur"_s,
                              .bundleURL = sleeper.bundleURL,
                              .runningApp = sleeper,
                              .children = {SystemProcess{.pid = pid,
                                                         .name = record->name,
                                                         .path = record->path,
                                                         .ownerUID = record->realUID,
                                                         .startTime = Date::fromUnix(record->startUnixSeconds)}}};
    state().relaunch(ending);
    settle();
    EXPECT_EQ(m_signals->terminations(pid), 1);
    ASSERT_TRUE(child.waitForFinished(10000));
    advance(0.8s);
    EXPECT_TRUE(m_launcher.launches.isEmpty());
    advance(0.1s);
    EXPECT_EQ(m_launcher.launches, QStringList{u"org.exemple.Dormeur.desktop"_s});
    advance(5s);
    EXPECT_EQ(m_launcher.launches.size(), 1);
    EXPECT_TRUE(m_windows->activationRequests().empty());

    // One that stays: its window is asked to close, the program does not end, so its window comes forward.
    const std::int32_t stays = 900'123;
    m_windows->addWindow(stays);
    const RunningApplication atelier = application(stays, u"org.exemple.Atelier.desktop"_s);
    state().relaunch(ProcessGroup{.id = *atelier.bundleIdentifier,
                                  .displayName = u"Atelier"_s,
                                  .runningApp = atelier,
                                  .children = {worker(stays, "atelier", 1)}});
    settle();
    ASSERT_EQ(m_windows->closeRequests().size(), 1u);
    advance(0.9s);
    EXPECT_EQ(m_windows->activationRequests(), (std::vector<std::unordered_set<std::int32_t>>{{stays}}));
    EXPECT_EQ(m_launcher.launches.size(), 1) << "a running program is not started twice";

    // Without an entry nothing is asked.
    RunningApplication withoutEntry = atelier;
    withoutEntry.bundleURL.reset();
    state().relaunch(ProcessGroup{.id = u"x"_s, .runningApp = withoutEntry, .children = {worker(stays, "a", 1)}});
    state().relaunch(ProcessGroup{.id = u"orphan_a"_s, .children = {worker(stays, "a", 1)}});
    settle();
    advance(2s);
    EXPECT_EQ(m_windows->closeRequests().size(), 1u);
    EXPECT_EQ(m_windows->activationRequests().size(), 1u);
    EXPECT_EQ(m_launcher.launches.size(), 1);
}

TEST_F(ProcessLumeno, ALateRelaunchFindsTheStateGone)
{
    const std::int32_t stays = 900'124;
    m_windows->addWindow(stays);
    const RunningApplication atelier = application(stays, u"org.exemple.Atelier.desktop"_s);
    state().relaunch(ProcessGroup{.id = *atelier.bundleIdentifier,
                                  .displayName = u"Atelier"_s,
                                  .runningApp = atelier,
                                  .children = {worker(stays, "atelier", 1)}});
    m_state.reset();
    settle();
    advance(1s);
    EXPECT_TRUE(m_windows->activationRequests().empty());
    EXPECT_TRUE(m_launcher.launches.isEmpty());
}

TEST_F(ProcessLumeno, ANoteOfNormalLastsOneSecondAndAHalfUnlessAnotherGroupIsNotedMeanwhile)
{
    read({worker(801, "outil", 0), worker(802, "calcul", 0)});
    m_model.startPolling();
    settle();
    state().appear();
    settle();
    ASSERT_EQ(state().snapshot().background.size(), 2u);
    const ProcessGroup first = state().snapshot().background[0], second = state().snapshot().background[1];
    state().noteNormal(first);
    EXPECT_EQ(state().notedID(), first.id);
    EXPECT_TRUE(state().knownNormal().contains(first.displayName.toLower()));
    EXPECT_EQ(state().lastAnimation(), (ProcessLumenoAnimation{ProcessLumenoAnimation::Curve::standard, 0.16}));
    advance(1.5s);
    EXPECT_EQ(state().notedID(), first.id);
    advance(0.1s);
    EXPECT_FALSE(state().notedID().has_value());

    state().noteNormal(first);
    advance(1s);
    state().noteNormal(second);
    advance(0.6s);
    EXPECT_EQ(state().notedID(), second.id) << "the first note's end leaves the second alone";
    advance(1s);
    EXPECT_FALSE(state().notedID().has_value());
}
