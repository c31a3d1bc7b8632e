#pragma once
// The one model of startup items, made once by the central store and shared by every page that shows or changes
// them. It runs the full scan, keeps the sorted entries and their icons, says whether a first scan runs or is done,
// keeps the ids whose gesture is under way, and turns each gesture into the right change of the system; after every
// gesture it scans again, so the list shows what the system really did. Also the assistant's startup summary.
//
// Main thread only. Nothing here waits: the scan and the user-agent switches run on background threads; the login
// listing, the login-item gestures and the administrator gestures (password dialog included) run one at a time on
// one serial worker, in the order they were asked. Results come back to the main thread as queued calls.
//
// Rescans may overlap. They publish in the order they started: a scan's result is dropped when a scan started
// after it has already published, so a scan begun before a gesture never puts back the state from before it.

#include "AI/AISurface.h"
#include "Startup/StartupItemsScanner.h"
#include "Desktop/AutostartEntries.h"
#include "Startup/StartupEntry.h"
#include "Startup/StartupGestures.h"
#include "Startup/StartupGuard.h"
#include "Startup/StartupScanner.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// What the model asks of the machine. Every call but icon() blocks and is called off the main thread: scan() and
// the user-agent switches on background threads (possibly several at once), the rest on the serial worker, one at
// a time. Results of the gestures are not reported: the rescan that follows is the only judge.
class StartupSystem {
public:
    virtual ~StartupSystem() = default;
    virtual StartupScanner::Scan scan() = 0;
    virtual void enableUserAgent(const QString& label, const QString& plistPath) = 0;
    virtual void disableUserAgent(const QString& label) = 0;
    // A dead agent of the user: its unit file and enabling links go to the Trash.
    virtual void removeUserAgent(const QString& label, const QString& plistPath) = 0;
    // The login items; folders that could not be read are appended to `unreadable`.
    virtual std::vector<StartupEntry> loginItems(QStringList& unreadable) = 0;
    virtual void removeLoginItem(const QString& name, const std::optional<QString>& path) = 0;
    virtual void addLoginItem(const QString& name, const QString& path) = 0;
    virtual void setRootEnabled(const StartupEntry& entry, bool enabled) = 0;
    virtual void removeRootLeftover(const StartupEntry& entry) = 0;
    // The picture file of the icon of what lies at `path`; nothing when nothing is there. Main thread.
    virtual std::optional<QString> icon(const QString& path) = 0;
};

// Where the model's blocking work runs. `background` may run jobs at the same time; `serial` runs them one at a
// time in posting order. Jobs never touch the model: they post their results back to the main thread.
class StartupLanes {
public:
    virtual ~StartupLanes() = default;
    virtual void background(std::function<void()> job) = 0;
    virtual void serial(std::function<void()> job) = 0;
};

class Defaults;
class FreedesktopTrash;

// The machine through the startup scanners and gestures. The login store's settings are read and written only on
// the serial worker, each call through a settings object read afresh from the file, so a call never writes back
// a copy older than the file it replaces.
// Where the machine's startup items are read and changed; the defaults are this user's and this machine's.
struct LocalStartupSetup {
    StartupItemsScanner::Places places = StartupItemsScanner::Places::system();
    AutostartEntries::Places autostart = AutostartEntries::Places::ofThisSession();
    std::filesystem::path settingsFolder;  // empty: the product's config folder
    // Where a removed agent of the user goes; the user's Trash when none is given.
    std::shared_ptr<const FreedesktopTrash> trash;
    // The privileged route; its user manager, when none is given, is the places'.
    StartupScanner::AdminRoute admin;
    // Where this product's programs run from: login items that run them are not listed.
    std::filesystem::path productFolder = StartupGuard::thisProductsFolder();
};

class LocalStartupSystem final : public StartupSystem {
public:
    explicit LocalStartupSystem(LocalStartupSetup setup = LocalStartupSetup());
    ~LocalStartupSystem() override;

    StartupScanner::Scan scan() override;
    void enableUserAgent(const QString& label, const QString& plistPath) override;
    void disableUserAgent(const QString& label) override;
    void removeUserAgent(const QString& label, const QString& plistPath) override;
    std::vector<StartupEntry> loginItems(QStringList& unreadable) override;
    void removeLoginItem(const QString& name, const std::optional<QString>& path) override;
    void addLoginItem(const QString& name, const QString& path) override;
    void setRootEnabled(const StartupEntry& entry, bool enabled) override;
    void removeRootLeftover(const StartupEntry& entry) override;
    std::optional<QString> icon(const QString& path) override;

private:
    std::unique_ptr<Defaults> settings() const;

    LocalStartupSetup m_setup;
    AutostartEntries m_autostart;
};

class StartupViewModel : public QObject, public AISurface {
    Q_OBJECT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    Q_PROPERTY(QStringList unreadable READ unreadable NOTIFY unreadableChanged)
    Q_PROPERTY(int startingCount READ startingCount NOTIFY entriesChanged)
    Q_PROPERTY(int orphanCount READ orphanCount NOTIFY entriesChanged)
    Q_PROPERTY(int indispensable READ indispensable NOTIFY entriesChanged)
    Q_PROPERTY(int cutCount READ cutCount NOTIFY entriesChanged)

public:
    // This machine: the full scan, the desktop's autostart entries, the user's systemd manager, pkexec, the
    // application icon resolver; a thread pool and a serial worker of its own.
    explicit StartupViewModel(QObject* parent = nullptr);
    StartupViewModel(std::shared_ptr<StartupSystem> system, std::unique_ptr<StartupLanes> lanes,
                     QObject* parent = nullptr);
    ~StartupViewModel() override;

    // A thread pool for the background work and a serial worker of their own.
    static std::unique_ptr<StartupLanes> threadLanes();

    const std::vector<StartupEntry>& entries() const { return m_entries; }
    // Entry id -> picture file of its icon. An id keeps its first icon for the model's life, listed or not.
    const QHash<QString, QString>& icons() const { return m_icons; }
    bool isLoading() const { return m_isLoading; }
    bool loaded() const { return m_loaded; }
    const QSet<QString>& working() const { return m_working; }
    const QStringList& unreadable() const { return m_unreadable; }

    // What starts by itself (StartupEntry::starts): the number every page says is "au démarrage".
    int startingCount() const;
    int orphanCount() const;
    int indispensable() const;  // starting, and read-only or never to cut, each entry once
    int cutCount() const;       // "Déjà coupés" (V5StartupCounsels::isCut): switched off and the user's to switch on
    // Live orphans, then the entries safe to cut (V5StartupCounsels::isSafeToCut); each run in list order.
    std::vector<StartupEntry> priority() const;

    // Starts the first scan unless one has completed or runs.
    virtual void loadIfNeeded();
    // Starts a rescan; never waits for nor cancels one already running.
    void reload();
    // Switches the item off or on, or removes it when it is a dead agent of the user or a dead machine-wide item;
    // then rescans. Ignored for a read-only item, an item whose gesture is under way, or an item the guard refuses.
    void toggle(const StartupEntry& entry);
    // The same gesture for every listed id that qualifies, one after the other in list order (not in the order
    // of `ids`), each flipped its own way; one rescan at the end. Nothing at all when none qualifies.
    void toggleAll(const QStringList& ids);

    std::vector<CitedMetric> aiContextSummary() const override;

signals:
    void entriesChanged();
    void iconsChanged();
    void isLoadingChanged();
    void loadedChanged();
    void workingChanged();
    void unreadableChanged();

private:
    struct PendingScan {
        std::optional<StartupScanner::Scan> scan;
        std::optional<std::vector<StartupEntry>> login;
        QStringList loginUnreadable;
        std::function<void()> done;
    };

    // Starts one scan; `done` runs on the main thread once it has ended, published or dropped.
    void scanAll(std::function<void()> done);
    void scanPartArrived(std::uint64_t generation);
    void loadIcons();
    // Applies the gesture for `entry`; `done` runs on the main thread once the change has run.
    void apply(const StartupEntry& entry, std::function<void()> done);
    void applyInOrder(std::vector<StartupEntry> entries, std::size_t next);
    bool qualifies(const StartupEntry& entry) const;
    void finishWork(const QString& id);

    std::shared_ptr<StartupSystem> m_system;
    std::unique_ptr<StartupLanes> m_lanes;

    std::vector<StartupEntry> m_entries;
    QHash<QString, QString> m_icons;
    bool m_isLoading = false;
    bool m_loaded = false;
    QSet<QString> m_working;
    QStringList m_unreadable;

    bool m_firstScanRunning = false;
    std::uint64_t m_scansStarted = 0;
    std::uint64_t m_publishedGeneration = 0;  // the generation of the scan on show; 0 before any
    std::map<std::uint64_t, PendingScan> m_pending;
};
