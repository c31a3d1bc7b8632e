#pragma once
// What the lighten sheet shows for the flow's phase: which content fills it, the three step cards of the
// progress scene (state, title, emphasis, detail, countdown), the scene's spoken label, the sheet's fixed texts
// and sizes, and the two readable tones it writes in. Pure; any thread.

#include "V5LightenScan.h"

#include "Design/V5/V5Color.h"

#include <QString>

#include <optional>
#include <vector>

enum class V5LightenContent { progress, results, confirmation, closing, report };
QString toString(V5LightenContent content);  // the case name

enum class V5LightenStepState { done, current, pending };

struct V5LightenStepCard {
    V5LightenStep step = V5LightenStep::inventory;
    V5LightenStepState state = V5LightenStepState::pending;
    QString title;
    bool isStrong = false;             // the current step's title is set strong, the others plain and muted
    QString detail;                    // on the current card only
    std::optional<QString> countdown;  // "3 s", on the current observation card while the window runs
    friend bool operator==(const V5LightenStepCard&, const V5LightenStepCard&) = default;
};

namespace V5LightenSheetContent {
inline constexpr double kWidth = 640;
inline constexpr double kHeight = 600;
inline constexpr double kGap = 12;
inline constexpr double kInset = 16;
inline constexpr V5Tone kAccent{0x229BC2, 0x48C4EB};
inline constexpr V5Tone kGreen{0x006744, 0x51D79C};

// The sheet's height on a page `available` points high: its own height where it fits with a margin of its inset
// above and below, else what is left (its content scrolls, its header and footer stay whole), never below 360.
double heightWithin(double available);

QString title();
QString introduction();
QString kicker();  // above the step title, in capitals when drawn

V5LightenContent content(V5LightenPhase phase);
// The progress scene's current step: the scanning step, the inventory otherwise (what idle glimpses).
V5LightenStep sceneStep(V5LightenPhase phase);
QString stepTitle(V5LightenStep step);
QString stepDetail(V5LightenStep step);
// ceil((1 - p) x 3) and " s"; nothing without a progress or outside the current observation card.
std::optional<QString> countdown(V5LightenStep step, V5LightenStep current, std::optional<double> progress);
std::vector<V5LightenStepCard> stepCards(V5LightenStep current, std::optional<double> progress);
// "Analyse en cours, étape 2 sur 3 : Observation du réseau et du disque".
QString sceneAccessibilityLabel(V5LightenStep current);

// The closing scene's texts, in order: kicker, title, sentence, progress line.
QString closingKicker();
QString closingTitle();
QString closingSentence();
QString closingProgress();

// The accent and the green of the done marks, each half made readable on the card surface at 4.5.
V5DynColor readableAccent();
V5DynColor readableGreen();
}  // namespace V5LightenSheetContent
