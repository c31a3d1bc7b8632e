// The resolver's readings of a request (processes to close, a category to clean, who uses the microphone, who
// consumes most) and the consents or refusals the default resolutions build from them.

#include "AI/AICommandResolver.h"
#include "AI/AISurfaceResolution.h"
#include "TestAccounts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {
// Feeds hand-built processes, groups and French phrases to AICommandResolver, then checks the
// ResolvedAction that AISurfaceResolution makes of such phrases: a Confirm with its action and
// label, or a note. Process selection is tested in two ways. The KillTargets cases pass a fixed
// rule whose user is uid 1000, the default owner given here, so the two values must stay equal.
// AISurfaceResolution::kill takes no rule and reads the machine's own, so tests expecting a
// consent give their processes the account running the tests. Answers are compared as whole
// strings, so a changed word, space or sort order fails here.
SystemProcess proc(std::int32_t pid, std::string name, std::uint32_t uid = 1000)
{
    return SystemProcess{.pid = pid, .name = std::move(name), .ownerUID = uid};
}

// Keeps the order of the selection, so the comparison in KillTargets also requires matches to come
// back in list order, such as 14 before 15 for "node".
std::vector<std::int32_t> pidsOf(const std::vector<SystemProcess>& processes)
{
    std::vector<std::int32_t> pids;
    for (const SystemProcess& p : processes) pids.push_back(p.pid);
    return pids;
}

// Each entry is there to be matched or passed over by a case below, and the expected lists refer
// to these pids, so renumbering an entry means changing the cases too. Pids 1 to 3 and 8 vary one
// name, 4 and 5 set a separate word against a longer one, and 18 and 19 share a name and differ by
// path. The getpid() entry has no fixed number, which is why no expected list holds it.
const std::vector<SystemProcess> kRunning{
    proc(1, "Safari"),
    proc(2, "Safari Web Content"),
    proc(3, "SafariBookmarksSyncAgent"),
    proc(4, "Google Chrome (Renderer)"),
    proc(5, "Chromium"),
    proc(6, "Finder"),
    proc(7, "finder-sync_helper"),
    proc(8, "safari", 0),  // root's
    proc(9, "Dock"),
    proc(10, "pipewire"),
    proc(11, "xdg-desktop-portal-gtk"),
    proc(12, "gnome-shell"),
    proc(13, "Xwayland"),
    proc(14, "node"),
    proc(15, "node"),
    proc(16, "WindowServer"),
    proc(17, "backupd", 998),  // a system account's
    SystemProcess{.pid = 18, .name = "indexer", .path = "/usr/libexec/indexer", .ownerUID = 1000},
    SystemProcess{.pid = 19, .name = "indexer", .path = "/usr/libexec/viewers/indexer", .ownerUID = 1000},
    SystemProcess{.pid = ::getpid(), .name = "resolver-self", .ownerUID = 1000},  // the product itself
    SystemProcess{.pid = 21, .name = "notes", .path = "/opt/orvanel/bin/Orvanel", .ownerUID = 1000},
};

// The process page's rule, fixed here rather than read from this process: the user is uid 1000.
const SystemProcessRule kRule{
    .userUid = 1000, .userAppPathPrefixes = {"/usr/libexec/viewers/"}, .systemPathPrefixes = {"/usr/libexec/"}};
}  // namespace

// The words are UTF-16 literals so that they go straight into QString::fromUtf16. An empty pids
// list means that the request must select nothing.
struct TargetCase {
    const char* name;
    const char16_t* words;
    std::vector<std::int32_t> pids;
};

// The fixture holds no state: the process list and the rule are constants shared by all the cases.
class KillTargets : public testing::TestWithParam<TargetCase> {};

TEST_P(KillTargets, SelectsByNamePrefixOrPieceOnlyWhatTheProcessPageMayQuit)
{
    // The rule is passed explicitly, so the result doesn't depend on the account that runs the
    // tests.
    EXPECT_EQ(pidsOf(AICommandResolver::killTargets(QString::fromUtf16(GetParam().words), kRunning, kRule)),
              GetParam().pids);
}

// Traced examples: "Safari" takes pid 1 as an exact name and pid 2 because a space follows the
// prefix; pid 3 runs on without a space and pid 8 belongs to uid 0. "chrome" finds the piece in
// "Google Chrome (Renderer)" but not "Chromium". "Finder" is protected as a whole name, yet
// "finder-sync_helper" stays selectable through its first piece. For "indexer", both paths start
// with /usr/libexec/, and pid 19 is kept because the longer user prefix /usr/libexec/viewers/ also
// covers it.
INSTANTIATE_TEST_SUITE_P(AICommandResolver, KillTargets,
                         testing::ValuesIn(std::vector<TargetCase>{
                             {"exact_and_prefix_with_space_not_glued_prefix", u"Safari", {1, 2}},
                             {"trimmed_and_lower_cased", u"  SAFARI\n", {1, 2}},
                             {"piece_in_brackets", u"chrome", {4}},
                             {"prefix_followed_by_space", u"google chrome", {4}},
                             {"words_with_space_as_prefix", u"google chr", {4}},
                             {"two_characters", u"qq", {}},
                             {"spaced_single_letter", u" q ", {}},
                             {"protected_name_not_its_pieces", u"Finder", {7}},
                             {"protected_in_any_case", u"dOcK", {}},
                             {"display_server_of_the_other_system", u"WindowServer", {}},
                             {"session_processes_are_protected", u"pipewire", {}},
                             {"session_family_by_prefix", u"xdg-desktop-portal-gtk", {}},
                             {"compositor", u"gnome-shell", {}},
                             {"x_server_for_wayland", u"xwayland", {}},
                             {"several_of_one_name", u"node", {14, 15}},
                             {"nothing_matches", u"firefox", {}},
                             {"system_account_other_than_root", u"backupd", {}},
                             {"system_executable_but_user_application_prefix", u"indexer", {19}},
                             {"the_product_itself", u"resolver-self", {}},
                             {"the_products_executable_under_another_name", u"notes", {}},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// The set stores lower-case names and is looked up exactly, so a caller has to lower-case a
// process name before asking it. That is why "Finder" is absent even though the KillTargets cases
// show that process to be protected.
TEST(AICommandResolver, TwentyFourNamesOfTheOtherSystemAndTheSessionsOwn)
{
    const auto& names = AICommandResolver::protectedNames();
    for (const char* name : {"launchd", "kernel_task", "windowserver", "mds_stores", "spotlight", "orvanel",
                             "orvanelagent", "systemd", "dbus-daemon", "wireplumber", "xorg"})
        EXPECT_TRUE(names.contains(name)) << name;
    EXPECT_FALSE(names.contains("Finder")) << "lower-case names only";
    // These two names both carry a hyphen and must get opposite answers, so the shape of a name
    // alone doesn't protect it.
    EXPECT_TRUE(AICommandResolver::isProtectedName("gvfsd-fuse"));
    EXPECT_FALSE(AICommandResolver::isProtectedName("firefox-esr"));
}

// Selection trims the words, but the refusal shows them untouched: "  Dock " keeps its two leading
// spaces and its trailing one, inside the spaces that the quotation marks add themselves.
TEST(AISurfaceResolution, RefusalQuotesTheWordsAsReceived)
{
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"  Dock ", u"Je ne trouve pas d'application «   Dock  » que je puisse fermer sans risque (les processus "
                     u"système sont protégés)."},
        {u"qq", u"Je ne trouve pas d'application « qq » que je puisse fermer sans risque (les processus système "
                u"sont protégés)."},
    };
    // The machine's own rule applies here, yet the fixed uids of kRunning don't matter: "Dock" is
    // refused as a protected name and "qq" matches nothing, whoever owns the processes.
    for (const auto& [words, note] : cases)
        EXPECT_EQ(AISurfaceResolution::kill(QString::fromUtf16(words), kRunning),
                  ResolvedAction::note(QString::fromUtf16(note)));
}

TEST(AISurfaceResolution, ConsentCountsProcessesAndNamesEachOnce)
{
    // The action and label of a consent, leaving the identities it carries to the test below.
    auto consent = [](const ResolvedAction& resolved) {
        // A note gives an empty optional, so a refusal where a consent was expected shows up as a
        // failed comparison instead of a null dereference.
        const auto* confirm = std::get_if<ResolvedAction::Confirm>(&resolved.value);
        return confirm ? std::optional(std::pair(confirm->action, confirm->label)) : std::nullopt;
    };
    // Processes of the account the tests run as: the resolution reads this machine's own rule.
    const std::uint32_t me = TestAccounts::me();
    // Three processes share one name, so the label must count 3 and still write "Helper" once. The
    // action keeps the user's lower-case words while the label takes the spelling of the process
    // name.
    const std::vector<SystemProcess> three{proc(1, "Helper", me), proc(2, "Helper", me), proc(3, "Helper", me)};
    EXPECT_EQ(consent(AISurfaceResolution::kill(u"helper"_s, three)),
              std::pair(AIAction::kill(u"helper"_s), u"3 processus seront fermés (SIGTERM) :\nHelper."_s));

    // Code-point order: capitals first. Eight names shown, the rest counted.
    std::vector<SystemProcess> many;
    // Eleven processes with ten distinct names, as "app a" appears twice. The count in the label
    // is of processes (11), while the remainder is of names: 10 less the 8 shown leaves 2, "app h"
    // and "app i". "App z" leads because capital A has a lower code point than small a.
    const char* const names[] = {"app b", "app a", "App z", "app d", "app c", "app f",
                                 "app e", "app h", "app g", "app i", "app a"};
    // Every process gets its own pid, so the two named "app a" remain two processes and differ in
    // more than their position.
    std::int32_t pid = 100;
    for (const char* name : names) many.push_back(proc(pid++, name, me));
    EXPECT_EQ(consent(AISurfaceResolution::kill(u"app"_s, many)),
              std::pair(AIAction::kill(u"app"_s), u"11 processus seront fermés (SIGTERM) :\nApp z, app a, app b, "
                                                  u"app c, app d, app e, app f, app g …et 2 autres."_s));
}

// The identities must match the processes counted in the label: a pid alone can be reused by the
// system, so the start time, name and path go with it.
TEST(AISurfaceResolution, CloseConsentCarriesTheIdentitiesOfTheProcessesItCounts)
{
    auto started = [](std::int32_t pid, std::string name, double unix, std::string path,
                      std::uint32_t uid = TestAccounts::me()) {
        return SystemProcess{.pid = pid,
                             .name = std::move(name),
                             .path = std::move(path),
                             .ownerUID = uid,
                             .startTime = Date::fromUnix(unix)};
    };
    // Pid 41 is left out by its name and pid 43 by its owner, although its name matches. Pid 42
    // has an empty path and must still be selected, with that empty path carried into its
    // identity.
    std::vector<SystemProcess> running{
        started(40, "viewer", 1'700'000'000, "/usr/bin/viewer"),
        started(41, "editor", 1'700'000'001, "/usr/bin/editor"),
        started(42, "viewer", 1'700'000'002, ""),
        started(43, "viewer", 1'700'000'003, "/usr/bin/viewer", TestAccounts::someoneElse()),
    };
    // Set on one process alone, so the test sees the ticks copied for pid 40 and left at their
    // default for pid 42.
    running[0].startTicks = 7'001;
    const ResolvedAction resolved = AISurfaceResolution::kill(u"Viewer"_s, running);
    const auto* confirm = std::get_if<ResolvedAction::Confirm>(&resolved.value);
    // An assertion rather than an expectation, because the lines after it dereference the pointer.
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->label, u"2 processus seront fermés (SIGTERM) :\nviewer."_s);
    EXPECT_EQ(confirm->action, AIAction::kill(u"Viewer"_s));
    // Vector equality checks the number, the order and each field of the identities, so a process
    // added to the consent without being counted would fail here.
    EXPECT_EQ(confirm->processes, (std::vector<ProcessIdentity>{
                                      {.pid = 40,
                                       .startUnixSeconds = 1'700'000'000,
                                       .name = "viewer",
                                       .path = "/usr/bin/viewer",
                                       .startTicks = 7'001},
                                      {.pid = 42, .startUnixSeconds = 1'700'000'002, .name = "viewer", .path = ""}}));
}

TEST(AICommandResolver, CleanWordsNameACategoryByTheFirstKeywordGroupTheyContain)
{
    using K = StorageCategoryKind;
    // Fourteen different categories are expected, plus two inputs that name none. The first two
    // rows show that case and accents don't matter. "cache navigateur" contains keywords of two
    // groups and depends on their order: testing the general cache group first would answer
    // appCaches. "mes email" matches through the "mail" inside the second word.
    const std::pair<const char16_t*, std::optional<K>> cases[] = {
        {u"Téléchargements", K::downloads},
        {u"TELECHARGEMENTS", K::downloads},
        {u"cache navigateur", K::browserCaches},  // the browsers' group comes before any cache
        {u"caches", K::appCaches},
        {u"temps", K::tempFiles},  // a keyword counts inside a longer word
        {u"mes email", K::mailAttachments},
        {u"Xcode", K::xcoDerivedData},
        {u"node_modules", K::nodeModules},
        {u"la corbeille", K::trash},
        {u"images docker", K::dockerImages},
        {u"journaux", K::systemLogs},
        {u"doublons", K::duplicates},
        {u"sauvegardes iPhone", K::iosBackups},
        {u"vieux trucs", K::oldFiles},
        {u"gros fichiers", K::largeFiles},
        {u"miettes", std::nullopt},
        {u"", std::nullopt},
    };
    // The rows have no names, so the words are printed on failure to tell which one broke.
    for (const auto& [words, kind] : cases)
        EXPECT_EQ(AICommandResolver::cleanupKind(QString::fromUtf16(words)), kind)
            << QString::fromUtf16(words).toStdString();
}

// The label is shown to the user in a consent, so two categories must not share one and none may
// be blank.
TEST(AICommandResolver, EveryCategoryHasItsConsentName)
{
    EXPECT_EQ(AICommandResolver::cleanupLabel(StorageCategoryKind::browserCaches), u"Caches navigateur"_s);
    EXPECT_EQ(AICommandResolver::cleanupLabel(StorageCategoryKind::mailAttachments), u"Pièces jointes Mail"_s);
    QStringList labels;
    for (const StorageCategoryKind kind : StorageCategoryKinds::allCases)
        labels << AICommandResolver::cleanupLabel(kind);
    // Duplicates are removed before counting, so two categories with the same label would lower
    // the total. A new category with a label of its own raises it, and the 14 must then follow.
    labels.removeDuplicates();
    EXPECT_EQ(labels.size(), 14);
    // QString compares null and empty as equal, so this also catches a label that is empty without
    // being null.
    EXPECT_FALSE(labels.contains(QString()));
}

namespace {
// The id and the displayed name are the same text, so two groups built with one name also share
// their id.
ProcessGroup group(const char16_t* name, std::vector<SystemProcess> children)
{
    return ProcessGroup{
        .id = QString::fromUtf16(name), .displayName = QString::fromUtf16(name), .children = std::move(children)};
}

SystemProcess flagged(bool mic, bool camera, bool sleep)
{
    return SystemProcess{
        .pid = 7, .name = "p", .ownerUID = 1000, .isMicActive = mic, .isCameraActive = camera, .isSleepBlocker = sleep};
}

// Memory comes first and processor second, the reverse of the field order below; swapping the
// arguments would still compile through implicit conversions.
SystemProcess consuming(std::uint64_t ram, double cpu)
{
    return SystemProcess{.pid = 8, .name = "p", .cpuPercent = cpu, .ramBytes = ram, .ownerUID = 1000};
}
}  // namespace

TEST(AICommandResolver, DiagnosticNamesEachFlaggedProgramOnceInCodePointOrder)
{
    using C = LocalCommand::Concern;
    const SystemProcess quiet = flagged(false, false, false);
    // "Visio" has the microphone in two separate groups and must be named once. Its first group
    // also has a quiet child, so one flagged child is enough to name the group. "Dictée" uses the
    // camera alone and must stay out of the microphone answer, while "appel" is flagged for both
    // microphone and sleep. In code-point order "Visio" precedes "appel", capitals first.
    const std::vector<ProcessGroup> twoMicrophones{
        group(u"Visio", {quiet, flagged(true, false, false)}), group(u"Dictée", {flagged(false, true, false)}),
        group(u"Visio", {flagged(true, false, false)}), group(u"appel", {flagged(true, false, true)}),
        group(u"Notes", {quiet})};
    EXPECT_EQ(AICommandResolver::diagnosticAnswer(C::microphone, twoMicrophones, AIAddress::formal),
              u"En ce moment, ces apps utilisent le micro : Visio, appel."_s);
    EXPECT_EQ(AICommandResolver::diagnosticAnswer(C::sleep, twoMicrophones, AIAddress::familiar),
              u"En ce moment, ces apps empêchent la mise en veille : appel."_s);

    std::vector<ProcessGroup> sevenCameras;
    // Sorted by code point these give B, a, c, d, f, g, É: the accented capital comes after the
    // plain letters, unlike in a dictionary. Five names are shown and the last two are counted.
    for (const char16_t* name : {u"g", u"f", u"É", u"d", u"c", u"B", u"a"})
        sevenCameras.push_back(group(name, {flagged(false, true, false)}));
    EXPECT_EQ(AICommandResolver::diagnosticAnswer(C::camera, sevenCameras, AIAddress::formal),
              u"En ce moment, ces apps utilisent la caméra : B, a, c, d, f …et 2 autres."_s);

    // A group without flagged children and one without any children both count as nobody.
    const std::vector<ProcessGroup> none{group(u"Notes", {quiet}), group(u"Vide", {})};
    EXPECT_EQ(AICommandResolver::diagnosticAnswer(C::microphone, none, AIAddress::familiar),
              u"Personne n'utilise le micro en ce moment."_s);
    EXPECT_EQ(AICommandResolver::diagnosticAnswer(C::camera, {}, AIAddress::formal),
              u"Aucune app n'utilise la caméra en ce moment."_s);
    // This answer speaks of the user's computer, so the form of address changes it: "ton" when
    // familiar, "votre" when formal.
    EXPECT_EQ(AICommandResolver::diagnosticAnswer(C::sleep, none, AIAddress::familiar),
              u"Rien n’empêche ton ordinateur de se mettre en veille."_s);
    EXPECT_EQ(AICommandResolver::diagnosticAnswer(C::sleep, none, AIAddress::formal),
              u"Rien n’empêche votre ordinateur de se mettre en veille."_s);
}

TEST(AICommandResolver, TopConsumerLeadsAndTheNextTwoFollow)
{
    using R = LocalCommand::Resource;
    // With no groups there is no leader to name, hence no value rather than an empty sentence.
    EXPECT_EQ(AICommandResolver::topConsumerAnswer(R::memory, {}), std::nullopt);
    // 0.4 rounds to 0 and the group still leads. With nothing after it, the "Ensuite" part is
    // dropped.
    EXPECT_EQ(AICommandResolver::topConsumerAnswer(R::processor, {group(u"Seul", {consuming(10, 0.4)})}),
              u"En ce moment, Seul consomme le plus de CPU : 0 % CPU."_s);

    // Totals are summed over the children. "Navigateur" has 1.5 + 0.6 = 2.1 billion bytes, written
    // 2,1 Go in decimal units, and 30.2 + 20.5 = 50.7 %, rounded to 51. The two "égal" groups tie
    // on both resources, at 2,000,000 bytes and 12 %, so their listed order must be kept. "Petit"
    // and "Vide" fall outside the three places.
    const std::vector<ProcessGroup> groups{
        group(u"Petit", {consuming(999, 1.0)}),
        group(u"Navigateur", {consuming(1'500'000'000, 30.2), consuming(600'000'000, 20.5)}),
        group(u"Premier égal", {consuming(2'000'000, 12.0)}),
        group(u"Second égal", {consuming(1'000'000, 11.0), consuming(1'000'000, 1.0)}),
        group(u"Vide", {}),
    };
    EXPECT_EQ(AICommandResolver::topConsumerAnswer(R::memory, groups),
              u"En ce moment, Navigateur consomme le plus de mémoire : 2,1 Go. Ensuite : Premier égal (2 Mo), "
              u"Second égal (2 Mo)."_s);
    EXPECT_EQ(AICommandResolver::topConsumerAnswer(R::processor, groups),
              u"En ce moment, Navigateur consomme le plus de CPU : 51 % CPU. Ensuite : Premier égal (12 % CPU), "
              u"Second égal (12 % CPU)."_s);
    // A group without children totals 0 and still takes a place when fewer than three groups
    // exist.
    EXPECT_EQ(AICommandResolver::topConsumerAnswer(R::memory, {groups[0], groups[4]}),
              u"En ce moment, Petit consomme le plus de mémoire : 999 o. Ensuite : Vide (0 o)."_s);
}

TEST(AISurfaceResolution, CleanConsentSaysWhatTheCleanDoes)
{
    // The note carries both forms of address, and comparing the whole ResolvedAction checks the
    // pair.
    const QString storageNote = u"Le nettoyage se fait depuis le Stockage — je vous y emmène."_s;
    const QString storageNoteFamiliar = u"Le nettoyage se fait depuis le Stockage — je t'y emmène."_s;
    // The action keeps the words as typed, while the label names the category found: "docker"
    // becomes « Images Docker ». The sentence after the name depends on whether the data comes
    // back with use or is gone for good.
    const std::pair<const char16_t*, ResolvedAction> cases[] = {
        {u"cache navigateur",
         ResolvedAction::confirm(AIAction::clean(u"cache navigateur"_s),
                                 u"Nettoyer « Caches navigateur » ? L'espace est libéré ; ces données se régénèrent "
                                 u"à l'usage."_s)},
        // Deleted for good: the label says so.
        {u"la corbeille", ResolvedAction::confirm(AIAction::clean(u"la corbeille"_s),
                                                  u"Nettoyer « Corbeille » ? Suppression définitive, sans retour "
                                                  u"possible."_s)},
        {u"docker", ResolvedAction::confirm(AIAction::clean(u"docker"_s),
                                            u"Nettoyer « Images Docker » ? Suppression définitive, sans retour "
                                            u"possible."_s)},
        // Categories whose clean frees nothing, and words naming none, get the storage note.
        {u"Téléchargements", ResolvedAction::note(storageNote, storageNoteFamiliar)},
        {u"gros fichiers", ResolvedAction::note(storageNote, storageNoteFamiliar)},
        {u"node_modules", ResolvedAction::note(storageNote, storageNoteFamiliar)},
        {u"  Journaux ",
         ResolvedAction::note(storageNote, storageNoteFamiliar)},  // the system's logs: no gesture here frees them
        {u"miettes", ResolvedAction::note(storageNote, storageNoteFamiliar)},
    };
    for (const auto& [words, resolved] : cases)
        EXPECT_EQ(AISurfaceResolution::clean(QString::fromUtf16(words)), resolved)
            << QString::fromUtf16(words).toStdString();
}

TEST(AISurfaceResolution, RevealCarriesTheResolvedPathOrRefuses)
{
    // Below /tmp, one of the allowed folders whatever the home folder is.
    QTemporaryDir dir(u"/tmp/orvanel-reveal-XXXXXX"_s);
    ASSERT_TRUE(dir.isValid());
    // If /tmp is itself a link, the resolved path has another beginning. The expected target must
    // start from the canonical folder or it would not match.
    const QString base = QFileInfo(dir.path()).canonicalFilePath();
    ASSERT_TRUE(QDir(base).mkpath(u"docs/rapport"_s));
    // QFile::link takes the target first and the link second: "lien" leads to docs inside the
    // folder, and "dehors" leads out to /etc.
    ASSERT_TRUE(QFile::link(base + u"/docs"_s, base + u"/lien"_s));
    ASSERT_TRUE(QFile::link(u"/etc"_s, base + u"/dehors"_s));
    const QString target = base + u"/docs/rapport"_s;
    const ResolvedAction expected = ResolvedAction::confirm(
        AIAction::reveal(target), u"Orvanel va révéler « "_s + target + u" » dans le gestionnaire de fichiers."_s);
    // The consent must show and carry the real target, docs/rapport, not the path through the
    // link. The next call does the same with dot segments and a trailing slash.
    EXPECT_EQ(AISurfaceResolution::reveal(base + u"/lien/rapport"_s), expected);
    EXPECT_EQ(AISurfaceResolution::reveal(base + u"/docs/../docs/./rapport/"_s), expected);

    const ResolvedAction refusal = ResolvedAction::note(u"Je ne peux pas révéler ce chemin (hors zone autorisée)."_s);
    // The first path looks as if it lies inside the folder but resolves to /etc/hosts, so the zone
    // must be judged after links are followed. A missing target, a path outside and an empty path
    // get the same refusal.
    for (const QString& path : {base + u"/dehors/hosts"_s, base + u"/docs/absent"_s, u"/etc/hosts"_s, QString()})
        EXPECT_EQ(AISurfaceResolution::reveal(path), refusal) << path.toStdString();
}
