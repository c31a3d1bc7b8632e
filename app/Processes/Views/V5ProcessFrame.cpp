/*
 * Turns the state of a quit and of the lighten flow into the texts, the banner choice and the
 * flags the process page shows. The functions keep no state and read no clock: the current time is
 * passed in, so the page can ask again at each change. The button's enabled state and the card's
 * label both go through isBusy, which keeps the two in step.
 */
#include "V5ProcessFrame.h"

#include "Processes/ProcessScanOptimizer.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace V5ProcessFrame {

V5ConfirmationSheet quitConfirmation(const std::optional<ProcessGroup>& group,
                                     const std::vector<SystemProcess>& leftBehind)
{
    if (!group) return {};
    const QString& name = group->displayName;
    V5ConfirmationSheet sheet;
    sheet.title = u"Fermer "_s + name + u" ?"_s;
    sheet.subject = name;
    // A group with a running app is described as one app that gets a normal close request, under
    // its localized name if it has one, else the group's display name. Other groups are described
    // by their children: one gives the singular sentence, three give "Ses 3 processus recevront".
    if (group->runningApp) {
        const QString appName = group->runningApp->localizedName.value_or(name);
        sheet.consequence = appName +
                            u" recevra une demande de fermeture normale — comme un Ctrl+Q — dans cinq secondes, le "
                            u"temps d’annuler. Les documents non enregistrés vous seront redemandés par "
                            u"l’application elle-même."_s;
    } else {
        const std::size_t children = group->children.size();
        sheet.consequence = (children == 1 ? u"Son processus recevra"_s
                                           : u"Ses "_s + QString::number(children) + u" processus recevront"_s) +
                            u" l’ordre de s’arrêter proprement dans cinq secondes, le temps d’annuler. Rien n’est "
                            u"forcé : un processus qui ne répond pas continue de tourner, et Orvanel le dit."_s;
    }
    sheet.consequence += ProcessScanOptimizer::leftBehindSentence(leftBehind);
    sheet.confirmLabel = u"Fermer"_s;
    sheet.isDestructive = true;
    return sheet;
}

Banner banner(bool hasPendingQuit, bool hasOutcome)
{
    if (hasPendingQuit) return Banner::undo;
    if (hasOutcome) return Banner::outcome;
    return Banner::none;
}

QString undoMessage(const ProcessGroup& group) { return u"Fermeture de "_s + group.displayName; }

std::int64_t undoSecondsRemaining(Date startedAt, Date now)
{
    const double elapsed = now.secondsSinceReference() - startedAt.secondsSinceReference();
    // Written as a negated comparison so that a NaN, like zero or a start in the future, gives the
    // full window.
    if (!(elapsed > 0)) return kQuitWindowSeconds;
    const double whole = std::floor(elapsed);
    // Compared as doubles before the cast, so a huge elapsed time never reaches the integer
    // conversion. With 2.7 s elapsed, whole is 2 and the answer is 3; from 5.0 s on it is 0.
    if (whole >= static_cast<double>(kQuitWindowSeconds)) return 0;
    return kQuitWindowSeconds - static_cast<std::int64_t>(whole);
}

static bool isBusy(V5LightenPhase phase)
{
    return phase.is(V5LightenPhase::Kind::scanning) || phase.is(V5LightenPhase::Kind::closing);
}

bool lightenEnabled(V5LightenPhase phase) { return !isBusy(phase); }

QString lightenCardLabel(V5LightenPhase phase) { return isBusy(phase) ? u"Analyse en cours…"_s : lightenButtonLabel(); }

QString lightenButtonLabel() { return u"Chercher à alléger"_s; }

QString lightenHelp()
{
    return u"Cherche les programmes d’arrière-plan qui tournent pour rien. Vos applications ouvertes ne sont "
           u"jamais proposées."_s;
}

QString lightenCardTitle() { return u"Alléger l’ordinateur"_s; }
QString lightenCardSubtitle() { return u"Les programmes qui tournent pour rien"_s; }

bool showsLightenSheet(V5LightenPhase phase) { return !phase.is(V5LightenPhase::Kind::idle); }

}  // namespace V5ProcessFrame
