// The agenda source over a scripted store and a manual clock: starting and stopping, refused rights, overlapping
// reads, the 90-second keep of a ticked reminder, access requests and the two trace lines.

#include "V5SourceAgenda.h"

#include "ManualClock.h"
#include "Threads/SerialQueue.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// A store whose contents, rights and answers the test sets; reads may be held until the test lets them go.
class ScriptedStore final : public CalendarStore {
public:
    // The mutex is needed because the source reads on its serial queue while the test changes
    // rights and contents from the main thread.
    CalendarAccess access(CalendarEntity entity) const override
    {
        std::scoped_lock lock(m_mutex);
        return entity == CalendarEntity::events ? eventAccess : reminderAccess;
    }
    void requestAccess(CalendarEntity entity, std::function<void()> done) override
    {
        // The answer is only stored: done runs when the test calls the entry in pendingRequests,
        // so a request stays open for as long as a test needs.
        requests.push_back(entity);
        pendingRequests.push_back(std::move(done));
    }
    std::vector<CalendarEvent> events(Date start, Date end) override
    {
        std::unique_lock lock(m_mutex);
        ++eventReads;
        windows.push_back({start, end});
        // Copied before the wait, so a held read gives back what the store held when it began,
        // whatever setEvents puts in afterwards. The count and the window are also noted before
        // the wait.
        std::vector<CalendarEvent> answer = nextEvents;
        // Waiting gives up the mutex, which lets setEvents and release lock it from the main
        // thread while this read sleeps. With no hold the condition is already true and the call
        // goes straight through.
        m_released.wait(lock, [this] { return !m_holdReads; });
        return answer;
    }
    // Completed reminders are left out, so a ticked one stays in the source's list only if the
    // source keeps it itself. hold has no effect here; it stops event reads only.
    std::vector<CalendarReminder> incompleteReminders() override
    {
        std::scoped_lock lock(m_mutex);
        ++reminderReads;
        std::vector<CalendarReminder> open;
        for (const CalendarReminder& r : reminders)
            if (!r.completed) open.push_back(r);
        return open;
    }
    std::optional<CalendarReminder> reminder(const std::string& id) const override
    {
        std::scoped_lock lock(m_mutex);
        for (const CalendarReminder& r : reminders)
            if (r.itemIdentifier == id) return r;
        return std::nullopt;
    }
    CalendarToggle toggleCompletion(const std::string& id) override
    {
        std::scoped_lock lock(m_mutex);
        // Counted before the search, so a toggle for an id that is not in the store still adds to
        // the total.
        ++toggles;
        for (CalendarReminder& r : reminders)
            if (r.itemIdentifier == id) {
                // A failed save reports the state that was asked for but leaves the reminder as it
                // was: an open one answers true and stays open.
                if (failSaves) return {ToggleOutcome::failed, !r.completed};
                r.completed = !r.completed;
                return {ToggleOutcome::saved, r.completed};
            }
        return {};
    }
    void setChangeHandler(std::function<void()> handler) override
    {
        // Only a real handler counts. Clearing it with an empty function leaves the total alone,
        // so handlersSet tells how often an observer was installed.
        handlersSet += handler ? 1 : 0;
        onChange = std::move(handler);
    }

    void hold()
    {
        std::scoped_lock lock(m_mutex);
        m_holdReads = true;
    }
    void release()
    {
        {
            std::scoped_lock lock(m_mutex);
            m_holdReads = false;
        }
        // Notified after the lock is gone, so the woken read can take the mutex at once. Without
        // this call a held read would sleep on, as the flag alone wakes nobody.
        m_released.notify_all();
    }
    void setEvents(std::vector<CalendarEvent> events)
    {
        std::scoped_lock lock(m_mutex);
        nextEvents = std::move(events);
    }
    void setAccess(CalendarAccess events, CalendarAccess reminders_)
    {
        std::scoped_lock lock(m_mutex);
        eventAccess = events;
        reminderAccess = reminders_;
    }

    CalendarAccess eventAccess = CalendarAccess::granted;
    CalendarAccess reminderAccess = CalendarAccess::granted;
    std::vector<CalendarEvent> nextEvents;
    std::vector<CalendarReminder> reminders;
    bool failSaves = false;
    int eventReads = 0;
    int reminderReads = 0;
    int toggles = 0;
    int handlersSet = 0;
    std::vector<std::pair<Date, Date>> windows;
    std::vector<CalendarEntity> requests;
    std::vector<std::function<void()>> pendingRequests;
    std::function<void()> onChange;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_holdReads = false;
};

CalendarEvent occurrence(std::string id, double start)
{
    return CalendarEvent{.eventIdentifier = std::move(id),
                         .title = "Point",
                         .start = Date::fromUnix(start),
                         .end = Date::fromUnix(start + 600)};
}

CalendarReminder rappel(std::string id, bool completed = false)
{
    return CalendarReminder{.itemIdentifier = std::move(id), .title = "Rappel", .completed = completed};
}

QStringList ids(const std::vector<V5TacheDAgenda>& taches)
{
    QStringList liste;
    for (const V5TacheDAgenda& t : taches) liste << t.id;
    return liste;
}

// Declaration order matters: source is built from store, clock and trace, so they come before it
// and are destroyed after it. The source exists before the constructor body fills the store, which
// works because it reads nothing until demarrer.
class SourceAgenda : public testing::Test {
protected:
    SourceAgenda()
    {
        // This calendar is shared by the whole process. Fixing it to Paris makes the agenda window
        // independent of the machine's zone, and the destructor passes nullopt to undo it for the
        // tests that follow.
        V5Calendrier::remplacerCeluiDeLUtilisateur(V5Calendrier{.zone = QTimeZone("Europe/Paris")});
        store->reminders = {rappel("lait"), rappel("pain")};
        store->setEvents({occurrence("a", 1'700'000'000)});
    }
    ~SourceAgenda() override
    {
        // The source goes first; settle then runs what it left on the queue and the main thread
        // while the store, the clock and the trace still exist.
        source.reset();
        settle();
        V5Calendrier::remplacerCeluiDeLUtilisateur(std::nullopt);
    }
    // Lets every queued read, tick and save run and their results reach the main thread, including the reads
    // that a result starts in turn.
    static void settle()
    {
        // One round delivers what waits for the main thread, then empties the queue. A tick needs
        // several: the save runs in round one, its result starts the re-read in round two, and
        // round three publishes that read.
        for (int round = 0; round < 4; ++round) {
            QCoreApplication::processEvents();
            V5SourceAgenda::fileDeLecture().drain();
        }
        QCoreApplication::processEvents();
    }
    std::shared_ptr<ScriptedStore> store = std::make_shared<ScriptedStore>();
    ManualClock clock;
    QStringList trace;
    std::unique_ptr<V5SourceAgenda> source =
        std::make_unique<V5SourceAgenda>(store, clock, [this](const QString& line) { trace << line; });
};

TEST_F(SourceAgenda, StartingTwiceReadsOnceWithOneObserverAndOneHeartbeat)
{
    source->demarrer();
    source->demarrer();
    settle();
    EXPECT_EQ(store->eventReads, 1);
    EXPECT_EQ(store->reminderReads, 1);
    EXPECT_EQ(store->handlersSet, 1);
    EXPECT_EQ(clock.pendingTimers(), 1u);
    EXPECT_EQ(source->evenements().size(), 1u);
    EXPECT_EQ(ids(source->taches()), (QStringList{u"lait"_s, u"pain"_s}));

    source->arreter();
    EXPECT_FALSE(store->onChange);
    source->demarrer();
    settle();
    EXPECT_EQ(store->eventReads, 2);
    clock.advance(300s);  // the heartbeat of the first start is stale: one tick, one read
    settle();
    // One read for each start and one for the tick. A heartbeat left over from the first start
    // would make it four.
    EXPECT_EQ(store->eventReads, 3);
    EXPECT_EQ(clock.pendingTimers(), 1u);
}

TEST_F(SourceAgenda, HeartbeatAndStoreChangesReRead)
{
    source->demarrer();
    settle();
    // 299 s then 1 s pins the heartbeat at 300 s: nothing one second before, a read on the second.
    clock.advance(299s);
    settle();
    EXPECT_EQ(store->eventReads, 1);
    clock.advance(1s);
    settle();
    EXPECT_EQ(store->eventReads, 2);
    store->onChange();
    settle();
    EXPECT_EQ(store->eventReads, 3);
    source->arreter();
    clock.advance(300s);
    settle();
    EXPECT_EQ(store->eventReads, 3);
    EXPECT_EQ(clock.pendingTimers(), 0u);
}

TEST_F(SourceAgenda, RefusedEventsGiveAnEmptyListWhileRemindersFill)
{
    store->setAccess(CalendarAccess::refused, CalendarAccess::granted);
    source->demarrer();
    settle();
    EXPECT_EQ(source->accesEvenements(), V5AccesAgenda::refuse);
    EXPECT_EQ(source->accesRappels(), V5AccesAgenda::accorde);
    EXPECT_TRUE(source->evenements().empty());
    EXPECT_EQ(store->eventReads, 0);
    EXPECT_EQ(source->taches().size(), 2u);

    bool fini = false;
    // With both rights decided the callback runs before the call returns, which is why fini can be
    // checked without settle.
    source->demanderLesDeuxAcces([&] { fini = true; });
    EXPECT_TRUE(fini);
    EXPECT_TRUE(store->requests.empty());  // neither right is still to ask
}

TEST_F(SourceAgenda, ReadsTheStoreOverTheAgendaWindow)
{
    clock.setWall(Date::fromUnix(1'772'362'800));  // 1 March 2026, 12:00 in Paris
    source->demarrer();
    settle();
    ASSERT_EQ(store->windows.size(), 1u);
    // The two checks against this value use fenetreDuMagasin itself and would move with it. The
    // fixed date below them does not: 1 March 2026 is a Sunday, so the window opens on that week's
    // Monday, six days earlier.
    const V5Intervalle attendu = V5Agenda::fenetreDuMagasin(clock.wallNow(), V5Calendrier::deLUtilisateur());
    EXPECT_EQ(store->windows[0].first, attendu.debut);
    EXPECT_EQ(store->windows[0].second, attendu.fin);
    EXPECT_EQ(store->windows[0].first, Date::fromUnix(1'771'801'200));  // 23 February 2026, 00:00 in Paris
}

TEST_F(SourceAgenda, OnlyTheLatestOfTwoOverlappingReadsPublishes)
{
    source->demarrer();
    settle();
    // Attached after the first read has been published, so the count covers only what follows.
    QSignalSpy publie(source.get(), &V5SourceAgenda::evenementsChanged);

    store->setEvents({occurrence("premiere", 1'700'000'000)});
    store->onChange();                        // read 2 starts
    V5SourceAgenda::fileDeLecture().drain();  // ... and ends, its result still on its way to the main thread
    store->setEvents({occurrence("seconde", 1'700'000'100)});
    store->onChange();  // read 3 starts before read 2's result arrives
    settle();
    ASSERT_EQ(source->evenements().size(), 1u);
    EXPECT_EQ(source->evenements()[0].id, u"seconde"_s);
    // One signal for reads 2 and 3 together: the result of read 2 arrived when read 3 had already
    // started, and was dropped.
    EXPECT_EQ(publie.count(), 1);

    // The same while the later read is still held in the store: the earlier result waits and is dropped.
    store->setEvents({occurrence("troisieme", 1'700'000'200)});
    store->onChange();
    V5SourceAgenda::fileDeLecture().drain();
    store->hold();
    // Set before onChange, since the store copies its answer as soon as the read begins.
    store->setEvents({occurrence("quatrieme", 1'700'000'300)});
    store->onChange();
    // Only the main thread is served here. settle would never return, because drain would wait for
    // the read that hold keeps in the store.
    QCoreApplication::processEvents();
    EXPECT_EQ(source->evenements()[0].id, u"seconde"_s);
    store->release();
    settle();
    EXPECT_EQ(source->evenements()[0].id, u"quatrieme"_s);
}

TEST_F(SourceAgenda, ATickedReminderStaysNinetySeconds)
{
    source->demarrer();
    settle();
    source->basculer(source->taches()[0]);  // "lait"
    settle();
    EXPECT_EQ(source->cocheesEnAttente(), (QSet<QString>{u"lait"_s}));
    // After the re-read that follows the save, it is still listed, now done.
    ASSERT_EQ(ids(source->taches()), (QStringList{u"lait"_s, u"pain"_s}));
    EXPECT_TRUE(source->taches()[0].terminee);
    EXPECT_EQ(V5Agenda::aFaire(source->taches(), clock.wallNow(), source->cocheesEnAttente(), 99).size(), 2u);

    // The keep runs on the wall clock and is checked at a read: 60 s after the tick the reminder
    // stays, at exactly 90 s it goes.
    clock.setWall(Date(clock.wallNow().secondsSinceReference() + 60));
    source->relire();
    settle();
    EXPECT_EQ(ids(source->taches()), (QStringList{u"lait"_s, u"pain"_s}));

    clock.setWall(Date(clock.wallNow().secondsSinceReference() + 30));  // 90 s after the tick
    source->relire();
    settle();
    EXPECT_TRUE(source->cocheesEnAttente().isEmpty());
    EXPECT_EQ(ids(source->taches()), (QStringList{u"pain"_s}));
}

TEST_F(SourceAgenda, UntickingLeavesTheKeptSetAtOnce)
{
    source->demarrer();
    settle();
    source->basculer(source->taches()[1]);  // "pain"
    settle();
    ASSERT_TRUE(source->cocheesEnAttente().contains(u"pain"_s));
    // Only 20 s on, so the set empties because of the untick and not because the keep ran out.
    clock.setWall(Date(clock.wallNow().secondsSinceReference() + 20));
    // A kept reminder is listed before the open ones, so "pain" has moved from index 1 to 0; once
    // unticked it is back behind "lait".
    const V5TacheDAgenda pain = source->taches()[0];
    ASSERT_EQ(pain.id, u"pain"_s);
    source->basculer(pain);
    settle();
    EXPECT_TRUE(source->cocheesEnAttente().isEmpty());
    EXPECT_EQ(ids(source->taches()), (QStringList{u"lait"_s, u"pain"_s}));
    EXPECT_FALSE(source->taches()[1].terminee);
}

TEST_F(SourceAgenda, NoTickWithoutTheRightNorForAGoneReminderAndAFailedSaveKeepsNothing)
{
    store->setAccess(CalendarAccess::granted, CalendarAccess::refused);
    source->demarrer();
    settle();
    source->basculer(V5TacheDAgenda{.id = u"lait"_s});
    settle();
    EXPECT_EQ(store->toggles, 0);

    store->setAccess(CalendarAccess::granted, CalendarAccess::granted);
    source->relire();
    settle();
    const int lectures = store->reminderReads;
    source->basculer(V5TacheDAgenda{.id = u"disparu"_s});
    settle();
    EXPECT_EQ(store->toggles, 1);
    EXPECT_EQ(store->reminderReads, lectures);  // nothing found: no re-read either

    store->failSaves = true;
    source->basculer(source->taches()[0]);
    settle();
    EXPECT_TRUE(source->cocheesEnAttente().isEmpty());
    EXPECT_EQ(store->reminderReads, lectures + 1);  // the re-read shows the store's real state
    EXPECT_FALSE(source->taches()[0].terminee);
}

TEST_F(SourceAgenda, TwoQuickAccessRequestsAskOnce)
{
    store->setAccess(CalendarAccess::notDetermined, CalendarAccess::notDetermined);
    source->demarrer();
    settle();
    EXPECT_EQ(source->accesEvenements(), V5AccesAgenda::aDemander);
    int finis = 0;
    source->demanderLesDeuxAcces([&] { ++finis; });
    source->demanderLesDeuxAcces([&] { ++finis; });
    EXPECT_TRUE(source->demandeEnCours());
    EXPECT_EQ(finis, 1);  // the second call returned at once
    ASSERT_EQ(store->requests, std::vector<CalendarEntity>{CalendarEntity::events});
    // The callback carries no answer: the source asks the store again, so the new rights must be
    // in place before it runs.
    store->setAccess(CalendarAccess::granted, CalendarAccess::notDetermined);
    store->pendingRequests.back()();
    ASSERT_EQ(store->requests, (std::vector<CalendarEntity>{CalendarEntity::events, CalendarEntity::reminders}));
    store->setAccess(CalendarAccess::granted, CalendarAccess::refused);
    store->pendingRequests.back()();
    // The first caller is answered only now, after both stores; the other 1 came from the second
    // call, which did not wait.
    EXPECT_EQ(finis, 2);
    EXPECT_FALSE(source->demandeEnCours());
    EXPECT_EQ(source->accesEvenements(), V5AccesAgenda::accorde);
    EXPECT_EQ(source->accesRappels(), V5AccesAgenda::refuse);
}

TEST_F(SourceAgenda, TraceLinesCountWhatWasPublishedBeforeTheReadsEnd)
{
    store->setAccess(CalendarAccess::granted, CalendarAccess::refused);
    source->demarrer();
    settle();
    source->relire();
    settle();
    // The "lu" line is written before the new result is published, so it counts the old lists: 0
    // events at the first read, then the 1 which that read had brought. Reminders stay at 0, being
    // refused.
    EXPECT_EQ(trace, (QStringList{u"agenda relire \u2014 evenements=accorde rappels=refuse"_s,
                                  u"agenda lu \u2014 0 \u00e9v\u00e9nement(s), 0 t\u00e2che(s)"_s,
                                  u"agenda relire \u2014 evenements=accorde rappels=refuse"_s,
                                  u"agenda lu \u2014 1 \u00e9v\u00e9nement(s), 0 t\u00e2che(s)"_s}));
}

TEST(SourceAgendaRecords, ConvertsWhatTheStoreGives)
{
    const Date maintenant = Date::fromUnix(1'734'400'000);
    struct Case {
        const char* name;
        CalendarEvent in;
        V5EvenementDAgenda out;
    };
    // What the cases pin down: without an event identifier the id is the item identifier and the
    // start in seconds with one decimal, 0.0 when there is no start; an end before the start, or a
    // missing one, becomes the start; a missing start becomes maintenant; an empty title stays
    // empty while a missing one becomes "Sans titre"; an empty place counts as none; tint parts
    // are clamped, 1.2 to 1.0 and -0.1 to 0.0.
    const Case cases[] = {
        {"identified",
         {.eventIdentifier = "E1",
          .itemIdentifier = "ABC",
          .title = "Point",
          .start = Date::fromUnix(1'734'300'000),
          .end = Date::fromUnix(1'734'303'600),
          .location = "Salle 2",
          .tint = CalendarTint{1.2, 0.5, -0.1}},
         {u"E1"_s, u"Point"_s, Date::fromUnix(1'734'300'000), Date::fromUnix(1'734'303'600), false, u"Salle 2"_s,
          V5TeinteDeCalendrier{1.0, 0.5, 0.0}}},
        {"occurrence_without_identifier",
         {.itemIdentifier = "ABC",
          .title = "",
          .start = Date::fromUnix(1'734'300'000),
          .end = Date::fromUnix(1'734'200'000),
          .location = ""},
         {u"ABC-1734300000.0"_s, QString(), Date::fromUnix(1'734'300'000), Date::fromUnix(1'734'300'000), false,
          std::nullopt, std::nullopt}},
        {"fractional_start",
         {.itemIdentifier = "X", .start = Date::fromUnix(1'734'300'000.5), .allDay = true},
         {u"X-1734300000.5"_s, u"Sans titre"_s, Date::fromUnix(1'734'300'000.5), Date::fromUnix(1'734'300'000.5), true,
          std::nullopt, std::nullopt}},
        {"no_start_no_end", {.itemIdentifier = "Y"}, {u"Y-0.0"_s, u"Sans titre"_s, maintenant, maintenant}},
    };
    for (const Case& c : cases) EXPECT_EQ(V5SourceAgenda::traduire(c.in, maintenant), c.out) << c.name;

    EXPECT_EQ(V5SourceAgenda::traduire(CalendarReminder{.itemIdentifier = "R", .due = Date::fromUnix(5)}),
              (V5TacheDAgenda{u"R"_s, u"Sans titre"_s, Date::fromUnix(5), false, std::nullopt}));
}

}  // namespace
