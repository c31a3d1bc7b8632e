/*
 * Pure functions turn the application inventory, a snapshot of page state and a caller-supplied
 * date into what the Applications page shows: rows, counts, sentences, colours and buttons.
 * isSystemApp and isDormant sit underneath: the filters, pills, tick boxes, size colours and
 * dormant tag go through them, so changing either moves several parts of the page together. The
 * list path runs from keeps through visibleApps to tickableIDs, whose result selectAll and
 * allTicked then work on. Texts and cards take counts that were worked out beforehand, such as the
 * number of dormant applications. Nothing is kept between calls; applySort and the tick functions
 * change only the objects passed to them by reference.
 */
#include "ApplicationsLumenoRules.h"

#include "AppKnowledgeBase.h"
#include "Applications/UninstallGuard.h"
#include "Design/OrvanelFormat.h"
#include "SystemWords.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace ApplicationsLumeno {

Tier tier(double pageWidth)
{
    // The widest bound is tested first, so each later test covers only what is left: 1080 gives
    // wide, 1079.5 medium, 820 medium and 819 narrow.
    if (pageWidth >= 1080) return Tier::wide;
    if (pageWidth >= 820) return Tier::medium;
    return Tier::narrow;
}

double inspectorWidth(Tier tier)
{
    switch (tier) {
    case Tier::wide: return 340;
    case Tier::medium: return 312;
    case Tier::narrow: break;
    }
    return 0;
}

// The comparison is case-sensitive, so "Com.Apple.x" does not match, while "com.applesauce" does.
bool isAppleIdentifier(const QString& bundleID) { return bundleID.startsWith(u"com.apple"_s); }

bool isSystemAppOf(const AppEntry& app, const QString& home)
{
    // This form asks UninstallGuard about the path for a given home, whereas isSystemApp reads the
    // mark already stored in the entry and needs no home. The identifier test is the same in both
    // and decides first.
    return isAppleIdentifier(app.bundleID) || UninstallGuard::isSystemApplication(app.path, home);
}

// The mark the applications model gives each entry it publishes, by UninstallGuard's rule for this user's home.
bool isSystemApp(const AppEntry& app) { return isAppleIdentifier(app.bundleID) || app.isSystemPackage; }

// The system test has to come first, because a packaged application's entry is a desktop file too;
// the suffix alone would not tell the two apart.
bool isOwnEntry(const AppEntry& app) { return !isSystemApp(app) && app.path.endsWith(u".desktop"_s); }

// The one definition of a dormant application, shared by the unused filter, the dormant list and
// the row's tag, so that what they show agrees. A system application never counts, however long
// ago it was opened.
bool isDormant(const AppEntry& app, Date now) { return !isSystemApp(app) && app.isUnused(now); }

ListFilter openingFilter(const std::vector<AppEntry>& apps)
{
    // An empty inventory also opens on the user's own applications, the same value ListState
    // starts with; without the empty test, any_of over nothing would be false and choose every
    // application.
    if (apps.empty() || std::any_of(apps.begin(), apps.end(), [](const AppEntry& app) { return !isSystemApp(app); }))
        return ListFilter::third;
    return ListFilter::all;
}

bool keeps(ListFilter filter, const AppEntry& app, const ListState& state, Date now)
{
    // There is no default case, so a compiler that checks switches over enums can point here when
    // a filter is added. The startup, inspection and update filters rest on ids gathered in the
    // state, and an id absent from them is simply not kept.
    switch (filter) {
    case ListFilter::all: return true;
    case ListFilter::third: return !isSystemApp(app);
    case ListFilter::system: return isSystemApp(app);
    case ListFilter::unused: return isDormant(app, now);
    case ListFilter::startup: return state.startupAppIDs.contains(app.id());
    case ListFilter::toInspect: return state.inspectIDs.contains(app.id());
    case ListFilter::updatable: {
        const auto found = state.updateStates.find(app.id());
        // An application with no update state yet is treated like one without an available update:
        // it stays out of the list.
        return found != state.updateStates.end() && found->second.kind == AppUpdate::State::Kind::available;
    }
    }
    return false;
}

std::vector<AppEntry> visibleApps(const std::vector<AppEntry>& apps, const ListState& state, Date now,
                                  const QCollator& collator)
{
    std::vector<AppEntry> kept;
    for (const AppEntry& app : apps)
        if (keeps(state.filter, app, state, now) &&
            (state.search.isEmpty() || app.name.contains(state.search, Qt::CaseInsensitive)))
            kept.push_back(app);
    // An unknown last use stands for the most distant past.
    const auto lastUse = [](const AppEntry& app) {
        // With the newest first, applications of unknown last use therefore end up last;
        // ascending, they come first. Two unknown ones compare equal and keep their incoming
        // order.
        return app.lastUsed ? app.lastUsed->toUnix() : -std::numeric_limits<double>::infinity();
    };
    const bool asc = state.sortAsc;
    // Each direction has its own strict comparison. Negating the ascending one would make equal
    // elements compare as less than each other, which std::stable_sort does not allow. Ties keep
    // the order of the inventory whichever way the sort runs.
    std::stable_sort(kept.begin(), kept.end(), [&](const AppEntry& a, const AppEntry& b) {
        switch (state.sort) {
        case SortKey::size: return asc ? a.size < b.size : a.size > b.size;
        case SortKey::lastUsed: return asc ? lastUse(a) < lastUse(b) : lastUse(a) > lastUse(b);
        case SortKey::name: {
            const int order = collator.compare(a.name, b.name);
            return asc ? order < 0 : order > 0;
        }
        }
        return false;
    });
    return kept;
}

std::vector<AppEntry> dormant(const std::vector<AppEntry>& apps, Date now)
{
    std::vector<AppEntry> kept;
    for (const AppEntry& app : apps)
        if (isDormant(app, now)) kept.push_back(app);
    return kept;
}

QString countText(const std::vector<AppEntry>& apps)
{
    return apps.empty() ? u"—"_s : QString::number(static_cast<qulonglong>(apps.size()));
}

std::optional<AppEntry> selectedApp(const std::vector<AppEntry>& apps, const std::optional<QString>& selectedID)
{
    if (!selectedID) return std::nullopt;
    const auto found =
        std::find_if(apps.begin(), apps.end(), [&](const AppEntry& app) { return app.id() == *selectedID; });
    // The entry is copied out, so the result stays valid after the list is replaced. An id that no
    // longer exists gives none, just as no selection does.
    return found == apps.end() ? std::nullopt : std::optional(*found);
}

// For example, from last use descending, a click on size gives size descending, a second click
// size ascending, and a click on the name then gives name ascending.
void applySort(SortKey key, SortKey& sort, bool& sortAsc)
{
    if (key == sort) {
        sortAsc = !sortAsc;
        return;
    }
    sort = key;
    sortAsc = key == SortKey::name;
}

QString footerText(const std::vector<AppEntry>& apps)
{
    return countText(apps) + u" apps · "_s + OrvanelFormat::bytes(ApplicationsViewModel::totalSize(apps)) +
           u" · 100 % local"_s;
}

QString footerStatus(bool loading, bool refreshing)
{
    return loading || refreshing ? u"actualisation…"_s : u"inventaire tenu à jour en continu"_s;
}

QString statusChipText(const std::vector<AppEntry>& apps)
{
    return countText(apps) + u" apps installées · 100 % local"_s;
}

// Three cases, zero, one and several, because the French verb and noun change between one and two.
// The runs carry their own spaces, so they are meant to be joined without a separator.
std::vector<Run> heroHeadline(std::size_t dormantCount)
{
    if (dormantCount >= 2) return {{u"Plusieurs apps "_s, false}, {u"dorment"_s, true}, {u" depuis des mois"_s, false}};
    if (dormantCount == 1) return {{u"Une app "_s, false}, {u"dort"_s, true}, {u" depuis des mois"_s, false}};
    return {{u"Ton parc a l'air "_s, false}, {u"sain"_s, true}};
}

QString heroBody(std::size_t dormantCount)
{
    return dormantCount == 0
               ? u"Rien ne dort, rien à retirer pour l'instant. Je garde tes applications à l'œil en continu."_s
               : u"Voici lesquelles, et ce qu'elles te coûtent — tu décides, je m'occupe du reste : fichiers, "
                 u"réglages, caches."_s;
}

QString heroAskPrompt(std::size_t dormantCount)
{
    if (dormantCount == 0)
        return u"Aide-moi à faire le tri dans mes applications : lesquelles je peux retirer sans risque, et "
               u"lesquelles sont importantes ?"_s;
    return u"J'ai "_s + QString::number(static_cast<qulonglong>(dormantCount)) +
           u" applications que je n'ouvre plus depuis des mois. Aide-moi à décider lesquelles je peux retirer "
           u"sans rien casser."_s;
}

QString dormantButtonText(std::size_t dormantCount)
{
    return u"Voir les "_s + QString::number(static_cast<qulonglong>(dormantCount)) + u" apps inutilisées"_s;
}

QString refreshText(bool refreshing) { return refreshing ? u"Actualisation…"_s : u"Actualiser"_s; }

QString refreshSymbol(bool refreshing) { return refreshing ? u"arrow.triangle.2.circlepath"_s : u"arrow.clockwise"_s; }

// The result has three meanings: none while no counted application has a state, zero when states
// are known but offer nothing, else the number available. With three applications, one available,
// one in another state and one without a state, the result is 1.
std::optional<int> updatesAvailable(const std::vector<AppEntry>& apps,
                                    const std::map<QString, AppUpdate::State>& updateStates)
{
    bool known = false;
    int available = 0;
    for (const AppEntry& app : apps) {
        // Only the identifier is tested here, not isSystemApp, so applications installed by the
        // package manager do count towards the updates.
        if (isAppleIdentifier(app.bundleID)) continue;
        const auto found = updateStates.find(app.id());
        if (found == updateStates.end()) continue;
        known = true;
        if (found->second.kind == AppUpdate::State::Kind::available) ++available;
    }
    return known ? std::optional(available) : std::nullopt;
}

std::vector<KpiCard> kpiCards(const QString& countText, std::size_t dormantCount, std::optional<int> updates,
                              std::size_t inspectCount)
{
    const bool dormantAny = dormantCount >= 1;
    // An unknown count and a count of zero are both muted and not clickable; only the card's value
    // and sub-text tell them apart, "…" with "vérification…" against "0" with "tout est à jour".
    const bool updatesAny = updates && *updates >= 1;
    const bool inspectAny = inspectCount >= 1;
    // The cards have a fixed order, and the first takes its value as ready text so that an empty
    // inventory can show "—". The dormant card keeps its filter even at zero, unlike the update
    // and inspection cards, which lose theirs.
    return {
        {countText, u"applications"_s, u"sur cet ordinateur"_s, KpiKind::plain, ListFilter::all, false},
        {QString::number(static_cast<qulonglong>(dormantCount)), u"qui dorment"_s,
         dormantAny ? u"à retirer proprement"_s : u"rien d'oublié"_s, dormantAny ? KpiKind::attention : KpiKind::muted,
         ListFilter::unused, true},
        {updates ? QString::number(*updates) : u"…"_s, u"mises à jour"_s,
         !updates ? u"vérification…"_s : (*updates == 0 ? u"tout est à jour"_s : u"à installer"_s),
         updatesAny ? KpiKind::attention : KpiKind::muted,
         updatesAny ? std::optional(ListFilter::updatable) : std::nullopt, false},
        {QString::number(static_cast<qulonglong>(inspectCount)), u"à inspecter"_s,
         inspectAny ? u"éditeur non vérifiable"_s : u"éditeurs vérifiés"_s,
         inspectAny ? KpiKind::attention : KpiKind::muted,
         inspectAny ? std::optional(ListFilter::toInspect) : std::nullopt, false},
    };
}

std::vector<Pill> pills(const std::vector<AppEntry>& apps, const ListState& state, bool expertMode, Date now)
{
    // The user's applications are counted as the total less the system's, so the "Mes apps" and
    // "Système" pills add up to "Toutes": 50 applications with 38 of the system's leave 12.
    const int all = static_cast<int>(apps.size());
    const int system = static_cast<int>(std::count_if(apps.begin(), apps.end(), isSystemApp));
    std::vector<Pill> list{
        {ListFilter::third, u"Mes apps"_s, all - system},
        {ListFilter::unused, u"Inutilisées"_s, static_cast<int>(dormant(apps, now).size())},
        {ListFilter::all, u"Toutes"_s, all},
    };
    // An unknown update count and a count of zero both leave the pill out, so this pill can appear
    // once the states arrive and shift the index of those after it.
    if (const std::optional<int> updates = updatesAvailable(apps, state.updateStates); updates && *updates > 0)
        list.push_back({ListFilter::updatable, u"À mettre à jour"_s, *updates});
    if (!state.inspectIDs.empty())
        list.push_back({ListFilter::toInspect, u"À inspecter"_s, static_cast<int>(state.inspectIDs.size())});
    if (expertMode) list.push_back({ListFilter::system, u"Système"_s, system});
    return list;
}

// The index is only good for the list passed in, since the optional pills come and go. The startup
// filter, for one, has no pill in what pills() builds and gives none.
std::optional<int> activePill(const std::vector<Pill>& pills, ListFilter filter)
{
    for (std::size_t i = 0; i < pills.size(); ++i)
        if (pills[i].filter == filter) return static_cast<int>(i);
    return std::nullopt;
}

// System applications are left out here, which keeps them from being ticked by selectAll;
// toggleCheck itself does not test the id it is given.
std::vector<QString> tickableIDs(const std::vector<AppEntry>& visible)
{
    std::vector<QString> ids;
    for (const AppEntry& app : visible)
        if (!isSystemApp(app)) ids.push_back(app.id());
    return ids;
}

Ticks::Ticks(std::initializer_list<QString> ids)
{
    for (const QString& id : ids) insert(id);
}

bool Ticks::insert(const QString& id)
{
    // The set decides whether the id is new, and the vector is extended only then. Both must hold
    // the same ids: contains reads the set, while size, iteration and equality read the vector.
    if (!m_lookup.insert(id).second) return false;
    m_order.push_back(id);
    return true;
}

bool Ticks::erase(const QString& id)
{
    if (!m_lookup.erase(id)) return false;
    // The search cannot fail, as the set has just confirmed the id and the two containers match.
    // The remaining ids keep their order, and an id ticked again later goes to the end.
    m_order.erase(std::find(m_order.begin(), m_order.end(), id));
    return true;
}

void Ticks::clear()
{
    m_order.clear();
    m_lookup.clear();
}

bool allTicked(const std::vector<QString>& tickable, const Ticks& checked)
{
    // The empty test is needed because all_of is true over nothing: without it, a list with
    // nothing to tick would count as fully ticked.
    return !tickable.empty() &&
           std::all_of(tickable.begin(), tickable.end(), [&](const QString& id) { return checked.contains(id); });
}

void selectAll(const std::vector<QString>& tickable, Ticks& checked)
{
    // With A, B and C tickable and Z then B already ticked, the first call gives Z, B, A, C; the
    // second finds all three ticked, removes them and leaves the hidden Z.
    if (allTicked(tickable, checked)) {
        for (const QString& id : tickable) checked.erase(id);
        return;
    }
    for (const QString& id : tickable) checked.insert(id);
}

void toggleCheck(const QString& id, Ticks& checked)
{
    // The return of erase serves as the test: false means the id was not ticked, so it is added
    // instead.
    if (!checked.erase(id)) checked.insert(id);
}

std::optional<QString> sortArrow(SortKey head, SortKey sort, bool sortAsc)
{
    if (head != sort) return std::nullopt;
    return sortAsc ? u"chevron.up"_s : u"chevron.down"_s;
}

EmptyHint emptyHint(ListFilter filter)
{
    // The filters that end in break share the general sentence below, which also suits a search
    // that matched nothing.
    switch (filter) {
    case ListFilter::unused: return {u"checkmark.seal"_s, u"Aucune app oubliée — ton parc est sain."_s};
    case ListFilter::toInspect:
        return {u"checkmark.seal"_s, u"Tous tes éditeurs sont vérifiables — rien de suspect."_s};
    case ListFilter::updatable: return {u"magnifyingglass"_s, u"Tout est à jour — rien à installer."_s};
    case ListFilter::all:
    case ListFilter::third:
    case ListFilter::system:
    case ListFilter::startup: break;
    }
    return {u"magnifyingglass"_s, u"Aucune app ne correspond."_s};
}

QString closingLine(const std::vector<AppEntry>& apps)
{
    return u"toutes tes apps — "_s + QString::number(apps.size()) + u" au total"_s;
}

QString listFooterText(std::size_t visibleCount, const std::vector<AppEntry>& apps)
{
    return QString::number(visibleCount) + u" affichées · "_s +
           OrvanelFormat::bytes(ApplicationsViewModel::totalSize(apps)) + u" occupés"_s;
}

RowLook rowLook(bool selected, bool ticked, bool deleting)
{
    RowLook look;
    // Selection and ticking compete for the background, but the outline follows selection alone
    // and the fading follows deletion alone, so a selected row being deleted is washed, outlined
    // and faded.
    look.background = selected ? RowBackground::wash : ticked ? RowBackground::faintWash : RowBackground::none;
    look.outlined = selected;
    look.opacity = deleting ? 0.45 : 1;
    return look;
}

QString subtitle(const AppEntry& app)
{
    // The category "other" says nothing useful under a name, so an entry carrying it is passed
    // over and the heuristic gets its chance.
    if (const std::optional<AppKnowledgeEntry> entry = AppKnowledgeBase::lookup(app.bundleID, app.name);
        entry && entry->category != AppKnowledgeEntry::Category::other)
        return AppKnowledgeEntry::displayWord(entry->category);
    if (const std::optional<AppKnowledgeHint> hint = AppKnowledgeBase::heuristic(app.bundleID, app.name))
        return hint->shortLabel;
    // Empty pieces are dropped before counting, so "org.mozilla.firefox" and "org..mozilla" both
    // give "mozilla", while a single piece such as "firefox" falls through to the whole
    // identifier.
    const QStringList pieces = app.bundleID.split(u'.', Qt::SkipEmptyParts);
    if (pieces.size() >= 2) return pieces.at(1);
    return app.bundleID;
}

QString lastUsedShort(const AppEntry& app, Date now)
{
    const std::optional<std::int64_t> days = app.daysSinceUsed(now);
    if (!days) return u"—"_s;
    const std::int64_t d = *days;
    // Below one covers negative values too, so a last use dated after `now` reads as today.
    if (d < 1) return u"aujourd'hui"_s;
    if (d == 1) return u"hier"_s;
    if (d <= 29) return u"il y a "_s + QString::number(d) + u" j"_s;
    // The month form runs to 364 days: a year counts from 365.
    if (d <= 364) return u"il y a "_s + QString::number(d / 30) + u" mois"_s;
    // Divisions drop the remainder: 59 days read "1 mois", 364 days "12 mois", 729 days "1 an" and
    // 730 days "2 ans". The plural switches at 730 because that is where d / 365 first reaches 2.
    return u"il y a "_s + QString::number(d / 365) + (d >= 730 ? u" ans"_s : u" an"_s);
}

Ink lastUsedInk(const AppEntry& app, Date now)
{
    const std::optional<std::int64_t> days = app.daysSinceUsed(now);
    if (!days) return Ink::inkFaint;
    // 60 days and more turn amber, 30 to 59 soft, fewer than 30 full ink. The system's
    // applications are coloured by the same rule, although they never get the dormant tag.
    if (*days >= 60) return Ink::amberDeep;
    if (*days < 30) return Ink::ink;
    return Ink::inkSoft;
}

// Every row says what its application takes, the system's too: the footer adds them all.
QString sizeText(const AppEntry& app) { return OrvanelFormat::bytes(app.size); }

Ink sizeInk(const AppEntry& app)
{
    // Placed before the size bounds, so a large system application stays faint instead of drawing
    // attention. The bounds are decimal and inclusive: exactly 5,000,000,000 bytes is an alert.
    if (isSystemApp(app)) return Ink::inkFaint;
    if (app.size >= 5'000'000'000) return Ink::alert;
    if (app.size >= 1'000'000'000) return Ink::amberDeep;
    return Ink::inkSoft;
}

bool showsDormantTag(const AppEntry& app, Date now) { return isDormant(app, now); }

QString iconLetter(const QString& name)
{
    if (name.isEmpty()) return {};
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
    // The boundary is counted in UTF-16 units, so an "e" followed by a combining accent gives 2
    // and both are kept. Should no boundary be found, the whole name is returned.
    const qsizetype end = graphemes.toNextBoundary();
    return name.left(end > 0 ? end : name.size());
}

std::optional<UpdateButton> updateButton(const std::optional<AppUpdate::State>& state,
                                         const AppUpdate::UpdatePath& path, bool hasSoftwareCentre, bool applying)
{
    using Kind = AppUpdate::State::Kind;
    using Path = AppUpdate::UpdatePath::Kind;
    if (!state) return std::nullopt;
    // Store applications are settled before the path is looked at, so the path has no say in
    // whether their button shows.
    if (state->kind == Kind::appStore) {
        if (!hasSoftwareCentre) return std::nullopt;
        return UpdateButton{.symbol = u"bag.fill"_s,
                            .text = u"Voir dans "_s + SystemWords::softwareCentre(),
                            .hot = false,
                            .action = UpdateButton::Action::openSoftwareCentre};
    }
    // From here on the state is an available update with a way to apply it. The software centre's
    // button ignores `applying`, as that flag only disables the update that runs in the page.
    if (state->kind != Kind::available || path.kind == Path::none) return std::nullopt;
    if (path.kind == Path::softwareCentre)
        return UpdateButton{.symbol = u"arrow.down.circle.fill"_s,
                            .text = u"Mettre à jour vers v"_s + state->version,
                            .hot = true,
                            .action = UpdateButton::Action::openSoftwareCentre};
    // A Flatpak's update runs here; the button waits for it.
    return UpdateButton{.symbol = u"arrow.down.circle.fill"_s,
                        .text = applying ? u"Mise à jour…"_s : u"Mettre à jour vers v"_s + state->version,
                        .hot = true,
                        .action = UpdateButton::Action::applyUpdate,
                        .enabled = !applying};
}

UninstallFlow UninstallFlow::withPhase(Phase next, std::optional<QString> reason) const
{
    UninstallFlow flow = *this;
    flow.phase = next;
    // Leaving the failed phase clears the reason, so an old one cannot show up in a later failure.
    // Entering it without a reason is allowed: uninstallTexts then supplies a general sentence.
    flow.failReason = next == Phase::failed ? std::move(reason) : std::nullopt;
    return flow;
}

std::vector<TotalRow> totalRows(const AppEntry& app, const std::vector<AppLeftover>& leftovers, bool running)
{
    // The application's own row always comes first, so the list is never empty, even without
    // leftovers. The process row has an empty size, since quitting it frees nothing on disk that
    // is counted here.
    std::vector<TotalRow> rows{{u"L'application"_s, app.name, OrvanelFormat::bytes(app.size)}};
    for (const AppLeftover& leftover : leftovers)
        rows.push_back({leftover.label, leftover.detail, OrvanelFormat::bytes(leftover.size)});
    if (running) rows.push_back({u"Le processus actif"_s, u"quitté avant le retrait"_s, {}});
    return rows;
}

QString totalRemovedText(const AppEntry& app, const std::optional<std::vector<AppLeftover>>& leftovers)
{
    // The sum is made on raw bytes and formatted once; adding sizes already rounded for display
    // could drift from the real total.
    std::int64_t total = app.size;
    if (leftovers)
        for (const AppLeftover& leftover : *leftovers) total += leftover.size;
    return OrvanelFormat::bytes(total);
}

BlockLeftovers blockLeftovers(bool loading, const std::optional<std::vector<AppLeftover>>& leftovers)
{
    // Loading wins even when an earlier result is still present. Afterwards, no result and an
    // empty result stay distinct: only the empty one allows saying that nothing is left behind.
    if (loading) return BlockLeftovers::loading;
    if (!leftovers) return BlockLeftovers::none;
    return leftovers->empty() ? BlockLeftovers::nothingLeft : BlockLeftovers::rows;
}

UninstallTexts uninstallTexts(const UninstallFlow& flow)
{
    const QString& name = flow.app.name;
    // All texts are filled whatever the phase, and the overlay picks those it needs. The
    // designated initialisers must keep the order in which UninstallTexts declares its fields, or
    // this does not compile.
    return {
        .loaderTitle = u"Je retire "_s + name + u"…"_s,
        .confirmTitle = u"Désinstaller totalement ?"_s,
        .confirmLead = u"Orvanel va retirer "_s,
        .confirmName = name,
        .confirmTail = u" totalement — voici ce qui part :"_s,
        .confirmButton = u"Désinstaller totalement"_s,
        .cancel = u"Annuler"_s,
        .doneTitle = name + u" — retiré entièrement"_s,
        .failedTitle = name + u" n'a pas été retiré"_s,
        .failedReason = flow.failReason.value_or(u"Le système a refusé le retrait. Rien n'a été supprimé."_s),
        .close = u"Fermer"_s,
    };
}

}  // namespace ApplicationsLumeno
