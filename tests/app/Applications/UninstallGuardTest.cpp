// The removal rule on paths as written, for a user whose home is /home/ana.

#include "Applications/UninstallGuard.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The home is handed to each call instead of being read from the environment, so the results don't
// depend on who runs the tests.
const QString kHome = u"/home/ana"_s;

// One row of the removal table. The texts are plain literal pointers so that the table can be
// constexpr, and the test turns them into QString. The name becomes part of the test's name, so it
// must be unique and hold only letters, digits and underscores.
struct GuardCase {
    const char* name;
    const char16_t* path;
    const char16_t* bundleID;
    bool removable;
};

// Many rows come in pairs on either side of a limit. "/home/ana/Downloads/../../ana/Applications"
// climbs to /home and comes back, so it is accepted, while
// "/home/ana/Applications/../../../usr/bin" ends in /usr/bin and is refused. An AppImage or a
// desktop entry must lie directly in its folder, not in a subfolder, and the AppImage extension
// matches in either case. The application's own identifier is refused wherever it lies, but only
// when spelled exactly: "com.Orvanel.app" passes.
constexpr GuardCase kGuardCases[] = {
    {"top_of_applications", u"/home/ana/Applications/Tool.AppImage", u"Tool", true},
    {"tilde_expanded", u"~/Applications/Tool.AppImage", u"Tool", true},
    {"extra_separators_and_dots", u"/home//ana/./Applications/Tool.AppImage/", u"Tool", true},
    {"dotdot_back_into_applications", u"/home/ana/Downloads/../../ana/Applications/Tool.AppImage", u"x.y", true},
    {"dotdot_above_root_stays_at_root", u"/../home/ana/Applications/Tool.AppImage", u"Tool", true},
    {"local_bin", u"/home/ana/.local/bin/Tool.AppImage", u"Tool", true},
    {"system_programs", u"/usr/bin/Tool.AppImage", u"Tool", false},
    {"dotdot_out_of_applications", u"/home/ana/Applications/../../../usr/bin/Tool.AppImage", u"Tool", false},
    {"tilde_dotdot_out_of_applications", u"~/../../opt/Tool.AppImage", u"Tool", false},
    {"folder_without_appimage", u"/home/ana/Applications", u"Tool", false},
    {"appimage_then_dotdot", u"/home/ana/Applications/Tool.AppImage/..", u"Tool", false},
    {"prefix_without_separator", u"/home/ana/Applicationsx/A.AppImage", u"A", false},
    {"home_prefix_without_separator", u"/home/anax/Applications/A.AppImage", u"A", false},
    {"elsewhere", u"/opt/Tool.AppImage", u"Tool", false},
    {"relative", u"Applications/Tool.AppImage", u"Tool", false},
    {"other_users_tilde_not_expanded", u"~bob/Applications/Tool.AppImage", u"Tool", false},
    {"own_identifier_anywhere", u"/home/ana/Applications/Renamed.AppImage", u"com.orvanel.app", false},
    {"own_identifier_as_a_flatpak", u"/home/ana/.local/share/flatpak/app/com.orvanel.app/current/active",
     u"com.orvanel.app", false},
    {"own_identifier_is_case_sensitive", u"/home/ana/Applications/Orvanel.AppImage", u"com.Orvanel.app", true},
    {"appimage_in_home_applications", u"/home/ana/Applications/Tool-2.0.AppImage", u"Tool-2.0", true},
    {"appimage_in_local_bin", u"~/.local/bin/tool.appimage", u"tool", true},
    {"appimage_elsewhere", u"/home/ana/Downloads/Tool.AppImage", u"Tool", false},
    {"appimage_in_a_subfolder", u"/home/ana/Applications/old/Tool.AppImage", u"Tool", false},
    {"user_flatpak", u"/home/ana/.local/share/flatpak/app/org.example.Notes/current/active", u"org.example.Notes",
     true},
    {"system_flatpak", u"/var/lib/flatpak/app/org.example.Notes/current/active", u"org.example.Notes", true},
    {"flatpak_of_another_installation", u"/opt/flatpak/app/org.example.Notes/current/active", u"org.example.Notes",
     false},
    {"flatpak_with_a_dashed_id", u"/var/lib/flatpak/app/-x.y.z/current/active", u"-x.y.z", false},
    {"packaged_desktop_entry", u"/usr/share/applications/vim.desktop", u"vim", false},
    {"users_own_desktop_entry", u"/home/ana/.local/share/applications/tool.desktop", u"tool", true},
    {"users_own_entry_through_tilde_and_dots", u"~/.local/share/x/../applications/tool.desktop", u"tool", true},
    {"an_entry_of_a_subfolder_of_the_users", u"/home/ana/.local/share/applications/wine/tool.desktop", u"tool", false},
    {"an_entry_of_another_users_folder", u"/home/bob/.local/share/applications/tool.desktop", u"tool", false},
    {"an_entry_of_a_neighbour_folder", u"/home/ana/.local/share/applications-old/tool.desktop", u"tool", false},
    {"an_administrators_entry", u"/usr/local/share/applications/tool.desktop", u"tool", false},
    {"own_identifier_as_an_own_entry", u"/home/ana/.local/share/applications/orvanel.desktop", u"com.orvanel.app",
     false},
    {"flatpak_id_with_a_control_character", u"/var/lib/flatpak/app/org.example.No\ntes/current/active", u"x", false},
    {"the_other_systems_bundle", u"/home/ana/Applications/Tool.app", u"com.example.tool", false},
};

// Carries no state of its own: each row of the table runs as a separate test, so a failure names
// its row.
class Guard : public testing::TestWithParam<GuardCase> {};

TEST_P(Guard, DecidesFromTheNormalisedPath)
{
    // The reference stays valid for the whole test, as the parameter is held by the test
    // framework.
    const GuardCase& c = GetParam();
    EXPECT_EQ(UninstallGuard::isRemovable(QString::fromUtf16(c.path), QString::fromUtf16(c.bundleID), kHome),
              c.removable);
}

// Where isRemovable gives a yes or no, removalOf tells which way the application goes, one
// expectation for each kind.
TEST(UninstallGuard, SaysHowEachKindGoes)
{
    using UninstallGuard::Removal;
    EXPECT_EQ(UninstallGuard::removalOf(u"~/Applications/Tool.AppImage"_s, u"Tool"_s, kHome), Removal::toTrash);
    // The same identifier and the same end of path appear in this check and the next; only the
    // installation folder in front decides between the user's and the system's Flatpak.
    EXPECT_EQ(
        UninstallGuard::removalOf(u"/home/ana/.local/share/flatpak/app/org.a.B/current/active"_s, u"org.a.B"_s, kHome),
        Removal::flatpakUser);
    EXPECT_EQ(UninstallGuard::removalOf(u"/var/lib/flatpak/app/org.a.B/current/active"_s, u"org.a.B"_s, kHome),
              Removal::flatpakSystem);
    EXPECT_EQ(UninstallGuard::removalOf(u"/usr/share/applications/vim.desktop"_s, u"vim"_s, kHome), Removal::refused);
    EXPECT_EQ(UninstallGuard::removalOf(u"/home/ana/.local/share/applications/tool.desktop"_s, u"tool"_s, kHome),
              Removal::ownEntry);
}

// Whose an application is, as both pages label it: a desktop entry is the system's unless it is the user's own.
TEST(UninstallGuard, OnlyADesktopEntryOutsideTheUsersOwnFolderIsTheSystems)
{
    // The third row lies in the user's home but in a subfolder of the entries folder, so it counts
    // as the system's, in line with its refusal in the removal table. AppImages and Flatpaks are
    // not the system's here, even from the installation under /var/lib.
    const struct {
        const char16_t* path;
        bool system;
    } cases[] = {
        {u"/usr/share/applications/vim.desktop", true},
        {u"/usr/local/share/applications/tool.desktop", true},
        {u"/home/ana/.local/share/applications/wine/tool.desktop", true},
        {u"/home/ana/.local/share/applications/tool.desktop", false},
        {u"/home/ana/Applications/Tool.AppImage", false},
        {u"/var/lib/flatpak/app/org.a.B/current/active", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UninstallGuard::isSystemApplication(QString::fromUtf16(c.path), kHome), c.system)
            << QString::fromUtf16(c.path).toStdString();
}

// An own entry's program goes with it only from the home, as written and as its links lead.
TEST(UninstallGuard, AnOwnEntrysProgramIsTakenOnlyFromTheHome)
{
    // The resolved path is passed in, so no link has to exist on disk. Both paths must stay in the
    // home: "/home/ana/.local/bin/vim" does, but it leads to "/usr/bin/vim.basic" and is left
    // alone. The Flatpak row has both paths in the home and is still refused, since such a program
    // belongs to its installation.
    const struct {
        const char* name;
        const char16_t* program;
        const char16_t* resolved;
        bool taken;
    } cases[] = {
        {"local_bin", u"/home/ana/.local/bin/notes", u"/home/ana/.local/bin/notes", true},
        {"a_link_within_the_home", u"/home/ana/.local/bin/notes", u"/home/ana/tools/notes-1.2/notes", true},
        {"the_systems_program", u"/usr/bin/sleep", u"/usr/bin/sleep", false},
        {"a_link_out_of_the_home", u"/home/ana/.local/bin/vim", u"/usr/bin/vim.basic", false},
        {"dotdot_out_of_the_home", u"/home/ana/../bob/.local/bin/notes", u"/home/bob/.local/bin/notes", false},
        {"a_neighbour_home", u"/home/anax/bin/notes", u"/home/anax/bin/notes", false},
        {"a_flatpak_installation", u"/home/ana/.local/share/flatpak/exports/bin/org.a.B",
         u"/home/ana/.local/share/flatpak/app/org.a.B/current/active/files/bin/b", false},
        {"relative", u"bin/notes", u"bin/notes", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UninstallGuard::mayTakeProgram(QString::fromUtf16(c.program), QString::fromUtf16(c.resolved), kHome),
                  c.taken)
            << c.name;
    // Every absolute path lies under "/", so with such a home the containment test would let any
    // program be taken; the answer has to be no.
    EXPECT_FALSE(UninstallGuard::mayTakeProgram(u"/opt/bin/x"_s, u"/opt/bin/x"_s, u"/"_s)) << "a home of /";
}

// The generator names each test after its row instead of by index, so inserting a row doesn't
// rename the others.
INSTANTIATE_TEST_SUITE_P(RemovalRule, Guard, testing::ValuesIn(kGuardCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UninstallGuard, StandardizesLexically)
{
    // Only the text is worked on. In "/a//b/./c/../d/" the doubled and trailing slashes and the
    // dot vanish and ".." cancels "c", giving "/a/b/d". Above the root ".." has no effect, but a
    // relative path keeps what it can't cancel: "a/../../b" becomes "../b". A path that cancels
    // out entirely becomes ".", not an empty string, and a tilde is expanded only when it stands
    // alone or before a slash.
    const std::pair<QString, QString> cases[] = {
        {u"/a//b/./c/../d/"_s, u"/a/b/d"_s}, {u"~"_s, kHome},       {u"~/x/"_s, u"/home/ana/x"_s}, {u"/.."_s, u"/"_s},
        {u"a/../../b"_s, u"../b"_s},         {u"./a/.."_s, u"."_s}, {u"~x/y"_s, u"~x/y"_s},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(UninstallGuard::standardized(path, kHome), expected) << path.toStdString();
}

}  // namespace
