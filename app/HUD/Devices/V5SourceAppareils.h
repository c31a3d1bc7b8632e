#pragma once
// The peripherals' battery levels for the notch: one background reading at a time (the kernel's HID batteries,
// then the system's Bluetooth report, merged), a list younger than 6 s served from memory, and the stale list
// returned at once while a reading runs. Only the call that started a reading gets its callback, on the main
// thread, after the list is stored.
//
// A reading that does not end within kLimiteDeLecture is given up: enCours returns to false so the next call reads
// again, and the late list, if it ever comes, is dropped. The readers bound their own waits too (5 s for BlueZ).
//
// Main thread only, apart from the readers, which run on the source's own low-priority pool.

#include "Clock.h"
#include "Date.h"
#include "Proc/SystemRoots.h"
#include "V5Appareils.h"

#include <QDBusConnection>
#include <QObject>
#include <QThreadPool>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class V5SourceAppareils : public QObject {
    Q_OBJECT
public:
    using Lecteur = std::function<std::vector<V5Appareil>()>;
    using QuandPret = std::function<void(const std::vector<V5Appareil>&)>;
    static constexpr double kFraicheur = 6.0;  // seconds
    static constexpr std::chrono::seconds kLimiteDeLecture{20};

    // The readers run on a pool thread; the clock dates stored lists and times readings out.
    V5SourceAppareils(Lecteur parHID, Lecteur parProfileur, const Clock& clock, QObject* parent = nullptr);
    ~V5SourceAppareils() override;

    // The process's source over this machine: the kernel's files and the system bus. Created on first use on the
    // main thread.
    static V5SourceAppareils& partagee();

    std::vector<V5Appareil> relever(Date maintenant, QuandPret quandPret);
    bool enCours() const { return m_enCours; }

    // The readers over this system's facilities: the Bluetooth HID batteries the kernel reads, and the devices
    // BlueZ knows (in place of the other platform's profiler report). Blocking; for background use.
    static std::vector<V5Appareil> parHID(const SystemRoots& racines);
    static std::vector<V5Appareil> parProfileur(const QDBusConnection& bus);

private:
    struct Releve {
        std::vector<V5Appareil> appareils;
        Date at;
    };
    void terminer(std::uint64_t lecture, std::vector<V5Appareil> appareils, const QuandPret& quandPret);

    Lecteur m_parHID;
    Lecteur m_parProfileur;
    const Clock& m_clock;
    QThreadPool m_pool;
    std::optional<Releve> m_dernier;
    bool m_enCours = false;
    std::uint64_t m_lecture = 0;  // the reading under way, or the last one
};
