#pragma once
// The security page over its real models for the page's tests: the audit model over scripted probes and a manual
// clock, the startup model over a scripted machine, the shell state and the accepted findings over throw-away
// settings, and an opener that records the settings addresses it is asked for.

#include "Security/Views/V5SecurityContent.h"

#include "../../Startup/Views/V5StartupTestSupport.h"
#include "Defaults/Defaults.h"
#include "FakeSecurityScanProbes.h"
#include "ManualClock.h"

#include <QSignalSpy>
#include <QThreadPool>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// Failures print texts as texts.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace V5SecurityTest {

inline HygieneCheck check(HygieneCheck::ID id, HygieneCheck::State state)
{
    return HygieneCheck{.id = id,
                        .title = QStringLiteral("Protection ") + HygieneCheck::rawValue(id),
                        .detail = QStringLiteral("Détail"),
                        .state = state,
                        .settingsHint = QStringLiteral("Paramètres ▸ Sécurité"),
                        .settingsURL =
                            QStringLiteral("x-apple.systempreferences:com.apple.Users-Groups-Settings.extension")};
}

// Six checks, all in order but the ones given.
inline std::vector<HygieneCheck> checks(std::vector<std::pair<HygieneCheck::ID, HygieneCheck::State>> others = {})
{
    std::vector<HygieneCheck> list;
    for (const HygieneCheck::ID id : HygieneCheck::allIDs) {
        HygieneCheck::State state = HygieneCheck::State::ok;
        for (const auto& [which, other] : others)
            if (which == id) state = other;
        list.push_back(check(id, state));
    }
    return list;
}

// Answers each request at once with the path it was given, and keeps the requests.
class FakeFolderChooser : public FileChooser {
public:
    std::optional<std::filesystem::path> answer;
    std::vector<OpenFolderRequest> asked;
    std::vector<OpenFileRequest> askedFiles;
    void chooseFile(const OpenFileRequest& request, Handler done) override
    {
        askedFiles.push_back(request);
        done(answer);
    }
    void chooseFolder(const OpenFolderRequest& request, Handler done) override
    {
        asked.push_back(request);
        done(answer);
    }
};

// The models the page reads, without a page.
struct ModelsFixture {
    QTemporaryDir settingsFolder;
    Defaults defaults{Defaults::kStandardSuite, settingsFolder.path().toStdString()};
    ManualClock clock;
    std::shared_ptr<FakeSecurityScanProbes> probes = std::make_shared<FakeSecurityScanProbes>();
    QThreadPool pool;  // the threat classification and the stop gesture, waited for by settle()
    SecurityLumenoViewModel model{std::make_shared<const SystemCommandRunner>(),
                                  SecurityScanSetup{.probes = probes,
                                                    .clock = &clock,
                                                    .sleep = [this](auto duration) { clock.advance(duration); },
                                                    .pool = &pool,
                                                    .killable = [](std::int32_t, const QString&) { return true; }}};
    V5StartupTest::StartupFixture startup;
    V5ShellState shell{V5Destination::security, defaults};
    std::vector<QString> opened;  // settings addresses, in order
    std::vector<QString> revealed;
    std::vector<std::pair<QUrl, QUrl>> openedWith;  // desktop entry, page
    FakeFolderChooser chooser;
    QTemporaryDir applicationsFolder;

    V5SecurityOpeners openers()
    {
        return {
            .reveal = [this](const QString& path) { revealed.push_back(path); },
            .openWithApplication = [this](const QUrl& app, const QUrl& page) { openedWith.emplace_back(app, page); },
            .applicationFolders = {std::filesystem::path(applicationsFolder.path().toStdString()) / "absent",
                                   applicationsFolder.path().toStdString()},
            .chooser = &chooser,
            .home = settingsFolder.path().toStdString()};
    }

    ModelsFixture() { probes->answer({.checks = checks(), .ports = {.readable = true}}); }

    std::function<bool(const QString&)> opener()
    {
        return [this](const QString& address) {
            opened.push_back(address);
            return false;
        };
    }
    // Waits for the running scan, if any, to end, then lets the page rebuild.
    void finishScan()
    {
        QSignalSpy loading(&model, &SecurityLumenoViewModel::isLoadingChanged);
        while (model.isLoading()) EXPECT_TRUE(loading.wait(30'000));
        settle();
    }
    void scanToEnd()
    {
        model.scan();
        finishScan();
    }
    void settle()
    {
        pool.waitForDone();
        for (int round = 0; round < 3; ++round) QCoreApplication::sendPostedEvents();
        startup.settle();
        for (int round = 0; round < 3; ++round) QCoreApplication::sendPostedEvents();
        // A measure of the startup items classifies them on the pool again.
        pool.waitForDone();
        for (int round = 0; round < 3; ++round) QCoreApplication::sendPostedEvents();
    }
    std::size_t scans() const
    {
        std::size_t count = 0;
        for (const std::string& call : probes->calls())
            if (call == "protections") ++count;
        return count;
    }
};

// The models and a page over them.
struct PageFixture : ModelsFixture {
    SecurityDismissals assumed{defaults};
    std::unique_ptr<V5SecurityContent> page;

    PageFixture()
    {
        page = std::make_unique<V5SecurityContent>(
            V5SecurityContent::Setup{.model = &model,
                                     .startup = &startup.model,
                                     .shell = &shell,
                                     .assumed = &assumed,
                                     .clock = &clock,
                                     .openAddress = opener(),
                                     .killable = [](std::int32_t, const QString&) { return true; },
                                     .openers = openers()});
    }
    ~PageFixture()
    {
        page.reset();
        finishScan();
    }
};

}  // namespace V5SecurityTest
