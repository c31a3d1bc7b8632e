/*
 * Puts the cockpit page's host and model on collaborators that a test controls, so the test
 * decides when scans answer and what time it is, and can read back what the page asked of the
 * desktop. A test either releases the held scans of one load with answer(), which runs the model's
 * own path, or writes finished values straight into the model with settle(). make() may be called
 * again for a new model over the same cache folder, scans and recorders. The host keeps raw
 * pointers to the model, clock and settings, so it has to go before them.
 */
#pragma once
// The developer cockpit page over the real model with its scans held until the test answers them, a manual
// clock, the settings and cache of a throw-away home, and recording stand-ins for the desktop's gestures.

#include "Defaults/Defaults.h"
#include "DevCockpit/Views/DevCockpitContentPage.h"
#include "DevCockpitScriptedScans.h"
#include "ManualClock.h"
#include "TempHome.h"

#include <QCoreApplication>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace devcockpit_test {

using namespace Qt::StringLiterals;

// A model whose states the test sets directly, for the states no scan of this system produces.
class StatedModel final : public DevCockpitViewModel {
public:
    using DevCockpitViewModel::DevCockpitViewModel;
    using DevCockpitViewModel::setDockerContainers;
    using DevCockpitViewModel::setDockerInstalled;
    using DevCockpitViewModel::setDockerState;
    using DevCockpitViewModel::setGitDeniedDirs;
    using DevCockpitViewModel::setGitRepos;
    using DevCockpitViewModel::setGitState;
    using DevCockpitViewModel::setOpenPorts;
    using DevCockpitViewModel::setPortsState;
    using DevCockpitViewModel::setServices;
    using DevCockpitViewModel::setServicesState;
};

// Counts the start requests and launches nothing. The fixture shares one instance with every host
// it makes, so the count carries on across make().
class FakeStarter final : public DockerStarter {
public:
    bool available = true;
    int starts = 0;
    bool isAvailable() const override { return available; }
    void start() override { ++starts; }
};

// Varies the rows by index: every third project is dirty, every second has a framework, and each
// is a day older than the one before. With the default date and the fixture's clock, project i is
// 3 + i days old, so projects(4) gives ages of 3, 4, 5 and 6 days.
inline QList<GitRepo> projects(int count, Date newest = Date::fromUnix(1'700'000'000 - 3 * 86'400))
{
    QList<GitRepo> repos;
    for (int i = 0; i < count; ++i)
        repos.push_back(GitRepo{.name = i == 0 ? u"site-vitrine"_s : u"projet-"_s + QString::number(i),
                                .path = u"/home/dev/code/p"_s + QString::number(i),
                                .branch = u"main"_s,
                                .status = i % 3 == 0 ? u"dirty"_s : u"clean"_s,
                                .lastCommitDate = Date(newest.secondsSinceReference() - i * 86'400.0),
                                .language = u"TypeScript"_s,
                                .framework = i % 2 == 0 ? std::optional<QString>(u"Next.js"_s) : std::nullopt,
                                .summary = u"Le site de la boutique."_s});
    return repos;
}

inline QList<ServiceEntry> tools()
{
    return {{.name = u"Git"_s, .status = true, .detail = u"2.39.5"_s, .description = u"Suivi de versions de code."_s},
            {.name = u"Go"_s, .status = false, .detail = u"Non installé"_s},
            {.name = u"Python 3"_s, .status = true, .detail = u"3.11.2"_s},
            {.name = u"SSH Agent"_s, .status = false, .detail = u"Non démarré"_s}};
}

// Builds the entries with the model's own portEntry(), so they have the shape the model gives
// them. listeningPorts(3) gives ports 5432, 40001 and 40002.
inline QList<PortEntry> listeningPorts(int count)
{
    QList<PortEntry> ports;
    for (int i = 0; i < count; ++i)
        ports.push_back(DevCockpitViewModel::portEntry(i == 0 ? 5432 : 40000 + i, i == 0 ? u"postgres"_s : u"node"_s,
                                                       100 + i, u"TCP"_s));
    return ports;
}

// Member order matters: the cache folder and settings are initialised from `home`, which must
// therefore stay declared above them.
struct CockpitFixture {
    TempHome home;
    ManualClock clock{Date::fromUnix(1'700'000'000)};
    std::filesystem::path cacheFolder = home.cacheHome() / "com.orvanel.app";
    Defaults defaults{Defaults::kStandardSuite, home.cacheHome() / "config"};
    std::shared_ptr<ScriptedScans> scans = std::make_shared<ScriptedScans>();
    std::shared_ptr<FakeStarter> starter = std::make_shared<FakeStarter>();
    // These three lists are not cleared by make(), so gestures recorded under an earlier host stay
    // in them.
    std::vector<QString> revealed;
    std::vector<QUrl> opened;
    std::vector<QString> settingsAsked;
    std::unique_ptr<StatedModel> model;
    std::unique_ptr<DevCockpitHost> host;

    CockpitFixture() { make(); }
    ~CockpitFixture()
    {
        // The host goes first because it points at the model. Waiting comes after the model is
        // gone, so no save it queued is missed, and before the members are destroyed, so no save
        // is still writing under `home` when it goes.
        host.reset();
        model.reset();
        DiskCache::waitForPendingSaves();
    }

    // A new model, reading the cache as it stands, and its host.
    void make()
    {
        // Assigning the new model destroys the old one, which the previous host still points at.
        host.reset();
        model = std::make_unique<StatedModel>(DevCockpitViewModel::Setup{
            .cache = DiskCache::Store::open(cacheFolder, clock), .scans = scans, .locale = QLocale(u"fr_FR"_s)});
        host = std::make_unique<DevCockpitHost>(DevCockpitHost::Setup{
            .model = model.get(),
            .clock = &clock,
            // This desktop has no files-and-folders list.
            .openSettings =
                [this](const QString& address) {
                    settingsAsked.push_back(address);
                    return false;
                },
            .canOpenSettings = [](const QString&) { return false; },
            .reveal = [this](const QString& path) { revealed.push_back(path); },
            .defaults = &defaults,
            .openUrl = [this](const QUrl& url) { opened.push_back(url); },
            .dockerStarter = starter,
        });
    }

    // The payload is pasted in unquoted, so it must itself be a JSON value. A model reads the
    // cache when it is made, so call make() afterwards for the entry to count.
    void writeCacheEntry(const std::string& payload) const
    {
        std::filesystem::create_directories(cacheFolder);
        std::ofstream(cacheFolder / "devcockpit-v1.json") << R"({"timestamp":1699990000,"payload":)" << payload << "}";
    }

    // Answers the scans of load `index` (the order ports, services, docker, git of each load).
    void answer(std::size_t index, const QList<PortEntry>& ports, const QList<ServiceEntry>& services,
                const DevCockpitSectionScans::Docker& docker, const QList<GitRepo>& repos,
                const QStringList& denied = {})
    {
        // at() throws if that load has not asked for its scan yet. Git takes two answers, the
        // denied folders and then the repositories, and the event loop runs last so that queued
        // results have arrived on return.
        scans->ports.at(index)({.entries = ports});
        scans->services.at(index)(services);
        scans->docker.at(index)(docker);
        scans->gitSearched.at(index)(denied);
        scans->git.at(index)(repos);
        QCoreApplication::processEvents();
    }

    // Every section ready with these values, as a finished scan leaves them.
    void settle(const QList<GitRepo>& repos, const QList<PortEntry>& ports = listeningPorts(3),
                const QList<ServiceEntry>& services = tools(), bool dockerInstalled = true,
                const QList<DockerContainer>& containers = {}, const QStringList& denied = {})
    {
        // Each section gets its values before its state turns ready, so a view reacting to the
        // state finds the new values in place.
        model->setOpenPorts(ports);
        model->setPortsState(SectionState::ready());
        model->setServices(services);
        model->setServicesState(SectionState::ready());
        model->setDockerInstalled(dockerInstalled);
        model->setDockerContainers(containers);
        model->setDockerState(SectionState::ready());
        model->setGitRepos(repos);
        model->setGitDeniedDirs(denied);
        model->setGitState(SectionState::ready());
    }
};

}  // namespace devcockpit_test
