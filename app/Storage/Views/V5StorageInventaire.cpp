/*
 * Takes stock of a folder's direct entries and turns the result into French sentences. One pass
 * over the directory counts every name but inspects only the first few, gathering counts by kind,
 * the range of modification dates, the heaviest files and the image candidates. Sorting and
 * trimming follow once the directory is closed, so the sentences can simply take the front of each
 * list. The scan does blocking disk work and touches only its own result, which lets the
 * background variant run it elsewhere and hand the inventory to a callback.
 */
#include "V5StorageInventaire.h"

#include "Design/V5/V5DateFR.h"
#include "PromptLine.h"
#include "Storage/StorageBackgroundTasks.h"
#include "Vision/V5RegardRegles.h"

#include <QDateTime>
#include <QFile>
#include <QPointer>

#include <algorithm>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// After the last dot, unless the name begins with its only dot; "" when nothing follows the dot.
QString extensionOf(const QString& name)
{
    // "archive.tar.gz" gives "gz"; ".profile" has its only dot at 0 and gives "".
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot <= 0) return {};
    return name.mid(dot + 1);
}

Date dateOf(const struct stat& st)
{
    return Date::fromUnix(double(st.st_mtim.tv_sec) + double(st.st_mtim.tv_nsec) / 1e9);
}

QString moisAnnee(Date date)
{
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(qint64(date.toUnix() * 1000.0));
    return V5DateFR::string(local, u"MMMM yyyy");
}

}  // namespace

QString V5StorageInventaire::famille(const QString& extension)
{
    struct Famille {
        const char16_t* nom;
        std::initializer_list<const char16_t*> extensions;
    };
    // The initializer lists don't own their elements; being static keeps those arrays alive along
    // with the table.
    static const Famille familles[] = {
        {u"images", {u"jpg", u"jpeg", u"png", u"heic", u"gif", u"tiff", u"bmp", u"webp"}},
        {u"vidéos", {u"mov", u"mp4", u"m4v", u"avi", u"mkv", u"webm"}},
        {u"sons", {u"mp3", u"wav", u"aiff", u"m4a", u"flac", u"aac"}},
        {u"PDF", {u"pdf"}},
        {u"documents", {u"doc", u"docx", u"pages", u"txt", u"rtf", u"md", u"odt"}},
        {u"tableurs", {u"xls", u"xlsx", u"numbers", u"csv"}},
        {u"présentations", {u"key", u"ppt", u"pptx"}},
        {u"archives", {u"zip", u"rar", u"7z", u"tar", u"gz", u"dmg", u"pkg"}},
        {u"fichiers de code",
         {u"swift", u"js", u"ts", u"py", u"rb", u"go", u"java", u"c", u"h", u"cpp", u"json", u"xml", u"yml", u"yaml"}},
    };
    const QString lower = extension.toLower();
    if (lower.isEmpty()) return u"sans extension"_s;
    for (const Famille& f : familles)
        for (const char16_t* e : f.extensions)
            if (lower == QStringView(e)) return QString::fromUtf16(f.nom);
    // An unlisted extension becomes a family of its own, so "a.xyz" and "b.XYZ" are counted
    // together under ".xyz".
    return u"."_s + lower;
}

V5StorageInventaire V5StorageInventaire::relever(const QString& folder, int limite)
{
    V5StorageInventaire inv;
    const QByteArray encoded = QFile::encodeName(folder);
    DIR* dir = ::opendir(encoded.constData());
    // A folder that can't be opened yields the default inventory, with no error reported to the
    // caller.
    if (!dir) return inv;
    // The descriptor belongs to `dir`: closedir releases it, so it must not be closed separately.
    const int fd = ::dirfd(dir);

    std::vector<std::pair<QString, int>> counts;  // in first-seen order, sorted at the end
    auto count = [&counts](const QString& family) {
        const auto found = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == family; });
        if (found == counts.end())
            counts.emplace_back(family, 1);
        else
            ++found->second;
    };
    const QString base = folder.endsWith(u'/') ? folder : folder + u'/';
    const QSet<QString>& imageExtensions = V5RegardRegles::extensionsImage();

    // Every name counts in the total; only the first `limite` are looked at.
    while (const dirent* entry = ::readdir(dir)) {
        const char* raw = entry->d_name;
        if (raw[0] == '.' && (raw[1] == '\0' || (raw[1] == '.' && raw[2] == '\0'))) continue;
        const int place = inv.total++;
        // Hidden names use up a place too. With a limit of 400, the entry at place 400 is the
        // first left out, and `partiel` becomes true from 401 names on. Which names come first
        // depends on the order readdir returns them.
        if (place >= limite || raw[0] == '.') continue;

        const QString name = QFile::decodeName(raw);
        struct stat st {};
        // Links are not followed: a link to a folder is counted by its extension, with the link's
        // own size and date. If the call fails, the entry is still counted by extension but adds
        // no date or weight.
        const bool known = ::fstatat(fd, raw, &st, AT_SYMLINK_NOFOLLOW) == 0;
        const bool isDirectory = known && S_ISDIR(st.st_mode);
        const QString extension = extensionOf(name);
        count(isDirectory ? u"sous-dossiers"_s : famille(extension));
        // This runs before folders are skipped, so subfolders' dates widen the range too.
        if (known) {
            const Date modified = dateOf(st);
            if (!inv.plusAncien || modified < *inv.plusAncien) inv.plusAncien = modified;
            if (!inv.plusRecent || *inv.plusRecent < modified) inv.plusRecent = modified;
        }
        if (isDirectory) continue;
        if (known) inv.plusLourds.emplace_back(name, std::int64_t(st.st_size));
        if (imageExtensions.contains(extension.toLower()))
            inv.images.push_back(V5ImageCandidate{.path = base + name,
                                                  .bytes = known ? std::int64_t(st.st_size) : 0,
                                                  .modified = known ? std::optional<Date>(dateOf(st)) : std::nullopt});
    }
    ::closedir(dir);

    inv.partiel = limite < inv.total;
    // A stable sort keeps ties in first-seen order: PDF 2, images 5, sons 2 becomes images, PDF,
    // sons.
    std::stable_sort(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    inv.parType = std::move(counts);
    std::stable_sort(inv.plusLourds.begin(), inv.plusLourds.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    if (inv.plusLourds.size() > 8) inv.plusLourds.resize(8);
    return inv;
}

void V5StorageInventaire::releverEnFond(const QString& folder, int limite, QObject* context,
                                        std::function<void(V5StorageInventaire)> then)
{
    // The guard reads null both for a destroyed context and for one never given; `hasContext`
    // tells them apart. The result is dropped in the first case and delivered in the second.
    QPointer<QObject> guard(context);
    StorageBackgroundTasks::run(
        StorageBackgroundTasks::Priority::utility, [folder, limite] { return relever(folder, limite); },
        [guard, hasContext = context != nullptr, then = std::move(then)](V5StorageInventaire inventaire) {
            if (hasContext && !guard) return;
            if (then) then(std::move(inventaire));
        });
}

QStringList V5StorageInventaire::enPhrases(const std::function<QString(std::int64_t)>& formatTaille) const
{
    if (total < 1) return {u"Le dossier est vide."_s};
    QStringList phrases;

    QStringList kinds;
    // An unlisted family's name comes from a file name, which may hold a line break, hence oneLine
    // here as well. The list stays empty when every inspected name is hidden, and the sentence
    // then gives only the total.
    for (std::size_t i = 0; i < std::min<std::size_t>(6, parType.size()); ++i)
        kinds << QString::number(parType[i].second) + u' ' + PromptLine::oneLine(parType[i].first);
    QString first = u"Il contient "_s + QString::number(total) + u" élément"_s + (total == 1 ? QString() : u"s"_s);
    if (!kinds.isEmpty()) first += u" : "_s + kinds.join(u", "_s);
    phrases << first + u'.';

    if (partiel) phrases << u"Seuls les 400 premiers ont été examinés."_s;

    if (!plusLourds.empty()) {
        QStringList heavy;
        // `formatTaille` is called without a check, so it must be set whenever there are heavy
        // files.
        for (std::size_t i = 0; i < std::min<std::size_t>(5, plusLourds.size()); ++i)
            heavy << PromptLine::oneLine(plusLourds[i].first) + u" ("_s + formatTaille(plusLourds[i].second) + u')';
        phrases << u"Les plus lourds : "_s + heavy.join(u", "_s) + u'.';
    }

    if (plusAncien && plusRecent) {
        const QString oldest = moisAnnee(*plusAncien);
        const QString newest = moisAnnee(*plusRecent);
        // The comparison is between month texts, so files from the 3rd and the 28th of one month
        // share a single date.
        if (oldest == newest)
            phrases << u"Tout date de "_s + oldest + u'.';
        else
            phrases << u"Les dates vont de "_s + oldest + u" à "_s + newest + u'.';
    }
    return phrases;
}

// Compares the total and the ordered names only; counts per kind, sizes, dates and images play no
// part.
bool operator==(const V5StorageInventaire& a, const V5StorageInventaire& b)
{
    if (a.total != b.total || a.parType.size() != b.parType.size() || a.plusLourds.size() != b.plusLourds.size())
        return false;
    for (std::size_t i = 0; i < a.parType.size(); ++i)
        if (a.parType[i].first != b.parType[i].first) return false;
    for (std::size_t i = 0; i < a.plusLourds.size(); ++i)
        if (a.plusLourds[i].first != b.plusLourds[i].first) return false;
    return true;
}
