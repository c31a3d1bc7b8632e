#pragma once
// The first-generation Applications page's rules, without a window: its width tier, which applications count as
// the system's, the list's filters, search and sort, the dormant ones, the count, the selection, and the hero's and
// indicator cards' texts.
//
// A system application is one whose identifier starts with "com.apple" (a plain prefix, no dot needed) or one the
// package manager installed (its entry is a desktop file): the package manager owns it, uninstalling refuses it.
// Flatpaks and AppImages are the user's.

#include "AppLeftovers.h"
#include "AppUpdate.h"
#include "ApplicationsViewModel.h"

#include <QCollator>
#include <QString>

#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace ApplicationsLumeno {

using AppEntry = ApplicationsViewModel::AppEntry;

enum class Tier { wide, medium, narrow };
// From 1080 wide, from 820 medium, else narrow; both bounds inclusive.
Tier tier(double pageWidth);
// The inspector column's width; 0 in the narrow tier, where the inspector lies over the page.
double inspectorWidth(Tier tier);

bool isAppleIdentifier(const QString& bundleID);
// The system's: an identifier of the other system's maker, or a desktop entry that is not the user's own
// (UninstallGuard::isSystemApplication) for the user whose home is `home`; this user's home without one.
bool isSystemAppOf(const AppEntry& app, const QString& home);
bool isSystemApp(const AppEntry& app);
// A desktop entry that is not the system's: one the user wrote or kept, which no package installed. It is no program
// to vouch for, whatever it starts.
bool isOwnEntry(const AppEntry& app);
// Not the system's, a known last use, 60 whole calendar days ago or more.
bool isDormant(const AppEntry& app, Date now);

enum class ListFilter { all, third, system, unused, startup, toInspect, updatable };
enum class SortKey { size, lastUsed, name };

// What the list reads of the page's state.
struct ListState {
    ListFilter filter = ListFilter::third;
    QString search;
    SortKey sort = SortKey::lastUsed;
    bool sortAsc = false;
    std::set<QString> startupAppIDs;
    std::set<QString> inspectIDs;
    std::map<QString, AppUpdate::State> updateStates;
    friend bool operator==(const ListState&, const ListState&) = default;
};

bool keeps(ListFilter filter, const AppEntry& app, const ListState& state, Date now);
// The filter the page opens on: the user's own applications, or every application when none is the user's (a
// machine whose applications all came with its distribution), so that the list never opens empty on a full
// inventory.
ListFilter openingFilter(const std::vector<AppEntry>& apps);
// Filtered, searched by name (case-insensitive, accents significant, untrimmed), then stably sorted; `collator`
// compares names.
std::vector<AppEntry> visibleApps(const std::vector<AppEntry>& apps, const ListState& state, Date now,
                                  const QCollator& collator);
std::vector<AppEntry> dormant(const std::vector<AppEntry>& apps, Date now);
// The whole list's count, "—" when empty.
QString countText(const std::vector<AppEntry>& apps);
// The first application whose id is `selectedID` exactly, over the whole list.
std::optional<AppEntry> selectedApp(const std::vector<AppEntry>& apps, const std::optional<QString>& selectedID);
// The same key inverts the direction; another starts ascending for the name, descending otherwise.
void applySort(SortKey key, SortKey& sort, bool& sortAsc);

// The footer: count, total size of the whole list, and what the inventory is doing.
QString footerText(const std::vector<AppEntry>& apps);
QString footerStatus(bool loading, bool refreshing);
QString statusChipText(const std::vector<AppEntry>& apps);

// The hero's headline as runs, the bold ones marked.
struct Run {
    QString text;
    bool bold = false;
    friend bool operator==(const Run&, const Run&) = default;
};
std::vector<Run> heroHeadline(std::size_t dormantCount);
QString heroBody(std::size_t dormantCount);
QString heroAskPrompt(std::size_t dormantCount);
QString dormantButtonText(std::size_t dormantCount);
QString refreshText(bool refreshing);
QString refreshSymbol(bool refreshing);

// Available updates among the applications that are not "com.apple…"; none while none of them has a state.
std::optional<int> updatesAvailable(const std::vector<AppEntry>& apps,
                                    const std::map<QString, AppUpdate::State>& updateStates);

enum class KpiKind { plain, attention, muted };
struct KpiCard {
    QString value, label, sub;
    KpiKind kind = KpiKind::muted;
    std::optional<ListFilter> filter;  // what a click shows; none: the click does nothing
    bool sortsByLastUse = false;       // the click also sorts by last use
    friend bool operator==(const KpiCard&, const KpiCard&) = default;
};
std::vector<KpiCard> kpiCards(const QString& countText, std::size_t dormantCount, std::optional<int> updates,
                              std::size_t inspectCount);

// The list column: its pills, select-all box, sort heads, empty hint and closing texts.
struct Pill {
    ListFilter filter = ListFilter::all;
    QString label;
    int count = 0;
    friend bool operator==(const Pill&, const Pill&) = default;
};
// "Mes apps", "Inutilisées", "Toutes", then the update, inspection and system pills when they apply.
std::vector<Pill> pills(const std::vector<AppEntry>& apps, const ListState& state, bool expertMode, Date now);
// The pill of the filter; none when the filter has no pill now.
std::optional<int> activePill(const std::vector<Pill>& pills, ListFilter filter);

// The ticked ids in the order they were ticked: a batch is confirmed and removed in that order.
class Ticks {
public:
    Ticks() = default;
    Ticks(std::initializer_list<QString> ids);
    bool contains(const QString& id) const { return m_lookup.contains(id); }
    // At the end; false when already ticked.
    bool insert(const QString& id);
    // True when it was ticked.
    bool erase(const QString& id);
    void clear();
    bool empty() const { return m_order.empty(); }
    std::size_t size() const { return m_order.size(); }
    const std::vector<QString>& ids() const { return m_order; }
    std::vector<QString>::const_iterator begin() const { return m_order.begin(); }
    std::vector<QString>::const_iterator end() const { return m_order.end(); }
    // The order counts.
    friend bool operator==(const Ticks& a, const Ticks& b) { return a.m_order == b.m_order; }

private:
    std::vector<QString> m_order;
    std::set<QString> m_lookup;
};

// The visible applications that can be ticked, in list order.
std::vector<QString> tickableIDs(const std::vector<AppEntry>& visible);
bool allTicked(const std::vector<QString>& tickable, const Ticks& checked);
// Unticks every tickable id when all are ticked, else ticks those not yet ticked, in list order; hidden ticks stay
// as they are.
void selectAll(const std::vector<QString>& tickable, Ticks& checked);
void toggleCheck(const QString& id, Ticks& checked);

// The arrow a sort head shows: none unless it is the sort key.
std::optional<QString> sortArrow(SortKey head, SortKey sort, bool sortAsc);

struct EmptyHint {
    QString symbol, sentence;
    friend bool operator==(const EmptyHint&, const EmptyHint&) = default;
};
EmptyHint emptyHint(ListFilter filter);
QString closingLine(const std::vector<AppEntry>& apps);
// The visible count and the size of the whole list.
QString listFooterText(std::size_t visibleCount, const std::vector<AppEntry>& apps);

// One row.
enum class Ink { ink, inkSoft, inkFaint, amberDeep, alert };
enum class RowBackground { none, wash, faintWash };
struct RowLook {
    RowBackground background = RowBackground::none;
    bool outlined = false;
    double opacity = 1;
    friend bool operator==(const RowLook&, const RowLook&) = default;
};
// Selected wins over ticked; a row being deleted is faded.
RowLook rowLook(bool selected, bool ticked, bool deleting);
// The knowledge base's category, its heuristic label, the identifier's second dot-piece, else the identifier.
QString subtitle(const AppEntry& app);
QString lastUsedShort(const AppEntry& app, Date now);
Ink lastUsedInk(const AppEntry& app, Date now);
QString sizeText(const AppEntry& app);
Ink sizeInk(const AppEntry& app);
bool showsDormantTag(const AppEntry& app, Date now);
// The fallback icon's character: the name's first user-perceived character, whole; empty for an empty name.
QString iconLetter(const QString& name);

// The inspector's update button. An available update shows one only where it can be applied (a Flatpak through
// flatpak, a package through the software centre); a store application opens the software centre when there is one.
struct UpdateButton {
    enum class Action { applyUpdate, openSoftwareCentre };
    QString symbol, text;
    bool hot = false;
    Action action = Action::applyUpdate;
    bool enabled = true;
    friend bool operator==(const UpdateButton&, const UpdateButton&) = default;
};
std::optional<UpdateButton> updateButton(const std::optional<AppUpdate::State>& state,
                                         const AppUpdate::UpdatePath& path, bool hasSoftwareCentre, bool applying);

// One application's removal as the page shows it. Two flows are the same when their application and phase are;
// a phase change makes a new flow that keeps the application, leftovers and running flag.
struct UninstallFlow {
    enum class Phase { confirm, running, done, failed };
    AppEntry app;
    Phase phase = Phase::confirm;
    std::vector<AppLeftover> leftovers;  // found when it opened; exactly these are removed
    bool running = false;                // an instance ran when it opened
    std::optional<QString> failReason;   // failed only

    // The reason is kept only when entering `failed`.
    UninstallFlow withPhase(Phase next, std::optional<QString> reason = std::nullopt) const;
    friend bool operator==(const UninstallFlow& a, const UninstallFlow& b)
    {
        return a.app.id() == b.app.id() && a.phase == b.phase;
    }
};

// A ticked line of what goes.
struct TotalRow {
    QString label, detail, size;
    friend bool operator==(const TotalRow&, const TotalRow&) = default;
};
// The application (its name alone: this system's applications carry no suffix), each leftover, then the running
// process when one ran.
std::vector<TotalRow> totalRows(const AppEntry& app, const std::vector<AppLeftover>& leftovers, bool running);
// The application's size and its leftovers' (none counts as none), summed on 64 bits.
QString totalRemovedText(const AppEntry& app, const std::optional<std::vector<AppLeftover>>& leftovers);
// The inspector block's leftover part.
enum class BlockLeftovers { loading, rows, nothingLeft, none };
BlockLeftovers blockLeftovers(bool loading, const std::optional<std::vector<AppLeftover>>& leftovers);
inline constexpr char16_t kBlockLoading[] = u"Je relève ses fichiers oubliés…";
inline constexpr char16_t kBlockNothingLeft[] = u"Aucun reliquat — cette app ne laisse rien derrière.";

// The overlay's texts for a flow.
struct UninstallTexts {
    QString loaderTitle;  // running
    QString confirmTitle, confirmLead, confirmName, confirmTail, confirmButton, cancel;
    QString doneTitle;
    QString failedTitle, failedReason;
    QString close;
    friend bool operator==(const UninstallTexts&, const UninstallTexts&) = default;
};
UninstallTexts uninstallTexts(const UninstallFlow& flow);
inline constexpr char16_t kUninstallLoaderPhase[] = u"fichiers, réglages, caches";

}  // namespace ApplicationsLumeno
