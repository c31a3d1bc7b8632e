/*
 * Turns the state of the lighten flow into what the sheet displays, through functions that keep no
 * state of their own. A phase is mapped to one of five contents; for the progress content,
 * sceneStep picks the step that stepCards and sceneAccessibilityLabel are built around. Both take
 * their step names from stepTitle, so the drawn cards and the spoken label agree. The rest gives
 * fixed sentences, a bounded height and two readable tones.
 */
#include "V5LightenSheetContent.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

QString toString(V5LightenContent content)
{
    switch (content) {
    case V5LightenContent::progress: return u"progress"_s;
    case V5LightenContent::results: return u"results"_s;
    case V5LightenContent::confirmation: return u"confirmation"_s;
    case V5LightenContent::closing: return u"closing"_s;
    case V5LightenContent::report: return u"report"_s;
    }
    // Reached by a value outside the enumerators; the result is then an empty string.
    return {};
}

namespace V5LightenSheetContent {

double heightWithin(double available)
{
    constexpr double kLeast = 360;
    // Written as a negation so that NaN lands here along with zero and negative heights: a page
    // not yet measured gets the full height instead of the minimum.
    if (!(available > 0)) return kHeight;
    // With 500 available the sheet is 500 - 32 = 468 high; 700 gives 668, cut to 600; 300 gives
    // 268, raised to 360, which is then taller than the page.
    return std::clamp(available - 2 * kInset, kLeast, kHeight);
}

QString title() { return u"Alléger l’ordinateur"_s; }

QString introduction()
{
    return u"Orvanel cherche les programmes d’arrière-plan qui tournent pour rien : aides d’applications fermées, "
           u"orphelins, vérificateurs de mise à jour, processus endormis. Vos applications ouvertes ne sont jamais "
           u"proposées."_s;
}

QString kicker() { return u"Analyse en cours"_s; }

V5LightenContent content(V5LightenPhase phase)
{
    switch (phase.kind) {
    case V5LightenPhase::Kind::scanning:
    // Idle shares the progress content, so the sheet has a scene to draw before a scan starts.
    case V5LightenPhase::Kind::idle: return V5LightenContent::progress;
    case V5LightenPhase::Kind::results: return V5LightenContent::results;
    case V5LightenPhase::Kind::confirming: return V5LightenContent::confirmation;
    case V5LightenPhase::Kind::closing: return V5LightenContent::closing;
    case V5LightenPhase::Kind::report: return V5LightenContent::report;
    }
    return V5LightenContent::progress;
}

V5LightenStep sceneStep(V5LightenPhase phase)
{
    // The phase's step is read during a scan alone; in the other kinds it is ignored, whatever it
    // holds.
    return phase.is(V5LightenPhase::Kind::scanning) ? phase.step : V5LightenStep::inventory;
}

QString stepTitle(V5LightenStep step)
{
    switch (step) {
    case V5LightenStep::inventory: return u"Relevé de ce qui tourne"_s;
    case V5LightenStep::observation: return u"Observation du réseau et du disque"_s;
    case V5LightenStep::crosscheck: return u"Recoupement"_s;
    }
    return {};
}

QString stepDetail(V5LightenStep step)
{
    switch (step) {
    case V5LightenStep::inventory: return u"Tous les processus, y compris ceux qui n’ont pas de fenêtre."_s;
    case V5LightenStep::observation:
        return u"On regarde qui transfère et qui écrit, pour ne jamais couper un travail en cours."_s;
    case V5LightenStep::crosscheck:
        return u"On écarte le système, vos apps ouvertes, et tout ce qui vient de bouger."_s;
    }
    return {};
}

std::optional<QString> countdown(V5LightenStep step, V5LightenStep current, std::optional<double> progress)
{
    // The finite check has to come before the arithmetic: clamp lets NaN through, and converting
    // NaN to int is undefined.
    if (step != current || step != V5LightenStep::observation || !progress || !std::isfinite(*progress))
        return std::nullopt;
    const double window = static_cast<double>(V5LightenScan::kObservationWindow.count()) / 1000;
    // Rounding up keeps a started second on display: over a 3 s window, progress 0.5 leaves 1.5
    // and shows "2 s", and "0 s" appears once progress reaches 1. The clamp keeps an overshoot
    // from giving a negative count.
    const double left = std::ceil((1 - std::clamp(*progress, 0.0, 1.0)) * window);
    return QString::number(static_cast<int>(left)) + u" s"_s;
}

std::vector<V5LightenStepCard> stepCards(V5LightenStep current, std::optional<double> progress)
{
    std::vector<V5LightenStepCard> cards;
    for (const V5LightenStep step : kAllV5LightenSteps) {
        // Compares the enumerators' values, so V5LightenStep must stay declared in the order the
        // steps run. With observation current, inventory is done and crosscheck pending.
        const auto state = step < current    ? V5LightenStepState::done
                           : step == current ? V5LightenStepState::current
                                             : V5LightenStepState::pending;
        const bool isCurrent = state == V5LightenStepState::current;
        // The countdown is asked for on each card; its own guards leave it empty except on the
        // current observation card.
        cards.push_back({.step = step,
                         .state = state,
                         .title = stepTitle(step),
                         .isStrong = isCurrent,
                         .detail = isCurrent ? stepDetail(step) : QString(),
                         .countdown = countdown(step, current, progress)});
    }
    return cards;
}

QString sceneAccessibilityLabel(V5LightenStep current)
{
    // The position is the enumerator's value plus one, so observation, at value 1, is spoken as
    // step 2. The total is written into the text and has to change with the number of steps.
    return u"Analyse en cours, étape "_s + QString::number(static_cast<int>(current) + 1) + u" sur 3 : "_s +
           stepTitle(current);
}

QString closingKicker() { return u"Fermeture"_s; }
QString closingTitle() { return u"Chaque programme est vérifié une dernière fois"_s; }
QString closingSentence() { return u"Tout ce qui s’est remis à travailler depuis l’analyse est épargné."_s; }
QString closingProgress() { return u"En cours…"_s; }

V5DynColor readableAccent() { return V5Color::readableOnSurface(kAccent); }
V5DynColor readableGreen() { return V5Color::readableOnSurface(kGreen); }

}  // namespace V5LightenSheetContent
