// The repository client against a fake repository on 127.0.0.1: a listing server that also serves the files, and a
// second server standing for the host that large files are redirected to.

#include "FifoGuard.h"
#include "LoopbackHttpServer.h"
#include "LoopbackHttpsServer.h"
#include "ModelRepositoryClient.h"
#include "Sha256.h"
#include "TempHome.h"

#include <QTest>

#include <curl/curl.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <fstream>
#include <future>
#include <set>

namespace fs = std::filesystem;

namespace {

// The slash makes this two levels, both in the request paths and under the models folder, which is
// why the folder checks further down include the level between "models" and the model.
const std::string kModelId = "mlx-community/Qwen3-4B-Instruct-2507-4bit-DWQ-2510";

// Keeps what the client declares so that tests can count it. Declaring takes a lock because a
// fetch may run on another thread; the tests read the entries once the fetch has returned.
struct RecordingLedger : OutgoingConnectionLedger {
    struct Entry {
        std::string motive, host;
        bool success;
    };
    void declare(const std::string& motive, const std::string& host, bool success) override
    {
        std::lock_guard lock(mutex);
        entries.push_back({motive, host, success});
    }
    std::mutex mutex;
    std::vector<Entry> entries;
};

// Goes through the client's own hash class, which the published vectors below check on its own;
// the digests listed by the fake repository rest on it.
std::string sha256(const std::string& data)
{
    Sha256 hash;
    hash.update(data);
    return hash.hexDigest();
}

// Gives the same bytes for the same size and seed, without a stored fixture. The bytes vary along
// the file, so a part that is repeated, skipped or written at the wrong offset on resuming changes
// the content, which a filler of one letter would hide.
std::string patterned(std::size_t size, unsigned seed)
{
    std::string out(size, '\0');
    std::uint32_t state = seed;
    for (char& c : out) {
        // Unsigned arithmetic wraps modulo 2^32, which this generator counts on. The next line
        // takes the top byte because the low bits of such a sequence repeat after very few steps.
        state = state * 1664525u + 1013904223u;
        c = static_cast<char>(state >> 24);
    }
    return out;
}

// A file that cannot be opened reads as empty, so a comparison with expected content fails instead
// of throwing.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct FakeFile {
    std::string content;
    bool large = false;  // listed with a digest, as the repository lists large files
};

// What the fake repository does; each test changes the knobs it is about before fetching.
struct Behaviour {
    std::map<std::string, FakeFile> files;
    std::set<std::string> redirected;                                     // answered with a redirect to the second host
    // An entry is used up by the answer it cuts, so the next request for the same file is served
    // whole.
    std::map<std::string, std::size_t> cutOnce;                           // first answer cut after that many bytes
    std::map<std::string, int> failWith;                                  // answered with this status
    std::map<std::string, std::string> listedSha;                         // digest listed instead of the true one
    std::map<std::string, std::uint64_t> listedSize;                      // size listed instead of the true one
    // Three states: no entry lists the true size, an entry with a number lists that number, and an
    // entry holding nothing removes the size from the listing.
    std::map<std::string, std::optional<std::uint64_t>> listedPlainSize;  // same for a small file; none: no size
    std::optional<int> listingStatus;
    std::vector<std::string> extraListed;  // names listed without content
    bool deepListing = false;              // a listing of a million nested arrays
    bool honourRange = true;
};

// Tests drive the client against two servers that share one set of knobs. The handlers read the
// knobs while a fetch is running, so a test changes them under the mutex and lets go of it before
// fetching.
class ModelRepositoryClientTest : public ::testing::Test {
protected:
    // Four of the six files are needed: the two small JSON files, the template and the weights.
    // The README and the gguf file are bait that a fetch must leave alone, the second although it
    // is listed as a large file.
    ModelRepositoryClientTest()
    {
        behaviour.files = {{"config.json", {R"({"model_type":"qwen3"})", false}},
                           {"tokenizer.json", {patterned(20'000, 1), false}},
                           {"chat_template.jinja", {"{{ messages }}", false}},
                           {"model.safetensors", {patterned(600'000, 2), true}},
                           {"README.md", {"# not needed", false}},
                           {"weights.gguf", {patterned(1000, 3), true}}};
    }

    // One handler serves both servers, and the flag says which of them was asked. It holds the
    // lock for the whole answer, so a test that kept the mutex while fetching would leave the
    // client waiting for a reply that cannot come.
    LoopbackResponse answer(const LoopbackRequest& request, bool onCdn)
    {
        std::lock_guard lock(mutex);
        const std::string listingPath = "/api/models/" + kModelId + "/tree/main";
        // Only the repository gives the listing; the same path asked of the second host falls
        // through to 404.
        if (!onCdn && request.target == listingPath) {
            if (behaviour.listingStatus) return {*behaviour.listingStatus, {}, "{}", {}};
            if (behaviour.deepListing) return {200, {}, std::string(1'000'000, '[') + std::string(1'000'000, ']'), {}};
            nlohmann::json listing = nlohmann::json::array();
            // A folder is listed too, without content behind it: the client has to skip entries
            // that are not files.
            listing.push_back({{"type", "directory"}, {"path", "sub"}});
            for (const auto& [path, file] : behaviour.files) {
                nlohmann::json entry = {{"type", "file"}, {"path", path}, {"size", file.content.size()}};
                // Applies to small files only in effect: for a large one the size written here is
                // replaced just below.
                if (const auto plain = behaviour.listedPlainSize.find(path); plain != behaviour.listedPlainSize.end()) {
                    if (plain->second)
                        entry["size"] = *plain->second;
                    else
                        entry.erase("size");
                }
                // The outer size is deliberately not that of the content. A client that believed
                // 134 would reject the 600,000 bytes it then receives, so a fetch that succeeds
                // shows that the nested size is the one used.
                if (file.large) {
                    const auto wrong = behaviour.listedSha.find(path);
                    entry["size"] = 134;  // the size of the pointer stored in place of a large file
                    entry["lfs"] = {{"oid", wrong != behaviour.listedSha.end() ? wrong->second : sha256(file.content)},
                                    {"size", behaviour.listedSize.contains(path) ? behaviour.listedSize[path]
                                                                                 : file.content.size()}};
                }
                listing.push_back(entry);
            }
            // These entries carry no size and no digest; they are there for their name.
            for (const auto& path : behaviour.extraListed) listing.push_back({{"type", "file"}, {"path", path}});
            return {200, {{"Content-Type", "application/json"}}, listing.dump(), {}};
        }
        const std::string prefix = onCdn ? "/blobs/" : "/" + kModelId + "/resolve/main/";
        if (!request.target.starts_with(prefix)) return {404, {}, "not here", {}};
        const std::string path = request.target.substr(prefix.size());
        // Tested before redirects and content, so a file with a forced status gives that status
        // from whichever server is asked.
        if (const auto status = behaviour.failWith.find(path); status != behaviour.failWith.end())
            return {status->second, {}, "failure page", {}};
        if (!onCdn && behaviour.redirected.contains(path))
            return {302, {{"Location", cdn.url() + "/blobs/" + path}}, {}, {}};
        const auto file = behaviour.files.find(path);
        if (file == behaviour.files.end()) return {404, {}, "not here", {}};
        // The digest in the listing may be false, but the bytes served are the true ones: a
        // mismatch comes from the listing, not from the transfer.
        LoopbackResponse response = LoopbackHttpServer::serveFile(request, file->second.content, behaviour.honourRange);
        if (const auto cut = behaviour.cutOnce.find(path); cut != behaviour.cutOnce.end()) {
            // The length is taken before the entry is erased, since erasing invalidates the
            // iterator it is read through.
            response.cutAfter = cut->second;
            behaviour.cutOnce.erase(cut);
        }
        return response;
    }

    // A new client for each call, on the same folder: whatever a second fetch knows of the first
    // it must have found on disk. The servers speak plain http on loopback, which has to be
    // accepted explicitly or the fetch is refused before any connection.
    ModelRepositoryClient client()
    {
        ModelRepositorySettings settings{repository.url(), home.root() / "Orvanel"};
        settings.stallTimeout = std::chrono::seconds(10);
        settings.plainHttpToLoopback = PlainHttpToLoopback::accepted;
        return ModelRepositoryClient(settings, ledger);
    }

    // Fetches and checks that the fractions reported never go back and end at 1 on success.
    ModelResult<fs::path> fetch(std::stop_source* stopper = nullptr)
    {
        progress.clear();
        // With a stopper the stop is requested from inside the progress callback, once more than
        // 0.3 has been reported, so it falls during the transfer whatever the speed of the
        // machine. Without one, a default token is passed, which can never ask for a stop.
        auto result = client().fetch(
            kModelId,
            [&](double fraction) {
                progress.push_back(fraction);
                if (stopper && fraction > 0.3) stopper->request_stop();
            },
            stopper ? stopper->get_token() : std::stop_token());
        // Equal neighbours are allowed; only a step back fails. A retry or a resumed file must
        // therefore not report less than was already shown.
        EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
        for (double fraction : progress) EXPECT_TRUE(fraction >= 0.0 && fraction <= 1.0) << fraction;
        // Reading the last fraction supposes at least one report, so a successful fetch has to
        // report even when nothing was left to download.
        if (result) { EXPECT_EQ(progress.back(), 1.0); }
        return result;
    }

    // Leaves out the listing requests, which are the ones under "/api/", so that the count is that
    // of downloads alone.
    std::vector<std::string> fileRequests(const LoopbackHttpServer& server) const
    {
        std::vector<std::string> out;
        for (const auto& request : server.requests())
            if (request.target.find("/api/") == std::string::npos) out.push_back(request.target);
        return out;
    }

    fs::path modelFolder() const { return home.root() / "Orvanel/models" / kModelId; }

    // Checks both ways: needed files exist with the exact content, the two others do not exist at
    // all. The whole home is then searched for partial files, so one left in an unexpected folder
    // is found too.
    void expectNeededFilesComplete() const
    {
        for (const auto& [path, file] : behaviour.files) {
            const bool needed = path != "README.md" && path != "weights.gguf";
            EXPECT_EQ(fs::exists(modelFolder() / path), needed) << path;
            if (needed) { EXPECT_EQ(readFile(modelFolder() / path), file.content) << path; }
        }
        for (const auto& entry : fs::recursive_directory_iterator(home.root()))
            EXPECT_NE(entry.path().extension(), ".incomplete") << entry.path();
    }

    TempHome home;
    RecordingLedger ledger;
    std::mutex mutex;
    Behaviour behaviour;
    std::vector<double> progress;
    // Declared after the mutex and the knobs, so the servers are destroyed before the state their
    // handlers use. This one comes before the repository, whose handler asks for its address when
    // it redirects.
    LoopbackHttpServer cdn{[this](const LoopbackRequest& r) { return answer(r, true); }};
    LoopbackHttpServer repository{[this](const LoopbackRequest& r) { return answer(r, false); }};
};

TEST(Sha256Test, MatchesPublishedVectorsWholeAndInPieces)
{
    // The lengths are chosen for the padding: nothing at all, a short block, then 56 bytes, which
    // leave no room for the length in the first 64-byte block and force a second one, and finally
    // a million bytes over many blocks.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1'000'000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& [input, digest] : cases) {
        EXPECT_EQ(sha256(input), digest) << input.size();
        Sha256 pieces;  // uneven pieces cross the 64-byte blocks at every offset
        // The steps run 1, 2, 3 up to 97 and then start again at 1, so the pieces begin at 0, 1,
        // 3, 6 and so on. The position moves by the old step before the step changes, and the last
        // piece is shortened to what is left. Empty input makes no update at all and must still
        // give its digest.
        for (std::size_t at = 0, step = 1; at < input.size(); at += step, step = step % 97 + 1)
            pieces.update(std::string_view(input).substr(at, step));
        EXPECT_EQ(pieces.hexDigest(), digest) << input.size();
    }
}

TEST(ModelRepositoryNamesTest, KeepsOnlyNeededFilesThatStayInTheFolder)
{
    // The two answers are independent: "../config.json" is a needed kind of file but not a
    // permitted path, the README the reverse. Paths such as "./config.json" and "sub//config.json"
    // would stay in the folder and are refused all the same, as is a backslash, although POSIX
    // treats it as an ordinary character.
    const std::vector<std::tuple<std::string, bool, bool>> cases = {
        // name, needed, safe
        {"config.json", true, true},
        {"model-00001-of-00002.safetensors", true, true},
        {"model.safetensors.index.json", true, true},
        {"chat_template.jinja", true, true},
        {"merges.txt", true, true},
        {"consolidated.safetensors", false, true},
        {"README.md", false, true},
        {"sub/vocab.json", true, true},
        {"../config.json", true, false},
        {"sub/../../config.json", true, false},
        {"/etc/config.json", true, false},
        {"./config.json", true, false},
        {"sub//config.json", true, false},
        {"sub\\..\\config.json", true, false},
        {"", false, false},
    };
    for (const auto& [name, needed, safe] : cases) {
        EXPECT_EQ(ModelRepositoryClient::isNeeded(name), needed) << name;
        EXPECT_EQ(ModelRepositoryClient::isSafeRelativePath(name), safe) << name;
    }
}

TEST_F(ModelRepositoryClientTest, DownloadsNeededFilesOnceAnonymouslyAndDeclaresEachFetch)
{
    auto first = fetch();
    ASSERT_TRUE(first) << first.error().message;
    EXPECT_EQ(*first, modelFolder());
    expectNeededFilesComplete();
    EXPECT_GT(progress.size(), 3u);  // progress while the weights arrive, not only at the end
    // One request for each needed file: the first fetch asks for nothing it will not keep.
    EXPECT_EQ(fileRequests(repository).size(), 4u);

    // The second fetch runs with a new client and still succeeds and declares itself; only the
    // file requests stay at four, because the files are already complete on disk.
    auto second = fetch();
    ASSERT_TRUE(second) << second.error().message;
    EXPECT_EQ(fileRequests(repository).size(), 4u);  // nothing downloaded again

    for (const auto& request : repository.requests()) {
        EXPECT_EQ(request.method, "GET");
        // Header names are looked up in lower case, the form in which the test server keeps them.
        for (const char* header : {"authorization", "cookie", "proxy-authorization"})
            EXPECT_FALSE(request.headers.contains(header)) << request.target;
    }
    // The ledger gets one entry for a fetch, not one for a request: the first fetch alone makes a
    // listing request and four downloads. The host is declared without its port.
    ASSERT_EQ(ledger.entries.size(), 2u);
    for (const auto& entry : ledger.entries) {
        EXPECT_EQ(entry.motive, "moteur");
        EXPECT_EQ(entry.host, "127.0.0.1");
        EXPECT_TRUE(entry.success);
    }
}

TEST_F(ModelRepositoryClientTest, FollowsRedirectToAnotherHostWithoutCredentials)
{
    {
        // The inner block ends before the fetch so that the handler can take the same mutex.
        std::lock_guard lock(mutex);
        behaviour.redirected = {"model.safetensors"};
    }
    auto result = fetch();
    ASSERT_TRUE(result) << result.error().message;
    expectNeededFilesComplete();
    const auto onCdn = cdn.requests();
    // The three small files are still served by the repository; only the weights reach the second
    // host, under the path given in the redirect.
    ASSERT_EQ(onCdn.size(), 1u);
    EXPECT_EQ(onCdn[0].target, "/blobs/model.safetensors");
    EXPECT_FALSE(onCdn[0].headers.contains("authorization"));
}

TEST_F(ModelRepositoryClientTest, ResumesAfterACutConnection)
{
    struct Case {
        const char* name;
        bool redirected;
        bool honourRange;
    };
    for (const Case& c : {Case{"range honoured", false, true}, Case{"range honoured after redirect", true, true},
                          Case{"range ignored: starts over", false, false}}) {
        SCOPED_TRACE(c.name);
        // Begins from an empty folder, otherwise the files completed by the previous case would
        // leave nothing to download.
        fs::remove_all(home.root() / "Orvanel");
        {
            std::lock_guard lock(mutex);
            behaviour.redirected.clear();
            if (c.redirected) behaviour.redirected.insert("model.safetensors");
            behaviour.honourRange = c.honourRange;
            // 250,000 of the 600,000 bytes arrive before the connection drops, which is the offset
            // the second request must ask for.
            behaviour.cutOnce = {{"model.safetensors", 250'000}};
        }
        // Picks the server that sends the bytes of the weights, whose request log therefore shows
        // the range. The explicit reference return type avoids copying a server.
        const auto server = [&]() -> const LoopbackHttpServer& { return c.redirected ? cdn : repository; };
        // The logs grow over the cases, so only requests after this point belong to the current
        // one.
        const std::size_t before = server().requests().size();

        auto result = fetch();
        ASSERT_TRUE(result) << result.error().message;
        expectNeededFilesComplete();
        std::vector<LoopbackRequest> tries;
        const auto all = server().requests();
        for (std::size_t i = before; i < all.size(); ++i)
            if (all[i].target.ends_with("model.safetensors")) tries.push_back(all[i]);
        // Both tries come from a single fetch: the client resumes by itself, without being called
        // again.
        ASSERT_EQ(tries.size(), 2u);
        EXPECT_FALSE(tries[0].headers.contains("range"));
        // Bytes 0 to 249,999 are on disk, so the next one wanted is 250,000. In the last case the
        // same range is asked but the whole file comes back; the content check above then fails if
        // that answer was appended to the first part instead of replacing it.
        EXPECT_EQ(tries[1].headers["range"], "bytes=250000-");
    }
}

TEST_F(ModelRepositoryClientTest, FailuresGiveFrenchErrorsAndLeaveNoCompleteLookingFile)
{
    struct Case {
        const char* name;
        std::function<void(Behaviour&)> arrange;
        std::string message;
        ModelErrorCode code;
    };
    // Each case sets the knobs for one failure and gives the full message and code expected. The
    // code separates what the listing itself makes unacceptable, refused as bad input, from what
    // goes wrong while a file is transferred or checked.
    const std::vector<Case> cases = {
        {"missing file",
         [](Behaviour& b) {
             b.failWith = {{"model.safetensors", 404}};
         },
         "Fichier absent du dépôt de modèles (HTTP 404) : model.safetensors", ModelErrorCode::missingFile},
        {"server error",
         [](Behaviour& b) {
             b.failWith = {{"model.safetensors", 500}};
         },
         "Le dépôt de modèles a répondu HTTP 500 pour model.safetensors.", ModelErrorCode::io},
        {"server error on the listing", [](Behaviour& b) { b.listingStatus = 500; },
         "Le dépôt de modèles a répondu HTTP 500 à la demande de la liste des fichiers de " + kModelId + ".",
         ModelErrorCode::io},
        {"wrong digest",
         [](Behaviour& b) {
             b.listedSha = {{"model.safetensors", std::string(64, '0')}};
         },
         "Somme de contrôle incorrecte pour model.safetensors.", ModelErrorCode::io},
        {"shorter than listed",
         [](Behaviour& b) {
             // The content has 300,000 bytes, so this case and the next are one byte off on either
             // side: the size must match exactly, not merely stay under a limit.
             b.listedSize = {{"model.safetensors", 300'001}};
         },
         "Taille inattendue pour model.safetensors.", ModelErrorCode::io},
        {"longer than listed",
         [](Behaviour& b) {
             b.listedSize = {{"model.safetensors", 299'999}};
         },
         "Taille inattendue pour model.safetensors.", ModelErrorCode::io},
        {"name escaping the folder", [](Behaviour& b) { b.extraListed = {"../../escape.json"}; },
         "Nom de fichier refusé dans la liste du dépôt : ../../escape.json", ModelErrorCode::badInput},
        // Every file has a bound: its listed size, and for small files a cap of their kind that the listing
        // cannot raise; weights with no size listed have none, and are refused.
        {"small file listed past its kind's cap",
         [](Behaviour& b) {
             b.listedPlainSize = {{"config.json", 300'000'000}};
         },
         "Fichier trop grand dans la liste du dépôt : config.json", ModelErrorCode::badInput},
        {"small file without a size sent past its kind's cap",
         [](Behaviour& b) {
             // One byte more than 1 MiB. With its size taken out of the listing, the excess can
             // only be noticed while the bytes arrive.
             b.files["chat_template.jinja"] = {std::string((1 << 20) + 1, 'x'), false};
             b.listedPlainSize = {{"chat_template.jinja", std::nullopt}};
         },
         "Taille inattendue pour chat_template.jinja.", ModelErrorCode::io},
        {"weights without a size",
         [](Behaviour& b) {
             // Listed as a small file, the weights lose their nested digest and size; the next
             // line removes the plain size too, so the listing gives no bound for them at all.
             b.files["model.safetensors"].large = false;
             b.listedPlainSize = {{"model.safetensors", std::nullopt}};
         },
         "Taille absente de la liste du dépôt pour model.safetensors.", ModelErrorCode::badInput},
        {"listing nested too deep",
         [](Behaviour& b) {
             b.extraListed = {};
             b.deepListing = true;
         },
         "Liste des fichiers du dépôt illisible.", ModelErrorCode::badInput},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(home.root() / "Orvanel");
        {
            std::lock_guard lock(mutex);
            // Starts from default knobs, so that a failure arranged by the previous case does not
            // carry over into this one.
            behaviour = Behaviour{};
            behaviour.files = {{"config.json", {"{}", false}}, {"model.safetensors", {patterned(300'000, 4), true}}};
            c.arrange(behaviour);
        }
        // Entries pile up over the cases; the count before the fetch allows checking that each
        // failure adds exactly one, marked as failed, even when it is the listing that was
        // refused.
        const std::size_t declared = ledger.entries.size();

        auto result = fetch();
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().message, c.message);
        EXPECT_EQ(result.error().code, c.code);
        EXPECT_FALSE(fs::exists(modelFolder() / "model.safetensors"));
        // After these failures the partial file goes too, unlike after a stop, where it is kept so
        // that the next fetch can resume it.
        EXPECT_FALSE(fs::exists(modelFolder() / "model.safetensors.incomplete"));
        EXPECT_FALSE(fs::exists(modelFolder() / "chat_template.jinja.incomplete"));
        // The folder of the model lies two levels below "models", so "../../escape.json" resolved
        // from there would land exactly here.
        EXPECT_FALSE(fs::exists(home.root() / "Orvanel/models/escape.json"));
        ASSERT_EQ(ledger.entries.size(), declared + 1);
        EXPECT_FALSE(ledger.entries.back().success);
        EXPECT_EQ(ledger.entries.back().motive, "moteur");
    }
}

// The repository is asked over https only: any other address is refused before a connection (and so declares
// none), the fake repository's plain http included unless the test program asks for it.
TEST_F(ModelRepositoryClientTest, AnAddressThatIsNotHttpsIsRefusedBeforeAnyConnection)
{
    // Each row pairs an address with the permission for plain http. The first shows that loopback
    // alone is not enough without the permission, the second that the permission covers loopback
    // only, the last two that another scheme or a missing one is no better.
    const struct {
        std::string endpoint;
        PlainHttpToLoopback plainHttp;
    } cases[] = {
        {repository.url(), PlainHttpToLoopback::refused},
        {"http://192.0.2.1", PlainHttpToLoopback::accepted},  // not this machine: refused even so
        {"ftp://127.0.0.1:21", PlainHttpToLoopback::accepted},
        {"127.0.0.1", PlainHttpToLoopback::accepted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.endpoint);
        ModelRepositorySettings settings{c.endpoint, home.root() / "Orvanel"};
        settings.plainHttpToLoopback = c.plainHttp;
        // Built directly, because the fixture's helper would put in the repository's address and
        // accept plain http.
        auto result = ModelRepositoryClient(settings, ledger).fetch(kModelId);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().code, ModelErrorCode::badInput);
        // The transfer code is filled in although no transfer was started, so a caller can
        // recognise this refusal in the same way as one made during a redirect.
        EXPECT_EQ(result.error().transferCode, CURLE_UNSUPPORTED_PROTOCOL);
        EXPECT_EQ(result.error().message,
                  "Adresse du dépôt de modèles refusée : seules les adresses https sont acceptées (" + c.endpoint +
                      ").");
    }
    // Checked after all the cases: none left a request, a declaration or even an empty folder
    // behind.
    EXPECT_TRUE(repository.requests().empty());
    EXPECT_TRUE(ledger.entries.empty());
    EXPECT_FALSE(fs::exists(home.root() / "Orvanel"));
}

// Over https with the test's own authority, a redirect to another https address is followed and one to a plain
// http address is refused, for the listing and for a file alike; the plain server is never asked.
TEST_F(ModelRepositoryClientTest, OverHttpsARedirectToPlainHttpIsRefused)
{
    // The revision names the case: "main" redirects the weights to https, "to-http" the listing and "file-to-http"
    // the weights to the plain server.
    LoopbackHttpsServer https([this](const LoopbackRequest& request) -> LoopbackResponse {
        const std::string& target = request.target;
        std::lock_guard lock(mutex);
        // Must come before the general "/tree/" test, which would otherwise answer the "to-http"
        // listing normally and leave no redirect to refuse.
        if (target.ends_with("/tree/to-http") || target.ends_with("/resolve/file-to-http/model.safetensors"))
            return {302, {{"Location", repository.url() + target}}, {}, {}};
        if (target.find("/tree/") != std::string::npos) {
            nlohmann::json listing = nlohmann::json::array();
            for (const char* path : {"config.json", "model.safetensors"})
                listing.push_back({{"type", "file"}, {"path", path}, {"size", behaviour.files[path].content.size()}});
            return {200, {}, listing.dump(), {}};
        }
        // The location has no scheme or host and so resolves to this same https server. The
        // "moved" path matches none of the redirect rules and is served by its file name below,
        // which ends the chain after one hop.
        if (target.ends_with("/resolve/main/model.safetensors"))
            return {302, {{"Location", "/" + kModelId + "/resolve/moved/model.safetensors"}}, {}, {}};
        const auto file = behaviour.files.find(fs::path(target).filename().string());
        if (file == behaviour.files.end()) return {404, {}, "not here", {}};
        return LoopbackHttpServer::serveFile(request, file->second.content, true);
    });
    // The server's certificate is handed to the client as its authority; without it the connection
    // would fail on verification and never reach the redirects.
    const std::string authority = LoopbackHttpsServer::certificate().toPem().toStdString();
    const auto fetchAt = [&](const std::string& revision) {
        // The three revisions share one folder, so the files of the first fetch would otherwise
        // still be there and the later ones could find nothing to download.
        fs::remove_all(home.root() / "Orvanel");
        ModelRepositorySettings settings{https.url().toStdString(), home.root() / "Orvanel", revision};
        settings.authorities = authority;
        // The server answers on this thread's event loop while the client waits on its own.
        auto running = std::async(std::launch::async,
                                  [settings, this] { return ModelRepositoryClient(settings, ledger).fetch(kModelId); });
        // The wait keeps this thread's events running, without which the server would not answer
        // and the client would hang. The async policy is needed as well: a deferred task would
        // start only in get(), on this very thread.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return running.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 30'000));
        return running.get();
    };

    auto followed = fetchAt("main");
    ASSERT_TRUE(followed) << followed.error().message;
    EXPECT_EQ(readFile(modelFolder() / "model.safetensors"), behaviour.files["model.safetensors"].content);

    auto listing = fetchAt("to-http");
    ASSERT_FALSE(listing);
    EXPECT_EQ(listing.error().message,
              "Connexion au dépôt de modèles impossible : redirection vers une adresse non chiffrée refusée");
    auto file = fetchAt("file-to-http");
    ASSERT_FALSE(file);
    EXPECT_EQ(file.error().message,
              "Téléchargement de model.safetensors impossible : redirection vers une adresse non chiffrée refusée");
    // The shown text is read from the transfer's code: the one of a scheme the transfer may not use.
    EXPECT_EQ(listing.error().transferCode, CURLE_UNSUPPORTED_PROTOCOL);
    EXPECT_EQ(file.error().transferCode, CURLE_UNSUPPORTED_PROTOCOL);
    EXPECT_FALSE(fs::exists(modelFolder() / "model.safetensors.incomplete"));
    EXPECT_TRUE(repository.requests().empty());
}

// Whatever stands under a partial file's name is replaced, never written through: a planted link leaves its target
// as it was, a FIFO is not waited on. The folders the client makes, or finds, are private.
TEST_F(ModelRepositoryClientTest, APlantedPartialFileIsReplacedNotWrittenThrough)
{
    // The folders are made in advance and the last one opened to others, so the check at the end
    // shows that existing folders are brought back to private, not just that new ones are created
    // so.
    fs::create_directories(modelFolder());
    fs::permissions(modelFolder(), fs::perms::owner_all | fs::perms::group_all | fs::perms::others_read);
    const fs::path victim = home.root() / "précieux.txt";
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the links are made.
    std::ofstream(victim) << "à garder";
    // One link stands in the way of a large file and the next in the way of a small one, so both
    // kinds of download have to replace what they find.
    fs::create_symlink(victim, modelFolder() / "model.safetensors.incomplete");
    fs::create_symlink(victim, modelFolder() / "tokenizer.json.incomplete");
    // Opening a FIFO for writing blocks until someone reads it, so a client that opened this name
    // as it is could hang. The fetch therefore runs under a guard that reports whether it waited
    // there.
    const fs::path fifo = modelFolder() / "config.json.incomplete";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    const auto guarded = readBesideFifo(fifo, [this] { return fetch(); });
    EXPECT_FALSE(guarded.waitedOnTheFifo);
    ASSERT_TRUE(guarded.result) << guarded.result.error().message;
    expectNeededFilesComplete();
    EXPECT_EQ(readFile(victim), "à garder");
    // The status is read without following links: had a link been renamed into place, its target
    // could pass the content check while the model file still pointed elsewhere.
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(modelFolder() / "model.safetensors")));
    // Covers each level from the client's own folder down to the model, the level named after the
    // first part of the identifier included.
    for (const fs::path& folder : {home.root() / "Orvanel", home.root() / "Orvanel/models",
                                   home.root() / "Orvanel/models/mlx-community", modelFolder()})
        EXPECT_EQ(TempHome::fileMode(folder), 0700u) << folder;
}

TEST_F(ModelRepositoryClientTest, StopKeepsThePartialFileAndTheNextFetchResumesIt)
{
    std::stop_source stopper;
    auto stopped = fetch(&stopper);
    ASSERT_FALSE(stopped);
    EXPECT_EQ(stopped.error().message, "Téléchargement interrompu.");
    EXPECT_FALSE(fs::exists(modelFolder() / "model.safetensors"));
    const fs::path partial = modelFolder() / "model.safetensors.incomplete";
    ASSERT_TRUE(fs::exists(partial));
    // Measured before the next fetch, which uses up the partial file. The two bounds below make
    // sure there is something to resume and something left to ask for.
    const auto kept = fs::file_size(partial);
    EXPECT_GT(kept, 0u);
    EXPECT_LT(kept, behaviour.files["model.safetensors"].content.size());

    auto resumed = fetch();
    ASSERT_TRUE(resumed) << resumed.error().message;
    expectNeededFilesComplete();
    std::vector<LoopbackRequest> tries;
    for (const auto& request : repository.requests())
        if (request.target.ends_with("model.safetensors")) tries.push_back(request);
    // One request for each fetch: the stopped one was not retried, and the second went straight on
    // from the partial file.
    ASSERT_EQ(tries.size(), 2u);
    // If 200,000 bytes had been kept, the range would have to read "bytes=200000-"; the exact
    // figure varies from run to run.
    EXPECT_EQ(tries[1].headers["range"], "bytes=" + std::to_string(kept) + "-");
}

}  // namespace

TEST_F(ModelRepositoryClientTest, AnUnreachableOrSilentRepositoryIsToldApartFromOtherFailures)
{
    using namespace std::chrono_literals;
    std::string gone;
    {
        const LoopbackHttpServer stopped([](const LoopbackRequest&) { return LoopbackResponse{}; }, 1s);
        // The address is taken while the server lives and used after it is gone, so nothing
        // listens on that port any more and the connection is refused.
        gone = stopped.url();
    }
    // Accepts the connection and then sends nothing, so only the client's stall timeout can end
    // the fetch.
    const LoopbackHttpServer silent([](const LoopbackRequest&) { return LoopbackResponse{.hold = true}; }, 30s);
    // Every file cut short at each attempt: the connection keeps being lost.
    const LoopbackHttpServer cutting(
        [](const LoopbackRequest& request) {
            // The listing itself arrives whole, so the failure falls on the file, and its 400
            // bytes match the content served below.
            if (request.target.ends_with("/tree/main"))
                return LoopbackResponse{200, {}, R"([{"type":"file","path":"config.json","size":400}])", {}};
            // Ranges are not honoured: each attempt gets the file from its start again and is cut
            // after 10 of 400 bytes, so retries never add up to a complete file and the client has
            // to give up.
            LoopbackResponse cut = LoopbackHttpServer::serveFile(request, std::string(400, 'x'), false);
            cut.cutAfter = 10;
            return cut;
        },
        30s);
    const struct {
        const char* name;
        std::string endpoint;
        ModelErrorCode code;
        std::string message;
    } cases[] = {
        {"stopped", gone, ModelErrorCode::offline,
         "Connexion au dépôt de modèles impossible : le serveur refuse la connexion ou ne répond pas"},
        {"silent", silent.url(), ModelErrorCode::timedOut,
         "Connexion au dépôt de modèles impossible : le serveur ne répond plus"},
        {"cut at every attempt", cutting.url(), ModelErrorCode::offline,
         "Téléchargement de config.json impossible : le transfert s’est arrêté avant la fin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ModelRepositorySettings settings{c.endpoint, home.root() / "Orvanel"};
        // Kept short because the silent case lasts at least this long before it fails.
        settings.stallTimeout = 1s;
        settings.plainHttpToLoopback = PlainHttpToLoopback::accepted;
        auto result = ModelRepositoryClient(settings, ledger).fetch(kModelId);
        ASSERT_FALSE(result);
        // A server that cannot be reached or keeps dropping the connection counts as offline; one
        // that holds the connection without a word counts as timed out.
        EXPECT_EQ(result.error().code, c.code) << result.error().message;
        EXPECT_EQ(result.error().message, c.message);
    }
}

TEST(ModelRepositoryClientTexts, EveryTransferFailureIsToldInFrench)
{
    const std::pair<CURLcode, const char*> cases[] = {
        {CURLE_COULDNT_RESOLVE_HOST, "le nom du serveur est introuvable (pas de réseau, ou pas de réponse du DNS)"},
        {CURLE_COULDNT_CONNECT, "le serveur refuse la connexion ou ne répond pas"},
        {CURLE_OPERATION_TIMEDOUT, "le serveur ne répond plus"},
        {CURLE_RECV_ERROR, "la connexion a été coupée"},
        {CURLE_PEER_FAILED_VERIFICATION, "le certificat du serveur n’a pas pu être vérifié"},
        {CURLE_UNSUPPORTED_PROTOCOL, "redirection vers une adresse non chiffrée refusée"},
        {CURLE_SSH, "erreur de transfert n° 79"},  // one no download meets: its number, for the log
    };
    // The texts are compared in full, as they are the part shown after the colon in the client's
    // messages. A code without a text of its own falls back to its number, 79 for the last row.
    for (const auto& [code, text] : cases) EXPECT_EQ(ModelRepositoryClient::transferFailureText(code), text) << code;
    // No code falls through to the library's English.
    for (int code = 1; code < CURL_LAST; ++code) {
        const std::string text = ModelRepositoryClient::transferFailureText(code);
        // Comparing with the library's text for the same code catches a fallback that merely
        // passes that text through; the next line catches one that gives nothing.
        EXPECT_NE(text, curl_easy_strerror(static_cast<CURLcode>(code))) << code;
        EXPECT_FALSE(text.empty()) << code;
    }
}
