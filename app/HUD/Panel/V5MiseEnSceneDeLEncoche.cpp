// The debugging keys that put the panel into a state without its real conditions: a hovered or opened panel, a
// staged disk alert that the detector leaves alone, a staged track while nothing plays.

#include "V5HudPanelController.h"

#include "Defaults/Defaults.h"
#include "HUD/Owl/V5AtelierDeTexte.h"
#include "HUD/Owl/V5FenetreDeTexte.h"
#include "Screens/FloatingPanel.h"

#include <QGuiApplication>
#include <QPointer>
#include <QStringList>
#include <QUrl>

namespace {

constexpr char kCleEtat[] = "orvanel.debug.hudState";
constexpr char kCleMedia[] = "orvanel.debug.hudMedia";
constexpr char kCleChouette[] = "orvanel.debug.chouette";
constexpr char kClePreuve[] = "orvanel.debug.fenetreTexte.preuve";
// Caps the wait at 90 readings of the model's state. They are numbered 0 to 89 with a second
// between them, so the wait is about 89 seconds plus the time the answers take.
constexpr int kToursDAttente = 90;

// Whether the text window's panel is the focused window, whether it may take focus, and what has the focus in it.
QString preuveDuFocus(const V5FenetreDeTexte& fenetre)
{
    // A missing panel or window is no error here: the line then reads "cle=false peut=false
    // repondant=aucun". A window with no focus object also gives "aucun", but keeps its own first
    // two values.
    const FloatingPanel* panneau = fenetre.panneau();
    QWindow* vue = panneau ? panneau->window() : nullptr;
    const bool cle = vue && vue->isActive();
    const bool peut = vue && !vue->flags().testFlag(Qt::WindowDoesNotAcceptFocus);
    const QObject* repondant = vue ? vue->focusObject() : nullptr;
    const QString nom = repondant ? QString::fromLatin1(repondant->metaObject()->className()) : QStringLiteral("aucun");
    return u"cle="_qs + (cle ? u"true"_qs : u"false"_qs) + u" peut="_qs + (peut ? u"true"_qs : u"false"_qs) +
           u" repondant="_qs + nom;
}

}  // namespace

// Writes the staged state straight into the model, once per call. A missing key or an unknown word
// leaves the model as it was. The staged alert lasts only because alerteDeControle() makes
// recevoirLeReleve skip its detector step; without that, the next reading could replace it.
void V5HudPanelController::appliquerEtatDeControle()
{
    const QString etat = QString::fromStdString(m_reglages.stringValue(kCleEtat).value_or(std::string()));
    if (etat == u"detail") {
        m_modele->setGeste(V5HudGeste::survol);
    } else if (etat == u"ouvert") {
        m_modele->setGeste(V5HudGeste::ouvert);
    } else if (etat == u"alerte") {
        m_modele->setAlerte(V5HudAlerte{.cause = QStringLiteral("Le disque se remplit"),
                                        .mesure = QStringLiteral("24 Go libres sur 494"),
                                        .fraicheur = QStringLiteral("relevé à l’instant"),
                                        .destination = OrvanelModule::storage,
                                        .severite = V5Status::warning,
                                        .cle = std::nullopt,
                                        .releveA = std::nullopt,
                                        .autres = {}});
    }
}

// Read from the settings at each call and not kept, so once the key changes the next reading runs
// the detector again.
bool V5HudPanelController::alerteDeControle() const
{
    return m_reglages.stringValue(kCleEtat) == std::optional<std::string>("alerte");
}

// No value when the key is absent or false, which leaves the caller with whatever else it has.
// Each call stamps position 68 of 214 with the current time at speed 1, so a caller that asks
// again gets a track back at 68, not one that has moved on.
std::optional<V5Media> V5HudPanelController::mediaDeControle() const
{
    if (!m_reglages.boolValue(kCleMedia).value_or(false)) return std::nullopt;
    V5Media m;
    m.titre = QStringLiteral("Titre de contrôle");
    m.artiste = QStringLiteral("Aucune lecture réelle");
    m.duree = 214;
    m.positionRelevee = 68;
    m.releveA = m_horloge.wallNow();
    m.vitesse = 1;
    return m;
}

void V5HudPanelController::appliquerLaChouetteDeControle()
{
    // The flag is set before the value is read, so an absent or malformed value uses up the single
    // go too. A key written later has no effect on this controller.
    if (m_chouetteDeControleFaite) return;
    m_chouetteDeControleFaite = true;
    const QString valeur = QString::fromStdString(m_reglages.stringValue(kCleChouette).value_or(std::string()));
    if (valeur.isEmpty()) return;
    const qsizetype deuxPoints = valeur.indexOf(u':');
    // The split is at the first colon: "etat:lecture" gives the word "etat" and the argument
    // "lecture", and a file path that holds colons of its own keeps them, since only the first one
    // is cut out.
    if (deuxPoints <= 0 || deuxPoints == valeur.size() - 1) return;  // an empty side, or no ":"
    const QString mot = valeur.left(deuxPoints);
    const QString argument = valeur.mid(deuxPoints + 1);

    if (mot == u"etat") {
        V5FenetreDeTexte* fenetre = fenetreDeLaChouette();
        if (!fenetre) return;
        ++m_numeroDeLaChouette;  // whatever ran before is no longer this answer's
        fenetre->atelier().commencer(V5GesteDeLaChouette::resumer, QStringLiteral("rapport-q3.pdf"));
        fenetre->afficher();
        // The argument "lecture" writes no state and so leaves the window as commencer() set it
        // up. Any argument other than "pasPret" and "lecture" shows the failure.
        if (argument == u"pasPret")
            fenetre->atelier().ecrireEtat(V5EtatDeLaChouette::pasPret());
        else if (argument != u"lecture")
            fenetre->atelier().ecrireEtat(V5EtatDeLaChouette::echec(QStringLiteral(
                "rapport-q3.pdf ne contient aucun texte — c’est sans doute un document scanné, donc une image.")));
        // The focus is noted a second and a half after the window is shown, not at once. The
        // window is looked up again by then instead of being captured, and nothing is written if
        // the controller, the window or its panel is gone.
        m_horloge.callAfter(std::chrono::milliseconds(1500), this, [moi = QPointer<V5HudPanelController>(this)] {
            V5FenetreDeTexte* f = moi ? moi->fenetreDeLaChouette() : nullptr;
            if (!f || !f->panneau()) return;
            moi->m_reglages.setString(kClePreuve, preuveDuFocus(*f).toStdString());
        });
        return;
    }
    // A word that is neither "resumer" nor "traduire" leaves this empty, and the request is
    // dropped without a message.
    std::optional<V5GesteDeLaChouette> geste;
    if (mot == u"resumer") geste = V5GesteDeLaChouette::resumer;
    if (mot == u"traduire") geste = V5GesteDeLaChouette::traduire;
    if (!geste) return;
    attendreLeModele(0, *geste, argument);
}

// Asks the engine for its facts and, while the model is not loaded, calls itself again a second
// later with the next turn number. When the turns run out the request goes ahead anyway, so
// chouette() has to deal with a model that is still not loaded.
void V5HudPanelController::attendreLeModele(int tour, V5GesteDeLaChouette geste, QString argument)
{
    const QPointer<V5HudPanelController> moi(this);
    moteurDeLaChouette().facts([moi, tour, geste, argument](MLXEngineFacts faits) {
        // Facts may come on any thread; the rest runs on the controller's.
        if (!moi) return;
        QMetaObject::invokeMethod(
            moi.data(),
            [moi, tour, geste, argument, pret = faits.isLoaded()] {
                // The controller may have been destroyed between the posting of this call and its
                // turn, hence a second look.
                if (!moi) return;
                if (!pret && tour + 1 < kToursDAttente) {
                    moi->m_horloge.callAfter(std::chrono::seconds(1), moi.data(), [moi, tour, geste, argument] {
                        if (moi) moi->attendreLeModele(tour + 1, geste, argument);
                    });
                    return;
                }
                // The type of the second argument picks the overload: an empty optional string for
                // the clipboard word, a file URL for anything else. Passing the word as a URL
                // would look for a file of that name.
                if (argument == u"presse-papiers")
                    moi->chouette(geste, std::optional<QString>());
                else
                    moi->chouette(geste, QUrl::fromLocalFile(argument));
            },
            Qt::QueuedConnection);
    });
}
