// One process snapshot from the command line, as a tool run from a shell takes it: prints how many processes it
// listed (status 1 when it listed none). It reads the process table and the account names and nothing else, so it
// links and loads only what that reading needs: neither the system bus, nor the sound server, nor the libraries of
// the application's pages.

#include "RunningProcesses/ProcessScanner.h"

#include <cstdio>

int main()
{
    ProcessScanner scanner(SystemRoots{}, systemClock());
    const std::vector<SystemProcess> snapshot = scanner.snapshot();
    std::printf("%zu\n", snapshot.size());
    return snapshot.empty() ? 1 : 0;
}
