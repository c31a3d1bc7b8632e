/*
 * Serves a stored device list and refreshes it in the background. relever starts a pool task that
 * runs both readers and merges their lists, then posts the result to the main thread, where
 * terminer stores it. The state, m_enCours and m_lecture included, is touched on the main thread
 * alone and needs no lock; the reading's number tells the current result from one already given
 * up.
 */
#include "V5SourceAppareils.h"

#include "Bluetooth/BluezDevices.h"
#include "Proc/PowerSupply.h"

#include <QCoreApplication>
#include <QPointer>

#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int kNiceUtilitaire = 10;

}  // namespace

V5SourceAppareils::V5SourceAppareils(Lecteur parHID, Lecteur parProfileur, const Clock& clock, QObject* parent)
    : QObject(parent), m_parHID(std::move(parHID)), m_parProfileur(std::move(parProfileur)), m_clock(clock)
{
    // Room for one reading that hangs past its limit beside the next one.
    m_pool.setMaxThreadCount(2);
}

// Blocks until the running readers return, however long they take.
V5SourceAppareils::~V5SourceAppareils() { m_pool.waitForDone(); }

V5SourceAppareils& V5SourceAppareils::partagee()
{
    static V5SourceAppareils* source = new V5SourceAppareils([] { return parHID(SystemRoots{}); },
                                                             [] { return parProfileur(QDBusConnection::systemBus()); },
                                                             systemClock(), QCoreApplication::instance());
    return *source;
}

std::vector<V5Appareil> V5SourceAppareils::relever(Date maintenant, QuandPret quandPret)
{
    // A list stored at second 100 is served up to just before 106. Nothing is started on this
    // path, and quandPret is not called.
    if (m_dernier && maintenant.secondsSinceReference() - m_dernier->at.secondsSinceReference() < kFraicheur)
        return m_dernier->appareils;
    if (!m_enCours) {
        m_enCours = true;
        const std::uint64_t lecture = ++m_lecture;
        QPointer<V5SourceAppareils> moi(this);
        // The readers are copied into the task so that the pool thread does not touch the members;
        // moi is only tested once back on the main thread.
        m_pool.start([moi, lecture, hid = m_parHID, profileur = m_parProfileur, quandPret] {
            ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), kNiceUtilitaire);
            std::vector<V5Appareil> appareils = V5Appareils::fusionner({hid(), profileur()});
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [moi, lecture, appareils = std::move(appareils), quandPret]() mutable {
                    if (moi) moi->terminer(lecture, std::move(appareils), quandPret);
                },
                Qt::QueuedConnection);
        });
        m_clock.callAfter(std::chrono::duration_cast<std::chrono::milliseconds>(kLimiteDeLecture), this,
                          [this, lecture] {
                              // The number keeps an old timer from releasing a newer reading: if
                              // reading 3 ended early and reading 4 is under way when the timer of
                              // 3 fires, nothing changes.
                              if (m_enCours && m_lecture == lecture) m_enCours = false;
                          });
    }
    return m_dernier ? m_dernier->appareils : std::vector<V5Appareil>{};
}

void V5SourceAppareils::terminer(std::uint64_t lecture, std::vector<V5Appareil> appareils, const QuandPret& quandPret)
{
    // A late result fails the first test when no reading is under way, the second when a newer one
    // is.
    if (!m_enCours || lecture != m_lecture) return;  // given up at its limit
    // Dated at the end of the reading, not at the request. The callback comes last, so a call to
    // relever from inside it finds the new list and no reading under way.
    m_dernier = Releve{appareils, m_clock.wallNow()};
    m_enCours = false;
    if (quandPret) quandPret(appareils);
}

std::vector<V5Appareil> V5SourceAppareils::parHID(const SystemRoots& racines)
{
    std::vector<V5Appareil> appareils;
    // This source gives one level per device, stored as the main one, and each device it lists is
    // recorded as connected.
    for (const DeviceBattery& batterie : readBluetoothDeviceBatteries(racines))
        appareils.emplace_back(QString::fromStdString(batterie.model), true,
                               V5Appareil::Niveaux{{V5EmplacementDeBatterie::principal, batterie.capacityPercent}});
    return appareils;
}

std::vector<V5Appareil> V5SourceAppareils::parProfileur(const QDBusConnection& bus)
{
    std::vector<V5Appareil> appareils;
    for (const BluetoothDevice& device : readBluezDevices(bus)) {
        V5Appareil::Niveaux niveaux;
        // A device without a battery level is kept, with no levels.
        if (device.batteryPercent) niveaux[V5EmplacementDeBatterie::principal] = *device.batteryPercent;
        appareils.emplace_back(QString::fromStdString(device.alias), device.connected, std::move(niveaux));
    }
    return appareils;
}
