// The notch controller's buttons that act outside the module shown: the alert's, the page links, the shelf's clear
// button, and the way back to the main window.

#include "HUD/Panel/V5HudPanelController.h"

#include "HUD/State/V5EtiquettesDeLEncoche.h"

#include "Desktop/ApplicationLauncher.h"
#include "Desktop/SettingsPanes.h"
#include "HUD/Shelf/V5Etagere.h"
#include "Notifications/UiNotificationCenter.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QWindow>

#include <array>
#include <utility>

namespace {

// The modules' page links, in module order.
struct LienDePage {
    // Compared with the button's text in action(), so it has to be the very constant the button
    // shows.
    const char16_t* etiquette;
    OrvanelModule page;
};
constexpr std::array<LienDePage, 3> kLiensDePage{{
    {V5EtiquettesDeLEncoche::kVoirLApercu, OrvanelModule::overview},
    {V5EtiquettesDeLEncoche::kVoirStockage, OrvanelModule::storage},
    {V5EtiquettesDeLEncoche::kVoirStatistiques, OrvanelModule::statistics},
}};

const QString kConfidentialite =
    QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_AllFiles");

// Order matters: a minimized window is restored first, a hidden one shown next, and only a window
// on screen can usefully be raised and asked to take focus.
void auPremierPlan(QWindow* fenetre)
{
    if (fenetre->windowState() & Qt::WindowMinimized) fenetre->showNormal();
    if (!fenetre->isVisible()) fenetre->show();
    fenetre->raise();
    fenetre->requestActivate();
}

}  // namespace

// Buttons are told apart by their label. Those that act within the panel return early and leave it
// as it is; the examine button and the page links bring the main window up and fall through to the
// end, which puts the panel back to rest.
void V5HudPanelController::action(const QString& etiquette, const V5HudPresentation& presentation)
{
    // A prefix is compared, not the whole label, because this button's text is built from the
    // suggested duration and so varies.
    if (etiquette.startsWith(QStringView(V5EtiquettesDeLEncoche::kIgnorer))) {
        ecarterLAlerte(std::nullopt, true);
        return;
    }
    if (etiquette == QStringView(V5EtiquettesDeLEncoche::kToutRetirer)) {
        if (m_sources.etagere) m_sources.etagere->vider();
        return;
    }
    if (etiquette == QStringView(V5EtiquettesDeLEncoche::kPlusDeChoix)) {
        choisirLeSilence();
        return;
    }
    if (etiquette == QStringView(V5EtiquettesDeLEncoche::kExaminer)) {
        // The destination comes from the presentation the button was drawn from, so it is taken
        // before the alert is dismissed on the next line. With no alert in it the window still
        // comes up, without a change of page.
        ramenerLaFenetre(presentation.alerte ? std::optional(presentation.alerte->destination) : std::nullopt);
        ecarterLAlerte(std::nullopt, false);
    } else if (etiquette == QStringView(V5EtiquettesDeLEncoche::kVoirLAlerte)) {
        // Shows the full alert in the panel in place of the discreet one, so the gesture must not
        // be reset: hence the return.
        m_modele->setAlerteDiscrete(false);
        m_modele->setPanneauSousLAlerte(true);
        demanderUnePose(QStringLiteral("action@alerte"));
        return;
    } else {
        // Stays empty when no link matches: the main window is then raised on whatever page it
        // has.
        std::optional<OrvanelModule> page;
        for (const LienDePage& lien : kLiensDePage) {
            if (etiquette != QStringView(lien.etiquette)) continue;
            page = lien.page;
            break;
        }
        ramenerLaFenetre(page);
    }
    m_modele->setGeste(V5HudGeste::repos);
    demanderUnePose(QStringLiteral("action@1"));
}

QWindow* V5HudPanelController::fenetrePrincipale()
{
    for (QWindow* fenetre : QGuiApplication::topLevelWindows()) {
        // Takes the first plain window or dialog. Tool windows, popups and tooltips have other
        // types and are passed over.
        const Qt::WindowType type = fenetre->type();
        if (type == Qt::Window || type == Qt::Dialog) return fenetre;
    }
    return nullptr;
}

void V5HudPanelController::ramenerLaFenetre(std::optional<OrvanelModule> page)
{
    QObject* application = QCoreApplication::instance();
    if (!application) return;
    if (QWindow* fenetre = fenetrePrincipale(); fenetre && fenetre->isVisible()) {
        auPremierPlan(fenetre);
    } else {
        // A closed main window is only hidden: reopening it is showing it again, on the next turn.
        QMetaObject::invokeMethod(
            application,
            [] {
                // Searched for again on that turn, since the window may have been created or
                // destroyed since.
                if (QWindow* fenetre = fenetrePrincipale()) auPremierPlan(fenetre);
            },
            Qt::QueuedConnection);
    }
    if (!page) return;
    const QString brute = OrvanelModules::rawValue(*page);
    // Queued to the same object as the reopening above, hence after it: the window is shown before
    // the page request is posted. The request goes out even if no window was found.
    QMetaObject::invokeMethod(
        application, [brute] { UiNotificationCenter::shared().post(orvanelOuvrirDestination, brute); },
        Qt::QueuedConnection);
}

void V5HudPanelController::ouvrirApplication(const QString& identifiant)
{
    GioApplicationLauncher::system().openWith(identifiant, {});
}

void V5HudPanelController::ouvrirLaConfidentialite()
{
    const SettingsPanes reglages;
    reglages.open(kConfidentialite);
}
