/*
 * Holds where the user stands in the explorer, as an open family and a trail of folders, and
 * derives the visible rows from the scan engine's results. Moves change that position and end in
 * positionMoved, which drops ticks left from another folder and calls refresh; refresh rebuilds
 * m_rows only when levelKey or the open family's parts differ. Rows are first built by show.
 * Engine signals feed the same refresh, except that a finished gesture first goes through
 * reconcileAfterGesture, as paths may be gone. Ticks are copies of nodes keyed by path,
 * independent of the rows now shown.
 */
#include "V5StorageExplorerState.h"

#include "Design/V5/V5Format.h"
#include "Files/FileMetadata.h"

#include "Paths/HomeRelativePath.h"
#include "PromptLine.h"

#include <QDir>
#include <QFileInfo>

#include "V5StorageBrowse.h"
#include "V5StorageExplorerInspecteur.h"
#include "V5StorageExplorerLevel.h"

#include <algorithm>
#include <cmath>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// Any failure of stat counts as absent. stat follows links, so a link whose target is gone counts
// as absent too.
bool exists(const QString& path)
{
    struct stat info {};
    return ::stat(path.toLocal8Bit().constData(), &info) == 0;
}

}  // namespace

V5StorageExplorerState::V5StorageExplorerState(StorageScanEngine& engine, Inputs inputs, const Clock& clock,
                                               QObject* parent)
    : QObject(parent), m_engine(&engine), m_inputs(inputs), m_clock(clock)
{
    // engineChanged goes out even when the rows stay the same, because progress, failures and
    // family weights are read straight from the engine. refresh then decides whether the rows must
    // be rebuilt.
    const auto changed = [this] {
        emit engineChanged();
        refresh();
    };
    for (auto signal : {&StorageScanEngine::familiesChanged, &StorageScanEngine::familyPartsChanged,
                        &StorageScanEngine::familiesProgressChanged, &StorageScanEngine::browsedChanged,
                        &StorageScanEngine::browsingChanged, &StorageScanEngine::browseFailedChanged,
                        &StorageScanEngine::browseProgressChanged, &StorageScanEngine::browseVersionChanged})
        connect(&engine, signal, this, changed);
    // A gesture can remove files, so the trail and the ticks are checked against the disk before
    // the rows are rebuilt.
    connect(&engine, &StorageScanEngine::gestureCountChanged, this, [this] {
        emit engineChanged();
        reconcileAfterGesture();
    });
}

// Makes the key for the engine's browsed, browsing, browseFailed and browseProgress lookups, so
// browse must be called with it too. "/srv/photos//" becomes "/srv/photos"; "/" stays whole
// because the loop stops at one character.
std::string V5StorageExplorerState::fileUrlPath(const QString& path)
{
    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith(u'/')) trimmed.chop(1);
    return trimmed.toStdString();
}

// One device pixel in logical units: a ratio of 2 gives 0.5, a ratio of 1 gives 1. An unknown,
// zero or negative ratio is treated like 2.
double V5StorageExplorerState::hairline(std::optional<double> devicePixelRatio)
{
    return devicePixelRatio && *devicePixelRatio > 0 ? 1 / *devicePixelRatio : 0.5;
}

// Switches row building on; until then refresh returns at once and position, search and sort can
// be set without cost. The key and the parts are recorded along with the rows, so a refresh that
// follows with nothing new does not rebuild them.
void V5StorageExplorerState::show()
{
    m_shown = true;
    m_rowsKey = levelKey();
    const std::vector<StorageFamilyPart>* parts = openFamilyParts();
    m_rowsFamilyParts = parts ? *parts : std::vector<StorageFamilyPart>{};
    m_rows = shown();
    emit rowsChanged();
}

// The result is a reference, so the case without an engine needs an empty map that outlives the
// call.
const std::map<std::string, std::vector<StorageFamilyPart>>& V5StorageExplorerState::familyParts() const
{
    static const std::map<std::string, std::vector<StorageFamilyPart>> none;
    return m_engine ? m_engine->familyParts() : none;
}

// --- State -------------------------------------------------------------------------------------------------------

void V5StorageExplorerState::setSearch(const QString& search)
{
    // An unchanged text stops here, so a bound field writing its value back sets nothing off. A
    // new one reaches the rows through levelKey, which includes the search.
    if (search == m_search) return;
    m_search = search;
    emit searchChanged();
    refresh();
}

void V5StorageExplorerState::setSort(V5BrowseSort sort)
{
    if (sort == m_sort) return;
    m_sort = sort;
    emit sortChanged();
    refresh();
}

// Compares the whole node and not just its path, so the same entry with fresh values can replace
// the stored one.
void V5StorageExplorerState::setSelection(std::optional<V5BrowseNode> node)
{
    if (node == m_selection) return;
    m_selection = std::move(node);
    emit selectionChanged();
}

void V5StorageExplorerState::setCleaning(std::optional<V5BrowseNode> node)
{
    if (node == m_cleaning) return;
    m_cleaning = std::move(node);
    emit cleaningChanged();
}

void V5StorageExplorerState::setCoche(const V5BrowseNode& node, bool ticked)
{
    // A kept entry is never ticked: it would be handed to the Trash with the rest.
    if (ticked && node.locked) return;
    // Ticking again overwrites the stored copy and signals each time; unticking an entry that was
    // not ticked signals nothing.
    if (ticked)
        m_coches.insert_or_assign(node.path, node);
    else if (m_coches.erase(node.path) == 0)
        return;
    emit cochesChanged();
}

void V5StorageExplorerState::reportListWidth(double width)
{
    // Stored at 300, a width of 300.4 is ignored and 300.6 is kept. The stored value does not move
    // on ignored reports, so small steps add up until they pass the half unit.
    if (std::abs(width - m_largeurListe) <= 0.5) return;
    m_largeurListe = width;
    emit largeurListeChanged();
}

// --- Derived values ----------------------------------------------------------------------------------------------

std::vector<V5FamilyEntry> V5StorageExplorerState::families() const
{
    std::vector<V5FamilyEntry> entries;
    if (!m_engine) return entries;
    // Walking familyOrder fixes the order in which families of equal weight appear, as the stable
    // sort below keeps it. Families without a weight are not listed.
    for (std::string_view key : familyOrder) {
        const auto found = m_engine->families().find(std::string(key));
        if (found == m_engine->families().end() || found->second <= 0) continue;
        entries.push_back({std::string(key), StorageScanEngine::familyName(key), found->second});
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const V5FamilyEntry& a, const V5FamilyEntry& b) { return a.bytes > b.bytes; });
    return entries;
}

// Null when no family is open or its parts have not arrived. The pointer leads into the engine's
// data: use it at once and do not keep it across a signal.
const std::vector<StorageFamilyPart>* V5StorageExplorerState::openFamilyParts() const
{
    if (!m_engine || !m_famKey) return nullptr;
    const auto found = m_engine->familyParts().find(*m_famKey);
    return found == m_engine->familyParts().end() ? nullptr : &found->second;
}

// Null means the open folder is not listed, which differs from a listing that is there but empty;
// levelKey and reconcileAfterGesture depend on that difference.
const std::vector<StorageItem>* V5StorageExplorerState::openListing() const
{
    if (!m_engine || m_trail.empty()) return nullptr;
    const auto found = m_engine->browsed().find(fileUrlPath(m_trail.back().path));
    return found == m_engine->browsed().end() ? nullptr : &found->second;
}

std::vector<V5BrowseNode> V5StorageExplorerState::familyLevel() const
{
    const std::vector<StorageFamilyPart>* parts = openFamilyParts();
    if (!parts) return {};
    // A root is an entry measured whole and undated; the listing's rules grade it and lock it.
    std::vector<StorageItem> items;
    items.reserve(parts->size());
    for (const StorageFamilyPart& part : *parts) {
        StorageItem item;
        item.url = fileUrlPath(QString::fromStdString(part.path));
        item.sizeBytes = part.bytes;
        item.isDirectory = part.isDirectory;
        item.isMeasured = true;
        // A family's parts are few: whose each one is is read here, as a listing reads it.
        if (const std::optional<FileMetadata> metadata = readFileMetadata(item.url)) {
            // If the metadata cannot be read, both fields keep their defaults and the root is
            // still listed.
            item.ownerId = metadata->ownerId;
            item.identity = metadata->identity;
        }
        items.push_back(std::move(item));
    }
    std::vector<V5BrowseNode> nodes = V5StorageBrowse::nodes(items, m_isWritable);
    // Matches nodes to parts by index, so it needs one node per item in the same order. That is
    // why this happens before arrange sorts them. The part's own name and path replace those
    // derived from the url.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        nodes[i].name = QString::fromStdString((*parts)[i].name);
        nodes[i].path = QString::fromStdString((*parts)[i].path);
    }
    return nodes;
}

std::vector<V5BrowseNode> V5StorageExplorerState::level() const
{
    // A folder not listed yet gives no rows; isReading and readFailure tell why. At the disk
    // familyLevel gives none either, since families are shown from families() instead.
    if (!m_trail.empty()) {
        const std::vector<StorageItem>* listing = openListing();
        return listing ? V5StorageBrowse::nodes(*listing, m_isWritable) : std::vector<V5BrowseNode>{};
    }
    return familyLevel();
}

std::vector<V5BrowseNode> V5StorageExplorerState::shown() const
{
    // Search and sort are applied here only; level returns the entries unfiltered.
    return V5StorageBrowse::arrange(level(), m_search, m_sort, m_clock.wallNow());
}

QString V5StorageExplorerState::levelName() const
{
    if (!m_trail.empty()) return m_trail.back().name;
    if (m_famKey) return StorageScanEngine::familyName(*m_famKey);
    return u"Ce disque"_s;
}

// The trail comes first, as in levelName and dossierKey: a folder's weight is the one its node
// carries in the trail, a family's is read from the engine. At the disk it is the sum of the
// listed families, not the whole used space.
std::int64_t V5StorageExplorerState::levelBytes() const
{
    if (!m_trail.empty()) return m_trail.back().bytes;
    if (m_famKey) {
        if (!m_engine) return 0;
        const auto found = m_engine->families().find(*m_famKey);
        return found == m_engine->families().end() ? 0 : found->second;
    }
    std::int64_t sum = 0;
    for (const V5FamilyEntry& entry : families()) sum += entry.bytes;
    return sum;
}

// Identifies the position alone, without search or sort. positionMoved compares it to tell a real
// move from a return to the same place.
QString V5StorageExplorerState::dossierKey() const
{
    if (!m_trail.empty()) return m_trail.back().path;
    if (m_famKey) return QString::fromStdString(*m_famKey);
    return u"disque"_s;
}

// Joins all that makes the rows worth rebuilding. The count is -1 while nothing is listed and 0
// for an empty folder, so even an empty listing changes the key when it lands. The gesture count
// and browse version catch changes that leave the number of entries alone.
QString V5StorageExplorerState::levelKey() const
{
    qint64 count = -1;
    if (!m_trail.empty()) {
        if (const std::vector<StorageItem>* listing = openListing()) count = qint64(listing->size());
    } else if (const std::vector<StorageFamilyPart>* parts = openFamilyParts()) {
        count = qint64(parts->size());
    }
    const qint64 gestures = m_engine ? m_engine->gestureCount() : 0;
    const qint64 version = m_engine ? m_engine->browseVersion() : 0;
    return QStringList{dossierKey(),     QString::number(count),    m_search,
                       toString(m_sort), QString::number(gestures), QString::number(version)}
        .join(u'|');
}

bool V5StorageExplorerState::isReading() const
{
    // Only a folder can be reading; the disk and a family's roots never are.
    return m_engine && !m_trail.empty() && m_engine->browsing().contains(fileUrlPath(m_trail.back().path));
}

std::optional<QString> V5StorageExplorerState::readFailure() const
{
    if (!m_engine || m_trail.empty()) return std::nullopt;
    const auto found = m_engine->browseFailed().find(fileUrlPath(m_trail.back().path));
    if (found == m_engine->browseFailed().end()) return std::nullopt;
    return found->second;
}

std::optional<V5LoadProgress> V5StorageExplorerState::browseProgress() const
{
    if (!m_engine || m_trail.empty()) return std::nullopt;
    const auto found = m_engine->browseProgress().find(fileUrlPath(m_trail.back().path));
    if (found == m_engine->browseProgress().end()) return std::nullopt;
    return found->second;
}

// The steps fall at 650 (500 + 150) and 556 (406 + 150): a list 700 wide gets the first set, 600
// the second, 500 the last, whose second value is 0. A width of 0, before any report, takes the
// widest set.
V5Colonne V5StorageExplorerState::colonne() const
{
    const double w = m_largeurListe;
    if (w <= 0 || w - 500 >= 150) return V5Colonne{124, 88, 82, 44, 12, 20};
    if (w - 406 >= 150) return V5Colonne{124, 44, 68, 36, 8, 20};
    return V5Colonne{124, 0, 68, 32, 8, 20};
}

QString V5StorageExplorerState::loadingTitle() const
{
    // Falls back twice: to the general wording without progress, and to a nameless one when the
    // progress does not say which folder is being measured.
    if (!m_engine || !m_engine->familiesProgress()) return u"Relevé des dossiers de cet ordinateur"_s;
    const std::optional<QString>& current = m_engine->familiesProgress()->current;
    return current ? u"Mesure de "_s + *current : u"Mesure des dossiers de cet ordinateur"_s;
}

QString V5StorageExplorerState::loadingDetail()
{
    return u"L’arborescence s’ouvre famille par famille. Chacune est pesée une fois, puis elle reste."_s;
}

// --- Moves -------------------------------------------------------------------------------------------------------

void V5StorageExplorerState::ouvrir(const V5BrowseNode& node)
{
    const V5BrowseNode folder = node;  // `node` may be one of the rows, which the move replaces
    m_trail.push_back(folder);
    m_search.clear();
    m_selection.reset();
    emit searchChanged();
    emit selectionChanged();
    // The move is finished before browse is called: if the engine answers at once, the refresh it
    // sets off already finds the new folder at the end of the trail.
    positionMoved();
    // The engine answers at once for a folder it lists already; the listing shows when it lands.
    if (m_engine) m_engine->browse(fileUrlPath(folder.path));
}

void V5StorageExplorerState::remonter()
{
    // One step up: the last folder is dropped, and only with an empty trail is the family closed.
    m_selection.reset();
    m_search.clear();
    emit selectionChanged();
    emit searchChanged();
    if (!m_trail.empty())
        m_trail.pop_back();
    else
        m_famKey.reset();
    positionMoved();
}

// Needs no call to browse, since a family's roots come from the engine's familyParts and not from
// a listing.
void V5StorageExplorerState::entrerFamille(const std::string& key)
{
    m_famKey = key;
    m_trail.clear();
    m_search.clear();
    m_selection.reset();
    emit searchChanged();
    emit selectionChanged();
    positionMoved();
}

void V5StorageExplorerState::deplacerSelection(int step)
{
    if (m_rows.empty()) return;
    // Without a selection, or with one that a search has hidden, the first row is chosen whatever
    // the step.
    std::size_t index = 0;
    if (m_selection) {
        const auto found = std::find_if(m_rows.begin(), m_rows.end(),
                                        [&](const V5BrowseNode& n) { return n.path == m_selection->path; });
        if (found != m_rows.end()) {
            // Signed arithmetic lets a step up from row 0 reach -1 and be clamped to 0 instead of
            // wrapping. With five rows, row 3 plus 4 gives 7 and ends on row 4.
            const long long at = (found - m_rows.begin()) + step;
            index = std::size_t(std::clamp<long long>(at, 0, (long long)(m_rows.size()) - 1));
        }
    }
    setSelection(m_rows[index]);
}

// Both the family and the trail must be emptied: the derived values look at the trail first, so a
// folder left there would hide the disk.
void V5StorageExplorerState::allerAuDisque()
{
    m_famKey.reset();
    m_trail.clear();
    m_search.clear();
    emit searchChanged();
    positionMoved();
}

void V5StorageExplorerState::allerALaFamille()
{
    m_trail.clear();
    m_search.clear();
    emit searchChanged();
    positionMoved();
}

void V5StorageExplorerState::allerAuDossier(int position)
{
    // Positions are those liens hands out. In a trail of three, position 0 keeps the first folder
    // only; the last position keeps all three, and as the key is then unchanged the ticks stay.
    if (position < 0 || std::size_t(position) >= m_trail.size()) return;
    m_trail.resize(std::size_t(position) + 1);
    m_search.clear();
    emit searchChanged();
    positionMoved();
}

// Only a folder link uses its position; liens gives the other two -1.
void V5StorageExplorerState::suivre(const V5LienDeFil& lien)
{
    switch (lien.vers) {
    case V5LienDeFil::Vers::disque: allerAuDisque(); break;
    case V5LienDeFil::Vers::famille: allerALaFamille(); break;
    case V5LienDeFil::Vers::dossier: allerAuDossier(lien.position); break;
    }
}

void V5StorageExplorerState::toucheGauche()
{
    if (!atDisk()) remonter();
}

void V5StorageExplorerState::toucheDroite()
{
    // The same test as the list model's IsOpenableRole. The node passed lives in m_selection,
    // which ouvrir resets, so the copy ouvrir takes on entry is what keeps it valid.
    if (m_selection && m_selection->isDirectory && !m_selection->bundle) ouvrir(*m_selection);
}

// --- Rows and ticks ----------------------------------------------------------------------------------------------

void V5StorageExplorerState::entrerLigne(const QString& key)
{
    if (m_survolee == key) return;
    m_survolee = key;
    emit survoleeChanged();
}

void V5StorageExplorerState::quitterLigne(const QString& key)
{
    // A row entered meanwhile keeps its highlight.
    if (m_survolee != key) return;
    m_survolee.reset();
    emit survoleeChanged();
}

std::vector<V5BrowseNode> V5StorageExplorerState::cochables() const
{
    std::vector<V5BrowseNode> nodes;
    for (const V5BrowseNode& node : m_rows)
        if (!node.locked) nodes.push_back(node);
    return nodes;
}

// False when no row can be ticked, and basculerTout then ticks an empty list, which signals
// nothing.
bool V5StorageExplorerState::toutEstCoche() const
{
    bool any = false;
    for (const V5BrowseNode& node : m_rows) {
        if (node.locked) continue;
        if (!m_coches.contains(node.path)) return false;
        any = true;
    }
    return any;
}

// Sums the stored copies, so entries hidden by a search still count. A ticked entry without a
// measure adds nothing.
std::int64_t V5StorageExplorerState::poidsCoche() const
{
    std::int64_t weight = 0;
    for (const auto& [path, node] : m_coches)
        if (node.measured) weight += node.bytes;
    return weight;
}

void V5StorageExplorerState::toutDecocher()
{
    if (m_coches.empty()) return;
    m_coches.clear();
    emit cochesChanged();
}

void V5StorageExplorerState::cocherTous(const std::vector<V5BrowseNode>& nodes)
{
    // A node ticked again is stored anew, with the weight it has now.
    bool changed = false;
    for (const V5BrowseNode& node : nodes) {
        const auto found = m_coches.find(node.path);
        if (found != m_coches.end() && found->second == node) continue;
        m_coches.insert_or_assign(node.path, node);
        changed = true;
    }
    if (changed) emit cochesChanged();
}

void V5StorageExplorerState::basculerTout()
{
    // A partly ticked level is completed first: with 2 of 5 ticked, one call ticks all 5 and the
    // next clears them. Ticking reaches only the rows the search shows, while clearing empties
    // every tick.
    if (toutEstCoche())
        toutDecocher();
    else
        cocherTous(cochables());
}

void V5StorageExplorerState::cocherGroupeSur()
{
    // Uses the rule behind the menu's label, on the rows now shown.
    if (const auto safe = V5ExplorerLevel::groupeSur(m_rows)) cocherTous(*safe);
}

void V5StorageExplorerState::mettreALaCorbeille()
{
    if (m_coches.empty()) return;
    std::vector<StorageItem> items;
    items.reserve(m_coches.size());
    for (const auto& [path, node] : m_coches) {
        StorageItem item;  // a fresh identifier
        item.url = fileUrlPath(node.path);
        item.sizeBytes = node.bytes;
        item.isDirectory = node.isDirectory;
        item.isMeasured = true;
        item.identity = node.identity;
        items.push_back(std::move(item));
    }
    // The items are complete by now, and the ticks are cleared before the callback runs, so
    // whatever it sets off already sees an empty selection.
    m_coches.clear();
    emit cochesChanged();
    if (m_inputs.onTrash) m_inputs.onTrash(std::move(items));
}

// --- The level inspector and the selection card ------------------------------------------------------------------

void V5StorageExplorerState::cocherRecuperables() { cocherTous(V5ExplorerInspecteur::recuperables(m_rows).elements); }

void V5StorageExplorerState::faireLeMenage()
{
    // The target is the open folder; at the disk or at a family's roots nothing happens.
    if (!m_trail.empty()) setCleaning(m_trail.back());
}

QString V5StorageExplorerState::cheminAOuvrir() const
{
    return V5ExplorerInspecteur::cheminAOuvrir(m_trail, m_famKey, familyParts(), QDir::homePath());
}

void V5StorageExplorerState::reportSelectionHeight(double height)
{
    // hauteurRetenue decides between the stored and the reported height; the signal goes out only
    // if its answer differs from the stored one.
    const double kept = V5ExplorerInspecteur::hauteurRetenue(m_hauteurSelection, height);
    if (kept == m_hauteurSelection) return;
    m_hauteurSelection = kept;
    emit hauteurSelectionChanged();
}

// --- The question for the assistant ------------------------------------------------------------------------------

QString V5StorageExplorerState::questionPour(const V5BrowseNode& node) const
{
    // Uses a listing the engine already has and never asks for one. A folder not read yet passes
    // null, which question turns into an explicit sentence.
    const std::vector<StorageItem>* listing = nullptr;
    if (m_engine && node.isDirectory) {
        const auto found = m_engine->browsed().find(fileUrlPath(node.path));
        if (found != m_engine->browsed().end()) listing = &found->second;
    }
    return question(node, listing, now(), QDir::homePath());
}

// Builds the text from its arguments and the known names: what the entry is, its weight and age if
// known, the recorded advice, the contents, then the instructions. A null listing writes that the
// folder is unread, while an empty one adds nothing.
QString V5StorageExplorerState::question(const V5BrowseNode& node, const std::vector<StorageItem>* listing, Date now,
                                         const QString& home)
{
    const auto sizeText = [](std::int64_t bytes) {
        const V5Format::SizeText size = V5Format::size(bytes);
        return size.value + u' ' + size.unit;
    };
    // A file name on Linux can contain a line break, and the text is joined line by line, so names
    // and the parent path go through oneLine.
    const QString parent = homeRelativePath(QFileInfo(node.path).path(), home);
    QStringList lines;
    lines << u"Dans mon ordinateur, j'examine « "_s + PromptLine::oneLine(node.name) + u" », "_s +
                 (node.isDirectory ? u"un dossier"_s : u"un fichier"_s) + u" situé dans "_s +
                 PromptLine::oneLine(parent) + u"."_s;
    if (node.measured) lines << u"Il pèse "_s + sizeText(node.bytes) + u"."_s;
    if (node.modified) lines << u"Dernière modification : "_s + V5Format::elapsed(*node.modified, now) + u"."_s;
    if (const std::optional<QString> reason = V5StorageBrowse::reason(node.name, node.isDirectory))
        lines << u"Ce qu’Orvanel en sait déjà : "_s + *reason + u"."_s;
    else
        lines << u"Orvanel ne connaît pas ce nom : il n'a aucun conseil enregistré dessus."_s;
    if (node.isDirectory) {
        if (!listing) {
            lines << u"Orvanel n'a pas encore lu ce qu'il y a dedans : ne suppose rien sur son contenu."_s;
        } else if (!listing->empty()) {
            // Counts the whole listing, measured or not, while only measured entries are named
            // below: 25 entries with 7 measured give "25 éléments" and seven lines. The empty
            // string ahead of the sentence makes a blank line.
            const std::size_t n = listing->size();
            lines << QString()
                  << u"Il contient "_s + QString::number(n) + u" élément"_s + (n >= 2 ? u"s"_s : QString()) +
                         u", dont les plus lourds :"_s;
            // Pointers into the listing avoid copying the items for the sort; they are used only
            // within this block.
            std::vector<const StorageItem*> measured;
            for (const StorageItem& item : *listing)
                if (item.isMeasured) measured.push_back(&item);
            std::stable_sort(measured.begin(), measured.end(),
                             [](const StorageItem* a, const StorageItem* b) { return a->sizeBytes > b->sizeBytes; });
            for (std::size_t i = 0; i < std::min<std::size_t>(10, measured.size()); ++i) {
                const StorageItem& item = *measured[i];
                lines << u"- "_s + PromptLine::oneLine(QString::fromStdString(item.url.filename().string())) +
                             u" — "_s + sizeText(item.sizeBytes) + (item.isDirectory ? u", dossier"_s : QString());
            }
        }
    }
    lines << QString()
          << u"À partir de CES ÉLÉMENTS et d'eux seuls : dis-moi à quoi ça sert, ce qui pèse le plus, et ce que je "
             u"pourrais supprimer sans rien casser. Si tu ne reconnais pas un nom, dis-le plutôt que de deviner. "
             u"Réponds ici, n'ouvre aucune page."_s;
    return lines.join(u'\n');
}

QString V5StorageExplorerState::questionVue(const V5BrowseNode& node)
{
    // The short form, holding just the name; weight, contents and instructions are left to
    // question.
    return u"À quoi sert « "_s + PromptLine::oneLine(node.name) + u" », et que puis-je supprimer sans rien casser ?"_s;
}

// --- Back button and breadcrumb ----------------------------------------------------------------------------------

QString V5StorageExplorerState::nomDuParent() const
{
    // In a family, a trail of two names the first folder and a trail of one names the family. At a
    // family's roots the parent is the disk.
    if (m_trail.size() >= 2) return m_trail[m_trail.size() - 2].name;
    if (m_trail.size() == 1 && m_famKey) return StorageScanEngine::familyName(*m_famKey);
    return u"Ce disque"_s;
}

QString V5StorageExplorerState::retourAide() const
{
    // The desktop's shortcut for going back is Ctrl+[.
    return atDisk() ? u"Vous êtes à la racine"_s : u"Revenir à "_s + nomDuParent() + u" (Ctrl+[)"_s;
}

QString V5StorageExplorerState::retourLibelle() const
{
    return atDisk() ? u"Racine"_s : u"Revenir à "_s + nomDuParent();
}

std::vector<V5LienDeFil> V5StorageExplorerState::liens() const
{
    // The flag marks the link of the current level. In a family with two folders open there are
    // four links with positions -1, -1, 0 and 1, and only the last is marked; suivre passes the
    // position back to allerAuDossier.
    std::vector<V5LienDeFil> liens{{u"Ce disque"_s, atDisk(), V5LienDeFil::Vers::disque, -1}};
    if (m_famKey)
        liens.push_back({StorageScanEngine::familyName(*m_famKey), m_trail.empty(), V5LienDeFil::Vers::famille, -1});
    for (std::size_t i = 0; i < m_trail.size(); ++i)
        liens.push_back({m_trail[i].name, i + 1 == m_trail.size(), V5LienDeFil::Vers::dossier, int(i)});
    return liens;
}

void V5StorageExplorerState::entrerLien(const QString& texte)
{
    if (m_survoleFil == texte) return;
    m_survoleFil = texte;
    emit survoleFilChanged();
}

void V5StorageExplorerState::quitterLien(const QString& texte)
{
    // Moving straight onto the next link has set it already: only the link's own hover is cleared.
    if (m_survoleFil != texte) return;
    m_survoleFil.reset();
    emit survoleFilChanged();
}

// --- Change handlers ---------------------------------------------------------------------------------------------

void V5StorageExplorerState::positionMoved()
{
    // Sent while m_rows still holds the former level; the rowsChanged from refresh below brings
    // the new rows.
    emit positionChanged();
    const QString key = dossierKey();
    // Ticks belong to one folder: leaving it clears them, so the Trash is not handed entries of a
    // level no longer shown.
    if (key != m_dossierKey) {
        m_dossierKey = key;
        if (!m_coches.empty()) {
            m_coches.clear();
            emit cochesChanged();
        }
    }
    refresh();
}

void V5StorageExplorerState::setWritabilityTest(V5StorageBrowse::WritabilityTest test)
{
    // An empty test restores the default one.
    m_isWritable = test ? std::move(test) : V5StorageBrowse::parentIsWritable;
    // The test is not part of levelKey, so without clearing the stored key refresh would find
    // nothing changed and keep the old locks.
    m_rowsKey.clear();
    refresh();
}

void V5StorageExplorerState::refresh()
{
    if (!m_shown) return;
    const QString key = levelKey();
    // The parts feed the rows only at a family's roots; inside a folder a change to them must not
    // rebuild anything.
    const std::vector<StorageFamilyPart>* parts = m_trail.empty() ? openFamilyParts() : nullptr;
    // A re-measure of the open family may keep its count: its roots are compared too, so no stale sizes stay.
    const bool partsMoved = parts && *parts != m_rowsFamilyParts;
    if (key == m_rowsKey && !partsMoved) return;
    m_rowsKey = key;
    m_rowsFamilyParts = parts ? *parts : std::vector<StorageFamilyPart>{};
    m_rows = shown();
    emit rowsChanged();
}

void V5StorageExplorerState::reconcileAfterGesture()
{
    // Finds the highest missing folder, and all below it goes too: with the second of three gone,
    // only the first is kept.
    const auto gone =
        std::find_if(m_trail.begin(), m_trail.end(), [](const V5BrowseNode& n) { return !exists(n.path); });
    const bool cut = gone != m_trail.end();
    if (cut) m_trail.erase(gone, m_trail.end());
    const std::size_t before = m_coches.size();
    // Entries the gesture removed leave the ticks, so they no longer weigh in poidsCoche and
    // cannot be sent to the Trash again.
    std::erase_if(m_coches, [](const auto& entry) { return !exists(entry.first); });
    if (m_coches.size() != before) emit cochesChanged();
    // A shortened trail is a move, with its signal and its clearing of ticks. Otherwise refresh is
    // enough, as the gesture count is part of the key.
    if (cut)
        positionMoved();
    else
        refresh();
    // The page forgets the listings of the folders a gesture touched: the open one is listed again, or it would
    // stay empty.
    if (m_engine && !m_trail.empty() && !openListing() && !isReading())
        m_engine->browse(fileUrlPath(m_trail.back().path));
}
