/*
 * Carries calendar data from the store to the published properties and reminder ticks back to it.
 * A re-read refreshes the access states, then queues one read of events and one of reminders; each
 * converts its records on the reading queue and posts the result to the main thread, which
 * compares it with the current value before signalling. Re-reads come from the store's change
 * handler, the heartbeat, the end of an access request and a toggle. Members are touched only on
 * the main thread, while queued work carries its own copies and a weak pointer to the source.
 */
#include "V5SourceAgenda.h"

#include "Threads/SerialQueue.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <charconv>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr int kNiceUtilitaire = 10;

V5AccesAgenda versAcces(CalendarAccess acces)
{
    switch (acces) {
    case CalendarAccess::notDetermined: return V5AccesAgenda::aDemander;
    case CalendarAccess::granted: return V5AccesAgenda::accorde;
    case CalendarAccess::refused: return V5AccesAgenda::refuse;
    }
    return V5AccesAgenda::refuse;
}

// Seconds since 1970 as the shortest decimal that reads back as the same double, always with a fraction
// ("1734300000.0", "1734300000.5").
QString secondesUnix(double secondes)
{
    // A value whose plain decimal form needs more than 64 characters makes to_chars fail, and the
    // text falls back to "0.0".
    char texte[64];
    const auto [fin, erreur] = std::to_chars(texte, texte + sizeof texte, secondes, std::chars_format::fixed);
    if (erreur != std::errc()) return u"0.0"_s;
    QString resultat = QString::fromLatin1(texte, fin - texte);
    // In fixed form to_chars writes a whole number without a point, so 1734300000 needs the
    // suffix; infinities and NaN are left as they are.
    if (!resultat.contains(u'.') && std::isfinite(secondes)) resultat += u".0"_s;
    return resultat;
}

// Posts `travail` to the main thread's event loop.
void surLeFilPrincipal(std::function<void()> travail)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(travail), Qt::QueuedConnection);
}

}  // namespace

V5SourceAgenda::V5SourceAgenda(std::shared_ptr<CalendarStore> magasin, const Clock& clock, Trace trace, QObject* parent)
    : QObject(parent), m_magasin(std::move(magasin)), m_clock(clock), m_trace(std::move(trace))
{}

V5SourceAgenda::~V5SourceAgenda()
{
    // The store is shared and can outlive this source, so the handler installed by demarrer() is
    // taken out here.
    if (m_demarree) m_magasin->setChangeHandler({});
}

SerialQueue& V5SourceAgenda::fileDeLecture()
{
    static SerialQueue file("com.orvanel.agenda.lecture", kNiceUtilitaire);
    return file;
}

std::optional<V5TeinteDeCalendrier> V5SourceAgenda::teinte(const std::optional<CalendarTint>& de)
{
    if (!de) return std::nullopt;
    // NaN is tested first because std::clamp would hand it back unchanged: its comparisons with
    // NaN are all false.
    const auto borne = [](double v) { return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0); };
    return V5TeinteDeCalendrier{borne(de->red), borne(de->green), borne(de->blue)};
}

V5EvenementDAgenda V5SourceAgenda::traduire(const CalendarEvent& evenement, Date maintenant)
{
    QString id = QString::fromStdString(evenement.eventIdentifier);
    // Without an event identifier, the start is joined to the item's identifier so that
    // occurrences of one item at different times stay distinct, for example "abc-1734300000.0". A
    // missing start counts as 0 here rather than as maintenant, which would give the event a new
    // id at each read.
    if (id.isEmpty())
        id = QString::fromStdString(evenement.itemIdentifier) + u'-' +
             secondesUnix(evenement.start ? evenement.start->toUnix() : 0.0);
    // A missing end falls back to the start, and std::max below raises an end that precedes the
    // start, so fin is never before debut.
    const Date debut = evenement.start.value_or(maintenant);
    const Date fin = evenement.end.value_or(debut);
    std::optional<QString> lieu;
    if (evenement.location && !evenement.location->empty()) lieu = QString::fromStdString(*evenement.location);
    return V5EvenementDAgenda{
        .id = id,
        .titre = evenement.title ? QString::fromStdString(*evenement.title) : u"Sans titre"_s,
        .debut = debut,
        .fin = std::max(debut, fin),
        .journeeEntiere = evenement.allDay,
        .lieu = lieu,
        .teinte = teinte(evenement.tint),
    };
}

V5TacheDAgenda V5SourceAgenda::traduire(const CalendarReminder& rappel)
{
    return V5TacheDAgenda{
        .id = QString::fromStdString(rappel.itemIdentifier),
        .titre = rappel.title ? QString::fromStdString(*rappel.title) : u"Sans titre"_s,
        .echeance = rappel.due,
        .terminee = rappel.completed,
        .teinte = teinte(rappel.tint),
    };
}

void V5SourceAgenda::demarrer()
{
    // Done before the guard, so calling this on a source already started still refreshes the
    // access states.
    relireLesAutorisations();
    if (m_demarree) return;
    m_demarree = true;
    QPointer<V5SourceAgenda> moi(this);
    m_magasin->setChangeHandler([moi] {
        if (moi) moi->relire();
    });
    armerLeBattement();
    relire();
}

void V5SourceAgenda::arreter()
{
    if (!m_demarree) return;
    m_demarree = false;
    ++m_battementArme;  // the pending tick finds itself stale and does not re-arm
    m_magasin->setChangeHandler({});
}

void V5SourceAgenda::armerLeBattement()
{
    // Each arming takes a new number and the callback keeps a copy. Arming again or stopping moves
    // the counter on, so an older callback returns without re-arming and only one chain of ticks
    // stays alive.
    const std::uint64_t armement = ++m_battementArme;
    m_clock.callAfter(kBattement, this, [this, armement] {
        if (armement != m_battementArme) return;
        armerLeBattement();
        relire();
    });
}

void V5SourceAgenda::relireLesAutorisations()
{
    const V5AccesAgenda evenements = versAcces(m_magasin->access(CalendarEntity::events));
    const V5AccesAgenda rappels = versAcces(m_magasin->access(CalendarEntity::reminders));
    // The field is stored before the signal goes out, so a slot that reads the property sees the
    // new state.
    if (evenements != m_accesEvenements) {
        m_accesEvenements = evenements;
        emit accesEvenementsChanged();
    }
    if (rappels != m_accesRappels) {
        m_accesRappels = rappels;
        emit accesRappelsChanged();
    }
}

void V5SourceAgenda::relire()
{
    relireLesAutorisations();
    if (m_trace)
        m_trace(u"agenda relire \u2014 evenements="_s + toString(m_accesEvenements) + u" rappels="_s +
                toString(m_accesRappels));
    lireLesEvenements();
    lireLesTaches();
    // The reads above only queue their work, so where access is granted these counts describe the
    // lists already published, not the ones being read.
    if (m_trace)
        m_trace(u"agenda lu \u2014 "_s + QString::number(m_evenements.size()) + u" \u00e9v\u00e9nement(s), "_s +
                QString::number(m_taches.size()) + u" t\u00e2che(s)"_s);
}

void V5SourceAgenda::lireLesEvenements()
{
    if (m_accesEvenements != V5AccesAgenda::accorde) {
        publierEvenements({});
        return;
    }
    const Date maintenant = m_clock.wallNow();
    const V5Intervalle fenetre = V5Agenda::fenetreDuMagasin(maintenant, V5Calendrier::deLUtilisateur());
    // Results are matched against this number on the main thread: if read 6 starts before the
    // result of read 5 is delivered, read 5 finds 6 in the counter and is dropped.
    const std::uint64_t generation = ++m_generationDesEvenements;
    QPointer<V5SourceAgenda> moi(this);
    // The lambda is mutable so that its share of the store can really be moved into the posted
    // one. From a const capture std::move would copy, and the reading thread could then be the
    // last to release the store. moi is only passed along here and is tested on the main thread.
    fileDeLecture().async([moi, magasin = m_magasin, fenetre, maintenant, generation]() mutable {
        std::vector<V5EvenementDAgenda> lus;
        for (const CalendarEvent& evenement : magasin->events(fenetre.debut, fenetre.fin))
            lus.push_back(traduire(evenement, maintenant));
        surLeFilPrincipal([moi, generation, lus = std::move(lus), magasin = std::move(magasin)]() mutable {
            if (moi && moi->m_generationDesEvenements == generation) moi->publierEvenements(std::move(lus));
        });
    });
}

void V5SourceAgenda::lireLesTaches()
{
    if (m_accesRappels != V5AccesAgenda::accorde) {
        publierTaches({});
        // Losing access forgets the ticks as well as the list, so none of them reappears if access
        // is granted again.
        m_cocheesA.clear();
        publierCochees({});
        return;
    }
    // Must come before the read is queued: the kept reminders are looked up from the set this
    // leaves behind.
    purgerLesCochees();
    const std::uint64_t generation = ++m_generationDesTaches;
    QPointer<V5SourceAgenda> moi(this);
    fileDeLecture().async([moi, magasin = m_magasin, generation]() mutable {
        std::vector<V5TacheDAgenda> lues;
        for (const CalendarReminder& rappel : magasin->incompleteReminders()) lues.push_back(traduire(rappel));
        surLeFilPrincipal([moi, generation, lues = std::move(lues), magasin = std::move(magasin)] {
            if (!moi || moi->m_generationDesTaches != generation) return;
            // The store's list holds incomplete reminders only, so recently ticked ones are
            // fetched separately and placed first. The id set prevents doubles: with A kept and A,
            // B read, the result is A, B.
            std::vector<V5TacheDAgenda> taches = moi->tachesGardees();
            QSet<QString> gardees;
            for (const V5TacheDAgenda& t : taches) gardees.insert(t.id);
            for (const V5TacheDAgenda& t : lues)
                if (!gardees.contains(t.id)) taches.push_back(t);
            moi->publierTaches(std::move(taches));
        });
    });
}

std::vector<V5TacheDAgenda> V5SourceAgenda::tachesGardees() const
{
    std::vector<V5TacheDAgenda> taches;
    // Each kept reminder is looked up in the store again, on the calling thread, so its title and
    // state are current; one that has since been deleted is left out.
    for (const QString& id : m_cocheesEnAttente)
        if (const std::optional<CalendarReminder> rappel = m_magasin->reminder(id.toStdString()))
            taches.push_back(traduire(*rappel));
    return taches;
}

void V5SourceAgenda::purgerLesCochees()
{
    // A tick made at second 100 survives a purge at 189 and goes at 190, since the comparison is
    // strict. No timer is set for this: expiry is checked when a read of the reminders starts.
    const Date limite(m_clock.wallNow().secondsSinceReference() - kGardeDesCochees);
    for (auto it = m_cocheesA.begin(); it != m_cocheesA.end();) {
        if (it.value() > limite)
            ++it;
        else
            it = m_cocheesA.erase(it);
    }
    // The published set is rebuilt from the tick times, which keeps the two in agreement after a
    // purge.
    QSet<QString> restantes;
    for (auto it = m_cocheesA.cbegin(); it != m_cocheesA.cend(); ++it) restantes.insert(it.key());
    publierCochees(std::move(restantes));
}

void V5SourceAgenda::demanderLesDeuxAcces(std::function<void()> fini)
{
    if (m_demandeEnCours) {
        // The second caller is not queued behind the running request: its callback runs now,
        // before the outcome is known.
        if (fini) fini();
        return;
    }
    m_demandeEnCours = true;
    emit demandeEnCoursChanged();
    QPointer<V5SourceAgenda> moi(this);
    // Last link of the chain events, reminders, end. The access states are refreshed before the
    // flag drops, so a listener woken by demandeEnCoursChanged already sees the answers. fini runs
    // even if the source has been destroyed meanwhile.
    auto terminer = [moi, fini] {
        if (moi) {
            moi->relireLesAutorisations();
            moi->relire();
            moi->m_demandeEnCours = false;
            emit moi->demandeEnCoursChanged();
        }
        if (fini) fini();
    };
    // Runs after the events answer, or directly when there was nothing to ask for events, so the
    // two requests never overlap.
    auto rappels = [moi, terminer] {
        if (moi && moi->m_accesRappels == V5AccesAgenda::aDemander)
            moi->m_magasin->requestAccess(CalendarEntity::reminders, terminer);
        else
            terminer();
    };
    if (m_accesEvenements == V5AccesAgenda::aDemander)
        m_magasin->requestAccess(CalendarEntity::events, rappels);
    else
        rappels();
}

void V5SourceAgenda::basculer(const V5TacheDAgenda& tache)
{
    if (m_accesRappels != V5AccesAgenda::accorde) return;
    QPointer<V5SourceAgenda> moi(this);
    const std::string id = tache.id.toStdString();
    fileDeLecture().async([moi, magasin = m_magasin, id]() mutable {
        const CalendarToggle bascule = magasin->toggleCompletion(id);
        surLeFilPrincipal([moi, id, bascule, magasin = std::move(magasin)] {
            // A reminder gone from the store: nothing happens, not even a re-read.
            if (!moi || bascule.outcome == ToggleOutcome::notFound) return;
            // The tick must be recorded before the re-read: a reminder just completed is missing
            // from the incomplete list and would drop out of the published one. An outcome other
            // than saved leaves the ticks alone and only re-reads the store.
            if (bascule.outcome == ToggleOutcome::saved)
                moi->apresBascule(QString::fromStdString(id), bascule.completed);
            moi->relire();
        });
    });
}

// Ticking starts the 90 s again from now, even for an id already present; unticking ends it at
// once. The times and the published set change together.
void V5SourceAgenda::apresBascule(const QString& id, bool versTermine)
{
    QSet<QString> cochees = m_cocheesEnAttente;
    if (versTermine) {
        m_cocheesA.insert(id, m_clock.wallNow());
        cochees.insert(id);
    } else {
        m_cocheesA.remove(id);
        cochees.remove(id);
    }
    publierCochees(std::move(cochees));
}

void V5SourceAgenda::publierEvenements(std::vector<V5EvenementDAgenda> evenements)
{
    if (evenements == m_evenements) return;
    m_evenements = std::move(evenements);
    emit evenementsChanged();
}

void V5SourceAgenda::publierTaches(std::vector<V5TacheDAgenda> taches)
{
    if (taches == m_taches) return;
    m_taches = std::move(taches);
    emit tachesChanged();
}

void V5SourceAgenda::publierCochees(QSet<QString> cochees)
{
    if (cochees == m_cocheesEnAttente) return;
    m_cocheesEnAttente = std::move(cochees);
    emit cocheesEnAttenteChanged();
}
