#pragma once
// The analysis scene of the security page, as pure rules over the presentation's scan record: which of its four
// states it shows (ready, running, finished, interrupted), its title, duration badge, progress block, the seven step
// rows with their markers and spoken labels, and the buttons of each state. Any thread.

#include "Design/V5/V5Status.h"
#include "Security/Views/V5SecurityRecords.h"

#include <QString>

#include <optional>
#include <vector>

namespace V5SecurityScene {

enum class State { ready, running, finished, interrupted };
QString toString(State state);

// running while the scan runs; finished or interrupted once an armed scan ended; ready otherwise.
State state(const V5SecurityScan& scan);

QString kicker();  // "Contrôle local"
QString title(const V5SecurityScan& scan);
// The scope sentence under the steps.
QString scope();

struct Badge {
    V5Status status = V5Status::ok;
    QString text;
    friend bool operator==(const Badge&, const Badge&) = default;
};
// Only once an armed scan ended and it has a duration label: warning when it was interrupted, else ok.
std::optional<Badge> badge(const V5SecurityScan& scan);

// The progress block shows while the scan runs or is armed; its fraction is the steps done out of seven.
bool showsProgress(const V5SecurityScan& scan);
double fraction(const V5SecurityScan& scan);
QString progressAccessibilityLabel();  // "Avancement du contrôle"

QString stepTitle(SecurityScanStep step);

struct StepRow {
    SecurityScanStep step = SecurityScanStep::protections;
    QString title;
    QString description;
    V5SecurityScan::StepState state = V5SecurityScan::StepState::waiting;
    QString accessibilityLabel;  // the title, ", ", then "lu", "en cours" or "en attente"
    friend bool operator==(const StepRow&, const StepRow&) = default;
};
// The seven steps in scan order.
std::vector<StepRow> steps(const V5SecurityScan& scan);

enum class Action { interrupt, letRun, restart, report, close, scan };
QString toString(Action action);

struct Button {
    Action action = Action::close;
    QString label;
    QString role;  // "primary", "secondary" or "quiet"
    bool isEnabled = true;
    friend bool operator==(const Button&, const Button&) = default;
};
// The leading button ("Recommencer") of a finished or interrupted scene; nothing otherwise.
std::optional<Button> leadingButton(const V5SecurityScan& scan);
// The two trailing buttons of the state; "Voir le rapport" is disabled until a scan has completed.
std::vector<Button> buttons(const V5SecurityScan& scan, bool hasScanned);

}  // namespace V5SecurityScene
