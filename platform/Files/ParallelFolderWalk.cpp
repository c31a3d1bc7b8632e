/*
 * Reads a folder tree from a shared stack of pending folders. The calling thread reads the root,
 * then it and the helpers started along the way each take a folder, report its entries to the
 * visitor and push the sub-folders to enter. One mutex guards the stack and its counters, and the
 * visitor runs outside it. The walk ends when no folder is queued or being read.
 */
#include "Files/ParallelFolderWalk.h"

#include "Files/FileContentType.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {
struct FolderTask {
    std::string path;
    WalkPosition position;
};

std::string joined(std::string_view folder, std::string_view name)
{
    std::string path;
    path.reserve(folder.size() + 1 + name.size());
    path.append(folder);
    // "/" and "etc" give "/etc", "/home" and "a" give "/home/a".
    if (path.empty() || path.back() != '/') path.push_back('/');
    path.append(name);
    return path;
}

// The folders still to read, shared by the threads of one walk.
class Walk {
public:
    Walk(const ParallelWalkOptions& options, std::size_t threads,
         const std::function<FileTreeStep(const ParallelWalkEntry&)>& visit)
        : m_options(options), m_threads(threads), m_visit(visit)
    {}

    bool run(std::string root)
    {
        std::vector<char> buffer(kBufferBytes);
        // The root never goes through the queue, so m_pending does not count it: with three
        // sub-folders to enter it stands at 3 here, with none at 0, and work() returns at once.
        if (!readFolder(FolderTask{std::move(root), {}}, 0, buffer)) return false;
        work(0, buffer);
        // No lock is needed: helpers are added only from readFolder(), whose folder is still
        // counted in m_pending, so the list cannot grow once work() has returned.
        for (std::thread& helper : m_helpers) helper.join();
        return true;
    }

private:
    static constexpr std::size_t kBufferBytes = 64 * 1024;
    static constexpr std::size_t kFoldersBeforeHelpers = 16;

    // Reads one folder, reports its entries and queues the sub-folders to enter. False when it cannot be listed.
    bool readFolder(const FolderTask& task, std::size_t worker, std::vector<char>& buffer)
    {
        // O_NOFOLLOW also makes the open fail when a listed folder has since been replaced by a
        // symbolic link.
        const int fd = ::open(task.path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) return false;
        std::vector<FolderTask> folders;
        std::uint32_t index = 0;
        for (;;) {
            const ssize_t read = ::getdents64(fd, buffer.data(), buffer.size());
            if (read <= 0) break;
            for (ssize_t offset = 0; offset < read;) {
                const auto* entry = reinterpret_cast<const dirent64*>(buffer.data() + offset);
                offset += entry->d_reclen;
                const std::string_view name(entry->d_name);
                if (name == "." || name == "..") continue;
                // Counted before the hidden-name test, so positions do not depend on the options:
                // after a skipped ".a" at 0, "b" still gets 1.
                const std::uint32_t at = index++;
                if (m_options.skipsHiddenFiles && name.front() == '.') continue;
                bool isDirectory = entry->d_type == DT_DIR;
                struct stat info {};
                const struct stat* described = nullptr;
                if (entry->d_type == DT_UNKNOWN || (!isDirectory && m_options.describesFiles)) {
                    if (::fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0) {
                        isDirectory = S_ISDIR(info.st_mode);
                        if (!isDirectory && m_options.describesFiles) described = &info;
                    } else if (entry->d_type == DT_UNKNOWN) {
                        continue;  // vanished, or its folder cannot be searched
                    }
                }
                // The name points into the read buffer and the folder into the task, so the
                // visitor must copy what it keeps.
                const FileTreeStep step =
                    m_visit(ParallelWalkEntry{task.path, name, isDirectory, described, task.position, at, worker});
                if (!isDirectory || step != FileTreeStep::enter) continue;
                if (m_options.skipsPackageDescendants && FileContentType::isPackageFolderName(name)) continue;
                WalkPosition position = task.position;
                position.push_back(at);
                folders.push_back(FolderTask{joined(task.path, name), std::move(position)});
            }
        }
        ::close(fd);
        if (folders.empty()) return true;
        {
            const std::scoped_lock lock(m_mutex);
            for (FolderTask& folder : folders) m_queue.push_back(std::move(folder));
            // Raised before work() takes this folder off the count, so the count cannot touch zero
            // while sub-folders wait: a lone folder with two of them goes 1, 3, 2.
            m_pending += folders.size();
        }
        m_wake.notify_all();
        startHelperIfWorthIt();
        return true;
    }

    void startHelperIfWorthIt()
    {
        const std::scoped_lock lock(m_mutex);
        // A small tree stays on the calling thread: a thread costs more than a few folders.
        if (m_foldersRead < kFoldersBeforeHelpers || m_queue.size() < 2 || m_helpers.size() + 1 >= m_threads) return;
        // Worker 0 is the calling thread; with m_threads at 4, helpers get 1 to 3.
        const std::size_t worker = m_helpers.size() + 1;
        m_helpers.emplace_back([this, worker] {
            std::vector<char> buffer(kBufferBytes);
            work(worker, buffer);
        });
    }

    void work(std::size_t worker, std::vector<char>& buffer)
    {
        for (;;) {
            FolderTask task;
            {
                std::unique_lock lock(m_mutex);
                // An empty queue alone is not the end, as another thread may still be reading a
                // folder and about to queue more.
                m_wake.wait(lock, [&] { return !m_queue.empty() || m_pending == 0; });
                if (m_queue.empty()) return;
                task = std::move(m_queue.back());  // depth first: the queue stays short
                m_queue.pop_back();
                ++m_foldersRead;
            }
            // A folder that cannot be listed must still leave the count below, or the waiting
            // threads would never wake to finish.
            readFolder(task, worker, buffer);
            bool finished = false;
            {
                const std::scoped_lock lock(m_mutex);
                finished = --m_pending == 0;
            }
            if (finished) m_wake.notify_all();
        }
    }

    const ParallelWalkOptions& m_options;
    const std::size_t m_threads;
    const std::function<FileTreeStep(const ParallelWalkEntry&)>& m_visit;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<FolderTask> m_queue;
    std::size_t m_pending = 0;  // folders queued or being read
    std::size_t m_foldersRead = 0;
    std::vector<std::thread> m_helpers;
};
}  // namespace

std::string ParallelWalkEntry::path() const { return joined(folder, name); }

WalkPosition ParallelWalkEntry::position() const
{
    WalkPosition result;
    result.reserve(folderPosition.size() + 1);
    result = folderPosition;
    result.push_back(index);
    return result;
}

ParallelFolderWalk::ParallelFolderWalk(std::filesystem::path root, ParallelWalkOptions options, std::size_t threads)
    : m_root(std::move(root)), m_options(options), m_threads(std::max<std::size_t>(1, threads))
{}

bool ParallelFolderWalk::forEach(const std::function<FileTreeStep(const ParallelWalkEntry&)>& visit) const
{
    Walk walk(m_options, m_threads, visit);
    return walk.run(m_root.string());
}
