// The notch controller's owl requests: a document, a text or the clipboard summarised or translated by the local
// model, streamed into the text workshop's answer. One request at a time; every write carries its request's
// number, and one from a request that was replaced is dropped.

#include "HUD/Panel/V5HudPanelController.h"

#include "AI/AIEngineWords.h"
#include "HUD/Owl/V5AtelierDeTexte.h"
#include "HUD/Owl/V5FenetreDeTexte.h"
#include "HUD/Owl/V5LectureDeDocument.h"
#include "Language/LanguageIdentification.h"
#include "OrvanelLog.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThreadPool>

#include <exception>
#include <memory>

namespace {

const QString kRienDansLeDocument = QStringLiteral("Il n’y a rien à lire dans ce document.");
const QString kPasDeTexte = QStringLiteral("Il n’y a pas de texte à lire.");
const QString kPressePapiersVide = QStringLiteral("Le presse-papiers ne contient pas de texte.");
const QString kRienRendu = QStringLiteral("Le modèle n’a rien rendu. Réessayez.");
const QString kPasDeReponse = QStringLiteral("Le modèle n’a pas pu répondre.");
const QString kOriginePressePapiers = QStringLiteral("Presse-papiers");

bool estBlanc(const QString& texte) { return texte.trimmed().isEmpty(); }

// Runs `faire` on the main thread while the controller exists; from any thread.
template <class F> void surLeFilPrincipal(const QPointer<V5HudPanelController>& moi, F faire)
{
    // The call goes through the application object rather than the controller, so moi is tested
    // and used on the main thread, when the call runs. It is queued even from the main thread:
    // faire does not run inside the caller, and calls posted from one thread run in the order they
    // were posted. Without an application, faire is dropped.
    QObject* principal = QCoreApplication::instance();
    if (!principal) return;
    QMetaObject::invokeMethod(
        principal,
        [moi, faire = std::move(faire)]() mutable {
            if (moi) faire(*moi);
        },
        Qt::QueuedConnection);
}

}  // namespace

void V5HudPanelController::MoteurDuRuntime::facts(std::function<void(MLXEngineFacts)> reponse)
{
    m_runtime.facts(std::move(reponse));
}

void V5HudPanelController::MoteurDuRuntime::complete(QString prompt, int maxTokens, float temperature,
                                                     MLXEngine::ChunkFunction onChunk, std::stop_token cancel,
                                                     MLXEngine::Reply<QString> done)
{
    m_runtime.complete(std::move(prompt), maxTokens, temperature, std::move(onChunk), std::move(cancel),
                       std::move(done));
}

// The parts are looked up again at each use, so a replacement counts from the next call on. The
// window's callbacks are the exception: brancherLaFenetreDeTexte sets them on the window in place
// when it runs.
void V5HudPanelController::setChouette(Chouette chouette) { m_chouette = std::move(chouette); }

// May be null, so callers test the result before using it.
V5FenetreDeTexte* V5HudPanelController::fenetreDeLaChouette() const
{
    return m_chouette.fenetre ? m_chouette.fenetre : V5FenetreDeTexte::partagee();
}

V5HudPanelController::MoteurDeLaChouette& V5HudPanelController::moteurDeLaChouette()
{
    if (m_chouette.moteur) return *m_chouette.moteur;
    // Built on first use and shared by every controller that was given no engine of its own; with
    // one supplied, this line is not reached.
    static MoteurDuRuntime partage(MLXEngine::shared());
    return partage;
}

void V5HudPanelController::brancherLaFenetreDeTexte()
{
    V5FenetreDeTexte* fenetre = fenetreDeLaChouette();
    if (!fenetre) return;
    // The callbacks hold this guarded pointer instead of this, so a window that calls back after
    // the controller is gone gets no action and an empty band.
    const QPointer<V5HudPanelController> moi(this);
    fenetre->surFichier = [moi](V5GesteDeLaChouette geste, const QUrl& fichier) {
        if (moi) moi->chouette(geste, fichier);
    };
    fenetre->surTexte = [moi](V5GesteDeLaChouette geste, const QString& texte, const QString& origine) {
        if (moi) moi->chouette(geste, texte, origine);
    };
    fenetre->bande = [moi] { return moi ? moi->bandeAuRepos() : std::nullopt; };
    // While it is open an alert at rest gives way to it: the card would cover its title and its text.
    fenetre->surOuverture = [moi](bool ouverte) {
        // A repeated notice of the same state stops here, so a new pose is asked for only on a
        // real change.
        if (!moi || moi->m_modele->texteOuvert() == ouverte) return;
        moi->m_modele->setTexteOuvert(ouverte);
        moi->demanderUnePose(QStringLiteral("fenetreDeTexte@1"));
    };
}

bool V5HudPanelController::demandeCourante(std::uint64_t numero) const { return numero == m_numeroDeLaChouette; }

void V5HudPanelController::ecrireLaChouette(std::uint64_t numero, const V5EtatDeLaChouette& etat)
{
    V5FenetreDeTexte* fenetre = fenetreDeLaChouette();
    if (!fenetre || !demandeCourante(numero)) return;
    fenetre->atelier().ecrireEtat(etat);
}

// Every request passes here before lancerLaChouette, even one refused at once for blank text,
// since the refusal also needs a number to be written. Raising the number makes calls already
// queued for the old request fail demandeCourante. The workshop is reset before the window is
// shown, so it comes up on the new request. The number is returned even when there is no window.
std::uint64_t V5HudPanelController::ouvrirLaReponse(V5GesteDeLaChouette geste, const QString& origine)
{
    // The running request is replaced now: whatever it still sends is no longer this answer's.
    if (m_tacheDeLaChouette) m_tacheDeLaChouette->request_stop();
    const std::uint64_t numero = ++m_numeroDeLaChouette;
    if (V5FenetreDeTexte* fenetre = fenetreDeLaChouette()) {
        fenetre->atelier().commencer(geste, origine);
        fenetre->afficher();
    }
    return numero;
}

// Reading goes from the controller's thread to a pool thread, then back to the main thread for
// interroger. The material is set before the answer is opened, so the workshop already holds the
// file when its window appears.
void V5HudPanelController::chouette(V5GesteDeLaChouette geste, const QUrl& fichier)
{
    if (V5FenetreDeTexte* fenetre = fenetreDeLaChouette())
        fenetre->atelier().setMatiere(V5MatiereDeLaChouette::fichier(fichier));
    const QString nom = fichier.fileName();
    const std::uint64_t numero = ouvrirLaReponse(geste, nom);
    QThreadPool* pool = m_chouette.pool ? m_chouette.pool : QThreadPool::globalInstance();
    lancerLaChouette(numero, [pool, fichier, geste, nom](V5HudPanelController& c, std::uint64_t n,
                                                         std::stop_token arret) {
        const QPointer<V5HudPanelController> moi(&c);
        // The job holds copies and a guarded pointer, and leaves the controller alone until it is
        // back on the main thread. The reading itself is not given the stop token: a replaced
        // request still reads its file to the end, and the result is then dropped.
        pool->start([moi, fichier, geste, nom, n, arret] {
            std::optional<QString> texte;
            QString echec;
            // An exception that left a pool job would end the program, so failures become a phrase
            // here. V5EchecDeLecture is caught first because it carries its own phrase for the
            // reader. An unset texte is what marks the failure afterwards.
            try {
                texte = V5LectureDeDocument::texte(fichier);
            } catch (const V5EchecDeLecture& e) {
                echec = e.phrase();
            } catch (const std::exception& e) {
                // The library's own words go to the log; the reader is told the document could not be read.
                OrvanelLog::app("owl").error(nom.toStdString() + ": " + e.what());
                echec = V5EchecDeLecture(V5EchecDeLecture::Cas::illisible, nom).phrase();
            }
            surLeFilPrincipal(moi, [texte = std::move(texte), echec, geste, nom, n, arret](V5HudPanelController& c) {
                if (arret.stop_requested() || !c.demandeCourante(n)) return;
                // A document read without error but holding only blanks still goes to interroger,
                // which answers that there is nothing to read.
                if (texte)
                    c.interroger(n, arret, geste, *texte, nom);
                else
                    c.ecrireLaChouette(n, V5EtatDeLaChouette::echec(echec));
            });
        });
    });
}

// The answer is opened before the blank test, so a blank text also stops the running request and
// shows its refusal in the window.
void V5HudPanelController::chouette(V5GesteDeLaChouette geste, const QString& texte, const QString& origine)
{
    const std::uint64_t numero = ouvrirLaReponse(geste, origine);
    if (estBlanc(texte)) {
        ecrireLaChouette(numero, V5EtatDeLaChouette::echec(kPasDeTexte));
        return;
    }
    lancerLaChouette(numero, [geste, texte, origine](V5HudPanelController& c, std::uint64_t n, std::stop_token arret) {
        c.interroger(n, arret, geste, texte, origine);
    });
}

void V5HudPanelController::chouette(V5GesteDeLaChouette geste, std::optional<QString> pressePapiers)
{
    // A text passed in wins even when it is empty; the clipboard is read only when none was
    // passed. Blank text leaves the current draft as it was.
    const QString texte = pressePapiers ? *pressePapiers : V5PressePapiers::texte().value_or(QString());
    V5FenetreDeTexte* fenetre = fenetreDeLaChouette();
    // The draft takes the text first; setting it brings the workshop's material in line.
    if (!estBlanc(texte) && fenetre) fenetre->atelier().setBrouillon(texte);
    const std::uint64_t numero = ouvrirLaReponse(geste, kOriginePressePapiers);
    if (estBlanc(texte)) {
        ecrireLaChouette(numero, V5EtatDeLaChouette::echec(kPressePapiersVide));
        return;
    }
    lancerLaChouette(numero, [geste, texte](V5HudPanelController& c, std::uint64_t n, std::stop_token arret) {
        c.interroger(n, arret, geste, texte, kOriginePressePapiers);
    });
}

// The operation is queued, so the method calling this one returns before any work starts. By then
// the controller may be gone, or the request stopped or replaced, hence the three tests before it
// runs.
void V5HudPanelController::lancerLaChouette(std::uint64_t numero, OperationDeLaChouette operation)
{
    if (m_tacheDeLaChouette) m_tacheDeLaChouette->request_stop();
    // Each request has its own stop source. Copies of its token go with the request into the pool
    // job and the engine's callbacks, so stopping it leaves the next one untouched.
    const std::stop_source tache;
    setTacheDeLaChouette(tache);
    QMetaObject::invokeMethod(
        this,
        [moi = QPointer<V5HudPanelController>(this), numero, arret = tache.get_token(),
         operation = std::move(operation)] {
            if (moi && !arret.stop_requested() && moi->demandeCourante(numero)) operation(*moi, numero, arret);
        },
        Qt::QueuedConnection);
}

// Common path for a file, a text or the clipboard. The text is cut to the gesture's budget first,
// and that same cut serves the language choice, the window's notice and the prompt, so the three
// agree on what was read.
void V5HudPanelController::interroger(std::uint64_t numero, std::stop_token arret, V5GesteDeLaChouette geste,
                                      const QString& texte, const QString& origine)
{
    V5FenetreDeTexte* fenetre = fenetreDeLaChouette();
    if (!fenetre || arret.stop_requested() || !demandeCourante(numero)) return;
    const V5TexteDeLaChouette::Rognage rognage = V5TexteDeLaChouette::rogner(texte, V5TexteDeLaChouette::budget(geste));
    if (estBlanc(rognage.texte)) {
        ecrireLaChouette(numero, V5EtatDeLaChouette::echec(kRienDansLeDocument));
        return;
    }
    // Stays empty for any gesture but a translation, which spares a summary the language
    // identification.
    std::optional<V5LangueCible> cible;
    if (geste == V5GesteDeLaChouette::traduire) {
        const LanguageIdentification& identification =
            m_chouette.identification ? *m_chouette.identification : systemLanguageIdentification();
        cible = V5BasculeDeLangue::cible(fenetre->atelier().langueChoisie(), rognage.texte, identification);
    }
    fenetre->preciser(cible, rognage);

    const QPointer<V5HudPanelController> moi(this);
    // The engine may answer from another thread, so the reply captures values and returns to the
    // main thread before it touches the controller. The request may have been replaced meanwhile,
    // hence the number is tested again.
    moteurDeLaChouette().facts([moi, numero, geste, origine, cible, rognage, arret](MLXEngineFacts faits) {
        surLeFilPrincipal(moi, [numero, geste, origine, cible, rognage, arret, faits](V5HudPanelController& c) {
            if (!c.demandeCourante(numero)) return;
            // Never loaded in this run, or its last reload failed: nothing is asked to load here.
            if (!faits.isLoaded()) {
                // The state is asked for only to word the message; without a source for it,
                // whileNotLoaded gets an empty state.
                const std::optional<AIEngineState> etat =
                    c.m_chouette.etatDuMoteur ? c.m_chouette.etatDuMoteur() : std::nullopt;
                c.ecrireLaChouette(numero, V5EtatDeLaChouette::pasPret(AIEngineWords::whileNotLoaded(etat).message));
                return;
            }
            // Tested after the load check: a stopped request that still has the current number can
            // show that the engine is not ready, but does not start the model.
            if (arret.stop_requested()) return;
            c.repondre(numero, arret, geste, origine, cible, rognage);
        });
    });
}

void V5HudPanelController::repondre(std::uint64_t numero, std::stop_token arret, V5GesteDeLaChouette geste,
                                    const QString& origine, std::optional<V5LangueCible> cible,
                                    const V5TexteDeLaChouette::Rognage& rognage)
{
    // Written before the model starts, so the window shows the request at work while no piece has
    // arrived yet.
    ecrireLaChouette(numero, V5EtatDeLaChouette::reflexion(QString()));
    // A summary has no target, so francais is passed for it. The last argument tells the prompt
    // that the text was cut.
    const QString instruction = V5ChouettePrompt::pour(V5DemandeALaChouette{geste, origine, rognage.texte},
                                                       cible.value_or(V5LangueCible::francais), rognage.rogne);
    // The token limit follows the length of the cut text, the one actually sent, not that of the
    // whole document.
    const int jetons = V5ChouettePrompt::maxJetons(geste, V5TexteDeLaChouette::caracteres(rognage.texte));
    // A lower temperature makes the output vary less, which keeps a translation closer to its
    // source than a summary needs to be.
    const float temperature = geste == V5GesteDeLaChouette::resumer ? 0.4f : 0.2f;
    // Shared because the pieces arrive after this method has returned. It is used only inside
    // calls on the main thread, so it needs no lock.
    auto recepteur = std::make_shared<V5RecepteurDeJetons>(V5RecepteurDeJetons::kCadenceSecondes);
    const QPointer<V5HudPanelController> moi(this);

    moteurDeLaChouette().complete(
        instruction, jetons, temperature,
        [moi, numero, arret, recepteur](const QString& piece) {
            surLeFilPrincipal(moi, [numero, arret, recepteur, piece](V5HudPanelController& c) {
                if (arret.stop_requested() || !c.demandeCourante(numero)) return;
                // A piece that brings no text back from the receiver causes no write. What is
                // still held there at the end is not lost, since the final answer is taken from
                // fin and not from the pieces.
                if (const std::optional<QString> rendu = recepteur->ajouter(piece, c.m_horloge.wallNow()))
                    c.ecrireLaChouette(numero, V5EtatDeLaChouette::reflexion(*rendu));
            });
        },
        arret,
        [moi, numero, arret](ModelResult<QString> fin) {
            surLeFilPrincipal(moi, [numero, arret, fin = std::move(fin)](V5HudPanelController& c) {
                if (arret.stop_requested() || !c.demandeCourante(numero)) return;
                // The reader gets one fixed phrase whatever the engine's error; it replaces any
                // partial text already shown.
                if (!fin) {
                    c.ecrireLaChouette(numero, V5EtatDeLaChouette::echec(kPasDeReponse));
                    return;
                }
                // An answer made only of white space counts as no answer and is shown as a
                // failure.
                const QString texte = fin->trimmed();
                c.ecrireLaChouette(numero, texte.isEmpty() ? V5EtatDeLaChouette::echec(kRienRendu)
                                                           : V5EtatDeLaChouette::reponse(texte));
            });
        });
}
