#pragma once
// What the first-generation Startup page decides, apart from drawing: its width class and what each class shows,
// the texts of the header, hero, figures and footer from the model's counts, what a figure's click changes, and
// the entry on show in the inspector. Pure functions of the values they take; main thread or any.

#include "Design/V5/V5Color.h"
#include "Startup/StartupEntry.h"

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
    int entries = 0;
    int orphans = 0;        // program gone, cut or not
    int cut = 0;            // switched off
    int indispensable = 0;  // read-only or never to cut
    int priority = 0;       // worth cutting: live orphans, then safe user services
    friend bool operator==(const Counts&, const Counts&) = default;
};

// The full-page loader: while the model has no entry and loads.
bool showsLoader(bool hasEntries, bool isLoading);

QString countChip(const Counts& counts);
// The hero's title, its bold part between double asterisks.
QString heroTitle(const Counts& counts);
// `text` with each part between double asterisks in bold, as styled text; the rest escaped.
QString boldMarkup(const QString& text);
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

// The first entry, in the model's order, whose id is `selectedID`; nothing without one or when it left the list.
std::optional<StartupEntry> selected(const std::vector<StartupEntry>& entries,
                                     const std::optional<QString>& selectedID);

}  // namespace StartupLumenoRules
