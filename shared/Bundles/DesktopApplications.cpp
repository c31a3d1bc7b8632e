/*
 * Builds the list of applications a desktop session offers, from desktop entries, Flatpak
 * deployments, dpkg packages and AppImage files, and tells for a single path which of these it is
 * and what program it starts. The scan has two passes: entries are first read, filtered and
 * classified while their program paths are collected, then dpkg is read once with those paths and
 * gives versions, packages and sizes. AppImage files without an entry come last. One acceptance
 * step refuses repeated paths and identifiers, so the order of the passes decides which record
 * stays.
 */
#include "Bundles/DesktopApplications.h"

#include "Bundles/DpkgDatabase.h"
#include "Bundles/FlatpakDeployment.h"
#include "Desktop/DesktopEntry.h"
#include "Files/FileContents.h"
#include "Files/FileMetadata.h"

#include <sys/stat.h>

#include <QByteArray>
#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <set>
#include <system_error>
#include <unordered_set>

namespace fs = std::filesystem;

namespace DesktopApplications {

namespace {

std::optional<std::string> readEntryBytes(const fs::path& file)
{
    return smallFileBytes(file, DesktopEntryFile::kMaxBytes);
}

// Links are followed, so a link to a program counts as one. An execute bit for the owner, the
// group or others is enough: mode 0744 passes whoever asks. A folder does not pass, although its x
// bits are usually set.
bool isExecutableFile(const fs::path& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 0111) != 0;
}

// st_blocks counts units of 512 bytes whatever the file system's own block size, so 8 blocks give
// 4096. This is space on disk, not length: a sparse file counts for less than its size. A path
// that cannot be read counts 0.
std::int64_t allocatedBytes(const fs::path& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return 0;
    return static_cast<std::int64_t>(info.st_blocks) * 512;
}

// Both suffixes have nine characters and the name must be longer, so a file called just
// ".AppImage" is refused and the stem is never empty.
bool hasAppImageExtension(const std::string& name)
{
    return (name.size() > 9 && (name.ends_with(".AppImage") || name.ends_with(".appimage")));
}

// Cuts nine characters without looking at them, so callers test hasAppImageExtension first:
// "Tool.AppImage" has 13 and keeps "Tool".
std::string withoutAppImageExtension(const std::string& name) { return name.substr(0, name.size() - 9); }

// "GNOME;KDE;" gives two values: skipping empty parts takes care of the closing semicolon. An
// absent key gives an empty list.
std::vector<std::string> listValues(const std::optional<QString>& value)
{
    std::vector<std::string> values;
    if (!value) return values;
    for (const QString& one : value->split(u';', Qt::SkipEmptyParts)) values.push_back(one.toStdString());
    return values;
}

// OnlyShowIn and NotShowIn against the session's desktops, as menus apply them.
bool isShownIn(const DesktopEntryFile& entry, const std::vector<std::string>& desktops)
{
    const auto isCurrent = [&](const std::string& name) {
        return std::find(desktops.begin(), desktops.end(), name) != desktops.end();
    };
    // An empty OnlyShowIn restricts nothing. With "GNOME;KDE" and a session that is only "XFCE" no
    // name matches and the entry is left out. NotShowIn is still asked after a match.
    const std::vector<std::string> only = listValues(entry.string("OnlyShowIn"));
    if (!only.empty() && std::none_of(only.begin(), only.end(), isCurrent)) return false;
    const std::vector<std::string> not_ = listValues(entry.string("NotShowIn"));
    return std::none_of(not_.begin(), not_.end(), isCurrent);
}

// The desktop ids of every applications folder in priority order, the first file of an id only, sorted by id.
std::vector<std::pair<std::string, fs::path>> entryFiles(const std::vector<fs::path>& dataFolders)
{
    std::vector<std::pair<std::string, fs::path>> files;
    // Shared by all the folders, so an id met in an earlier folder masks the same id in later
    // ones. This happens before scan looks at the content: a user's copy marked Hidden therefore
    // hides the system's entry instead of letting it through.
    std::set<std::string> known;
    for (const fs::path& data : dataFolders) {
        const fs::path folder = data / "applications";
        std::vector<fs::path> found;
        std::error_code ec;
        // Errors are reported through ec instead of being thrown; one ends the walk of this
        // folder, and the files found until then are kept.
        for (fs::recursive_directory_iterator walk(folder, fs::directory_options::follow_directory_symlink, ec), end;
             !ec && walk != end; walk.increment(ec)) {
            if (walk->path().extension() != ".desktop") continue;
            std::error_code typeError;
            if (walk->is_directory(typeError)) continue;
            found.push_back(walk->path());
        }
        // The file system lists in no fixed order. Sorting makes the same file win each time when
        // two in one folder share an id, as "a/b.desktop" and "a-b.desktop" do under the desktop
        // entry standard.
        std::sort(found.begin(), found.end());
        for (const fs::path& file : found) {
            const std::string id = DesktopEntries::fileIdOf(file.lexically_relative(folder)).toStdString();
            if (known.insert(id).second) files.emplace_back(id, file);
        }
    }
    // By id less its suffix, so that "org.example.Notes" comes before "org.example.Notes.Settings": an application
    // exporting several entries is listed under the one named after it.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
        // Eight is the length of ".desktop". With the suffix left on,
        // "org.example.Notes.Settings.desktop" would come before "org.example.Notes.desktop",
        // because 'S' sorts before 'd'.
        return std::string_view(a.first).substr(0, a.first.size() - 8) <
               std::string_view(b.first).substr(0, b.first.size() - 8);
    });
    return files;
}

bool hasControlCharacter(std::string_view text)
{
    // The cast matters where char is signed: the bytes of "é" would be negative there, below 0x20,
    // and pass for control characters.
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

std::string withoutDesktopSuffix(const std::string& id) { return id.substr(0, id.size() - 8); }

// The installation whose exports folder holds `entryFile`: <installation>/exports/share/applications/<file>.
std::optional<fs::path> exportingInstallation(const fs::path& entryFile)
{
    const fs::path applications = entryFile.parent_path();
    const fs::path share = applications.parent_path();
    const fs::path exports = share.parent_path();
    // "/var/lib/flatpak/exports/share/applications/x.desktop" gives "/var/lib/flatpak". An entry
    // in a subfolder of applications does not match, since its parent folder has another name.
    if (applications.filename() != "applications" || share.filename() != "share" || exports.filename() != "exports")
        return std::nullopt;
    return exports.parent_path();
}

// The program a Flatpak's sandbox starts, as the host sees it: "/app/..." is the deployment's files/ tree, a plain
// name lies in files/bin.
std::optional<fs::path> flatpakProgram(const fs::path& deployment, const std::string& command)
{
    if (command.empty()) return std::nullopt;
    if (command.starts_with("/app/")) {
        // "/app/" is five characters. The rest is normalized before the test, so
        // "/app/lib/../../x" becomes "../x" and is refused.
        const fs::path inside = fs::path(command.substr(5)).lexically_normal();
        if (inside.empty() || *inside.begin() == "..") return std::nullopt;
        return deployment / "files" / inside;
    }
    // Other paths, "/usr/bin/x" among them, get no answer: inside the sandbox /usr belongs to the
    // runtime, not to this deployment.
    if (command.find('/') != std::string::npos || command == "." || command == "..") return std::nullopt;
    return deployment / "files" / "bin" / command;
}

// The paths dpkg may list a program under: as found, with its links resolved (an alternative such as /usr/bin/vim
// leads to /usr/bin/vim.basic), and each under the other name of a merged /usr ("/bin/x" for "/usr/bin/x").
std::vector<std::string> listedForms(const fs::path& program)
{
    // The path as found is kept even when it cannot be resolved, so the result has at least one
    // form.
    std::vector<std::string> forms{program.lexically_normal().string()};
    std::error_code ec;
    if (const fs::path resolved = fs::canonical(program, ec); !ec) forms.push_back(resolved.string());
    // The count is taken before the loop, so only the first one or two forms are translated:
    // "/usr/bin/vim" gains "/bin/vim", which is not turned back into the first.
    for (std::size_t i = 0, count = forms.size(); i < count; ++i) {
        const std::string form = forms[i];  // a copy: the vector grows below
        for (const char* merged : {"/bin/", "/sbin/", "/lib/"}) {
            const std::string usr = std::string("/usr") + merged;
            if (form.starts_with(usr))
                forms.push_back(merged + form.substr(usr.size()));
            else if (form.starts_with(merged))
                forms.push_back("/usr" + form);
        }
    }
    // A program that is no link gives the same path twice, so repeats are removed.
    std::sort(forms.begin(), forms.end());
    forms.erase(std::unique(forms.begin(), forms.end()), forms.end());
    return forms;
}

bool isInFolder(const fs::path& file, const std::vector<fs::path>& folders)
{
    // Compared as text, without resolving links, and only for the direct parent: a file in a
    // subfolder is not in the folder.
    const fs::path parent = file.parent_path().lexically_normal();
    return std::any_of(folders.begin(), folders.end(),
                       [&](const fs::path& folder) { return folder.lexically_normal() == parent; });
}

}  // namespace

std::vector<fs::path> splitFolders(const QByteArray& value);
std::vector<fs::path> splitFolders(const QByteArray& value)
{
    // Empty parts are dropped: "/a::/b" gives two folders. In $PATH an empty part would stand for
    // the current folder.
    std::vector<fs::path> folders;
    for (const QByteArray& one : value.split(':'))
        if (!one.isEmpty()) folders.emplace_back(one.toStdString());
    return folders;
}

// Decodes each sequence to its code point, because bit patterns alone let bad forms through: C0 80
// has the shape of a two-byte sequence but decodes to 0, which is below 0x80 and is refused. An
// empty text passes.
bool isUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t code = 0;
        if (byte < 0x80) {
            ++i;
            continue;
        }
        if ((byte & 0xE0) == 0xC0) {
            length = 2;
            code = byte & 0x1F;
        } else if ((byte & 0xF0) == 0xE0) {
            length = 3;
            code = byte & 0x0F;
        } else if ((byte & 0xF8) == 0xF0) {
            length = 4;
            code = byte & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text; without this test the loop below would read
        // past the view.
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            // Each following byte brings six bits: C3 A9 starts at 3 and gives 3 * 64 + 0x29 =
            // 0xE9, "é".
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((length == 2 && code < 0x80) || (length == 3 && code < 0x800) || (length == 4 && code < 0x10000) ||
            (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            return false;
        i += length;
    }
    return true;
}

// Splits the whole line before choosing, so a quote left open anywhere gives no program, even when
// the first word was complete. A leading "env" is then passed over with its options and
// assignments: "env LANG=C tool %U" gives "tool".
std::optional<std::string> execProgram(std::string_view exec)
{
    std::vector<std::string> arguments;
    std::string current;
    bool inQuote = false;
    bool hasArgument = false;
    for (std::size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        if (inQuote) {
            // Inside quotes a backslash takes the next character as it stands, so an escaped quote
            // does not close the argument. Outside quotes it is an ordinary character.
            if (c == '\\' && i + 1 < exec.size())
                current += exec[++i];
            else if (c == '"')
                inQuote = false;
            else
                current += c;
            continue;
        }
        if (c == ' ' || c == '\t') {
            // hasArgument, not the length of the text, tells an argument from a run of blanks: a
            // pair of quotes with nothing between them is an argument too. The clear() below gives
            // the moved-from string a known state again.
            if (hasArgument) arguments.push_back(std::move(current));
            current.clear();
            hasArgument = false;
        } else if (c == '"') {
            inQuote = true;
            hasArgument = true;
        } else {
            current += c;
            hasArgument = true;
        }
    }
    if (inQuote) return std::nullopt;
    if (hasArgument) arguments.push_back(std::move(current));
    std::size_t first = 0;
    if (!arguments.empty() && arguments.front() == "env") {
        first = 1;
        while (first < arguments.size() &&
               (arguments[first].find('=') != std::string::npos || arguments[first].starts_with('-')))
            ++first;
    }
    // A field code in first place, such as "%f", is filled in at launch and names no program.
    if (first >= arguments.size() || arguments[first].empty() || arguments[first].front() == '%') return std::nullopt;
    return arguments[first];
}

// A value with a slash must be an absolute path to an executable; "bin/tool" is refused, not tried
// below the folders. A plain name is looked for in the folders in order, and a file without an
// execute bit does not stop the search.
std::optional<fs::path> findProgram(const std::string& program, const std::vector<fs::path>& folders)
{
    if (program.empty()) return std::nullopt;
    if (program.find('/') != std::string::npos) {
        if (program.front() != '/' || !isExecutableFile(program)) return std::nullopt;
        return fs::path(program);
    }
    for (const fs::path& folder : folders) {
        const fs::path candidate = folder / program;
        if (isExecutableFile(candidate)) return candidate;
    }
    return std::nullopt;
}

namespace {
// The folder a program of the user's own installs into, as a whole: its own folder (the one above a "bin"), when
// that folder is no shared place. Nothing for a program among others.
std::optional<fs::path> ownInstallFolder(const fs::path& program, const DesktopApplicationPlaces& places)
{
    std::error_code ec;
    // Links are resolved first, so that "/home/u/.local/bin/tool" leading to
    // "/home/u/tools/tool/bin/tool" is judged by the folder it really lies in.
    const fs::path real = fs::canonical(program, ec);
    if (ec) return std::nullopt;
    fs::path folder = real.parent_path();
    // A program in a folder of programs ($PATH) shares it with others: it installs only itself.
    for (const fs::path& shared : places.programFolders)
        if (fs::equivalent(folder, shared, ec)) return std::nullopt;
    // Going up from "bin" takes in what lies beside it, such as the application's libraries. It
    // must follow the test above, which compares the program's direct folder with $PATH.
    if (folder.filename() == "bin") folder = folder.parent_path();
    // Never a folder that holds the home or the folders the scan reads: those are no application's own.
    const char* home = std::getenv("HOME");
    // True when `folder` is `inner` or lies above it: mismatch then uses up all the parts of
    // `folder`. Comparing parts, not characters, keeps "/opt/to" from holding "/opt/tool". The
    // weak form also resolves an inner path whose end does not exist.
    const auto holds = [&](const fs::path& inner) {
        const fs::path canonicalInner = fs::weakly_canonical(inner, ec);
        const auto [end, at] =
            std::mismatch(folder.begin(), folder.end(), canonicalInner.begin(), canonicalInner.end());
        return end == folder.end();
    };
    // The root counts as a part: "/opt/tool" has three and is the shortest kind of folder
    // accepted.
    if (std::distance(folder.begin(), folder.end()) < 3) return std::nullopt;  // "/", "/opt"
    if (home && *home && holds(home)) return std::nullopt;
    for (const fs::path& shared : places.programFolders)
        if (holds(shared)) return std::nullopt;
    for (const fs::path& data : places.dataFolders)
        if (holds(data)) return std::nullopt;
    return folder;
}

// The same walk as folderBytes, hidden entries left out as well, but each folder taken from the
// stack adds its own blocks, the starting one included.
std::int64_t installedFolderBytes(const fs::path& folder)
{
    // As du counts it: the folders' own blocks with the files'.
    std::int64_t total = 0;
    FolderSizeReader reader;
    std::vector<std::string> folders{folder.string()};
    while (!folders.empty()) {
        const std::string current = std::move(folders.back());
        folders.pop_back();
        total += allocatedBytes(current);
        // A folder that cannot be listed has already added its own blocks; only its content is
        // missing from the total.
        if (!reader.read(current.c_str())) continue;
        for (const FolderSizeEntry& entry : reader.entries()) {
            const std::string_view name = reader.nameOf(entry);
            if (!entry.isDescribed || isHiddenName(name)) continue;
            if (!entry.isDirectory) {
                total += entry.allocatedBytes;
                continue;
            }
            folders.push_back(current + '/' + std::string(name));
        }
    }
    return total;
}
}  // namespace

std::int64_t folderBytes(const fs::path& folder)
{
    // Lean listings: a size walk meets every file below the folder and needs only its blocks. The order of the walk
    // does not change a sum.
    std::int64_t total = 0;
    // One reader serves the whole walk. Subfolders are put aside on the stack and read after the
    // loop over the current entries has ended, so no read takes place while entries and their
    // names are in use.
    FolderSizeReader reader;
    std::vector<std::string> folders{folder.string()};
    while (!folders.empty()) {
        // Moved out before pop_back destroys the element. A reference would not do, since the
        // push_back below may also move the vector's storage.
        const std::string current = std::move(folders.back());
        folders.pop_back();
        if (!reader.read(current.c_str())) continue;
        for (const FolderSizeEntry& entry : reader.entries()) {
            const std::string_view name = reader.nameOf(entry);
            if (!entry.isDescribed || isHiddenName(name)) continue;
            if (!entry.isDirectory) {
                total += entry.allocatedBytes;
                continue;
            }
            std::string path;
            // Room for the folder, the slash and the name is taken at once, so the appends do not
            // grow the string step by step.
            path.reserve(current.size() + 1 + name.size());
            path.append(current).append(1, '/').append(name);
            folders.push_back(std::move(path));
        }
    }
    return total;
}

// Judges the path by its text, so a path to a missing file gets a placement too. The tests go in
// order: a name ending in ".desktop" is an entry wherever it lies.
Placement placementOf(const fs::path& path, const DesktopApplicationPlaces& places)
{
    const fs::path normal = path.lexically_normal();
    const std::string text = normal.string();
    if (text.ends_with(".desktop")) return {.where = Placement::Where::desktopEntry};
    if (hasAppImageExtension(normal.filename().string()) && isInFolder(normal, places.appImageFolders))
        return {.where = Placement::Where::appImage};
    // <installation>/app/<id>/current/active
    if (normal.filename() == "active" && normal.parent_path().filename() == "current") {
        // For "/var/lib/flatpak/app/org.example.Notes/current/active" the id is
        // "org.example.Notes" and the installation "/var/lib/flatpak". The installation must be
        // one of the two in `places`; the same shape elsewhere is not taken for a Flatpak.
        const fs::path idFolder = normal.parent_path().parent_path();
        const fs::path appFolder = idFolder.parent_path();
        const std::string id = idFolder.filename().string();
        if (appFolder.filename() == "app" && FlatpakDeployment::isValidID(id)) {
            const fs::path installation = appFolder.parent_path();
            // A relative "app/<id>/current/active" has an empty installation. Without the test for
            // empty it would match a place that is not set.
            const bool isUser = !places.userFlatpak.empty() && installation == places.userFlatpak.lexically_normal();
            const bool isSystem =
                !places.systemFlatpak.empty() && installation == places.systemFlatpak.lexically_normal();
            if (isUser || isSystem)
                return {.where = Placement::Where::flatpak, .flatpakID = id, .isUserInstallation = isUser};
        }
    }
    return {};
}

// Answers for one path without a scan, reading only what its placement calls for.
std::optional<fs::path> programOf(const fs::path& path, const DesktopApplicationPlaces& places)
{
    const Placement placement = placementOf(path, places);
    switch (placement.where) {
    case Placement::Where::appImage: return isExecutableFile(path) ? std::optional(path) : std::nullopt;
    case Placement::Where::flatpak: {
        const auto metadata = FlatpakDeployment::readMetadata(path);
        const std::optional<fs::path> program = metadata ? flatpakProgram(path, metadata->command) : std::nullopt;
        std::error_code ec;
        // The metadata may name a command that the deployment does not hold, so the file is looked
        // for before its path is given.
        return program && fs::is_regular_file(*program, ec) ? program : std::nullopt;
    }
    case Placement::Where::desktopEntry: {
        // Each step needs the one before, and the first to give nothing ends the chain: an
        // unreadable file, bytes that are not UTF-8, a failed parse, no Exec, no program found.
        const std::optional<std::string> bytes = readEntryBytes(path);
        const std::optional<DesktopEntryFile> entry =
            bytes && isUtf8(*bytes) ? DesktopEntryFile::parse(*bytes) : std::nullopt;
        const std::optional<QString> exec = entry ? entry->string("Exec") : std::nullopt;
        const std::optional<std::string> named = exec ? execProgram(exec->toStdString()) : std::nullopt;
        return named ? findProgram(*named, places.programFolders) : std::nullopt;
    }
    case Placement::Where::elsewhere: break;
    }
    return std::nullopt;
}

std::vector<DesktopApplication> scan(const DesktopApplicationPlaces& places)
{
    std::vector<DesktopApplication> found;
    std::set<fs::path> takenPaths;
    std::set<std::string> takenIDs;
    // The only way into the result. A known path or a known identifier is each enough to refuse,
    // so the first caller keeps the place: of several entries exported by one Flatpak, the first
    // in the sorted order stays. The move comes last, after both sets have taken their copies.
    const auto take = [&](DesktopApplication application) {
        // Records cross to the other program as UTF-8 text, and their paths may reach a command line.
        const std::string pathText = application.path.string();
        if (!isUtf8(pathText) || hasControlCharacter(pathText) || hasControlCharacter(application.bundleID) ||
            hasControlCharacter(application.name))
            return;
        if (takenPaths.contains(application.path) || takenIDs.contains(application.bundleID)) return;
        takenPaths.insert(application.path);
        takenIDs.insert(application.bundleID);
        found.push_back(std::move(application));
    };

    // Entries in order; those a package may own wait for dpkg, which is read once their programs are known.
    std::vector<std::pair<DesktopApplication, bool>> entries;  // the application, whether dpkg describes it
    // Filled in the first pass with listedForms, the same forms the second pass asks dpkg about;
    // the two uses have to stay alike.
    std::unordered_set<std::string> programPaths;
    for (const auto& [id, file] : entryFiles(places.dataFolders)) {
        const std::optional<std::string> bytes = readEntryBytes(file);
        if (!bytes || !isUtf8(*bytes)) continue;
        const std::optional<DesktopEntryFile> entry = DesktopEntryFile::parse(*bytes);
        // A missing Type is dropped here too, since an empty optional differs from any value.
        if (!entry || entry->string("Type") != QStringLiteral("Application")) continue;
        if (entry->boolean("Hidden").value_or(false) || entry->boolean("NoDisplay").value_or(false)) continue;
        if (!isShownIn(*entry, places.currentDesktops)) continue;
        // Only a TryExec that is given and not found drops the entry; without the key nothing is
        // asked.
        if (const std::optional<QString> tryExec = entry->string("TryExec");
            tryExec && !findProgram(tryExec->toStdString(), places.programFolders))
            continue;
        // The French name is asked for whatever the session's language.
        const std::optional<QString> name = entry->localeString("Name", "fr");
        if (!name || name->isEmpty()) continue;
        const std::optional<QString> exec = entry->string("Exec");
        // An entry needs a way to start: a command line, or D-Bus activation, where the bus starts
        // the service and Exec may be missing.
        if ((!exec || exec->trimmed().isEmpty()) && !entry->boolean("DBusActivatable").value_or(false)) continue;

        DesktopApplication application{.kind = DesktopAppKind::entry,
                                       .bundleID = withoutDesktopSuffix(id),
                                       .name = name->toStdString(),
                                       .path = file,
                                       .icon = entry->string("Icon").value_or(QString()).toStdString()};
        std::optional<std::string> named;
        if (exec) named = execProgram(exec->toStdString());
        if (named) application.program = findProgram(*named, places.programFolders);

        // Both signs are needed, the key and a place in an exports folder. A copy of the entry in
        // the user's own applications folder keeps its key but is handled as an ordinary entry.
        const std::string flatpakID = entry->string("X-Flatpak").value_or(QString()).toStdString();
        const std::optional<fs::path> installation = exportingInstallation(file);
        if (installation && FlatpakDeployment::isValidID(flatpakID)) {
            const fs::path deployment = FlatpakDeployment::deploymentFolder(*installation, flatpakID);
            std::error_code ec;
            if (fs::is_directory(deployment, ec)) {
                application.kind = DesktopAppKind::flatpak;
                // From here the record stands for the deployment, not the entry file. Entries of
                // the same Flatpak thus share a path and an identifier, and take() keeps one of
                // them.
                application.bundleID = flatpakID;
                application.path = deployment;
                application.version = FlatpakDeployment::version(deployment).value_or(std::string());
                // The walk lists the deployed commit itself: it follows no link, "current" and "active" included.
                application.sizeBytes = folderBytes(fs::canonical(deployment, ec));
                const auto metadata = FlatpakDeployment::readMetadata(deployment);
                // Replaces the program found from Exec, which in an exported entry is the flatpak
                // launcher and not the application.
                application.program = metadata ? flatpakProgram(deployment, metadata->command) : std::nullopt;
                entries.emplace_back(std::move(application), false);
                continue;
            }
        }
        // As the menus do: an entry whose program is not there starts nothing and is not shown.
        if (named && !application.program) continue;
        // An entry that starts an AppImage takes over the file's path and stem but keeps its own
        // name and icon. The folder pass at the end then finds them taken and does not list the
        // file again.
        if (application.program && hasAppImageExtension(application.program->filename().string()) &&
            isInFolder(*application.program, places.appImageFolders)) {
            application.kind = DesktopAppKind::appImage;
            application.path = *application.program;
            application.bundleID = withoutAppImageExtension(application.path.filename().string());
            application.sizeBytes = allocatedBytes(application.path);
            entries.emplace_back(std::move(application), false);
            continue;
        }
        if (application.program)
            for (const std::string& path : listedForms(*application.program)) programPaths.insert(path);
        entries.emplace_back(std::move(application), true);
    }

    // Read after the loop because it needs the complete set of program paths. When the database
    // gives nothing, no entry has an owner, and those with a program are sized as the user's own.
    const std::optional<DpkgDatabase> dpkg = DpkgDatabase::read(places.dpkgAdmin, ".desktop", programPaths);
    for (auto& [application, described] : entries) {
        if (described) {
            // A package's entry is that package's application, held by its program's package (vim, not
            // vim-common that ships vim.desktop); the entry's own package counts too when it is another one. An
            // entry no package installed is the user's (or the administrator's) own, whatever program it starts:
            // it takes its program's size only when no package owns that program either, else its own.
            const DpkgInstalledPackage* entryPackage = dpkg ? dpkg->owner(application.path) : nullptr;
            // The first form with an owner decides. The forms are sorted, so "/bin/x" is asked
            // before "/usr/bin/x".
            const DpkgInstalledPackage* programPackage = nullptr;
            if (dpkg && application.program)
                for (const std::string& path : listedForms(*application.program))
                    if ((programPackage = dpkg->owner(path))) break;
            if (entryPackage) {
                application.kind = DesktopAppKind::package;
                application.version = (programPackage ? programPackage : entryPackage)->version;
                // What du counts for the package's files; its recorded Installed-Size where its list is unreadable.
                const auto bytesOf = [&](const DpkgInstalledPackage& package) {
                    // The recorded size is used when there is no listed sum at all, not when the
                    // sum is 0. With neither, the package adds 0.
                    return dpkg->listedBytes(package).value_or(package.installedSizeBytes.value_or(0));
                };
                std::int64_t bytes = programPackage ? bytesOf(*programPackage) : 0;
                if (programPackage) application.packages = programPackage->name;
                // When one package owns both files it is counted once. Otherwise the sizes add up
                // and the names are joined by a blank, the program's package first. A program
                // without an owner also differs, and the entry's package then stands alone.
                if (entryPackage != programPackage) {
                    bytes += bytesOf(*entryPackage);
                    if (!application.packages.empty()) application.packages += ' ';
                    application.packages += entryPackage->name;
                }
                application.sizeBytes = bytes;
            } else if (programPackage) {
                // The program's bytes belong to its package, so the user's entry counts only the
                // blocks of its own file.
                application.sizeBytes = allocatedBytes(application.path);
            } else if (application.program) {
                // "/home/u/tools/tool/bin/tool" counts all of "/home/u/tools/tool", while a script
                // lying directly in a $PATH folder counts only itself.
                const std::optional<fs::path> folder = ownInstallFolder(*application.program, places);
                application.sizeBytes = folder ? installedFolderBytes(*folder) : allocatedBytes(*application.program);
            }
        }
        take(std::move(application));
    }

    // These files have no entry to name them, so the stem serves as both name and identifier.
    for (const fs::path& folder : places.appImageFolders) {
        std::vector<fs::path> files;
        std::error_code ec;
        // Not recursive, in line with isInFolder, which looks at the direct parent only. A folder
        // that does not exist sets ec and adds nothing.
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string fileName = it->path().filename().string();
            if (hasAppImageExtension(fileName) && isExecutableFile(it->path())) files.push_back(it->path());
        }
        // "Tool.AppImage" and "Tool.appimage" share the identifier "Tool" and only one can stay;
        // sorting makes it the first of them at each scan.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            const std::string stem = withoutAppImageExtension(file.filename().string());
            take(DesktopApplication{.kind = DesktopAppKind::appImage,
                                    .bundleID = stem,
                                    .name = stem,
                                    .path = file,
                                    .sizeBytes = allocatedBytes(file),
                                    .program = file});
        }
    }
    return found;
}

}  // namespace DesktopApplications

// The order of the folders carries meaning: the user's data folder goes in first so that its
// entries win over the system's in entryFiles, and programFolders keeps the order of $PATH for
// findProgram.
DesktopApplicationPlaces DesktopApplicationPlaces::ofThisSession()
{
    DesktopApplicationPlaces places;
    const QByteArray home = qgetenv("HOME");
    fs::path dataHome = qgetenv("XDG_DATA_HOME").toStdString();
    // The XDG standard has relative paths ignored, so a relative value is treated like an unset
    // one.
    if (dataHome.empty() || dataHome.is_relative()) dataHome = fs::path(home.toStdString()) / ".local/share";
    places.dataFolders.push_back(dataHome);
    QByteArray dataDirs = qgetenv("XDG_DATA_DIRS");
    if (dataDirs.isEmpty()) dataDirs = "/usr/local/share/:/usr/share/";
    for (fs::path& folder : DesktopApplications::splitFolders(dataDirs))
        if (folder.is_absolute()) places.dataFolders.push_back(std::move(folder));
    // Without HOME the list stays empty; "Applications" on its own would be searched for below the
    // current folder.
    if (!home.isEmpty()) {
        places.appImageFolders = {fs::path(home.toStdString()) / "Applications",
                                  fs::path(home.toStdString()) / ".local/bin"};
    }
    QByteArray path = qgetenv("PATH");
    if (path.isEmpty()) path = "/usr/local/bin:/usr/bin:/bin";
    for (fs::path& folder : DesktopApplications::splitFolders(path))
        if (folder.is_absolute()) places.programFolders.push_back(std::move(folder));
    // "ubuntu:GNOME" gives two names, and isShownIn is satisfied by a match on either.
    for (const QByteArray& desktop : qgetenv("XDG_CURRENT_DESKTOP").split(':'))
        if (!desktop.isEmpty()) places.currentDesktops.push_back(desktop.toStdString());
    places.userFlatpak = dataHome / "flatpak";
    // Flatpak's own session set-up names its export folders in XDG_DATA_DIRS, but not every session runs it, and
    // a custom XDG_DATA_HOME moves the user's: both installations are read wherever the variables leave them out.
    for (const fs::path& installation : {places.userFlatpak, places.systemFlatpak}) {
        const fs::path exports = (installation / "exports/share").lexically_normal();
        // Normalizing keeps a closing slash, and "/x/share" and "/x/share/" are different paths.
        // The second comparison therefore puts the slash on both sides.
        const bool named = std::any_of(places.dataFolders.begin(), places.dataFolders.end(), [&](const fs::path& f) {
            return f.lexically_normal() == exports || (f / "").lexically_normal() == exports / "";
        });
        // Added at the end, with the lowest priority: an id already found in an earlier folder
        // keeps its file.
        if (!named) places.dataFolders.push_back(exports);
    }
    return places;
}
