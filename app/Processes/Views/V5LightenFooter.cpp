/*
 * Turns a phase and a selection count into the sheet's buttons, and a finished CloseReport into a
 * headline and cards. The button list is the one source for both clicks and keys: keyAct searches
 * what buttons() returns, so a change to a button's flags or act also changes what Return or
 * Escape does. No function here keeps state or carries out an act; each returns a value for the
 * caller to apply. For the report, failures get their wording from the failurePhrase overloads,
 * which hand over to sparePhrase when the report says why a program was spared.
 */
#include "V5LightenFooter.h"

#include "V5LightenPresentation.h"

using namespace Qt::StringLiterals;

namespace V5LightenFooter {

QString primaryLabel(std::size_t selectionCount)
{
    // Zero gets a wording without a figure, since the button stays on show, disabled, while
    // nothing is selected.
    if (selectionCount == 0) return u"Fermer la sélection"_s;
    return u"Fermer "_s + QString::number(selectionCount) + (selectionCount == 1 ? u" programme"_s : u" programmes"_s);
}

std::vector<Button> buttons(V5LightenPhase phase, std::size_t selectionCount)
{
    using Kind = V5LightenPhase::Kind;
    // The switch has no default, so a compiler that warns about unhandled enumerators will point
    // here when a phase is added.
    switch (phase.kind) {
    case Kind::scanning:
    case Kind::idle:
    // With no default button in these phases, Return does nothing, while Escape gives the same act
    // as the button.
    case Kind::closing: return {Button{.label = u"Annuler"_s, .isCancel = true, .act = Act::close}};
    case Kind::results:
        // The primary button is disabled at a count of 0 but keeps isDefault, and keyAct relies on
        // that to swallow Return. Its act only asks for confirmation; closeNow is offered in the
        // confirming phase alone.
        return {Button{.label = u"Fermer la fenêtre"_s, .isCancel = true, .act = Act::close},
                Button{.label = primaryLabel(selectionCount),
                       .role = Role::primary,
                       .accent = Accent::flow,
                       .isEnabled = selectionCount > 0,
                       .isDefault = true,
                       .act = Act::askConfirmation}};
    case Kind::confirming:
        return {
            Button{.label = u"Revenir"_s, .isCancel = true, .act = Act::back},
            Button{
                .label = u"Fermer maintenant"_s, .role = Role::destructive, .isDefault = true, .act = Act::closeNow}};
    case Kind::report:
        return {Button{.label = u"Terminé"_s,
                       .role = Role::primary,
                       .accent = Accent::flow,
                       .isDefault = true,
                       .act = Act::close}};
    }
    return {};
}

std::optional<Act> keyAct(V5LightenPhase phase, std::size_t selectionCount, bool isReturn)
{
    // No phase has more than one default and one cancel button, so the first match is the only
    // one.
    for (const Button& button : buttons(phase, selectionCount)) {
        // A disabled default ends the search with no act: in results with 0 selected, Return gives
        // nullopt, with 2 selected askConfirmation.
        if (isReturn && button.isDefault) return button.isEnabled ? std::optional(button.act) : std::nullopt;
        if (!isReturn && button.isCancel) return button.act;
    }
    if (!isReturn && phase.is(V5LightenPhase::Kind::report)) return Act::close;
    return std::nullopt;
}

std::optional<V5LightenPhase> back(V5LightenPhase phase)
{
    // Any other phase yields nullopt, so a "Revenir" that arrives once closing has begun cannot
    // bring the results back.
    if (!phase.is(V5LightenPhase::Kind::confirming)) return std::nullopt;
    return V5LightenPhase::of(V5LightenPhase::Kind::results);
}

QString failurePhrase(CloseFailureReason reason)
{
    switch (reason) {
    case CloseFailureReason::identityChanged: return u"n’est plus le même programme"_s;
    case CloseFailureReason::becameActive: return u"s’est remis à travailler"_s;
    case CloseFailureReason::permissionDenied: return u"a refusé la fermeture"_s;
    case CloseFailureReason::stillAlive: return u"n’a pas répondu, tourne encore"_s;
    case CloseFailureReason::vanished: break;
    }
    return {};
}

QString sparePhrase(SpareReason reason)
{
    switch (reason) {
    case SpareReason::working: return u"s’est remis à travailler"_s;
    case SpareReason::protectedName: return u"est protégé"_s;
    case SpareReason::declaredNormal: return u"vous l’avez déclaré normal"_s;
    case SpareReason::frontmost: return u"est au premier plan"_s;
    case SpareReason::openApplication: return u"est une application ouverte"_s;
    case SpareReason::aliveByName: return u"un programme de sa famille tourne encore"_s;
    case SpareReason::systemNow: return u"appartient désormais au système"_s;
    case SpareReason::terminal: return u"est lié à un terminal"_s;
    case SpareReason::script: return u"est une étape d’un script en cours"_s;
    case SpareReason::window: return u"a une fenêtre ouverte"_s;
    case SpareReason::selection: return u"garde ce que vous avez copié"_s;
    case SpareReason::player: return u"est un lecteur multimédia ouvert"_s;
    case SpareReason::product: return u"Orvanel en a besoin"_s;
    case SpareReason::otherSession: return u"appartient à une autre session"_s;
    case SpareReason::otherUser: return u"appartient à un autre utilisateur"_s;
    case SpareReason::descendant: return u"a lancé un programme qui tourne encore"_s;
    case SpareReason::unknownFact: return u"n’a pas pu être vérifié"_s;
    }
    return {};
}

QString failurePhrase(const CloseReport::Failed& failure)
{
    // The spare reason replaces the general phrase only for becameActive. With spared set to
    // window the row reads "a une fenêtre ouverte"; a stillAlive failure keeps its own phrase
    // whatever spared holds.
    if (failure.reason == CloseFailureReason::becameActive && failure.spared) return sparePhrase(*failure.spared);
    return failurePhrase(failure.reason);
}

Report report(const CloseReport& closeReport)
{
    ReportCard closed{u"Fermés"_s, {}};
    std::uint64_t freed = 0;
    for (const CloseReport::Closed& entry : closeReport.closed) {
        closed.rows.push_back({entry.name, V5LightenPresentation::memorySize(entry.ramBytes), V5Status::ok});
        // Only closed programs add to the freed total; those already gone carry no size and count
        // for nothing in it.
        freed += entry.ramBytes;
    }
    ReportCard gone{u"Déjà partis"_s, {}};
    for (const QString& name : closeReport.alreadyGone) gone.rows.push_back({name, QString(), V5Status::info});
    ReportCard failed{u"Pas fermés"_s, {}};
    // Vanished entries are dropped before the rows are counted, so the headline's failure count
    // equals the rows shown: three failures with one vanished count as 2.
    for (const CloseReport::Failed& entry : closeReport.failed)
        if (entry.reason != CloseFailureReason::vanished)
            failed.rows.push_back({entry.name, failurePhrase(entry), V5Status::warning});

    Report result;
    // The headline must be built before the loop below, which moves the cards away and would leave
    // their row counts unreliable.
    result.headline =
        V5LightenPresentation::reportHeadline(static_cast<int>(closed.rows.size()), freed,
                                              static_cast<int>(gone.rows.size()), static_cast<int>(failed.rows.size()));
    // One closed program is enough, even beside failures; a report holding only programs already
    // gone is not a success.
    result.isSuccess = !closed.rows.empty();
    // Looping over pointers lets the cards be moved out; a braced list of the cards themselves
    // would hold const copies. The order here is the order on screen.
    for (ReportCard* card : {&closed, &gone, &failed})
        if (!card->rows.empty()) result.cards.push_back(std::move(*card));
    return result;
}

}  // namespace V5LightenFooter
