/*
 * Runs the current test again in a child copy of the program when this process has a capability
 * that passes by file permissions, and reads the verdict from the copy's exit code and printed
 * summary. The copy reaches runHeld in its turn, finds none of these capabilities effective and
 * takes the early return, which ends the recursion. The parent waits for the copy and repeats its
 * output.
 */
#include "HeldByFilePermissions.h"

#include <QCoreApplication>
#include <QProcess>

#include <iostream>

#include <signal.h>
#include <sys/capability.h>
#include <sys/prctl.h>

namespace file_permissions {

namespace {

cap_value_t kOverriding[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER};
constexpr int kOverridingCount = sizeof kOverriding / sizeof kOverriding[0];

}  // namespace

bool overridden()
{
    cap_t caps = cap_get_proc();
    if (!caps) return false;
    bool any = false;
    for (const cap_value_t capability : kOverriding) {
        cap_flag_value_t value = CAP_CLEAR;
        any = any || (cap_get_flag(caps, capability, CAP_EFFECTIVE, &value) == 0 && value == CAP_SET);
    }
    cap_free(caps);
    return any;
}

Outcome runHeld()
{
    if (!overridden()) return {.here = true};

    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const QString filter = QStringLiteral("--gtest_filter=") + QString::fromUtf8(test->test_suite_name()) +
                           QLatin1Char('.') + QString::fromUtf8(test->name());

    // Made here: the child only makes system calls between fork and exec.
    cap_t lowered = cap_get_proc();
    // The permitted set is cleared along with the effective one, since a capability still
    // permitted could be raised again. Other capabilities stay as they were copied.
    for (const cap_flag_t set : {CAP_EFFECTIVE, CAP_PERMITTED, CAP_INHERITABLE})
        cap_set_flag(lowered, set, kOverridingCount, kOverriding, CAP_CLEAR);

    QProcess copy;
    copy.setProcessChannelMode(QProcess::MergedChannels);
    copy.setChildProcessModifier([lowered] {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // Out of the bounding set, root's program gets them back at exec no more.
        for (const cap_value_t capability : kOverriding)
            if (cap_drop_bound(capability) != 0) ::_exit(126);
        // Leaving with 126, a nonzero code, keeps both `skipped` and `passed` false, so a copy
        // that could not drop its capabilities never counts as a pass.
        if (cap_set_proc(lowered) != 0) ::_exit(126);
    });
    // A sharded run would hand the one filtered case to some other shard.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    environment.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    copy.setProcessEnvironment(environment);
    copy.start(QCoreApplication::applicationFilePath(), {filter});
    // -1 waits without limit; QProcess would otherwise give up after 30 seconds on a long test.
    const bool ran = copy.waitForStarted(-1) && copy.waitForFinished(-1);
    cap_free(lowered);

    Outcome outcome;
    outcome.output = copy.readAll().toStdString();
    std::cout << outcome.output << std::flush;
    const bool exited = ran && copy.exitStatus() == QProcess::NormalExit && copy.exitCode() == 0;
    // A skipped test also exits with 0, so the exit code alone can't tell it from a pass. Asking
    // for exactly "1 test." below also keeps out a filter that matched nothing, which exits with 0
    // after "0 tests.".
    outcome.skipped = exited && outcome.output.find("[  SKIPPED ] 1 test") != std::string::npos;
    outcome.passed = exited && !outcome.skipped && outcome.output.find("[  PASSED  ] 1 test.") != std::string::npos;
    if (!ran) outcome.output += "\n(the copy did not run: " + copy.errorString().toStdString() + ")";
    return outcome;
}

}  // namespace file_permissions
