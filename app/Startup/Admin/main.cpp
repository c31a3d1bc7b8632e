// orvanel-startup-admin: the one program this system runs with administrator rights, started by pkexec for a single
// startup gesture. It trusts nothing it is given: the user comes from PKEXEC_UID, and every argument is checked
// again before systemctl runs (by argv) or a file is unlinked. It always acts on the real machine's root. Its usage
// text and manual page: packaging/man/orvanel-startup-admin.manual; pkexec runs it under the polkit action of
// packaging/com.orvanel.app.startup-admin.policy.in.

#include "Commands/ProcessCommandRunner.h"
#include "Startup/StartupGestures.h"
#include "orvanel-startup-admin-usage.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.size() == 1 && (arguments.front() == u"-h" || arguments.front() == u"--help")) {
        std::fputs(kOrvanelStartupAdminUsage, stdout);
        return 0;
    }
    const char* uid = std::getenv("PKEXEC_UID");
    QStringList report;
    const int status = StartupAdmin::run(arguments, uid ? std::optional(QString::fromLatin1(uid)) : std::nullopt, "/",
                                         systemCommandRunner(), report);
    for (const QString& line : report) std::printf("%s\n", line.toUtf8().constData());
    return status;
}
