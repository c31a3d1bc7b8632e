// The built-in knowledge of applications: identifier, prefix and name tables in their order of precedence, and the
// keyword heuristic for auxiliary programs.

#include "AppKnowledgeBase.h"

#include <gtest/gtest.h>

#include <QSet>

#include <atomic>
#include <barrier>
#include <cstdlib>
#include <map>
#include <thread>
#include <vector>

using Category = AppKnowledgeEntry::Category;

namespace {

// Every identifier of the table, as the applications declare them, by category.
const std::map<Category, std::vector<const char*>> kIdentifiersByCategory = {
    {Category::appleSystem, {"com.apple.music",         "com.apple.tv",
                             "com.apple.podcasts",      "com.apple.calculator",
                             "com.apple.iCal",          "com.apple.mail",
                             "com.apple.notes",         "com.apple.reminders",
                             "com.apple.facetime",      "com.apple.MobileSMS",
                             "com.apple.Maps",          "com.apple.Photos",
                             "com.apple.Preview",       "com.apple.QuickTimePlayerX",
                             "com.apple.TextEdit",      "com.apple.iWork.Pages",
                             "com.apple.iWork.Numbers", "com.apple.iWork.Keynote",
                             "com.apple.AppStore",      "com.apple.Terminal",
                             "com.apple.Safari",        "com.apple.shortcuts",
                             "com.apple.Automator",     "com.apple.findmy",
                             "com.apple.weather",       "com.apple.stocks",
                             "com.apple.news",          "com.apple.Home",
                             "com.apple.Dictionary",    "com.apple.PhotoBooth",
                             "com.apple.VoiceMemos",    "com.apple.iBooksX",
                             "com.apple.freeform",      "com.apple.Console",
                             "com.apple.DiskUtility",   "com.apple.ActivityMonitor"}},
    {Category::browser,
     {"com.google.chrome", "org.mozilla.firefox", "company.thebrowser.browser", "com.brave.browser",
      "com.microsoft.edgemac", "com.electron.brave-browser", "com.lemurbrowser.lemur"}},
    {Category::communication,
     {"com.tinyspeck.slackmacgap", "com.hnc.discord", "us.zoom.xos", "desktop.whatsapp", "ru.keepcoder.telegram",
      "org.whispersystems.signal-desktop"}},
    {Category::productivity,
     {"notion.id", "md.obsidian", "net.shinyfrog.bear", "com.culturedcode.thingsmac", "com.todoist.mac.todoist",
      "com.anthropic.claudefordesktop", "com.openai.chat", "com.linear", "com.linear.linear"}},
    {Category::dev,
     {"com.apple.dt.xcode", "com.microsoft.vscode", "com.todesktop.230313mzl4w4u92", "com.exafunction.windsurf",
      "com.jetbrains.intellij", "com.jetbrains.pycharm", "com.jetbrains.webstorm", "com.docker.docker",
      "com.github.gitkraken.gitkraken", "com.github.atom", "com.postmanlabs.mac", "com.tinyapp.tableplus",
      "com.kapeli.dashdoc"}},
    {Category::media, {"org.videolan.vlc", "com.spotify.client"}},
    {Category::design, {"com.figma.figmaagent", "com.figma.desktop", "com.bohemiancoding.sketch3"}},
    {Category::utility,
     {"com.1password.1password7", "com.bitwarden.desktop", "com.lastpass.lastpassmacdesktop", "com.crystalnix.magnet",
      "com.knollsoft.rectangle", "com.raycast.macos", "com.runningwithcrayons.alfred",
      "com.github.unarchiver.theunarchiver", "com.macpaw.cleanmymac-mas", "com.macpaw.cleanmymac",
      "com.bohemiancoding.dropbox.local", "com.dropbox.dropbox", "com.google.drivefs", "com.tailscale.ipn.macsys",
      "com.tailscale.ipn.macos"}},
    {Category::gaming, {"com.valvesoftware.steam", "com.epicgames.epicgameslauncher"}},
    {Category::adobe,
     {"com.adobe.photoshop", "com.adobe.illustrator", "com.adobe.indesign", "com.adobe.lightroom", "com.adobe.acc.app",
      "com.adobe.acrobat.pro"}},
    {Category::microsoft,
     {"com.microsoft.teams", "com.microsoft.teams2", "com.skype.skype", "com.microsoft.word", "com.microsoft.excel",
      "com.microsoft.powerpoint", "com.microsoft.outlook", "com.microsoft.onenote.mac", "com.microsoft.onedrive-mac"}},
};

// The size of each list above, stated a second time by hand; together they make 108, the figure
// the first test expects of the distinct identifiers. A row added to or dropped from the map has
// to be matched here. A category used there also needs its key here, since the test reads it with
// at(), which throws on a missing one.
const std::map<Category, std::size_t> kCountsByCategory = {
    {Category::appleSystem, 36}, {Category::browser, 7}, {Category::communication, 6}, {Category::productivity, 9},
    {Category::dev, 13},         {Category::media, 2},   {Category::design, 3},        {Category::utility, 15},
    {Category::gaming, 2},       {Category::adobe, 6},   {Category::microsoft, 9},
};

// Full names in lower case, spaces and punctuation included. The rows number 3 + 9 + 1 + 1 = 14,
// the nameCount() expected below. "hp" is also the beginning of "hp utility", so a match on the
// beginning alone could return the wrong row.
const std::map<Category, std::vector<const char*>> kNamesByCategory = {
    {Category::media, {"capcut", "permute", "tiktok"}},
    {Category::utility,
     {"hp", "hp easy admin", "hp easy start", "hp utility", "karabiner-elements", "karabiner-eventviewer",
      "sandisk security", "unarchiver", "unzip - rar zip 7z unarchiver"}},
    {Category::communication, {"snapchat"}},
    {Category::productivity, {"nitro pdf pro"}},
};

// Decodes as UTF-8 because the expected summaries hold accents and long dashes, which would come
// out garbled if read as Latin-1.
QString q(const char* text) { return QString::fromUtf8(text); }

// Rules of wording that the summaries looked up here must keep. The checks are EXPECT, so a badly
// written summary is reported with its key and the calling loop goes on.
void expectWellFormed(const AppKnowledgeEntry& entry, const QString& key)
{
    EXPECT_TRUE(entry.summary.endsWith(u'.')) << key.toStdString();
    // Only the typographic apostrophe is refused. Accents and the long dash stay allowed, as in
    // "Safari — navigateur natif d'Apple."
    EXPECT_FALSE(entry.summary.contains(u'\u2019')) << "apostrophes are ASCII: " << key.toStdString();
}

}  // namespace

// The name stays empty, so the identifier alone has to find the entry. Success and the right
// category do not prove that a row exists: without its row, com.adobe.photoshop would still get
// the general Adobe entry by its prefix, in the same category. The total at the end is what
// notices such a loss.
TEST(AppKnowledgeBase, EveryIdentifierIsFoundInAnyCaseUnderItsCategory)
{
    // Identifiers are folded to lower case before they go in, so two spellings of one identifier
    // count once and a duplicate in the map leaves the set short of 108.
    QSet<QString> distinct;
    for (const auto& [category, identifiers] : kIdentifiersByCategory) {
        EXPECT_EQ(identifiers.size(), kCountsByCategory.at(category));
        for (const char* identifier : identifiers) {
            distinct.insert(q(identifier).toLower());
            // For com.apple.iCal this asks with the declared spelling, then COM.APPLE.ICAL, then
            // com.apple.ical: neither the table's case nor the caller's may matter.
            for (const QString& written : {q(identifier), q(identifier).toUpper(), q(identifier).toLower()}) {
                const auto entry = AppKnowledgeBase::lookup(written, QString());
                // An ASSERT, because the entry is dereferenced just below. It ends the whole test,
                // so the identifiers after the first miss go unchecked.
                ASSERT_TRUE(entry) << written.toStdString();
                EXPECT_EQ(entry->category, category) << written.toStdString();
                expectWellFormed(*entry, written);
            }
        }
    }
    EXPECT_EQ(distinct.size(), 108);
    // This system's share is asked for rather than written out, so its rows can grow without
    // touching this test. A new row in the first table changes the 108 here, in the check on the
    // set, in the sum of kCountsByCategory and in the threaded test at the end.
    EXPECT_EQ(AppKnowledgeBase::identifierCount(), 108u + AppKnowledgeBase::thisSystemIdentifierCount());
}

// The identifier is null, so neither an identifier row nor a prefix can answer and the name table
// is tried alone.
TEST(AppKnowledgeBase, EveryNameIsFoundWholeInAnyCase)
{
    for (const auto& [category, names] : kNamesByCategory)
        for (const char* name : names)
            for (const QString& written : {q(name), q(name).toUpper()}) {
                const auto entry = AppKnowledgeBase::lookup(QString(), written);
                ASSERT_TRUE(entry) << written.toStdString();
                EXPECT_EQ(entry->category, category);
                expectWellFormed(*entry, written);
            }
    // Catches the opposite of the loop: a fifteenth name in the table with no line in
    // kNamesByCategory would pass every lookup above and fail only here.
    EXPECT_EQ(AppKnowledgeBase::nameCount(), 14u);
}

// Pins which table wins when several could answer: the exact identifier, then the prefix, then the
// whole name. Whole entries are compared, because rows of the same category differ only by their
// summary.
TEST(AppKnowledgeBase, ExactIdentifiersPrefixesAndNamesInTheirOrder)
{
    // The name field serves only to label a failure. An expected value of std::nullopt means that
    // no table may answer.
    struct Case {
        const char* name;
        const char* bundleID;
        const char* appName;
        std::optional<AppKnowledgeEntry> expected;
    };
    // The general entry for an Apple identifier without a row of its own. com.apple.Chess gets it
    // from the prefix, and the name "Échecs" plays no part.
    const AppKnowledgeEntry appleApp{q("Application Apple installée avec le système."), Category::appleSystem};
    // Category::other has no key in the maps above: here it comes with the Google prefix.
    // com.google.earth gets it, while com.google.drivefs has its own row and is a utility.
    const AppKnowledgeEntry googleApp{q("Application Google."), Category::other};
    const AppKnowledgeEntry chrome{q("Navigateur web Google. Synchronise vos onglets et mots de passe."),
                                   Category::browser};
    // Some cases work as pairs. com.google.tiktokwrapper named "TikTok" fits both a prefix and a
    // name row, and the prefix must win. Two identifiers share the name "Unarchiver": the listed
    // one gives "de tous formats" from its own row, the other "universelle" from the name row.
    // com.apple.dt.Xcode also fits the Apple prefix, yet must come out as dev.
    const Case cases[] = {
        {"safari_in_capitals", "COM.APPLE.SAFARI", "",
         AppKnowledgeEntry{q("Safari — navigateur natif d'Apple."), Category::appleSystem}},
        {"apple_app_not_listed", "com.apple.Chess", "Échecs", appleApp},
        {"jetbrains_app_not_listed", "com.jetbrains.goland", "GoLand",
         AppKnowledgeEntry{q("IDE JetBrains."), Category::dev}},
        {"chrome_before_google_prefix", "Com.Google.Chrome", "", chrome},
        {"other_google_app", "com.google.earth", "", googleApp},
        {"xcode_is_dev", "com.apple.dt.Xcode", "Xcode",
         AppKnowledgeEntry{q("Xcode — environnement de développement Apple. Indispensable pour builder iOS/macOS."),
                           Category::dev}},
        {"skype_is_microsoft", "com.skype.skype", "Skype",
         AppKnowledgeEntry{q("Skype — appels vidéo Microsoft (en fin de vie)."), Category::microsoft}},
        {"microsoft_prefix", "com.microsoft.rdc.macos", "",
         AppKnowledgeEntry{q("Application Microsoft."), Category::microsoft}},
        {"adobe_prefix", "com.adobe.xd", "",
         AppKnowledgeEntry{q("Application Adobe Creative Cloud."), Category::adobe}},
        {"hp_utility_by_name", "", "HP Utility", AppKnowledgeEntry{q("Utilitaire imprimante HP."), Category::utility}},
        {"names_match_whole", "", "HP Utility 2", std::nullopt},
        {"google_prefix_before_tiktok_name", "com.google.tiktokwrapper", "TikTok", googleApp},
        {"identifier_row_before_name_row", "com.github.unarchiver.theunarchiver", "Unarchiver",
         AppKnowledgeEntry{q("The Unarchiver — décompression de tous formats."), Category::utility}},
        {"unarchiver_name_alone", "cc.other.unarchiver", "Unarchiver",
         AppKnowledgeEntry{q("The Unarchiver — décompression universelle."), Category::utility}},
        {"unknown", "org.example.tool", "Tool", std::nullopt},
        {"both_empty", "", "", std::nullopt},
    };
    // Comparing the optionals themselves covers a wrong entry, a missing one and an unwanted one
    // without dereferencing anything, and the remaining cases still run after a failure.
    for (const Case& c : cases) EXPECT_EQ(AppKnowledgeBase::lookup(q(c.bundleID), q(c.appName)), c.expected) << c.name;
}

// What this system's inventory holds: desktop ids of the distributions' packages and Flathub ids. Added rows never
// take an identifier of the first table (the count above holds both without a collision).
TEST(AppKnowledgeBase, ThisSystemsApplicationsByDesktopIdAndFlathubId)
{
    struct Case {
        const char* bundleID;
        // Null where only the category is checked.
        const char* summary;
        Category category;
    };
    // Plain desktop ids such as firefox-esr stand beside reverse-domain ones. org.gnome.Nautilus
    // has a text of its own, while org.gnome.Chess gets the general GNOME one. com.microsoft.Edge
    // is not the com.microsoft.edgemac of the first table, so it falls to the Microsoft prefix and
    // is not classed as a browser.
    const Case cases[] = {
        {"firefox-esr", "Firefox ESR — le navigateur de Mozilla dans sa version suivie de Debian.", Category::browser},
        {"org.mozilla.firefox", "Navigateur web Mozilla, axé confidentialité.", Category::browser},
        {"com.google.Chrome", "Navigateur web Google. Synchronise vos onglets et mots de passe.", Category::browser},
        {"libreoffice-calc", "LibreOffice Calc — tableur libre.", Category::productivity},
        {"org.gnome.Nautilus", "Fichiers — gestionnaire de fichiers du bureau GNOME.", Category::utility},
        {"org.gnome.Chess", "Application du bureau GNOME.", Category::utility},
        {"org.kde.kdenlive", "Application du bureau KDE.", Category::utility},
        {"com.microsoft.Edge", "Application Microsoft.", Category::microsoft},
        {"com.valvesoftware.Steam", nullptr, Category::gaming},
    };
    for (const Case& c : cases) {
        const std::optional<AppKnowledgeEntry> entry = AppKnowledgeBase::lookup(q(c.bundleID), QString());
        ASSERT_TRUE(entry) << c.bundleID;
        EXPECT_EQ(entry->category, c.category) << c.bundleID;
        if (c.summary) { EXPECT_EQ(entry->summary, q(c.summary)) << c.bundleID; }
        expectWellFormed(*entry, q(c.bundleID));
    }
    // With no rows for this system, the total in the first test would reduce to 108 + 0 and say
    // nothing about a second table.
    EXPECT_GT(AppKnowledgeBase::thisSystemIdentifierCount(), 0u);
}

// One name can hold several keywords, so the label depends on the order of the keyword tests:
// moving a test can change the label of a program that already had one.
TEST(AppKnowledgeBase, HeuristicTakesTheFirstKeywordTestThatMatches)
{
    struct Case {
        const char* appName;
        const char* bundleID;
        const char* shortLabel;  // null: no hint
    };
    // The last two cases guard the other side: an ordinary application and a pair of empty strings
    // must get no hint at all.
    const Case cases[] = {
        {"Foo URL Handler", "", "ouvre des liens"},
        {"Foo Uninstaller Helper", "", "désinstalleur"},  // before the helper test
        {"Foo", "com.foo.updater", "mises à jour"},       // the identifier alone
        {"Foo", "org.sparkle-project.Sparkle.Autoupdate", "mises à jour"},
        {"Foo Sparkle Downloader", "", "mises à jour"},
        {"Foo Crash Reporter", "", "rapports"},
        {"Foo Helper (Renderer)", "", "composant d'aide"},
        {"Foo Agent Helper", "", "composant d'aide"},  // before the service test
        {"Foo Client", "", "ligne de commande"},       // " cli" inside " client"
        {"Foo Daemon", "", "service"},
        {"Foo Plug-In", "", "extension"},
        {"Foo", "com.foo.app", nullptr},
        {"", "", nullptr},
    };
    for (const Case& c : cases) {
        // The identifier goes first in the call, as in lookup(), although the cases list the name
        // first. Both are QString, so the compiler would not notice a swap.
        const auto hint = AppKnowledgeBase::heuristic(q(c.bundleID), q(c.appName));
        // A case that wants no hint has to leave the loop here, or the ASSERT below would fail on
        // the very absence it expects.
        if (!c.shortLabel) {
            EXPECT_FALSE(hint) << c.appName;
            continue;
        }
        ASSERT_TRUE(hint) << c.appName;
        EXPECT_EQ(hint->shortLabel, q(c.shortLabel)) << c.appName;
    }
    // The loop compares short labels only. This compares the whole hint, including the sentence
    // shown for it.
    EXPECT_EQ(AppKnowledgeBase::heuristic(QString(), q("Foo Helper (GPU)")),
              (AppKnowledgeHint{q("composant d'aide"),
                                q("Composant d'aide d'une autre app — il tourne en arrière-plan pour elle.")}));
}

// The tables are built by whichever thread asks first. Run in a fresh process so that these calls really are the
// first ones.
TEST(AppKnowledgeBaseDeathTest, EightThreadsMakingTheFirstCallAtOnceAllGetTheRightEntries)
{
    // In this style the child runs the test binary anew instead of continuing a fork of the
    // parent, so tables already built by earlier tests are not inherited.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A failed EXPECT in the child would not reach the parent, so the outcome travels as the exit
    // status: 0 only if all eight threads were right and the identifier total holds. The threads
    // are joined before the counter is read.
    EXPECT_EXIT(
        {
            std::barrier start(8);
            std::atomic<int> right{0};
            std::vector<std::thread> threads;
            for (int i = 0; i < 8; ++i)
                threads.emplace_back([&start, &right, i] {
                    // Holds each thread until all eight have arrived. Without it, the first thread
                    // started could finish building the tables before the last one exists, and
                    // nothing would be contended.
                    start.arrive_and_wait();
                    // Odd threads ask for Safari in capitals and even ones for Zoom, four of each,
                    // so the first calls do not all look for the same row.
                    const auto byIdentifier =
                        AppKnowledgeBase::lookup(i % 2 ? q("COM.APPLE.SAFARI") : q("us.zoom.xos"), {});
                    const auto byName = AppKnowledgeBase::lookup({}, q("SnapChat"));
                    // Each optional is tested before it is dereferenced, so a missing entry leaves
                    // the counter short rather than being undefined behaviour.
                    if (byIdentifier &&
                        byIdentifier->category == (i % 2 ? Category::appleSystem : Category::communication) && byName &&
                        byName->category == Category::communication)
                        ++right;
                });
            for (std::thread& thread : threads) thread.join();
            std::exit(right == 8 &&
                              AppKnowledgeBase::identifierCount() == 108 + AppKnowledgeBase::thisSystemIdentifierCount()
                          ? 0
                          : 1);
        },
        testing::ExitedWithCode(0), "");
}
