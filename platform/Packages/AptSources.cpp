/*
 * Works out which packages come from the distribution itself by matching apt's downloaded indexes
 * to the sources that published them. AptAvailability::read lists the folder, pairs each index
 * with its Release file, decompresses the index in pieces into a PackagesIndexReader, and files
 * the versions of the wanted packages by publisher. isFromDistribution and newestOffered then
 * answer from those lists without touching the disk. The distribution's identity has to be parsed
 * first, since both the reading and the maintainer fallback compare against its lower-cased ids
 * and domain.
 */
#include "AptSources.h"

#include "DebianVersions.h"
#include "DpkgRecords.h"
#include "Files/FileContents.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <iterator>
#include <map>
#include <memory>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string_view trimmed(std::string_view text)
{
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string lowered(std::string_view text)
{
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// os-release(5) values may be quoted, with shell-style backslash escapes inside double quotes.
std::string unquoted(std::string_view value)
{
    // The length check keeps a lone quote character from being taken as both the opening and the
    // closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        const char quote = value.front();
        value = value.substr(1, value.size() - 2);
        std::string out;
        for (std::size_t i = 0; i < value.size(); ++i) {
            // Drops the backslash and keeps the character after it. Inside single quotes, or as
            // the last character, a backslash stays.
            if (quote == '"' && value[i] == '\\' && i + 1 < value.size()) ++i;
            out += value[i];
        }
        return out;
    }
    return std::string(value);
}

std::vector<std::string> words(std::string_view text)
{
    std::vector<std::string> out;
    while (!text.empty()) {
        const std::size_t start = text.find_first_not_of(" \t");
        if (start == std::string_view::npos) break;
        text.remove_prefix(start);
        const std::size_t end = text.find_first_of(" \t");
        out.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end);
    }
    return out;
}

std::string hostOf(std::string_view url)
{
    const std::size_t scheme = url.find("://");
    if (scheme == std::string_view::npos) return {};
    url.remove_prefix(scheme + 3);
    url = url.substr(0, url.find_first_of("/:?#"));
    std::string host = lowered(url);
    // With the prefix left in, isDistributionMaintainer would accept just the www host and names
    // below it.
    if (host.starts_with("www.")) host.erase(0, 4);
    return host;
}

// A Release file lists an archive's indexes: a few hundred KiB for the largest archives.
constexpr std::size_t kMaxReleaseBytes = 16 << 20;

std::optional<std::string> readWhole(const fs::path& file) { return smallFileBytes(file, kMaxReleaseBytes); }

bool contains(const std::vector<std::string>& list, const std::string& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

struct ArchiveFree {
    void operator()(archive* handle) const noexcept { archive_read_free(handle); }
};

}  // namespace

DistributionIdentity parseDistributionIdentity(std::string_view osRelease)
{
    DistributionIdentity identity;
    std::string id;
    std::vector<std::string> like;
    while (!osRelease.empty()) {
        const std::size_t end = osRelease.find('\n');
        const std::string_view line = trimmed(osRelease.substr(0, end));
        osRelease.remove_prefix(end == std::string_view::npos ? osRelease.size() : end + 1);
        const std::size_t equals = line.find('=');
        if (line.empty() || line.front() == '#' || equals == std::string_view::npos) continue;
        const std::string_view key = line.substr(0, equals);
        const std::string value = unquoted(trimmed(line.substr(equals + 1)));
        if (key == "NAME" && !value.empty()) {
            identity.name = value;
        } else if (key == "ID") {
            id = lowered(value);
        } else if (key == "ID_LIKE") {
            like = words(lowered(value));
        } else if (key == "HOME_URL") {
            identity.domain = hostOf(value);
        }
    }
    // ID goes first wherever its line stood, and repeats are dropped: ID=foo with ID_LIKE="debian
    // foo" gives foo, debian. A missing ID adds no empty entry.
    if (!id.empty()) identity.ids.push_back(id);
    for (std::string& word : like)
        if (!contains(identity.ids, word)) identity.ids.push_back(std::move(word));
    return identity;
}

std::string releaseOrigin(std::string_view release)
{
    while (!release.empty()) {
        const std::size_t end = release.find('\n');
        const std::string_view line = release.substr(0, end);
        release.remove_prefix(end == std::string_view::npos ? release.size() : end + 1);
        // The first line that starts with the field name decides, and the name must stand in the
        // first column. Trimming also takes off a carriage return.
        if (line.starts_with("Origin:")) return std::string(trimmed(line.substr(7)));
    }
    return {};
}

bool isNotAutomatic(std::string_view release)
{
    while (!release.empty()) {
        const std::size_t end = release.find('\n');
        const std::string_view line = release.substr(0, end);
        release.remove_prefix(end == std::string_view::npos ? release.size() : end + 1);
        // A text without this field falls through to false, so its source counts as automatic.
        if (line.starts_with("NotAutomatic:")) return lowered(trimmed(line.substr(13))) == "yes";
    }
    return false;
}

bool isDistributionOrigin(std::string_view origin, const DistributionIdentity& distribution)
{
    const std::vector<std::string> parts = words(origin);
    return !parts.empty() && contains(distribution.ids, lowered(parts.front()));
}

bool isDistributionMaintainer(std::string_view maintainer, const DistributionIdentity& distribution)
{
    if (distribution.domain.empty()) return false;
    const std::string domain = maintainerDomain(maintainer);
    // The added dot lets real subdomains match, but not a longer domain that merely ends in the
    // same letters.
    return domain == distribution.domain || domain.ends_with('.' + distribution.domain);
}

std::optional<std::string> releaseFileFor(std::string_view indexName, const std::vector<std::string>& releaseNames)
{
    std::optional<std::string> best;
    std::size_t bestLength = 0;
    for (const std::string& release : releaseNames) {
        std::string_view base = release;
        // Tested before "Release", which is also an ending of "InRelease"; the other way round the
        // base would keep a stray "In" and match no index.
        if (base.ends_with("InRelease"))
            base.remove_suffix(9);
        else if (base.ends_with("Release"))
            base.remove_suffix(7);
        else
            continue;
        // The base keeps its final underscore, so "host_dists_stable_InRelease" gives
        // "host_dists_stable_", which begins "host_dists_stable_main_binary-amd64_Packages" but
        // not an index of "stable-updates". On equal lengths the earlier name stays.
        if (base.empty() || !indexName.starts_with(base) || base.size() <= bestLength) continue;
        best = release;
        bestLength = base.size();
    }
    return best;
}

// Cuts the stream into lines wherever the pieces happen to break. After "Pack" the start waits in
// m_partial, and a following "age: foo" with its line feed completes it to "Package: foo". Pieces
// must come in file order, and finish() must follow the last one.
void PackagesIndexReader::feed(std::string_view text)
{
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) {
            m_partial.append(text);
            return;
        }
        // A line that lies whole within the piece is passed on as a view, without a copy.
        if (m_partial.empty()) {
            line(text.substr(0, end));
        } else {
            m_partial.append(text.substr(0, end));
            line(m_partial);
            m_partial.clear();
        }
        text.remove_prefix(end + 1);
    }
}

void PackagesIndexReader::finish()
{
    if (!m_partial.empty()) {
        const std::string last = std::move(m_partial);
        m_partial.clear();
        line(last);
    }
    // The empty line closes the last paragraph when the text does not end with one. If it does,
    // the name is already cleared and nothing is reported twice.
    line({});
}

void PackagesIndexReader::line(std::string_view text)
{
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    if (text.empty()) {
        // A blank line ends a paragraph, which is reported when it had both fields. Clearing them
        // afterwards keeps a paragraph without a Version from taking the one before it. The views
        // passed to m_visit point into these members, so the visitor must copy what it keeps.
        if (!m_name.empty() && !m_version.empty()) m_visit(m_name, m_version);
        m_name.clear();
        m_version.clear();
    } else if (text.starts_with("Package:")) {
        m_name = trimmed(text.substr(8));
    } else if (text.starts_with("Version:")) {
        m_version = trimmed(text.substr(8));
    }
}

bool readDecompressed(const fs::path& file, const std::function<void(std::string_view)>& sink)
{
    const std::unique_ptr<archive, ArchiveFree> reader(archive_read_new());
    if (!reader) return false;
    archive_read_support_filter_all(reader.get());
    // The raw format presents the decompressed stream as a single entry, so one header read is
    // enough. It does not accept empty input, which is why the empty format is enabled too.
    archive_read_support_format_raw(reader.get());
    archive_read_support_format_empty(reader.get());
    if (archive_read_open_filename(reader.get(), file.c_str(), 1 << 16) != ARCHIVE_OK) return false;
    archive_entry* entry = nullptr;
    const int header = archive_read_next_header(reader.get(), &entry);
    if (header == ARCHIVE_EOF) return true;  // an empty file
    if (header != ARCHIVE_OK) return false;
    std::array<char, 1 << 16> buffer{};
    for (;;) {
        const la_ssize_t count = archive_read_data(reader.get(), buffer.data(), buffer.size());
        // A damaged file can fail here after earlier pieces have gone to the sink, so a false
        // result does not mean that nothing was delivered.
        if (count < 0) return false;
        if (count == 0) return true;
        // The view is valid during this call alone, as the next read overwrites the buffer.
        sink(std::string_view(buffer.data(), static_cast<std::size_t>(count)));
    }
}

AptAvailability AptAvailability::read(const fs::path& lists, const DistributionIdentity& distribution,
                                      const std::unordered_set<std::string>& wanted)
{
    AptAvailability availability;
    std::vector<std::string> releases, indexes;
    std::error_code error;
    // A folder that cannot be opened leaves both lists empty, so the result has no versions and
    // indexesRead stays false.
    for (fs::directory_iterator it(lists, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        const std::string name = it->path().filename().string();
        if (name.ends_with("_InRelease") || name.ends_with("_Release"))
            releases.push_back(name);
        else if (name.ends_with("_Packages") || name.find("_Packages.") != std::string::npos)
            indexes.push_back(name);
    }
    // Directory order is arbitrary; sorting makes the order of the collected versions repeatable.
    std::sort(indexes.begin(), indexes.end());

    // The defaults serve an index without a Release file: its versions count as someone else's and
    // as automatic. A Release file that cannot be read gives the same facts.
    struct ReleaseFacts {
        bool isDistribution = false;
        bool automatic = true;
    };
    // One Release file usually covers several indexes, one for each component and architecture, so
    // its facts are kept after the first read.
    std::map<std::string, ReleaseFacts> releaseFacts;
    for (const std::string& index : indexes) {
        ReleaseFacts facts;
        if (const std::optional<std::string> release = releaseFileFor(index, releases)) {
            auto known = releaseFacts.find(*release);
            if (known == releaseFacts.end()) {
                const std::optional<std::string> text = readWhole(lists / *release);
                ReleaseFacts read;
                read.isDistribution = text && isDistributionOrigin(releaseOrigin(*text), distribution);
                read.automatic = !text || !isNotAutomatic(*text);
                known = releaseFacts.emplace(*release, read).first;
            }
            facts = known->second;
        }
        PackagesIndexReader reader([&](std::string_view name, std::string_view version) {
            const auto found = wanted.find(std::string(name));
            if (found == wanted.end()) return;
            // The entry is created here, when a version is about to be stored, so a name found in
            // byName has at least one version from the distribution or from others.
            Versions& versions = availability.byName[*found];
            (facts.isDistribution ? versions.fromDistribution : versions.fromOthers).emplace_back(version);
            if (facts.automatic) versions.automatic.emplace_back(version);
        });
        const bool whole = readDecompressed(lists / index, [&](std::string_view piece) { reader.feed(piece); });
        reader.finish();
        // One index read to its end is enough. Versions gathered from an index that broke off stay
        // in byName, but do not set the flag.
        availability.indexesRead = availability.indexesRead || whole;
    }
    return availability;
}

bool AptAvailability::isFromDistribution(const std::string& name, const std::string& version,
                                         std::string_view maintainer, const DistributionIdentity& distribution) const
{
    if (indexesRead) {
        const auto found = byName.find(name);
        if (found != byName.end()) {
            const Versions& versions = found->second;
            // The distribution is asked first, so a version that both it and another source offer
            // counts as the distribution's. Both tests compare the exact text.
            if (contains(versions.fromDistribution, version)) return true;
            if (contains(versions.fromOthers, version)) return false;
            // A version only the distribution offered once: older than what it offers now. A newer one is someone
            // else's build under the distribution's name, whose maintainer tells.
            if (versions.fromOthers.empty()) {
                // An installed 1.0-1 with 1.0-2 on offer compares as -1 and is accepted; 1.0-3 is
                // newer than the offer and goes on to the maintainer check.
                const bool older = std::any_of(
                    versions.fromDistribution.begin(), versions.fromDistribution.end(),
                    [&](const std::string& offered) { return DebianVersions::compare(version, offered) <= 0; });
                if (older) return true;
            }
            // Here other sources offer the name and the distribution does not, so the maintainer's
            // address is not consulted.
            if (versions.fromDistribution.empty()) return false;
        }
    }
    // Reached when no index was read whole, when no source has the name, when both kinds of source
    // have it at other versions, or when the version is newer than each one the distribution
    // offers.
    return isDistributionMaintainer(maintainer, distribution);
}

// Goes through the whole list because it is in index order, not version order. A package offered
// by non-automatic sources alone has an entry with an empty list and also gives nullopt.
std::optional<std::string> AptAvailability::newestOffered(const std::string& name) const
{
    const auto found = byName.find(name);
    if (found == byName.end()) return std::nullopt;
    std::optional<std::string> newest;
    for (const std::string& version : found->second.automatic)
        if (!newest || DebianVersions::compare(version, *newest) > 0) newest = version;
    return newest;
}
