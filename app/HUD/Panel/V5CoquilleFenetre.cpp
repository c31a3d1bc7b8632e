/*
 * Hosts a QML view in a floating panel and feeds it by writing named properties on its root
 * object. afficher makes the panel if needed, then hands over to rafraichir, which settles the
 * current module, moves the frame, loads the view and pushes a snapshot. The view answers through
 * two signals, and a choice made there is stored before it comes back through rafraichir.
 * m_courant is the state both directions share.
 */
#include "V5CoquilleFenetre.h"

#include "Defaults/Defaults.h"
#include "HUD/Monitor/V5ModuleApercu.h"
#include "HUD/State/V5CoquilleEncoche.h"
#include "HUD/Panel/V5EcranPorteur.h"
#include "HUD/Panel/V5HudGeometrie.h"
#include "Screens/FloatingPanel.h"

#include <QVariantList>
#include <QVariantMap>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

QVariantMap rectangle(const QRectF& r)
{
    return {{QStringLiteral("x"), r.x()},
            {QStringLiteral("y"), r.y()},
            {QStringLiteral("width"), r.width()},
            {QStringLiteral("height"), r.height()}};
}

QVariantList vitauxVus(const QList<V5HudVital>& vitaux)
{
    QVariantList liste;
    for (const V5HudVital& v : vitaux) {
        QVariantMap carte{{QStringLiteral("titre"), v.titre},
                          {QStringLiteral("valeur"), v.valeur},
                          {QStringLiteral("unite"), v.unite},
                          {QStringLiteral("severite"), int(v.severite)},
                          {QStringLiteral("icone"), int(v.icone)}};
        // Without a fraction the key is left out, so the view can tell "none" from a real 0.
        if (v.fraction) carte.insert(QStringLiteral("fraction"), *v.fraction);
        liste << carte;
    }
    return liste;
}

}  // namespace

V5CoquilleFenetre::V5CoquilleFenetre(Defaults& reglages, FloatingPanels& panneaux, DesktopScreens& ecrans,
                                     QObject* parent)
    : QObject(parent), m_reglages(reglages), m_panneaux(panneaux), m_ecrans(ecrans),
      m_courant(V5CoquilleEncoche::lire(reglages).value_or(V5ModuleDeLEncoche::tableauDeBord))
{}

V5CoquilleFenetre::~V5CoquilleFenetre() = default;

QUrl V5CoquilleFenetre::vue()
{
    return QUrl(QStringLiteral("qrc:/Orvanel/HUD/Panel/Views/Modules/V5CoquilleDEssai.qml"));
}

bool V5CoquilleFenetre::panneauVisible() const { return m_panneau && m_panneau->isVisible(); }

void V5CoquilleFenetre::masquer()
{
    if (m_panneau) m_panneau->hide();
}

V5HudEcran V5CoquilleFenetre::ecran() const
{
    V5HudEcran e;  // 1440 × 900 without a screen
    if (const std::optional<DesktopScreen> choisi = V5EcranPorteur::choisir(m_ecrans, m_reglages)) {
        e.cadre = choisi->frame;
        e.visible = choisi->visibleFrame;
    }
    return e;
}

std::vector<V5ModuleDeLEncoche> V5CoquilleFenetre::offerts() const
{
    // The user's choice of modules is read from the settings at each call, so a change shows at
    // the next refresh.
    const std::set<V5ModuleDeLEncoche> tous(V5ModulesDeLEncoche::tous.begin(), V5ModulesDeLEncoche::tous.end());
    return V5CoquilleEncoche::visibles(V5ChoixDesModules::lire(m_reglages).actifs(), tous, std::nullopt);
}

QRectF V5CoquilleFenetre::cadre(const V5HudEcran& ecran, V5ModuleDeLEncoche courant, std::size_t offerts)
{
    const QSizeF s = V5CoquilleGeometrie::taillePanneau(ecran, courant);
    const double n = double(offerts);
    // With 5 modules: 34 × 5 + 4 × 4 + 53 + 16 = 255. None is a case of its own, as the formula
    // would give 65 rather than 0. The panel takes the larger of this and the module's own width.
    const double dock = offerts > 0 ? std::round(34 * n + 4 * (n - 1) + 53 + 16) : 0;
    const double largeur = std::max(s.width(), dock);
    const double hauteur = s.height() + 10 + 42;
    const double x = std::round(V5HudGeometrie::centreEncoche(ecran) - largeur / 2);
    // With y up, the rectangle's y is its bottom edge. On a screen from 0 to 900, a module 300
    // high makes a panel of 352 placed at 548, whose top is at 900 again.
    const double haut = ecran.cadre.y() + ecran.cadre.height();  // y up
    return {x, haut - hauteur, largeur, hauteur};
}

QString V5CoquilleFenetre::contexte(V5ModuleDeLEncoche module, const QList<V5HudVital>& vitaux, V5Status verdict)
{
    return module == V5ModuleDeLEncoche::moniteur ? V5ModuleApercu::aSurveiller(vitaux, verdict) : QString();
}

void V5CoquilleFenetre::afficher()
{
    // A missing switch reads as off. Only showing is gated here: an existing panel can still be
    // refreshed or hidden with the switch off.
    if (!m_reglages.boolValue(kCleInterrupteur).value_or(false)) return;
    if (!m_panneau) {
        const std::vector<V5ModuleDeLEncoche> modules = offerts();
        // Used for the first frame only; m_courant itself is settled in rafraichir.
        const V5ModuleDeLEncoche module = V5CoquilleEncoche::courant(m_courant, modules);
        m_panneau = m_panneaux.create(cadre(ecran(), module, modules.size()), false, [] {});
        // No panel could be made; the next call tries again.
        if (!m_panneau) return;
    }
    // Refreshed before it is shown, so the panel appears with its frame and content up to date.
    rafraichir();
    m_panneau->show();
}

void V5CoquilleFenetre::rafraichir()
{
    if (!m_panneau) return;
    const V5HudEcran e = ecran();
    const std::vector<V5ModuleDeLEncoche> modules = offerts();
    // The module may have been turned off since the last refresh. The replacement stays in memory:
    // only choisir writes the settings.
    m_courant = V5CoquilleEncoche::courant(m_courant, modules);
    m_panneau->setFrame(cadre(e, m_courant, modules.size()));

    // Taken once per refresh, so the verdict and the vitals below come from the same snapshot.
    // Without a source the properties get default values instead of keeping old ones.
    const std::optional<V5ApercuDeLaCoquille> apercu =
        m_source ? std::optional(m_source->apercuDeLaCoquille()) : std::nullopt;
    // Loaded once and kept. If there is still no root object, this refresh ends with the frame
    // set, and the next one tries to load again.
    if (!m_panneau->hostedRoot()) m_panneau->host(vue());
    QObject* racine = m_panneau->hostedRoot();
    if (!racine) return;
    // Connected once per root object; otherwise each refresh would add a connection and one click
    // would run choisir several times. The QPointer clears itself when the view dies, so a new
    // view gets connected even at the same address.
    if (m_racineBranchee != racine) {
        // The view's dock and collapse button reach this window while it lives.
        connect(racine, SIGNAL(choisi(int)), this, SLOT(choisir(int)));
        // Signals and slots are matched by name at run time: renaming one here or in the view
        // still compiles but cuts the link.
        connect(racine, SIGNAL(replie()), this, SLOT(replier()));
        m_racineBranchee = racine;
    }
    QVariantList offertsEntiers;
    // Modules cross to the view as plain integers, and choisir turns them back.
    for (V5ModuleDeLEncoche m : modules) offertsEntiers << int(m);
    QVariantMap ecranVu{{QStringLiteral("cadre"), rectangle(e.cadre)}};
    racine->setProperty("ecran", ecranVu);
    racine->setProperty("modules", offertsEntiers);
    racine->setProperty("courant", int(m_courant));
    const V5VerdictDuScore verdict = apercu ? apercu->verdict : V5VerdictDuScore{};
    racine->setProperty("contexte", contexte(m_courant, apercu ? apercu->vitaux : QList<V5HudVital>{}, verdict.statut));
    racine->setProperty("severite", int(apercu ? verdict.statut : V5Status::unknown));
    racine->setProperty("sante", V5ModuleApercu::carteDeSante(verdict.score));
    racine->setProperty("avis", V5ModuleApercu::carteDAvis(V5ModuleApercu::Avis::de(verdict)));
    racine->setProperty("vitaux", vitauxVus(apercu ? apercu->vitaux : QList<V5HudVital>{}));
}

void V5CoquilleFenetre::choisir(int module)
{
    // The number comes from the view, so it is matched against the known modules before it becomes
    // one; an unknown number changes and stores nothing.
    const auto it = std::find_if(V5ModulesDeLEncoche::tous.begin(), V5ModulesDeLEncoche::tous.end(),
                                 [module](V5ModuleDeLEncoche m) { return int(m) == module; });
    if (it == V5ModulesDeLEncoche::tous.end()) return;
    m_courant = *it;
    m_reglages.setString(V5CoquilleEncoche::kCleCourant, V5ModulesDeLEncoche::rawValue(m_courant).toStdString());
    rafraichir();
}

void V5CoquilleFenetre::replier() { masquer(); }
