/*
 * Finds the Git repositories below a home folder and describes each one as a row for a list. The
 * path starts with an argument vector for `find`, whose output is parsed back into repository
 * paths and the names of folders that could not be entered. Each path then goes through `examine`,
 * which joins the branch read from HEAD, the status and date from DevCockpitGitReading, and a
 * language, framework and summary guessed from files at the top of the repository. File contents
 * read here pass through `readSmallFile`, which holds the size and location limits. The functions
 * share only constant tables, and sorting the rows is a separate last step.
 */
#include "DevCockpit/DevCockpitGitScan.h"

#include "DevCockpit/DevCockpitGitReading.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStringDecoder>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace DevCockpitGitScan {

namespace {

// Distinct from the constant of the same name in DevCockpitGitReading, which is 64 MiB. The tests
// use `>`, so a file of exactly 1048576 bytes is still accepted.
constexpr std::int64_t kMaxFileBytes = 1 << 20;

// Whether the descriptor names a file inside `repo`: where the kernel says it opened it, every link on the way
// resolved, lies below the repository's own resolved path.
bool isInside(int fd, const std::filesystem::path& repo)
{
    // With a null buffer `realpath` allocates its result, so it is copied and freed at once. A
    // repository that cannot be resolved counts as not containing the file.
    char* const resolvedRepo = ::realpath(repo.c_str(), nullptr);
    if (resolvedRepo == nullptr) return false;
    std::string root(resolvedRepo);
    std::free(resolvedRepo);
    // The closing slash makes the prefix test end at a folder boundary: without it, /home/u/app
    // would also accept /home/u/app2/README.md.
    if (!root.ends_with('/')) root += '/';
    char opened[PATH_MAX];
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t got = ::readlink(self.c_str(), opened, sizeof opened);
    // `readlink` adds no terminator and cuts a long target silently. A result that fills the
    // buffer may therefore be incomplete and is refused.
    if (got <= 0 || static_cast<std::size_t>(got) >= sizeof opened) return false;
    return std::string_view(opened, static_cast<std::size_t>(got)).starts_with(root);
}

// The bytes of the regular file `relative` of the repository, of at most 1 MiB; nothing for anything else, so
// that a FIFO, a device or a huge file never blocks the scan or fills its memory. Links are followed only while
// they stay inside the repository: a README naming a key of the home folder is not a project's summary.
std::optional<QByteArray> readSmallFile(const std::filesystem::path& repo, const std::filesystem::path& relative)
{
    const std::filesystem::path path = repo / relative;
    struct stat info {};
    // Looking before opening matters because merely opening a device can have effects. The size
    // test here only spares a useless read; the loop below enforces the limit again.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kMaxFileBytes) return std::nullopt;
    // Should the path turn into a FIFO after the `stat`, O_NONBLOCK keeps the open from waiting
    // for a writer. O_NOCTTY keeps a terminal from becoming the process's controlling one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    QByteArray bytes;
    // What was opened may not be what was looked at: check again on the descriptor.
    const bool readable = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && isInside(fd, repo);
    if (readable) {
        char buffer[65536];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            bytes.append(buffer, got);
            // The file may grow after it was measured, so the bytes received are counted too. At
            // most one buffer beyond the limit is ever held.
            if (bytes.size() > kMaxFileBytes) break;
        }
    }
    ::close(fd);
    // A file that went over the limit is dropped whole, so callers never see a truncated text.
    if (!readable || bytes.size() > kMaxFileBytes) return std::nullopt;
    return bytes;
}

// A small regular file of the repository read as UTF-8; nothing when it cannot be read or is not valid UTF-8.
std::optional<QString> readText(const std::filesystem::path& repo, const std::filesystem::path& relative)
{
    const std::optional<QByteArray> bytes = readSmallFile(repo, relative);
    if (!bytes) return std::nullopt;
    // Stateless treats the input as complete: a multi-byte sequence cut off at the end is an error
    // instead of being kept for a next call that never comes.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(*bytes);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

// Narrower than `QString::trimmed()`: other white space, such as a carriage return, stays in the
// text.
QString trimmedOfSpacesAndTabs(QStringView text)
{
    while (!text.isEmpty() && (text.front() == u' ' || text.front() == u'\t')) text = text.mid(1);
    while (!text.isEmpty() && (text.back() == u' ' || text.back() == u'\t')) text.chop(1);
    return text.toString();
}

// `text` without any of `characters` at its two ends.
QString trimmedOf(QStringView text, QStringView characters)
{
    while (!text.isEmpty() && characters.contains(text.front())) text = text.mid(1);
    while (!text.isEmpty() && characters.contains(text.back())) text.chop(1);
    return text.toString();
}

// Both "/home/u/app" and "/home/u/app/" give "app"; "/" gives "/", and a name without a slash
// comes back unchanged.
QString lastPathComponent(QString path)
{
    while (path.size() > 1 && path.endsWith(u'/')) path.chop(1);
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 || path.size() == 1 ? path : path.mid(slash + 1);
}

qsizetype graphemeCount(const QString& text)
{
    // The finder starts at position 0, so each further boundary closes one character and -1 ends
    // the count. An "e" followed by a combining accent counts as 1 although it is two UTF-16
    // units.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() >= 0) ++count;
    return count;
}

// The first `count` user-perceived characters.
QString firstGraphemes(const QString& text, qsizetype count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    // `end` moves only to real boundaries, so the cut never splits a surrogate pair or an accent
    // from its letter. A text with fewer characters comes back whole.
    qsizetype end = 0;
    for (qsizetype taken = 0; taken < count; ++taken) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0) break;
        end = next;
    }
    return text.left(end);
}

// Names of the folder's entries, hidden ones included; nothing when it cannot be listed.
std::optional<QStringList> entries(const std::filesystem::path& folder)
{
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) return std::nullopt;
    QStringList names;
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec) return std::nullopt;
        names.push_back(QFile::decodeName(it->path().filename().c_str()));
    }
    return names;
}

struct Marker {
    const char16_t* file;
    const char16_t* language;
    const char16_t* framework;  // nullptr: none
};

constexpr std::array<Marker, 15> kMarkers = {{
    {u"package.json", u"JavaScript", nullptr},
    {u"tsconfig.json", u"TypeScript", nullptr},
    {u"Cargo.toml", u"Rust", u"Cargo"},
    {u"Gemfile", u"Ruby", u"Bundler"},
    {u"requirements.txt", u"Python", u"pip"},
    {u"pyproject.toml", u"Python", u"Poetry"},
    {u"Pipfile", u"Python", u"Pipenv"},
    {u"go.mod", u"Go", u"Go modules"},
    {u"composer.json", u"PHP", u"Composer"},
    {u"pom.xml", u"Java", u"Maven"},
    {u"build.gradle", u"Java", u"Gradle"},
    {u"build.gradle.kts", u"Kotlin", u"Gradle"},
    {u"Package.swift", u"Swift", u"SwiftPM"},
    {u"*.xcodeproj", u"Swift", u"Xcode"},
    {u"Podfile", u"Swift", u"CocoaPods"},
}};

// The first entry found among the dependencies wins, so a framework must stand before the library
// it builds on. A project with both "next" and "react" is Next.js, and "expo" comes before
// "react-native", which comes before "react".
constexpr std::array<std::pair<const char16_t*, const char16_t*>, 14> kFrameworkDependencies = {{
    {u"next", u"Next.js"},
    {u"nuxt", u"Nuxt"},
    {u"vite", u"Vite"},
    {u"@remix-run/react", u"Remix"},
    {u"astro", u"Astro"},
    {u"@sveltejs/kit", u"SvelteKit"},
    {u"expo", u"Expo"},
    {u"react-native", u"React Native"},
    {u"react", u"React"},
    {u"vue", u"Vue"},
    {u"svelte", u"Svelte"},
    {u"express", u"Express"},
    {u"fastify", u"Fastify"},
    {u"hono", u"Hono"},
}};

// Tried in this order; on a case-sensitive file system each spelling is a different file.
constexpr std::array<const char*, 5> kReadmes = {"README.md", "README.MD", "Readme.md", "readme.md", "README"};

// Folders of media, application data and dependencies, where no project of the user's lives; on this system the
// application data is ~/.local (with the Trash and the applications' entries) and the videos are in ~/Videos.
const QStringList& prunedPatterns()
{
    // In `find`, the `*` of -path also matches slashes, so each pattern applies at whatever depth
    // the folder lies, and its whole subtree is skipped.
    static const QStringList patterns = {
        u"*/.local"_s,  u"*/.Trash"_s,       u"*/Pictures"_s,   u"*/Videos"_s, u"*/Music"_s,       u"*/node_modules"_s,
        u"*/.nvm"_s,    u"*/.cargo"_s,       u"*/.rustup"_s,    u"*/.npm"_s,   u"*/.pnpm-store"_s, u"*/.yarn"_s,
        u"*/.gradle"_s, u"*/.bundle"_s,      u"*/.cocoapods"_s, u"*/.gem"_s,   u"*/.android"_s,    u"*/DerivedData"_s,
        u"*/.build"_s,  u"*/build"_s,        u"*/Pods"_s,       u"*/.next"_s,  u"*/.nuxt"_s,       u"*/dist"_s,
        u"*/target"_s,  u"*/Applications"_s, u"*/Public"_s};
    return patterns;
}

}  // namespace

const QString& findPath()
{
    // An absolute path, so PATH plays no part in which program is found. It is static because the
    // function hands out a reference.
    static const QString path = u"/usr/bin/find"_s;
    return path;
}

QStringList searchArguments(const QString& home)
{
    // The result reads: home -maxdepth N ( -path A -o -path B ... ) -prune -o -name .git -type d
    // -print. The parentheses are arguments of their own and must not be escaped as for a shell.
    QStringList arguments = {home, u"-maxdepth"_s, QString::number(kSearchDepth), u"("_s};
    for (const QString& pattern : prunedPatterns()) {
        // The list holds four arguments before the first pattern, so only the later patterns get
        // an -o in front.
        if (arguments.size() > 4) arguments << u"-o"_s;
        arguments << u"-path"_s << pattern;
    }
    // -prune succeeds for a matched folder, so the part after -o is tried only for the others. The
    // explicit -print belongs to that part alone; without it `find` would list the pruned folders
    // too. With -type d, a ".git" that is a file is not reported.
    arguments << u")"_s << u"-prune"_s << u"-o"_s << u"-name"_s << u".git"_s << u"-type"_s << u"d"_s << u"-print"_s;
    return arguments;
}

SearchOutput readSearchOutput(const QString& output, const QString& home)
{
    // Results and error messages may come mixed in one text, so each line is told apart by its
    // content.
    SearchOutput read;
    QString base = home;
    while (base.size() > 1 && base.endsWith(u'/')) base.chop(1);
    for (const QString& line : output.split(u'\n', Qt::SkipEmptyParts)) {
        if (line.contains(u"Permission denied"_s) || line.contains(u"Operation not permitted"_s)) {
            // find: '/home/u/Documents': Permission denied
            const qsizetype first = line.indexOf(u':');
            // In the example below, the text between the two colons is " '/home/u/Documents'";
            // without spaces and quotes it ends as the name "Documents".
            if (first < 0) continue;
            const QString rest = line.mid(first + 1);
            const qsizetype second = rest.indexOf(u':');
            if (second < 0) continue;
            // GNU find quotes the path; under a UTF-8 locale with typographic quotes.
            const QString path = trimmedOf(trimmedOfSpacesAndTabs(rest.left(second)), u"'\u2018\u2019");
            const QString name = path.isEmpty() ? QString() : lastPathComponent(path);
            // Names are kept once, in order of appearance, so two refused folders of the same name
            // in different places make one entry.
            if (!name.isEmpty() && !read.deniedDirs.contains(name)) read.deniedDirs.push_back(name);
            continue;
        }
        if (!line.endsWith(u"/.git"_s)) continue;
        // Five is the length of "/.git": "/home/u/app/.git" becomes "/home/u/app".
        const QString path = line.chopped(5);
        // Only a folder of the searched home: a name holding a line break splits a line into pieces that are not.
        if (path != base && !path.startsWith(base + u'/')) continue;
        // Case is ignored here, unlike in the -path patterns. The first test needs something below
        // node_modules, while the second also matches names that merely begin with ".nvm".
        if (path.toLower().contains(u"/node_modules/"_s) || path.toLower().contains(u"/.nvm"_s)) continue;
        // Only the repository's own folder name counts: /home/u/.dotfiles is left out,
        // /home/u/.config/app stays.
        if (lastPathComponent(path).startsWith(u'.')) continue;
        read.repositories.push_back(path);
    }
    return read;
}

QString readGitBranch(const std::filesystem::path& repo)
{
    // When ".git" is a file rather than a folder there is no HEAD below it, and the branch shows
    // as a dash.
    const std::optional<QString> head = readText(repo, std::filesystem::path(".git") / "HEAD");
    if (!head) return u"—"_s;
    const QString text = head->trimmed();
    static const QString prefix = u"ref: refs/heads/"_s;
    // Everything after the prefix is kept, slashes included: "ref: refs/heads/feature/x" gives
    // "feature/x".
    if (text.startsWith(prefix)) return text.mid(prefix.size());
    // On a detached head the file holds the commit's hash, which is shortened to seven characters.
    return text.left(7);
}

// Waits for the reading to end or for `timeout` to pass. A date can come with the status
// "unknown", when time ran out after the head commit had been read.
std::pair<QString, std::optional<Date>> readGitStatusAndDate(const std::filesystem::path& repo,
                                                             std::chrono::milliseconds timeout)
{
    DevCockpitGitReading::Reading reading = DevCockpitGitReading::read(repo, timeout);
    return {std::move(reading.status), reading.lastCommit};
}

// The lookup is exact: callers pass the extension without its dot and in lower case.
std::optional<QString> languageFromExt(const QString& extension)
{
    static const std::map<QString, QString> languages = {
        {u"swift"_s, u"Swift"_s},   {u"ts"_s, u"TypeScript"_s},  {u"tsx"_s, u"TypeScript"_s},
        {u"js"_s, u"JavaScript"_s}, {u"jsx"_s, u"JavaScript"_s}, {u"py"_s, u"Python"_s},
        {u"rb"_s, u"Ruby"_s},       {u"go"_s, u"Go"_s},          {u"rs"_s, u"Rust"_s},
        {u"java"_s, u"Java"_s},     {u"kt"_s, u"Kotlin"_s},      {u"php"_s, u"PHP"_s},
        {u"html"_s, u"HTML"_s},     {u"css"_s, u"CSS"_s},        {u"scss"_s, u"CSS"_s},
        {u"vue"_s, u"Vue"_s},       {u"svelte"_s, u"Svelte"_s},  {u"c"_s, u"C"_s},
        {u"h"_s, u"C"_s},           {u"cpp"_s, u"C++"_s},        {u"cc"_s, u"C++"_s},
        {u"hpp"_s, u"C++"_s},       {u"m"_s, u"Objective-C"_s},  {u"mm"_s, u"Objective-C"_s},
        {u"sh"_s, u"Shell"_s},      {u"bash"_s, u"Shell"_s},     {u"zsh"_s, u"Shell"_s}};
    const auto found = languages.find(extension);
    if (found == languages.end()) return std::nullopt;
    return found->second;
}

std::optional<QString> firstMeaningfulSentence(const QString& text)
{
    // Beginnings of headings, images, badges, code fences, rules, HTML and quotations. Only the
    // line that starts so is skipped; text between two code fences is still considered.
    static const std::array<QString, 8> skipped = {u"#"_s,   u"!["_s,  u"[!["_s, u"```"_s,
                                                   u"---"_s, u"==="_s, u"<!"_s,  u">"_s};
    for (const QString& piece : text.split(u'\n')) {
        QString line = trimmedOfSpacesAndTabs(piece);
        if (line.isEmpty()) continue;
        if (std::any_of(skipped.begin(), skipped.end(), [&](const QString& p) { return line.startsWith(p); })) continue;
        // The length is measured before links are shortened, so the returned line may have fewer
        // than 20 characters.
        if (graphemeCount(line) < 20) continue;
        // [text](target) becomes text, one link after the other.
        for (;;) {
            const qsizetype open = line.indexOf(u'[');
            if (open < 0) break;
            const qsizetype close = line.indexOf(u']', open + 1);
            if (close < 0) break;
            const qsizetype targetOpen = line.indexOf(u'(', close + 1);
            if (targetOpen < 0) break;
            const qsizetype targetClose = line.indexOf(u')', targetOpen + 1);
            if (targetClose < 0) break;
            // "See [docs](a.md) and [more](b.md)" becomes "See docs and [more](b.md)", then "See
            // docs and more". Each pass removes at least the four bracket characters, so the loop
            // ends.
            line = line.left(open) + line.mid(open + 1, close - open - 1) + line.mid(targetClose + 1);
        }
        return line;
    }
    return std::nullopt;
}

// Sources are asked in a fixed order. Marker files give a first language and framework,
// package.json may replace both, and the summary comes from package.json, then Cargo.toml, then a
// README. File extensions are counted only when no language was found.
Metadata readRepoMetadata(const std::filesystem::path& repo)
{
    Metadata metadata;
    for (const Marker& marker : kMarkers) {
        const QString file = QString::fromUtf16(marker.file);
        bool present = false;
        if (file.startsWith(u'*')) {
            const QString suffix = file.mid(1);
            // A pattern needs the folder's listing; one that cannot be listed counts as holding no
            // match.
            if (const std::optional<QStringList> names = entries(repo))
                present = std::any_of(names->begin(), names->end(),
                                      [&](const QString& name) { return name.endsWith(suffix); });
        } else {
            // With an error code `exists` does not throw, and a marker that cannot be looked up
            // counts as absent.
            std::error_code ec;
            present = std::filesystem::exists(repo / file.toStdString(), ec);
        }
        if (!present) continue;
        metadata.language = QString::fromUtf16(marker.language);
        if (marker.framework) metadata.framework = QString::fromUtf16(marker.framework);
        break;
    }

    if (const std::optional<QByteArray> bytes = readSmallFile(repo, "package.json")) {
        // Invalid JSON gives a null document, which is not an object, so a broken manifest leaves
        // the marker's findings as they are.
        const QJsonDocument manifest = QJsonDocument::fromJson(*bytes);
        if (manifest.isObject()) {
            const QJsonObject object = manifest.object();
            if (const QJsonValue description = object.value(u"description"_s); description.isString())
                metadata.summary = description.toString().trimmed();
            // Both groups go into one set, so a tool listed only under devDependencies, as "vite"
            // often is, still names the framework.
            QSet<QString> dependencies;
            for (const char16_t* group : {u"dependencies", u"devDependencies"}) {
                const QJsonValue value = object.value(QString::fromUtf16(group));
                if (!value.isObject()) continue;
                for (const QString& key : value.toObject().keys()) dependencies.insert(key);
            }
            // The table is walked, not the manifest, so the table's order settles which of several
            // frameworks is named.
            for (const auto& [dependency, framework] : kFrameworkDependencies)
                if (dependencies.contains(QString::fromUtf16(dependency))) {
                    metadata.framework = QString::fromUtf16(framework);
                    break;
                }
            if (dependencies.contains(u"typescript"_s)) metadata.language = u"TypeScript"_s;
        }
    }

    if (!metadata.summary) {
        if (const std::optional<QString> cargo = readText(repo, "Cargo.toml")) {
            // Lines are matched without parsing TOML: the first one that begins with "description"
            // and has an equals sign is taken, whichever table it stands in. From `description =
            // "A tool"` the summary is `A tool`.
            for (const QString& piece : cargo->split(u'\n')) {
                const QString line = trimmedOfSpacesAndTabs(piece);
                const qsizetype equals = line.indexOf(u'=');
                if (!line.startsWith(u"description"_s) || equals < 0) continue;
                metadata.summary = trimmedOf(trimmedOfSpacesAndTabs(QStringView(line).mid(equals + 1)), u"\"' ");
                break;
            }
        }
    }

    if (!metadata.summary) {
        for (const char* name : kReadmes)
            if (const std::optional<QString> readme = readText(repo, name)) {
                metadata.summary = firstMeaningfulSentence(*readme);
                // The first README that can be read settles the matter, even when it has no
                // suitable line and the summary stays unset.
                break;
            }
    }

    if (!metadata.language) {
        if (const std::optional<QStringList> names = entries(repo)) {
            std::map<QString, int> counts;
            for (const QString& name : *names) {
                // "main.test.py" counts as "py", ".git" as "git" and "Makefile" as itself.
                // Counting keeps the case, so "PY" and "py" are separate pieces.
                const QStringList pieces = name.split(u'.', Qt::SkipEmptyParts);
                if (!pieces.isEmpty()) ++counts[pieces.last()];
            }
            // The most frequent piece. Between equals any may be taken: one naming a language is, the first in
            // code-point order, so that ".git" beside one source file never hides the language, and a scan says the
            // same each time.
            int most = 0;
            for (const auto& [piece, count] : counts) most = std::max(most, count);
            // With ".git", "README" and "a.py" each piece occurs once; "README" and "git" name no
            // language, so "py" gives Python. A less frequent piece is never considered, even when
            // none of the most frequent ones names a language.
            for (const auto& [piece, count] : counts)
                if (count == most)
                    if ((metadata.language = languageFromExt(piece.toLower()))) break;
        }
    }

    // Done last, so the limit covers every source of a summary. The ellipsis comes on top of the
    // limit, and trimming first keeps a space from standing before it.
    if (metadata.summary && graphemeCount(*metadata.summary) > kMaxSummaryCharacters)
        metadata.summary = firstGraphemes(*metadata.summary, kMaxSummaryCharacters).trimmed() + u"…"_s;
    return metadata;
}

GitRepo examine(const std::filesystem::path& repo)
{
    GitRepo row;
    const QString path = QString::fromStdString(repo.string());
    row.path = path;
    row.name = lastPathComponent(path);
    // Read from HEAD directly and not through the status reading, so the branch can still be shown
    // when that reading fails or runs out of time.
    row.branch = readGitBranch(repo);
    auto [status, lastCommit] = readGitStatusAndDate(repo);
    row.status = std::move(status);
    row.lastCommitDate = lastCommit;
    Metadata metadata = readRepoMetadata(repo);
    row.language = std::move(metadata.language);
    row.framework = std::move(metadata.framework);
    row.summary = std::move(metadata.summary);
    return row;
}

void orderRepos(QList<GitRepo>& repos)
{
    // Newest commit first, then the repositories without a date by name. Dates 5 and 9 with
    // undated "b" and "A" give 9, 5, "A", "b". Being stable, the sort leaves rows with equal dates
    // in the order they came.
    std::stable_sort(repos.begin(), repos.end(), [](const GitRepo& a, const GitRepo& b) {
        if (a.lastCommitDate && b.lastCommitDate) return *a.lastCommitDate > *b.lastCommitDate;
        // Exactly one of the two has a date here, and that one goes first.
        if (a.lastCommitDate || b.lastCommitDate) return a.lastCommitDate.has_value();
        // `QString` compares UTF-16 units, which would put characters stored as surrogate pairs
        // before those from U+E000 to U+FFFF.
        return a.name.toStdString() < b.name.toStdString();  // UTF-8 bytes order as code points do
    });
}

}  // namespace DevCockpitGitScan
