/*
 * Chooses the reminders each tab lists and counts what each tab holds. Three of the lists start
 * from V5Agenda::aFaire, which sets their order and cap, and are then narrowed or extended; the
 * done list is filtered and sorted here. Counting reads the full input and ignores both the cap
 * and the reminders held by `gardant`, so a figure may differ from the number of rows.
 */
#include "V5CollectionDeTaches.h"

#include <algorithm>

namespace {

// Bounds only the rows taken from aFaire; the done reminders listed by the faites tab, or appended
// in toutes, are not capped.
constexpr std::size_t kLimiteAFaire = 99;

}  // namespace

namespace V5CollectionsDeTaches {

std::string_view rawValue(V5CollectionDeTaches collection)
{
    switch (collection) {
    case V5CollectionDeTaches::aFaire: return "aFaire";
    case V5CollectionDeTaches::enRetard: return "enRetard";
    case V5CollectionDeTaches::faites: return "faites";
    case V5CollectionDeTaches::toutes: return "toutes";
    }
    return {};
}

// Searches kToutes through rawValue, so the names are written once; a tab left out of kToutes
// could not be parsed back.
std::optional<V5CollectionDeTaches> parse(std::string_view raw)
{
    for (const V5CollectionDeTaches collection : kToutes)
        if (rawValue(collection) == raw) return collection;
    return std::nullopt;
}

std::vector<V5TacheDAgenda> filtrer(V5CollectionDeTaches collection, const std::vector<V5TacheDAgenda>& taches,
                                    Date maintenant, const QSet<QString>& gardant)
{
    switch (collection) {
    case V5CollectionDeTaches::aFaire: return V5Agenda::aFaire(taches, maintenant, gardant, kLimiteAFaire);
    case V5CollectionDeTaches::enRetard: {
        // Filtering after the cap works because overdue reminders have rank 0 and lead the list:
        // only those beyond the 99th are cut.
        std::vector<V5TacheDAgenda> liste = V5Agenda::aFaire(taches, maintenant, gardant, kLimiteAFaire);
        // The test on `terminee` removes reminders just ticked, which aFaire kept because of
        // `gardant`.
        std::erase_if(liste, [maintenant](const V5TacheDAgenda& t) {
            return t.terminee || !t.echeance || !(*t.echeance < maintenant);
        });
        return liste;
    }
    case V5CollectionDeTaches::faites: {
        std::vector<V5TacheDAgenda> liste;
        std::copy_if(taches.begin(), taches.end(), std::back_inserter(liste),
                     [](const V5TacheDAgenda& t) { return t.terminee; });
        // Latest due date first; an undated reminder counts as the most distant past.
        std::stable_sort(liste.begin(), liste.end(), [](const V5TacheDAgenda& a, const V5TacheDAgenda& b) {
            // Two undated reminders compare false both ways, as a strict ordering requires, and so
            // keep their input order, as do equal due dates.
            if (!b.echeance) return a.echeance.has_value();
            return a.echeance && *a.echeance > *b.echeance;
        });
        return liste;
    }
    case V5CollectionDeTaches::toutes: {
        std::vector<V5TacheDAgenda> liste = V5Agenda::aFaire(taches, maintenant, gardant, kLimiteAFaire);
        // Holds the ids already listed, including ticked reminders kept by `gardant`, which the
        // loop below would otherwise add a second time.
        QSet<QString> deja;
        for (const V5TacheDAgenda& t : liste) deja.insert(t.id);
        for (const V5TacheDAgenda& t : taches)
            if (t.terminee && !deja.contains(t.id)) {
                deja.insert(t.id);
                liste.push_back(t);
            }
        return liste;
    }
    }
    return {};
}

std::int64_t compter(V5CollectionDeTaches collection, const std::vector<V5TacheDAgenda>& taches, Date maintenant)
{
    // Everything not done is open: with 10 reminders of which 4 are done, aFaire gives 6, faites 4
    // and toutes 10. Only enRetard depends on `maintenant`.
    const auto faites = std::count_if(taches.begin(), taches.end(), [](const V5TacheDAgenda& t) { return t.terminee; });
    switch (collection) {
    case V5CollectionDeTaches::aFaire: return std::int64_t(taches.size()) - faites;
    case V5CollectionDeTaches::enRetard: return V5Agenda::enRetard(taches, maintenant);
    case V5CollectionDeTaches::faites: return faites;
    case V5CollectionDeTaches::toutes: return std::int64_t(taches.size());
    }
    return 0;
}

}  // namespace V5CollectionsDeTaches
