/*
 * Decides which application's window may be moved and moves it into a zone of its screen. Calls
 * fetch a fresh application list and filter it through estUnSujet; devant settles which
 * application counts as in front, so the state, the list's flag and the front pid follow one rule.
 * accrocher reads and writes the window in top-left space and flips points to placement space just
 * to find the screen that holds them.
 */
#include "V5SourceAccrochage.h"

#include "Paths/ProductPaths.h"
#include "System/PlatformFacts.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace {

// Minimum edges inside, maximum edges outside.
bool contient(const QRectF& cadre, const QPointF& p)
{
    // Half-open edges give a shared border to one screen: between 0–1440 and 1440–2880, x 1440
    // belongs to the second.
    return p.x() >= cadre.x() && p.x() < cadre.x() + cadre.width() && p.y() >= cadre.y() &&
           p.y() < cadre.y() + cadre.height();
}

// The screen holding a top-left-space point, in the placement space of the screens.
std::optional<DesktopScreen> ecranSous(const std::optional<QPointF>& pointAX, const std::vector<DesktopScreen>& ecrans,
                                       double haut)
{
    if (!pointAX) return std::nullopt;
    // Flips y around the primary's top: with haut at 900, a point at y 25 becomes 875.
    const QPointF p(pointAX->x(), haut - pointAX->y());
    for (const DesktopScreen& ecran : ecrans) {
        if (contient(ecran.frame, p)) return ecran;
    }
    return std::nullopt;
}

}  // namespace

bool V5SourceAccrochage::estUnSujet(const RunningApplication& application) const
{
    if (application.processIdentifier == m_proprePid) return false;
    // Without a known executable there is no name to test, so the application is accepted.
    if (!application.executableURL) return true;
    // The session's own windows (panel, desktop, compositor...) and this product's are never moved.
    const std::string fichier = application.executableURL->filename().string();
    // The file name alone counts, not its folder. The session test gets it in lower case, the
    // product test as it stands.
    return !PlatformFacts::isSessionProcessName(QString::fromStdString(fichier).toLower().toStdString()) &&
           !ProductPaths::isProductProgram(fichier);
}

V5SourceAccrochage::V5SourceAccrochage(WindowSnapping& fenetres, const SettingsPanes& reglages, std::int32_t proprePid)
    : m_fenetres(fenetres), m_reglages(reglages), m_proprePid(proprePid)
{}

std::optional<RunningApplication> V5SourceAccrochage::devant(const std::vector<RunningApplication>& applications)
{
    std::optional<RunningApplication> actif = m_fenetres.frontmostApplication(applications);
    // The active application need not be isRegular; that condition applies to the fallback alone.
    if (actif && estUnSujet(*actif)) return actif;
    // This product's own window (the panel, its menus, the main window) or the session's in front: the window
    // to arrange is the one that was in front before it, the topmost of the others.
    return m_fenetres.topmostApplication(applications,
                                         [this](const RunningApplication& a) { return a.isRegular && estUnSujet(a); });
}

V5EtatDAccrochage V5SourceAccrochage::etat()
{
    // Permission is tested first, so its absence wins over a missing window. An application in
    // front without a main window also yields aucuneFenetre, even if others have one.
    if (!m_fenetres.trusted()) return V5EtatDAccrochage::nonAutorise();
    const std::vector<RunningApplication> applications = m_fenetres.applications();
    const std::optional<RunningApplication> premier = devant(applications);
    if (!premier || !m_fenetres.mainWindow(*premier)) return V5EtatDAccrochage::aucuneFenetre();
    return V5EtatDAccrochage::pret(premier->localizedName);
}

std::vector<V5ApplicationRangeable> V5SourceAccrochage::applicationsRangeables(int limite)
{
    if (!m_fenetres.trusted()) return {};
    const std::vector<RunningApplication> applications = m_fenetres.applications();
    const std::optional<RunningApplication> premier = devant(applications);
    std::vector<V5ApplicationRangeable> rangeables;
    for (const RunningApplication& application : applications) {
        if (!application.isRegular || !estUnSujet(application)) continue;
        if (!application.localizedName) continue;
        // Asked last, so applications already ruled out cost no window query.
        if (!m_fenetres.mainWindow(application)) continue;
        rangeables.push_back({application.processIdentifier, *application.localizedName,
                              premier && premier->processIdentifier == application.processIdentifier});
    }
    // The locale is fixed, so the order does not follow the session's language.
    QCollator ordre{QLocale(QLocale::French, QLocale::France)};
    ordre.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(rangeables.begin(), rangeables.end(),
                     [&](const V5ApplicationRangeable& a, const V5ApplicationRangeable& b) {
                         // The front flag outranks the name. Equal names keep the order of the
                         // application list, which is why the sort is stable.
                         if (a.estAuPremierPlan != b.estAuPremierPlan) return a.estAuPremierPlan;
                         return ordre.compare(a.nom, b.nom) < 0;
                     });
    // Cutting after the sort keeps the front application for a limit of 1 or more. A limit of 0
    // empties the list; a negative one leaves it whole.
    if (limite >= 0 && rangeables.size() > static_cast<std::size_t>(limite)) rangeables.resize(limite);
    return rangeables;
}

std::optional<std::int32_t> V5SourceAccrochage::pidAuPremierPlan()
{
    // Unlike etat, this asks neither for permission nor for a main window, so a pid can come back
    // while etat does not report pret.
    const std::optional<RunningApplication> premier = devant(m_fenetres.applications());
    if (!premier) return std::nullopt;
    return premier->processIdentifier;
}

bool V5SourceAccrochage::accrocher(V5ZoneDAccrochage zone, std::int32_t pid, const std::vector<DesktopScreen>& ecrans)
{
    if (!m_fenetres.trusted()) return false;
    const std::vector<RunningApplication> applications = m_fenetres.applications();
    const auto trouvee = std::find_if(applications.begin(), applications.end(),
                                      [pid](const RunningApplication& a) { return a.processIdentifier == pid; });
    // A pid absent from the list still gets an attempt, through a record with just the pid set;
    // mainWindow then decides whether there is something to move.
    const RunningApplication application =
        trouvee != applications.end() ? *trouvee : RunningApplication{.processIdentifier = pid};
    if (!estUnSujet(application)) return false;
    const std::optional<WindowSnapping::Window> fenetre = m_fenetres.mainWindow(application);
    if (!fenetre) return false;

    const double haut = V5ZonesDAccrochage::hautDuPrincipal(ecrans);
    // The window's top-left corner picks the screen, so a window spanning two goes to the one
    // holding that corner. An unknown corner, or one outside the screens, leaves this empty for
    // the fallbacks below.
    std::optional<DesktopScreen> ecran = ecranSous(m_fenetres.frameTopLeft(*fenetre), ecrans, haut);
    // Else the main screen: the one holding the focused window, else the primary.
    if (!ecran) ecran = ecranSous(m_fenetres.activeWindowTopLeft(), ecrans, haut);
    if (!ecran && !ecrans.empty()) ecran = ecrans.front();
    if (!ecran) return false;

    const QRectF cible = V5ZonesDAccrochage::cadre(zone, V5ZonesDAccrochage::zoneUtileEnAX(*ecran, haut));
    m_fenetres.resizeFrame(*fenetre, cible.size());
    m_fenetres.moveFrame(*fenetre, cible.topLeft());
    // Repeated after the move, so a size that was limited at the old position gets a second try at
    // the new one.
    m_fenetres.resizeFrame(*fenetre, cible.size());
    // The outcome of the three writes is not read: true means a window and a screen were found and
    // the writes attempted.
    return true;
}

void V5SourceAccrochage::demander()
{
    if (m_fenetres.trusted()) return;
    m_reglages.open(QString::fromLatin1(kAdresseDeLaPermission));
}
