#pragma once
// The lighten sheet's confirmation, report and footer as rules: the footer's buttons per phase (role, accent,
// enabled, which answers Return and which Escape), the primary label, the report's headline, ink and cards with
// their rows and failure phrases, and where "Revenir" leads. Pure.

#include "Design/V5/V5Status.h"
#include "Processes/ProcessScanOptimizer.h"
#include "V5LightenScan.h"

#include <QString>

#include <optional>
#include <vector>

namespace V5LightenFooter {

enum class Role { primary, secondary, destructive };
enum class Accent { flow, amber };
enum class Act { close, askConfirmation, back, closeNow };

struct Button {
    QString label;
    Role role = Role::secondary;
    Accent accent = Accent::amber;
    bool isEnabled = true;
    bool isDefault = false;  // Return
    bool isCancel = false;   // Escape
    Act act = Act::close;
    friend bool operator==(const Button&, const Button&) = default;
};
// Left to right, after the spacer that holds them at the trailing edge.
std::vector<Button> buttons(V5LightenPhase phase, std::size_t selectionCount);
QString primaryLabel(std::size_t selectionCount);  // "Fermer 1 programme", "Fermer la sélection"
// What a key does in a phase: the enabled default button for Return, the cancel button for Escape. The report
// has no cancel button: Escape there closes the sheet as "Terminé" does.
std::optional<Act> keyAct(V5LightenPhase phase, std::size_t selectionCount, bool isReturn);
// "Revenir" writes results only from confirming.
std::optional<V5LightenPhase> back(V5LightenPhase phase);

struct ReportRow {
    QString name;
    QString detail;  // empty: none
    V5Status status = V5Status::ok;
    friend bool operator==(const ReportRow&, const ReportRow&) = default;
};
struct ReportCard {
    QString title;
    std::vector<ReportRow> rows;
    friend bool operator==(const ReportCard&, const ReportCard&) = default;
};
struct Report {
    QString headline;
    bool isSuccess = false;         // success ink; else ink
    std::vector<ReportCard> cards;  // only the cards with rows
    friend bool operator==(const Report&, const Report&) = default;
};
Report report(const CloseReport& closeReport);
QString failurePhrase(CloseFailureReason reason);  // empty for vanished, which is shown nowhere
// A failure's phrase: a spared program says why it was spared.
QString failurePhrase(const CloseReport::Failed& failure);
QString sparePhrase(SpareReason reason);

}  // namespace V5LightenFooter
