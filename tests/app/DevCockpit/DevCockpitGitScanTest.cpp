// The Git projects scan: the search and its output, then real repositories the test makes in a throw-away home,
// their metadata, the order of the rows, and repositories whose own configuration tries to start programs.

#include "DevCockpit/DevCockpitGitScan.h"
#include "DevCockpit/DevCockpitLocalScans.h"
#include "DevCockpit/DevCockpitViewModel.h"

#include "Commands/ProcessCommandRunner.h"
#include "FakeCommandRunner.h"
#include "TempHome.h"

#include <QDateTime>
#include <QTimeZone>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;
namespace fs = std::filesystem;

namespace {

QString q(const fs::path& path) { return QString::fromStdString(path.string()); }

void write(const fs::path& path, const std::string& contents)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

TEST(DevCockpitGitSearch, NinetyTwoArguments)
{
    const QStringList expected = {u"/home/dev"_s, u"-maxdepth"_s, u"3"_s,
                                  u"("_s,         u"-path"_s,     u"*/Library"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/.Trash"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/Pictures"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/Movies"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/Music"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/node_modules"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/.nvm"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/.cargo"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/.rustup"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/.npm"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/.pnpm-store"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/.yarn"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/.gradle"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/.bundle"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/.cocoapods"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/.gem"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/.android"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/DerivedData"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/.build"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/build"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/Pods"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/.next"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/.nuxt"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/dist"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/target"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/Applications"_s,
                                  u"-o"_s,        u"-path"_s,     u"*/Public"_s,
                                  u")"_s,         u"-prune"_s,    u"-o"_s,
                                  u"-name"_s,     u".git"_s,      u"-type"_s,
                                  u"d"_s,         u"-print"_s};
    EXPECT_EQ(expected.size(), 92);
    EXPECT_EQ(DevCockpitGitScan::searchArguments(u"/home/dev"_s), expected);
}

struct OutputCase {
    const char* name;
    std::vector<std::string> lines;  // "~" stands for the home folder
    std::vector<std::string> denied;
    std::vector<std::string> repositories;
};

const std::vector<OutputCase> kOutputCases = {
    {"shop", {"~/code/shop/.git"}, {}, {"~/code/shop"}},
    {"hidden_and_dependency_folders",
     {"~/.dotfiles/.git", "~/Work/Node_Modules/x/.git", "~/tools/.nvm/versions/.git", "~/a/.hidden/.git"},
     {},
     {}},
    {"folder_denied_twice",
     {"find: '~/Documents': Permission denied", "~/site/.git", "find: '~/Documents': Permission denied"},
     {"Documents"},
     {"~/site"}},
    {"one_colon_denial", {"find: Permission denied"}, {}, {}},
    {"gnu_quoted_forms",
     {"find: '~/Desktop': Operation not permitted", "find: \u2018~/Music\u2019: Permission denied",
      "find: ~/Downloads: Operation not permitted"},
     {"Desktop", "Music", "Downloads"},
     {}},
    {"relative_outside_and_split_lines",
     {"code/x/.git", "/srv/other/.git", "~/we", "ird/.git", "~/plain", "Timeout après 8s"},
     {},
     {}},
    {"home_itself", {"~/.git"}, {}, {"~"}},
};

class SearchOutput : public testing::TestWithParam<std::size_t> {};

TEST_P(SearchOutput, GivesDeniedFoldersAndRepositories)
{
    TempHome home;
    const std::string h = home.home().string();
    const auto expand = [&](const std::string& text) {
        std::string out = text;
        for (auto at = out.find('~'); at != std::string::npos; at = out.find('~', at + h.size())) out.replace(at, 1, h);
        return QString::fromStdString(out);
    };
    const OutputCase& c = kOutputCases[GetParam()];
    QString output;
    for (const std::string& line : c.lines) output += expand(line) + u'\n';
    DevCockpitGitScan::SearchOutput expected;
    for (const std::string& name : c.denied) expected.deniedDirs.push_back(QString::fromStdString(name));
    for (const std::string& path : c.repositories) expected.repositories.push_back(expand(path));
    EXPECT_EQ(DevCockpitGitScan::readSearchOutput(output, q(home.home())), expected);
}

INSTANTIATE_TEST_SUITE_P(DevCockpitGitSearch, SearchOutput, testing::Range<std::size_t>(0, kOutputCases.size()),
                         [](const auto& info) { return std::string(kOutputCases[info.param].name); });

// The whole scan with a replayed search: the first 30 projects are read, in the order printed.
TEST(DevCockpitGitSearch, ThirtyProjectsAtMostAndTheSearchInTheCLocale)
{
    TempHome home;
    FakeCommandRunner runner;
    std::string listing;
    for (int i = 0; i < 31; ++i) listing += home.home().string() + "/p" + std::to_string(100 + i) + "/.git\n";
    std::vector<std::string> argv = {"/usr/bin/find"};
    for (const QString& a : DevCockpitGitScan::searchArguments(q(home.home()))) argv.push_back(a.toStdString());
    runner.reply(
        argv, FakeCommandRunner::Reply{.out = listing,
                                       .err = "find: '" + home.home().string() + "/Documents': Permission denied\n"});

    DevCockpitViewModel model(DevCockpitViewModel::Setup{
        .scans = std::make_shared<DevCockpitLocalScans>(DevCockpitLocalScans::Setup{.runner = &runner})});
    model.refreshGit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.gitState() == SectionState::ready(); }, 30'000));
    EXPECT_THAT(model.gitDeniedDirs(), ElementsAre(u"Documents"_s));
    ASSERT_EQ(model.gitRepos().size(), 30);
    std::vector<QString> names;
    for (const GitRepo& repo : model.gitRepos()) names.push_back(repo.name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names.front(), u"p100"_s);
    EXPECT_EQ(names.back(), u"p129"_s);
    // No git answered (the replay knows none): nothing claims those projects clean.
    EXPECT_EQ(model.gitRepos()[0].status, u"unknown"_s);
    EXPECT_EQ(model.gitRepos()[0].branch, u"—"_s);

    const auto calls = runner.calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].argv, argv);
    EXPECT_EQ(calls[0].timeout, 8s);
    EXPECT_EQ(calls[0].environment, (EnvironmentAdditions{{"LC_ALL", "C"}}));
}

TEST(DevCockpitGitSearch, SearchStoppedByItsTimeOutFindsNothing)
{
    TempHome home;
    FakeCommandRunner runner;
    std::vector<std::string> argv = {"/usr/bin/find"};
    for (const QString& a : DevCockpitGitScan::searchArguments(q(home.home()))) argv.push_back(a.toStdString());
    runner.reply(argv, FakeCommandRunner::Reply{.out = home.home().string() + "/slow/.git\n",
                                                .err = "find: '" + home.home().string() + "/x': Permission denied\n",
                                                .duration = 9s});
    DevCockpitViewModel model(DevCockpitViewModel::Setup{
        .scans = std::make_shared<DevCockpitLocalScans>(DevCockpitLocalScans::Setup{.runner = &runner})});
    model.refreshGit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.gitState() == SectionState::ready(); }, 30'000));
    EXPECT_THAT(model.gitRepos(), IsEmpty());
    EXPECT_THAT(model.gitDeniedDirs(), IsEmpty());
}

// Real repositories in a throw-away home, made with this machine's git.
class DevCockpitGitRepos : public testing::Test {
protected:
    TempHome home;
    ProcessCommandRunner runner;

    // Runs git in `folder` with a fixed identity and, when given, a fixed commit time.
    void git(const fs::path& folder, std::vector<std::string> arguments, std::int64_t at = 1'700'000'000) const
    {
        std::vector<std::string> argv = {"/usr/bin/git",
                                         "-c",
                                         "user.name=Dev",
                                         "-c",
                                         "user.email=dev@example.org",
                                         "-c",
                                         "init.defaultBranch=main",
                                         "-c",
                                         "commit.gpgSign=false",
                                         "-C",
                                         folder.string()};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        const std::string date = std::to_string(at) + " +0000";
        fs::create_directories(folder);
        ProcessCommandRunner quiet;
        const CommandResult result =
            quiet.run(argv, 30s, OutputStreams::separate, {{"GIT_AUTHOR_DATE", date}, {"GIT_COMMITTER_DATE", date}});
        ASSERT_EQ(result.exitStatus, 0) << arguments.front() << ": " << result.err;
    }

    fs::path repository(const std::string& name, std::int64_t at = 1'700'000'000) const
    {
        const fs::path folder = home.home() / name;
        git(folder, {"init", "-q"});
        write(folder / "app.js", "console.log(1)\n");
        git(folder, {"add", "app.js"});
        git(folder, {"commit", "-q", "-m", "first"}, at);
        return folder;
    }

    std::pair<QString, std::optional<Date>> statusAndDate(const fs::path& repo)
    {
        return DevCockpitGitScan::readGitStatusAndDate(repo, runner);
    }
};

TEST_F(DevCockpitGitRepos, Branch)
{
    const fs::path repo = repository("login");
    git(repo, {"checkout", "-q", "-b", "feature/login"});
    EXPECT_EQ(DevCockpitGitScan::readGitBranch(repo), u"feature/login"_s);

    write(home.home() / "detached/.git/HEAD", "0123456789abcdef0123456789abcdef01234567\n");
    EXPECT_EQ(DevCockpitGitScan::readGitBranch(home.home() / "detached"), u"0123456"_s);

    fs::create_directories(home.home() / "unreadable/.git/HEAD");  // not a file
    EXPECT_EQ(DevCockpitGitScan::readGitBranch(home.home() / "unreadable"), u"—"_s);
    EXPECT_EQ(DevCockpitGitScan::readGitBranch(home.home() / "missing"), u"—"_s);
}

TEST_F(DevCockpitGitRepos, StatusAgainstALocalRemote)
{
    const fs::path origin = home.home() / "origin.git";
    git(home.home(), {"init", "-q", "--bare", origin.string()});
    const fs::path seed = repository("seed");
    git(seed, {"push", "-q", origin.string(), "main"});

    git(home.home(), {"clone", "-q", origin.string(), (home.home() / "ahead").string()});
    write(home.home() / "ahead/b.txt", "b\n");
    git(home.home() / "ahead", {"add", "b.txt"});
    git(home.home() / "ahead", {"commit", "-q", "-m", "second"});
    EXPECT_EQ(statusAndDate(home.home() / "ahead").first, u"ahead"_s);
    write(home.home() / "ahead/app.js", "console.log(2)\n");
    EXPECT_EQ(statusAndDate(home.home() / "ahead").first, u"dirty"_s);

    git(home.home(), {"clone", "-q", origin.string(), (home.home() / "behind").string()});
    git(home.home(), {"clone", "-q", origin.string(), (home.home() / "other").string()});
    write(home.home() / "other/c.txt", "c\n");
    git(home.home() / "other", {"add", "c.txt"});
    git(home.home() / "other", {"commit", "-q", "-m", "third"});
    git(home.home() / "other", {"push", "-q", "origin", "main"});
    git(home.home() / "behind", {"fetch", "-q"});
    EXPECT_EQ(statusAndDate(home.home() / "behind").first, u"clean"_s);

    git(home.home(), {"clone", "-q", origin.string(), (home.home() / "same").string()});
    EXPECT_EQ(statusAndDate(home.home() / "same").first, u"clean"_s);
}

TEST_F(DevCockpitGitRepos, BrokenRepositoryIsNeverClean)
{
    const fs::path repo = repository("broken");
    write(repo / ".git/index", "not an index at all");
    EXPECT_EQ(statusAndDate(repo).first, u"unknown"_s);

    fs::create_directories(home.home() / "notarepo/.git");
    EXPECT_EQ(statusAndDate(home.home() / "notarepo").first, u"unknown"_s);
}

TEST_F(DevCockpitGitRepos, LastCommitTime)
{
    const auto [status, date] = statusAndDate(repository("dated", 1'700'000'000));
    EXPECT_EQ(status, u"clean"_s);
    ASSERT_TRUE(date);
    EXPECT_EQ(QDateTime::fromSecsSinceEpoch(static_cast<qint64>(date->toUnix()), QTimeZone::utc()),
              QDateTime(QDate(2023, 11, 14), QTime(22, 13, 20), QTimeZone::utc()));

    const fs::path empty = home.home() / "empty";
    git(empty, {"init", "-q"});
    const auto [emptyStatus, emptyDate] = statusAndDate(empty);
    EXPECT_EQ(emptyStatus, u"clean"_s);
    EXPECT_EQ(emptyDate, std::nullopt);
}

// Each repository sets a way for git to start a program writing a marker; the control shows plain git falling for
// it, the scan's reading must not.
TEST_F(DevCockpitGitRepos, RepositoryConfigurationStartsNothing)
{
    const fs::path markers = home.root() / "markers";
    fs::create_directories(markers);
    const auto trap = [&](const std::string& name, const std::string& tail) {
        const fs::path script = home.root() / ("trap-" + name);
        write(script, "#!/bin/sh\necho \"$0\" >> '" + (markers / name).string() + "'\n" + tail + "\n");
        fs::permissions(script, fs::perms::owner_all);
        return script.string();
    };

    const fs::path monitored = repository("monitored");
    git(monitored, {"config", "core.fsmonitor", trap("fsmonitor", "exit 1")});

    const fs::path filtered = repository("filtered");
    write(filtered / ".gitattributes", "*.js filter=x\n");
    git(filtered, {"add", ".gitattributes"});
    git(filtered, {"commit", "-q", "-m", "attributes"});
    git(filtered, {"config", "filter.x.clean", trap("filter", "cat")});
    git(filtered, {"config", "filter.x.required", "true"});

    const fs::path hooked = repository("hooked");
    fs::create_directories(home.root() / "hooks");
    write(home.root() / "hooks/post-index-change", "#!/bin/sh\n" + trap("hook", "") + "\n");
    fs::permissions(home.root() / "hooks/post-index-change", fs::perms::owner_all);
    git(hooked, {"config", "core.hooksPath", (home.root() / "hooks").string()});

    const fs::path signed_ = repository("signed");
    {
        // A commit carrying a signature, so that showing signatures would run the verifier.
        ProcessCommandRunner quiet;
        const auto rev = [&](const char* what) {
            std::string out = quiet.run({"/usr/bin/git", "-C", signed_.string(), "rev-parse", what}, 10s).out;
            return out.substr(0, out.find('\n'));
        };
        write(home.root() / "commit.txt", "tree " + rev("HEAD^{tree}") + "\nparent " + rev("HEAD") +
                                              "\nauthor Dev <dev@example.org> 1700000100 +0000\n"
                                              "committer Dev <dev@example.org> 1700000100 +0000\n"
                                              "gpgsig -----BEGIN PGP SIGNATURE-----\n \n iQEzBAABCAAd\n"
                                              " -----END PGP SIGNATURE-----\n\nsigned\n");
        std::string sha = quiet
                              .run({"/usr/bin/git", "-C", signed_.string(), "hash-object", "-t", "commit", "-w",
                                    (home.root() / "commit.txt").string()},
                                   10s)
                              .out;
        sha.resize(40);
        git(signed_, {"update-ref", "refs/heads/main", sha});
    }
    git(signed_, {"config", "log.showSignature", "true"});
    git(signed_, {"config", "gpg.program", trap("gpg", "exit 1")});

    // Files whose recorded times no longer match, so that a status compares their contents.
    const auto touchAll = [&] {
        for (const fs::path& repo : {monitored, filtered, hooked, signed_})
            fs::last_write_time(repo / "app.js", fs::file_time_type::clock::now() + 5s);
    };

    touchAll();
    for (const fs::path& repo : {monitored, filtered, hooked, signed_}) {
        ProcessCommandRunner quiet;
        quiet.run({"/usr/bin/git", "-C", repo.string(), "status", "--porcelain", "-b"}, 10s);
        quiet.run({"/usr/bin/git", "-C", repo.string(), "log", "-1", "--format=%ct"}, 10s);
    }
    for (const char* name : {"fsmonitor", "filter", "hook", "gpg"})
        ASSERT_TRUE(fs::exists(markers / name)) << "plain git did not run the " << name << " trap";
    fs::remove_all(markers);
    fs::create_directories(markers);

    touchAll();
    for (const fs::path& repo : {monitored, filtered, hooked, signed_}) {
        const GitRepo row = DevCockpitGitScan::examine(repo, runner);
        EXPECT_EQ(row.status, u"clean"_s) << repo;
        EXPECT_TRUE(row.lastCommitDate) << repo;
    }
    EXPECT_TRUE(fs::is_empty(markers)) << "a trap ran";
    EXPECT_EQ(DevCockpitGitScan::examine(signed_, runner).lastCommitDate, Date::fromUnix(1'700'000'100));
}

// A README that is a FIFO or a link to an endless device is not read; the rest of the project still is.
TEST_F(DevCockpitGitRepos, SpecialFilesAreNotRead)
{
    const fs::path fifo = repository("fifo");
    write(fifo / "go.mod", "module x\n");
    ASSERT_EQ(::mkfifo((fifo / "README.md").c_str(), 0600), 0);
    const fs::path endless = repository("endless");
    write(endless / "go.mod", "module y\n");
    fs::create_symlink("/dev/zero", endless / "README.md");

    for (const fs::path& repo : {fifo, endless}) {
        const GitRepo row = DevCockpitGitScan::examine(repo, runner);
        EXPECT_EQ(row.language, u"Go"_s) << repo;
        EXPECT_EQ(row.framework, u"Go modules"_s) << repo;
        EXPECT_EQ(row.summary, std::nullopt) << repo;
        EXPECT_EQ(row.branch, u"main"_s) << repo;
        EXPECT_EQ(row.status, u"dirty"_s) << repo;  // the untracked files
    }
    // A head that is a FIFO is not waited on either.
    fs::create_directories(home.home() / "fifohead/.git");
    ASSERT_EQ(::mkfifo((home.home() / "fifohead/.git/HEAD").c_str(), 0600), 0);
    EXPECT_EQ(DevCockpitGitScan::readGitBranch(home.home() / "fifohead"), u"—"_s);
    // Manifests behind such links count as present but are not read.
    fs::create_directories(home.home() / "manifests");
    fs::create_symlink("/dev/zero", home.home() / "manifests/package.json");
    fs::create_symlink("/dev/zero", home.home() / "manifests/Cargo.toml");
    EXPECT_EQ(DevCockpitGitScan::readRepoMetadata(home.home() / "manifests"),
              (DevCockpitGitScan::Metadata{.language = u"JavaScript"_s}));
}

struct MetadataCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // relative path, contents
    std::optional<std::string> language, framework, summary;
};

const std::string k250 = std::string(120, 'a') + " " + std::string(129, 'b');
const std::string k200 = std::string(199, 'c') + "d";

const std::vector<MetadataCase> kMetadataCases = {
    {"next_and_react",
     {{"package.json", R"({"dependencies":{"react":"18","next":"14"}})"}},
     "JavaScript",
     "Next.js",
     std::nullopt},
    {"react_native_and_react",
     {{"package.json", R"({"dependencies":{"react":"18","react-native":"0.72"}})"}},
     "JavaScript",
     "React Native",
     std::nullopt},
    {"typescript_among_dev_dependencies",
     {{"package.json", R"({"dependencies":{"vue":"3"},"devDependencies":{"typescript":"5"}})"}},
     "TypeScript",
     "Vue",
     std::nullopt},
    {"manifest_that_is_not_an_object",
     {{"package.json", "[1, 2]"}, {"README.md", "A tool that does one thing well."}},
     "JavaScript",
     std::nullopt,
     "A tool that does one thing well."},
    {"dependencies_not_an_object",
     {{"package.json", R"({"description":"  Spaced out \n","dependencies":["next"]})"}},
     "JavaScript",
     std::nullopt,
     "Spaced out"},
    {"package_beside_cargo",
     {{"package.json", R"({"name":"x"})"}, {"Cargo.toml", "[package]\ndescription = \"From Cargo\"\n"}},
     "JavaScript",
     std::nullopt,
     "From Cargo"},
    {"package_description_before_cargo",
     {{"package.json", R"({"description":""})"}, {"Cargo.toml", "description = \"From Cargo\"\n"}},
     "JavaScript",
     std::nullopt,
     ""},
    {"quoted_cargo_description",
     {{"Cargo.toml", "[package]\nname = \"fs\"\n  description = 'Fast search tool'\n"}},
     "Rust",
     "Cargo",
     "Fast search tool"},
    {"readme_with_badge_and_link",
     {{"pyproject.toml", ""},
      {"README.md", "# Title\n[![build](b.svg)](ci)\n\nA tool that [helps](docs/help.md) you ship.\n"}},
     "Python",
     "Poetry",
     "A tool that helps you ship."},
    {"readme_line_of_20",
     {{"Gemfile", ""}, {"README.md", "Short line of 19 ch\nExactly twenty chars\n"}},
     "Ruby",
     "Bundler",
     "Exactly twenty chars"},
    {"readme_without_a_line",
     {{"go.mod", ""}, {"README", "# Only\n> a quote\n---\n```\n"}},
     "Go",
     "Go modules",
     std::nullopt},
    {"first_readme_candidate_only",
     {{"README.md", "# heading only\n"}, {"readme.md", "This one is never read at all."}},
     std::nullopt,
     std::nullopt,
     std::nullopt},
    {"summary_of_250",
     {{"package.json", R"({"description":")" + k250 + R"("})"}},
     "JavaScript",
     std::nullopt,
     std::string(120, 'a') + " " + std::string(79, 'b') + "…"},
    {"summary_of_200", {{"package.json", R"({"description":")" + k200 + R"("})"}}, "JavaScript", std::nullopt, k200},
    // A letter and its combining accent are one character.
    {"summary_cut_between_characters_not_code_units",
     {{"package.json", R"({"description":")" + std::string(199, 'e') + "e\u0301" + "xx" + R"("})"}},
     "JavaScript",
     std::nullopt,
     std::string(199, 'e') + "e\u0301…"},
    {"extensions", {{"a.py", ""}, {"b.py", ""}, {"c.js", ""}}, "Python", std::nullopt, std::nullopt},
    {"unknown_extension_wins",
     {{"a.txt", ""}, {"b.txt", ""}, {"c.txt", ""}, {"d.py", ""}},
     std::nullopt,
     std::nullopt,
     std::nullopt},
    {"xcode_project", {{"App.xcodeproj/project.pbxproj", ""}}, "Swift", "Xcode", std::nullopt},
};

class RepoMetadata : public testing::TestWithParam<std::size_t> {};

TEST_P(RepoMetadata, Reads)
{
    TempHome home;
    const MetadataCase& c = kMetadataCases[GetParam()];
    const fs::path folder = home.home() / "project";
    fs::create_directories(folder / ".git");
    for (const auto& [path, contents] : c.files) write(folder / path, contents);
    const DevCockpitGitScan::Metadata metadata = DevCockpitGitScan::readRepoMetadata(folder);
    const auto text = [](const std::optional<std::string>& s) -> std::optional<QString> {
        if (!s) return std::nullopt;
        return QString::fromStdString(*s);
    };
    EXPECT_EQ(metadata.language, text(c.language));
    EXPECT_EQ(metadata.framework, text(c.framework));
    EXPECT_EQ(metadata.summary, text(c.summary));
}

INSTANTIATE_TEST_SUITE_P(DevCockpitGitScan, RepoMetadata, testing::Range<std::size_t>(0, kMetadataCases.size()),
                         [](const auto& info) { return std::string(kMetadataCases[info.param].name); });

TEST(DevCockpitGitScan, ReadmeLines)
{
    using DevCockpitGitScan::firstMeaningfulSentence;
    EXPECT_EQ(firstMeaningfulSentence(u"![logo](l.png)\n<!-- x -->\n===\n  \tIndented line of text here\n"_s),
              u"Indented line of text here"_s);
    EXPECT_EQ(firstMeaningfulSentence(u"See [one](a) and [two](b) and [three]."_s), u"See one and two and [three]."_s);
    EXPECT_EQ(firstMeaningfulSentence(u"The whole line stays. Even after a full stop."_s),
              u"The whole line stays. Even after a full stop."_s);
    EXPECT_EQ(firstMeaningfulSentence(u"Dix-neuf caractères\nVingt caractères ici"_s), u"Vingt caractères ici"_s);
    EXPECT_EQ(firstMeaningfulSentence(QString()), std::nullopt);
}

TEST(DevCockpitGitScan, OrderByLastCommitThenName)
{
    const auto at = [](int year, int month, int day) {
        return Date::fromUnix(
            static_cast<double>(QDateTime(QDate(year, month, day), QTime(12, 0), QTimeZone::utc()).toSecsSinceEpoch()));
    };
    QList<GitRepo> repos = {
        GitRepo{.name = u"beta"_s},  GitRepo{.name = u"march"_s, .lastCommitDate = at(2024, 3, 1)},
        GitRepo{.name = u"Alpha"_s}, GitRepo{.name = u"may"_s, .lastCommitDate = at(2024, 5, 2)},
        GitRepo{.name = u"Zeta"_s},  GitRepo{.name = u"also-may"_s, .lastCommitDate = at(2024, 5, 2)},
        GitRepo{.name = u"Élan"_s}};
    DevCockpitGitScan::orderRepos(repos);
    std::vector<QString> names;
    for (const GitRepo& r : repos) names.push_back(r.name);
    EXPECT_THAT(names, ElementsAre(u"may"_s, u"also-may"_s, u"march"_s, u"Alpha"_s, u"Zeta"_s, u"beta"_s, u"Élan"_s));
}

// The section through the model over this machine's find and git, in a throw-away home.
TEST_F(DevCockpitGitRepos, RefreshFillsTheSection)
{
    repository("code/older", 1'600'000'000);
    repository("code/newer", 1'700'000'000);
    repository("top", 1'650'000'000);
    repository("node_modules/pkg");  // pruned
    repository("a/b/too-deep");      // four levels down
    write(home.home() / "code/newer/package.json", R"({"description":"The newest one.","dependencies":{"vite":"5"}})");

    DevCockpitViewModel model(DevCockpitViewModel::Setup{.scans = std::make_shared<DevCockpitLocalScans>()});
    model.refreshGit();
    EXPECT_EQ(model.gitState(), SectionState::loading());
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.gitState() == SectionState::ready(); }, 60'000));
    std::vector<QString> names;
    for (const GitRepo& r : model.gitRepos()) names.push_back(r.name);
    EXPECT_THAT(names, ElementsAre(u"newer"_s, u"top"_s, u"older"_s));
    const GitRepo& newer = model.gitRepos()[0];
    EXPECT_EQ(newer.path, q(home.home() / "code/newer"));
    EXPECT_EQ(newer.branch, u"main"_s);
    EXPECT_EQ(newer.status, u"dirty"_s);  // package.json is not committed
    EXPECT_EQ(newer.framework, u"Vite"_s);
    EXPECT_EQ(newer.summary, u"The newest one."_s);
    EXPECT_EQ(model.gitRepos()[1].status, u"clean"_s);
    EXPECT_EQ(model.gitRepos()[1].language, u"JavaScript"_s);  // app.js, as often as .git
    EXPECT_THAT(model.gitDeniedDirs(), IsEmpty());
}

}  // namespace
