// The onboarding's vocabulary and what the window says and does for each state: every row of the proof, label,
// status and outcome tables, the percentage, and the settings page's standing of the model.

#include "Onboarding/V5OnboardingPresentation.h"
#include "Onboarding/V5SettingsEngineStanding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;
using Step = V5OnboardingStep;
using Access = V5OnboardingAccess;
using Engine = V5OnboardingEngineState;
using Agent = V5OnboardingAgent;
using Outcome = V5OnboardingPresentation::Outcome;

namespace {

// Builds a presentation from the states a row varies. The defaults are the states with nothing
// obtained: agent unknown, access denied, engine absent, no measures. A row that passes only a
// step describes that step untouched.
V5OnboardingPresentation at(Step step, Agent agent = Agent::unknown(), Access access = Access::denied,
                            Engine engine = Engine::absent(), bool measures = false)
{
    return {.step = step, .agent = agent, .access = access, .engine = engine, .hasFirstMeasures = measures};
}

// One line of the tables: a state, and the five answers expected for it. The name is only for the
// failure trace.
struct Row {
    const char* name;
    V5OnboardingPresentation presentation;
    QString claim;
    QString detail;
    QString label;
    QString status;
    Outcome outcome;
};

}  // namespace

TEST(V5OnboardingSteps, NamesPositionsAndNeighbours)
{
    // Both arrays follow the order of kAllCases and are indexed with it, so a new step needs an
    // entry at the same place in each, or the loop reads past their end.
    const QString raws[] = {u"welcome"_s, u"privacy"_s, u"background"_s, u"permission"_s, u"engine"_s, u"ready"_s};
    const QString names[] = {u"Bienvenue"_s, u"Vie privée"_s,   u"Arrière-plan"_s,
                             u"Accès"_s,     u"Moteur local"_s, u"Prêt"_s};
    for (std::size_t i = 0; i < V5OnboardingSteps::kAllCases.size(); ++i) {
        const Step step = V5OnboardingSteps::kAllCases[i];
        EXPECT_EQ(V5OnboardingSteps::rawValue(step), raws[i]);
        // The raw value must lead back to the same step, because the window selects steps by these
        // strings.
        EXPECT_EQ(V5OnboardingSteps::fromRawValue(raws[i]), step);
        EXPECT_EQ(V5OnboardingSteps::shortName(step), names[i]);
        EXPECT_EQ(V5OnboardingSteps::counter(step), u"Étape %1 sur 6"_s.arg(i + 1));
    }
    // The ends do not wrap: nothing comes before welcome and nothing after ready.
    EXPECT_EQ(V5OnboardingSteps::previous(Step::welcome), std::nullopt);
    EXPECT_EQ(V5OnboardingSteps::next(Step::welcome), Step::privacy);
    EXPECT_EQ(V5OnboardingSteps::previous(Step::ready), Step::engine);
    EXPECT_EQ(V5OnboardingSteps::next(Step::ready), std::nullopt);
    EXPECT_EQ(V5OnboardingSteps::counter(Step::ready), u"Étape 6 sur 6"_s);
    // Matching is exact. An empty string, another case, an unknown word and a leading space each
    // give nothing rather than a default step.
    for (const QString& other : {u""_s, u"Welcome"_s, u"done"_s, u" ready"_s})
        EXPECT_EQ(V5OnboardingSteps::fromRawValue(other), std::nullopt) << other.toStdString();
}

TEST(V5OnboardingSteps, StatesCompareByCaseAndPayload)
{
    EXPECT_EQ(Agent::failed(u"a"_s), Agent::failed(u"a"_s));
    // Two failures with different reasons are different states, so a change of reason alone can be
    // seen by comparison.
    EXPECT_NE(Agent::failed(u"a"_s), Agent::failed(u"b"_s));
    EXPECT_NE(Agent::enabled(), Agent::requiresApproval());
    EXPECT_EQ(Engine::installing(0.3), Engine::installing(0.3));
    EXPECT_NE(Engine::installing(0.3), Engine::installing(0.4));
    // Unknown means the engine's presence was not checked, absent that it is not installed; the
    // primary action differs between them.
    EXPECT_NE(Engine::unknown(), Engine::absent());
    EXPECT_NE(Engine::failed(u"x"_s), Engine::failed(u"y"_s));
    EXPECT_EQ(at(Step::engine), at(Step::engine));
    // The last argument alone differs, which shows that hasFirstMeasures takes part in the
    // equality.
    EXPECT_NE(at(Step::engine), at(Step::engine, Agent::unknown(), Access::denied, Engine::absent(), true));
}

TEST(V5OnboardingPresentation, EveryRowOfTheTables)
{
    const QString reason = u"Le service a refusé : accès interdit"_s;
    // The rows walk the steps in order and, within a step, vary only the state that step listens
    // to. Several states may lead to one outcome: an agent unknown, awaiting approval or failed
    // gives registerAgent, and an installing or ready engine goes to the ready step, with
    // different labels.
    const Row rows[] = {
        {"welcome, measures", at(Step::welcome, Agent::unknown(), Access::denied, Engine::absent(), true),
         u"Surveillance active"_s, u"Premières mesures reçues"_s, u"Découvrir Orvanel"_s, u"Sur cet ordinateur"_s,
         Outcome::goTo(Step::privacy)},
        {"welcome, none yet", at(Step::welcome), u"Surveillance active"_s, u"Premières mesures en cours"_s,
         u"Découvrir Orvanel"_s, u"Sur cet ordinateur"_s, Outcome::goTo(Step::privacy)},
        {"privacy", at(Step::privacy), u"0 donnée personnelle envoyée"_s, u"Les flux nécessaires sont nommés"_s,
         u"Continuer"_s, u"Aucun envoi"_s, Outcome::goTo(Step::background)},
        {"background unknown", at(Step::background), u"Service à enregistrer"_s,
         u"Il démarre avec votre session, et rien d’autre"_s, u"Activer le service"_s, u"À activer"_s,
         Outcome::of(Outcome::Kind::registerAgent)},
        {"background enabled", at(Step::background, Agent::enabled()), u"Service actif"_s,
         u"Les mesures arrivent déjà"_s, u"Continuer"_s, u"Actif"_s, Outcome::goTo(Step::permission)},
        {"background approval", at(Step::background, Agent::requiresApproval()), u"Autorisation en attente"_s,
         u"les Paramètres"_s, u"Ouvrir les Paramètres"_s, u"À autoriser"_s, Outcome::of(Outcome::Kind::registerAgent)},
        {"background failed", at(Step::background, Agent::failed(reason)), u"Le service ne s’est pas enregistré"_s,
         reason, u"Réessayer l’enregistrement"_s, u"En échec"_s, Outcome::of(Outcome::Kind::registerAgent)},
        {"permission granted", at(Step::permission, Agent::enabled(), Access::granted), u"Rien à autoriser"_s,
         u"Les dossiers illisibles sont nommés"_s, u"Continuer"_s, u"Réversible"_s, Outcome::goTo(Step::engine)},
        {"permission denied", at(Step::permission, Agent::enabled(), Access::denied),
         u"Accès expliqué avant la demande"_s, u"Aucune modification automatique"_s, u"Examiner l’accès"_s,
         u"Réversible"_s, Outcome::of(Outcome::Kind::presentAccessSheet)},
        {"permission declined", at(Step::permission, Agent::enabled(), Access::declined),
         u"Accès refusé, et c’est retenu"_s, u"Mesures partielles, réversible dans Réglages"_s, u"Continuer"_s,
         u"Réversible"_s, Outcome::goTo(Step::engine)},
        {"engine installing", at(Step::engine, Agent::enabled(), Access::granted, Engine::installing(0.42)),
         u"Surveillance toujours active"_s, u"Le téléchargement est interruptible"_s, u"Installation en cours…"_s,
         u"En cours"_s, Outcome::goTo(Step::ready)},
        {"engine failed", at(Step::engine, Agent::enabled(), Access::granted, Engine::failed(u"Hors ligne"_s)),
         u"Surveillance toujours active"_s, u"Le téléchargement est interruptible"_s, u"Reprendre l’installation"_s,
         u"En pause"_s, Outcome::of(Outcome::Kind::startInstall)},
        {"engine unknown", at(Step::engine, Agent::enabled(), Access::granted, Engine::unknown()),
         u"Surveillance toujours active"_s, u"Le téléchargement est interruptible"_s, u"Vérifier le moteur"_s,
         u"À vérifier"_s, Outcome::of(Outcome::Kind::startInstall)},
        {"engine absent", at(Step::engine, Agent::enabled(), Access::granted, Engine::absent()),
         u"Surveillance toujours active"_s, u"Le téléchargement est interruptible"_s, u"Installer le moteur"_s,
         u"À installer"_s, Outcome::of(Outcome::Kind::startInstall)},
        {"engine ready", at(Step::engine, Agent::enabled(), Access::granted, Engine::ready()),
         u"Surveillance toujours active"_s, u"Le téléchargement est interruptible"_s, u"Continuer"_s, u"Prêt"_s,
         Outcome::goTo(Step::ready)},
        {"ready", at(Step::ready, Agent::enabled(), Access::granted, Engine::ready()), u"Configuration terminée"_s,
         u"Essentiel choisi automatiquement"_s, u"Voir mon ordinateur"_s, u"Prêt"_s,
         Outcome::of(Outcome::Kind::finish)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const V5OnboardingPresentation& p = row.presentation;
        EXPECT_EQ(p.proof(), (V5OnboardingPresentation::Proof{row.claim, row.detail}));
        EXPECT_EQ(p.primaryAction(), row.label);
        EXPECT_EQ(p.stageStatus(), row.status);
        // The outcome says what the press should do; asking for it changes nothing in the
        // presentation, which is const here.
        EXPECT_EQ(p.onPrimary(), row.outcome);
    }
}

TEST(V5OnboardingPresentation, AFailedInstallationHasASecondWayOnToTheNextStep)
{
    // Six steps by five engine states give thirty presentations, and exactly one of them, the
    // engine step with a failed engine, may offer a secondary action.
    for (const Step step : V5OnboardingSteps::kAllCases) {
        for (const Engine& engine : {Engine::failed(u"Hors ligne — le téléchargement reprendra"_s), Engine::absent(),
                                     Engine::unknown(), Engine::installing(0.2), Engine::ready()}) {
            SCOPED_TRACE(V5OnboardingSteps::rawValue(step).toStdString() + " " + engine.kindName().toStdString());
            const V5OnboardingPresentation p = at(step, Agent::enabled(), Access::declined, engine);
            if (step == Step::engine && engine.kind == Engine::Kind::failed) {
                EXPECT_EQ(p.secondaryAction(), u"Continuer sans le moteur"_s);
                // The second way leads where a ready engine's primary action leads, so a failed
                // download does not hold the user on this step.
                EXPECT_EQ(p.onSecondary(), Outcome::goTo(Step::ready));
                // The step's own action stays what it was.
                EXPECT_EQ(p.primaryAction(), u"Reprendre l’installation"_s);
                EXPECT_EQ(p.onPrimary(), Outcome::of(Outcome::Kind::startInstall));
            } else {
                // A ready or installing engine already moves on by its primary action, and on the
                // other steps the failure is not spoken of, so no second button is offered.
                EXPECT_EQ(p.secondaryAction(), std::nullopt);
            }
        }
    }
}

TEST(V5OnboardingPresentation, StatesOfOtherStepsChangeNothingThere)
{
    // The engine, access and agent states speak only on their own steps.
    const V5OnboardingPresentation plain = at(Step::privacy);
    // The agent, access, engine and first measures all differ from the plain presentation, so a
    // leak of one into the privacy step shows in a comparison below.
    const V5OnboardingPresentation busy =
        at(Step::privacy, Agent::failed(u"x"_s), Access::declined, Engine::installing(0.5), true);
    EXPECT_EQ(plain.proof(), busy.proof());
    EXPECT_EQ(plain.primaryAction(), busy.primaryAction());
    EXPECT_EQ(plain.stageStatus(), busy.stageStatus());
    EXPECT_EQ(plain.onPrimary(), busy.onPrimary());
}

TEST(V5OnboardingPresentation, PercentageOfTheInstallationWhateverTheStep)
{
    // NaN fails ordered comparisons, so a plain minimum and maximum may let it through; it has to
    // be caught and shown as 0.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The fraction is held between 0 and 1 and shown as a whole percent, halves up: 0.005 is 0.5 %
    // and gives 1, 0.995 is 99.5 % and gives 100. States with no progress give no label, but ready
    // counts as 100.
    const struct {
        // An Engine built by hand skips the limits that installing() applies, so the label applies
        // them again: 3.2 gives 100 and NaN gives 0.
        Engine engine;
        std::optional<QString> label;
    } cases[] = {
        {Engine::installing(0), u"0 %"_s},
        {Engine::installing(0.42), u"42 %"_s},
        {Engine::installing(0.005), u"1 %"_s},
        {Engine::installing(0.995), u"100 %"_s},
        {Engine::installing(1), u"100 %"_s},
        {Engine::installing(-0.5), u"0 %"_s},
        {Engine::installing(7), u"100 %"_s},
        {Engine::installing(nan), u"0 %"_s},
        {Engine{.kind = Engine::Kind::installing, .fraction = 3.2}, u"100 %"_s},  // built by hand, unclamped
        {Engine{.kind = Engine::Kind::installing, .fraction = nan}, u"0 %"_s},
        {Engine::ready(), u"100 %"_s},
        {Engine::failed(u"Hors ligne"_s), std::nullopt},
        {Engine::unknown(), std::nullopt},
        {Engine::absent(), std::nullopt},
    };
    for (const auto& c : cases) {
        // The label depends on the engine alone, so a step that does not speak of the engine gives
        // the same answer as the engine's own.
        for (const Step step : {Step::welcome, Step::engine}) {
            const V5OnboardingPresentation p = at(step, Agent::unknown(), Access::denied, c.engine);
            EXPECT_EQ(p.enginePercentLabel(), c.label) << c.engine.kindName().toStdString() << " " << c.engine.fraction;
            EXPECT_EQ(p.hasEnginePercent(), c.label.has_value());
        }
    }
    // installing() stores the limited fraction, not just a limited label. That matters for
    // comparison too: NaN never equals itself, so two like states holding it would compare as
    // different.
    EXPECT_EQ(Engine::installing(nan).fraction, 0.0);
    EXPECT_EQ(Engine::installing(-1).fraction, 0.0);
    EXPECT_EQ(Engine::installing(2).fraction, 1.0);
}

TEST(V5SettingsEngineStanding, EachStateOfTheAssistantEngine)
{
    using Kind = AIEngineState::Kind;
    using Standing = V5SettingsEngineStanding;
    // Sizes here are decimal: 1500000000 bytes read as 1,5 Go, with 10^9 bytes to the unit, unlike
    // the welcome card's memory, which counts in 2^30. A paused transfer keeps no fraction
    // although its byte counts are known, and the error's text becomes the reason word for word.
    const struct {
        // The progress is taken as given: 850 of 2300 bytes would be about 0.3696, and the
        // standing holds 0.37.
        AIEngineState state;
        Standing standing;
    } cases[] = {
        {{.kind = Kind::insufficientSpace, .availableBytes = 1'500'000'000},
         {Standing::Kind::missing, 0, u"Il manque de la place : 1,5 Go disponibles sur cet ordinateur."_s}},
        {{.kind = Kind::insufficientSpace, .availableBytes = 0},
         {Standing::Kind::missing, 0, u"Il manque de la place : 0 Ko disponibles sur cet ordinateur."_s}},
        {{.kind = Kind::downloading, .progress = 0.37, .downloadedBytes = 850, .totalBytes = 2300},
         {Standing::Kind::downloading, 0.37, {}}},
        {{.kind = Kind::paused, .downloadedBytes = 850, .totalBytes = 2300}, {Standing::Kind::paused, 0, {}}},
        {{.kind = Kind::error, .text = u"Chargement du modèle échoué : disque plein"_s},
         {Standing::Kind::missing, 0, u"Chargement du modèle échoué : disque plein"_s}},
        {{.kind = Kind::checkingSetup}, {Standing::Kind::checking, 0, {}}},
        {{.kind = Kind::ready}, {Standing::Kind::ready, 0, {}}},
    };
    for (const auto& c : cases) EXPECT_EQ(Standing::of(c.state), c.standing) << c.standing.reason.toStdString();
}
