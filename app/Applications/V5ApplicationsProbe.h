#pragma once
// What the Applications page needs to know of each installed application beyond the inventory, and is too slow to
// compute while drawing: its profile (footprint from the leftover finder, origin, launch agents), the startup park
// (the applications owning at least one of the user's launch agents), and update states from one sweep of
// concurrent checks, with a progress record for sweeps that last, and rechecks of pending updates. One instance,
// owned by the central store; nothing is saved.
//
// Main thread only: every field is read and written there. Walks, agent reading and signature verdicts run on the
// utility pool; update checks run wherever the checker runs them; results come back to the main thread. Nothing
// cancels a scan, sweep or recheck once started: a result for an application forgotten meanwhile is stored again.
// An origin is `apple` where the caller says so, else what the signature verdict (CodeSignatureService) gives.

#include "Applications/AppLeftovers.h"
#include "Applications/AppUpdate.h"
#include "Startup/StartupItem.h"
#include "Clock.h"
#include "Applications/V5AppProfile.h"
#include "Design/V5/V5LoadProgress.h"
#include "Processes/CodeSignatureService.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

class ApplicationsViewModel;

class V5ApplicationsProbe : public QObject {
    Q_OBJECT

public:
    // Where the probe reads. forUser(): this user's home and launch agents, the shared signature cache, the
    // update check of installed applications.
    struct Setup {
        const Clock* clock = &systemClock();
        AppLeftovers::Sources leftovers;                       // also counts an application's agents
        std::function<std::vector<StartupItem>()> userAgents;  // every agent of the user
        std::function<CodeSignatureService::Verdict(const QString& path)> signature;
        // Runs `done` once, on any thread.
        std::function<void(const QString& appPath, const QString& version, AppUpdate::Completion done)> checkUpdate;
        // How an application's update is applied; absent: none is.
        std::function<AppUpdate::UpdatePath(const QString& appPath)> updatePath;
        // Applies one; `done` runs once, on any thread, true when the application should be checked again.
        std::function<void(const AppUpdate::UpdatePath& how, const QString& appPath, std::function<void(bool)> done)>
            applyUpdate;

        static Setup forUser(const Clock& clock = systemClock());
    };

    // A sweep that lasts longer than this shows its progress.
    static constexpr std::chrono::milliseconds kProgressDelay{2500};

    explicit V5ApplicationsProbe(Setup setup = Setup::forUser(), QObject* parent = nullptr);

    const std::map<QString, V5AppProfile>& profiles() const { return m_profiles; }
    const std::map<QString, AppUpdate::State>& updates() const { return m_updates; }
    const std::optional<V5LoadProgress>& updateProgress() const { return m_updateProgress; }
    const std::set<QString>& startupIDs() const { return m_startupIDs; }

    // The stored profile, or a provisional one (the bundle alone, incomplete, origin unknown); stores nothing.
    V5AppProfile profile(const QString& id, std::int64_t bundleBytes) const;
    // Starts one scan unless the application has a profile or is being scanned.
    // `name`: the application's display name, under which it may keep its folders too.
    void scanProfile(const QString& id, const QString& bundleID, const QString& path, std::int64_t bundleBytes,
                     bool isApple, const QString& name = {});
    // Reads the user's agents once and replaces `startupIDs` and the model's `startupAppCount`. An empty
    // inventory changes nothing.
    void scanStartupPark(ApplicationsViewModel& model);
    // Checks, all at once, the applications not made by Apple that have no state yet, unless a sweep runs.
    void checkUpdates(ApplicationsViewModel& model);
    // Checks again, one after the other, the applications whose state is `available`.
    void recheckPendingUpdates(ApplicationsViewModel& model);
    AppUpdate::UpdatePath updatePathOf(const QString& appPath) const;
    bool isApplyingUpdate(const QString& id) const { return m_applying.contains(id); }
    // Applies the available update of `id` once at a time; its state is checked again when it went through.
    void applyUpdate(const QString& id, const QString& appPath, const QString& version);
    // Drops the profile, state and startup mark of `id`; the model's count changes only when it was marked.
    void forget(const QString& id, ApplicationsViewModel& model);

    // Whether the agent belongs to the application: its program lies in `appPath`, or its label or list name is
    // `bundleID` or starts with it and a dot (letter case ignored). Empty or "—" identifiers are not set aside.
    static bool owns(const StartupItem& agent, const QString& bundleID, const QString& appPath);

    // Where the application at `path` comes from, by who vouches for it; a desktop entry no package installed is
    // one written on this machine, not an unsigned program.
    static V5AppOrigin origin(const QString& path, bool isApple,
                              const std::function<CodeSignatureService::Verdict(const QString&)>& signature);

signals:
    void profilesChanged();
    void updatesChanged();
    void updateProgressChanged();
    void startupIDsChanged();

private:
    struct Candidate {
        QString id;
        QString path;
        QString version;
    };
    void applySweepResult(const QString& id, const AppUpdate::State& state);
    void recheckNext(std::vector<Candidate> pending);
    void setUpdateProgress(std::optional<V5LoadProgress> progress);

    Setup m_setup;
    const Clock& m_clock;

    std::map<QString, V5AppProfile> m_profiles;
    std::map<QString, AppUpdate::State> m_updates;
    std::optional<V5LoadProgress> m_updateProgress;
    std::set<QString> m_startupIDs;
    std::set<QString> m_scanning;
    std::set<QString> m_applying;
    bool m_sweepInFlight = false;
    std::int64_t m_sweepDone = 0;
    std::int64_t m_sweepTotal = 0;
    std::uint64_t m_sweepNumber = 0;  // which sweep a progress delay belongs to
};
