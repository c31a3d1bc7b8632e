// orvanel-startup-admin: the one program this system runs with administrator rights, started by pkexec for a single
// startup gesture. It trusts nothing it is given: the user comes from PKEXEC_UID, and every argument is checked
// again before systemctl runs (by argv) or a file is unlinked. It always acts on the real machine's root.

#include "Commands/ProcessCommandRunner.h"
#include "Startup/StartupGestures.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const char* uid = std::getenv("PKEXEC_UID");
    QStringList report;
    const int status =
        StartupAdmin::run(application.arguments().mid(1), uid ? std::optional(QString::fromLatin1(uid)) : std::nullopt,
                          "/", systemCommandRunner(), report);
    for (const QString& line : report) std::printf("%s\n", line.toUtf8().constData());
    return status;
}
