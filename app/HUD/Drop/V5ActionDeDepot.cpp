/*
 * Describes dragged files and decides which destinations a batch of them is offered.
 * V5FichierDepose::depuis() turns a URL into a plain record, and the V5Depot functions work on
 * vectors of those records without touching the disk. One constant table ties each action to its
 * text key, title and icon, and its order is also the display order. A batch goes through
 * offertes(), then portees(), then rangees(), which cuts the result into rows of tiles. Extension
 * tests need the lower-cased form that depuis() stores.
 */
#include "V5ActionDeDepot.h"

#include "Design/V5/V5Format.h"
#include "Paths/ExactLocalPaths.h"
#include "Volumes/VolumeTable.h"

#include <QDir>
#include <QFile>

#include <algorithm>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// One catalogue row. The views point at string literals, so they stay valid for the whole run;
// `raw` is the key that depuisRawValue() matches exactly.
struct Ligne {
    V5ActionDeDepot action;
    QStringView raw;
    QStringView titre;
    V5Icon glyphe;
};

// Rows must stay in the order of the enum, because ligne() uses the enum value as the index. The
// assertion below checks the count only: two swapped rows would still compile and give each action
// the other's title and icon.
constexpr Ligne kCatalogue[] = {
    {V5ActionDeDepot::resumer, u"resumer", u"Résumer", V5Icon::contentLocalEngine},
    {V5ActionDeDepot::traduire, u"traduire", u"Traduire", V5Icon::actionTraduire},
    {V5ActionDeDepot::convertirImage, u"convertirImage", u"Convertir", V5Icon::contentPhotos},
    {V5ActionDeDepot::decompresser, u"decompresser", u"Décompresser", V5Icon::actionDecompress},
    {V5ActionDeDepot::musique, u"musique", u"Musique", V5Icon::actionMusic},
    {V5ActionDeDepot::compresser, u"compresser", u"Compresser", V5Icon::contentArchive},
    {V5ActionDeDepot::etagere, u"etagere", u"Étagère", V5Icon::actionShelf},
    {V5ActionDeDepot::airdrop, u"airdrop", u"AirDrop", V5Icon::actionAirDrop},
    {V5ActionDeDepot::ouvrirAvec, u"ouvrirAvec", u"Ouvrir avec", V5Icon::contentApp},
    {V5ActionDeDepot::copier, u"copier", u"Copier", V5Icon::contentDuplicates},
    {V5ActionDeDepot::deplacer, u"deplacer", u"Déplacer", V5Icon::actionMove},
    {V5ActionDeDepot::ejecter, u"ejecter", u"Éjecter", V5Icon::actionEject},
    {V5ActionDeDepot::corbeille, u"corbeille", u"Corbeille", V5Icon::actionDelete},
};
static_assert(std::size(kCatalogue) == 13);

const Ligne& ligne(V5ActionDeDepot action) { return kCatalogue[std::size_t(action)]; }

// True for an empty batch, as is aucun(); offertes() therefore returns before calling either on
// one.
bool tous(const V5Depot::Lot& lot, const QSet<QString>& ensemble)
{
    return std::all_of(lot.begin(), lot.end(),
                       [&](const V5FichierDepose& f) { return ensemble.contains(f.extensionBasse); });
}

bool aucun(const V5Depot::Lot& lot, const QSet<QString>& ensemble)
{
    return std::none_of(lot.begin(), lot.end(),
                        [&](const V5FichierDepose& f) { return ensemble.contains(f.extensionBasse); });
}

QString taille(std::int64_t octets)
{
    const V5Format::SizeText texte = V5Format::size(octets);
    return texte.value + u' ' + texte.unit;
}

}  // namespace

V5FichierDepose V5FichierDepose::depuis(const QUrl& url, const VolumeTable::Snapshot& volumes)
{
    // Cleaning drops a trailing slash, so "/a/b/" becomes "/a/b" and the last section is "b"
    // rather than empty. A URL that is not a local file gives an empty path.
    const QString chemin = QDir::cleanPath(url.toLocalFile());
    V5FichierDepose fichier;
    fichier.nom = chemin.section(u'/', -1);
    // Only the last extension counts; a leading dot names a hidden file, not an extension.
    if (const qsizetype point = fichier.nom.lastIndexOf(u'.'); point > 0)
        fichier.extensionBasse = fichier.nom.mid(point + 1).toLower();
    // The bytes the URL names: the lookalike of a name that is not UTF-8 is never the one described.
    const std::optional<std::filesystem::path> octets = ExactLocalPaths::ofUrl(url);
    struct stat etat {};
    // The early return keeps the name and extension already set, so an item that cannot be read is
    // still matched by extension.
    if (chemin.isEmpty() || !octets || ::stat(octets->c_str(), &etat) != 0) return fichier;
    fichier.estDossier = S_ISDIR(etat.st_mode);
    fichier.surVolumeAmovible = volumes.isRemovable(chemin, std::uint64_t(etat.st_dev));
    // What stat() reports for a folder is not the size of its contents, so the size stays unset
    // and contexte() shows no total.
    if (!fichier.estDossier) fichier.octets = std::int64_t(etat.st_size);
    return fichier;
}

V5FichierDepose V5FichierDepose::depuis(const QUrl& url) { return depuis(url, VolumeTable::system().snapshot()); }

namespace V5Depot {

const std::array<V5ActionDeDepot, 13>& toutes()
{
    static const std::array<V5ActionDeDepot, 13> actions = [] {
        std::array<V5ActionDeDepot, 13> out{};
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = kCatalogue[i].action;
        return out;
    }();
    return actions;
}

QString titre(V5ActionDeDepot action) { return ligne(action).titre.toString(); }
V5Icon glyphe(V5ActionDeDepot action) { return ligne(action).glyphe; }
bool estIrreversible(V5ActionDeDepot action)
{
    return action == V5ActionDeDepot::ejecter || action == V5ActionDeDepot::corbeille;
}
QString rawValue(V5ActionDeDepot action) { return ligne(action).raw.toString(); }

std::optional<V5ActionDeDepot> depuisRawValue(QStringView raw)
{
    for (const Ligne& l : kCatalogue)
        if (l.raw == raw) return l.action;
    return std::nullopt;
}

const QSet<QString>& imagesConnues()
{
    // Entries are lower case and without the dot, because contains() is an exact match against
    // `extensionBasse`. The three sets below follow the same rule.
    static const QSet<QString> s{u"png"_s, u"jpg"_s,  u"jpeg"_s, u"heic"_s, u"heif"_s,
                                 u"gif"_s, u"tiff"_s, u"tif"_s,  u"bmp"_s,  u"webp"_s};
    return s;
}
const QSet<QString>& archivesConnues()
{
    static const QSet<QString> s{u"zip"_s, u"gz"_s, u"tgz"_s, u"bz2"_s, u"xz"_s, u"7z"_s, u"rar"_s, u"tar"_s};
    return s;
}
const QSet<QString>& audiosConnus()
{
    static const QSet<QString> s{u"mp3"_s, u"m4a"_s, u"aac"_s, u"wav"_s, u"aiff"_s, u"aif"_s, u"flac"_s, u"alac"_s};
    return s;
}
const QSet<QString>& lisiblesConnus()
{
    static const QSet<QString> s{u"pdf"_s, u"txt"_s, u"md"_s, u"markdown"_s, u"rtf"_s, u"csv"_s, u"json"_s, u"log"_s};
    return s;
}

Actions offertes(const Lot& lot)
{
    Actions out;
    if (lot.empty()) return out;
    // Exactly one item, and not a folder: a folder named "notes.md" has a readable extension but
    // no text to work on.
    const bool unLisible =
        lot.size() == 1 && lisiblesConnus().contains(lot.front().extensionBasse) && !lot.front().estDossier;
    for (const V5ActionDeDepot action : toutes()) {
        bool offerte = true;
        switch (action) {
        case V5ActionDeDepot::resumer:
        case V5ActionDeDepot::traduire: offerte = unLisible; break;
        case V5ActionDeDepot::convertirImage: offerte = tous(lot, imagesConnues()); break;
        case V5ActionDeDepot::decompresser: offerte = tous(lot, archivesConnues()); break;
        case V5ActionDeDepot::musique: offerte = tous(lot, audiosConnus()); break;
        // A single archive is enough to withdraw compression, while extraction needs archives
        // only. A batch of "a.zip" and "b.txt" is thus offered neither.
        case V5ActionDeDepot::compresser: offerte = aucun(lot, archivesConnues()); break;
        case V5ActionDeDepot::ejecter:
            // One item on a fixed volume withdraws ejection, and so does one that could not be
            // read, since its flag stayed false.
            offerte = std::all_of(lot.begin(), lot.end(), [](const V5FichierDepose& f) { return f.surVolumeAmovible; });
            break;
        case V5ActionDeDepot::etagere:
        case V5ActionDeDepot::airdrop:
        case V5ActionDeDepot::ouvrirAvec:
        case V5ActionDeDepot::copier:
        case V5ActionDeDepot::deplacer:
        case V5ActionDeDepot::corbeille: offerte = true; break;
        }
        if (offerte) out.push_back(action);
    }
    return out;
}

Actions portees(const Lot& lot)
{
    // This system has no counterpart of the AirDrop sharing service: its tile is never shown.
    Actions out = offertes(lot);
    std::erase(out, V5ActionDeDepot::airdrop);
    return out;
}

std::vector<Actions> rangees(const Actions& montrees, bool developpe)
{
    std::vector<Actions> out;
    if (montrees.empty()) return out;
    if (developpe) {
        // Thirteen actions give rows of 6, 6 and 1; the minimum stops the last row at the end of
        // the list.
        for (std::size_t i = 0; i < montrees.size(); i += 6)
            out.emplace_back(montrees.begin() + std::ptrdiff_t(i),
                             montrees.begin() + std::ptrdiff_t(std::min(i + 6, montrees.size())));
        return out;
    }
    // Six actions fill the row by themselves, while seven show only five and leave the sixth place
    // free.
    const std::size_t n = montrees.size() <= 6 ? montrees.size() : 5;
    out.emplace_back(montrees.begin(), montrees.begin() + std::ptrdiff_t(n));
    return out;
}

std::vector<Actions> rangees(const Lot& lot, bool developpe) { return rangees(portees(lot), developpe); }

QString contexte(const Lot& lot)
{
    if (lot.empty()) return {};
    if (lot.size() == 1) {
        const V5FichierDepose& seul = lot.front();
        return seul.octets ? seul.nom + u" · "_s + taille(*seul.octets) : seul.nom;
    }
    const QString compte = QString::number(lot.size());
    std::int64_t total = 0;
    for (const V5FichierDepose& f : lot) {
        // One unknown size makes any sum misleading, so two files and a folder read "3 éléments"
        // with no total.
        if (!f.octets) return compte + u" éléments"_s;
        total += *f.octets;
    }
    return compte + u" fichiers · "_s + taille(total);
}

V5DynColor accent(V5ActionDeDepot action)
{
    return estIrreversible(action) ? V5Color::dyn(0xB22622, 0xFF6C61, 1.0) : V5Color::dyn(0x229BC2, 0x48C4EB, 1.0);
}

// The 40 is five gaps of 8. A grid 640 wide gives tiles of 100, and one narrower than 40 gives 0
// instead of a negative width.
double largeurDeTuile(double largeurDeGrille) { return std::max(0.0, (largeurDeGrille - 40.0) / 6.0); }

// Three rows give 192 + 16 = 208. Zero is handled apart because `n - 1` is unsigned and would wrap
// to a huge number.
double hauteurDeGrille(std::size_t n) { return n == 0 ? 0.0 : 64.0 * double(n) + 8.0 * double(n - 1); }

}  // namespace V5Depot
