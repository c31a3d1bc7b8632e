#include "DevCockpit/DevCockpitGitReading.h"

#include <git2.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <exception>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace DevCockpitGitReading {

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// What a reading takes besides the files the library reads whole.
constexpr std::int64_t kBaseWeight = std::int64_t{1} << 20;

// When a reading is to stop: its caller gave up on it, or its time ran out.
struct Stop {
    Clock::time_point deadline;
    const std::atomic<bool>* givenUp = nullptr;
    bool now() const { return givenUp->load() || Clock::now() >= deadline; }
};

// The first line of `path` (from its first 4 KiB) when it is a regular file, as the library reads a ".git" file
// or a "commondir"; nothing for anything else, which is never waited on.
std::optional<std::string> firstLine(const fs::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    std::optional<std::string> line;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        char buffer[4096];
        ssize_t got = 0;
        do {
            got = ::read(fd, buffer, sizeof buffer);
        } while (got < 0 && errno == EINTR);
        if (got >= 0) {
            std::string_view text(buffer, static_cast<std::size_t>(got));
            text = text.substr(0, text.find('\n'));
            while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\t'))
                text.remove_suffix(1);
            line.emplace(text);
        }
    }
    ::close(fd);
    return line;
}

fs::path from(const fs::path& base, const std::string& path)
{
    const fs::path named(path);
    return named.is_absolute() ? named : base / named;
}

// The apparent size (holes included: the library allocates it all) of the files the library reads whole for
// `repo`: the ".git" file and what it names, the head, the index, the configurations, the packed references and
// the exclusion and attribute files at the top. Nothing when one is larger than kMaxFileBytes. Links are followed,
// as the library follows them; what is not a regular file weighs nothing here.
std::optional<std::int64_t> wholeReadBytes(const fs::path& repo)
{
    std::int64_t total = 0;
    bool tooLarge = false;
    const auto weigh = [&](const fs::path& file) {
        struct stat info {};
        if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
        tooLarge = tooLarge || info.st_size > kMaxFileBytes;
        total += info.st_size;
    };
    const fs::path dotGit = repo / ".git";
    fs::path gitDir = dotGit;
    struct stat info {};
    if (::stat(dotGit.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        weigh(dotGit);
        const std::optional<std::string> line = firstLine(dotGit);
        if (line && line->starts_with("gitdir:")) {
            std::string_view named = std::string_view(*line).substr(7);
            while (!named.empty() && (named.front() == ' ' || named.front() == '\t')) named.remove_prefix(1);
            gitDir = from(repo, std::string(named));
        }
    }
    fs::path commonDir = gitDir;
    weigh(gitDir / "commondir");
    if (const std::optional<std::string> line = firstLine(gitDir / "commondir"); line && !line->empty())
        commonDir = from(gitDir, *line);
    for (const char* file : {"HEAD", "index", "config", "gitdir"}) weigh(gitDir / file);
    if (commonDir != gitDir) weigh(commonDir / "config");
    for (const char* file : {"packed-refs", "info/exclude", "info/attributes"}) weigh(commonDir / file);
    for (const char* file : {".gitignore", ".gitattributes"}) weigh(repo / file);
    if (tooLarge) return std::nullopt;
    return total;
}

void initLibrary()
{
    static const bool ready = [] {
        git_libgit2_init();
        // These extensions only tell writers what they may not do, or where more configuration lives; a reader that
        // writes nothing reads such repositories as any other. (The per-working-tree configuration is not read.)
        const char* extensions[] = {"worktreeconfig", "preciousobjects", "partialclone"};
        git_libgit2_opts(GIT_OPT_SET_EXTENSIONS, extensions, std::size(extensions));
        return true;
    }();
    (void)ready;
}

template <class T, void (*Free)(T*)> struct Freer {
    void operator()(T* object) const { Free(object); }
};
template <class T, void (*Free)(T*)> using Owned = std::unique_ptr<T, Freer<T, Free>>;
using Repository = Owned<git_repository, git_repository_free>;
using Reference = Owned<git_reference, git_reference_free>;
using Commit = Owned<git_commit, git_commit_free>;
using Tree = Owned<git_tree, git_tree_free>;
using Index = Owned<git_index, git_index_free>;
using Diff = Owned<git_diff, git_diff_free>;
using Config = Owned<git_config, git_config_free>;
using ConfigIterator = Owned<git_config_iterator, git_config_iterator_free>;
using Refspec = Owned<git_refspec, git_refspec_free>;

std::optional<std::string> configText(const git_config* config, const std::string& name)
{
    const char* value = nullptr;
    if (config == nullptr || git_config_get_string(&value, config, name.c_str()) != 0 || value == nullptr)
        return std::nullopt;
    return std::string(value);
}

// What the diffs report back: a first change ends a diff at once, so does a stop.
struct DiffProgress {
    Stop stop;
    bool changed = false;
};

constexpr int kStop = -1;

int onDelta(const git_diff*, const git_diff_delta* delta, const char*, void* payload)
{
    // An untracked folder is announced before it is known to hold anything but ignored files; the diff drops it
    // afterwards when it does not.
    const std::string_view path = delta->new_file.path != nullptr ? delta->new_file.path : "";
    if (delta->status == GIT_DELTA_UNTRACKED && path.ends_with('/')) return 0;
    static_cast<DiffProgress*>(payload)->changed = true;
    return kStop;
}

int onStep(const git_diff*, const char*, const char*, void* payload)
{
    return static_cast<DiffProgress*>(payload)->stop.now() ? kStop : 0;
}

enum class Changes { none, some, unreadable };

Changes changes(git_repository* repo, const git_config* config, git_tree* head, const Stop& stop)
{
    if (stop.now()) return Changes::unreadable;
    git_index* rawIndex = nullptr;
    if (git_repository_index(&rawIndex, repo) != 0) return Changes::unreadable;
    const Index index(rawIndex);
    if (git_index_has_conflicts(index.get())) return Changes::some;
    // status.showUntrackedFiles=no: git status then lists no untracked file either.
    const bool untracked = configText(config, "status.showUntrackedFiles") != "no";

    DiffProgress progress{.stop = stop};
    git_diff_options options = GIT_DIFF_OPTIONS_INIT;
    options.notify_cb = onDelta;
    options.progress_cb = onStep;
    options.payload = &progress;
    {
        // Staged: the head's tree (none on an unborn branch) against the index.
        git_diff* raw = nullptr;
        const int error = git_diff_tree_to_index(&raw, repo, head, index.get(), &options);
        const Diff diff(raw);
        if (progress.changed || (error == 0 && git_diff_num_deltas(diff.get()) > 0)) return Changes::some;
        if (error != 0) return Changes::unreadable;
    }
    if (stop.now()) return Changes::unreadable;
    // Changed and untracked: the index against the files. Ignored files are not reported, nor untracked folders
    // holding only ignored files or none.
    if (untracked) options.flags |= GIT_DIFF_INCLUDE_UNTRACKED;
    git_diff* raw = nullptr;
    const int error = git_diff_index_to_workdir(&raw, repo, index.get(), &options);
    const Diff diff(raw);
    if (progress.changed || (error == 0 && git_diff_num_deltas(diff.get()) > 0)) return Changes::some;
    return error != 0 ? Changes::unreadable : Changes::none;
}

// The reference `branch` follows, as git finds it: branch.<name>.merge, mapped through the fetch refspecs of
// branch.<name>.remote unless that is "." (a local branch). Worked out here because the library's own lookup reads
// the remote whole, and leaks while doing so.
std::optional<std::string> upstreamOf(const git_config* config, std::string_view branch)
{
    if (!branch.starts_with("refs/heads/")) return std::nullopt;
    const std::string name(branch.substr(11));
    const std::optional<std::string> remote = configText(config, "branch." + name + ".remote");
    const std::optional<std::string> merge = configText(config, "branch." + name + ".merge");
    if (!remote || !merge) return std::nullopt;
    if (*remote == ".") return merge;
    git_config_iterator* rawIterator = nullptr;
    if (git_config_multivar_iterator_new(&rawIterator, config, ("remote." + *remote + ".fetch").c_str(), nullptr) != 0)
        return std::nullopt;
    const ConfigIterator iterator(rawIterator);
    git_config_entry* entry = nullptr;
    while (git_config_next(&entry, iterator.get()) == 0) {
        git_refspec* rawRule = nullptr;
        if (entry->value == nullptr || git_refspec_parse(&rawRule, entry->value, 1) != 0) continue;
        const Refspec fetchRule(rawRule);
        if (!git_refspec_src_matches(fetchRule.get(), merge->c_str())) continue;
        git_buf mapped = GIT_BUF_INIT;
        std::optional<std::string> tracking;
        if (git_refspec_transform(&mapped, fetchRule.get(), merge->c_str()) == 0)
            tracking.emplace(mapped.ptr, mapped.size);
        git_buf_dispose(&mapped);
        return tracking;
    }
    return std::nullopt;
}

// Whether the checked-out branch has commits its upstream lacks; nothing when that cannot be read.
std::optional<bool> ahead(git_repository* repo, const git_config* config, git_reference* head)
{
    if (git_repository_head_detached(repo) == 1) return false;
    // No upstream, or one that is gone: git reports nothing ahead.
    const std::optional<std::string> upstream = upstreamOf(config, git_reference_name(head));
    git_oid upstreamId;
    const git_oid* localId = git_reference_target(head);
    if (!upstream || localId == nullptr || git_reference_name_to_id(&upstreamId, repo, upstream->c_str()) != 0)
        return false;
    std::size_t aheadCount = 0, behindCount = 0;
    if (git_graph_ahead_behind(&aheadCount, &behindCount, repo, localId, &upstreamId) != 0) return std::nullopt;
    return aheadCount > 0;
}

// A function rather than a constant: a reading left behind may end while the program's statics are torn down.
QString unknown() { return u"unknown"_s; }
QString tooLarge() { return u"tooLarge"_s; }

// The reading itself, on its own thread. `dated` hears the head commit's time as soon as it is known, so that a
// status that runs out of time still leaves the date.
Reading readRepository(const std::filesystem::path& repo, const Stop& stop,
                       const std::function<void(std::optional<Date>)>& dated)
{
    initLibrary();
    git_repository* rawRepository = nullptr;
    const std::string gitPath = (repo / ".git").string();
    // Exactly this ".git": no search upwards, nothing taken from the environment. Another user's repository is
    // refused here.
    if (git_repository_open_ext(&rawRepository, gitPath.c_str(),
                                GIT_REPOSITORY_OPEN_NO_SEARCH | GIT_REPOSITORY_OPEN_NO_DOTGIT, nullptr) != 0)
        return {unknown(), std::nullopt};
    const Repository repository(rawRepository);
    if (stop.now()) return {unknown(), std::nullopt};
    git_config* rawConfig = nullptr;
    Config config;
    if (git_repository_config_snapshot(&rawConfig, repository.get()) == 0) config.reset(rawConfig);

    git_reference* rawHead = nullptr;
    const int headError = git_repository_head(&rawHead, repository.get());
    const Reference head(rawHead);
    Tree tree;
    Reading reading{unknown(), std::nullopt};
    if (headError == 0) {
        git_object* commit = nullptr;
        if (git_reference_peel(&commit, head.get(), GIT_OBJECT_COMMIT) == 0) {
            const Commit headCommit(reinterpret_cast<git_commit*>(commit));
            reading.lastCommit = Date::fromUnix(static_cast<double>(git_commit_time(headCommit.get())));
            git_tree* rawTree = nullptr;
            if (git_commit_tree(&rawTree, headCommit.get()) == 0) tree.reset(rawTree);
        }
    }
    dated(reading.lastCommit);
    // Only an unborn branch has no head commit; a head that cannot be read, or names a commit that cannot, is a
    // broken repository.
    if (headError != 0 && headError != GIT_EUNBORNBRANCH) return reading;
    if (headError == 0 && !tree) return reading;
    if (git_repository_is_bare(repository.get())) return reading;

    switch (changes(repository.get(), config.get(), tree.get(), stop)) {
    case Changes::unreadable: return reading;
    case Changes::some: reading.status = u"dirty"_s; return reading;
    case Changes::none: break;
    }
    if (!head) {
        reading.status = u"clean"_s;
        return reading;
    }
    if (stop.now()) return reading;
    if (const std::optional<bool> isAhead = ahead(repository.get(), config.get(), head.get()))
        reading.status = *isAhead ? u"ahead"_s : u"clean"_s;
    return reading;
}

// One reading as both its threads see it; guarded by the readings' lock.
struct Call {
    std::condition_variable changed;
    std::atomic<bool> givenUp{false};  // read by the reading between its steps, without the lock
    std::int64_t weight = 0;           // held in the budget until the reading ends
    bool ended = false;
    bool counted = true;      // still counted among the running readings
    bool leftBehind = false;  // given up on by its caller
    Reading reading{unknown(), std::nullopt};
};

// The process's readings. Never destroyed: a reading left behind may end after everything else has.
struct Readings {
    std::mutex mutex;
    std::condition_variable freed;
    int running = 0;
    int unfinished = 0;
    std::int64_t weighed = 0;               // the weights of the readings that have not ended, given-up ones included
    std::multiset<std::string> leftBehind;  // repositories of readings given up on that have not ended yet
};

Readings& readings()
{
    static Readings* all = new Readings;
    return *all;
}

// Under the readings' lock.
void stopCounting(Call& call)
{
    if (!call.counted) return;
    call.counted = false;
    --readings().running;
    readings().freed.notify_all();
}

// Under the readings' lock: the reading has ended, or never started.
void release(Call& call)
{
    stopCounting(call);
    --readings().unfinished;
    readings().weighed -= call.weight;
    readings().freed.notify_all();
}

}  // namespace

Reading read(const std::filesystem::path& repo, std::chrono::milliseconds timeout)
{
    const Clock::time_point deadline = Clock::now() + timeout;
    const std::string key = repo.lexically_normal().string();
    Readings& all = readings();
    const auto call = std::make_shared<Call>();
    const std::optional<std::int64_t> wholeRead = wholeReadBytes(repo);
    if (!wholeRead) return {tooLarge(), std::nullopt};
    call->weight = kBaseWeight + *wholeRead;
    {
        std::unique_lock lock(all.mutex);
        // The last reading of this repository never ended: this one would not either.
        if (all.leftBehind.contains(key)) return call->reading;
        const auto room = [&] {
            return all.running < kMaxRunning && (all.weighed == 0 || all.weighed + call->weight <= kMemoryBudgetBytes);
        };
        if (!all.freed.wait_until(lock, deadline, room)) return call->reading;
        ++all.running;
        ++all.unfinished;
        all.weighed += call->weight;
    }

    try {
        std::thread([call, repo, key, deadline] {
            Reading reading{unknown(), std::nullopt};
            try {
                reading = readRepository(repo, Stop{deadline, &call->givenUp}, [&](std::optional<Date> date) {
                    const std::scoped_lock lock(readings().mutex);
                    call->reading.lastCommit = date;
                });
            } catch (const std::exception&) {
                // The reading itself failing (memory) leaves a repository that could not be read.
            }
            const std::scoped_lock lock(readings().mutex);
            call->reading = std::move(reading);
            call->ended = true;
            if (call->leftBehind) readings().leftBehind.erase(readings().leftBehind.find(key));
            release(*call);
            call->changed.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        const std::scoped_lock lock(all.mutex);
        release(*call);
        return call->reading;
    }

    std::unique_lock lock(all.mutex);
    if (!call->changed.wait_until(lock, deadline, [&] { return call->ended; })) {
        // Out of time: the status is the time-out's; the date stays when it was read. The reading stops at its next
        // step.
        call->givenUp = true;
        stopCounting(*call);
        call->leftBehind = true;
        all.leftBehind.insert(key);
        return {unknown(), call->reading.lastCommit};
    }
    return call->reading;
}

int running()
{
    const std::scoped_lock lock(readings().mutex);
    return readings().running;
}

int unfinished()
{
    const std::scoped_lock lock(readings().mutex);
    return readings().unfinished;
}

}  // namespace DevCockpitGitReading
