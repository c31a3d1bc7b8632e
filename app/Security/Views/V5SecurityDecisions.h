#pragma once
// The security page's decisions as pure rules: which gestures ask for consent first, the consent sheet of a
// finding, the decision desk's standing marks and spoken texts, the paragraph and rows of an application's
// inspection, and where a browser's extension list is opened. Any thread; `browserEntry` alone looks at the disk.

#include "Design/V5/V5Status.h"
#include "Security/SecurityLumenoViewModel.h"
#include "Security/Views/V5SecurityRecords.h"
#include "Startup/StartupEntry.h"

#include <QString>
#include <QUrl>

#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

namespace V5SecurityDecisions {

// Settings, a reset and a cut wait for consent; every other gesture runs at once.
bool needsConfirmation(const V5SecurityAction& action);

// "Continuer ?" without an action.
QString confirmationTitle(const std::optional<V5SecurityAction>& action);

struct Confirmation {
    QString title;
    QString subject;
    QString consequence;         // empty without an action
    QString confirmLabel;        // the action's label without any "…"; "Continuer" without an action
    bool isDestructive = false;  // a cut only
    friend bool operator==(const Confirmation&, const Confirmation&) = default;
};
Confirmation confirmation(const V5SecurityFinding& finding);

// How a desk marks a standing besides its tone: its catalogue icon and its word.
struct DeskMark {
    QString icon;
    QString word;
    friend bool operator==(const DeskMark&, const DeskMark&) = default;
};
DeskMark deskMark(V5SecurityStanding standing);

// What a desk's main button says to accessibility: the name and the standing's word, and, only when it has facts
// to unfold, a hint and whether they are unfolded.
struct DeskAccessibility {
    QString label;
    QString hint;
    QString value;
    friend bool operator==(const DeskAccessibility&, const DeskAccessibility&) = default;
};
DeskAccessibility deskAccessibility(const V5SecurityFinding& finding, bool open);
// The desk unfolded after pressing the finding's desk: folded when it was, else this one; unchanged for a finding
// without facts.
std::optional<QString> toggledDecision(const V5SecurityFinding& finding, const std::optional<QString>& open);
QString acceptHelp();   // the accept button's hover help
QString acceptLabel();  // and its spoken label

// The inspection of one application.
QString trustVerdict(const SecurityLumenoViewModel::AppTrustReport& report);
struct Badge {
    V5Status status = V5Status::ok;
    QString text;
    friend bool operator==(const Badge&, const Badge&) = default;
};
Badge inspectionBadge(const SecurityLumenoViewModel::AppTrustReport& report);
QString inspectionKicker();  // "Confiance assemblée"
// Signature, Provenance, Accès accordés, Au démarrage, Chemin.
std::vector<std::pair<QString, QString>> inspectionRows(const SecurityLumenoViewModel::AppTrustReport& report);
// The last part of the path.
QString displayName(const QString& appPath);
// Whether a startup item bears the name, letter case aside (French comparison).
bool launchesAtStartup(const QString& name, const std::vector<StartupEntry>& entries);

// A browser's extension list: the desktop entries its packages install (the distribution's first, then its
// Flatpak's; none for a browser of another name), the page it opens on, and the first of those entries found in
// the applications folders, in their order.
QStringList desktopIDs(const QString& browser);
QString extensionsPage(const QString& browser);
std::optional<QUrl> browserEntry(const QString& browser, const std::vector<std::filesystem::path>& applicationFolders);

}  // namespace V5SecurityDecisions
