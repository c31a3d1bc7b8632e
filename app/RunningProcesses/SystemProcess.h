#pragma once
// One sampled process, as the process scanner reports it, and the one rule that tells a system process from a
// user process.

#include "Date.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SystemProcess;

// Which processes are the user's programs: those of the user the product runs as, whoever that is (root as well as
// a person's account), unless their executable lies below a system prefix (and not below a prefix of applications
// shipped for the user) and none of the user's own programs started it: a compiler or a tool run by the user is
// the user's wherever it lies, a helper the service manager, the bus or the session starts is the system's.
// Everything else belongs to the system: other accounts' processes, kernel threads and what is no program at all
// (SystemProcess::isProgram).
struct SystemProcessRule {
    std::uint32_t userUid = 0;  // the user the product runs as
    std::vector<std::string> userAppPathPrefixes;
    std::vector<std::string> systemPathPrefixes;

    // This machine's rule: this process's real uid and the platform's prefixes; read once per program.
    static const SystemProcessRule& thisSystem();

    // Sets each process's startedByUserProgram from its parents in the same reading: up the line of parents of
    // its own account, through programs below a system prefix, to the first one outside them. A session program,
    // a parent of another account, a kernel thread or a parent missing from the reading ends the line without one.
    void noteLaunchers(std::vector<SystemProcess>& processes) const;
};

// Whose copy of the product a process belongs to. This one is this very process and the agent it talks to; every
// other run of the product's programs is another session's (same account) or another user's.
enum class ProductInstance { none, thisOne, otherSession, otherUser };

struct SystemProcess {
    std::int32_t pid = 0;
    std::string name;            // the kernel's name, or the executable's file name when the kernel cut it; UTF-8
    std::string path;            // executable; empty when it cannot be read
    double cpuPercent = 0;       // share of one processor since this scanner's previous look at the process
    std::uint64_t ramBytes = 0;  // resident memory; 0 when not measured
    std::uint32_t ownerUID = 0;  // real uid: the account that started it
    std::string ownerName;       // the account name of ownerUID, else that uid in decimal
    Date startTime;              // whole seconds
    std::optional<std::uint64_t> startTicks;  // start in clock ticks since boot; absent when unreadable
    bool isZombie = false;                    // ended, waiting for its parent to reap it
    double energyImpact = 0;                  // not measured on this platform: always 0
    bool isMicActive = false;                 // client of a running recording stream
    bool isCameraActive = false;              // holds a video capture device open
    bool isSleepBlocker = false;              // holds a logind inhibitor lock
    std::int32_t parentPID = 0;
    std::int32_t sessionID = 0;  // the session leader's pid (setsid)
    std::int32_t ttyNr = 0;      // the controlling terminal's device; 0 without one
    // The login session it runs in; absent when none or unknown. Not part of a snapshot: the lighten flow reads it
    // for the processes it judges (LightenSurroundings).
    std::optional<std::uint32_t> loginSession;
    bool isStopped = false;       // stopped by a signal or a tracer: paused, where a sleeping process is only idle
    std::string script;           // the script an interpreter runs ("backup.py"); empty for any other program
    std::string scriptPath;       // that script's file, absolute; empty when not known
    bool isKernelThread = false;  // a thread of the kernel (kworker/0:1): it runs no program
    // Its executable lies below a system prefix and one of its account's own programs started it, directly or
    // through other such helpers (a compiler driver's passes, git's transports); SystemProcessRule::noteLaunchers
    // sets it for a whole reading.
    bool startedByUserProgram = false;

    std::int32_t id() const { return pid; }
    // The file that is the program a person started: the script an interpreter runs (empty when its file is not
    // known), else the executable.
    const std::string& programPath() const { return script.empty() ? path : scriptPath; }

    // Whether it runs a program a person could name: not a kernel thread, not code run from an anonymous memory
    // file ("/memfd:…", the kernel's name of its executable), and not named by a number alone (the file
    // descriptor a program was run from, as the kernel names it then).
    bool isProgram() const;

    bool isSystemProcess() const { return isSystemProcess(SystemProcessRule::thisSystem()); }
    bool isSystemProcess(const SystemProcessRule& rule) const;
    // One of the desktop session's processes (display server, compositor, panel, sound server...), by its name or
    // its program's file name: closing it ends the session.
    bool isSessionProgram() const;
    // One of this product's own processes: this very process or one of the product's programs.
    bool isThisProducts() const;
    // Which copy of the product it belongs to; `none` for any other program.
    ProductInstance productInstance() const;
    // The agent this application talks to, as the socket's peer named it; 0 before a link. Any thread.
    static void noteProductAgent(std::int32_t pid);
    static std::int32_t productAgent();
    // Closing it ends the session or the product itself.
    bool isSessionOrOwn() const { return isSessionProgram() || isThisProducts(); }
    // A quit may be offered for this one process: a user process, neither the session's nor the product's own.
    bool mayBeQuit(const SystemProcessRule& rule) const { return !isSystemProcess(rule) && !isSessionOrOwn(); }

    // Decimal units written in French: "999 o", "1 Ko", "9,5 Go", "12 Go".
    QString formattedRAM() const { return formattedBytes(ramBytes); }
    static QString formattedBytes(std::uint64_t bytes);
    // Time since startTime: "59s", "59m 59s", "1h 2m"; "—" for a start in the future.
    QString formattedUptime(Date now) const;

    friend bool operator==(const SystemProcess&, const SystemProcess&) = default;
};
