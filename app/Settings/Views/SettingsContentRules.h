#pragma once
// What the first-generation settings page decides without a window: where its cards go for a page width, the
// learned process names as counted and listed, how a name is shown, the assistant's state line, the learned
// sentence, the version text and the product site's addresses.

#include "AI/AIEngine.h"
#include "Outgoing/V5SortiesDeclarees.h"

#include <QString>
#include <QStringList>

#include <vector>

class Defaults;

namespace SettingsContentRules {

inline constexpr double kBreakpoint = 980;  // from this page width on, the grid
inline constexpr double kInset = 26;        // left and right of the page's stack
inline constexpr double kGutter = 18;
inline constexpr double kMinimumAvailable = 320;
inline constexpr double kMinimumColumn = 60;

enum class Card { privacy, appearance, assistant, presence, notifications, data, about };

struct PlacedCard {
    Card card = Card::privacy;
    int columns = 6;  // of the grid's six; 6 in the single column
    double width = 0;
    bool fill = false;  // stretched to its row's height
    friend bool operator==(const PlacedCard&, const PlacedCard&) = default;
};

struct Arrangement {
    bool grid = false;
    double available = 0;                       // the grid's width, or the column's
    double column = 0;                          // one grid column's width; 0 in the single column
    std::vector<std::vector<PlacedCard>> rows;  // one card per row in the single column
};

// The cards for a page `width` wide: the six-column grid from kBreakpoint on, else one column.
Arrangement arrange(double width);
QString cardName(Card card);

// The distinct stored names, canonically equivalent spellings counting once; an absent or malformed value: none.
int learnedCount(const Defaults& defaults);
// The same names sorted by code point after NFC, each kept in its first stored spelling.
QStringList learnedNames(const Defaults& defaults);
// Every stored spelling canonically equal to `name`.
QStringList storedSpellings(const Defaults& defaults, const QString& name);
// Each word's first character in upper case, the rest in lower case; words part only at spaces, tabs and line ends.
QString capitalised(const QString& name);

struct StateLine {
    QString dot;  // a workbench palette colour's name
    QString text;
    friend bool operator==(const StateLine&, const StateLine&) = default;
};
StateLine stateLine(AIEngineState::Kind kind);
// Every state's text, so a view can keep the room of the longest.
QStringList stateTexts();

QString learnedSentence(int count);
QString versionText(const QString& version, const QString& build);
// "Linux a refusé : " and the system's text.
QString refusalLine(const QString& error);

// The product site as the links and the chips use it; every part empty when the address is no https address.
struct Site {
    QString home;
    QString changelog;
    QString host;
    friend bool operator==(const Site&, const Site&) = default;
};
Site site(const QString& address);

// What the privacy card says of the ledger of outgoing connections, so that it never calls silent a machine the
// ledger says was not: its title and lead (a colon bound to the word before it by a no-break space), one chip per
// motive the ledger holds (most recent first), and the local chip, which names the model's download while the
// ledger holds one.
struct FlowChip {
    QString title;
    QString subtitle;
    friend bool operator==(const FlowChip&, const FlowChip&) = default;
};
struct Privacy {
    QString title;
    QString lead;
    std::vector<FlowChip> chips;
    QString localChip;
    friend bool operator==(const Privacy&, const Privacy&) = default;
};
Privacy privacy(const V5ResumeDesSorties& summary, const std::vector<V5FluxDeSortie>& flows);

}  // namespace SettingsContentRules
