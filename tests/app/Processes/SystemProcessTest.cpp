#include "Processes/SystemProcess.h"
#include "System/PlatformFacts.h"

#include <gtest/gtest.h>

namespace {
SystemProcess process(std::uint32_t uid, const char* path)
{
    return SystemProcess{.pid = 7, .name = "x", .path = path, .ownerUID = uid};
}
}  // namespace

TEST(SystemProcess, SystemRuleOnAFiveHundredFloor)
{
    // The rule as it reads with a first person's uid of 500 and this platform's prefixes.
    const SystemProcessRule rule{.firstPersonUid = 500,
                                 .userAppPathPrefixes = PlatformFacts::userApplicationPrefixes(),
                                 .systemPathPrefixes = PlatformFacts::systemExecutablePrefixes()};
    struct Case {
        const char* name;
        std::uint32_t uid;
        const char* path;
        bool isSystem;
    };
    const Case cases[] = {
        {"browser_the_distribution_ships_under_usr_lib", 501, "/usr/lib/firefox-esr/firefox-esr", false},
        {"office_suite_under_usr_lib", 501, "/usr/lib/libreoffice/program/soffice.bin", false},
        {"daemon_under_usr_lib", 501, "/usr/lib/udisks2/udisksd", true},
        {"display_server_under_usr_lib", 501, "/usr/lib/xorg/Xorg", true},
        {"libexec_helper", 501, "/usr/libexec/helperd", true},
        {"unmerged_systemd", 501, "/lib/systemd/systemd-udevd", true},
        {"flatpak_application", 501, "/app/bin/gimp", false},
        {"uid_zero", 0, "/opt/editor/editor", true},
        {"uid_499", 499, "", true},
        {"empty_path", 501, "", false},
        {"a_sibling_of_a_prefix", 501, "/usr/lib64x/tool", false},
        {"prefix_is_case_sensitive", 501, "/USR/LIB/tool", false},
    };
    for (const Case& c : cases) EXPECT_EQ(process(c.uid, c.path).isSystemProcess(rule), c.isSystem) << c.name;
}

TEST(SystemProcess, SystemRuleOfThisPlatform)
{
    const SystemProcessRule rule{.firstPersonUid = 1000,
                                 .userAppPathPrefixes = PlatformFacts::userApplicationPrefixes(),
                                 .systemPathPrefixes = PlatformFacts::systemExecutablePrefixes()};
    EXPECT_TRUE(process(999, "/usr/lib/colord/colord").isSystemProcess(rule));  // a Debian system account
    EXPECT_FALSE(process(1000, "/usr/bin/python3").isSystemProcess(rule));      // the user's own interpreter
    EXPECT_TRUE(process(1000, "/usr/lib/systemd/systemd").isSystemProcess(rule));
    EXPECT_TRUE(process(1000, "/usr/libexec/gvfsd").isSystemProcess(rule));
    EXPECT_FALSE(process(1000, "/home/user/bin/tool").isSystemProcess(rule));
}

TEST(SystemProcess, FormattedRAM)
{
    struct Case {
        std::uint64_t bytes;
        const char16_t* text;
    };
    const Case cases[] = {
        {0, u"0 o"},
        {999, u"999 o"},
        {1'000, u"1 Ko"},
        {999'499, u"999 Ko"},
        {1'500'000, u"2 Mo"},
        {999'999'999, u"1000 Mo"},
        {1'000'000'000, u"1.0 Go"},
        {9'500'000'000, u"9.5 Go"},
        {12'345'678'901, u"12 Go"},
    };
    for (const Case& c : cases) {
        const SystemProcess p{.ramBytes = c.bytes};
        EXPECT_EQ(p.formattedRAM(), QString::fromUtf16(c.text)) << c.bytes;
    }
}

TEST(SystemProcess, FormattedUptime)
{
    struct Case {
        double seconds;
        const char16_t* text;
    };
    const Case cases[] = {
        {0, u"0 s"},          {59.9, u"59 s"},      {60, u"1 min 0 s"},      {3599, u"59 min 59 s"},
        {3600, u"1 h 0 min"}, {3725, u"1 h 2 min"}, {90'061, u"25 h 1 min"}, {-1, u"—"},
    };
    const Date now = Date::fromUnix(1'700'000'000);
    for (const Case& c : cases) {
        const SystemProcess p{.startTime = Date(now.secondsSinceReference() - c.seconds)};
        EXPECT_EQ(p.formattedUptime(now), QString::fromUtf16(c.text)) << c.seconds;
    }
}
