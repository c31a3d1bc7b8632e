#pragma once
// Loggers by subsystem and category. Lines go to stderr in one stable format:
//   2026-12-16T19:46:19.123Z info com.orvanel.agent[daemon]: text
// or, when stderr is the systemd journal (JOURNAL_STREAM is set), with the syslog priority prefix the journal
// reads ("<6>com.orvanel.agent[daemon]: text"), so the level is kept there too.
// Debug lines are off unless QT_LOGGING_RULES enables them, e.g. "com.orvanel.*.debug=true".

#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { debug, info, error, fault };

class Logger {
public:
    Logger(std::string_view subsystem, std::string_view category);

    const std::string& subsystem() const;
    const std::string& category() const;
    bool isDebugEnabled() const;

    void debug(std::string_view text) const;
    void info(std::string_view text) const;
    void error(std::string_view text) const;
    void fault(std::string_view text) const;

private:
    void deliverEntry(LogLevel level, std::string_view text) const;
    struct State;
    std::shared_ptr<const State> m_state;
};

namespace OrvanelLog {
inline constexpr std::string_view appSubsystem = "com.orvanel.app";
inline constexpr std::string_view agentSubsystem = "com.orvanel.agent";

Logger app(std::string_view category);
Logger agent(std::string_view category);

// A plain diagnostic line with its own bracketed prefix ("[OrvanelAgent] ..."), written as given.
void console(std::string_view line);
}  // namespace OrvanelLog

// What a logger wrote; console lines have an empty subsystem and category and the info level.
struct LogEntry {
    LogLevel level = LogLevel::info;
    std::string subsystem;
    std::string category;
    std::string text;
};

// While one is alive, log lines of every thread are recorded here instead of being written to stderr.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> entries() const;
    bool contains(LogLevel level, std::string_view category, std::string_view text) const;

    void record(LogEntry entry);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

std::string_view toString(LogLevel level);
