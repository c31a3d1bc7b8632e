#pragma once
// The canvas of a confetti burst: draws the 64 particles of its seed at the clock's current instant, one frame per
// tick of the window's animation driver while the burst lasts, and retires 3 s after its start (at once when it
// starts later than that, or when it leaves the screen). It takes no pointer input, so what lies beneath stays
// usable.

#include "V5Confettis.h"
#include "PaintedImageItem.h"

#include <QPointer>
#include <QtQmlIntegration>

#include <memory>

class Clock;
class OrvanelClockHandle;
class QAbstractAnimation;

class V5NueeDeConfettisToile : public PaintedImageItem {
    Q_OBJECT
    QML_ELEMENT
    // Seconds since 2001-01-01 UTC, the instant the burst starts.
    Q_PROPERTY(double depart READ depart WRITE setDepart NOTIFY departChanged)
    Q_PROPERTY(quint64 graine READ graine WRITE setGraine NOTIFY graineChanged)
    Q_PROPERTY(bool mouvementReduit READ mouvementReduit WRITE setMouvementReduit NOTIFY mouvementReduitChanged)
    // The clock the elapsed time is read from; the system's when none is given.
    Q_PROPERTY(OrvanelClockHandle* horloge READ horloge WRITE setHorloge NOTIFY horlogeChanged)
    Q_PROPERTY(bool retiree READ retiree NOTIFY retireeChanged)
    // Whether frames are being scheduled.
    Q_PROPERTY(bool anime READ anime NOTIFY animeChanged)

public:
    explicit V5NueeDeConfettisToile(QQuickItem* parent = nullptr);
    ~V5NueeDeConfettisToile() override;

    double depart() const { return m_depart; }
    void setDepart(double depart);
    quint64 graine() const { return m_graine; }
    void setGraine(quint64 graine);
    bool mouvementReduit() const { return m_mouvementReduit; }
    void setMouvementReduit(bool reduit);
    OrvanelClockHandle* horloge() const { return m_horloge; }
    void setHorloge(OrvanelClockHandle* horloge);
    bool retiree() const { return m_retiree; }
    bool anime() const;

    void paint(QPainter* painter) override;

signals:
    void departChanged();
    void graineChanged();
    void mouvementReduitChanged();
    void horlogeChanged();
    void retireeChanged();
    void animeChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    friend class V5CadenceDeConfettis;
    const Clock& clock() const;
    double ecoule() const;  // seconds since depart
    void armer();
    void retirer();
    void tic();
    void arreterLesImages();

    double m_depart = 0;
    quint64 m_graine = 0;
    bool m_mouvementReduit = false;
    bool m_retiree = false;
    bool m_complet = false;
    QPointer<OrvanelClockHandle> m_horloge;
    std::vector<V5Confetti> m_particules;
    std::unique_ptr<QAbstractAnimation> m_cadence;
    // The clock cannot cancel a wait: a wait from an earlier arming finds another number and does nothing.
    quint64 m_armement = 0;
};
