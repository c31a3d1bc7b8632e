// The onboarding's installation through the real runtime, over a loopback model repository serving the tiny random
// model: its fractions up to readiness, and the reasons of an unreachable, a silent and a refusing repository.

#include "OnboardingFakes.h"

#include "AI/MLXEngine.h"
#include "AI/MLXModelSource.h"
#include "Defaults/Defaults.h"
#include "LoopbackHttpServer.h"
#include "ManualClock.h"
#include "Runtime/Model/TinyQwen3Writer.h"
#include "Runtime/Text/LlmTextSupport.h"
#include "TempHome.h"

#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <map>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Engine = V5OnboardingEngineState;

namespace {

// The runtime takes a ledger at construction; what it declares is dropped, since no test here
// reads it.
struct QuietLedger final : OutgoingConnectionLedger {
    void declare(const std::string&, const std::string&, bool) override {}
};

// Each test gets its own temporary home, model files and settings. The pieces chain as serve()
// behind a LoopbackHttpServer, runtimeAt() pointed at its address, then modelOver() on that
// runtime, and install() drives the result to its end.
class RuntimeInstall : public testing::Test {
protected:
    RuntimeInstall()
    {
        // The model is written to disk only to be read back into memory: serve() answers from
        // m_files, never from this folder.
        const fs::path tiny = m_home.root() / "tiny";
        fs::create_directories(tiny);
        writeTinyQwen3(tiny, {});
        for (const auto& entry : fs::directory_iterator(tiny)) {
            std::ifstream in(entry.path(), std::ios::binary);
            m_files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
        }
        // Set after the loop so that this tokenizer wins over any file of the same name read from
        // the folder.
        m_files["tokenizer.json"] = byteTokenizerFile().dump();
    }

    // The listing, and each file with ranges; a missing file while `refuse` is set.
    LoopbackResponse serve(const LoopbackRequest& request)
    {
        if (request.target.ends_with("/tree/main")) {
            nlohmann::json listing = nlohmann::json::array();
            // Sizes come from the very strings served below, so the listing and the transfers
            // cannot disagree.
            for (const auto& [path, content] : m_files)
                listing.push_back({{"type", "file"}, {"path", path}, {"size", content.size()}});
            return {200, {{"Content-Type", "application/json"}}, listing.dump(), {}};
        }
        // The marker is 14 characters long, so at + 14 is where the file path starts: in
        // "/x/resolve/main/config.json" it is found at 2 and the path begins at 16. The npos check
        // has to come first, because npos + 14 wraps round to 13.
        const std::size_t at = request.target.find("/resolve/main/");
        const auto file = at == std::string::npos ? m_files.end() : m_files.find(request.target.substr(at + 14));
        // `refuse` is tested only here, after the listing has been answered: a refusing repository
        // still lists its files, and the failure comes from fetching one.
        if (refuse || file == m_files.end()) return {404, {}, "absent", {}};
        return LoopbackHttpServer::serveFile(request, file->second, true);
    }

    std::unique_ptr<MLXEngine> runtimeAt(const std::string& address, std::chrono::seconds stall = 30s)
    {
        // Every folder handed to the runtime lies in the temporary home, so an installation does
        // not touch the user's own.
        return std::make_unique<MLXEngine>(std::make_unique<MLXRepositoryModelSource>(
                                               address + "/", ModelOptions{}, stall, PlainHttpToLoopback::accepted),
                                           m_ledger, m_defaults, m_clock,
                                           MLXEngine::Folders{.base = m_home.dataHome() / "Orvanel",
                                                              .documents = m_home.home() / "Documents",
                                                              .home = m_home.home()});
    }

    std::unique_ptr<V5OnboardingModel> modelOver(MLXEngine& runtime)
    {
        auto setup = m_world.setup();
        setup.installer = std::make_shared<MLXEngineInstaller>(runtime);
        setup.modelBytes = {};  // measured in the temporary home
        return std::make_unique<V5OnboardingModel>(setup);
    }

    // Installs and waits for the end, keeping every engine state seen on the way.
    std::vector<Engine> install(V5OnboardingModel& model)
    {
        std::vector<Engine> seen;
        // The lambda writes to the local `seen` and has no context object to end it, hence the
        // explicit disconnect before returning; otherwise a later signal would write to a vector
        // that is gone.
        const auto c =
            QObject::connect(&model, &V5OnboardingModel::engineChanged, [&] { seen.push_back(model.engine()); });
        model.installEngine();
        // EXPECT rather than ASSERT, because gtest's fatal assertions need a function returning
        // void. On a timeout the caller still gets the states seen so far.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !model.isInstalling(); }, 60'000));
        QObject::disconnect(c);
        return seen;
    }

    // Must stay ahead of m_defaults, whose initialiser calls configHome(); members are built in
    // declaration order.
    TempHome m_home;
    std::map<std::string, std::string> m_files;
    // Atomic because the server's handler reads it while requests come in and the test body writes
    // it, possibly on different threads.
    std::atomic<bool> refuse{false};
    ManualClock m_clock;
    QuietLedger m_ledger;
    Defaults m_defaults{Defaults::kStandardSuite, m_home.configHome().string()};
    OnboardingWorld m_world;
};

}  // namespace

TEST_F(RuntimeInstall, TheTinyModelInstallsThroughNonDecreasingFractionsToReady)
{
    LoopbackHttpServer server([this](const LoopbackRequest& r) { return serve(r); }, 60s);
    // Locals go in reverse order: the model first, then the runtime its installer was given, then
    // the server.
    const auto runtime = runtimeAt(server.url());
    const auto model = modelOver(*runtime);
    EXPECT_EQ(model->engine(), Engine::absent());

    const std::vector<Engine> seen = install(*model);
    ASSERT_EQ(model->engine(), Engine::ready()) << model->engine().reason.toStdString();
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen.front(), Engine::installing(0));
    double last = 0;
    // Stops one short of the end, since the last state is ready and not a fraction: for
    // {installing(0), installing(0.4), ready} it checks indexes 0 and 1. Equal neighbours are
    // allowed.
    for (std::size_t i = 0; i + 1 < seen.size(); ++i) {
        ASSERT_EQ(seen[i].kind, Engine::Kind::installing);
        EXPECT_GE(seen[i].fraction, last);
        last = seen[i].fraction;
    }
    EXPECT_GT(last, 0.0) << "fractions arrived on the way";
    EXPECT_EQ(seen.back(), Engine::ready());

    // The files are there now: a new onboarding starts from "present, not proven".
    EXPECT_EQ(modelOver(*runtime)->engine(), Engine::unknown());
}

TEST_F(RuntimeInstall, AStoppedServerReadsOffline)
{
    std::string address;
    {
        // The server lives only in this block. Its address outlives it, so the runtime then
        // connects to a place where nothing answers.
        const LoopbackHttpServer gone([this](const LoopbackRequest& r) { return serve(r); }, 1s);
        address = gone.url();
    }
    const auto runtime = runtimeAt(address);
    const auto model = modelOver(*runtime);
    install(*model);
    EXPECT_EQ(model->engine(), Engine::failed(u"Hors ligne — le téléchargement reprendra"_s));
}

TEST_F(RuntimeInstall, ASilentServerReadsTimedOut)
{
    LoopbackHttpServer silent([](const LoopbackRequest&) { return LoopbackResponse{.hold = true}; }, 30s);
    // A stall of 1 s instead of the default 30 s brings the timeout well within the 60 s that
    // install() waits.
    const auto runtime = runtimeAt(silent.url(), 1s);
    const auto model = modelOver(*runtime);
    install(*model);
    EXPECT_EQ(model->engine(), Engine::failed(u"La connexion a expiré — à reprendre"_s));
}

TEST_F(RuntimeInstall, ARefusedFileIsSaidInTheProductsWordsThenAnotherTryReachesReady)
{
    refuse = true;
    LoopbackHttpServer server([this](const LoopbackRequest& r) { return serve(r); }, 60s);
    const auto runtime = runtimeAt(server.url());
    const auto model = modelOver(*runtime);
    install(*model);
    ASSERT_EQ(model->engine().kind, Engine::Kind::failed);
    EXPECT_EQ(model->engine().reason, u"Absent du serveur"_s) << "the server's answer, not the runtime's message";

    // The same model and runtime are used again, so this also shows that a failed state does not
    // block the next installation.
    refuse = false;
    install(*model);
    EXPECT_EQ(model->engine(), Engine::ready()) << model->engine().reason.toStdString();
}
