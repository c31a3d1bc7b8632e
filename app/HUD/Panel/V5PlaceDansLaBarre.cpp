/*
 * Works out how wide a panel centred on a screen may grow before it meets the application's menus
 * on the left or the status items on the right. Menu rectangles are kept in one shared reading,
 * guarded by a mutex and stamped with a generation number so that a late result cannot replace a
 * newer one. relireLesMenus() renews or forgets that reading; demiLargeurMax() combines it with
 * the visible windows. Stored rectangles are measured from the left edge of their screen, while
 * the screens and windows passed in use desktop coordinates.
 */
#include "V5PlaceDansLaBarre.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThreadPool>

#include <algorithm>

namespace V5PlaceDansLaBarre {

std::mutex& verrou()
{
    static std::mutex m;
    return m;
}

// Hold verrou() for any use of this reference. No value means nothing has been read; an empty list
// is a reading that found no menus.
std::optional<std::vector<QRectF>>& menusLus()
{
    static std::optional<std::vector<QRectF>> m;
    return m;
}

// Shares the lock of the reading, because the number and the reading have to be checked and
// changed together.
std::int64_t& generation()
{
    static std::int64_t g = 0;
    return g;
}

// Takes the lock itself, so it must not be called with verrou() held. True means the stored
// reading changed, and only then is the caller's callback worth running. A reading started as
// number 3 is dropped once the number is 4.
bool ranger(const std::optional<std::vector<QRectF>>& lecture, std::int64_t g)
{
    const std::lock_guard garde(verrou());
    if (g != generation()) return false;  // a newer re-read owns the result
    if (menusLus() == lecture) return false;
    menusLus() = lecture;
    return true;
}

namespace {

void surLeFilPrincipal(std::function<void()> puis)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) return;
    QMetaObject::invokeMethod(application, std::move(puis), Qt::QueuedConnection);
}

}  // namespace

void relireLesMenus(std::function<void()> puis, std::optional<Lecture> lire, QThreadPool& pool)
{
    std::int64_t g = 0;
    {
        const std::lock_guard garde(verrou());
        // The number is taken at the request, not when the pool gets to the work. A request
        // without a reader raises it as well, which discards readings still under way.
        g = ++generation();
    }
    if (lire) {
        pool.start(
            [lire = std::move(*lire), puis = std::move(puis), g] {
                if (ranger(lire(), g)) surLeFilPrincipal(puis);
            },
            -1);  // behind any other work of the pool
        return;
    }
    bool tenait = false;
    {
        const std::lock_guard garde(verrou());
        // Another request may have come in since the number was taken; the stored reading is then
        // left to it.
        if (g == generation()) {
            tenait = menusLus().has_value();
            menusLus().reset();
        }
    }
    // Called on the caller's own thread, only if there was a reading to forget. The lock is
    // released by then, so the callback can call demiLargeurMax(), which takes it.
    if (tenait && puis) puis();
}

void relireLesMenus(std::function<void()> puis)
{
    // No program's top-bar menus can be read on this desktop: the untrusted path.
    relireLesMenus(std::move(puis), std::nullopt, *QThreadPool::globalInstance());
}

std::optional<std::vector<QRectF>> lireLesMenus(std::int32_t pid, const std::vector<QRectF>& ecrans)
{
    Q_UNUSED(pid);
    Q_UNUSED(ecrans);
    return std::nullopt;
}

std::vector<QRectF> relatifs(const std::vector<QRectF>& rectangles, const std::vector<QRectF>& ecrans)
{
    if (rectangles.empty()) return {};
    const auto premier = std::min_element(rectangles.begin(), rectangles.end(),
                                          [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
    // Stays 0 when no screen contains the leftmost rectangle. Screens are half-open, so an edge
    // shared by two belongs to the right-hand one: on a screen from 1440 to 2880, a left edge at
    // 1450 becomes 10.
    double decalage = 0;
    for (const QRectF& ecran : ecrans) {
        if (ecran.left() <= premier->left() && premier->left() < ecran.right()) {
            decalage = ecran.left();
            break;
        }
    }
    std::vector<QRectF> resultat;
    resultat.reserve(rectangles.size());
    for (const QRectF& r : rectangles) resultat.push_back(r.translated(-decalage, 0));
    return resultat;
}

Menus occupation(const std::vector<QRectF>& rectangles, std::optional<double> bordDeLEncoche)
{
    std::vector<QRectF> tries = rectangles;
    // Left to right, so that the loop can stop at the first rectangle past the edge. With an edge
    // at 600 and right ends at 200, 590 and 640, bordDroit is 590 and debordeLEncoche is true.
    std::stable_sort(tries.begin(), tries.end(), [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
    Menus menus;
    for (const QRectF& r : tries) {
        if (bordDeLEncoche && r.right() > *bordDeLEncoche) {
            menus.debordeLEncoche = true;
            break;
        }
        menus.bordDroit = std::max(menus.bordDroit, r.right());
    }
    return menus;
}

std::optional<double> bordDuBlocDeStatut(const V5HudEcran& ecran, double hauteurDuPrincipal,
                                         const std::optional<std::vector<ClientWindow>>& fenetres)
{
    const QRectF& f = ecran.cadre;
    if (!ecran.visible) return std::nullopt;
    // The height of the strip between the usable area and the top of the screen. No strip, or no
    // window list, means no answer.
    const double h = f.bottom() - ecran.visible->bottom();  // y up: bottom() is the top edge
    if (h <= 0 || !fenetres) return std::nullopt;
    // Window frames count y downwards, so the top of the screen is converted: with a main height
    // of 900 and a screen top at 900 it is 0. With a strip of 24, a window counts if its y is from
    // -1 up to but not including 24 and its height is at most 28.
    const double haut = hauteurDuPrincipal - f.bottom();
    std::optional<double> bord;
    for (const ClientWindow& w : *fenetres) {
        // Every window shown, whatever its kind: the bar's own items are docks or panels.
        if (!w.mapped || w.hidden || !w.onCurrentDesktop) continue;
        const QRectF& c = w.frame;
        const bool dansLaBarre = c.y() >= haut - 1 && c.y() < haut + h && c.height() <= h + 4;
        // Keeps to the right half and to windows narrower than half the screen, so that a bar
        // spanning the whole width is not taken for a status item. The leftmost match gives the
        // edge.
        const bool aDroite = c.x() >= f.left() && c.x() + c.width() <= f.right() + 1 && c.width() < f.width() * 0.5 &&
                             c.x() > f.center().x();
        if (dansLaBarre && aDroite && (!bord || c.x() < *bord)) bord = c.x();
    }
    return bord;
}

std::optional<double> demiLargeurMax(const V5HudEcran& ecran, double hauteurDuPrincipal,
                                     const std::optional<std::vector<ClientWindow>>& fenetres)
{
    const QRectF& f = ecran.cadre;
    std::optional<double> bordDeLEncoche;
    // Made relative to the screen's left edge, like the stored menu rectangles it is compared
    // with.
    if (ecran.auxiliaireGauche) bordDeLEncoche = ecran.auxiliaireGauche->right() - f.left();
    std::optional<Menus> menus;
    {
        const std::lock_guard garde(verrou());
        if (menusLus()) menus = occupation(*menusLus(), bordDeLEncoche);
    }
    const std::optional<double> statut = bordDuBlocDeStatut(ecran, hauteurDuPrincipal, fenetres);

    const double milieu = f.center().x();
    std::optional<double> plusPetit;
    const auto retenir = [&](double candidat) {
        if (!plusPetit || candidat < *plusPetit) plusPetit = candidat;
    };
    // Distances run from the middle, less a gap of 8, and the smallest wins. On a screen from 0 to
    // 1440, status items at 1000 allow 720 to 1000 less 8, or 272; menus ending at 500 allow 212,
    // which is the result. A candidate of zero or less is ignored.
    if (statut && *statut - milieu - 8 > 0) retenir(*statut - milieu - 8);
    if (menus && milieu - (menus->bordDroit + f.left()) - 8 > 0) retenir(milieu - (menus->bordDroit + f.left()) - 8);
    // Menus that run past the notch go on at its right, so the half width stops where the
    // right-hand area begins. Unlike the two above, this limit counts even at 0.
    if (menus && ecran.auxiliaireDroite && menus->debordeLEncoche)
        retenir(std::max(ecran.auxiliaireDroite->left() - milieu, 0.0));
    return plusPetit;
}

}  // namespace V5PlaceDansLaBarre
