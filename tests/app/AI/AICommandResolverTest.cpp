// Which running processes the words of a close request mean, and the consent or refusal built from them.

#include "AI/AICommandResolver.h"
#include "AI/AISurfaceResolution.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {
SystemProcess proc(std::int32_t pid, std::string name, std::uint32_t uid = 1000)
{
    return SystemProcess{.pid = pid, .name = std::move(name), .ownerUID = uid};
}

std::vector<std::int32_t> pidsOf(const std::vector<SystemProcess>& processes)
{
    std::vector<std::int32_t> pids;
    for (const SystemProcess& p : processes) pids.push_back(p.pid);
    return pids;
}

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
};
}  // namespace

struct TargetCase {
    const char* name;
    const char16_t* words;
    std::vector<std::int32_t> pids;
};

class KillTargets : public testing::TestWithParam<TargetCase> {};

TEST_P(KillTargets, SelectsByNamePrefixOrPieceNeverRootOrProtected)
{
    EXPECT_EQ(pidsOf(AICommandResolver::killTargets(QString::fromUtf16(GetParam().words), kRunning)), GetParam().pids);
}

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
                             {"session_processes_are_protected", u"pipewire", {}},
                             {"session_family_by_prefix", u"xdg-desktop-portal-gtk", {}},
                             {"compositor", u"gnome-shell", {}},
                             {"x_server_for_wayland", u"xwayland", {}},
                             {"several_of_one_name", u"node", {14, 15}},
                             {"nothing_matches", u"firefox", {}},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AICommandResolver, TwentyFourNamesOfTheOtherSystemAndTheSessionsOwn)
{
    const auto& names = AICommandResolver::protectedNames();
    for (const char* name : {"launchd", "kernel_task", "windowserver", "mds_stores", "spotlight", "orvanel",
                             "orvanelagent", "systemd", "dbus-daemon", "wireplumber", "xorg"})
        EXPECT_TRUE(names.contains(name)) << name;
    EXPECT_FALSE(names.contains("Finder")) << "lower-case names only";
    EXPECT_TRUE(AICommandResolver::isProtectedName("gvfsd-fuse"));
    EXPECT_FALSE(AICommandResolver::isProtectedName("firefox-esr"));
}

TEST(AISurfaceResolution, RefusalQuotesTheWordsAsReceived)
{
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"  Dock ", u"Je ne trouve pas d'application «   Dock  » que je puisse fermer sans risque (les processus "
                     u"système sont protégés)."},
        {u"qq", u"Je ne trouve pas d'application « qq » que je puisse fermer sans risque (les processus système "
                u"sont protégés)."},
    };
    for (const auto& [words, note] : cases)
        EXPECT_EQ(AISurfaceResolution::kill(QString::fromUtf16(words), kRunning),
                  ResolvedAction::note(QString::fromUtf16(note)));
}

TEST(AISurfaceResolution, ConsentCountsProcessesAndNamesEachOnce)
{
    const std::vector<SystemProcess> three{proc(1, "Helper"), proc(2, "Helper"), proc(3, "Helper")};
    EXPECT_EQ(
        AISurfaceResolution::kill(u"helper"_s, three),
        ResolvedAction::confirm(AIAction::kill(u"helper"_s), u"3 processus seront fermés (SIGTERM) :\nHelper."_s));

    // Code-point order: capitals first. Eight names shown, the rest counted.
    std::vector<SystemProcess> many;
    const char* const names[] = {"app b", "app a", "App z", "app d", "app c", "app f",
                                 "app e", "app h", "app g", "app i", "app a"};
    std::int32_t pid = 100;
    for (const char* name : names) many.push_back(proc(pid++, name));
    EXPECT_EQ(AISurfaceResolution::kill(u"app"_s, many),
              ResolvedAction::confirm(AIAction::kill(u"app"_s),
                                      u"11 processus seront fermés (SIGTERM) :\nApp z, app a, app b, app c, app d, "
                                      u"app e, app f, app g …et 2 autres."_s));
}
