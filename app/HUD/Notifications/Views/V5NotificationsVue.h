#pragma once
// What the notifications module draws, as plain values: which view a state gives and its texts, the summary's
// figure and caption, the rows shown, the expand control's labels and chevron, a notification's readable body,
// its elapsed time and its row. Texts posted by other programs are kept as they came, for plain-text display.

#include "Design/V5/V5Icon.h"
#include "V5Notifications.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace V5ModuleNotifications {
enum class Vue { attente, refus, vide, liste };
Vue vue(const V5EtatDesNotifications& etat);

struct Geste {
    QString id;
    QString titre;
    bool secondaire = false;
    friend bool operator==(const Geste&, const Geste&) = default;
};
struct EtatVide {
    V5Icon glyphe = V5Icon::surfaceNotification;
    QString mot;
    QString precision;
    std::vector<Geste> gestes;
    bool enCours = false;
    friend bool operator==(const EtatVide&, const EtatVide&) = default;
};
// The empty state of attente, refus and vide; nothing for a digest with lines.
std::optional<EtatVide> etatVide(const V5EtatDesNotifications& etat);

std::int64_t nombre(const V5ReleveDesNotifications& releve);  // lines and the rest
// Distinct among the notifications shown (montrees), so the caption counts the rows beside it.
std::int64_t applications(const V5ReleveDesNotifications& releve, bool deploye = false);
// "2 applications parmi les plus récentes" (the suffix while some are not shown); nothing without lines.
std::optional<QString> legende(const V5ReleveDesNotifications& releve, bool deploye = false);
// Every notification while expanded with a rest, else the lines.
const std::vector<V5Notification>& montrees(const V5ReleveDesNotifications& releve, bool deploye);

struct Controle {
    QString mot;   // "et une autre", "et 9 autres", "Réduire"
    QString aide;  // the tooltip and spoken label
    QString chevron;
    friend bool operator==(const Controle&, const Controle&) = default;
};
// Shown with a rest, or while expanded (so a reading that leaves no rest can still be folded).
std::optional<Controle> controle(const V5ReleveDesNotifications& releve, bool deploye);

// The body, then the subtitle: the first that is not blank once trimmed and differs from the title.
std::optional<QString> corpsLisible(const V5Notification& notification);
QString ecoule(Date quand, Date maintenant);

struct Ligne {
    QString id;
    QString application;
    QString nom;
    QString ecoule;
    QString titre;
    std::optional<QString> corps;
    QString aide;           // "Ouvrir <nom>"
    bool ouvrable = false;  // an application of this desktop answers the identifier: the row offers to open it
    friend bool operator==(const Ligne&, const Ligne&) = default;
};
// `ouvrable`: whether the identifier names an application this desktop can start; absent: none can.
Ligne ligne(const V5Notification& notification, const std::function<QString(const QString&)>& nomDeLApplication,
            Date maintenant, const std::function<bool(const QString&)>& ouvrable = {});
}  // namespace V5ModuleNotifications
