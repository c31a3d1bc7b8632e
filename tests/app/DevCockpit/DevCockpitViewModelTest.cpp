// The cockpit model over scripted scans and a scripted agent: what it reads from the cache, when it loads, how it
// maps the agent's snapshot, what each scan leaves behind and when the cache is written.

#include "DevCockpit/DevCockpitViewModel.h"

#include "DevCockpitScriptedScans.h"
#include "ManualClock.h"
#include "OrvanelLog.h"
#include "TempHome.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using testing::ElementsAre;
using testing::IsEmpty;
using Kind = PortEntry::ServiceKind;

namespace {

// Number and name are the inputs that vary here; pid 7 and TCP are fixed. Building through the
// model's own rule gives the entry a kind and a system flag derived from the knowledge tables,
// which the ordering tests depend on.
PortEntry port(std::int64_t number, const QString& name)
{
    return DevCockpitViewModel::portEntry(number, name, 7, u"TCP"_s);
}

// Keeps list order, so an ElementsAre check on the result covers sorting as well as content.
std::vector<std::int64_t> numbers(const QList<PortEntry>& entries)
{
    std::vector<std::int64_t> out;
    for (const PortEntry& e : entries) out.push_back(e.port);
    return out;
}

std::vector<QString> names(const QList<ServiceEntry>& rows)
{
    std::vector<QString> out;
    for (const ServiceEntry& r : rows) out.push_back(r.name);
    return out;
}

std::vector<QString> names(const QList<GitRepo>& rows)
{
    std::vector<QString> out;
    for (const GitRepo& r : rows) out.push_back(r.name);
    return out;
}

// The payload of a full entry, as the model writes it.
constexpr char kFullPayload[] =
    R"({"ports":[{"port":5432,"processName":"postgres","pid":812,"proto":"TCP","serviceName":"PostgreSQL",)"
    R"("serviceDescription":"Base de données PostgreSQL.","serviceKind":"dev","processHumanName":"PostgreSQL",)"
    R"("processDescription":"Base de données PostgreSQL.","isAppleSystem":false},)"
    R"({"port":5000,"processName":"ControlCe","pid":401,"proto":"TCP","serviceName":"AirPlay Receiver",)"
    R"("serviceDescription":"Réception AirPlay — service système pour caster depuis l'iPhone/iPad.",)"
    R"("serviceKind":"system","processHumanName":"Centre de contrôle","processDescription":"Centre de contrôle du )"
    R"(système — gère AirPlay, le son, l'affichage. Apple système.","isAppleSystem":true}],)"
    R"("services":[{"name":"Git","status":true,"detail":"2.39.5","path":"/usr/bin/git","description":"Suivi de )"
    R"(versions de code — garde l'historique des modifications, base de tout projet de dev."},)"
    R"({"name":"SSH Agent","status":false,"detail":"Non démarré","description":"Garde tes clés SSH en mémoire — )"
    R"(pas besoin de retaper le mot de passe à chaque connexion Git ou serveur."}],)"
    R"("dockerContainers":[{"name":"web","status":"running","isRunning":true}],"dockerInstalled":true,)"
    R"("gitRepos":[{"name":"shop","path":"/home/dev/code/shop","branch":"main","status":"dirty",)"
    R"("lastCommitDate":721000000,"language":"JavaScript","framework":"Next.js","summary":"A shop."},)"
    R"({"name":"notes","path":"/home/dev/notes","branch":"—","status":"clean"}],)"
    R"("gitDeniedDirs":["Documents"]})";

// All six keys are present with nothing in them. That is a valid entry, unlike one with a missing
// key, which is rejected as a whole.
constexpr char kEmptyPayload[] =
    R"({"ports":[],"services":[],"dockerContainers":[],"dockerInstalled":false,"gitRepos":[],"gitDeniedDirs":[]})";

// Joins a temporary home, a real disk cache inside it, and scripted scans and agent that answer
// when a test calls their stored callbacks. Members are initialised in declaration order, so home
// and clock must stay above cacheFolder and cache, which are built from them.
class DevCockpitModel : public testing::Test {
protected:
    TempHome home;
    // The same instant as the default savedAtUnix of writeEntry, so an entry written without a
    // time has age zero.
    ManualClock clock{Date::fromUnix(1'700'000'000)};
    std::filesystem::path cacheFolder = home.cacheHome() / "com.orvanel.app";
    DiskCache::Store cache = DiskCache::Store::open(cacheFolder, clock);
    // Shared with the model, so a test can still look at the recorded order and answer a scan
    // after the model has started it.
    std::shared_ptr<ScriptedScans> scans = std::make_shared<ScriptedScans>();
    ScriptedSource source;

    // A finished scan saves on a pool thread: landed inside the home, not after it is gone.
    ~DevCockpitModel() override { DiskCache::waitForPendingSaves(); }

    // The model reads the cache while it is being constructed, so an entry has to be written
    // before this call. A second call gives another model over the same folder and the same scans.
    // The French locale is fixed so that the tool order does not depend on the machine.
    std::unique_ptr<DevCockpitViewModel> makeModel()
    {
        return std::make_unique<DevCockpitViewModel>(
            DevCockpitViewModel::Setup{.cache = cache, .scans = scans, .locale = QLocale(u"fr_FR"_s)});
    }

    // Must match the file name the store uses for Key::devCockpit; otherwise writeEntry would put
    // its entry where no model looks.
    std::filesystem::path entryFile() const { return cacheFolder / "devcockpit-v1.json"; }

    // The payload is spliced in as raw text, not encoded, so a test can store one that does not
    // decode. The stream is a temporary and closes at the end of the statement, so the file is
    // complete when this returns.
    void writeEntry(const std::string& payload, double savedAtUnix = 1'700'000'000) const
    {
        // An ofstream does not create parent folders; without this the open would fail silently
        // and the test would run with no entry.
        std::filesystem::create_directories(cacheFolder);
        std::ofstream(entryFile()) << R"({"timestamp":)" << std::to_string(savedAtUnix) << R"(,"payload":)" << payload
                                   << "}";
    }

    // The entry's payload as written, once every save has landed; "" when there is none.
    std::string storedPayload() const
    {
        // Saves land on a pool thread, so reading earlier could find no file or the previous
        // entry.
        DiskCache::waitForPendingSaves();
        QFile file(QString::fromStdString(entryFile().string()));
        if (!file.open(QIODevice::ReadOnly)) return {};
        const std::string text = file.readAll().toStdString();
        const auto start = text.find(R"("payload":)");
        if (start == std::string::npos) return {};
        // The marker is 10 characters long and the envelope ends with one brace, so 11 characters
        // besides those before the marker are dropped. For {"timestamp":1,"payload":{}} start is
        // 15 and the size 28, which leaves a length of 2: the text {}. This holds as long as
        // payload is the last key and nothing follows the closing brace.
        return text.substr(start + 10, text.size() - start - 11);
    }

    // Reads through the store and decodes, where storedPayload looks at the raw text. Use this one
    // for values and the other for key order and omitted fields.
    std::optional<DevCockpitCacheData> stored() const
    {
        DiskCache::waitForPendingSaves();
        const auto entry = cache.load<DevCockpitCacheData>(DiskCache::Key::devCockpit);
        if (!entry) return std::nullopt;
        return entry->payload;
    }

    // Runs what is queued on the test's thread. The start of a load and the results of scans pass
    // through the event loop, so a check placed before this call sees the state before them. The
    // agent's answer is different: tests check its effect straight after the callback.
    static void settle() { QCoreApplication::processEvents(); }

    // Rows are deliberately out of display order, so that a mapping which forgot to sort would
    // fail. The system-held port 5000 comes first although it belongs last.
    static DevCockpitState snapshot()
    {
        DevCockpitState state;
        state.ports = {{.port = 5000, .processName = "ControlCe", .pid = 401, .proto = "TCP"},
                       {.port = 8080, .processName = "java", .pid = 9, .proto = "TCP6"},
                       {.port = 3000, .processName = "node", .pid = 3, .proto = "TCP"}};
        // Two rows share the name Bun and differ in detail, which makes the order of equal names
        // visible after sorting. Éditeur has an accent to tell collation from code point order,
        // and no sentence in the tool table.
        state.services = {{.name = "Rust", .installed = true, .detail = "1.70.0", .path = "/usr/bin/rustc"},
                          {.name = "Éditeur", .installed = false, .detail = "Non installé"},
                          {.name = "Bun", .installed = false, .detail = "Non installé"},
                          {.name = "Git", .installed = true, .detail = "2.39.5", .path = "/usr/bin/git"},
                          {.name = "Bun", .installed = true, .detail = "second"}};
        state.dockerContainers = {{.name = "db", .status = "Up 3 hours", .isRunning = true}};
        state.dockerInstalled = true;
        // Date takes the same number that the entry stores as lastCommitDate, as the round trip
        // test shows with 720000123.
        state.gitRepos = {{.name = "shop",
                           .path = "/home/dev/code/shop",
                           .branch = "main",
                           .status = "ahead",
                           .lastCommitDate = Date(720'000'123)}};
        state.gitDeniedDirs = {"Documents", "Desktop"};
        return state;
    }
};

TEST_F(DevCockpitModel, CacheEntryGivesReadySectionsAndNoLoad)
{
    // Saved 42.4 seconds before the clock's fixed time; the log line below reports the age in
    // whole seconds, 42.
    writeEntry(kFullPayload, 1'700'000'000 - 42.4);
    // Must exist before the model, since the line about the cache is logged during construction.
    LogCapture log;
    const auto model = makeModel();

    EXPECT_EQ(model->portsState(), SectionState::ready());
    EXPECT_EQ(model->servicesState(), SectionState::ready());
    EXPECT_EQ(model->dockerState(), SectionState::ready());
    EXPECT_EQ(model->gitState(), SectionState::ready());
    EXPECT_TRUE(model->isFullyLoaded());
    EXPECT_TRUE(log.contains(LogLevel::info, "",
                             "[Orvanel][DevCockpit] hydrated 2 ports / 2 services / 1 docker / 2 git from cache "
                             "(age: 42s)"));

    // Rows come back in their stored order, kinds as stored, optional fields absent where they were left out.
    ASSERT_EQ(model->openPorts().size(), 2);
    EXPECT_EQ(model->openPorts()[0].processName, u"postgres"_s);
    EXPECT_EQ(model->openPorts()[0].serviceKind, Kind::dev);
    EXPECT_EQ(model->openPorts()[1].serviceKind, Kind::system);
    EXPECT_TRUE(model->openPorts()[1].isAppleSystem);
    ASSERT_EQ(model->services().size(), 2);
    // The stored row for SSH Agent has no path key. That reads back as an absent value, not as an
    // empty string or an unreadable entry.
    EXPECT_EQ(model->services()[1].path, std::nullopt);
    EXPECT_EQ(model->services()[1].detail, u"Non démarré"_s);
    EXPECT_TRUE(model->dockerInstalled());
    ASSERT_EQ(model->dockerContainers().size(), 1);
    EXPECT_EQ(model->dockerContainers()[0].status, u"running"_s);
    ASSERT_EQ(model->gitRepos().size(), 2);
    EXPECT_EQ(model->gitRepos()[0].lastCommitDate, Date(721'000'000));
    EXPECT_EQ(model->gitRepos()[0].framework, u"Next.js"_s);
    EXPECT_EQ(model->gitRepos()[1].lastCommitDate, std::nullopt);
    EXPECT_EQ(model->gitRepos()[1].language, std::nullopt);
    EXPECT_THAT(model->gitDeniedDirs(), ElementsAre(u"Documents"_s));

    // A source is supplied so that an unwanted question to the agent would be recorded. The settle
    // that follows matters too: a load begins through the event loop, and without it the empty
    // lists would prove nothing.
    model->loadIfNeeded(&source);
    settle();
    EXPECT_THAT(scans->order, IsEmpty());
    EXPECT_THAT(source.asks, IsEmpty());
}

// Having nothing to show is a result, not a reason to load. Sections are ready although their
// lists are empty, so loadIfNeeded starts no scan.
TEST_F(DevCockpitModel, CacheOfEmptyListsIsReadyAndEmpty)
{
    writeEntry(kEmptyPayload);
    const auto model = makeModel();
    EXPECT_TRUE(model->isFullyLoaded());
    EXPECT_EQ(model->gitState(), SectionState::ready());
    EXPECT_THAT(model->openPorts(), IsEmpty());
    EXPECT_THAT(model->gitRepos(), IsEmpty());
    EXPECT_FALSE(model->dockerInstalled());

    model->loadIfNeeded(nullptr);
    settle();
    EXPECT_THAT(scans->order, IsEmpty());
}

// A missing key or a value of another type makes the whole entry unreadable: it is removed and nothing is shown.
struct BrokenEntryCase {
    // Becomes the test's name through the generator below, so it has to be unique and made of
    // letters, digits and underscores.
    const char* name;
    // Text that must occur in kFullPayload; its first occurrence is the one replaced.
    const char* find;
    const char* replace;
};

// Each row spoils one spot in an otherwise valid payload. Numbers are not converted from text, a
// port must be whole, and serviceKind must be present even though its text is read leniently.
// Renaming description to about counts as leaving it out.
constexpr BrokenEntryCase kBrokenEntries[] = {
    {"missing_denied_dirs", R"(,"gitDeniedDirs":["Documents"])", ""},
    {"docker_installed_as_text", R"("dockerInstalled":true)", R"("dockerInstalled":"yes")"},
    {"pid_as_text", R"("pid":812)", R"("pid":"812")"},
    {"port_with_a_fraction", R"("port":5432)", R"("port":5432.5)"},
    {"commit_date_as_text", R"("lastCommitDate":721000000)", R"("lastCommitDate":"yesterday")"},
    {"missing_service_kind", R"("serviceKind":"dev",)", ""},
    {"missing_description", R"(,"description":"Suivi de )", R"(,"about":"Suivi de )"},
    {"ports_as_object", R"("ports":[{)", R"("ports":{"0":{)"},
};

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base.
class BrokenEntry : public DevCockpitModel, public testing::WithParamInterface<BrokenEntryCase> {};

TEST_P(BrokenEntry, LeavesEverySectionIdleAndEmpty)
{
    std::string payload = kFullPayload;
    const auto at = payload.find(GetParam().find);
    // Stops the test if kFullPayload no longer contains the fragment; otherwise an intact entry
    // would be written and the failure would point elsewhere.
    ASSERT_NE(at, std::string::npos);
    // One bad value in one row is enough. With pid 812 turned into text, the second port, the
    // tools and the projects are still well formed, yet nothing of them may be shown.
    payload.replace(at, std::strlen(GetParam().find), GetParam().replace);
    writeEntry(payload);
    LogCapture log;
    const auto model = makeModel();

    EXPECT_EQ(model->portsState(), SectionState::idle());
    EXPECT_EQ(model->gitState(), SectionState::idle());
    EXPECT_FALSE(model->isFullyLoaded());
    EXPECT_THAT(model->openPorts(), IsEmpty());
    EXPECT_THAT(model->services(), IsEmpty());
    EXPECT_THAT(model->dockerContainers(), IsEmpty());
    EXPECT_THAT(model->gitRepos(), IsEmpty());
    EXPECT_THAT(model->gitDeniedDirs(), IsEmpty());
    EXPECT_FALSE(model->dockerInstalled());
    // Checked without waiting for saves: the unreadable file is already gone when the constructor
    // returns.
    EXPECT_FALSE(std::filesystem::exists(entryFile()));
    ASSERT_FALSE(log.entries().empty());
    EXPECT_THAT(log.entries().back().text, testing::StartsWith("[Orvanel][DiskCache] decode failed for devcockpit-v1"));
}

INSTANTIATE_TEST_SUITE_P(DevCockpitModel, BrokenEntry, testing::ValuesIn(kBrokenEntries),
                         [](const auto& info) { return std::string(info.param.name); });

// The stored kind is read back leniently: only the four exact case names keep their case.
TEST_F(DevCockpitModel, StoredKindsReadBackExactlyOrAsUnknown)
{
    // The fifth known word, unknown, maps to itself. A capital, a leading space, an empty text and
    // a word outside the set all end as unknown and do not make the entry unreadable.
    const std::vector<std::pair<std::string, Kind>> kinds = {
        {"system", Kind::system},         {"dev", Kind::dev},         {"info", Kind::info},
        {"suspicious", Kind::suspicious}, {"unknown", Kind::unknown}, {"System", Kind::unknown},
        {"DEV", Kind::unknown},           {" info", Kind::unknown},   {"", Kind::unknown},
        {"critical", Kind::unknown}};
    std::string ports;
    // A comma goes in front of each object from the second on, so the array has no trailing one.
    // The rows leave out serviceName and the other optional texts, which the entry allows.
    for (const auto& [text, kind] : kinds)
        ports += (ports.empty() ? "" : ",") + std::string(R"({"port":1,"processName":"p","pid":1,"proto":"TCP",)") +
                 R"("serviceKind":")" + text + R"(","isAppleSystem":false})";
    writeEntry(R"({"ports":[)" + ports +
               R"(],"services":[],"dockerContainers":[],"dockerInstalled":false,"gitRepos":[],"gitDeniedDirs":[]})");
    const auto model = makeModel();
    // An unrecognised kind must not cost the row. The size is asserted first because the loop
    // below indexes by position.
    ASSERT_EQ(model->openPorts().size(), static_cast<qsizetype>(kinds.size()));
    for (std::size_t i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(model->openPorts()[static_cast<qsizetype>(i)].serviceKind, kinds[i].second) << kinds[i].first;
}

// Walks through a whole first load: idle, loading, the agent's empty answer, local scans, and full
// readiness once the slowest section is in.
TEST_F(DevCockpitModel, WithoutCacheTheFirstLoadSettlesWithTheLastSection)
{
    const auto model = makeModel();
    EXPECT_EQ(model->portsState(), SectionState::idle());
    EXPECT_FALSE(model->isFullyLoaded());
    // Created before the load, so a signal sent too early, while Git is still searching, would be
    // counted as well.
    QSignalSpy fullyLoaded(model.get(), &DevCockpitViewModel::isFullyLoadedChanged);
    LogCapture log;

    model->loadIfNeeded(&source);
    // Loading shows as soon as the call returns, before the event loop runs, so the cards do not
    // stay idle while the agent is asked.
    EXPECT_EQ(model->portsState(), SectionState::loading());
    EXPECT_EQ(model->gitState(), SectionState::loading());
    settle();
    ASSERT_EQ(source.asks.size(), 1u);
    source.asks[0](std::nullopt);  // the agent has nothing
    // No settle is needed here: the four scans start inside the agent's callback, in this order.
    EXPECT_THAT(scans->order, ElementsAre("ports", "services", "docker", "git"));
    EXPECT_TRUE(log.contains(LogLevel::info, "", "[Orvanel][DevCockpit] XPC unavailable — local scans"));

    scans->ports[0]({.entries = {port(3000, u"node"_s)}});
    scans->services[0]({ServiceEntry{.name = u"Git"_s, .status = true, .detail = u"2.39.5"_s}});
    scans->docker[0]({.installed = false});
    settle();
    // Three of four sections are in. A section still loading holds back both the flag and its
    // signal.
    EXPECT_FALSE(model->isFullyLoaded());
    EXPECT_EQ(model->gitState(), SectionState::loading());
    EXPECT_EQ(fullyLoaded.count(), 0);

    // The Git scan answers in two steps. The folders it could not read arrive first and are shown
    // at once, but the section stays loading until the repositories follow.
    scans->gitSearched[0]({u"Documents"_s});
    settle();
    EXPECT_THAT(model->gitDeniedDirs(), ElementsAre(u"Documents"_s));
    EXPECT_FALSE(model->isFullyLoaded());
    scans->git[0]({GitRepo{.name = u"shop"_s}});
    settle();
    EXPECT_TRUE(model->isFullyLoaded());
    // One signal for the whole load, sent when the last section finishes.
    EXPECT_EQ(fullyLoaded.count(), 1);

    // Shown again later: nothing starts.
    model->loadIfNeeded(&source);
    settle();
    EXPECT_EQ(source.asks.size(), 1u);
    EXPECT_EQ(scans->order.size(), 4u);
}

// The check covers the model as a whole: with ports already loading, the idle sections are not
// started either and the agent is not asked.
TEST_F(DevCockpitModel, LoadIfNeededWithOneSectionLoadingDoesNothing)
{
    const auto model = makeModel();
    model->refreshPorts();
    ASSERT_EQ(model->portsState(), SectionState::loading());
    model->loadIfNeeded(&source);
    settle();
    EXPECT_THAT(scans->order, ElementsAre("ports"));
    EXPECT_THAT(source.asks, IsEmpty());
    EXPECT_EQ(model->servicesState(), SectionState::idle());
}

TEST_F(DevCockpitModel, LoadWithoutConnectionRunsTheLocalScansAtOnce)
{
    // Set before load, which reads it at once; the check below does not wait for the container
    // scan.
    scans->dockerTool = true;
    const auto model = makeModel();
    model->load(nullptr);
    // The container tool's presence shows as soon as the load starts, before any container result.
    EXPECT_TRUE(model->dockerInstalled());
    // The scans themselves are queued, so none has started when load returns. They begin when the
    // event loop next runs.
    EXPECT_THAT(scans->order, IsEmpty());
    settle();
    EXPECT_THAT(scans->order, ElementsAre("ports", "services", "docker", "git"));
}

// The port entry rule and the section's order.
TEST(DevCockpitPortEntry, KnowledgeOfPortAndProcess)
{
    // Port and process are looked up separately and both are known here. The port gives the
    // service name, the process gives the human name and the system flag.
    const PortEntry airplay = DevCockpitViewModel::portEntry(5000, u"ControlCe"_s, 401, u"TCP"_s);
    EXPECT_EQ(airplay.serviceName, u"AirPlay Receiver"_s);
    EXPECT_EQ(airplay.serviceKind, Kind::system);
    EXPECT_EQ(airplay.processHumanName, u"Centre de contrôle"_s);
    EXPECT_TRUE(airplay.isAppleSystem);
    EXPECT_EQ(airplay.pid, 401);
    EXPECT_EQ(airplay.proto, u"TCP"_s);

    // An unlisted port held by a known system process: the process supplies the kind, while the
    // service fields stay absent because they come from the port table.
    const PortEntry rapportd = DevCockpitViewModel::portEntry(49152, u"rapportd"_s, 1, u"TCP"_s);
    EXPECT_EQ(rapportd.serviceKind, Kind::system);
    EXPECT_EQ(rapportd.serviceName, std::nullopt);
    EXPECT_EQ(rapportd.serviceDescription, std::nullopt);
    EXPECT_TRUE(rapportd.isAppleSystem);

    // A process that is known but not part of the system does not give a kind. Node.js on an
    // unlisted port stays unknown, not dev.
    const PortEntry node = DevCockpitViewModel::portEntry(49153, u"node"_s, 1, u"TCP"_s);
    EXPECT_EQ(node.serviceKind, Kind::unknown);
    EXPECT_EQ(node.processHumanName, u"Node.js"_s);
    EXPECT_FALSE(node.isAppleSystem);

    const PortEntry stranger = DevCockpitViewModel::portEntry(8765, u"mystery"_s, 0, u"TCP"_s);
    EXPECT_EQ(stranger.serviceKind, Kind::unknown);
    EXPECT_EQ(stranger.processHumanName, std::nullopt);
    EXPECT_FALSE(stranger.isAppleSystem);

    // The port's kind wins over the process's.
    for (const QString& process : {u"rapportd"_s, u"node"_s, u"x"_s})
        EXPECT_EQ(DevCockpitViewModel::portEntry(21, process, 1, u"TCP"_s).serviceKind, Kind::suspicious)
            << process.toStdString();

    // Same input, different ids: each call makes a new identity, so two listings of one port can
    // be told apart as rows.
    EXPECT_NE(port(3000, u"node"_s).id, port(3000, u"node"_s).id);
}

TEST(DevCockpitPortEntry, SystemComponentsLastPortsAscendingStable)
{
    // Port 3000 and port 5000 appear twice, each with different processes: the first pair tests
    // stability, the second the split between ordinary and system holders.
    QList<PortEntry> entries = {port(5000, u"ControlCe"_s), port(8080, u"java"_s),    port(3000, u"node"_s),
                                port(631, u"rapportd"_s),   port(3000, u"python3"_s), port(22, u"sshd"_s),
                                port(5000, u"python3"_s)};
    DevCockpitViewModel::orderPorts(entries);
    // Being a system component outweighs the number: 631 comes after 8080 because rapportd holds
    // it. The python3 entry on 5000 stays among the ordinary ports, while ControlCe on the same
    // number goes to the end.
    EXPECT_THAT(numbers(entries), ElementsAre(22, 3000, 3000, 5000, 8080, 631, 5000));
    EXPECT_EQ(entries[1].processName, u"node"_s);  // equal ports keep their order
    EXPECT_EQ(entries[2].processName, u"python3"_s);
    EXPECT_EQ(entries[6].processName, u"ControlCe"_s);  // the AirPlay port held by the system sorts last
}

TEST_F(DevCockpitModel, SnapshotWithProjectsFillsEverySectionAndIsCached)
{
    const auto model = makeModel();
    LogCapture log;
    model->load(&source);
    settle();
    ASSERT_EQ(source.asks.size(), 1u);
    // Applied within this call: all sections are ready on the next line, without another pass of
    // the event loop.
    source.asks[0](snapshot());

    EXPECT_TRUE(model->isFullyLoaded());
    EXPECT_THAT(scans->order, IsEmpty());
    EXPECT_TRUE(log.contains(LogLevel::info, "",
                             "[Orvanel][DevCockpit] state via XPC (3 ports / 5 services / 1 docker / 1 git)"));
    EXPECT_THAT(numbers(model->openPorts()), ElementsAre(3000, 8080, 5000));
    EXPECT_EQ(model->openPorts()[1].proto, u"TCP6"_s);
    // The agent sends bare listings; names, kinds and sentences are added from the knowledge
    // tables, as for a local scan.
    EXPECT_EQ(model->openPorts()[1].serviceName, u"HTTP alternatif"_s);
    // Sorted with the French collation, equal names in their snapshot order.
    EXPECT_THAT(names(model->services()), ElementsAre(u"Bun"_s, u"Bun"_s, u"Éditeur"_s, u"Git"_s, u"Rust"_s));
    // The sort is stable. The installed Bun came second in the snapshot and is still second here.
    EXPECT_EQ(model->services()[1].detail, u"second"_s);
    EXPECT_EQ(model->services()[4].description, u"Langage système moderne — sûr et rapide, alternative au C++."_s);
    // A tool without a row in the description table gets an empty sentence, and the row itself is
    // kept.
    EXPECT_EQ(model->services()[2].description, QString());
    EXPECT_EQ(model->dockerContainers()[0].status, u"Up 3 hours"_s);  // the agent's text, unchanged
    EXPECT_EQ(model->gitState(), SectionState::ready());
    EXPECT_EQ(model->gitRepos()[0].status, u"ahead"_s);
    EXPECT_THAT(model->gitDeniedDirs(), ElementsAre(u"Documents"_s, u"Desktop"_s));

    const auto cached = stored();
    ASSERT_TRUE(cached);
    ASSERT_EQ(cached->ports.size(), 3u);
    // Kinds are stored as text, and the rows in display order: the system-held port is last in the
    // file as well.
    EXPECT_EQ(cached->ports[2].serviceKind, "system");
    EXPECT_EQ(cached->gitRepos.size(), 1u);
    EXPECT_EQ(cached->gitDeniedDirs, (std::vector<std::string>{"Documents", "Desktop"}));

    // A Git search would start from the event queue, so one more pass is needed before its absence
    // can be checked.
    settle();
    EXPECT_THAT(scans->order, IsEmpty());  // no Git search either
}

TEST_F(DevCockpitModel, SnapshotWithoutProjectsSearchesGitWithoutCachingIt)
{
    const auto model = makeModel();
    model->load(&source);
    settle();
    DevCockpitState state = snapshot();
    // An empty project list from the agent is not taken as the answer. The other sections are
    // filled from the snapshot, and Git alone goes on to a local search.
    state.gitRepos.clear();
    source.asks[0](state);

    EXPECT_EQ(model->portsState(), SectionState::ready());
    EXPECT_EQ(model->gitState(), SectionState::loading());
    EXPECT_FALSE(model->isFullyLoaded());
    // Taken before the search runs: the snapshot is written at once and does not wait for Git.
    const auto afterSnapshot = stored();
    ASSERT_TRUE(afterSnapshot);
    EXPECT_THAT(afterSnapshot->gitRepos, IsEmpty());
    EXPECT_EQ(afterSnapshot->ports.size(), 3u);

    settle();
    ASSERT_THAT(scans->order, ElementsAre("git"));
    scans->gitSearched[0]({});
    scans->git[0]({GitRepo{.name = u"found"_s, .status = u"clean"_s}});
    settle();
    EXPECT_EQ(model->gitState(), SectionState::ready());
    EXPECT_THAT(names(model->gitRepos()), ElementsAre(u"found"_s));
    // The snapshot named Documents and Desktop as denied; the local search reports none, and its
    // list replaces the agent's.
    EXPECT_THAT(model->gitDeniedDirs(), IsEmpty());
    // The found repository is shown but not saved. The entry still holds the snapshot's empty
    // list.
    EXPECT_THAT(stored()->gitRepos, IsEmpty());
}

TEST_F(DevCockpitModel, AgentWithoutSnapshotFallsBackToLocalScans)
{
    const auto model = makeModel();
    model->load(&source);
    settle();
    // With a source given, local scans wait for its answer, so the two do not run side by side.
    EXPECT_THAT(scans->order, IsEmpty());
    source.asks[0](std::nullopt);
    EXPECT_THAT(scans->order, ElementsAre("ports", "services", "docker", "git"));
}

TEST_F(DevCockpitModel, FailedPortListingEmptiesTheSection)
{
    const auto model = makeModel();
    model->refreshPorts();
    scans->ports[0]({.entries = {port(22, u"sshd"_s)}});
    settle();
    ASSERT_EQ(model->openPorts().size(), 1);
    // The first listing succeeded, so there is a row to lose. This shows that a failure clears old
    // ports and does not leave them under an error.
    model->refreshPorts();
    scans->ports[1]({.error = u"lsof a échoué (exit 2)"_s});
    settle();
    EXPECT_EQ(model->portsState(), SectionState::error(u"lsof a échoué (exit 2)"_s));
    // Error states compare by message too, so the check above is meaningful only because a
    // different exit code makes them unequal.
    EXPECT_NE(model->portsState(), SectionState::error(u"lsof a échoué (exit 1)"_s));
    EXPECT_THAT(model->openPorts(), IsEmpty());
}

TEST_F(DevCockpitModel, LocalScansSortToolsByNameAndSetDockerFromTheScan)
{
    const auto model = makeModel();
    model->load(nullptr);
    settle();
    // Given unsorted; Git before Go also shows that the comparison goes past the first letter.
    scans->services[0]({ServiceEntry{.name = u"SSH Agent"_s}, ServiceEntry{.name = u"Bun"_s},
                        ServiceEntry{.name = u"Go"_s}, ServiceEntry{.name = u"Git"_s}});
    scans->docker[0]({.installed = true,
                      .containers = {DockerContainer{.name = u"db"_s, .status = u"running"_s, .isRunning = true}}});
    settle();
    EXPECT_THAT(names(model->services()), ElementsAre(u"Bun"_s, u"Git"_s, u"Go"_s, u"SSH Agent"_s));
    EXPECT_TRUE(model->dockerInstalled());
    EXPECT_EQ(model->dockerContainers().size(), 1);
}

// Two loads at once: each section keeps the result that finished last, and each finishing scan writes the cache.
TEST_F(DevCockpitModel, OverlappingLoadsKeepTheLastFinishedResult)
{
    const auto model = makeModel();
    model->load(nullptr);
    settle();
    // Unlike loadIfNeeded, load does not look at the current state: a second call starts a second
    // set of scans while the first is running.
    model->load(nullptr);
    settle();
    ASSERT_EQ(scans->ports.size(), 2u);

    // The newer scan answers first and the older one later. Arrival decides: 3000 is shown, then
    // replaced by the older scan's 8080 and 9000.
    scans->ports[1]({.entries = {port(3000, u"node"_s)}});
    settle();
    EXPECT_THAT(numbers(model->openPorts()), ElementsAre(3000));
    ASSERT_TRUE(stored());
    EXPECT_EQ(stored()->ports.size(), 1u);

    scans->ports[0]({.entries = {port(8080, u"java"_s), port(9000, u"php"_s)}});
    settle();
    EXPECT_THAT(numbers(model->openPorts()), ElementsAre(8080, 9000));
    EXPECT_EQ(stored()->ports.size(), 2u);
    EXPECT_EQ(model->portsState(), SectionState::ready());
    EXPECT_FALSE(model->isFullyLoaded());  // the other sections still run

    // A card's refresh alone leaves the cache as it was.
    model->refreshPorts();
    // The third ports scan comes from refreshPorts, not from a load. Its empty result reaches the
    // screen, but the entry keeps the two ports of the last load scan.
    scans->ports[2]({.entries = {}});
    settle();
    EXPECT_THAT(model->openPorts(), IsEmpty());
    EXPECT_EQ(stored()->ports.size(), 2u);
}

// What one model writes, another reads back equal, with new ids.
TEST_F(DevCockpitModel, EntryReadBackGivesEqualRows)
{
    const auto writer = makeModel();
    writer->load(&source);
    settle();
    source.asks[0](snapshot());
    // Also waits for the save; the reader below depends on the file being complete.
    ASSERT_TRUE(stored());
    const std::string payload = storedPayload();
    // Position 0 pins the key order and the compact form from the first character. The j delimiter
    // is needed because the service name ends in a parenthesis followed by a quote, which would
    // close a plain raw string.
    EXPECT_EQ(payload.find(R"j({"ports":[{"port":3000,"processName":"node","pid":3,"proto":"TCP",)j"
                           R"j("serviceName":"Dev local (Node/React)",)j"),
              0u);
    // The closing brace right after lastCommitDate shows that absent fields such as language and
    // summary are left out, not written as null, and that a whole number is stored without
    // decimals.
    EXPECT_NE(
        payload.find(R"j("gitRepos":[{"name":"shop","path":"/home/dev/code/shop","branch":"main",)j"
                     R"j("status":"ahead","lastCommitDate":720000123}],"gitDeniedDirs":["Documents","Desktop"]})j"),
        std::string::npos);

    const auto reader = makeModel();
    // Row equality leaves out the id: these lists compare equal, while the ids checked at the end
    // differ.
    EXPECT_EQ(reader->openPorts(), writer->openPorts());
    EXPECT_EQ(reader->services(), writer->services());
    EXPECT_EQ(reader->dockerContainers(), writer->dockerContainers());
    EXPECT_EQ(reader->gitRepos(), writer->gitRepos());
    EXPECT_EQ(reader->gitDeniedDirs(), writer->gitDeniedDirs());
    EXPECT_EQ(reader->dockerInstalled(), writer->dockerInstalled());
    EXPECT_NE(reader->openPorts()[0].id, writer->openPorts()[0].id);
    EXPECT_NE(reader->gitRepos()[0].id, writer->gitRepos()[0].id);
}

// Built without cache, scans or locale, so there is nothing to hydrate from. The sections stay
// idle and the model does not count as loaded.
TEST(InertDevCockpitViewModel, ReadsNothingAndStartsNothing)
{
    TempHome home;
    InertDevCockpitViewModel model;
    EXPECT_EQ(model.portsState(), SectionState::idle());
    EXPECT_FALSE(model.isFullyLoaded());
}

}  // namespace
