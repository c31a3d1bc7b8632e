// The flags' sources of this machine apart from the scanner: a program that only reads the process table links
// neither the system bus's client nor the sound server's.

#include "ProcessScanner.h"

#include "Media/CameraUsers.h"
#include "Media/RecordingStreams.h"
#include "Power/SleepInhibitors.h"

ProcessFlagSources ProcessFlagSources::ofThisMachine(const SystemRoots& roots)
{
    return ProcessFlagSources{
        .sleepBlockers = [] { return SleepInhibitors().holderPids(); },
        .microphoneUsers =
            [] {
                const auto streams = RecordingStreams::list();
                return streams ? RecordingStreams::microphonePids(*streams) : PidSet{};
            },
        .cameraUsers = [roots] { return CameraUsers::pids(roots); },
    };
}

ProcessScanner::ProcessScanner() : ProcessScanner(SystemRoots{}, systemClock(), ProcessFlagSources::ofThisMachine({}))
{}
