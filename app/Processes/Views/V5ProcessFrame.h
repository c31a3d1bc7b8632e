#pragma once
// The process page's frame rules, pure: the quit's consent sheet, which banner the page shows and its countdown,
// and the two entries to the lighten flow (label, enabled state, help) with when the lighten sheet shows.

#include "Design/V5/Components/V5ConfirmationSheet.h"
#include "RunningProcesses/ProcessGroup.h"
#include "V5LightenScan.h"

#include "Date.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace V5ProcessFrame {
inline constexpr std::chrono::seconds kClockInterval{5};       // the page's `now`
inline constexpr std::chrono::seconds kOutcomeLifetime{6};     // a quit's sentence stays this long
inline constexpr std::chrono::seconds kDebugLightenDelay{14};  // "orvanel.debug.lighten": a scan after showing
inline constexpr std::int64_t kQuitWindowSeconds = 5;
inline constexpr const char* kDebugLightenKey = "orvanel.debug.lighten";

inline constexpr double kBannerTrailing = 118;  // 86 for the assistant's button, then the page's 32
inline constexpr double kBannerLeading = 32;
inline constexpr double kBannerBottom = 16;

// The consent sheet of a quit; every text empty without a group.
// `leftBehind`: what the group's processes started that the close does not reach (ProcessScanOptimizer::leftBehind).
V5ConfirmationSheet quitConfirmation(const std::optional<ProcessGroup>& group,
                                     const std::vector<SystemProcess>& leftBehind = {});

enum class Banner { none, undo, outcome };
// The undo banner while a quit waits out its window, else the outcome while there is one.
Banner banner(bool hasPendingQuit, bool hasOutcome);
QString undoMessage(const ProcessGroup& group);  // "Fermeture de …"
// 5 minus the whole seconds elapsed since `startedAt` (fraction dropped), never below 0; a start after `now`
// reads 5.
std::int64_t undoSecondsRemaining(Date startedAt, Date now);

// Both entries are off while the flow scans or closes.
bool lightenEnabled(V5LightenPhase phase);
QString lightenCardLabel(V5LightenPhase phase);  // "Chercher à alléger", "Analyse en cours…"
QString lightenButtonLabel();                    // "Chercher à alléger"
QString lightenHelp();
QString lightenCardTitle();     // "Alléger l’ordinateur"
QString lightenCardSubtitle();  // "Les programmes qui tournent pour rien"
// The lighten sheet shows in every phase but idle.
bool showsLightenSheet(V5LightenPhase phase);
}  // namespace V5ProcessFrame
