/*
 * Replaces the two things the startup model depends on, the machine and the threads, so that a
 * test decides what is found and when work happens. The model's jobs land in one queue owned by
 * the fixture, and settle() runs them in turn on the calling thread, delivering posted events
 * between them. Scans answer with the entries the test has set, and requests to change something
 * are only written down. The entry builders at the end give one starting point for each kind of
 * advice, which a test can alter through a callback.
 */
#pragma once
// The startup model over a scripted machine for the startup page's tests: every job of the model runs on the main
// thread when the test settles it; the machine records each gesture it is asked for. Plus entries of each advice.

#include "Startup/StartupViewModel.h"

#include <QCoreApplication>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace V5StartupTest {

// Gestures never touch the entries: after a "disable", the next scan reports the same list unless
// the test changes it itself.
class ScriptedMachine final : public StartupSystem {
public:
    // Copied out at each scan, so a change made here shows only after the model scans again.
    std::vector<StartupEntry> entries;
    QStringList unreadable;
    // One string per request, in the order they came: the verb, a space, then the subject, such as
    // "disable com.example.a".
    std::vector<std::string> gestures;
    int scans = 0;

    StartupScanner::Scan scan() override
    {
        ++scans;
        return {.entries = entries, .unreadable = unreadable};
    }
    void enableUserAgent(const QString& label, const QString&) override { record("enable", label); }
    void disableUserAgent(const QString& label) override { record("disable", label); }
    void removeUserAgent(const QString& label, const QString&) override { record("removeAgent", label); }
    // Stays empty and reports nothing unreadable; login items reach the model through the entries
    // of scan().
    std::vector<StartupEntry> loginItems(QStringList&) override { return {}; }
    void removeLoginItem(const QString& name, const std::optional<QString>&) override { record("removeLogin", name); }
    void addLoginItem(const QString& name, const QString&) override { record("addLogin", name); }
    void setRootEnabled(const StartupEntry& entry, bool enabled) override
    {
        // Root gestures are recorded with the entry's id, where agent gestures carry the label
        // they were given; an expected string has to use the right one.
        record(enabled ? "rootOn" : "rootOff", entry.id);
    }
    void removeRootLeftover(const StartupEntry& entry) override { record("removeLeftover", entry.id); }
    std::optional<QString> icon(const QString&) override { return std::nullopt; }

private:
    void record(const char* what, const QString& subject)
    {
        gestures.push_back(std::string(what) + " " + subject.toStdString());
    }
};

// Both lanes feed the same queue, so jobs run strictly in the order they were handed over and
// never overlap. The queue is held by reference and must outlive this object.
class ManualLanes final : public StartupLanes {
public:
    explicit ManualLanes(std::deque<std::function<void()>>& jobs) : m_jobs(jobs) {}
    void background(std::function<void()> job) override { m_jobs.push_back(std::move(job)); }
    void serial(std::function<void()> job) override { m_jobs.push_back(std::move(job)); }

private:
    std::deque<std::function<void()>>& m_jobs;
};

// Member order matters: the model is built from the machine and the queue, so both are declared
// before it, and they are destroyed after it.
struct StartupFixture {
    std::deque<std::function<void()>> jobs;
    std::shared_ptr<ScriptedMachine> machine = std::make_shared<ScriptedMachine>();
    StartupViewModel model{machine, std::make_unique<ManualLanes>(jobs)};

    // Runs every job, those the results start included, until nothing is left.
    void settle()
    {
        // Events already posted may start jobs, so they are delivered before the queue is first
        // checked for being empty.
        QCoreApplication::sendPostedEvents();
        while (!jobs.empty()) {
            // Taken off the queue before it runs, so a job that adds others, or settles again,
            // does not find itself still at the front.
            auto job = std::move(jobs.front());
            jobs.pop_front();
            job();
            // A result posted back by the job can queue the next one; without delivery here the
            // loop could stop too early.
            QCoreApplication::sendPostedEvents();
        }
    }
    // The entries are put in place before the load is asked for, and the load is complete on
    // return.
    void load(std::vector<StartupEntry> entries)
    {
        machine->entries = std::move(entries);
        model.loadIfNeeded();
        settle();
    }
};

// The id doubles as the name and ends the label and description. The callback runs last, so it can
// override any of these defaults; an empty one is skipped, since calling it would throw.
inline StartupEntry entry(const char* id, StartupEntry::Kind kind, StartupEntry::Risk risk,
                          const std::function<void(StartupEntry&)>& change = {})
{
    StartupEntry e;
    e.id = QString::fromUtf8(id);
    e.name = QString::fromUtf8(id);
    e.editor = QStringLiteral("Exemple");
    e.what = QStringLiteral("Se lance tout seul pour garder ") + QString::fromUtf8(id) + QStringLiteral(" à jour.");
    e.label = QStringLiteral("com.example.") + QString::fromUtf8(id);
    e.kind = kind;
    e.risk = risk;
    if (change) change(e);
    return e;
}

// One entry of each advice the machine can give a user agent or a daemon.
inline StartupEntry cuttable(const char* id)
{
    return entry(id, StartupEntry::Kind::userService, StartupEntry::Risk::safe);
}
inline StartupEntry cutAgent(const char* id)
{
    return entry(id, StartupEntry::Kind::userService, StartupEntry::Risk::safe,
                 [](StartupEntry& e) { e.disabled = true; });
}
inline StartupEntry leftover(const char* id)
{
    // Being an orphan is what makes it a leftover, even though the risk is the same as for an
    // agent that can be cut.
    return entry(id, StartupEntry::Kind::userService, StartupEntry::Risk::safe, [id](StartupEntry& e) {
        e.orphan = true;
        e.programPath = QStringLiteral("/home/exemple/.local/share/outil/") + QString::fromUtf8(id);
    });
}
inline StartupEntry lockedLeftover(const char* id)
{
    // A leftover that is also read-only, and a system service rather than a user one.
    return entry(id, StartupEntry::Kind::systemService, StartupEntry::Risk::safe, [](StartupEntry& e) {
        e.orphan = true;
        e.readOnly = true;
    });
}
inline StartupEntry vitalDaemon(const char* id)
{
    return entry(id, StartupEntry::Kind::daemon, StartupEntry::Risk::never, [](StartupEntry& e) {
        e.needsAuth = true;
        // Sets the launch moment that the subtitle shows as "au démarrage de l’ordinateur" instead
        // of the session.
        e.when = StartupEntry::When::boot;
    });
}
inline StartupEntry unknownAgent(const char* id)
{
    return entry(id, StartupEntry::Kind::userService, StartupEntry::Risk::caution);
}
// Three login items safe to cut, each saying a lot and starting a program with a long path.
inline std::vector<StartupEntry> threeLongLoginItems()
{
    std::vector<StartupEntry> entries;
    for (const char* id : {"Notes rapides", "Presse-papiers", "Synchro des photos"})
        entries.push_back(entry(id, StartupEntry::Kind::loginItem, StartupEntry::Risk::safe, [](StartupEntry& e) {
            e.what = QStringLiteral("S'ouvre toute seule à votre connexion. Sans danger à couper — vous pourrez "
                                    "toujours l'ouvrir à la main, ou la ré-activer ici. Elle garde ses réglages et "
                                    "ses fichiers d'une session à l'autre.");
            // The name is already filled in when the callback runs, so each path ends in its own
            // entry's name, spaces included.
            e.programPath = QStringLiteral("/home/exemple/.local/share/applications/outils/bin/") + e.name;
        }));
    return entries;
}

}  // namespace V5StartupTest
