/*
 * Builds an ordered list of folders to search for tools, each entered once. loginShell() yields
 * the shell that loginShellPath() can run; its printed PATH is split by pathFolders(), and
 * folders() puts such a list ahead of the fixed and listed places. Every entry goes through
 * addOnce(), so the first mention of a folder decides its rank. Nothing is kept between calls.
 */
#include "Paths/DeveloperToolPlaces.h"

#include "Commands/CommandRunner.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Normalises before comparing, so "/usr/bin/" and "/usr/./bin" both become "/usr/bin" and are
// entered once. Only the text is compared: a symbolic link and its target stay two entries.
void addOnce(std::vector<fs::path>& folders, fs::path folder)
{
    folder = folder.lexically_normal();
    // A trailing slash survives normalisation as an empty file name, which parent_path() takes
    // off. The root has no file name either and must stay "/".
    if (!folder.has_filename() && folder != folder.root_path()) folder = folder.parent_path();
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(std::move(folder));
}

// "v20.11.1" as numbers, for ordering nvm's installed versions; a piece that is not a number reads 0.
std::vector<long> versionNumbers(std::string name)
{
    if (!name.empty() && name.front() == 'v') name.erase(0, 1);
    std::vector<long> numbers;
    std::size_t start = 0;
    // The bound includes the end of the name, so a piece after a last dot still counts: "20."
    // gives {20, 0}, and an empty name gives {0}.
    while (start <= name.size()) {
        const std::size_t dot = name.find('.', start);
        const std::string piece = name.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        char* end = nullptr;
        const long value = std::strtol(piece.c_str(), &end, 10);
        numbers.push_back(end != piece.c_str() ? value : 0);
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return numbers;
}

// A missing or unreadable folder gives an empty list. Links to folders count, and sorting keeps
// the result independent of the order the file system lists them in.
std::vector<fs::path> subfolders(const fs::path& folder)
{
    std::vector<fs::path> found;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_directory(error)) found.push_back(it->path());
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

namespace DeveloperToolPlaces {

std::optional<fs::path> loginShell()
{
    std::string shell;
    // The text is copied at once because getpwuid() returns storage that a later call may
    // overwrite.
    if (const passwd* account = ::getpwuid(::getuid()); account != nullptr && account->pw_shell != nullptr)
        shell = account->pw_shell;
    if (shell.empty())
        if (const char* variable = std::getenv("SHELL")) shell = variable;
    if (shell.empty() || shell.front() != '/') return std::nullopt;
    return fs::path(shell);
}

std::vector<fs::path> pathFolders(std::string_view value)
{
    std::vector<fs::path> folders;
    while (!value.empty()) {
        const std::size_t colon = value.find(':');
        const std::string_view entry = value.substr(0, colon);
        value = colon == std::string_view::npos ? std::string_view{} : value.substr(colon + 1);
        // An empty or relative entry would mean the working folder: never a place to run a tool from.
        if (entry.empty() || entry.front() != '/') continue;
        addOnce(folders, fs::path(entry));
    }
    return folders;
}

std::vector<fs::path> loginShellPath(CommandRunner& runner, const fs::path& shell, std::chrono::milliseconds timeout)
{
    // A fixed command, nothing of ours in it: the shell only reads its profile files and prints what they set.
    const CommandResult result = runner.run({shell.string(), "-l", "-c", "printenv PATH"}, timeout);
    if (result.timedOut || result.exitStatus != 0) return {};
    std::string_view out = result.out;
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.remove_suffix(1);
    // Profile output comes before printenv's: "Welcome\n/usr/bin:/bin\n" is reduced to
    // "/usr/bin:/bin".
    const std::size_t lastLine = out.rfind('\n');
    if (lastLine != std::string_view::npos) out.remove_prefix(lastLine + 1);
    return pathFolders(out);
}

std::vector<fs::path> folders(const fs::path& home, const std::vector<fs::path>& loginPath, const fs::path& systemRoot)
{
    const auto system = [&systemRoot](const char* path) {
        // The leading slash is skipped because joining an absolute path with operator/ would
        // discard systemRoot.
        return systemRoot.empty() ? fs::path(path) : systemRoot / (path + 1);
    };
    std::vector<fs::path> folders;
    for (const fs::path& folder : loginPath) addOnce(folders, folder);
    addOnce(folders, system("/usr/local/bin"));
    addOnce(folders, system("/usr/bin"));
    addOnce(folders, home / ".local/bin");
    addOnce(folders, home / ".cargo/bin");
    addOnce(folders, home / "go/bin");

    std::vector<fs::path> nodes = subfolders(home / ".nvm/versions/node");
    // Compared as numbers, v20.11.1 comes before v9.11.2, since {20, 11, 1} is greater than {9,
    // 11, 2}; as text, v9 would win.
    std::sort(nodes.begin(), nodes.end(), [](const fs::path& a, const fs::path& b) {
        return versionNumbers(a.filename().string()) > versionNumbers(b.filename().string());
    });
    for (const fs::path& node : nodes) addOnce(folders, node / "bin");
    addOnce(folders, home / ".pyenv/shims");
    addOnce(folders, home / ".rbenv/shims");
    for (const fs::path& candidate : subfolders(home / ".sdkman/candidates"))
        addOnce(folders, candidate / "current/bin");

    addOnce(folders, system("/home/linuxbrew/.linuxbrew/bin"));
    addOnce(folders, home / ".linuxbrew/bin");
    return folders;
}

}  // namespace DeveloperToolPlaces
