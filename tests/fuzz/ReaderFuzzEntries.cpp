#include "ReaderFuzzEntries.h"

#include "Archives/ZipArchives.h"
#include "Calendar/IcalCalendarStore.h"
#include "Defaults/Defaults.h"
#include "Documents/BoundedDocumentReader.h"
#include "Documents/DocumentAnswers.h"
#include "Documents/DocumentDecoders.h"
#include "Ipc/AgentWire.h"
#include "Json/Json.h"
#include "SystemMetrics.h"
#include "Trash/FreedesktopTrash.h"
#include "UpdateFeed.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QTimeZone>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include <malloc.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// A private folder of this process, made once and removed at its end; `name` below it is emptied for each input.
fs::path scratch(const char* name)
{
    struct Root {
        fs::path path;
        Root()
        {
            std::string pattern = (fs::temp_directory_path() / "orvanel-fuzz-XXXXXX").string();
            if (!::mkdtemp(pattern.data())) std::abort();
            path = pattern;
        }
        ~Root()
        {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    };
    static const Root root;
    const fs::path folder = root.path / name;
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    if (ec) std::abort();
    return folder;
}

void writeFile(const fs::path& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) std::abort();
}

template <class T> bool roundTrips(std::string_view bytes)
{
    const auto decoded = StrictJson::decode<T>(bytes);
    if (!decoded) return true;
    const auto encoded = StrictJson::encode(*decoded);  // decoded numbers are finite, so encoding must work
    if (!encoded) return false;
    const auto again = StrictJson::decode<T>(*encoded);
    return again && *again == *decoded;
}

// `path` without a trailing separator: weakly_canonical keeps the one of a target such as "absent/../", whose last
// element is then empty, and the folder it names would compare unequal to itself.
fs::path withoutTrailingSeparator(const fs::path& path)
{
    return path.has_filename() || !path.has_relative_path() ? path : path.parent_path();
}

// Whether `path` lies strictly below `root`.
bool isInside(const fs::path& given, const fs::path& root)
{
    const fs::path path = withoutTrailingSeparator(given);
    const fs::path relative = path.lexically_relative(root);
    return !relative.empty() && relative != "." && *relative.begin() != "..";
}

// A picture as the child program carries it: the decoders' own picture through the answer's form.
std::optional<QImage> asCarried(const std::optional<QImage>& image)
{
    if (!image) return std::nullopt;
    return DocumentAnswers::readPicture(DocumentAnswers::picture(*image).toStdString());
}

// The child's readings within their caps: each ends within its time and the slack of starting and stopping the
// child. Only they are timed: the same decoding again in this process, under the sanitizers, takes many times as
// long, and longer still on a loaded machine.
class ChildReadings {
public:
    explicit ChildReadings(BoundedDocumentReader::Caps caps) : caps(caps) {}
    template <class Read> auto operator()(const Read& read)
    {
        const auto started = std::chrono::steady_clock::now();
        auto reading = read(caps);
        if (std::chrono::steady_clock::now() - started > caps.time + std::chrono::seconds(10)) late = true;
        return reading;
    }
    const BoundedDocumentReader::Caps caps;
    bool late = false;
};

// One picture reading of the child against the decoder's own in this process.
bool pictureAgrees(BoundedDocumentReader::PictureKind kind, const QString& path, int pixels, ChildReadings& child,
                   const std::function<std::optional<QImage>()>& here)
{
    using BoundedDocumentReader::Outcome;
    const BoundedDocumentReader::PictureReading read =
        child([&](auto caps) { return BoundedDocumentReader::picture(kind, path, pixels, caps); });
    if (read.outcome == Outcome::stopped) return true;  // past the caps: what they are for
    if (read.outcome == Outcome::refused) return !here();
    if (read.picture.isNull() || read.picture.width() > pixels || read.picture.height() > pixels) return false;
    const std::optional<QImage> own = asCarried(here());
    return own && *own == read.picture;
}

// The same for a picture reduced for analysis.
bool reductionAgrees(const QString& path, const QByteArray& data, bool isHeif, ChildReadings& child)
{
    using BoundedDocumentReader::Outcome;
    const BoundedDocumentReader::ReductionReading read =
        child([&](auto caps) { return BoundedDocumentReader::reduction(path, isHeif, caps); });
    if (read.outcome == Outcome::stopped) return true;
    const std::optional<DocumentDecoders::Reduction> own = DocumentDecoders::reduction(data, isHeif);
    if (read.outcome == Outcome::refused) return !own;
    const QImage& image = read.reduction.image;
    if (!own || image.isNull() || std::max(image.width(), image.height()) > DocumentDecoders::kLongestReducedSide)
        return false;
    return asCarried(own->image) == image && own->originalSize == read.reduction.originalSize &&
           own->hasCameraMake == read.reduction.hasCameraMake;
}

}  // namespace

namespace ReaderFuzz {

bool sampleRecords(std::string_view bytes)
{
    return roundTrips<SystemMetrics>(bytes) && roundTrips<std::vector<SystemMetrics>>(bytes) &&
           roundTrips<std::optional<SystemMetrics>>(bytes);
}

bool agentFrames(std::string_view bytes)
{
    AgentFrameReader reader(AgentWire::kAgentReadLimit);
    AgentFrame frame;
    std::size_t at = 0;
    std::size_t piece = 1;  // pieces of 1, 3, 7... bytes: a frame is cut anywhere
    for (;;) {
        const AgentFrameReader::Status status = reader.next(frame);
        if (status == AgentFrameReader::Status::invalid) {
            reader.append(bytes.substr(at));
            return reader.next(frame) == AgentFrameReader::Status::invalid;
        }
        if (status == AgentFrameReader::Status::needMore) {
            if (at == bytes.size()) return true;
            const std::size_t length = std::min(piece, bytes.size() - at);
            reader.append(bytes.substr(at, length));
            at += length;
            piece = piece * 2 + 1;
            continue;
        }
        if (frame.payload.size() + AgentWire::kMinFrameLength > AgentWire::kAgentReadLimit) return false;
        if (frame.kind == FrameKind::hello) {
            if (const auto name = AgentWire::decodeHello(frame.payload);
                name && AgentWire::encodeHello(*name) != frame.payload)
                return false;
            continue;
        }
        if (frame.kind == FrameKind::reply) {
            for (const WireType type :
                 {WireType::integer, WireType::float64, WireType::bytes, WireType::text, WireType::boolean})
                if (const auto value = AgentWire::decodeValue(frame.payload, type);
                    value && AgentWire::encodeValue(*value) != frame.payload)
                    return false;
            continue;
        }
        if (const auto message = AgentWire::decodeMessage(frame.kind, frame.payload);
            message && AgentWire::encodeMessage(message->selector, message->arguments) != frame.payload)
            return false;
    }
}

bool settingsFile(std::string_view bytes)
{
    const fs::path folder = scratch("settings");
    writeFile(folder / "defaults.json", bytes);
    std::vector<std::string> keys;
    std::vector<nlohmann::json> values;
    {
        const Defaults first(Defaults::kStandardSuite, folder);
        keys = first.keys();
        for (const std::string& key : keys) {
            // Every typed reader answers, or reads the value as absent.
            (void)first.boolValue(key);
            (void)first.numberValue(key);
            (void)first.wholeNumberValue(key);
            (void)first.stringValue(key);
            (void)first.stringArrayValue(key);
            (void)first.boolReading(key);
            const auto value = first.value(key);
            if (!value) return false;
            values.push_back(*value);
        }
    }
    const Defaults again(Defaults::kStandardSuite, folder);
    if (again.keys() != keys) return false;
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (again.value(keys[i]) != values[i]) return false;
    return true;
}

bool trashInfo(std::string_view bytes)
{
    // The same file in the home Trash and in both kinds of volume Trash. A volume's Trash names only places on that
    // volume, below its top folder; the home one names any absolute path.
    const fs::path root = scratch("trash");
    const struct {
        fs::path trash;
        fs::path top;
        bool volume;
    } places[] = {
        {root / "data/Trash", root / "data", false},
        {root / "volume/.Trash-1000", root / "volume", true},
        {root / "shared/.Trash/1000", root / "shared", true},
    };
    for (const auto& place : places) {
        fs::create_directories(place.trash / "info");
        writeFile(place.trash / "info/item.trashinfo", bytes);
        const auto read = FreedesktopTrash::readTrashInfo(place.trash / "info/item.trashinfo");
        if (!read) continue;
        const fs::path& path = read->originalPath;
        if (!path.is_absolute() || path.native().find('\0') != std::string::npos) return false;
        for (const fs::path& part : path)
            if (part == ".." || part == ".") return false;
        if (place.volume && !isInside(path, place.top)) return false;
    }
    return true;
}

bool calendarText(std::string_view bytes)
{
    const std::string text(bytes);
    const QTimeZone paris("Europe/Paris");
    const Date start = Date::fromUnix(1'790'000'000);  // a Monday of 2026
    const Date end = Date::fromUnix(start.toUnix() + 7 * 86400.0);
    const auto events = IcalCalendarStore::eventsOfText(text, start, end, std::nullopt, paris);
    if (events.size() > static_cast<std::size_t>(IcalCalendarStore::kMaxOccurrencesPerRead)) return false;
    for (const CalendarEvent& event : events) {
        if (event.start && !(*event.start < end)) return false;
        // The later of its two ends reaches the week (a damaged end may come before the start).
        std::optional<Date> last = event.end ? event.end : event.start;
        if (event.start && last && *last < *event.start) last = event.start;
        if (last && *last < start) return false;
    }
    (void)IcalCalendarStore::remindersOfText(text, std::nullopt, paris);
    (void)IcalCalendarStore::parseColour(text.substr(0, 64));
    return true;
}

bool updateFeed(std::string_view bytes)
{
    const auto parsed = UpdateFeed::parse(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    const UpdateFeed* feed = std::get_if<UpdateFeed>(&parsed);
    if (!feed) return true;
    if (feed->items.empty()) return false;
    const UpdateFeedItem& newest = feed->newest();
    for (const UpdateFeedItem& item : feed->items) {
        if (item.version.isEmpty()) return false;
        if (!item.page.isEmpty() && item.page.scheme() != u"http" && item.page.scheme() != u"https") return false;
        const int newer = UpdateFeed::compareVersions(newest.version, item.version);
        const int older = UpdateFeed::compareVersions(item.version, newest.version);
        if (newer < 0 || (newer > 0) != (older < 0)) return false;
    }
    return true;
}

bool archiveLinks(std::string_view bytes)
{
    static const std::unique_ptr<ZipArchives> archives =
        ZipArchives::inProcess({.entries = 1000, .bytes = 16 << 20, .ratio = 200, .ratioGrace = 1 << 20});
    const fs::path folder = scratch("archive");
    const fs::path archive = folder / "input";
    const fs::path into = folder / "out";
    writeFile(archive, bytes);
    fs::create_directory(into);
    (void)archives->extract(QString::fromStdString(archive.string()), QString::fromStdString(into.string()));

    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.path() != archive && entry.path() != into) return false;
    const fs::path root = fs::canonical(into);
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(into, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        struct stat status {};
        if (::lstat(it->path().c_str(), &status) != 0) return false;
        if (!S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode) && !S_ISLNK(status.st_mode)) return false;
        if (status.st_mode & (S_ISUID | S_ISGID)) return false;
        if (!S_ISLNK(status.st_mode)) continue;
        const fs::path target = fs::read_symlink(it->path());
        std::error_code resolving;
        const fs::path reached = withoutTrailingSeparator(
            fs::weakly_canonical(target.is_absolute() ? target : it->path().parent_path() / target, resolving));
        if (resolving) continue;  // a loop of links leads nowhere
        if (!isInside(reached, root) && reached != root) return false;
    }
    return !ec;
}

}  // namespace ReaderFuzz

namespace ReaderFuzz {

bool documentReaders(std::string_view bytes)
{
    using BoundedDocumentReader::Outcome;
    using BoundedDocumentReader::PictureKind;
    // Caps well below the product's: what the child read within them is decoded again here under the sanitizers
    // (which take two to three times the memory and the time), and a reading past them costs the fuzzer little.
    ChildReadings child({std::size_t(96) << 20, std::chrono::seconds(1)});
    // Memory comes zeroed here as in the child (a build under the address sanitizer does so by its options), so a
    // picture cut short, whose decoder leaves its missing rows as allocated, decodes alike in both.
    static const bool zeroed = ::mallopt(M_PERTURB, 0xff) == 1;
    (void)zeroed;
    // The image readers' warnings about damaged files, one per input, would drown the fuzzer's own report.
    static const QtMessageHandler quiet =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    (void)quiet;
    constexpr int kCharacters = 4096, kPages = 8, kPixels = 96;
    const QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    // Poppler looks for its header in the first kilobyte.
    const bool isPdf = data.left(1024).contains("%PDF");
    const fs::path file = scratch("documents") / (isPdf ? "input.pdf" : "input");
    writeFile(file, bytes);
    const QString path = QString::fromStdString(file.string());

    if (!isPdf) {
        return pictureAgrees(PictureKind::picture, path, kPixels, child,
                             [&] { return DocumentDecoders::picture(data, QByteArray(), kPixels); }) &&
               pictureAgrees(PictureKind::heif, path, kPixels, child,
                             [&] { return DocumentDecoders::heif(data, kPixels); }) &&
               reductionAgrees(path, data, false, child) && reductionAgrees(path, data, true, child) && !child.late;
    }
    const BoundedDocumentReader::PagesReading pages =
        child([&](auto caps) { return BoundedDocumentReader::pdfPages(path, kCharacters, kPages, caps); });
    if (pages.outcome == Outcome::refused && DocumentDecoders::pdfPages(data, kCharacters, kPages)) return false;
    if (pages.outcome == Outcome::read) {
        if (pages.pages.size() > std::size_t(kPages)) return false;
        // Only the last page may bring the kept text to the limit.
        qint64 kept = 0;
        for (std::size_t i = 0; i + 1 < pages.pages.size(); ++i)
            if (pages.pages[i]) kept += DocumentDecoders::characters(pages.pages[i]->trimmed());
        if (kept >= kCharacters) return false;
        if (DocumentDecoders::pdfPages(data, kCharacters, kPages) != pages.pages) return false;
    }
    return pictureAgrees(PictureKind::pdfFirstPage, path, kPixels, child,
                         [&] { return DocumentDecoders::pdfFirstPage(data, kPixels); }) &&
           !child.late;
}

}  // namespace ReaderFuzz
