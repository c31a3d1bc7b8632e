// The notch controller's keyboard mode: the hot key opens the panel with the keyboard, the arrows move through the
// modules, Return runs the shown module's main action, Escape goes back one level or leaves.

#include "HUD/Panel/V5HudPanelController.h"
#include "HUD/State/V5EtiquettesDeLEncoche.h"

#include "Defaults/Defaults.h"
#include "HUD/State/V5CoquilleEncoche.h"
#include "Notifications/UiNotificationCenter.h"

#include <QMetaObject>

// Turns one app-wide notification and a few key commands into changes of the controller's gesture,
// module and keyboard focus. Arming registers the observer that leads to ouvrirAuClavier; the same
// notification on a panel already open with the keyboard leads to fermerLeClavier, as does Escape
// at the top level. State is written first and demanderUnePose asked for afterwards, so the
// placement works from the new state.
void V5HudPanelController::armerLeClavier()
{
    if (m_surLeRaccourci != 0) return;
    m_surLeRaccourci = UiNotificationCenter::shared().addObserver(
        kEncocheAuClavier, this, [moi = QPointer<V5HudPanelController>(this)](const QVariant&) {
            if (moi) moi->ouvrirAuClavier();
        });
}

void V5HudPanelController::desarmerLeClavier()
{
    // Zero stands for "not registered", so disarming twice, or without arming, does nothing; the
    // reset below lets armerLeClavier register again.
    if (m_surLeRaccourci == 0) return;
    UiNotificationCenter::shared().removeObserver(m_surLeRaccourci);
    m_surLeRaccourci = 0;
}

void V5HudPanelController::ouvrirAuClavier()
{
    if (m_eteint) return;
    if (m_panneau) {
        // Closes only when the panel is open and already has the keyboard. A panel open without it
        // falls through and is given the keyboard instead.
        if (m_modele->geste() == V5HudGeste::ouvert && m_panneau->accepteLeClavier()) {
            fermerLeClavier();
            return;
        }
        // A panel that exists but is hidden stays hidden; a null one passes, since the placement
        // is still to be asked for.
        if (!m_panneau->estVisible()) return;
    }
    m_modele->setGeste(V5HudGeste::ouvert);
    demanderUnePose(QStringLiteral("ouvrirAuClavier@1"));
    // After the placement: the window then has its open frame.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Tested again because this runs on a later turn of the event loop, when the panel may
            // have gone or been hidden. Qt drops the queued call if the controller itself is
            // destroyed first.
            if (m_panneau && m_panneau->estVisible()) m_panneau->setAccepteLeClavier(true);
        },
        Qt::QueuedConnection);
}

void V5HudPanelController::fermerLeClavier()
{
    if (m_panneau) m_panneau->setAccepteLeClavier(false);
    m_modele->setGeste(V5HudGeste::repos);
    demanderUnePose(QStringLiteral("fermerLeClavier@1"));
}

void V5HudPanelController::touche(V5ToucheDeLEncoche commande)
{
    switch (commande) {
    case V5ToucheDeLEncoche::precedent:
    case V5ToucheDeLEncoche::suivant: {
        const std::vector<V5ModuleDeLEncoche> actifs = m_modele->modules().actifs();
        const V5ModuleDeLEncoche affiche = moduleAffiche();
        const V5ModuleDeLEncoche module = commande == V5ToucheDeLEncoche::suivant
                                              ? V5CoquilleEncoche::suivant(affiche, actifs)
                                              : V5CoquilleEncoche::precedent(affiche, actifs);
        // Kept in memory for this session and in the settings under the key
        // V5CoquilleFenetre::choisir also writes.
        m_moduleDeLaCoquille = module;
        m_reglages.setString(V5CoquilleEncoche::kCleCourant, V5ModulesDeLEncoche::rawValue(module).toStdString());
        demanderUnePose(QStringLiteral("touche@module"));
        return;
    }
    case V5ToucheDeLEncoche::valider: {
        QString etiquette;
        switch (moduleAffiche()) {
        case V5ModuleDeLEncoche::moniteur:
            etiquette = V5EtiquettesDeLEncoche::texte(V5EtiquettesDeLEncoche::kVoirLApercu);
            break;
        case V5ModuleDeLEncoche::etagere:
            etiquette = V5EtiquettesDeLEncoche::texte(V5EtiquettesDeLEncoche::kVoirStockage);
            break;
        // The other modules have no main action, so Return leaves them untouched.
        default: return;
        }
        action(etiquette, m_modele->presentation());
        return;
    }
    case V5ToucheDeLEncoche::fermer:
        if (m_vueAUnRetour) {
            // A counter rather than a flag: two Escapes in a row take it from 4 to 5 to 6, so the
            // second request still differs from the first.
            m_modele->setDemandeDeRetour(m_modele->demandeDeRetour() + 1);
            demanderUnePose(QStringLiteral("touche@retour"));
            return;
        }
        fermerLeClavier();
        return;
    }
}
