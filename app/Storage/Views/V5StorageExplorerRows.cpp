/*
 * Computes the texts, colours and fractions of one row, and the selection bar's wording, from the
 * values passed in. A lock is looked at before the grade or the name in safetyColour, chip and
 * sousTitre. Missing figures get an answer of their own: an unmeasured entry has no fraction, and
 * a level under one byte is never divided by. Row sizes, the breakdown's slices and the selection
 * bar share sizeText, so one weight reads the same in each.
 */
#include "V5StorageExplorerRows.h"

#include "CountText.h"
#include "Design/V5/V5Format.h"
#include "Design/V5/V5Tokens.h"

#include "V5StorageBrowse.h"

using namespace Qt::StringLiterals;

namespace V5ExplorerRows {

namespace {
// The surfaces the chip's text is adjusted against, one per appearance. They must follow the
// colour really drawn under the chip, or the text is made readable for the wrong background.
constexpr std::uint32_t kLightSurface = 0xF8F7F3;
constexpr std::uint32_t kDarkSurface = 0x15181F;
}  // namespace

// The lock is tested first, so a locked entry graded safe is not shown in green. A grade outside
// the cases falls back to the page's tone, as review does.
V5DynColor safetyColour(const V5BrowseNode& node, V5Tone tone)
{
    if (node.locked) return V5Tokens::controlBorder;
    switch (node.safety) {
    case V5StorageSafety::safe: return V5Color::dyn(kSafeTone.light, kSafeTone.dark);
    case V5StorageSafety::review: return V5Color::dyn(tone.light, tone.dark);
    case V5StorageSafety::delicate: return V5Color::dyn(kDelicateTone.light, kDelicateTone.dark);
    }
    return V5Color::dyn(tone.light, tone.dark);
}

// With a lock the grade is not consulted at all. Review has its own pair here, kReviewChipTone,
// whereas safetyColour gives it the page's tone, which this function is not passed.
Chip chip(V5StorageSafety safety, std::optional<StorageLock> lock)
{
    if (lock) {
        const V5DynColor ink2 = V5Tokens::ink2;
        return {StorageMoveRule::chip(*lock), ink2, V5Color::dyn(ink2.light, 0.1, ink2.dark, 0.1)};
    }
    QString text;
    V5Tone pair;
    switch (safety) {
    case V5StorageSafety::safe: text = u"Récupérable"_s, pair = kSafeTone; break;
    case V5StorageSafety::review: text = u"À examiner"_s, pair = kReviewChipTone; break;
    case V5StorageSafety::delicate: text = u"À garder"_s, pair = kDelicateTone; break;
    }
    // Each half made readable on the surface it is drawn over.
    const V5DynColor textColour = V5Color::dyn(V5Color::readableAsText(pair.light, kLightSurface, 4.5),
                                               V5Color::readableAsText(pair.dark, kDarkSurface, 4.5));
    // The background is made from the pair as it stands; only the text uses the adjusted colours.
    return {text, textColour, V5Color::dyn(pair.light, 0.15, pair.dark, 0.15)};
}

QString kindWord(StorageFileKind kind)
{
    switch (kind) {
    case StorageFileKind::image: return u"image"_s;
    case StorageFileKind::video: return u"vidéo"_s;
    case StorageFileKind::audio: return u"fichier audio"_s;
    case StorageFileKind::document: return u"document"_s;
    case StorageFileKind::archive: return u"archive"_s;
    case StorageFileKind::code: return u"fichier de code"_s;
    case StorageFileKind::application: return u"application"_s;
    case StorageFileKind::data: return u"fichier"_s;
    case StorageFileKind::folder: return u"dossier"_s;
    }
    return u"fichier"_s;
}

// Tries the lock, then the known name, then the kind, and stops at the first that answers; only
// the last can carry a date.
QString sousTitre(const V5BrowseNode& node, Date now)
{
    // A node locked without a stated reason borrows the sentence for a folder that cannot be
    // written to, so a locked row still has its explanation.
    if (node.locked) return StorageMoveRule::line(node.lock.value_or(StorageLock::folderNotWritable));
    // A package is named by its kind word: its package sentence would leave that word to no entry at all.
    const bool asFolder = node.isDirectory && !node.bundle;
    if (const std::optional<QString> known = V5StorageBrowse::reason(node.name, asFolder)) return *known;
    QString word;
    if (node.isDirectory || node.bundle)
        word = node.bundle ? u"dossier d’application"_s : u"dossier"_s;
    else
        word = kindWord(StorageFileKinds::of(std::filesystem::path(node.path.toStdString()), false));
    // Family roots carry no date, so they stop at the kind word.
    if (!node.modified) return word;
    return word + u" · modifié "_s + V5Format::elapsed(*node.modified, now);
}

// 21 bytes in a level of 50 give 0.42 × 100, so "42 % de Documents". An unmeasured entry is not
// told apart here; the list model uses unmeasuredValue for it instead.
QString part(const V5BrowseNode& node, std::int64_t levelBytes, const QString& levelName)
{
    if (levelBytes < 1) return u"part inconnue"_s;
    return V5Format::noDecimals(double(node.bytes) / double(levelBytes) * 100) + u" % de "_s + levelName;
}

// No value means not weighed yet, which callers must keep apart from a measured 0.
std::optional<double> gaugeFraction(const V5BrowseNode& node, std::int64_t levelBytes)
{
    if (!node.measured) return std::nullopt;
    return familyFraction(node.bytes, levelBytes);
}

// 3 bytes of 12 give 0.25; a level under one byte gives 0 in place of a division by zero.
double familyFraction(std::int64_t bytes, std::int64_t levelBytes)
{
    return levelBytes < 1 ? 0 : double(bytes) / double(levelBytes);
}

QString sizeText(const V5BrowseNode& node) { return node.measured ? sizeText(node.bytes) : u"…"_s; }

QString sizeText(std::int64_t bytes)
{
    const V5Format::SizeText size = V5Format::size(bytes);
    return size.value + u' ' + size.unit;
}

QString lockHelp() { return u"Linux ne laisse aucune application déplacer cet élément."_s; }
QString tickLabel(const V5BrowseNode& node) { return u"Cocher "_s + node.name; }
QString openLabel(const QString& name) { return u"Ouvrir "_s + name; }
QString gaugeLabel(const QString& name) { return u"Part de "_s + name; }
QString unmeasuredValue() { return u"pas encore mesuré"_s; }

// Zero parts is taken as not measured yet, not as an empty family.
QString familyCount(std::size_t parts)
{
    if (parts < 1) return u"on regarde…"_s;
    return CountText::of(std::int64_t(parts), u"élément"_s, u"éléments"_s);
}

// Place 0 gives 1, place 1 gives 0.89, place 5 gives 0.45; the result stays above zero up to place
// 9.
double swatchOpacity(int rang) { return 1 - 0.11 * rang; }

// Cuts at the last slash: "/srv/photos" gives "/srv", and "/srv" gives "/", since cutting at
// position 0 would leave nothing. A path without a slash gives an empty string, which the list
// model treats like no folder.
std::optional<QString> thumbnailFolder(const std::vector<StorageFamilyPart>& parts)
{
    if (parts.empty()) return std::nullopt;
    const QString path = QString::fromStdString(parts.front().path);
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0) return QString();
    return slash == 0 ? u"/"_s : path.left(slash);
}

QString selectionCount(std::size_t ticks, std::int64_t weight)
{
    const bool many = ticks >= 2;
    return QString::number(ticks) + (many ? u" éléments cochés"_s : u" élément coché"_s) + u" · "_s + sizeText(weight);
}

QString selectionDetail() { return u"Tout part à la Corbeille. Cinq secondes pour annuler."_s; }
QString untickAll() { return u"Tout décocher"_s; }
QString trashButton(std::int64_t weight) { return u"Mettre "_s + sizeText(weight) + u" à la Corbeille"_s; }

}  // namespace V5ExplorerRows
