// Unit text as a manager reads it: the assignments the startup pages use, the program word of ExecStart, the
// specifiers, and whole units with drop-ins, links to nothing and files that cannot be read.

#include "Systemd/SystemdUnitFile.h"

#include "TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
namespace fs = std::filesystem;
using Presence = UnitProgram::Presence;
using Reading = UnitFileFacts::Reading;

namespace {

// Checks SystemdUnitFile at two levels. The text tests hand strings straight to parse, programWord
// and expandSpecifiers; the read tests write files under a TempHome of their own and go through
// read, where the same rules have to hold together. Table cases stream their name or input into
// the failure message, so a bad row can be told from its neighbours. kUser is constant and shared
// by the tests that expand specifiers; the expected paths in their tables repeat its values, so a
// change here has to be made there too.
const UnitSpecifiers kUser{.home = u"/home/ana"_s,
                           .userName = u"ana"_s,
                           .uid = u"1000"_s,
                           .configHome = u"/home/ana/.config"_s,
                           .runtimeDir = u"/run/user/1000"_s,
                           .stateDir = u"/home/ana/.local/state"_s,
                           .cacheDir = u"/home/ana/.cache"_s,
                           .logsDir = u"/home/ana/.local/state/log"_s};

}  // namespace

TEST(SystemdUnitText, ReadsTheAssignmentsThatMatterAsTheManagerDoes)
{
    struct Case {
        const char* name;
        QByteArray text;
        // No value means no usable Description was found: none was written, it stood in another
        // section, or its line was dropped.
        std::optional<QString> description;
        std::vector<QString> execStart;
        bool installable;
        // False once a line had to be dropped for its encoding.
        bool clean;
    };
    // Assignments build up in file order: an ExecStart with a value appends and an empty one wipes
    // the list, so a, empty, b, c leaves b and c. An emptied WantedBy likewise takes installable
    // back, and Also alone does not set it. In the continued line, the comment between two parts
    // is skipped without ending the assignment, and the indentation shrinks to one space. In these
    // literals a hex escape must not be followed by another hex digit, which would be read as part
    // of it.
    const Case cases[] = {
        {"plain_service",
         "[Unit]\nDescription=Sync daemon\n[Service]\nExecStart=/usr/bin/sync -d\n[Install]\nWantedBy=default.target\n",
         u"Sync daemon"_s,
         {u"/usr/bin/sync -d"_s},
         true,
         true},
        {"blanks_comments_and_crlf",
         "# comment\n; other\r\n[Unit]\r\n  Description = Spaced out  \r\n[Install]\r\nAlias=x.service\r\n",
         u"Spaced out"_s,
         {},
         true,
         true},
        {"keys_of_another_section_do_not_count",
         "[Service]\nDescription=no\n[Unit]\nExecStart=/bin/no\n",
         std::nullopt,
         {},
         false,
         true},
        {"an_empty_ExecStart_clears_the_earlier_ones",
         "[Service]\nExecStart=/bin/a\nExecStart=\nExecStart=/bin/b\nExecStart=/bin/c\n",
         std::nullopt,
         {u"/bin/b"_s, u"/bin/c"_s},
         false,
         true},
        {"an_install_list_emptied_again_is_static",
         "[Install]\nWantedBy=a.target\nWantedBy=\n",
         std::nullopt,
         {},
         false,
         true},
        {"install_without_targets_is_static", "[Install]\nAlso=other.service\n", std::nullopt, {}, false, true},
        {"required_and_upheld_count", "[Install]\nRequiredBy=x.target\n", std::nullopt, {}, true, true},
        {"a_continued_line_is_one_assignment",
         "[Service]\nExecStart=/usr/bin/long \\\n  --flag \\\n# inside\n  --more\n",
         std::nullopt,
         {u"/usr/bin/long --flag --more"_s},
         false,
         true},
        {"a_line_that_is_not_utf8_is_ignored",
         "[Unit]\nDescription=Caf\xe9\n[Service]\nExecStart=/bin/\xe9\n",
         std::nullopt,
         {},
         false,
         false},
        {"a_header_without_its_bracket_ends_the_section", "[Unit\nDescription=lost\n", std::nullopt, {}, false, true},
    };
    // EXPECT rather than ASSERT, so one failing row does not hide the rows after it.
    for (const Case& c : cases) {
        const auto parsed = SystemdUnitFile::parse(c.text);
        EXPECT_EQ(parsed.description, c.description) << c.name;
        EXPECT_EQ(parsed.execStart, c.execStart) << c.name;
        EXPECT_EQ(parsed.installable, c.installable) << c.name;
        EXPECT_EQ(parsed.cleanUtf8, c.clean) << c.name;
    }
}

TEST(SystemdUnitText, ADropInAppliesOverTheMainFile)
{
    const auto main = SystemdUnitFile::parse("[Unit]\nDescription=Main\n[Service]\nExecStart=/bin/old\n");
    // The second argument is the result to build on. The drop-in sets no Description, so Main
    // stays; its empty ExecStart clears /bin/old before /bin/new is added, otherwise the list
    // would hold both.
    const auto over =
        SystemdUnitFile::parse("[Service]\nExecStart=\nExecStart=/bin/new\n[Install]\nWantedBy=x\n", main);
    EXPECT_EQ(over.description, u"Main"_s);
    EXPECT_EQ(over.execStart, std::vector<QString>{u"/bin/new"_s});
    EXPECT_TRUE(over.installable);
}

TEST(SystemdUnitText, TheProgramWordDropsPrefixesAndHonoursQuotes)
{
    // Prefix characters are stripped in whatever number and order they come, then the first word
    // is taken. Quotes keep a space inside the word and are dropped themselves. The word is not
    // checked for being a path, so a bare "tool" comes back as it is. When nothing is left after
    // stripping there is no word at all, rather than an empty one.
    const std::pair<QString, std::optional<QString>> cases[] = {
        {u"/usr/bin/a --flag"_s, u"/usr/bin/a"_s},
        {u"-/usr/bin/a"_s, u"/usr/bin/a"_s},
        {u"@/usr/bin/a argv0 x"_s, u"/usr/bin/a"_s},
        {u"!!+-:/usr/bin/a"_s, u"/usr/bin/a"_s},
        {u"\"/opt/My App/run\" --x"_s, u"/opt/My App/run"_s},
        {u"'/opt/q'"_s, u"/opt/q"_s},
        {u"tool --x"_s, u"tool"_s},
        {u"-"_s, std::nullopt},
        {u"@-!"_s, std::nullopt},
        {u"   "_s, std::nullopt},
        {u"\"\""_s, std::nullopt},
    };
    for (const auto& [value, word] : cases) EXPECT_EQ(SystemdUnitFile::programWord(value), word) << value.toStdString();
}

TEST(SystemdUnitText, SpecifiersAreReplacedOrTheWordIsUnknown)
{
    const std::pair<QString, std::optional<QString>> cases[] = {
        {u"%h/.local/bin/sync"_s, u"/home/ana/.local/bin/sync"_s},
        {u"/opt/%u/%U/%%"_s, u"/opt/ana/1000/%"_s},
        {u"%E/%N/%p-%i"_s, u"/home/ana/.config/sync@work/sync-work"_s},
        {u"%t/x"_s, u"/run/user/1000/x"_s},
        {u"/opt/%Z/x"_s, std::nullopt},  // a specifier this reading does not know
        {u"/opt/x%"_s, std::nullopt},
    };
    for (const auto& [word, expanded] : cases)
        EXPECT_EQ(SystemdUnitFile::expandSpecifiers(word, u"sync@work.service"_s, kUser), expanded)
            << word.toStdString();
    // The unescaped forms, as a description shows them.
    EXPECT_EQ(SystemdUnitFile::expandSpecifiers(u"%I on %P"_s, u"dev-disk@run-media\\x2dx.service"_s, kUser),
              u"run/media-x on dev/disk"_s);
    // An empty value cannot stand for a folder.
    EXPECT_EQ(SystemdUnitFile::expandSpecifiers(u"%t/x"_s, u"a.service"_s, UnitSpecifiers{}), std::nullopt);
}

TEST(SystemdUnitRead, FindsTheProgramAndSaysWhetherItIsThere)
{
    TempHome temp;
    const fs::path present = temp.write("bin/present", "#!/bin/sh\n");
    // The file is named after the case, while read is told the unit is x.service. The fixed
    // [Install] section is what makes installable true for each row.
    const auto unit = [&](const std::string& name, const std::string& execStart) {
        return temp.write("units/" + name, "[Service]\nExecStart=" + execStart + "\n[Install]\nWantedBy=x\n");
    };
    struct Case {
        const char* name;
        std::string execStart;
        std::optional<UnitProgram> program;
    };
    const QString presentText = QString::fromStdString(present.string());
    // Looked up at run time because the folder holding sh differs between machines. The first
    // match wins, as the expected result for the bare name depends on the folder order.
    QString shell;  // where the manager's program folders first hold "sh"
    for (const fs::path& folder : SystemdUnitFile::programFolders())
        if (shell.isEmpty() && fs::exists(folder / "sh")) shell = QString::fromStdString((folder / "sh").string());
    // A path below a regular file counts as missing, not unknown. The relative path is missing
    // even though bin/present exists under the temporary root, because it is not resolved against
    // a folder. With an unknown specifier the path is reported as written, and a value made only
    // of prefixes yields no program.
    const Case cases[] = {
        {"present", "-" + present.string() + " --x", UnitProgram{presentText, Presence::present}},
        {"missing", (temp.root() / "bin/gone").string(),
         UnitProgram{QString::fromStdString((temp.root() / "bin/gone").string()), Presence::missing}},
        {"under_a_file", present.string() + "/x", UnitProgram{presentText + u"/x"_s, Presence::missing}},
        {"bare_name_on_the_manager_path", "sh -c true", UnitProgram{shell, Presence::present}},
        {"bare_name_nowhere", "orvanel-no-such-tool", UnitProgram{u"orvanel-no-such-tool"_s, Presence::missing}},
        {"relative_path_is_refused", "bin/present", UnitProgram{u"bin/present"_s, Presence::missing}},
        {"unknown_specifier", "/opt/%Z/run", UnitProgram{u"/opt/%Z/run"_s, Presence::unknown}},
        {"only_prefixes", "-@", std::nullopt},
    };
    for (const Case& c : cases) {
        // No drop-ins here. The reading is expected to succeed for each row, since a missing
        // program says nothing about whether the unit file could be read.
        const UnitFileFacts facts = SystemdUnitFile::read(unit(c.name, c.execStart), {}, u"x.service"_s, kUser);
        EXPECT_EQ(facts.reading, Reading::read) << c.name;
        EXPECT_TRUE(facts.installable) << c.name;
        EXPECT_EQ(facts.program, c.program) << c.name;
    }
}

TEST(SystemdUnitRead, DropInsApplyInTheirOrderAndNeverReplaceTheMainFile)
{
    TempHome temp;
    const fs::path main = temp.write("u/a.service", "[Unit]\nDescription=Main text\n[Service]\nExecStart=/bin/old\n");
    const fs::path first = temp.write("u/a.service.d/10-exec.conf", "[Service]\nExecStart=\nExecStart=/bin/true\n");
    const fs::path second = temp.write("u/a.service.d/20-install.conf", "[Install]\nWantedBy=default.target\n");
    // Its folder exists already, made by the writes above; create_symlink does not create parents.
    const fs::path broken = temp.root() / "u/a.service.d/30-gone.conf";
    fs::create_symlink(temp.root() / "nowhere", broken);

    // Drop-ins are applied in the order they are passed. The dangling last one is passed over: it
    // neither changes the reading of the main file nor undoes what the two before it set.
    const UnitFileFacts facts = SystemdUnitFile::read(main, {first, second, broken}, u"a.service"_s, kUser);
    EXPECT_EQ(facts.reading, Reading::read);
    EXPECT_EQ(facts.description, u"Main text"_s);
    // ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(facts.program);
    EXPECT_EQ(facts.program->path, u"/bin/true"_s);
    EXPECT_TRUE(facts.installable);
}

TEST(SystemdUnitRead, ALinkToNothingAndAFileThatCannotBeReadSayWhy)
{
    TempHome temp;
    const fs::path dangling = temp.root() / "dangling.service";
    fs::create_symlink(temp.root() / "gone/dangling.service", dangling);
    EXPECT_EQ(SystemdUnitFile::read(dangling, {}, u"dangling.service"_s, kUser).reading, Reading::dangling);
    // No directory entry at all gives the same answer as a link whose target is gone.
    EXPECT_EQ(SystemdUnitFile::read(temp.root() / "never.service", {}, u"never.service"_s, kUser).reading,
              Reading::dangling);

    // A folder, or a pipe no one writes to, is no unit file: it is not read, and never waited on.
    fs::create_directories(temp.root() / "folder.service");
    EXPECT_EQ(SystemdUnitFile::read(temp.root() / "folder.service", {}, u"folder.service"_s, kUser).reading,
              Reading::unreadable);
    // Opening a pipe for reading normally blocks until a writer appears, so a reader that opened
    // it that way would hang this test rather than fail it.
    ASSERT_EQ(::mkfifo((temp.root() / "pipe.service").c_str(), 0644), 0);
    EXPECT_EQ(SystemdUnitFile::read(temp.root() / "pipe.service", {}, u"pipe.service"_s, kUser).reading,
              Reading::unreadable);
    // Nor is a device behind a link, or a sparse giant: neither is read at all.
    fs::create_symlink("/dev/zero", temp.root() / "zero.service");
    // The link resolves, so it is not dangling; the type of its target has to decide. Reading
    // /dev/zero to its end would never finish.
    EXPECT_EQ(SystemdUnitFile::read(temp.root() / "zero.service", {}, u"zero.service"_s, kUser).reading,
              Reading::unreadable);
    temp.write("creux.service", "[Unit]\n");
    // Grows the file to 8 GiB without writing data. The cast comes before the shift because 1 <<
    // 33 does not fit a 32-bit int. The text starts as a valid unit, so size is what rules it out.
    fs::resize_file(temp.root() / "creux.service", std::uintmax_t(1) << 33);
    EXPECT_EQ(SystemdUnitFile::read(temp.root() / "creux.service", {}, u"creux.service"_s, kUser).reading,
              Reading::unreadable);

    const fs::path mixed = temp.write(
        "mixed.service", "[Unit]\nDescription=Caf\xe9\n[Service]\nExecStart=/bin/true\n[Install]\nWantedBy=x\n");
    // A bad line costs only itself: the Description is lost, while ExecStart and WantedBy further
    // down still count. cleanUtf8 is how a caller learns that something was left out.
    const UnitFileFacts facts = SystemdUnitFile::read(mixed, {}, u"mixed.service"_s, kUser);
    EXPECT_EQ(facts.reading, Reading::read);
    EXPECT_FALSE(facts.cleanUtf8);
    EXPECT_EQ(facts.description, std::nullopt);  // what could not be read is left out
    ASSERT_TRUE(facts.program);
    EXPECT_EQ(facts.program->path, u"/bin/true"_s);
    EXPECT_TRUE(facts.installable);
}
