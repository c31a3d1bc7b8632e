/*
 * Builds a LogEntry from each logging call and passes it to deliver, which hands it to the
 * registered LogCapture or, when there is none, formats it as a line on stderr. The capture
 * pointer and its mutex are shared by the whole process; a capture registers on construction and
 * withdraws on destruction. Debug entries pass a Qt category switch first, while the other levels
 * go straight through.
 */
#include "OrvanelLog.h"

#include <QByteArray>
#include <QLoggingCategory>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>

#include <unistd.h>

namespace {
std::mutex g_sinkMutex;
LogCapture* g_capture = nullptr;  // guarded by g_sinkMutex

bool stderrIsJournal()
{
    // systemd sets this variable for services whose output goes to the journal. Only its presence
    // is tested, and the answer is kept for the life of the process.
    static const bool journal = std::getenv("JOURNAL_STREAM") != nullptr;
    return journal;
}

std::string utcTimestamp()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(millis));
    return buffer;
}

// Standard syslog numbers, where a lower one is more severe; the journal reads them from a <3>
// style prefix.
int syslogPriority(LogLevel level)
{
    switch (level) {
    case LogLevel::debug: return 7;
    case LogLevel::info: return 6;
    case LogLevel::error: return 3;
    case LogLevel::fault: return 2;
    }
    return 6;
}

// One write per line, so lines of different threads never interleave.
void writeLine(std::string line)
{
    line.push_back('\n');
    std::size_t written = 0;
    // write may accept only part of the line, so the loop resumes after the bytes taken. On an
    // error the rest is dropped without a report.
    while (written < line.size()) {
        const ssize_t n = ::write(STDERR_FILENO, line.data() + written, line.size() - written);
        if (n <= 0) return;
        written += static_cast<std::size_t>(n);
    }
}

void deliver(LogEntry entry)
{
    {
        // Held during record so that the capture cannot be destroyed midway, as its destructor
        // takes the same mutex. The block ends before any output, so a slow stderr does not hold
        // the lock.
        std::scoped_lock lock(g_sinkMutex);
        if (g_capture) {
            g_capture->record(std::move(entry));
            return;
        }
    }
    // An empty subsystem marks a line from console, which is printed bare, without level or time.
    if (entry.subsystem.empty()) {
        writeLine(std::move(entry.text));
        return;
    }
    std::string line;
    line.reserve(entry.text.size() + 64);
    // The journal stamps entries itself, so a line there looks like <3>subsystem[category]: text.
    if (stderrIsJournal()) {
        line += '<';
        line += std::to_string(syslogPriority(entry.level));
        line += '>';
    } else {
        line += utcTimestamp();
        line += ' ';
        line += toString(entry.level);
        line += ' ';
    }
    line += entry.subsystem;
    line += '[';
    line += entry.category;
    line += "]: ";
    line += entry.text;
    writeLine(std::move(line));
}
}  // namespace

struct Logger::State {
    std::string subsystem;
    std::string category;
    QByteArray qtName;            // must outlive the category object below
    QLoggingCategory qtCategory;  // carries the QT_LOGGING_RULES switch for debug lines

    // Members are initialised in declaration order, so both strings exist before qtName joins them
    // and qtName before qtCategory points into it. this-> selects the stored strings over the
    // parameters of the same names. QtInfoMsg leaves debug off until a logging rule enables it.
    State(std::string_view subsystem, std::string_view category)
        : subsystem(subsystem), category(category),
          qtName(QByteArray::fromStdString(this->subsystem + "." + this->category)),
          qtCategory(qtName.constData(), QtInfoMsg)
    {}
};

Logger::Logger(std::string_view subsystem, std::string_view category)
    : m_state(std::make_shared<const State>(subsystem, category))
{}

const std::string& Logger::subsystem() const { return m_state->subsystem; }
const std::string& Logger::category() const { return m_state->category; }
bool Logger::isDebugEnabled() const { return m_state->qtCategory.isDebugEnabled(); }

void Logger::debug(std::string_view text) const
{
    if (isDebugEnabled()) deliverEntry(LogLevel::debug, text);
}
void Logger::info(std::string_view text) const { deliverEntry(LogLevel::info, text); }
void Logger::error(std::string_view text) const { deliverEntry(LogLevel::error, text); }
void Logger::fault(std::string_view text) const { deliverEntry(LogLevel::fault, text); }

void Logger::deliverEntry(LogLevel level, std::string_view text) const
{
    deliver(LogEntry{level, m_state->subsystem, m_state->category, std::string(text)});
}

namespace OrvanelLog {
Logger app(std::string_view category) { return Logger(appSubsystem, category); }
Logger agent(std::string_view category) { return Logger(agentSubsystem, category); }
void console(std::string_view line) { deliver(LogEntry{LogLevel::info, {}, {}, std::string(line)}); }
}  // namespace OrvanelLog

struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<LogEntry> entries;
};

LogCapture::LogCapture() : m_state(std::make_unique<State>())
{
    std::scoped_lock lock(g_sinkMutex);
    // The newest capture replaces an earlier one. m_state already exists at this point, so another
    // thread may call record at once.
    g_capture = this;
}

LogCapture::~LogCapture()
{
    std::scoped_lock lock(g_sinkMutex);
    // An earlier capture destroyed after being replaced must not unregister the newer one. The
    // replaced one is not restored, so output then returns to stderr.
    if (g_capture == this) g_capture = nullptr;
}

void LogCapture::record(LogEntry entry)
{
    std::scoped_lock lock(m_state->mutex);
    m_state->entries.push_back(std::move(entry));
}

std::vector<LogEntry> LogCapture::entries() const
{
    std::scoped_lock lock(m_state->mutex);
    // Returns a copy made under the lock, so later entries do not change what the caller holds.
    return m_state->entries;
}

// Level and category must match exactly, text anywhere in the entry; an empty text matches any
// entry of that level and category.
bool LogCapture::contains(LogLevel level, std::string_view category, std::string_view text) const
{
    std::scoped_lock lock(m_state->mutex);
    for (const LogEntry& e : m_state->entries)
        if (e.level == level && e.category == category && e.text.find(text) != std::string::npos) return true;
    return false;
}

std::string_view toString(LogLevel level)
{
    switch (level) {
    case LogLevel::debug: return "debug";
    case LogLevel::info: return "info";
    case LogLevel::error: return "error";
    case LogLevel::fault: return "fault";
    }
    return "info";
}
