// What the chat page's consented actions really do, wired as the window wires them: a close signals the children
// this test started, and spares one that ended and one whose pid now names another program; a clean moves a
// fixture category into the test home's Trash, and a clean that fails leaves its note; a reveal reaches a file
// manager on a private bus at once, or only after "Confirmer" when the setting asks.
#include "AI/AIActionDispatcher.h"
#include "AI/AICommandResolver.h"
#include "AI/AISurfaceResolution.h"
#include "AI/Views/AIChatPage.h"
#include "ChatPageEngine.h"
#include "Dashboard/Dashboard.h"
#include "Defaults/Defaults.h"
#include "Desktop/FileReveal.h"
#include "FakeCommandRunner.h"
#include "FakeFileManager.h"
#include "Notifications/UiNotificationCenter.h"
#include "PrivateBus.h"
#include "Proc/ProcessTable.h"
#include "Storage/StorageBackgroundTasks.h"
#include "Storage/StorageGestures.h"
#include "Storage/StorageScanEngine.h"
#include "TempHome.h"
#include "TestAccounts.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>

using namespace Qt::StringLiterals;
namespace fs = std::filesystem;

namespace {

void settle()
{
    for (int i = 0; i < 5; ++i) {
        StorageBackgroundTasks::waitForIdle();
        QCoreApplication::processEvents();
    }
}

std::string readAll(const fs::path& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A chat page attached to a window content built with the given setup, over a ready scripted engine.
struct WiredPage {
    QTemporaryDir folder;
    Defaults defaults{Defaults::kStandardSuite, folder.path().toStdString()};
    UiNotificationCenter notifications;
    FrenchCommandAnswers answers;
    ChatPageEngine* engine = nullptr;
    std::unique_ptr<Dashboard> dashboard;
    AIChatPage page;

    explicit WiredPage(std::function<void(Dashboard::Setup&)> prepare)
    {
        auto owned = std::make_unique<ChatPageEngine>();
        engine = owned.get();
        Dashboard::Setup setup{.defaults = &defaults, .notifications = &notifications, .engine = std::move(owned)};
        setup.answers = &answers;
        prepare(setup);
        dashboard = std::make_unique<Dashboard>(std::move(setup));
        engine->makeReady();
        dashboard->attachChatPage(&page);
        page.setEngineObject(engine);
        page.setShown(true);
    }
};

class ChatPageClose : public testing::Test {
protected:
    ~ChatPageClose() override
    {
        for (auto& child : m_children) {
            child->kill();
            child->waitForFinished(5000);
        }
    }
    QProcess& spawn()
    {
        auto child = std::make_unique<QProcess>();
        child->start(u"/bin/sleep"_s, {u"120"_s});
        EXPECT_TRUE(child->waitForStarted(5000));
        m_children.push_back(std::move(child));
        return *m_children.back();
    }
    // The process as the process model lists the user's program: owned by the account the test runs as, as the
    // child really is.
    static SystemProcess listed(const QProcess& child)
    {
        const std::optional<ProcessRecord> record =
            ProcessTable(SystemRoots{}).read(static_cast<std::int32_t>(child.processId()));
        EXPECT_TRUE(record);
        if (!record) return {};
        return {.pid = record->pid,
                .name = record->name,
                .path = record->path,
                .ownerUID = TestAccounts::me(),
                .startTime = Date::fromUnix(static_cast<double>(record->startUnixSeconds))};
    }
    // The close as the page surfaces resolve it over `snapshot`, confirmed.
    static void confirmClose(AIChatPage& page, const std::vector<SystemProcess>& snapshot)
    {
        const ResolvedAction resolved = AISurfaceResolution::kill(u"sleep"_s, snapshot);
        const auto* confirm = std::get_if<ResolvedAction::Confirm>(&resolved.value);
        ASSERT_NE(confirm, nullptr);
        page.presentConfirm(confirm->action, confirm->label, confirm->processes);
        ASSERT_TRUE(page.confirmationShown());
        page.confirm();
    }

    std::vector<std::unique_ptr<QProcess>> m_children;
};

TEST_F(ChatPageClose, AConfirmedCloseSignalsEveryProcessItCounted)
{
    QProcess& first = spawn();
    QProcess& second = spawn();
    WiredPage wired([](Dashboard::Setup&) {});  // the window's own road: pidfds on this machine
    confirmClose(wired.page, {listed(first), listed(second)});
    ASSERT_TRUE(first.waitForFinished(5000));
    ASSERT_TRUE(second.waitForFinished(5000));
    EXPECT_EQ(first.exitStatus(), QProcess::CrashExit) << "ended by SIGTERM";
    EXPECT_EQ(second.exitStatus(), QProcess::CrashExit);
    EXPECT_TRUE(wired.engine->notes.isEmpty());
}

TEST_F(ChatPageClose, OneThatEndedAndOneWhosePidNowNamesAnotherProgramGetNothing)
{
    QProcess& ended = spawn();
    QProcess& reused = spawn();
    const SystemProcess endedListed = listed(ended);
    const SystemProcess reusedListed = listed(reused);
    ended.kill();
    ASSERT_TRUE(ended.waitForFinished(5000));  // reaped: its pid is free

    // The process table as it reads now: the second pid belongs to another executable, started the same second.
    QTemporaryDir tree;
    const fs::path proc = fs::path(tree.path().toStdString()) / "proc";
    const fs::path entry = proc / std::to_string(reusedListed.pid);
    fs::create_directories(entry);
    std::ofstream(proc / "stat") << readAll("/proc/stat");
    std::string stat = readAll("/proc/" + std::to_string(reusedListed.pid) + "/stat");
    stat.replace(stat.find('('), stat.rfind(')') - stat.find('(') + 1, "(intruder)");
    std::ofstream(entry / "stat") << stat;
    std::ofstream(entry / "status") << readAll("/proc/" + std::to_string(reusedListed.pid) + "/status");
    fs::create_symlink("/opt/other/bin/intruder", entry / "exe");

    QThreadPool pool;
    int asked = 0;
    WiredPage wired([&](Dashboard::Setup& setup) {
        setup.terminate = [&](std::vector<ProcessIdentity> processes) {
            asked += static_cast<int>(processes.size());
            AIActionDispatcher::terminate(std::move(processes),
                                          std::make_shared<PidFdSignals>(SystemRoots{.proc = proc}), &pool);
        };
    });
    confirmClose(wired.page, {endedListed, reusedListed});
    pool.waitForDone();
    EXPECT_EQ(asked, 2);  // both counted, both re-identified, neither signalled
    EXPECT_FALSE(reused.waitForFinished(200));
    EXPECT_EQ(reused.state(), QProcess::Running);
}

// A home below a temporary root with its Trash, and the real storage engine and gestures over it.
struct StorageHome {
    TempHome home;
    FakeCommandRunner runner;
    StorageGestureSetup setup{.places = {.home = home.home(),
                                         .temporaryFolders = {{home.root() / "tmp", std::chrono::hours(240)}},
                                         .userId = static_cast<std::uint32_t>(::getuid())},
                              .trash =
                                  FreedesktopTrash(home.dataHome() / "Trash", home.write("mounts", ""), ::getuid()),
                              .runner = &runner};
    StorageScanEngine engine{"storage-v1", StorageEngineSetup{.measure = std::make_shared<const StorageCategoryMeasure>(
                                                                  [](StorageCategoryKind) -> StorageMeasureOutcome {
                                                                      return StorageScanResult{.bytes = 0};
                                                                  })}};
};

TEST(ChatPageClean, AConfirmedCleanLandsInTheTrashAndAFailedOneIsSaid)
{
    StorageHome storage;
    StorageGestures gestures(storage.engine, std::make_shared<const StorageGestureSetup>(storage.setup));
    const fs::path cache = storage.home.write("home/.cache/app/blob", "cache");
    WiredPage wired([&](Dashboard::Setup& setup) { setup.storageGestures = &gestures; });
    wired.page.presentConfirm(AIAction::clean(u"les caches"_s), u"Nettoyer « Caches applicatifs » ?"_s);
    EXPECT_TRUE(fs::exists(cache));  // nothing before the consent
    wired.page.confirm();
    settle();
    EXPECT_FALSE(fs::exists(cache));
    EXPECT_TRUE(fs::exists(storage.home.dataHome() / "Trash/files/app/blob"));
    EXPECT_TRUE(wired.engine->notes.isEmpty());

    // The cache folder is a file: the clean fails and says why.
    StorageGestureSetup unlistable = storage.setup;
    unlistable.places.cacheHome = storage.home.write("not-a-folder", "x");
    StorageGestures failing(storage.engine, std::make_shared<const StorageGestureSetup>(unlistable));
    WiredPage failingPage([&](Dashboard::Setup& setup) { setup.storageGestures = &failing; });
    failingPage.page.presentConfirm(AIAction::clean(u"caches"_s), u"Nettoyer « Caches applicatifs » ?"_s);
    failingPage.page.confirm();
    settle();
    ASSERT_EQ(failingPage.engine->notes.size(), 1);
    EXPECT_TRUE(failingPage.engine->notes[0].startsWith(u"Le nettoyage n'a pas abouti : "_s));
    EXPECT_GT(failingPage.engine->notes[0].size(), u"Le nettoyage n'a pas abouti : "_s.size());
}

TEST(ChatPageReveal, TheFileManagerIsAskedAtOnceOrAfterTheConsent)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.isRunning());
    FakeFileManager fileManager;
    ASSERT_TRUE(fileManager.serveOn(bus.connect(u"manager"_s)));
    FileReveal fileReveal(bus.connect(u"revealer"_s), [](const QUrl&) {
        ADD_FAILURE() << "no folder opened";
        return false;
    });
    int asked = 0;
    const auto wire = [&](Dashboard::Setup& setup) {
        setup.reveal = [&](const QString& path) {
            ++asked;
            fileReveal.reveal(path);
        };
    };
    const QList<QStringList> one{{u"file:///home/ana/rapport.pdf"_s}};

    WiredPage levelOne(wire);
    levelOne.defaults.setWholeNumber("orvanel.confirmLevel", 1);
    levelOne.page.presentConfirm(AIAction::reveal(u"/home/ana/rapport.pdf"_s), u"/home/ana/rapport.pdf"_s);
    EXPECT_FALSE(levelOne.page.confirmationShown());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fileManager.shown.isEmpty(); }, 5000));
    EXPECT_EQ(fileManager.shown, one);

    fileManager.shown.clear();
    WiredPage levelTwo(wire);
    levelTwo.defaults.setWholeNumber("orvanel.confirmLevel", 2);
    levelTwo.page.presentConfirm(AIAction::reveal(u"/home/ana/rapport.pdf"_s), u"/home/ana/rapport.pdf"_s);
    ASSERT_TRUE(levelTwo.page.confirmationShown());
    EXPECT_EQ(levelTwo.page.confirmationTitle(), u"Afficher dans le gestionnaire de fichiers ?"_s);
    EXPECT_EQ(asked, 1);  // the file manager is not asked before the consent
    levelTwo.page.confirm();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fileManager.shown.isEmpty(); }, 5000));
    EXPECT_EQ(fileManager.shown, one);
}

}  // namespace
