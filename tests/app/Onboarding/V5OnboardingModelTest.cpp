// The onboarding model over stand-ins: the first engine state, the agent's registration and its statuses, the
// access answer and the sheet, and the installation with its progress shared by every model.

#include "OnboardingFakes.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cerrno>

#include <thread>

using namespace Qt::Literals::StringLiterals;
using Engine = V5OnboardingEngineState;
using Agent = V5OnboardingAgent;

namespace {

// Lets the queued hops (progress to the publisher, publisher to each model, the end to the model) run.
void settle()
{
    // A hop run in one pass may queue the next one, so a single pass is not relied on. Useful
    // above all before checking that nothing more happened, when there is no condition for
    // qWaitFor to wait on.
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
}

class OnboardingModel : public testing::Test {
protected:
    V5OnboardingModel& model()
    {
        // Built on first use, so a test can still change `world` before the setup is taken from
        // it.
        if (!m_model) m_model = std::make_unique<V5OnboardingModel>(world.setup());
        return *m_model;
    }
    OnboardingWorld world;
    std::unique_ptr<V5OnboardingModel> m_model;
};

}  // namespace

TEST_F(OnboardingModel, StartsAtWelcomeWithTheEngineAbsentOrUnknownByTheModelFolders)
{
    // No measurement and zero bytes both mean absent, while a single byte is enough for unknown.
    // The last size is beyond 2'147'483'647, so a count squeezed into a signed 32-bit integer
    // would show up here.
    const struct {
        std::optional<std::int64_t> bytes;
        Engine engine;
    } cases[] = {{std::nullopt, Engine::absent()},
                 {0, Engine::absent()},
                 {1, Engine::unknown()},
                 {2'300'000'000, Engine::unknown()}};
    for (const auto& c : cases) {
        // A fresh world and model for each row, because the first engine state is settled when the
        // model is built.
        OnboardingWorld local;
        local.modelBytes = c.bytes;
        const V5OnboardingModel m(local.setup());
        EXPECT_EQ(m.engine(), c.engine) << c.bytes.value_or(-1);
        EXPECT_EQ(m.step(), V5OnboardingStep::welcome);
        EXPECT_EQ(m.agent(), Agent::unknown());
        EXPECT_EQ(m.access(), V5OnboardingAccess::denied);
        EXPECT_FALSE(m.showsPermissionSheet());
        EXPECT_EQ(m.toast(), std::nullopt);
    }
}

TEST_F(OnboardingModel, EachServiceStatusGivesItsAgentState)
{
    const struct {
        LoginServiceStatus status;
        Agent agent;
    } cases[] = {
        {LoginServiceStatus::notRegistered, Agent::unknown()},
        {LoginServiceStatus::enabled, Agent::enabled()},
        {LoginServiceStatus::requiresApproval, Agent::requiresApproval()},
        {LoginServiceStatus::notFound, Agent::failed(u"Le service n’est pas dans le dossier de l’application"_s)},
        {static_cast<LoginServiceStatus>(7), Agent::unknown()},  // a status without a row
    };
    for (const auto& c : cases) {
        // Goes through enabled before each row, so the expected state has to come from the second
        // refresh. Without it the notRegistered row would pass on the model's initial unknown, and
        // the row after notFound would start from a failure, which a later status may leave in
        // place.
        world.agent.current = LoginServiceStatus::enabled;
        model().refreshAgent();
        world.agent.current = c.status;
        model().refreshAgent();
        EXPECT_EQ(model().agent(), c.agent) << static_cast<int>(c.status);
    }
    EXPECT_EQ(world.agent.registrations, 0) << "reading never registers";
}

TEST_F(OnboardingModel, AFailedRegistrationKeepsItsReasonOverALaterNotRegistered)
{
    world.agent.failure = u"Unité refusée par le gestionnaire"_s;
    model().enableAgent();
    EXPECT_EQ(model().agent(), Agent::failed(u"Unité refusée par le gestionnaire"_s));
    // Not registered alone would read as unknown; after a failed attempt it must not wipe out the
    // reason the user has yet to read.
    model().refreshAgent();
    EXPECT_EQ(model().agent(), Agent::failed(u"Unité refusée par le gestionnaire"_s));
    EXPECT_TRUE(world.opened.empty());

    // A retry that works moves on.
    world.agent.failure.reset();
    model().enableAgent();
    EXPECT_EQ(model().agent(), Agent::enabled());
    // The refused attempt counts too: one failure and one success.
    EXPECT_EQ(world.agent.registrations, 2);
    EXPECT_TRUE(world.opened.empty());
}

TEST_F(OnboardingModel, AThrowWhileApprovalIsRequiredOpensTheSettingsOnce)
{
    world.agent.failure = u"Approbation requise"_s;
    // The registration reports a failure and the service then asks for approval. The status wins:
    // the state is requiresApproval, and the failure's sentence is not shown.
    world.agent.statusAfterFailure = LoginServiceStatus::requiresApproval;
    QSignalSpy changes(&model(), &V5OnboardingModel::agentChanged);
    model().enableAgent();
    EXPECT_EQ(model().agent(), Agent::requiresApproval());
    ASSERT_EQ(world.opened.size(), 1u);
    EXPECT_EQ(world.opened.front(), V5OnboardingModel::loginItemsAddress());
    // One signal only: the model does not pass through failed before it settles on
    // requiresApproval.
    EXPECT_EQ(changes.count(), 1);

    // Approved meanwhile: the next refresh shows it, with nothing opened.
    world.agent.current = LoginServiceStatus::enabled;
    model().refreshAgent();
    EXPECT_EQ(model().agent(), Agent::enabled());
    EXPECT_EQ(world.opened.size(), 1u);
}

TEST_F(OnboardingModel, AProgramMissingFromTheInstallFolderFailsWithTheFolderSentence)
{
    // The registration itself succeeds, and the status read after it decides the outcome.
    world.agent.statusAfterSuccess = LoginServiceStatus::notFound;
    model().enableAgent();
    EXPECT_EQ(model().agent(), Agent::failed(u"Le service n’est pas dans le dossier de l’application"_s));
    EXPECT_TRUE(world.opened.empty());
}

TEST_F(OnboardingModel, AccessFollowsTheAnswerUntilDeclined)
{
    model().refreshAccess();
    EXPECT_EQ(model().access(), V5OnboardingAccess::denied);
    // The answer is not remembered between refreshes: each refreshAccess() asks again, so access
    // can be gained and lost until the user declines.
    world.readable = true;
    model().refreshAccess();
    EXPECT_EQ(model().access(), V5OnboardingAccess::granted);
    world.readable = false;
    model().refreshAccess();
    EXPECT_EQ(model().access(), V5OnboardingAccess::denied);

    model().setStep(V5OnboardingStep::permission);
    model().setShowsPermissionSheet(true);
    // One call does three things: it records the refusal, closes the sheet and moves from
    // permission on to engine.
    model().declineAccess();
    EXPECT_EQ(model().access(), V5OnboardingAccess::declined);
    EXPECT_FALSE(model().showsPermissionSheet());
    EXPECT_EQ(model().step(), V5OnboardingStep::engine);

    // Access is readable again, which would turn denied into granted; declined resists both the
    // refresh and the acknowledgement.
    world.readable = true;
    model().refreshAccess();
    model().acknowledgeGrant();
    EXPECT_EQ(model().access(), V5OnboardingAccess::declined) << "a refusal stays for the model's life";
    EXPECT_EQ(model().toast(), std::nullopt);
}

TEST_F(OnboardingModel, AcknowledgingAGrantClosesTheSheetAndToastsOnlyWhenReadable)
{
    model().setStep(V5OnboardingStep::permission);
    model().setShowsPermissionSheet(true);
    // Nothing is readable yet, so the user's word alone grants nothing: the sheet closes without a
    // toast and access stays denied.
    model().acknowledgeGrant();
    EXPECT_FALSE(model().showsPermissionSheet());
    EXPECT_EQ(model().access(), V5OnboardingAccess::denied);
    EXPECT_EQ(model().toast(), std::nullopt);
    EXPECT_EQ(model().step(), V5OnboardingStep::permission);

    world.readable = true;
    model().setShowsPermissionSheet(true);
    model().acknowledgeGrant();
    EXPECT_FALSE(model().showsPermissionSheet());
    EXPECT_EQ(model().access(), V5OnboardingAccess::granted);
    EXPECT_EQ(model().toast(), u"Accès accordé · la configuration reprend là où elle s’était arrêtée."_s);
    EXPECT_EQ(model().step(), V5OnboardingStep::permission) << "the model never moves on by itself";
}

TEST_F(OnboardingModel, QmlSideOfTheMembers)
{
    QSignalSpy steps(&model(), &V5OnboardingModel::stepChanged);
    model().setProperty("step", u"engine"_s);
    EXPECT_EQ(model().step(), V5OnboardingStep::engine);
    // A name that matches no step is ignored without a signal, so the count below stays at the one
    // real change.
    model().setProperty("step", u"nulle part"_s);
    EXPECT_EQ(model().step(), V5OnboardingStep::engine);
    EXPECT_EQ(steps.count(), 1);
    EXPECT_EQ(model().property("access").toString(), u"denied"_s);
    EXPECT_EQ(model().property("engine").value<Engine>().kindName(), u"absent"_s);
    model().setProperty("toast", u"Bonjour"_s);
    EXPECT_EQ(model().toast(), u"Bonjour"_s);
    // The property is a plain string while toast() is optional: writing a null string clears the
    // toast instead of leaving an empty one to show.
    model().setProperty("toast", QString());
    EXPECT_EQ(model().toast(), std::nullopt);
}

TEST_F(OnboardingModel, TwoQuickInstallsStartOneLoad)
{
    QSignalSpy engines(&model(), &V5OnboardingModel::engineChanged);
    // The state turns to installing(0) within the call itself, before any event runs, and that is
    // what makes the second call do nothing.
    model().installEngine();
    model().installEngine();
    ASSERT_EQ(world.installer->loads.size(), 1u);
    EXPECT_EQ(model().engine(), Engine::installing(0));
    EXPECT_EQ(engines.count(), 1);

    // A fraction above zero shows that a repeated call does not restart from 0, which the first
    // two calls could not tell apart.
    world.installer->loads[0].progress(0.3);
    settle();
    model().installEngine();
    EXPECT_EQ(model().engine(), Engine::installing(0.3)) << "the second call changes nothing, not the fraction";
    EXPECT_EQ(world.installer->loads.size(), 1u);
}

TEST_F(OnboardingModel, ProgressFromAnyThreadThenReadyAndLateProgressIgnored)
{
    model().installEngine();
    // Fractions may come from a thread other than the model's; they reach the model only once the
    // main thread runs its events, here inside qWaitFor.
    std::thread worker([&] {
        world.installer->loads[0].progress(0.25);
        world.installer->loads[0].progress(0.5);
    });
    worker.join();
    // Waits for the last fraction only; the next test checks that none is skipped.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model().engine() == Engine::installing(0.5); }, 5000));
    world.installer->loads[0].done(std::nullopt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model().engine() == Engine::ready(); }, 5000));
    // A fraction that arrives after the end must not bring the model back to installing.
    world.installer->loads[0].progress(0.75);
    settle();
    EXPECT_EQ(model().engine(), Engine::ready());
    EXPECT_FALSE(model().isInstalling());
}

// Fractions told just before the end, all waiting together on the main thread, still show on the way: the end
// overtakes none of them.
TEST_F(OnboardingModel, TheFractionsToldJustBeforeTheEndShowBeforeReady)
{
    std::vector<Engine> seen;
    // Connected before the installation starts, because installing(0) is signalled during the call
    // and would otherwise be missed.
    QObject::connect(&model(), &V5OnboardingModel::engineChanged, [&] { seen.push_back(model().engine()); });
    model().installEngine();
    std::thread worker([&] {
        world.installer->loads[0].progress(0.5);
        world.installer->loads[0].progress(1);
        world.installer->loads[0].done(std::nullopt);
    });
    // No event runs on the main thread before the join, so both fractions and the end are already
    // waiting when qWaitFor starts.
    worker.join();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model().isInstalling(); }, 5000));
    // Gives any straggler the chance to arrive, so that a state after ready would break the
    // comparison.
    settle();
    // A fraction takes two hops, to the publisher and then to the model. An end taking a single
    // hop would arrive first, and the model, no longer installing, would drop 0.5 and 1.
    EXPECT_EQ(seen, (std::vector<Engine>{Engine::installing(0), Engine::installing(0.5), Engine::installing(1),
                                         Engine::ready()}));
}

TEST_F(OnboardingModel, AFailureGivesItsReasonIgnoresLateProgressAndCanStartAgain)
{
    // Each error carries a technical message that must not reach the user. Two rows share
    // ModelErrorCode::io yet expect different sentences, so the code alone cannot choose the
    // words; the details beside it count as well.
    const struct {
        ModelError error;
        QString reason;
    } cases[] = {
        {{ModelErrorCode::offline, "Connexion au dépôt de modèles impossible : refus"},
         u"Hors ligne — le téléchargement reprendra"_s},
        {{ModelErrorCode::timedOut, "Téléchargement de config.json impossible : délai"},
         u"La connexion a expiré — à reprendre"_s},
        // Any other failure in the product's words: the transfer's or the disk's, or the model files'.
        {{ModelErrorCode::missingFile, "Fichier absent du dépôt de modèles (HTTP 404) : config.json", 22, 404},
         u"Absent du serveur"_s},
        {{ModelErrorCode::io, "Connexion au dépôt de modèles impossible : SSL peer certificate", 60},
         u"Connexion sécurisée impossible"_s},
        {{ModelErrorCode::io, "Écriture impossible : /x", 0, 0, ENOSPC}, u"Plus d’espace libre sur le disque"_s},
        {{ModelErrorCode::badHeader, "model.safetensors: header too large"}, u"Fichiers du modèle illisibles"_s},
    };
    for (const auto& c : cases) {
        // Own world and model for each row, so the loads are counted from zero: index 0 is the
        // attempt that fails, and the retry makes two.
        OnboardingWorld local;
        V5OnboardingModel m(local.setup());
        m.installEngine();
        local.installer->loads[0].done(c.error);
        ASSERT_TRUE(QTest::qWaitFor([&] { return m.engine().kind == Engine::Kind::failed; }, 5000));
        EXPECT_EQ(m.engine(), Engine::failed(c.reason));
        // The failed load is over, so its late fraction must neither replace the reason nor revive
        // the installation.
        local.installer->loads[0].progress(0.9);
        settle();
        EXPECT_EQ(m.engine(), Engine::failed(c.reason));

        m.installEngine();
        ASSERT_EQ(local.installer->loads.size(), 2u) << "a failed installation is resumed afresh";
        EXPECT_EQ(m.engine(), Engine::installing(0));
    }
}

TEST_F(OnboardingModel, AModelDestroyedMidLoadGetsNothing)
{
    model().installEngine();
    // A copy, so both callbacks can still be called once the model is gone, as a transfer still
    // running would do.
    const FakeInstaller::Load load = world.installer->loads[0];
    QPointer<V5OnboardingModel> watched(m_model.get());
    m_model.reset();
    // Both calls come after the destruction, so whatever they queue has to find out for itself
    // that its receiver no longer exists.
    load.progress(0.5);
    load.done(std::nullopt);
    settle();  // neither hop may reach the destroyed model
    EXPECT_TRUE(watched.isNull());
}

TEST_F(OnboardingModel, EveryInstallingModelFollowsEveryFraction)
{
    // Three models, each with its own world and installer. Only the first installer reports
    // anything below, so what `second` shows can only have come through the shared publisher.
    OnboardingWorld other;
    V5OnboardingModel second(other.setup());
    OnboardingWorld idleWorld;
    V5OnboardingModel idle(idleWorld.setup());
    model().installEngine();
    second.installEngine();
    std::vector<double> first, seconds;
    // Connected after both installations began, so the initial 0 is not recorded and the lists
    // hold just the three fractions told.
    QObject::connect(&model(), &V5OnboardingModel::engineChanged, [&] { first.push_back(model().engine().fraction); });
    QObject::connect(&second, &V5OnboardingModel::engineChanged, [&] { seconds.push_back(second.engine().fraction); });
    for (const double f : {0.1, 0.2, 0.6}) world.installer->loads[0].progress(f);
    ASSERT_TRUE(QTest::qWaitFor([&] { return seconds.size() == 3; }, 5000));
    EXPECT_EQ(first, (std::vector<double>{0.1, 0.2, 0.6}));
    EXPECT_EQ(seconds, (std::vector<double>{0.1, 0.2, 0.6}));
    // `idle` never called installEngine(), and another model's progress must not make it look
    // busy.
    EXPECT_EQ(idle.engine(), Engine::absent()) << "a model not installing drops the fractions";
}
