/*
 * Checks what the loggers record and what reaches stderr. Two tests read entries through
 * LogCapture, while the others redirect the real stderr into a temporary file with
 * capturedStderr() and examine the text. Both the redirection and Qt's filter rules affect the
 * whole process, so each test must restore them before the next one runs.
 */
#include "OrvanelLog.h"

#include <gtest/gtest.h>

#include <QLoggingCategory>

#include <cstdio>
#include <regex>
#include <string>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace {
// Runs `body` with stderr sent to a temporary file and returns what was written.
template <class Body> std::string capturedStderr(Body body)
{
    // Flushes what is already buffered, so that it does not end up in the captured text.
    std::fflush(stderr);
    // A writable array, since mkstemp() replaces the six X characters with the name it chose.
    char path[] = "/tmp/orvanel-log-XXXXXX";
    const int file = ::mkstemp(path);
    // Keeps a second descriptor on the real stderr; without it the redirection could not be
    // undone.
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(file, STDERR_FILENO);
    // Must finish its writing before it returns, threads included, because stderr is switched back
    // right after.
    body();
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    // The duplicated descriptor shares its file offset with this one, so after the body the offset
    // is at the end and must go back to 0 before reading.
    std::string text;
    ::lseek(file, 0, SEEK_SET);
    char buffer[4096];
    // read() may return less than the whole file, so the loop appends until it gives 0 at the end
    // or a negative value on error.
    for (ssize_t n; (n = ::read(file, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    ::close(file);
    ::unlink(path);
    return text;
}
}  // namespace

TEST(OrvanelLog, FactoriesDifferOnlyBySubsystem)
{
    const Logger app = OrvanelLog::app("xpc");
    const Logger agent = OrvanelLog::agent("xpc");
    EXPECT_EQ(app.subsystem(), "com.orvanel.app");
    EXPECT_EQ(agent.subsystem(), "com.orvanel.agent");
    EXPECT_EQ(app.category(), agent.category());

    LogCapture capture;
    OrvanelLog::agent("db").error("premier");
    OrvanelLog::agent("db").error("second");  // a new logger, same destination
    const auto entries = capture.entries();
    // Both messages must reach the capture although each came from its own short-lived logger.
    ASSERT_EQ(entries.size(), 2u);
    for (const LogEntry& e : entries) {
        EXPECT_EQ(e.subsystem, "com.orvanel.agent");
        EXPECT_EQ(e.category, "db");
        EXPECT_EQ(e.level, LogLevel::error);
    }
}

TEST(OrvanelLog, DebugLinesAreOffUnlessEnabledByRule)
{
    LogCapture capture;
    // Sent before the rule is set, so it must leave no entry.
    OrvanelLog::agent("xpc").debug("Connexion XPC acceptée");
    EXPECT_TRUE(capture.entries().empty());
    QLoggingCategory::setFilterRules(QStringLiteral("com.orvanel.*.debug=true"));
    OrvanelLog::agent("xpc").debug("Connexion XPC acceptée");
    // Clears the rule before the check, so debug lines do not stay enabled for later tests
    // whatever the result.
    QLoggingCategory::setFilterRules(QString());
    EXPECT_TRUE(capture.contains(LogLevel::debug, "xpc", "Connexion XPC acceptée"));
}

TEST(OrvanelLog, StderrLinesHaveOneStableFormat)
{
    const std::string text = capturedStderr([] {
        OrvanelLog::agent("daemon").info("OrvanelAgent démarré");
        OrvanelLog::app("xpc").fault("échec");
        OrvanelLog::console("[OrvanelAgent] 3 jour(s) à agréger, par tranches");
    });
    // The line breaks inside the raw string are part of the pattern. regex_match() needs the whole
    // text to fit, so an extra line or a missing final newline fails. Console text comes without
    // time, level or category.
    const std::regex expected(
        R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z info com\.orvanel\.agent\[daemon\]: OrvanelAgent démarré
\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z fault com\.orvanel\.app\[xpc\]: échec
\[OrvanelAgent\] 3 jour\(s\) à agréger, par tranches
)");
    EXPECT_TRUE(std::regex_match(text, expected)) << text;
}

TEST(OrvanelLog, LinesFromManyThreadsNeverInterleave)
{
    const std::string text = capturedStderr([] {
        std::vector<std::thread> threads;
        for (int t = 0; t < 8; ++t)
            threads.emplace_back([t] {
                // Each thread makes its own logger, so lines must stay whole across separate
                // loggers, not only within one.
                const Logger log = OrvanelLog::agent("cpu");
                for (int i = 0; i < 200; ++i) log.error(std::string(100, static_cast<char>('a' + t)));
            });
        for (auto& thread : threads) thread.join();
    });
    std::size_t lines = 0;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        // Every line has to end with a newline, the last one included.
        ASSERT_NE(end, std::string::npos);
        const std::string line = text.substr(start, end - start);
        const std::string body = line.substr(line.find("]: ") + 3);
        // A thread writes a single repeated letter, so a body mixing letters or of another length
        // means two lines ran into each other.
        EXPECT_EQ(body, std::string(100, body.front())) << line;
        ++lines;
        start = end + 1;
    }
    // 8 threads times 200 messages; a lower count would mean lost lines.
    EXPECT_EQ(lines, 1600u);
}
