#pragma once
// What the first-generation Startup page decides, apart from drawing: its width class and what each class shows,
// the texts of the header, hero, figures and footer from the model's counts, what a figure's click changes, and
// the entry on show in the inspector. Pure functions of the values they take; main thread or any.

#include "Design/V5/V5Color.h"
#include "Startup/StartupEntry.h"

#include <QHash>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace StartupLumenoRules {

// The list filter of the page, in the order of its pills.
enum class Filter { all, login, user, system, ext };
// The page's width class.
enum class Tier { wide, medium, narrow };
// The tone of a figure's number.
enum class KKind { neutral, muted, alert };

// wide from 1080 points, medium from 820, narrow below (and for a width that is not a number).
Tier tier(double pageW);
// The header's count chip: not on narrow pages.
bool showsCountChip(Tier tier);
// The hero above the figures instead of beside them.
bool stacksTopRow(Tier tier);
// The width of the side inspector in the manager card: 340 on wide pages, 312 on medium ones; nothing without a
// selection or on narrow pages.
std::optional<double> sideInspectorWidth(Tier tier, bool hasSelection);
// The inspector as a card over the page: on narrow pages, with a selection.
bool showsStackedInspector(Tier tier, bool hasSelection);

// The model's counts the page reads, as plain integers.
struct Counts {
    int entries = 0;        // what starts by itself (StartupEntry::starts): an item off is listed apart
    int orphans = 0;        // program gone, cut or not
    int cut = 0;            // switched off
    int indispensable = 0;  // starting, and read-only or never to cut
    int priority = 0;       // worth cutting: live orphans, then safe user services
    friend bool operator==(const Counts&, const Counts&) = default;
};

// The full-page loader: while the model has no entry and loads.
bool showsLoader(bool hasEntries, bool isLoading);

QString countChip(const Counts& counts);
// The hero's title, its bold part between double asterisks.
QString heroTitle(const Counts& counts);
// The hero's voice for p entries worth cutting and o orphans, among `entries`.
QString heroVoice(int p, int o, int entries);
// The "see" button's text; nothing when no entry is worth cutting (the button is not shown).
std::optional<QString> seeLabel(const Counts& counts);
QString footerLeading(const Counts& counts);
QString footerTrailing(bool isLoading);

struct Figure {
    QString value;
    QString label;
    QString sub;
    KKind kind = KKind::neutral;
    friend bool operator==(const Figure&, const Figure&) = default;
};
// The four figures in reading order: entries, orphans, cut, indispensable.
std::array<Figure, 4> figures(const Counts& counts);
V5DynColor kindColor(KKind kind);

// What a figure's click changes: the filter (when any) and whether the detail level turns to "Complet".
struct FigureClick {
    std::optional<Filter> filter;
    bool expertMode = false;
    friend bool operator==(const FigureClick&, const FigureClick&) = default;
};
// `index` 0 to 3 in reading order; nothing changes for another index.
FigureClick figureClick(int index);

// The first entry, in the given order, whose id is `selectedID`; nothing without one or when it left the list.
// The page gives the entries its list shows.
std::optional<StartupEntry> selected(const std::vector<StartupEntry>& entries,
                                     const std::optional<QString>& selectedID);

// The list.

// One pill of the filter row: its filter, title and the number of entries of its kinds that start (every entry
// that starts for `all`).
struct Pill {
    Filter filter = Filter::all;
    QString title;
    int count = 0;
    friend bool operator==(const Pill&, const Pill&) = default;
};
// The five pills in order, counted from every entry whatever the filter.
std::array<Pill, 5> pills(const std::vector<StartupEntry>& entries);
// The filter the list applies: the stored one in "Complet", every section in "Essentiel" (the stored one is kept).
Filter effectiveFilter(Filter stored, bool expertMode);

struct Section {
    QString title;
    std::vector<StartupEntry> entries;  // in the model's order; never empty
    friend bool operator==(const Section&, const Section&) = default;
};
// The sections the effective filter shows, in order, each without entries left out: the items that start by kind
// (apps at login, the user's own services, the services of the user's session that the machine installed, the
// system's services, the extensions), then "Ne se lancent pas" with every item of those kinds that is off, cut or
// shipped off, save a leftover, which stays with its kind to be removed.
std::vector<Section> sections(const std::vector<StartupEntry>& entries, Filter effective);

// The publisher as the page says it: "Toi" for what the user made, else the entry's.
QString editorText(const StartupEntry& entry);

// The row's sub-line: the publisher alone in "Essentiel"; in "Complet" the publisher, the moment it starts and
// the label when there is one, joined by " · ".
QString rowSub(const StartupEntry& entry, bool expertMode);

// The row's one action, decided in this order.
enum class RowAction {
    settings,       // read-only (system extensions): the link to the system's extension settings
    protectedMark,  // refused by the guard
    remove,         // a dead login item
    toggle,         // the switch, behind a padlock when the change needs the password
};
RowAction rowAction(const StartupEntry& entry);
// What a row that offers no action says instead, and its tooltip: "hors d’atteinte" where no service manager
// answers for it, "protégé" otherwise.
struct Mark {
    QString text;
    QString tip;
    friend bool operator==(const Mark&, const Mark&) = default;
};
Mark protectedMark(const StartupEntry& entry);

// The system symbol of a kind.
QString kindSymbol(StartupEntry::Kind kind);
// The drawn badge's colour: faint when cut, else by risk.
V5DynColor badgeColor(const StartupEntry& entry);
V5DynColor riskDotColor(StartupEntry::Risk risk);
// "sans danger", "prudence", "ne pas couper".
QString riskWord(StartupEntry::Risk risk);
// The risk dot's tooltip and accessibility label.
QString riskLabel(StartupEntry::Risk risk);
// The picture the model holds for the entry; nothing draws the badge instead.
std::optional<QString> picture(const QHash<QString, QString>& icons, const StartupEntry& entry);

// The two System Settings addresses tried in turn to show the extension settings.
inline constexpr const char* kExtensionSettingsAddress = "x-apple.systempreferences:com.apple.ExtensionsPreferences";
inline constexpr const char* kLoginItemsSettingsAddress =
    "x-apple.systempreferences:com.apple.LoginItems-Settings.extension";

// The inspector.

struct Fact {
    QString label;
    QString value;
    bool warn = false;  // only the risk of an entry never to cut
    friend bool operator==(const Fact&, const Fact&) = default;
};
// Type, when, owner, risk and state, in that order.
std::array<Fact, 5> facts(const StartupEntry& entry);

// The action region's one state, tested in this order.
enum class ActionState {
    settings,  // read-only: the button to the extension settings
    refused,   // the guard refuses it: the protected badge, no button
    main,      // the button that cuts, re-enables or removes
};
ActionState actionState(const StartupEntry& entry);
// The main button's title: "Ré-activer", "Retirer ce reste" or "Couper au démarrage", then " (mot de passe)" when
// the change needs the password.
QString actionTitle(const StartupEntry& entry);

// The action control's look for a state: symbol, title, filled and dim, and the caption under it.
struct ActionLook {
    QString symbol;
    QString title;
    bool filled = false;
    bool dim = false;
    QString caption;
    friend bool operator==(const ActionLook&, const ActionLook&) = default;
};
ActionLook actionLook(const StartupEntry& entry);

// The question handed to the assistant: the name and the publisher each on one line and at most 120 characters
// (they come from files any installed program writes); the texts on the page stay as they are.
QString question(const StartupEntry& entry);
// The question row's second line.
QString askHint(StartupEntry::Risk risk);

}  // namespace StartupLumenoRules
