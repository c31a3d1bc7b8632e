/*
 * Drives a startup page in a test without touching the real machine. The model hands its work to
 * HeldLanes, which queues it in the fixture's jobs; settle() runs that queue, and the jobs reach
 * the scripted system, which answers from public fields and logs changes as text. Results return
 * to the model as posted events, so nothing moves until the test delivers them. A test therefore
 * fills the system, starts a load, settles, then looks. The free functions find items in a shown
 * window, click them and save pictures.
 */
#pragma once
// The first-generation Startup page over a startup model whose machine the test scripts and whose jobs run when
// the test says so, with a clock the test moves, its own settings, a surface registry and a notification centre
// that records the questions posted.

#include "Defaults/Defaults.h"
#include "ManualClock.h"
#include "Notifications/UiNotificationCenter.h"
#include "QmlHarness.h"
#include "Startup/Views/StartupLumenoPage.h"
#include "Startup/StartupViewModel.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <functional>
#include <memory>

class ScriptedStartupSystem final : public StartupSystem {
public:
    // Returned as it stands by each scan. The gestures below leave it alone, so a test that
    // expects a change after a toggle must edit this list before the rescan runs.
    std::vector<StartupEntry> machine;
    std::vector<StartupEntry> login;
    std::map<QString, QString> iconFiles;  // path -> picture
    // One line per change asked for, in call order, such as "setRoot x off". Paths are left out of
    // these lines.
    std::vector<std::string> gestures;
    int scans = 0;

    StartupScanner::Scan scan() override
    {
        ++scans;
        return {.entries = machine};
    }
    void enableUserAgent(const QString& label, const QString&) override
    {
        gestures.push_back("enable " + label.toStdString());
    }
    void disableUserAgent(const QString& label) override { gestures.push_back("disable " + label.toStdString()); }
    void removeUserAgent(const QString& label, const QString&) override
    {
        gestures.push_back("removeAgent " + label.toStdString());
    }
    std::vector<StartupEntry> loginItems(QStringList&) override { return login; }
    void removeLoginItem(const QString& name, const std::optional<QString>&) override
    {
        gestures.push_back("removeLogin " + name.toStdString());
    }
    void addLoginItem(const QString& name, const QString&) override
    {
        gestures.push_back("addLogin " + name.toStdString());
    }
    void setRootEnabled(const StartupEntry& entry, bool enabled) override
    {
        gestures.push_back("setRoot " + entry.id.toStdString() + (enabled ? " on" : " off"));
    }
    void removeRootLeftover(const StartupEntry& entry) override
    {
        gestures.push_back("removeLeftover " + entry.id.toStdString());
    }
    std::optional<QString> icon(const QString& path) override
    {
        const auto found = iconFiles.find(path);
        if (found == iconFiles.end()) return std::nullopt;
        return found->second;
    }
};

// Both lanes push into one queue, so background and serial jobs run in the order they were handed
// over.
class HeldLanes final : public StartupLanes {
public:
    explicit HeldLanes(std::deque<std::function<void()>>& jobs) : m_jobs(jobs) {}
    void background(std::function<void()> job) override { m_jobs.push_back(std::move(job)); }
    void serial(std::function<void()> job) override { m_jobs.push_back(std::move(job)); }

private:
    // A reference to the fixture's queue, which must outlive the model that owns these lanes.
    std::deque<std::function<void()>>& m_jobs;
};

// Member order matters: jobs and system must exist before model, and host comes last because it
// takes the addresses of members above it. Destruction runs the other way, so host goes before
// what it points to.
struct StartupPageFixture {
    QTemporaryDir folder;
    Defaults defaults{Defaults::kStandardSuite, folder.path().toStdString()};
    std::deque<std::function<void()>> jobs;
    std::shared_ptr<ScriptedStartupSystem> system = std::make_shared<ScriptedStartupSystem>();
    StartupViewModel model{system, std::make_unique<HeldLanes>(jobs)};
    ManualClock clock;
    AISurfaceRegistry surfaces;
    UiNotificationCenter notifications;
    QStringList questions;
    QStringList opened;      // System Settings addresses asked for
    bool opens = false;      // whether the desktop opens them
    QStringList unopenable;  // the addresses this desktop has no pane for
    StartupLumenoHost host{
        {.model = &model,
         .defaults = &defaults,
         .clock = &clock,
         .surfaces = &surfaces,
         .notifications = &notifications,
         .openAddress =
             [this](const QString& address) {
                 opened << address;
                 return opens;
             },
         .canOpenAddress = [this](const QString& address) { return !unopenable.contains(address); }}};

    StartupPageFixture()
    {
        notifications.addObserver(u"com.orvanel.ui.aiQuery", nullptr,
                                  [this](const QVariant& object) { questions << object.toString(); });
    }
    // Runs every job, those their results start included.
    void settle()
    {
        // Events already waiting may start jobs, so they are delivered before the queue is first
        // tested.
        QCoreApplication::sendPostedEvents();
        while (!jobs.empty()) {
            // Taken out of the queue before it runs, because the job or the events it posts may
            // push further jobs.
            auto job = std::move(jobs.front());
            jobs.pop_front();
            job();
            QCoreApplication::sendPostedEvents();
        }
    }
    // Delivers what the clock step posted but runs no queued job; call settle() afterwards if the
    // step starts work.
    void advance(std::chrono::milliseconds by)
    {
        clock.advance(by);
        QCoreApplication::sendPostedEvents();
    }
};

inline QString startupHost()
{
    return QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Startup/StartupHost.qml");
}

// Depth first, with a parent listed before its children, following the visual tree rather than
// QObject ownership.
inline void collectItems(QQuickItem* root, QList<QQuickItem*>& items)
{
    for (QQuickItem* child : root->childItems()) {
        items << child;
        collectItems(child, items);
    }
}

// Two items may share a name, so a visible match wins over an earlier hidden one. A hidden match
// is the fallback, and nullptr means no item has the name.
inline QQuickItem* findItem(QQuickWindow* view, const QString& name)
{
    QList<QQuickItem*> items;
    collectItems(view->contentItem(), items);
    for (QQuickItem* item : items)
        if (item->objectName() == name && item->isVisible()) return item;
    for (QQuickItem* item : items)
        if (item->objectName() == name) return item;
    return nullptr;
}

// Gives nullptr when the object is not a window or is not exposed in time. The pointer returned is
// borrowed: created keeps ownership.
inline QQuickWindow* shownWindow(const std::unique_ptr<QObject>& created)
{
    auto* view = qobject_cast<QQuickWindow*>(created.get());
    if (!view || !QTest::qWaitForWindowExposed(view)) return nullptr;
    QCoreApplication::processEvents();
    return view;
}

inline void clickItem(QQuickWindow* view, QQuickItem* item)
{
    // Laid out first: a drawing runs the layouts' pending polish, so the item is where it shows.
    (void)view->grabWindow();
    // The centre in scene coordinates: an unscaled 80 by 20 item at (100, 50) is clicked at (140,
    // 60).
    const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mouseMove(view, at);
    QTest::mousePress(view, Qt::LeftButton, {}, at);
    QTest::mouseRelease(view, Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
}

inline void saveShot(const QImage& image, const std::string& name)
{
    // Without the environment variable, or with an empty one, no picture is written.
    if (const QByteArray folder = qgetenv("ORVANEL_SHOTS_DIR"); !folder.isEmpty())
        QmlHarness::writePng(image, std::filesystem::path(folder.toStdString()) / name);
}
