#include "Applications/StartupItemsScanner.h"

#include "Bundles/PropertyList.h"
#include "FakeCommandRunner.h"
#include "TempHome.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <unistd.h>

#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

const QString kLaunchctl = u"/fixture/bin/launchctl"_s;

std::string xmlList(const std::string& body)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">)" +
           body + "</plist>\n";
}

std::string job(const std::string& label, const std::string& extra = {})
{
    return xmlList("<dict><key>Label</key><string>" + label + "</string>" + extra + "</dict>");
}

std::string binaryJob(const std::string& label, const std::string& program)
{
    plist_t dict = plist_new_dict();
    plist_dict_set_item(dict, "Label", plist_new_string(label.c_str()));
    plist_dict_set_item(dict, "Program", plist_new_string(program.c_str()));
    plist_dict_set_item(dict, "RunAtLoad", plist_new_bool(1));
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(dict, &bytes, &length);
    std::string result(bytes, length);
    std::free(bytes);
    plist_free(dict);
    return result;
}

std::string userDomain() { return "gui/" + std::to_string(::getuid()); }

std::vector<std::string> printDisabled() { return {kLaunchctl.toStdString(), "print-disabled", userDomain()}; }

// A fixture home with its LaunchAgents folder and a scripted launchctl.
class Agents : public testing::Test {
protected:
    void add(const std::string& file, const std::string& contents)
    {
        home.write("home/Library/LaunchAgents/" + file, contents);
    }
    QString pathOf(const std::string& file) const
    {
        return QString::fromStdString((home.home() / "Library/LaunchAgents" / file).string());
    }
    StartupItemsScanner::Places places() const
    {
        return {.home = QString::fromStdString(home.home().string()), .launchctl = kLaunchctl};
    }
    const StartupItem* find(const std::vector<StartupItem>& items, const QString& label) const
    {
        for (const auto& item : items)
            if (item.label == label) return &item;
        return nullptr;
    }

    TempHome home;
    FakeCommandRunner runner;
};

}  // namespace

TEST_F(Agents, EachListDeclaresLabelProgramAndRunAtLoadOrIsSkipped)
{
    runner.reply(printDisabled(), "");
    add("com.example.nolabel.plist", xmlList("<dict><key>Program</key><string>/opt/a</string></dict>"));
    add("both.plist",
        job("com.example.both", "<key>Program</key><string>/opt/program</string>"
                                "<key>ProgramArguments</key><array><string>/opt/argument</string></array>"));
    add("args.plist", job("com.example.args",
                          "<key>ProgramArguments</key><array><string>/opt/tool</string><string>-v</string></array>"
                          "<key>RunAtLoad</key><true/>"));
    add("empty-args.plist", job("com.example.emptyargs", "<key>ProgramArguments</key><array/>"));
    add("number-args.plist", job("com.example.numberargs", "<key>ProgramArguments</key><array><integer>7</integer>"
                                                           "</array>"));
    add("text-runatload.plist", job("com.example.textrun", "<key>RunAtLoad</key><string>true</string>"));
    add("numeric-label.plist", xmlList("<dict><key>Label</key><integer>12</integer></dict>"));
    add("binary.plist", binaryJob("com.example.binary", "/opt/binary"));
    // Skipped without a word: not a dictionary, cut short, not UTF-8, too big, not a list at all.
    add("array.plist", xmlList("<array><string>com.example.array</string></array>"));
    add("truncated.plist", job("com.example.truncated").substr(0, 60));
    add("latin1.plist", job("com.example.caf\xe9"));
    std::string big = job("com.example.big");
    big.insert(big.find("<plist"), PropertyList::kMaxBytes, ' ');
    add("big.plist", big);
    add("readme.txt", job("com.example.readme"));
    std::filesystem::create_directories(home.home() / "Library/LaunchAgents/folder.plist");

    const auto items = StartupItemsScanner::userAgents(runner, places());
    struct Expected {
        QString label;
        std::optional<QString> program;
        bool runAtLoad;
        QString file;
    };
    const Expected expected[] = {
        {u"com.example.nolabel"_s, u"/opt/a"_s, false, u"com.example.nolabel.plist"_s},
        {u"com.example.both"_s, u"/opt/program"_s, false, u"both.plist"_s},
        {u"com.example.args"_s, u"/opt/tool"_s, true, u"args.plist"_s},
        {u"com.example.emptyargs"_s, std::nullopt, false, u"empty-args.plist"_s},
        {u"com.example.numberargs"_s, std::nullopt, false, u"number-args.plist"_s},
        {u"com.example.textrun"_s, std::nullopt, false, u"text-runatload.plist"_s},
        {u"numeric-label"_s, std::nullopt, false, u"numeric-label.plist"_s},
        {u"com.example.binary"_s, u"/opt/binary"_s, true, u"binary.plist"_s},
    };
    ASSERT_EQ(items.size(), std::size(expected));
    for (const auto& e : expected) {
        const StartupItem* item = find(items, e.label);
        ASSERT_TRUE(item) << e.label.toStdString();
        EXPECT_EQ(item->programPath, e.program) << e.label.toStdString();
        EXPECT_EQ(item->runAtLoad, e.runAtLoad) << e.label.toStdString();
        EXPECT_EQ(item->plistPath, pathOf(e.file.toStdString()));
        EXPECT_FALSE(item->disabled);
    }
}

TEST_F(Agents, MissingFolderGivesNoAgents)
{
    runner.reply(printDisabled(), "");
    EXPECT_TRUE(StartupItemsScanner::userAgents(runner, places()).empty());
}

TEST_F(Agents, DisabledLabelsComeOnlyFromQuotedDisabledLinesAsWritten)
{
    runner.reply(printDisabled(), "disabled services = {\n"
                                  "\t\"com.example.Tool\" => disabled\n"
                                  "\t\"com.example.on\" => enabled\n"
                                  "\t\"com.example.yes\" => true\n"
                                  "\t\"com.example.no\" => false\n"
                                  "\t\"com.example.open => disabled\n"
                                  "\tcom.example.bare => disabled\n"
                                  "  \t\"com.example.padded\" => disabled \t\n"
                                  "\n}\n");
    EXPECT_EQ(StartupItemsScanner::disabledLabels(runner, places()),
              (QSet<QString>{u"com.example.Tool"_s, u"com.example.padded"_s}));

    add("tool.plist", job("com.example.tool"));  // other capitals than the disabled line
    add("padded.plist", job("com.example.padded"));
    add("on.plist", job("com.example.on"));
    add("yes.plist", job("com.example.yes"));
    bool read = false;
    const auto items = StartupItemsScanner::userAgents(read, runner, places());
    EXPECT_TRUE(read);
    EXPECT_FALSE(find(items, u"com.example.tool"_s)->disabled);
    EXPECT_TRUE(find(items, u"com.example.padded"_s)->disabled);
    EXPECT_FALSE(find(items, u"com.example.on"_s)->disabled);
    EXPECT_FALSE(find(items, u"com.example.yes"_s)->disabled);
}

TEST_F(Agents, UnreadDisabledListIsReportedNotTakenForNothingDisabled)
{
    add("tool.plist", job("com.example.tool"));
    bool read = true;
    auto items = StartupItemsScanner::userAgents(read, runner, places());  // launchctl missing
    EXPECT_FALSE(read);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_FALSE(items[0].disabled);
    EXPECT_TRUE(StartupItemsScanner::disabledLabels(runner, places()).isEmpty());

    runner.reply(printDisabled(), "caf\xe9");  // answered, but not in UTF-8
    StartupItemsScanner::userAgents(read, runner, places());
    EXPECT_FALSE(read);

    runner.reply(printDisabled(), "disabled services = {\n}\n");
    items = StartupItemsScanner::userAgents(read, runner, places());
    EXPECT_TRUE(read);

    // The real runner on this system: there is no launchctl.
    ProcessCommandRunner real;
    read = true;
    StartupItemsScanner::userAgents(read, real, StartupItemsScanner::Places{places().home, u"/bin/launchctl"_s});
    EXPECT_FALSE(read);
}

TEST_F(Agents, NamesComeFromTheKnowledgeBaseElseFromTheLabelAndItsVendorWord)
{
    runner.reply(printDisabled(), "");
    add("spotify.plist", job("com.spotify.client.helper"));
    add("acme.plist", job("com.acme.helper"));
    add("bare.plist", job("updater"));
    add("empty-vendor.plist", job("com..helper"));
    add("words.plist", job("org.example.sync-daemon_tool"));
    const auto items = StartupItemsScanner::userAgents(runner, places());

    const StartupItem* known = find(items, u"com.spotify.client.helper"_s);
    EXPECT_EQ(known->humanName, u"Spotify"_s);
    EXPECT_EQ(known->summary, u"Composant en arrière-plan de l'app Spotify."_s);

    const std::pair<QString, QString> fallbacks[] = {
        {u"com.acme.helper"_s, u"Acme — helper"_s},
        {u"updater"_s, u"Inconnu — updater"_s},     // no dot: the vendor word is "Inconnu"
        {u"com..helper"_s, u"Inconnu — helper"_s},  // empty second part: likewise
        {u"org.example.sync-daemon_tool"_s, u"Sync Daemon Tool"_s},
    };
    for (const auto& [label, name] : fallbacks) {
        const StartupItem* item = find(items, label);
        ASSERT_TRUE(item) << label.toStdString();
        EXPECT_EQ(item->humanName, name);
        EXPECT_EQ(item->summary, std::nullopt);
    }
}

TEST_F(Agents, SortedByFrenchNameIgnoringCaseWithTiesInFolderOrder)
{
    runner.reply(printDisabled(), "");
    add("z.plist", job("org.example.zoom"));
    add("e.plist", job("org.example.éclair"));
    add("a2.plist", job("org.example.alpha"));
    // Equal names but for capitals: the folder's order (by file name) stands, not a case order.
    add("t1.plist", job("org.example.OUTIL"));
    add("t2.plist", job("org.example.outil"));
    const auto items = StartupItemsScanner::userAgents(runner, places());
    std::vector<QString> names;
    for (const auto& item : items) names.push_back(item.humanName);
    EXPECT_EQ(names, (std::vector<QString>{u"Alpha"_s, u"Éclair"_s, u"OUTIL"_s, u"Outil"_s, u"Zoom"_s}));
}

TEST_F(Agents, AnApplicationsAgentsMatchItsFolderLabelOrFileName)
{
    runner.reply(printDisabled(), "");
    add("updater.plist", job("com.example.app.updater"));
    add("com.example.app.plist", job("org.other.label"));
    add("application.plist", job("com.example.application"));
    add("inside.plist", job("org.x.inside", "<key>Program</key><string>/Applications/Foo.app/Contents/MacOS/agent"
                                            "</string>"));
    add("itself.plist", job("org.x.itself", "<key>Program</key><string>/Applications/Foo.app</string>"));
    add("sibling.plist", job("org.x.sibling", "<key>Program</key><string>/Applications/Foo.app2/agent</string>"));
    add("upper.plist", job("COM.EXAMPLE.APP"));

    const auto labels = [](const std::vector<StartupItem>& items) {
        QStringList result;
        for (const auto& item : items) result << item.label;
        result.sort();
        return result;
    };
    EXPECT_EQ(labels(StartupItemsScanner::agents(u"com.example.app"_s, u""_s, runner, places())),
              (QStringList{u"COM.EXAMPLE.APP"_s, u"com.example.app.updater"_s, u"org.other.label"_s}));
    EXPECT_EQ(labels(StartupItemsScanner::agents(u"org.none"_s, u"/Applications/Foo.app"_s, runner, places())),
              (QStringList{u"org.x.inside"_s, u"org.x.itself"_s}));
    EXPECT_EQ(labels(StartupItemsScanner::agents(u"org.none"_s, u"/Applications/Foo.app/"_s, runner, places())),
              (QStringList{u"org.x.inside"_s}));

    const auto before = runner.calls().size();
    EXPECT_TRUE(StartupItemsScanner::agents(u""_s, u"/Applications/Foo.app"_s, runner, places()).empty());
    EXPECT_TRUE(StartupItemsScanner::agents(u"—"_s, u"/Applications/Foo.app"_s, runner, places()).empty());
    EXPECT_EQ(runner.calls().size(), before);  // nothing run, nothing read
}

TEST_F(Agents, GesturesRunTheExactCommandsAndSayWhetherTheFirstRan)
{
    const std::string domain = userDomain();
    const std::string launchctl = kLaunchctl.toStdString();
    const std::string target = domain + "/com.example.tool";
    const QString plist = pathOf("tool.plist");

    // launchctl missing: both commands are still tried, and the gesture reports it could not run.
    EXPECT_FALSE(StartupItemsScanner::enable(u"com.example.tool"_s, plist, runner, places()));
    EXPECT_FALSE(StartupItemsScanner::disable(u"com.example.tool"_s, runner, places()));
    std::vector<std::vector<std::string>> argvs;
    for (const auto& call : runner.calls()) argvs.push_back(call.argv);
    EXPECT_EQ(argvs, (std::vector<std::vector<std::string>>{
                         {launchctl, "enable", target},
                         {launchctl, "bootstrap", domain, plist.toStdString()},
                         {launchctl, "disable", target},
                         {launchctl, "bootout", target},
                     }));

    // The first command answers (even with a failing status); the second's outcome is ignored.
    runner.reply({launchctl, "enable", target}, "", 1);
    runner.reply({launchctl, "disable", target}, "");
    EXPECT_TRUE(StartupItemsScanner::enable(u"com.example.tool"_s, plist, runner, places()));
    EXPECT_TRUE(StartupItemsScanner::disable(u"com.example.tool"_s, runner, places()));

    // Only the first counts: a second that answers does not make a missing first succeed.
    FakeCommandRunner secondOnly;
    secondOnly.reply({launchctl, "bootout", target}, "");
    EXPECT_FALSE(StartupItemsScanner::disable(u"com.example.tool"_s, secondOnly, places()));
}
