// One owl request through the real engine on a tiny random model: it ends in an answer or in the empty-output
// sentence, never stuck or in another failure.

#include "HUD/Panel/V5HudPanelController.h"

#include "AI/MLXEngine.h"
#include "Defaults/Defaults.h"
#include "FakeFabriqueDeLEncoche.h"
#include "FakeFloatingPanels.h"
#include "FakeSpeech.h"
#include "HUD/Owl/V5AtelierDeTexte.h"
#include "HUD/Owl/V5FenetreDeTexte.h"
#include "ManualClock.h"
#include "Runtime/Model/TinyQwen3Writer.h"
#include "Runtime/Text/LlmTextSupport.h"
#include "TempHome.h"
#include "XPC/AgentConnection.h"

#include <QTest>

#include <gtest/gtest.h>

#include <future>

namespace {

namespace fs = std::filesystem;

// Takes one summarise request through the controller into a real MLXEngine whose tiny Qwen3 model
// is written to a temporary home. The source class assembles the engine's context from that
// folder. The test first waits for the load to finish, then sends the text and polls the
// workshop's answer until it reaches a final state. The text itself is not compared, since random
// weights make it unpredictable.
class SourceMinuscule final : public MLXModelSource {
public:
    explicit SourceMinuscule(fs::path dossier) : m_dossier(std::move(dossier)) {}
    ModelResult<std::shared_ptr<MLXModelContext>> load(const std::string&, const fs::path&,
                                                       const std::function<void(double)>&, std::stop_token) override
    {
        // Both parts are built before either is checked, so the tokenizer's error is the one
        // returned if both fail.
        auto tokenizer = Tokenizer::fromJson(byteTokenizerFile().dump());
        auto model = Qwen3Model::load(m_dossier, {.threads = 1});
        if (!tokenizer) return tokenizer.error();
        if (!model) return model.error();
        return MLXModelContext::assemble(std::move(*model), std::make_unique<Tokenizer>(std::move(*tokenizer)));
    }
    std::string host() const override { return "depot.example"; }

private:
    fs::path m_dossier;
};

// Accepts declarations and records nothing: the engine needs a ledger, but this test checks none
// of its content.
class RegistreMuet final : public OutgoingConnectionLedger {
public:
    void declare(const std::string&, const std::string&, bool) override {}
};

TEST(ChouetteSurLeModele, ARequestOnATinyModelEndsInAnAnswerOrTheEmptyOutputSentence)
{
    TempHome home;
    const fs::path tiny = home.root() / "tiny";
    fs::create_directories(tiny);
    writeTinyQwen3(tiny, {});
    Defaults reglages(Defaults::kStandardSuite, home.configHome());
    ManualClock horloge;
    RegistreMuet registre;
    MLXEngine moteur(std::make_unique<SourceMinuscule>(tiny), registre, reglages, horloge,
                     {.base = home.root() / "data", .documents = home.root() / "Documents", .home = home.home()});
    std::promise<bool> charge;
    moteur.load(MLXEngine::kModelID, {}, [&charge](ModelResult<void> r) { charge.set_value(static_cast<bool>(r)); });
    // Taking the future after the load has started loses nothing, because a value already set
    // stays in the promise's shared state.
    auto attente = charge.get_future();
    // This wait does not run the Qt event loop, so the load has to finish without it.
    ASSERT_EQ(attente.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    ASSERT_TRUE(attente.get());

    FakeFabriqueDeLEncoche fabrique;
    fabrique.ecransFaux.attached = {DesktopScreen{QRectF(0, 0, 1440, 900), QRectF(0, 0, 1440, 876)}};
    FakeFloatingPanels panneaux(fabrique.ecransFaux);
    FakeMicrophoneAccess micro;
    FakeSpeechAuthorization parole;
    FakeSpeechRecognizers reconnaisseurs;
    FakeAudioCaptureFactory capture;
    V5AtelierDeTexte atelier(reglages, V5DicteeLocale::Services{&micro, &parole, &reconnaisseurs, &capture});
    V5FenetreDeTexte fenetre(reglages, fabrique.ecransFaux, panneaux, atelier);
    V5HudPanelController::MoteurDuRuntime runtime(moteur);
    V5HudPanelController controleur(reglages, horloge, fabrique);
    controleur.setChouette({.moteur = &runtime, .fenetre = &fenetre});

    controleur.chouette(V5GesteDeLaChouette::resumer, QStringLiteral("Un court texte à résumer pour l’essai."),
                        V5AtelierDeTexte::kOrigineTexte);
    // The final states include pasPret, so an engine that is not ready ends the wait at once and
    // fails the comparison below instead of using up the two minutes. The answer is dereferenced
    // unchecked: it must exist once chouette() returns.
    const auto fini = [&] {
        const V5EtatDeLaChouette::Cas cas = atelier.reponse()->etat.cas;
        return cas == V5EtatDeLaChouette::Cas::reponse || cas == V5EtatDeLaChouette::Cas::echec ||
               cas == V5EtatDeLaChouette::Cas::pasPret;
    };
    // Unlike the wait on the future, qWaitFor processes events between polls, which lets the
    // queued steps of the request run.
    ASSERT_TRUE(QTest::qWaitFor(fini, 120'000));
    const V5EtatDeLaChouette etat = atelier.reponse()->etat;
    // Random weights may produce nothing but white space. Comparing the whole state lets that one
    // sentence through and rejects pasPret or another failure.
    if (etat.cas == V5EtatDeLaChouette::Cas::reponse)
        EXPECT_FALSE(etat.texte.trimmed().isEmpty());
    else
        EXPECT_EQ(etat, V5EtatDeLaChouette::echec(QStringLiteral("Le modèle n’a rien rendu. Réessayez.")));
}

}  // namespace
