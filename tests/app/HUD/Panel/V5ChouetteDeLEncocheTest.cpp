// The notch controller's owl requests over a scripted engine, the text window on fake panels, a fake language
// recogniser and a stepped clock; and one request through the real engine on a tiny random model.

#include "HUD/Panel/V5ActionsDeLEncoche.h"
#include "HUD/Panel/V5HudPanelController.h"

#include "Defaults/Defaults.h"
#include "FakeFabriqueDeLEncoche.h"
#include "FakeFloatingPanels.h"
#include "FakeLanguageIdentification.h"
#include "FakeSpeech.h"
#include "HUD/Drop/V5ExecuteurDeDepot.h"
#include "HUD/Owl/V5AtelierDeTexte.h"
#include "HUD/Owl/V5ChouetteVue.h"
#include "HUD/Owl/V5FenetreDeTexte.h"
#include "HUD/Owl/V5LectureDeDocument.h"
#include "HUD/Panel/V5FabriqueDeLEncocheDuSysteme.h"
#include "ManualClock.h"
#include "NotchProgramHome.h"
#include "TempHome.h"
#include "XPC/AgentConnection.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace {

// Every surface the controller places names the shared profile: it lies in the program's home.
[[maybe_unused]] const ProgramHome* const kProgramHome = installNotchProgramHome();

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using Etat = V5EtatDeLaChouette;
using Geste = V5GesteDeLaChouette;

// Follows owl requests from the controller, the drop actions or the text window to the answer held
// by the workshop, with a scripted engine in place of a model. A request reads its material, asks
// the engine for its readiness, then records a generation whose pieces and ending the test sends
// by hand. Queued steps, pool work and the manual clock move when the test moves them, so most
// checks follow a call to tourner(). The last tests use a derived fixture that sets a debug value
// and builds a new controller to read it.
const DesktopScreen kEcran{QRectF(0, 0, 1440, 900), QRectF(0, 0, 1440, 876)};

// An engine that answers its readiness as told and streams what the test sends, recording each request.
class MoteurEcrit final : public V5HudPanelController::MoteurDeLaChouette {
public:
    // Ready by default; tests overwrite this before a request to choose the readiness it meets.
    MLXEngineFacts faits{.hasContext = true, .dejaCharge = true};
    // Keeps the callbacks and the stop token of one request, so a test can stream, finish or fail
    // it later, even after it was replaced.
    struct Demande {
        QString instruction;
        int jetons = 0;
        float temperature = 0;
        MLXEngine::ChunkFunction piece;
        std::stop_token arret;
        MLXEngine::Reply<QString> fin;
        QString envoye;
    };
    std::vector<Demande> demandes;
    // Counts the readiness questions, which tells a request refused before the engine was
    // consulted from one refused by its answer.
    int lectures = 0;

    void facts(std::function<void(MLXEngineFacts)> reponse) override
    {
        // The reply is made inside the call, with the facts as they stand at that moment.
        ++lectures;
        reponse(faits);
    }
    void complete(QString prompt, int maxTokens, float temperature, MLXEngine::ChunkFunction onChunk,
                  std::stop_token cancel, MLXEngine::Reply<QString> done) override
    {
        // Nothing is answered here: the request stays open until the test calls envoyer, finir or
        // echouer. The last empty value is the text sent so far.
        demandes.push_back(
            {std::move(prompt), maxTokens, temperature, std::move(onChunk), std::move(cancel), std::move(done), {}});
    }
    void envoyer(const QString& piece, std::size_t quelle = 0)
    {
        // The piece is added to the running text before it is delivered, so finir can later return
        // everything sent. The index follows the order of arrival since the last clear, and at()
        // throws if that request was never made.
        demandes.at(quelle).envoye += piece;
        demandes.at(quelle).piece(piece);
    }
    // Ends with the joined pieces, trimmed: a single piece of white space gives an empty result.
    // The stop token is not consulted, so a cancelled request can still deliver a late ending.
    void finir(std::size_t quelle = 0) { demandes.at(quelle).fin(demandes.at(quelle).envoye.trimmed()); }
    void echouer(std::size_t quelle = 0) { demandes.at(quelle).fin(EngineErrors::error(EngineError::notLoaded)); }
};

class ChouetteDeLEncoche : public ::testing::Test {
protected:
    ChouetteDeLEncoche()
    {
        // The screen and the owl are in the factory before the controller is built, so they are
        // there whenever it asks for them.
        m_fabrique.ecransFaux.attached = {kEcran};
        m_fabrique.autreChouette = &m_arret;
        m_controleur = std::make_unique<V5HudPanelController>(m_reglages, m_horloge, m_fabrique);
        m_controleur->setChouette(
            {.moteur = &m_moteur, .fenetre = &m_fenetre, .pool = &m_pool, .identification = &m_langue});
        m_controleur->setOutilsDesModules({.depot = &m_depot});
        m_controleur->afficher(m_connexion);
        m_controleur->armerLaGrace(false);
        // Drains what the first show queued, so each test starts from a settled controller.
        tourner();
    }
    ~ChouetteDeLEncoche() override
    {
        // Reads still in the pool must end, and their answers be delivered, while the controller,
        // the window and the workshop still exist.
        m_pool.waitForDone();
        tourner();
    }

    // Lets the queued steps, the document reads they start and the answers of those end.
    void tourner()
    {
        // One pass is not enough: an event may start a read in the pool, and its answer comes back
        // as another event. The clock is not advanced, so timed steps stay pending. A test that
        // blocks the pool must not call this before releasing it, or waitForDone() never returns.
        for (int tour = 0; tour < 3; ++tour) {
            m_pool.waitForDone();
            for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
        }
    }
    std::shared_ptr<V5ActionsDeLEncoche> actions() { return m_controleur->lesActions(); }
    const std::optional<V5AtelierDeTexte::Reponse>& reponse() const { return m_atelier.reponse(); }
    // Gives lecture when there is no answer at all, so a test that must tell the two apart looks
    // at reponse() itself.
    Etat etat() const { return reponse() ? reponse()->etat : Etat::lecture(); }
    QString fichier(const std::string& nom, const std::string& contenu)
    {
        return QString::fromStdString(m_home.write("docs/" + nom, contenu).string());
    }

    // Declaration order matters here: objects come before those that refer to them, and the
    // controller comes last so that it is destroyed first. Moving a member up can leave a
    // reference to something not yet built.
    TempHome m_home;
    Defaults m_reglages{Defaults::kStandardSuite, m_home.configHome()};
    ManualClock m_horloge;
    FakeFabriqueDeLEncoche m_fabrique;
    FakeFloatingPanels m_panneaux{m_fabrique.ecransFaux};
    FakeMicrophoneAccess m_micro;
    FakeSpeechAuthorization m_parole;
    FakeSpeechRecognizers m_reconnaisseurs;
    FakeAudioCaptureFactory m_capture;
    V5AtelierDeTexte m_atelier{m_reglages,
                               V5DicteeLocale::Services{&m_micro, &m_parole, &m_reconnaisseurs, &m_capture}};
    V5FenetreDeTexte m_fenetre{m_reglages, m_fabrique.ecransFaux, m_panneaux, m_atelier};
    V5ChouetteDeLaFenetre m_arret{m_fenetre};
    // French by default, which makes English the target of a long enough text when no language is
    // chosen.
    FakeLanguageIdentification m_langue{LanguageGuess{QStringLiteral("fr"), 0.9}};
    MoteurEcrit m_moteur;
    QThreadPool m_pool;
    V5ExecuteurDeDepot m_depot{V5PortsDuDepot{}};
    AgentConnection m_connexion{m_reglages, m_horloge,
                                AgentConnection::Options{.socketPath = m_home.runtimeDir() / "absent"}};
    std::unique_ptr<V5HudPanelController> m_controleur;
};

// While the text window is open an alert at rest gives way to it, folded in the band, rather than covering its title
// and its text; hovering the band still shows the card, and once the window closes the alert takes the panel again.
TEST_F(ChouetteDeLEncoche, AnAlertAtRestGivesWayToTheOpenTextWindow)
{
    V5HudModele& modele = m_controleur->modele();
    modele.setAlerte(V5HudAlerte{.cause = QStringLiteral("Mémoire sous pression"),
                                 .mesure = QStringLiteral("93 %"),
                                 .fraicheur = QStringLiteral("à l’instant"),
                                 .severite = V5Status::critical});
    // The alert must hold the panel first, otherwise the rest state seen below would not show that
    // it gave way.
    ASSERT_EQ(modele.presentation().etat(), V5HudEtat::alerte);
    m_fenetre.afficher();
    tourner();
    EXPECT_TRUE(modele.texteOuvert());
    EXPECT_EQ(modele.presentation().etat(), V5HudEtat::repos);
    modele.setGeste(V5HudGeste::survol);
    EXPECT_EQ(modele.presentation().etat(), V5HudEtat::alerte);
    // The hover ends before the window closes, so the alert's return can be put down to the
    // closing alone.
    modele.setGeste(V5HudGeste::repos);
    m_fenetre.fermer();
    tourner();
    EXPECT_FALSE(modele.texteOuvert());
    EXPECT_EQ(modele.presentation().etat(), V5HudEtat::alerte);
}

TEST_F(ChouetteDeLEncoche, ATextIsAnsweredThroughTheStreamAndEndsWithTheWholeTrimmedText)
{
    m_fenetre.surTexte(Geste::resumer, QStringLiteral("  Un texte à résumer, assez long pour compter.  "),
                       V5AtelierDeTexte::kOrigineTexte);
    // Before any event runs, the request is still in its reading state, yet the window is already
    // on screen.
    EXPECT_EQ(etat(), Etat::lecture());
    EXPECT_TRUE(m_fenetre.panneau() && m_fenetre.panneau()->isVisible());
    tourner();
    ASSERT_EQ(m_moteur.demandes.size(), 1u);
    // Reflecting with an empty text means that the engine has been asked and has sent nothing yet.
    EXPECT_EQ(etat(), Etat::reflexion(QString()));
    EXPECT_EQ(m_moteur.demandes[0].jetons, 400);
    EXPECT_FLOAT_EQ(m_moteur.demandes[0].temperature, 0.4f);
    EXPECT_EQ(reponse()->origine, V5AtelierDeTexte::kOrigineTexte);
    EXPECT_FALSE(reponse()->cible);
    ASSERT_TRUE(reponse()->rognage);
    EXPECT_EQ(reponse()->rognage->texte, QStringLiteral("Un texte à résumer, assez long pour compter."));

    // Fifty pieces 0.01 s apart: a render about every 0.08 s, then the whole text.
    int rendus = 0;
    QString dernier;
    const auto connexion = QObject::connect(&m_atelier, &V5AtelierDeTexte::reponseChanged, [&] {
        // Counts a render when the visible text changes while reflecting; a signal that repeats
        // the same text does not count.
        if (etat().cas == Etat::Cas::reflexion && etat().texte != dernier) {
            ++rendus;
            dernier = etat().texte;
        }
    });
    // Time moves after the events are handled, so each piece is seen at its own instant: 0 ms, 10
    // ms, up to 490 ms.
    for (int i = 0; i < 50; ++i) {
        m_moteur.envoyer(QStringLiteral("m%1 ").arg(i));
        tourner();
        m_horloge.advance(10ms);
    }
    QObject::disconnect(connexion);
    // 500 ms divided by 80 ms is 6.25, so six to eight renders leave room for a first one at once
    // and a last one at the end. Rendering every piece would give fifty.
    EXPECT_GE(rendus, 6);
    EXPECT_LE(rendus, 8);
    m_moteur.finir();
    tourner();
    // The ending brings the whole text, from m0 to m49 without the final space, including pieces
    // that no render had shown.
    EXPECT_EQ(etat(), Etat::reponse(m_moteur.demandes[0].envoye.trimmed()));
}

TEST_F(ChouetteDeLEncoche, TheTranslationTargetFollowsTheChoiceElseTheTextsLanguage)
{
    struct Cas {
        const char* nom;
        std::optional<QString> langue;  // what the recogniser says
        std::optional<V5LangueCible> choisie;
        QString texte;
        V5LangueCible attendue;
    };
    // French goes to English and other or unknown languages go to French. "Bonjour" has 7
    // characters, under the 12 needed, so the recogniser's "fr" is not followed and the target
    // stays French. An explicit choice wins over the detected language.
    const std::vector<Cas> cas = {
        {"French, nothing chosen", QStringLiteral("fr"), std::nullopt, QStringLiteral("Le chat dort sur le tapis."),
         V5LangueCible::anglais},
        {"English, nothing chosen", QStringLiteral("en"), std::nullopt, QStringLiteral("The cat sleeps on the mat."),
         V5LangueCible::francais},
        {"undetected", std::nullopt, std::nullopt, QStringLiteral("Xq zzv wwk pt."), V5LangueCible::francais},
        {"under 12 characters", QStringLiteral("fr"), std::nullopt, QStringLiteral("Bonjour"), V5LangueCible::francais},
        {"chosen", QStringLiteral("fr"), V5LangueCible::espagnol, QStringLiteral("Le chat dort sur le tapis."),
         V5LangueCible::espagnol},
    };
    for (const Cas& c : cas) {
        // This recogniser lives for one turn of the loop, so the controller is pointed at the new
        // one before the next request, and tourner() lets the detection end within the turn.
        FakeLanguageIdentification langue(c.langue ? std::optional(LanguageGuess{*c.langue, 0.95}) : std::nullopt);
        m_controleur->setChouette(
            {.moteur = &m_moteur, .fenetre = &m_fenetre, .pool = &m_pool, .identification = &langue});
        m_atelier.setLangueChoisie(c.choisie);
        // Emptying the list makes index 0 the request of the current case.
        m_moteur.demandes.clear();
        m_controleur->chouette(Geste::traduire, c.texte, V5AtelierDeTexte::kOrigineTexte);
        tourner();
        ASSERT_TRUE(reponse()) << c.nom;
        EXPECT_EQ(reponse()->cible, c.attendue) << c.nom;
        ASSERT_EQ(m_moteur.demandes.size(), 1u) << c.nom;
        EXPECT_TRUE(m_moteur.demandes[0].instruction.contains(V5LanguesCibles::nom(c.attendue))) << c.nom;
        // A translation is asked for at 0.2, where the summary above uses 0.4.
        EXPECT_FLOAT_EQ(m_moteur.demandes[0].temperature, 0.2f) << c.nom;
        EXPECT_EQ(m_moteur.demandes[0].jetons, 256) << c.nom;
    }
}

TEST_F(ChouetteDeLEncoche, ALongDocumentIsSummarisedFromItsCutBeginning)
{
    // The sentence has 36 characters, so the loop stops at 362 copies, or 13,032 characters, which
    // is over the 12,000 limit.
    std::string long_;
    while (long_.size() < 13000) long_ += "Une phrase du document qui revient. ";
    const QString chemin = fichier("long.txt", long_);
    m_controleur->chouette(Geste::resumer, QUrl::fromLocalFile(chemin));
    tourner();
    ASSERT_TRUE(reponse());
    EXPECT_EQ(reponse()->origine, QStringLiteral("long.txt"));
    EXPECT_EQ(m_atelier.matiere().cas, V5MatiereDeLaChouette::Cas::fichier);
    ASSERT_TRUE(reponse()->rognage);
    EXPECT_TRUE(reponse()->rognage->rogne);
    // An upper bound rather than an equality, which lets the cut fall a little before the limit.
    EXPECT_LE(reponse()->rognage->caracteresLus, 12000);
    ASSERT_EQ(m_moteur.demandes.size(), 1u);
    const V5TexteDeLaChouette::Rognage rognage = *reponse()->rognage;
    // The expected prompt is built from the cut text, so a prompt carrying the whole document
    // would not match.
    EXPECT_EQ(m_moteur.demandes[0].instruction,
              V5ChouettePrompt::pour({Geste::resumer, QStringLiteral("long.txt"), rognage.texte},
                                     V5LangueCible::francais, true));
}

TEST_F(ChouetteDeLEncoche, TheDropZonesOwlDestinationsAndTheTextWindowStartRequests)
{
    const QString chemin = fichier("note.txt", "Une note à traduire vers une autre langue.");
    // The drop zone's action reaches the same request path as a direct call to the controller,
    // with the file's name as origin.
    actions()->surDestination(V5ActionDeDepot::traduire, {QUrl::fromLocalFile(chemin)}, nullptr);
    tourner();
    ASSERT_TRUE(reponse());
    EXPECT_EQ(reponse()->geste, Geste::traduire);
    EXPECT_EQ(reponse()->origine, QStringLiteral("note.txt"));
    EXPECT_EQ(m_moteur.demandes.size(), 1u);

    // The translation was never finished, so this request from the window replaces it and becomes
    // the second one recorded.
    m_fenetre.surFichier(Geste::resumer, QUrl::fromLocalFile(chemin));
    tourner();
    EXPECT_EQ(reponse()->geste, Geste::resumer);
    EXPECT_EQ(m_moteur.demandes.size(), 2u);
}

TEST_F(ChouetteDeLEncoche, UnreadableDocumentsSayWhy)
{
    // Three different causes: a file whose name is that of an image although it holds plain text,
    // a file of white space, and a path where nothing exists.
    const QStringList cas = {
        fichier("image.png", "pas un texte"),
        fichier("vide.txt", "   \n  "),
        QString::fromStdString((m_home.root() / "docs/absent.txt").string()),
    };
    for (const QString& chemin : cas) {
        m_controleur->chouette(Geste::resumer, QUrl::fromLocalFile(chemin));
        tourner();
        std::optional<QString> phrase;
        // The expected sentence comes from calling the reader directly, so the test ties the owl
        // to the reader's reason and not to a fixed wording.
        try {
            V5LectureDeDocument::texte(QUrl::fromLocalFile(chemin));
        } catch (const V5EchecDeLecture& e) {
            phrase = e.phrase();
        }
        ASSERT_TRUE(phrase) << chemin.toStdString();
        EXPECT_EQ(etat(), Etat::echec(*phrase)) << chemin.toStdString();
    }
    // Checked after the three cases: a failed read ends the request before readiness is asked, so
    // neither counter moves.
    EXPECT_TRUE(m_moteur.demandes.empty());
    EXPECT_EQ(m_moteur.lectures, 0);
}

TEST_F(ChouetteDeLEncoche, ReadinessDecidesBeforeAnyGeneration)
{
    struct Cas {
        const char* nom;
        MLXEngineFacts faits;
        bool repond;
    };
    // A missing context does not block a request by itself. If the model was loaded once, the
    // request goes through, unless the last reload failed; if it was never loaded, the request
    // stops at pasPret.
    const std::vector<Cas> cas = {
        {"never loaded", {.hasContext = false, .dejaCharge = false}, false},
        {"unloaded, last reload failed",
         {.hasContext = false, .dejaCharge = true, .rechargementImpossible = true},
         false},
        {"unloaded for idleness", {.hasContext = false, .dejaCharge = true}, true},
        {"in memory", {.hasContext = true, .dejaCharge = true}, true},
    };
    for (const Cas& c : cas) {
        m_moteur.faits = c.faits;
        m_moteur.demandes.clear();
        // The request of the previous case may still be open; this one replaces it, so its state
        // does not carry over.
        m_controleur->chouette(Geste::resumer, QStringLiteral("Un texte qui a du contenu."), QStringLiteral("Texte"));
        tourner();
        EXPECT_EQ(m_moteur.demandes.size(), c.repond ? 1u : 0u) << c.nom;
        EXPECT_EQ(etat(), c.repond ? Etat::reflexion(QString()) : Etat::pasPret(u"L'assistant se prépare…"_s)) << c.nom;
        ASSERT_TRUE(reponse()->rognage) << c.nom;  // read and cut before the engine is asked
    }
}

TEST_F(ChouetteDeLEncoche, WithoutAModelTheOwlGivesWhereTheEngineStands)
{
    using Kind = AIEngineState::Kind;
    struct Cas {
        const char* nom;
        std::optional<AIEngineState> etat;
        QString phrase;
    };
    // No state and a running download share the preparing sentence. An error adds its own text
    // after the general sentence, while lack of space and a suspended download each have a fixed
    // one.
    const std::vector<Cas> cas = {
        {"no window engine yet", std::nullopt, u"L'assistant se prépare…"_s},
        {"downloading", AIEngineState{.kind = Kind::downloading, .progress = 0.4}, u"L'assistant se prépare…"_s},
        {"load failed", AIEngineState{.kind = Kind::error, .text = u"Adresse non chiffrée refusée : https seulement"_s},
         u"L’assistant ne peut pas répondre. Adresse non chiffrée refusée : https seulement"_s},
        {"no room", AIEngineState{.kind = Kind::insufficientSpace},
         u"L’assistant ne peut pas répondre : l’espace disque manque pour installer le modèle."_s},
        {"download suspended", AIEngineState{.kind = Kind::paused},
         u"L’assistant ne peut pas répondre : le téléchargement du modèle est suspendu."_s},
    };
    // With no context and no earlier load, all the cases take the not-ready path, where the
    // engine's state picks the sentence.
    m_moteur.faits = {.hasContext = false, .dejaCharge = false};
    for (const Cas& c : cas) {
        int lu = 0;
        // The state is copied into the callback and the counter is held by reference, so the
        // counter must outlive the request made in this turn.
        m_controleur->setChouette({.moteur = &m_moteur,
                                   .fenetre = &m_fenetre,
                                   .pool = &m_pool,
                                   .identification = &m_langue,
                                   .etatDuMoteur = [&lu, e = c.etat] {
                                       ++lu;
                                       return e;
                                   }});
        m_controleur->chouette(Geste::resumer, u"Un texte qui a du contenu."_s, u"Texte"_s);
        tourner();
        EXPECT_EQ(etat(), Etat::pasPret(c.phrase)) << c.nom;
        // One request reads the state once, so the sentence comes from a single look at the
        // engine.
        EXPECT_EQ(lu, 1) << c.nom;
        const V5CarteDeLaChouette carte{*reponse()};
        EXPECT_EQ(carte.phrase(), c.phrase) << c.nom;
        EXPECT_TRUE(carte.detail().isEmpty()) << c.nom;  // no way on that the running product contradicts
    }
    EXPECT_TRUE(m_moteur.demandes.empty());
}

TEST_F(ChouetteDeLEncoche, BlankInputsFailWithTheirSentenceAndNeverReachTheEngine)
{
    // A draft is set beforehand to show that neither blank input overwrites it.
    m_atelier.setBrouillon(QStringLiteral("brouillon d’avant"));
    m_controleur->chouette(Geste::resumer, QStringLiteral("  \n \n  "), V5AtelierDeTexte::kOrigineTexte);
    tourner();
    EXPECT_EQ(etat(), Etat::echec(QStringLiteral("Il n’y a pas de texte à lire.")));
    // An optional text selects the clipboard form of the call, which supplies its own origin and
    // its own failure sentence.
    m_controleur->chouette(Geste::traduire, std::optional<QString>(QStringLiteral(" \n\t ")));
    tourner();
    EXPECT_EQ(etat(), Etat::echec(QStringLiteral("Le presse-papiers ne contient pas de texte.")));
    EXPECT_EQ(reponse()->origine, QStringLiteral("Presse-papiers"));
    EXPECT_EQ(m_atelier.brouillon(), QStringLiteral("brouillon d’avant"));
    EXPECT_EQ(m_moteur.lectures, 0);
}

TEST_F(ChouetteDeLEncoche, TheClipboardsTextBecomesTheDraftBeforeTheAnswerOpens)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("Texte copié ailleurs, à traduire."));
    std::optional<QString> brouillonALOuverture;
    // Samples the draft at the first change of the answer and ignores later ones. A draft written
    // after the answer opened would be missed here and fail the comparison.
    const auto connexion = QObject::connect(&m_atelier, &V5AtelierDeTexte::reponseChanged, [&] {
        if (!brouillonALOuverture) brouillonALOuverture = m_atelier.brouillon();
    });
    actions()->surChouette(Geste::traduire);
    // Disconnected before any event is processed, so the sample must have been taken inside
    // surChouette itself.
    QObject::disconnect(connexion);
    EXPECT_EQ(brouillonALOuverture, QStringLiteral("Texte copié ailleurs, à traduire."));
    EXPECT_EQ(m_atelier.matiere().cas, V5MatiereDeLaChouette::Cas::texte);
    tourner();
    EXPECT_EQ(reponse()->origine, QStringLiteral("Presse-papiers"));
    EXPECT_EQ(m_moteur.demandes.size(), 1u);
}

TEST_F(ChouetteDeLEncoche, AWhiteSpaceOrFailedGenerationEndsInItsSentence)
{
    m_controleur->chouette(Geste::resumer, QStringLiteral("Premier texte à lire."), QStringLiteral("Texte"));
    tourner();
    // Trimming turns this piece into an empty result, which must end as a failure and not as a
    // blank answer.
    m_moteur.envoyer(QStringLiteral(" \n "));
    m_moteur.finir();
    tourner();
    EXPECT_EQ(etat(), Etat::echec(QStringLiteral("Le modèle n’a rien rendu. Réessayez.")));

    m_controleur->chouette(Geste::resumer, QStringLiteral("Second texte à lire."), QStringLiteral("Texte"));
    tourner();
    // The list was not cleared, so the second request has index 1. An engine error gets a
    // different sentence from an empty output.
    m_moteur.echouer(1);
    tourner();
    EXPECT_EQ(etat(), Etat::echec(QStringLiteral("Le modèle n’a pas pu répondre.")));
}

TEST_F(ChouetteDeLEncoche, ANewRequestReplacesTheRunningOneWhichWritesNothingAfter)
{
    m_controleur->chouette(Geste::resumer, QStringLiteral("Le premier texte."), QStringLiteral("Un"));
    tourner();
    m_moteur.envoyer(QStringLiteral("premier "));
    tourner();
    m_controleur->chouette(Geste::resumer, QStringLiteral("Le second texte."), QStringLiteral("Deux"));
    // The old request is told to stop within the call that replaces it, before any event runs.
    EXPECT_TRUE(m_moteur.demandes[0].arret.stop_requested());
    tourner();
    ASSERT_EQ(m_moteur.demandes.size(), 2u);
    // A full second is well past the render spacing of about 80 ms, so a late piece could not be
    // hidden by the throttle.
    m_horloge.advance(1s);
    // The replaced request sends a piece and its ending anyway. The state below must stay empty,
    // with neither "premier" nor "tard" in it.
    m_moteur.envoyer(QStringLiteral("tard"), 0);
    m_moteur.finir(0);
    tourner();
    EXPECT_EQ(reponse()->origine, QStringLiteral("Deux"));
    EXPECT_EQ(etat(), Etat::reflexion(QString()));
    m_moteur.envoyer(QStringLiteral("second"), 1);
    m_moteur.finir(1);
    tourner();
    EXPECT_EQ(etat(), Etat::reponse(QStringLiteral("second")));
}

TEST_F(ChouetteDeLEncoche, ARequestReplacedWhileReadingItsDocumentWritesNothing)
{
    // The pool is held busy, so the first document is still being read when the second request starts.
    QSemaphore tenu;
    // With a single thread, the task waiting on the semaphore keeps the document's read in the
    // queue until the release.
    m_pool.setMaxThreadCount(1);
    m_pool.start([&tenu] { tenu.acquire(); });
    // Assigned in place, so the pointer the controller holds stays valid.
    m_langue = FakeLanguageIdentification(LanguageGuess{QStringLiteral("en"), 0.9});
    m_controleur->chouette(Geste::traduire, QUrl::fromLocalFile(fichier("absent-de-la-liste.png", "x")));
    // Events are processed directly because tourner() would wait for the blocked pool and never
    // return.
    QCoreApplication::processEvents();
    m_controleur->chouette(Geste::resumer, QStringLiteral("Le texte qui compte."), QStringLiteral("Texte"));
    // Released once the second request is in place, so the first document's result arrives too
    // late. If it were accepted, the origin, the gesture or the state checked below would change.
    tenu.release();
    tourner();
    EXPECT_EQ(reponse()->origine, QStringLiteral("Texte"));
    EXPECT_EQ(reponse()->geste, Geste::resumer);
    EXPECT_FALSE(reponse()->cible);
    EXPECT_EQ(etat(), Etat::reflexion(QString()));
}

TEST_F(ChouetteDeLEncoche, StoppingKeepsThePartialTextOrSaysTheComputationStopped)
{
    // While reflecting with some text: the text stays as the answer.
    m_controleur->chouette(Geste::resumer, QStringLiteral("Un texte."), QStringLiteral("Texte"));
    tourner();
    m_moteur.envoyer(QStringLiteral("Début"));
    tourner();
    // Stopping takes effect inside the call: the token is set and the partial text becomes the
    // answer with no event processed.
    m_fenetre.surArreter();
    EXPECT_TRUE(m_moteur.demandes[0].arret.stop_requested());
    EXPECT_EQ(etat(), Etat::reponse(QStringLiteral("Début")));
    // The engine's late ending must leave the stopped answer as it is.
    m_moteur.finir();
    tourner();
    EXPECT_EQ(etat(), Etat::reponse(QStringLiteral("Début")));

    // While the document is read: "Calcul arrêté.", and the reading lands nowhere.
    QSemaphore tenu;
    // The same hold on the pool as above keeps the document unread when the stop arrives.
    m_pool.setMaxThreadCount(1);
    m_pool.start([&tenu] { tenu.acquire(); });
    m_controleur->chouette(Geste::resumer, QUrl::fromLocalFile(fichier("doc.txt", "Un document lisible.")));
    QCoreApplication::processEvents();
    m_fenetre.surArreter();
    tenu.release();
    tourner();
    EXPECT_EQ(etat(), Etat::echec(QStringLiteral("Calcul arrêté.")));
    // The one request is that of the first half: the stopped document never reached the engine.
    EXPECT_EQ(m_moteur.demandes.size(), 1u);
}

}  // namespace

namespace {

TEST_F(ChouetteDeLEncoche, TheSystemFactoryAnswersOverTheRegisteredTextWindow)
{
    V5FabriqueDeLEncocheDuSysteme fabrique(nullptr);
    // The registered window is shared by the whole process, so it is cleared first to check the
    // case where no window is registered.
    V5FenetreDeTexte::setPartagee(nullptr);
    EXPECT_EQ(fabrique.chouette(), nullptr);

    V5FenetreDeTexte::setPartagee(&m_fenetre);
    V5FabriqueDeLEncoche::Chouette* chouette = fabrique.chouette();
    ASSERT_NE(chouette, nullptr);
    // Opens an answer in the workshop, whose state changerLEtat then replaces.
    m_atelier.commencer(Geste::resumer, QStringLiteral("Texte"));
    chouette->changerLEtat(Etat::reflexion(QStringLiteral("en cours")));
    EXPECT_EQ(chouette->etat(), Etat::reflexion(QStringLiteral("en cours")));
    bool arrete = false;
    // Registered through the factory's owl and fired by the window's own stop, which shows that
    // both ends are joined.
    chouette->surArreter([&arrete] { arrete = true; });
    m_fenetre.surArreter();
    EXPECT_TRUE(arrete);
    // Cleared before the fixture's window is destroyed, or the shared pointer would outlive it.
    V5FenetreDeTexte::setPartagee(nullptr);
}

// The owl staging read by a new controller's first show.
class ChouetteDeControle : public ChouetteDeLEncoche {
protected:
    void relancer(const std::string& valeur)
    {
        // The value is written before the new controller is shown, and the engine and window are
        // given to it before that show, because the staging uses them.
        m_reglages.setString("orvanel.debug.chouette", valeur);
        m_controleur = std::make_unique<V5HudPanelController>(m_reglages, m_horloge, m_fabrique);
        m_controleur->setChouette(
            {.moteur = &m_moteur, .fenetre = &m_fenetre, .pool = &m_pool, .identification = &m_langue});
        m_controleur->afficher(m_connexion);
        tourner();
    }
};

TEST_F(ChouetteDeControle, TheStagedWindowStateAndItsFocusReport)
{
    relancer("etat:pasPret");
    ASSERT_TRUE(reponse());
    EXPECT_EQ(reponse()->origine, QStringLiteral("rapport-q3.pdf"));
    EXPECT_EQ(etat(), Etat::pasPret());
    EXPECT_TRUE(m_fenetre.panneau() && m_fenetre.panneau()->isVisible());
    // The focus report is looked for after 1.5 s of manual time, not right after the show.
    m_horloge.advance(1500ms);
    tourner();
    const std::optional<std::string> preuve = m_reglages.stringValue("orvanel.debug.fenetreTexte.preuve");
    ASSERT_TRUE(preuve);
    EXPECT_EQ(*preuve, "cle=false peut=false repondant=aucun") << "a fake panel has no window";

    relancer("etat:lecture");
    EXPECT_EQ(etat(), Etat::lecture());
    // An unknown state name does not leave the window blank: it falls back to the failure sentence
    // of a document without text.
    relancer("etat:n’importe");
    EXPECT_EQ(etat(),
              Etat::echec(QStringLiteral(
                  "rapport-q3.pdf ne contient aucun texte — c’est sans doute un document scanné, donc une image.")));
    // Staged states are set directly on the answer; none of them starts a generation.
    EXPECT_TRUE(m_moteur.demandes.empty());
}

TEST_F(ChouetteDeControle, BadValuesDoNothing)
{
    // In order: no colon, nothing after it, nothing before it, an unknown action, and an empty
    // value.
    for (const char* valeur : {"etat", "etat:", ":pasPret", "chanter:presse-papiers", ""}) {
        // Clears the answer before the new controller is shown, so one found afterwards can come
        // from that staging alone.
        m_atelier.effacer();
        relancer(valeur);
        EXPECT_FALSE(reponse()) << valeur;
        // A hundred seconds would bring out a request that was delayed instead of dropped.
        m_horloge.advance(100s);
        tourner();
        EXPECT_TRUE(m_moteur.demandes.empty()) << valeur;
    }
}

TEST_F(ChouetteDeControle, TheClipboardIsTranslatedOnceTheModelIsThereAndOncePerController)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("Texte copié ailleurs, à traduire."));
    m_moteur.faits = {.hasContext = false, .dejaCharge = false};
    relancer("traduire:presse-papiers");
    EXPECT_TRUE(m_moteur.demandes.empty());
    // The show may already have asked for readiness, so the count is compared with this starting
    // point and not with zero.
    const int lecturesAvant = m_moteur.lectures;
    m_horloge.advance(1s);
    tourner();
    EXPECT_EQ(m_moteur.lectures, lecturesAvant + 1) << "one look a second";
    // The wait ends at the next look: one more second finds the model present and starts the
    // translation.
    m_moteur.faits = {.hasContext = true, .dejaCharge = true};
    m_horloge.advance(1s);
    tourner();
    ASSERT_EQ(m_moteur.demandes.size(), 1u);
    EXPECT_EQ(reponse()->origine, QStringLiteral("Presse-papiers"));
    EXPECT_EQ(reponse()->geste, Geste::traduire);

    // The same controller shown again does not stage it a second time.
    m_controleur->cacher();
    m_controleur->afficher(m_connexion);
    // Five seconds cover several one-second looks, so a staging started again by the second show
    // would have added a request.
    m_horloge.advance(5s);
    tourner();
    EXPECT_EQ(m_moteur.demandes.size(), 1u);
}

}  // namespace
