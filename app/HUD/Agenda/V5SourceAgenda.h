#pragma once
// The notch's window on the user's calendars and reminders: reads the store off the main thread, publishes the
// occurrences and reminders with the two access states, asks for access, and ticks or unticks a reminder. A
// ticked reminder stays in the to-do list for 90 s (cocheesEnAttente).
//
// Main thread only; reads and saves run one after the other on the shared queue fileDeLecture(). Each read
// carries a generation number and publishes only while it is still the latest of its kind, so overlapping reads
// never publish out of order. Results come back to a source held weakly: a source destroyed meanwhile drops them.

#include "Calendar/CalendarStore.h"
#include "Clock.h"
#include "V5Agenda.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class SerialQueue;

class V5SourceAgenda : public QObject {
    Q_OBJECT
    Q_PROPERTY(std::vector<V5EvenementDAgenda> evenements READ evenements NOTIFY evenementsChanged)
    Q_PROPERTY(std::vector<V5TacheDAgenda> taches READ taches NOTIFY tachesChanged)
    Q_PROPERTY(V5AccesAgenda accesEvenements READ accesEvenements NOTIFY accesEvenementsChanged)
    Q_PROPERTY(V5AccesAgenda accesRappels READ accesRappels NOTIFY accesRappelsChanged)
    Q_PROPERTY(bool demandeEnCours READ demandeEnCours NOTIFY demandeEnCoursChanged)
    Q_PROPERTY(QSet<QString> cocheesEnAttente READ cocheesEnAttente NOTIFY cocheesEnAttenteChanged)

public:
    using Trace = std::function<void(const QString&)>;
    static constexpr double kGardeDesCochees = 90.0;  // seconds
    static constexpr std::chrono::seconds kBattement{300};

    // The store is shared with the reads under way, which hand their share back to the main thread, so the store
    // always ends there. The clock outlives the source; trace receives the two lines of every re-read.
    V5SourceAgenda(std::shared_ptr<CalendarStore> magasin, const Clock& clock, Trace trace, QObject* parent = nullptr);
    ~V5SourceAgenda() override;

    const std::vector<V5EvenementDAgenda>& evenements() const { return m_evenements; }
    const std::vector<V5TacheDAgenda>& taches() const { return m_taches; }
    V5AccesAgenda accesEvenements() const { return m_accesEvenements; }
    V5AccesAgenda accesRappels() const { return m_accesRappels; }
    bool demandeEnCours() const { return m_demandeEnCours; }
    const QSet<QString>& cocheesEnAttente() const { return m_cocheesEnAttente; }

    void demarrer();
    void arreter();
    void relireLesAutorisations();
    void relire();
    // Asks for each right still to ask, one after the other, then re-reads; `fini` runs on the main thread when
    // done (at once when a request is already running).
    void demanderLesDeuxAcces(std::function<void()> fini = {});
    void basculer(const V5TacheDAgenda& tache);

    bool estDemarree() const { return m_demarree; }

    // The reading queue shared by every source: one thread at utility niceness, created on first use.
    static SerialQueue& fileDeLecture();

    // Record conversions, stateless. maintenant stands in for a missing start.
    static V5EvenementDAgenda traduire(const CalendarEvent& evenement, Date maintenant);
    static V5TacheDAgenda traduire(const CalendarReminder& rappel);
    static std::optional<V5TeinteDeCalendrier> teinte(const std::optional<CalendarTint>& de);

signals:
    // Each sent after its value changed, never for an equal value.
    void evenementsChanged();
    void tachesChanged();
    void accesEvenementsChanged();
    void accesRappelsChanged();
    void demandeEnCoursChanged();
    void cocheesEnAttenteChanged();

private:
    void lireLesEvenements();
    void lireLesTaches();
    std::vector<V5TacheDAgenda> tachesGardees() const;
    void purgerLesCochees();
    void apresBascule(const QString& id, bool versTermine);
    void armerLeBattement();

    void publierEvenements(std::vector<V5EvenementDAgenda> evenements);
    void publierTaches(std::vector<V5TacheDAgenda> taches);
    void publierCochees(QSet<QString> cochees);

    std::shared_ptr<CalendarStore> m_magasin;
    const Clock& m_clock;
    Trace m_trace;

    std::vector<V5EvenementDAgenda> m_evenements;
    std::vector<V5TacheDAgenda> m_taches;
    V5AccesAgenda m_accesEvenements = V5AccesAgenda::aDemander;
    V5AccesAgenda m_accesRappels = V5AccesAgenda::aDemander;
    bool m_demandeEnCours = false;
    QSet<QString> m_cocheesEnAttente;

    bool m_demarree = false;            // the change observer and the heartbeat are armed
    std::uint64_t m_battementArme = 0;  // the heartbeat's arming; a tick of an older arming is stale
    QHash<QString, Date> m_cocheesA;
    std::uint64_t m_generationDesEvenements = 0;
    std::uint64_t m_generationDesTaches = 0;
};
