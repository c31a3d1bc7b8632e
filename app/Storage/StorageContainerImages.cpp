/*
 * Lists the container tool's images as storage items and removes chosen ones through that same
 * tool. `list` runs the tool by way of the CommandRunner, picks a reader by the tool's file name
 * and sorts what the reader built; the two readers work on text alone and start no command. Each
 * item carries the id, reference and the `dangling` and `inUse` flags that `remove` later decides
 * by, so the items given to it have to come from a listing. A failed listing gives no items, and a
 * failed removal only adds to the receipt's count.
 */
#include "StorageContainerImages.h"

#include "StorageCategoryScanners.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

// A line that is not a JSON object gives an empty object, whose fields read as empty strings;
// `readDocker` then drops it for its empty id and goes on with the next line.
QJsonObject objectOf(std::string_view line)
{
    QJsonParseError error{};
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray(line.data(), static_cast<qsizetype>(line.size())), &error);
    return error.error == QJsonParseError::NoError && document.isObject() ? document.object() : QJsonObject();
}

// "2023-10-02 12:00:00 +0200 CEST": the date, the time and the offset; the zone's name is left.
std::optional<Date> dockerDate(const QString& text)
{
    const QStringList parts = text.split(u' ', Qt::SkipEmptyParts);
    // The length test also guards the reads below: the sign at 0, the hours at 1 and 2, the
    // minutes at 3 and 4.
    if (parts.size() < 3 || parts[2].size() != 5) return std::nullopt;
    const QString& offset = parts[2];
    bool hoursOk = false, minutesOk = false;
    const int hours = offset.mid(1, 2).toInt(&hoursOk), minutes = offset.mid(3, 2).toInt(&minutesOk);
    if (!hoursOk || !minutesOk || (offset[0] != u'+' && offset[0] != u'-')) return std::nullopt;
    // "+0200" gives 2 * 3600 = 7200, "-0330" gives -(3 * 3600 + 30 * 60) = -12600.
    const int seconds = (offset[0] == u'-' ? -1 : 1) * (hours * 3600 + minutes * 60);
    QDateTime when = QDateTime::fromString(parts[0] + u' ' + parts[1], QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!when.isValid()) return std::nullopt;
    // Keeps the date and clock time and changes only the offset they are read in: 12:00:00 at
    // +0200 becomes 10:00:00 UTC. It has to come before the conversion to seconds, which would
    // otherwise use this machine's own zone.
    when.setOffsetFromUtc(seconds);
    return Date::fromUnix(static_cast<double>(when.toSecsSinceEpoch()));
}

StorageItem itemOf(std::string id, QString reference, bool dangling, bool inUse, std::int64_t size,
                   std::optional<Date> created)
{
    // The initialisers run in the order written, so `url` copies the text of `reference` before
    // the last one moves it away. Here `url` holds an image reference, not a place on disk.
    return StorageItem{
        .url = std::filesystem::path(reference.toStdString()),
        .sizeBytes = std::max<std::int64_t>(0, size),
        .modifiedDate = created,
        .containerImage = StorageContainerImage{
            .id = std::move(id), .reference = std::move(reference), .dangling = dangling, .inUse = inUse}};
}

// Whether a container's image, as `ps` names it, is this one: its reference, its repository (the "latest" tag
// implied), or the start of its id.
bool names(const std::string& used, const std::string& id, const std::string& repository, const std::string& tag)
{
    if (used.empty()) return false;
    if (!repository.empty() && repository != "<none>") {
        if (used == repository + ':' + tag) return true;
        if (tag == "latest" && used == repository) return true;
    }
    // Both sides lose the "sha256:" prefix, so a full and a shortened id can meet. At least 12
    // characters are asked for, so that a short image name made of hex digits is not taken for the
    // start of an id.
    const std::string bare = id.starts_with("sha256:") ? id.substr(7) : id;
    const std::string usedBare = used.starts_with("sha256:") ? used.substr(7) : used;
    return usedBare.size() >= 12 && bare.starts_with(usedBare);
}

// Stable, so items of equal size, such as several tags of one image, keep the order of the
// listing.
void largestFirst(std::vector<StorageItem>& items)
{
    std::stable_sort(items.begin(), items.end(),
                     [](const StorageItem& a, const StorageItem& b) { return a.sizeBytes > b.sizeBytes; });
}

std::vector<std::string> lines(std::string_view text)
{
    std::vector<std::string> out;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // Without a further newline `end` is npos and this takes the whole rest, so an
        // unterminated last line counts too: "a\r\n\nb" gives "a" and "b".
        std::string_view line = text.substr(0, end);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
        if (!line.empty()) out.emplace_back(line);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    return out;
}

}  // namespace

namespace StorageContainerImages {

// Only the file name decides, not the folder: "/usr/bin/podman-remote" is one,
// "/opt/podman/docker" is not.
bool isPodman(const std::filesystem::path& tool) { return tool.filename().string().starts_with("podman"); }

std::vector<StorageItem> readDocker(std::string_view listing, const std::vector<std::string>& containerImages)
{
    std::vector<StorageItem> items;
    for (const std::string& line : lines(listing)) {
        const QJsonObject image = objectOf(line);
        const std::string id = image.value(QStringLiteral("ID")).toString().toStdString();
        if (id.empty()) continue;
        const std::string repository = image.value(QStringLiteral("Repository")).toString().toStdString();
        const std::string tag = image.value(QStringLiteral("Tag")).toString().toStdString();
        const bool dangling = (repository.empty() || repository == "<none>") && (tag.empty() || tag == "<none>");
        const bool inUse = std::any_of(containerImages.begin(), containerImages.end(),
                                       [&](const std::string& used) { return names(used, id, repository, tag); });
        const QString reference = dangling ? QStringLiteral("<none>:<none>")
                                           : QString::fromStdString(repository) + u':' + QString::fromStdString(tag);
        // The size comes from the tool's rounded text, "1.5GB" giving 1,500,000,000, and is 0 when
        // it does not read.
        items.push_back(itemOf(
            id, reference, dangling, inUse,
            StorageCategoryScanners::parseDockerSize(image.value(QStringLiteral("Size")).toString().toStdString()),
            dockerDate(image.value(QStringLiteral("CreatedAt")).toString())));
    }
    return items;
}

std::vector<StorageItem> readPodman(std::string_view listing)
{
    QJsonParseError error{};
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray(listing.data(), static_cast<qsizetype>(listing.size())), &error);
    // Unlike Docker's one object per line, this listing is a single array, so one syntax error
    // loses all of it.
    if (error.error != QJsonParseError::NoError || !document.isArray()) return {};
    std::vector<StorageItem> items;
    for (const QJsonValue& value : document.array()) {
        const QJsonObject image = value.toObject();
        const std::string id = image.value(QStringLiteral("Id")).toString().toStdString();
        if (id.empty()) continue;
        const double size = image.value(QStringLiteral("Size")).toDouble(0);
        // The bound stays just below the 64-bit maximum of about 9.22e18, since converting a
        // larger double is undefined.
        const std::int64_t bytes = size > 0 && size < 9.2e18 ? static_cast<std::int64_t>(size) : 0;
        const double created = image.value(QStringLiteral("Created")).toDouble(-1);
        // A missing date reads as -1 and leaves the item undated.
        const std::optional<Date> date = created >= 0 ? std::optional(Date::fromUnix(created)) : std::nullopt;
        const bool inUse = image.value(QStringLiteral("Containers")).toInt(0) > 0;
        const QJsonArray tags = image.value(QStringLiteral("RepoTags")).toArray();
        if (tags.isEmpty() || image.value(QStringLiteral("Dangling")).toBool(false)) {
            items.push_back(itemOf(id, QStringLiteral("<none>:<none>"), true, inUse, bytes, date));
            continue;
        }
        // One item per tag, all with the same id and size, so that each tag can be chosen by
        // itself.
        for (const QJsonValue& tag : tags) items.push_back(itemOf(id, tag.toString(), false, inUse, bytes, date));
    }
    return items;
}

std::vector<StorageItem> list(const std::filesystem::path& tool, CommandRunner& runner)
{
    std::vector<StorageItem> items;
    if (isPodman(tool)) {
        const CommandResult images = runner.run({tool.string(), "images", "--format", "json"}, kListTimeout);
        if (images.timedOut || images.exitStatus != 0) return {};
        items = readPodman(images.out);
    } else {
        const CommandResult images =
            runner.run({tool.string(), "image", "ls", "--no-trunc", "--format", "{{json .}}"}, kListTimeout);
        if (images.timedOut || images.exitStatus != 0) return {};
        // Without the containers' list no image can be said unused: all of them then count as used.
        const CommandResult containers =
            runner.run({tool.string(), "ps", "-a", "--no-trunc", "--format", "{{.Image}}"}, kListTimeout);
        // When this is false, whatever `ps` did print is still matched, but the loop below
        // overrides the outcome, and `remove` then refuses every one of these items.
        const bool known = !containers.timedOut && containers.exitStatus == 0;
        items = readDocker(images.out, lines(containers.out));
        if (!known)
            for (StorageItem& item : items) item.containerImage->inUse = true;
    }
    largestFirst(items);
    return items;
}

// Works through the images one by one and goes on after a failure, so `failed` and `supprimes` add
// up to the number given. With one image in use, one the tool refuses and one of 300 MB removed,
// the receipt says 2 failed, 1 removed, 300,000,000 bytes.
StorageTrashReceipt remove(const std::filesystem::path& tool, const std::vector<StorageItem>& images,
                           CommandRunner& runner)
{
    StorageTrashReceipt receipt;
    for (const StorageItem& item : images) {
        // Only what the listing gave, and never one a container was made from.
        if (!item.containerImage || item.containerImage->inUse || item.containerImage->id.empty()) {
            ++receipt.failed;
            continue;
        }
        // A dangling image by its id; a tagged one by its reference, so one tag goes and the others stay.
        const std::string name =
            item.containerImage->dangling ? item.containerImage->id : item.containerImage->reference.toStdString();
        // No force option is passed, which leaves the tool free to refuse, for instance when a
        // container was made from the image after the listing.
        const CommandResult removed = runner.run({tool.string(), "image", "rm", name}, kRemoveTimeout);
        if (removed.timedOut || removed.exitStatus != 0) {
            ++receipt.failed;
            continue;
        }
        ++receipt.supprimes;
        // Adds the size from the listing; nothing is measured again after the removal.
        receipt.bytes += item.sizeBytes;
    }
    return receipt;
}

}  // namespace StorageContainerImages
