#include "Defaults.h"

#include "Files/FileContents.h"
#include "OrvanelLog.h"
#include "Paths/ProductPaths.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFileSystemWatcher>
#include <QMetaObject>
#include <QSaveFile>
#include <QThread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <system_error>

namespace {
constexpr double kExactIntegerLimit = 9007199254740992.0;  // 2^53
// A file past the limit is still read up to this size, to keep what fits of it; a larger one is set aside whole.
constexpr std::size_t kMaxRecoveredFileBytes = 4 * Defaults::kMaxFileBytes;
// The file's object is the first level; no setting nests more than a few below it. A deeper value is never walked:
// copying, comparing or writing it recurses once per level.
constexpr int kMaxDepth = 64;

// Whether a value can be written and read back: finite numbers only, nested no deeper than the file allows.
bool fitsTheFile(const nlohmann::json& value, int depth = 2)
{
    if (value.is_number_float()) return std::isfinite(value.get<double>());
    if (value.is_structured()) {
        if (depth > kMaxDepth) return false;
        for (const auto& element : value)
            if (!fitsTheFile(element, depth + 1)) return false;
    }
    return true;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The end of the JSON string opening at text[at] (just past its closing quote), or npos when it is not closed.
std::size_t stringEnd(std::string_view text, std::size_t at)
{
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        if (text[i] == '\\')
            ++i;
        else if (text[i] == '"')
            return i + 1;
    }
    return std::string_view::npos;
}

struct ValueSpan {
    std::size_t end = std::string_view::npos;  // npos: the text ends inside the value
    int depth = 0;                             // the deepest nesting inside the value (0 for a scalar)
};

// Where the value starting at text[at] ends, found without reading it: strings are skipped whole, brackets counted.
ValueSpan valueSpan(std::string_view text, std::size_t at)
{
    ValueSpan span;
    if (text[at] == '"') {
        span.end = stringEnd(text, at);
        return span;
    }
    if (text[at] != '{' && text[at] != '[') {
        std::size_t i = at;
        while (i < text.size() && text[i] != ',' && text[i] != '}' && text[i] != ']' && !isBlank(text[i])) ++i;
        if (i < text.size()) span.end = i;
        return span;
    }
    int depth = 0;
    for (std::size_t i = at; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            i = stringEnd(text, i);
            if (i == std::string_view::npos) return span;
            --i;
        } else if (c == '{' || c == '[') {
            span.depth = std::max(span.depth, ++depth);
        } else if ((c == '}' || c == ']') && --depth == 0) {
            span.end = i + 1;
            return span;
        }
    }
    return span;
}

struct MemberReading {
    std::optional<nlohmann::json> values;  // none: the text is not one whole object
    int dropped = 0;                       // members whose key or value could not be read
};

// The members of the file's object, read one by one: a member whose key or value does not read (a number out of
// range, bytes that are not UTF-8, a value nested too deep) is left out and counted, and the others stay. A text
// that is not one whole object (cut short by a program writing it, or not JSON at all) reads as nothing.
MemberReading readMembers(std::string_view text)
{
    MemberReading reading;
    std::size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < text.size() && isBlank(text[i])) ++i;
    };
    if (text.starts_with("\xEF\xBB\xBF")) i = 3;
    skipBlanks();
    if (i == text.size() || text[i] != '{') return reading;
    ++i;
    nlohmann::json values = nlohmann::json::object();
    skipBlanks();
    bool first = true;
    for (;;) {
        if (i == text.size()) return reading;
        if (text[i] == '}' && first) break;
        if (text[i] != '"') return reading;
        const std::size_t keyEnd = stringEnd(text, i);
        if (keyEnd == std::string_view::npos) return reading;
        const std::string_view key = text.substr(i, keyEnd - i);
        i = keyEnd;
        skipBlanks();
        if (i == text.size() || text[i] != ':') return reading;
        ++i;
        skipBlanks();
        if (i == text.size()) return reading;
        const ValueSpan span = valueSpan(text, i);
        if (span.end == std::string_view::npos) return reading;
        const std::string_view value = text.substr(i, span.end - i);
        i = span.end;
        const nlohmann::json name = nlohmann::json::parse(key.begin(), key.end(), nullptr, false);
        nlohmann::json parsed = 1 + span.depth > kMaxDepth
                                    ? nlohmann::json(nlohmann::json::value_t::discarded)
                                    : nlohmann::json::parse(value.begin(), value.end(), nullptr, false);
        if (name.is_string() && !parsed.is_discarded())
            values[name.get<std::string>()] = std::move(parsed);
        else
            ++reading.dropped;
        first = false;
        skipBlanks();
        if (i == text.size()) return reading;
        if (text[i] == '}') break;
        if (text[i] != ',') return reading;
        ++i;
        skipBlanks();
    }
    ++i;
    skipBlanks();
    if (i != text.size()) return reading;
    reading.values = std::move(values);
    return reading;
}

// The file's text for these values.
std::string textOf(const nlohmann::json& values)
{
    return values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Leaves out the largest values until the file's text fits the limit; how many were left out.
int keepWhatFits(nlohmann::json& values)
{
    std::vector<std::pair<std::size_t, std::string>> sizes;
    for (const auto& item : values.items())
        sizes.emplace_back(item.key().size() + textOf(item.value()).size(), item.key());
    std::sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    int dropped = 0;
    std::size_t size = textOf(values).size();
    for (const auto& [bytes, key] : sizes) {
        if (size <= Defaults::kMaxFileBytes) break;
        values.erase(key);
        ++dropped;
        // Indentation makes a member take more than its own text: the file is measured again once the estimate
        // says it fits.
        size = size > bytes ? size - bytes : 0;
        if (size <= Defaults::kMaxFileBytes) size = textOf(values).size();
    }
    return dropped;
}

std::string stamp()
{
    return std::to_string(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
}

// 2 and 2.0 are two values; a whole number read back from the file (unsigned when not negative) is the one written.
bool sameValue(const nlohmann::json& a, const nlohmann::json& b)
{
    const auto kind = [](const nlohmann::json& v) {
        return v.is_number_unsigned() ? nlohmann::json::value_t::number_integer : v.type();
    };
    return a == b && kind(a) == kind(b);
}
}  // namespace

Defaults::Defaults(std::string suite, std::filesystem::path folder, QObject* parent)
    : QObject(parent), m_suite(std::move(suite)), m_folder(std::move(folder))
{
    if (std::optional<nlohmann::json> values = read(true)) m_values = std::move(*values);
    // Armed from the event loop, so that an object made for one reading or writing never opens a watch.
    const QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread())
        QMetaObject::invokeMethod(this, &Defaults::watch, Qt::QueuedConnection);
}

Defaults::Defaults(std::string suite, QObject* parent)
    : Defaults(std::move(suite), ProductPaths::configFolder(), parent)
{}

std::filesystem::path Defaults::filePath() const
{
    return m_folder / (m_suite.empty() ? std::string("defaults.json") : m_suite + ".json");
}

std::optional<nlohmann::json> Defaults::read(bool setAside) const
{
    const SmallFileReading file = readSmallFile(filePath(), kMaxRecoveredFileBytes);
    if (file.outcome == SmallFileReading::Outcome::absent) return nlohmann::json::object();
    MemberReading members;
    int tooLarge = 0;
    if (file.outcome == SmallFileReading::Outcome::read) {
        members = readMembers(file.bytes);
        if (members.values && file.bytes.size() > kMaxFileBytes) {
            tooLarge = keepWhatFits(*members.values);
            members.dropped += tooLarge;
        }
    } else {
        OrvanelLog::app("defaults").error("lecture impossible de " + filePath().string());
    }
    std::filesystem::path aside = filePath();
    aside += ".illisible-" + stamp();
    if (!members.values) {
        // A program writing the file in place may be half-way: the watch reads it again at its next change.
        if (!setAside) return std::nullopt;
        // Keep the unreadable file (or whatever stands in its place) for inspection rather than overwrite it on the
        // next write.
        std::error_code ec;
        std::filesystem::rename(filePath(), aside, ec);
        OrvanelLog::app("defaults").error("réglages illisibles mis de côté : " + aside.string());
        return std::nullopt;
    }
    if (members.dropped > 0 && setAside) {
        // The readable settings stay; the file as it was is kept for inspection, and the file itself is written
        // again without what could not be read, so that the next start does not find it again.
        if (keepCopy(aside, file.bytes) && write(*members.values))
            OrvanelLog::app("defaults")
                .error(std::to_string(members.dropped) + " réglages illisibles laissés de côté" +
                       (tooLarge > 0 ? " (dont " + std::to_string(tooLarge) + " trop volumineux)" : std::string()) +
                       ", copie du fichier : " + aside.string());
        else
            OrvanelLog::app("defaults").error("réglages illisibles laissés de côté dans " + filePath().string());
    }
    return members.values;
}

bool Defaults::keepCopy(const std::filesystem::path& aside, const std::string& bytes) const
{
    const int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) break;
        done += static_cast<std::size_t>(wrote);
    }
    const bool closed = ::close(fd) == 0;
    return done == bytes.size() && closed;
}

void Defaults::adopt(nlohmann::json values)
{
    std::vector<std::string> differing;
    for (const auto& [key, held] : m_values.items()) {
        const auto it = values.find(key);
        if (it == values.end() || !sameValue(*it, held)) differing.push_back(key);
    }
    for (const auto& item : values.items())
        if (!m_values.contains(item.key())) differing.push_back(item.key());
    m_values = std::move(values);
    for (const std::string& key : differing) emit changed(QString::fromStdString(key));
}

void Defaults::reread()
{
    if (std::optional<nlohmann::json> values = read(false)) adopt(std::move(*values));
}

void Defaults::watch()
{
    m_watcher = new QFileSystemWatcher(this);
    const auto onChange = [this] {
        watchPlaces();
        reread();
    };
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, onChange);
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, onChange);
    watchPlaces();
    reread();  // what was written since this object read the file
}

void Defaults::watchPlaces()
{
    // The folder, for writers that replace the file, and the file, for those that write it in place; until the
    // folder exists (it is made at the first write), the nearest folder above it that does.
    std::filesystem::path folder = m_folder;
    std::error_code ec;
    while (!std::filesystem::is_directory(folder, ec) && folder.has_relative_path()) folder = folder.parent_path();
    if (folder.empty()) return;
    const QString wantedFolder = QString::fromStdString(folder.string());
    if (m_watcher->directories() != QStringList{wantedFolder}) {
        if (!m_watcher->directories().isEmpty()) m_watcher->removePaths(m_watcher->directories());
        m_watcher->addPath(wantedFolder);
    }
    // A replaced file is another inode: the watch of the one it replaced says nothing more.
    struct stat status {};
    std::optional<std::uint64_t> inode;
    if (folder == m_folder && ::stat(filePath().c_str(), &status) == 0 && S_ISREG(status.st_mode))
        inode = status.st_ino;
    const QString file = QString::fromStdString(filePath().string());
    if (inode == m_watchedInode && m_watcher->files().contains(file) == inode.has_value()) return;
    if (!m_watcher->files().isEmpty()) m_watcher->removePaths(m_watcher->files());
    if (inode) m_watcher->addPath(file);
    m_watchedInode = inode;
}

bool Defaults::save() const { return write(m_values); }

bool Defaults::write(const nlohmann::json& values) const { return writeText(textOf(values)); }

bool Defaults::writeText(const std::string& text) const
{
    if (!ProductPaths::ensurePrivateFolder(m_folder)) {
        OrvanelLog::app("defaults").error("dossier des réglages impossible à créer : " + m_folder.string());
        return false;
    }
    QSaveFile file(QString::fromStdString(filePath().string()));
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(text.data(), static_cast<qint64>(text.size()));
    if (!file.commit()) {
        OrvanelLog::app("defaults").error("écriture impossible de " + filePath().string());
        return false;
    }
    return true;
}

bool Defaults::contains(const std::string& key) const { return m_values.contains(key); }

std::vector<std::string> Defaults::keys() const
{
    std::vector<std::string> names;
    for (const auto& item : m_values.items()) names.push_back(item.key());
    return names;
}

std::optional<nlohmann::json> Defaults::value(const std::string& key) const
{
    const auto it = m_values.find(key);
    if (it == m_values.end()) return std::nullopt;
    return *it;
}

std::optional<bool> Defaults::boolValue(const std::string& key) const
{
    const auto it = m_values.find(key);
    if (it == m_values.end() || !it->is_boolean()) return std::nullopt;
    return it->get<bool>();
}

bool Defaults::boolReading(const std::string& key) const
{
    const auto it = m_values.find(key);
    if (it == m_values.end()) return false;
    if (it->is_boolean()) return it->get<bool>();
    if (it->is_number()) return it->get<double>() != 0;
    if (!it->is_string()) return false;
    const QString text = QString::fromStdString(it->get<std::string>()).trimmed();
    if (text.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0 ||
        text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    qsizetype digits = 0;
    if (digits < text.size() && (text[digits] == u'+' || text[digits] == u'-')) ++digits;
    while (digits < text.size() && text[digits].isDigit()) ++digits;
    return text.left(digits).toLongLong() != 0;
}

std::optional<double> Defaults::numberValue(const std::string& key) const
{
    const auto it = m_values.find(key);
    if (it == m_values.end() || !it->is_number()) return std::nullopt;
    return it->get<double>();
}

std::optional<std::int64_t> Defaults::wholeNumberValue(const std::string& key) const
{
    const auto it = m_values.find(key);
    if (it == m_values.end()) return std::nullopt;
    if (it->is_number_unsigned()) {
        const auto value = it->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
        return static_cast<std::int64_t>(value);
    }
    if (it->is_number_integer()) return it->get<std::int64_t>();
    if (it->is_number_float()) {
        const double value = it->get<double>();
        if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < kExactIntegerLimit)
            return static_cast<std::int64_t>(value);
    }
    return std::nullopt;
}

std::optional<std::string> Defaults::stringValue(const std::string& key) const
{
    const auto it = m_values.find(key);
    if (it == m_values.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

std::optional<std::vector<std::string>> Defaults::stringArrayValue(const std::string& key) const
{
    const auto it = m_values.find(key);
    if (it == m_values.end() || !it->is_array()) return std::nullopt;
    std::vector<std::string> strings;
    for (const auto& element : *it) {
        if (!element.is_string()) return std::nullopt;
        strings.push_back(element.get<std::string>());
    }
    return strings;
}

Defaults::Write Defaults::store(const std::string& key, nlohmann::json value)
{
    // Keys other objects or programs wrote since stay in the file this write replaces, and are signalled.
    if (std::optional<nlohmann::json> values = read(true)) adopt(std::move(*values));
    const auto it = m_values.find(key);
    if (it != m_values.end() && sameValue(*it, value)) return Write::done;
    nlohmann::json next = m_values;
    next[key] = std::move(value);
    const std::string text = textOf(next);
    // What the file would hold past the limit is never written: the next read would not take the file as it is.
    if (text.size() > kMaxFileBytes) {
        OrvanelLog::app("defaults")
            .error("réglage « " + key.substr(0, 256) + " » refusé : le fichier des réglages dépasserait " +
                   std::to_string(kMaxFileBytes >> 20) + " Mio");
        return Write::tooLarge;
    }
    // A file that cannot be written (a full disk, a read-only folder) leaves the value to this object for the
    // session, as before.
    const bool written = writeText(text);
    m_values = std::move(next);
    emit changed(QString::fromStdString(key));
    return written ? Write::done : Write::failed;
}

void Defaults::setBool(const std::string& key, bool value) { store(key, value); }
void Defaults::setWholeNumber(const std::string& key, std::int64_t value) { store(key, value); }
void Defaults::setString(const std::string& key, const std::string& value) { store(key, value); }
void Defaults::setStringArray(const std::string& key, const std::vector<std::string>& value) { store(key, value); }

void Defaults::setNumber(const std::string& key, double value)
{
    if (std::isfinite(value)) store(key, value);
}

Defaults::Write Defaults::setValue(const std::string& key, const nlohmann::json& value)
{
    if (value.is_discarded() || !fitsTheFile(value)) return Write::refused;
    return store(key, value);
}

void Defaults::remove(const std::string& key)
{
    if (std::optional<nlohmann::json> values = read(true)) adopt(std::move(*values));
    if (m_values.erase(key) == 0) return;
    save();
    emit changed(QString::fromStdString(key));
}
