/*
 * Draws a burst that plays once, recomputing the particles from seed, elapsed time and item size
 * at each paint, so no frame depends on the one before. Changes of start, clock or reduced motion
 * lead to armer(), which sets a wait for the end and starts the cadence; its ticks only ask for
 * repaints. retirer() is final: m_retiree is never cleared, and armer() then does nothing.
 */
#include "V5NueeDeConfettisToile.h"

#include "Clock.h"
#include "Design/OrvanelControls.h"
#include "V5ShapePath.h"

#include <QAbstractAnimation>
#include <QPainter>

#include <cmath>
#include <numbers>

// Runs on the thread's animation timer (the window's driver) and asks for a frame at each of its ticks.
class V5CadenceDeConfettis final : public QAbstractAnimation {
public:
    explicit V5CadenceDeConfettis(V5NueeDeConfettisToile& toile) : m_toile(toile) {}
    // -1 is Qt's undefined duration: the animation runs until stop() is called.
    int duration() const override { return -1; }

protected:
    void updateCurrentTime(int) override { m_toile.tic(); }
    void updateState(State nouvel, State ancien) override
    {
        // Qt has already stored the new state here, so a listener of animeChanged reads the new
        // value from anime().
        QAbstractAnimation::updateState(nouvel, ancien);
        emit m_toile.animeChanged();
    }

private:
    V5NueeDeConfettisToile& m_toile;
};

V5NueeDeConfettisToile::V5NueeDeConfettisToile(QQuickItem* parent)
    : PaintedImageItem(parent), m_particules(V5Confettis::nuee(m_graine, V5Confettis::kNombre)),
      m_cadence(std::make_unique<V5CadenceDeConfettis>(*this))
{
    // No pointer input: clicks and hovers reach what lies beneath.
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
}

V5NueeDeConfettisToile::~V5NueeDeConfettisToile()
{
    // Stopped before the members it reaches go.
    m_cadence->disconnect();
    // Stopping still reaches the item through updateState(), which emits animeChanged, so it is
    // done while the members are alive.
    m_cadence->stop();
}

void V5NueeDeConfettisToile::setDepart(double depart)
{
    if (depart == m_depart) return;
    m_depart = depart;
    emit departChanged();
    armer();
}

void V5NueeDeConfettisToile::setGraine(quint64 graine)
{
    if (graine == m_graine) return;
    m_graine = graine;
    // The end depends on start and clock alone, so a new seed needs a repaint but no new arming.
    m_particules = V5Confettis::nuee(graine, V5Confettis::kNombre);
    emit graineChanged();
    update();
}

void V5NueeDeConfettisToile::setMouvementReduit(bool reduit)
{
    if (reduit == m_mouvementReduit) return;
    m_mouvementReduit = reduit;
    emit mouvementReduitChanged();
    armer();
}

void V5NueeDeConfettisToile::setHorloge(OrvanelClockHandle* horloge)
{
    if (horloge == m_horloge) return;
    m_horloge = horloge;
    emit horlogeChanged();
    armer();
}

bool V5NueeDeConfettisToile::anime() const { return m_cadence->state() == QAbstractAnimation::Running; }

// The handle is held by a QPointer: once destroyed it reads as null and the system clock takes
// over.
const Clock& V5NueeDeConfettisToile::clock() const { return m_horloge ? m_horloge->clock() : systemClock(); }

double V5NueeDeConfettisToile::ecoule() const { return clock().wallNow().secondsSinceReference() - m_depart; }

void V5NueeDeConfettisToile::componentComplete()
{
    PaintedImageItem::componentComplete();
    // Until now armer() did nothing. Otherwise a clock set before the start would be measured
    // against depart 0, find the burst long over and retire it for good.
    m_complet = true;
    armer();
}

void V5NueeDeConfettisToile::itemChange(ItemChange change, const ItemChangeData& value)
{
    PaintedImageItem::itemChange(change, value);
    // Hidden or taken off the window, the burst's wait stops: it is over.
    if ((change == ItemVisibleHasChanged && !value.boolValue) || (change == ItemSceneChange && !value.window))
        if (m_complet) retirer();
}

void V5NueeDeConfettisToile::armer()
{
    if (!m_complet || m_retiree) return;
    ++m_armement;
    const double t = ecoule();
    // Written as a negation so that an elapsed time that is not a number also counts as over.
    if (!(t < V5Confettis::kDuree)) {
        retirer();
        return;
    }
    // Rounded up so the wait does not end early: with 1.7655 s left it lasts 1766 ms. A start
    // still ahead gives a negative t and a longer wait.
    const auto reste = std::chrono::milliseconds(static_cast<long long>(std::ceil((V5Confettis::kDuree - t) * 1000)));
    clock().callAfter(reste, this, [this, armement = m_armement] {
        if (armement == m_armement) retirer();
    });
    // Reduced motion paints nothing, yet the wait above still retires the item on time.
    if (m_mouvementReduit)
        arreterLesImages();
    else if (!anime())
        m_cadence->start();
    update();
}

void V5NueeDeConfettisToile::retirer()
{
    if (m_retiree) return;
    m_retiree = true;
    // Makes the pending wait stale, since its captured number no longer matches.
    ++m_armement;
    arreterLesImages();
    update();
    emit retireeChanged();
}

void V5NueeDeConfettisToile::arreterLesImages()
{
    if (anime()) m_cadence->stop();
}

void V5NueeDeConfettisToile::tic()
{
    // Only the frames stop here; retiring is left to the wait set in armer().
    if (!(ecoule() < V5Confettis::kDuree)) arreterLesImages();
    update();
}

void V5NueeDeConfettisToile::paint(QPainter* painter)
{
    if (m_mouvementReduit || m_retiree) return;
    const auto formes = V5Confettis::formes(m_particules, ecoule(), size());
    if (formes.empty()) return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    for (const V5Confettis::Forme& forme : formes) {
        const double a = forme.largeur;
        painter->save();
        painter->translate(forme.centre);
        // The angle is in radians and QPainter turns in degrees. The rectangle is centred on the
        // origin, so it spins about its own centre: a width of 8 gives 8 by 4 with corners of 1.
        painter->rotate(forme.angle * 180 / std::numbers::pi);
        painter->fillPath(V5ShapePath::continuousRect(QRectF(-a / 2, -a / 4, a, a / 2), a / 8), forme.couleur);
        painter->restore();
    }
}

#include "moc_V5NueeDeConfettisToile.cpp"
