// The seven disk families of the storage engine: what each holds, their full measurement and the narrow one after
// a gesture. The static functions only read the file system and run on worker threads; the two entry points run
// on the main thread and are the only writers of the family tables.

#include "StorageScanEngine.h"

#include "StorageBackgroundTasks.h"
#include "StorageTreeMeasure.h"

#include "Files/FileMetadata.h"

#include <QPointer>

#include <sys/stat.h>

#include <algorithm>
#include <numeric>

namespace fs = std::filesystem;
using namespace Qt::StringLiterals;

namespace {
// The file-exists test: follows a symbolic link, as the system's own test does.
bool existsAt(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// Counts UTF-8 characters by skipping continuation bytes, whose top two bits are 10: "é" is the
// two bytes C3 A9, and only C3 is counted, giving 1. Text that is not valid UTF-8 still gets a
// count, without an error.
std::size_t characterCount(std::string_view text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// `inner` lies below `outer` (not equal to it), compared as text: a sibling whose name only begins like `outer` is
// not below it.
bool liesBelow(std::string_view inner, std::string_view outer)
{
    // The size test comes first so that inner[outer.size()] is in range. "/" is a case apart
    // because it already ends with the separator: in "/opt" the character after it is 'o', not
    // '/'.
    return inner.size() > outer.size() && inner.starts_with(outer) && (outer == "/" || inner[outer.size()] == '/');
}

// The tree measure of `url` without the folders of `leftOut` and what they hold. A folder holding one of them is
// read entry by entry down to it; everything else is walked whole. Links are never followed.
std::int64_t walkLeavingOut(const fs::path& url, const std::vector<std::string>& leftOut, StorageSeenSet& seen,
                            StorageKindTallyTable& tally)
{
    // A left-out folder adds nothing to the bytes, the tally or the seen set, so the measure is as
    // if it did not exist.
    const std::string path = url.string();
    if (std::find(leftOut.begin(), leftOut.end(), path) != leftOut.end()) return 0;
    const bool holdsOne =
        std::any_of(leftOut.begin(), leftOut.end(), [&](const std::string& out) { return liesBelow(out, path); });
    const std::optional<FileMetadata> metadata = holdsOne ? readFileMetadata(url) : std::nullopt;
    std::vector<FolderEntry> entries;
    // Also the way out for a plain file, and for a folder whose metadata or listing cannot be
    // read: the tree measure then decides what the path is worth, 0 if it is missing.
    if (!metadata || !metadata->isDirectory || !readFolderEntries(url, entries))
        return StorageTreeMeasure::walk(url, seen, tally);
    std::int64_t bytes = 0;
    // The folder read here must stay out of `seen`. Its files are handed to the tree measure one
    // by one, and that returns 0 for a file whose parent folder is already in the set, so
    // inserting this folder would lose them all.
    for (const FolderEntry& entry : entries) bytes += walkLeavingOut(url / entry.name, leftOut, seen, tally);
    return bytes;
}
}  // namespace

// Both arguments are joined as text and must not end with a slash, since roots are later compared
// character by character. Roots may nest: ~/.local (tools) holds ~/.local/share (library), which
// holds ~/.local/share/flatpak (apps). familyProbes shares out such nests so that no bytes count
// twice.
StorageFamilyPlaces StorageFamilyPlaces::standard(const std::string& home, const std::string& system)
{
    return StorageFamilyPlaces{
        .home = home,
        .applications = {system + "/var/lib/flatpak", home + "/.local/share/flatpak", system + "/opt",
                         home + "/Applications", system + "/snap"},
        .documents = {home + "/Documents", home + "/Desktop"},
        .media = {home + "/Pictures", home + "/Videos", home + "/Music"},
        .downloads = {home + "/Downloads"},
        .library = {home + "/.config", home + "/.cache", home + "/.local/share", home + "/.local/state",
                    home + "/.var/app"},
        .tools = {system + "/usr/local", home + "/.local"},
    };
}

// The ids are those that familyProbes builds, and the two lists must change together: an id not
// listed here is shown as it stands.
QString StorageScanEngine::familyName(std::string_view id)
{
    if (id == "apps") return u"Applications"_s;
    if (id == "docs") return u"Documents et Bureau"_s;
    if (id == "media") return u"Photos, vidéos, musique"_s;
    if (id == "downloads") return u"Téléchargements"_s;
    if (id == "library") return u"Données d’applications"_s;
    if (id == "tools") return u"Outils installés"_s;
    if (id == "home-other") return u"Vos autres dossiers"_s;
    return QString::fromUtf8(id.data(), static_cast<qsizetype>(id.size()));
}

std::vector<fs::path> StorageScanEngine::otherHomeRoots(const fs::path& home,
                                                        const std::set<std::string, std::less<>>& covered)
{
    std::vector<FolderEntry> entries;
    // A home folder that cannot be listed gives no roots, which leaves "home-other" without any
    // and so unmeasured.
    if (!readFolderEntries(home, entries)) return {};
    std::vector<fs::path> roots;
    for (const FolderEntry& entry : entries) {
        if (covered.contains(entry.name)) continue;
        if (!entry.metadata || !entry.metadata->isDirectory) continue;  // files in the home folder: no family
        roots.push_back(home / entry.name);
    }
    return roots;
}

std::vector<StorageScanEngine::FamilyProbe> StorageScanEngine::familyProbes(const StorageFamilyPlaces& places)
{
    // "home-other" must stay last: its roots are added further down through probes.back(), once
    // those of the other families are known.
    std::vector<FamilyProbe> probes = {
        {"apps", places.applications, {}},
        {"docs", places.documents, {}},
        {"media", places.media, {}},
        {"downloads", places.downloads, {}},
        {"library", places.library, {}},
        {"tools", places.tools, {}},
        {"home-other", {}, {}},
    };
    // The folders directly in the home folder that are roots of another family belong to that family alone.
    const fs::path home(places.home);
    // Only direct children of the home folder are covered. ~/.var/app has ~/.var as its parent, so
    // ".var" is not covered and becomes a root of "home-other"; the loop below then leaves
    // ~/.var/app to "library".
    std::set<std::string, std::less<>> covered;
    for (const FamilyProbe& family : probes)
        for (const std::string& root : family.roots)
            if (fs::path(root).parent_path() == home) covered.insert(fs::path(root).filename().string());
    for (const fs::path& root : otherHomeRoots(home, covered)) probes.back().roots.push_back(root.string());

    // Each family leaves out the roots of others that lie below its own. For "tools", ~/.local
    // leaves out ~/.local/share and ~/.local/state, and also ~/.local/share/flatpak, which belongs
    // to "apps". This needs the complete root lists, hence its place after "home-other" is filled.
    for (FamilyProbe& family : probes) {
        for (const FamilyProbe& other : probes) {
            if (other.id == family.id) continue;
            for (const std::string& inner : other.roots) {
                const bool inside = std::any_of(family.roots.begin(), family.roots.end(),
                                                [&](const std::string& root) { return liesBelow(inner, root); });
                if (inside) family.leftToOthers.push_back(inner);
            }
        }
    }
    return probes;
}

StorageScanEngine::FamilyMeasure StorageScanEngine::measure(const std::vector<fs::path>& urls,
                                                            const std::vector<std::string>& leftOut)
{
    // One seen set and one tally serve all the paths, so a file with hard links under two of them
    // is counted once, for the path measured first. Another family's measure starts with its own
    // set.
    StorageSeenSet seen;
    StorageKindTallyTable tally;
    FamilyMeasure result;
    for (const fs::path& url : urls) {
        const std::int64_t bytes = walkLeavingOut(url, leftOut, seen, tally);
        // Paths that measure nothing do not become parts; this includes left-out folders, which
        // come back as 0.
        if (bytes <= 0) continue;
        const std::optional<FileMetadata> metadata = readFileMetadata(url);
        result.parts.push_back(StorageFamilyPart{.name = url.filename().string(),
                                                 .bytes = bytes,
                                                 .path = url.string(),
                                                 .isDirectory = !metadata || metadata->isDirectory});
    }
    for (const auto& [kind, totals] : tally)
        result.kinds.push_back(StorageKindTally{.kind = kind, .bytes = totals.bytes, .count = totals.count});
    // The tally table is ordered by kind; ties keep that order, as they keep the measured order for parts.
    std::stable_sort(result.kinds.begin(), result.kinds.end(),
                     [](const StorageKindTally& a, const StorageKindTally& b) { return a.bytes > b.bytes; });
    std::stable_sort(result.parts.begin(), result.parts.end(),
                     [](const StorageFamilyPart& a, const StorageFamilyPart& b) { return a.bytes > b.bytes; });
    return result;
}

// Runs on a worker and touches no member of the engine. With several existing roots, each root is
// one part; with a single one, the family is split a level lower.
StorageScanEngine::FamilyProbeResult StorageScanEngine::probe(const FamilyProbe& family)
{
    std::vector<fs::path> existing;
    for (const std::string& root : family.roots)
        if (existsAt(root)) existing.emplace_back(root);
    // No parts at all is not the same as an empty list: storeFamily ignores the first and keeps
    // the old figures, while an empty list is stored as a total of 0.
    if (existing.empty()) return {.id = family.id, .parts = std::nullopt, .kinds = {}};

    std::vector<fs::path> toMeasure;
    if (existing.size() == 1) {
        // One root: its entries are the parts; one that cannot be listed or is empty is a part itself.
        std::vector<FolderEntry> entries;
        if (readFolderEntries(existing.front(), entries) && !entries.empty()) {
            for (const FolderEntry& entry : entries) toMeasure.push_back(existing.front() / entry.name);
        } else {
            toMeasure = existing;
        }
    } else {
        toMeasure = existing;
    }
    FamilyMeasure measured = measure(toMeasure, family.leftToOthers);
    return {.id = family.id, .parts = std::move(measured.parts), .kinds = std::move(measured.kinds)};
}

// The longest root that holds the path wins. A path in ~/.local/share/flatpak lies in roots of
// "tools", "library" and "apps", and goes to "apps". This matches the division made by
// leftToOthers, so a change is measured again in the family that counts it. Between equal roots,
// the first stays.
std::optional<std::string> StorageScanEngine::familyKey(std::string_view path,
                                                        const std::vector<std::pair<std::string, std::string>>& roots)
{
    const std::pair<std::string, std::string>* best = nullptr;
    std::size_t bestLength = 0;
    for (const auto& candidate : roots) {
        const std::string& root = candidate.second;
        const bool inside =
            path == root || (path.size() > root.size() && path.starts_with(root) && path[root.size()] == '/');
        if (!inside) continue;
        const std::size_t length = characterCount(root);
        if (!best || length > bestLength) {
            best = &candidate;
            bestLength = length;
        }
    }
    if (!best) return std::nullopt;
    return best->first;
}

void StorageScanEngine::storeFamily(FamilyProbeResult result)
{
    if (!result.parts) return;  // none of its roots exists: it keeps what it had
    // The sum must be taken before the parts are moved out on the next statement. All three tables
    // are written before the first signal, so a slot reading any of them finds the same
    // measurement.
    m_families[result.id] = std::accumulate(result.parts->begin(), result.parts->end(), std::int64_t{0},
                                            [](std::int64_t sum, const StorageFamilyPart& p) { return sum + p.bytes; });
    m_familyParts[result.id] = std::move(*result.parts);
    m_familyKinds[result.id] = std::move(result.kinds);
    emit familiesChanged();
    emit familyPartsChanged();
    emit familyKindsChanged();
}

void StorageScanEngine::probeFamilies(bool force, Completion then)
{
    // A call during a running measurement starts nothing, even with `force`, and its completion
    // runs at once rather than when that measurement ends.
    if (m_familiesProgress || (!force && m_familiesAreComplete)) {
        if (then) then();
        return;
    }
    const std::vector<FamilyProbe> probes = familyProbes(m_familyPlaces);
    const auto total = static_cast<std::int64_t>(probes.size());
    m_familiesAreComplete = false;
    m_familiesProgress = V5LoadProgress{.done = 0, .total = total, .current = std::nullopt};
    emit familiesProgressChanged();

    // The engine may be destroyed while workers run; their results are then dropped and the
    // completion is not called.
    const QPointer<StorageScanEngine> self(this);
    // Every family's callback holds the same completion, because which one finishes last is not
    // known beforehand.
    auto shared = std::make_shared<Completion>(std::move(then));
    for (const FamilyProbe& family : probes) {
        StorageBackgroundTasks::run(
            StorageBackgroundTasks::Priority::utility, [family] { return probe(family); },
            [self, shared](FamilyProbeResult result) {
                if (!self) return;
                const std::int64_t done = self->m_familiesProgress ? self->m_familiesProgress->done + 1 : 1;
                const std::int64_t total = self->m_familiesProgress ? self->m_familiesProgress->total : done;
                self->m_familiesProgress =
                    V5LoadProgress{.done = done, .total = total, .current = familyName(result.id)};
                emit self->familiesProgressChanged();
                // Stored before the test for the last result, so that the cache is written and the
                // completion called with every family in place. Results may come in any order:
                // with seven probes, the seventh to arrive takes done to 7 and ends the run.
                self->storeFamily(std::move(result));
                if (done < total) return;
                self->m_familiesProgress.reset();
                emit self->familiesProgressChanged();
                self->m_familiesDate = self->m_clock.wallNow();
                self->m_familiesAreComplete = true;
                self->persistCache();
                if (*shared) (*shared)();
            });
    }
}

void StorageScanEngine::reprobeFamilies(const std::vector<fs::path>& urls, Completion then)
{
    // Counted even when none of the paths belongs to a family.
    ++m_gestureCount;
    emit gestureCountChanged();

    std::vector<std::pair<std::string, std::string>> roots;
    for (const FamilyProbe& family : familyProbes(m_familyPlaces))
        for (const std::string& root : family.roots) roots.emplace_back(family.id, root);
    // A set, so that several paths in one family measure it once. Paths outside every root add no
    // key.
    std::set<std::string> keys;
    for (const fs::path& url : urls)
        if (std::optional<std::string> key = familyKey(url.string(), roots)) keys.insert(std::move(*key));
    if (keys.empty()) {
        if (then) then();
        return;
    }
    auto kept = std::make_shared<std::vector<FamilyProbe>>();
    // Families are taken in the order of familyProbes, not in that of the paths. Each is measured
    // whole, with its left-out folders.
    for (FamilyProbe& family : familyProbes(m_familyPlaces))
        if (keys.contains(family.id)) kept->push_back(std::move(family));
    reprobeNext(std::move(kept), 0, std::move(then));
}

// Measures one family at a time: each result is stored before the next probe starts, and `then` is
// passed along until the index reaches the end. If the engine goes away, the chain stops there
// without calling it.
void StorageScanEngine::reprobeNext(std::shared_ptr<std::vector<FamilyProbe>> probes, std::size_t index,
                                    Completion then)
{
    if (index >= probes->size()) {
        if (then) then();
        return;
    }
    const QPointer<StorageScanEngine> self(this);
    // The worker gets its own copy of the family, while the shared list is kept alive by the
    // callback. The lambda is mutable so that it can move the list and the completion on to the
    // next step.
    StorageBackgroundTasks::run(
        StorageBackgroundTasks::Priority::utility, [family = (*probes)[index]] { return probe(family); },
        [self, probes, index, then = std::move(then)](FamilyProbeResult result) mutable {
            if (!self) return;
            self->storeFamily(std::move(result));
            self->reprobeNext(std::move(probes), index + 1, std::move(then));
        });
}
