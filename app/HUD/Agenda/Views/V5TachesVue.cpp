/*
 * Decides what each reminder tab and row says and which ink it takes, from the reminders and the
 * instant it is given. Counting and filtering are left to V5CollectionsDeTaches, while wording and
 * colours are chosen here. boutons() walks the tab table, and liste() filters the reminders, then
 * passes each to ligne(), which tests lateness once and reuses the answer throughout the row.
 */
#include "V5TachesVue.h"

#include "V5AgendaVue.h"
#include "HUD/Pieces/V5EncreCoquille.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace V5TachesVue {

const std::array<Onglet, 4>& onglets()
{
    // Built once, on first use, so the references handed out by onglet() stay valid. The order
    // here is the order of the buttons, and the first entry is also the fallback.
    static const std::array<Onglet, 4> kOnglets{{
        {V5CollectionDeTaches::aFaire, u"À faire"_s, V5Icon::actionCheckAll, u"Aucune tâche en attente."_s},
        {V5CollectionDeTaches::enRetard, u"En retard"_s, V5Icon::statusWarning, u"Rien en retard."_s},
        {V5CollectionDeTaches::faites, u"Faites"_s, V5Icon::statusOK, u"Rien de fait aujourd’hui."_s},
        {V5CollectionDeTaches::toutes, u"Toutes"_s, V5Icon::contentList, u"Aucune tâche."_s},
    }};
    return kOnglets;
}

const Onglet& onglet(V5CollectionDeTaches collection)
{
    for (const Onglet& o : onglets())
        if (o.collection == collection) return o;
    // A collection not found in the table gets the first tab, so callers always receive a usable
    // reference.
    return onglets().front();
}

std::int64_t resteAFaire(const std::vector<V5TacheDAgenda>& taches, Date maintenant)
{
    // Uses the same count as the to-do tab's button, so the large figure and that tab show the
    // same number.
    return V5CollectionsDeTaches::compter(V5CollectionDeTaches::aFaire, taches, maintenant);
}

std::vector<Bouton> boutons(const std::vector<V5TacheDAgenda>& taches, Date maintenant, V5CollectionDeTaches choisie)
{
    std::vector<Bouton> resultat;
    for (const Onglet& o : onglets()) {
        Bouton b;
        b.collection = o.collection;
        b.nom = o.nom;
        b.icone = o.icone;
        // What the tab holds, not the rows it shows: a reminder just ticked stays listed but is done.
        b.compte = V5CollectionsDeTaches::compter(o.collection, taches, maintenant);
        b.choisi = o.collection == choisie;
        // Amber marks a count that needs attention, so an overdue tab at 0 stays as faint as the
        // others.
        b.couleurDuCompte =
            o.collection == V5CollectionDeTaches::enRetard && b.compte > 0 ? kAmbre : V5EncreCoquille::faible;
        b.encreDeLIcone = b.choisi ? V5EncreCoquille::forte : V5EncreCoquille::faible;
        b.encreDuNom = b.choisi ? V5EncreCoquille::forte : V5EncreCoquille::moyenne;
        b.nomSemiGras = b.choisi;
        b.fond = b.choisi;
        b.mot = o.nom + u", "_s + QString::number(b.compte);
        resultat.push_back(b);
    }
    return resultat;
}

bool retard(const V5TacheDAgenda& tache, Date maintenant)
{
    // The comparison is strict: a reminder due exactly now is not late yet. One without a due date
    // is never late, and neither is a finished one, however old its date.
    return !tache.terminee && tache.echeance && *tache.echeance < maintenant;
}

// The order of the tests matters. A finished reminder stays green even when enRetard is passed as
// true, and lateness hides the colour of the list.
V5DynColor teinteDeLaCase(const V5TacheDAgenda& tache, bool enRetard)
{
    if (tache.terminee) return kVertFait;
    if (enRetard) return kAmbre;
    if (!tache.teinte) return V5EncreCoquille::faible;
    return V5CalendrierVue::pastille(tache.teinte);
}

Ligne ligne(const V5TacheDAgenda& tache, Date maintenant, const V5Calendrier& calendrier)
{
    Ligne l;
    l.id = tache.id;
    l.titre = tache.titre;
    l.terminee = tache.terminee;
    l.retard = retard(tache, maintenant);
    l.symbole = tache.terminee ? u"checkmark.circle.fill"_s : u"circle"_s;
    l.couleurDeLaCase = teinteDeLaCase(tache, l.retard);
    l.titreSemiGras = l.retard;
    l.barre = tache.terminee;
    l.couleurDuTitre = tache.terminee ? V5EncreCoquille::faible
                       : l.retard     ? V5EncreCoquille::forte
                                      : V5EncreCoquille::moyenne;
    // The trailing text follows the same priority: done, then late, then the day. A finished
    // reminder therefore says "faite" even if its date has passed, and one without a date leaves
    // the text empty.
    if (tache.terminee) {
        l.droite = u"faite"_s;
        l.couleurDeDroite = V5EncreCoquille::faible;
    } else if (l.retard) {
        l.droite = u"en retard"_s;
        l.couleurDeDroite = kAmbre;
    } else if (tache.echeance) {
        l.droite = V5AgendaMesures::jourCourt(*tache.echeance, maintenant, calendrier);
        l.couleurDeDroite = V5EncreCoquille::faible;
    }
    // The wording names what a tap will do, not the present state, so a finished reminder offers
    // to be put back.
    l.mot = (tache.terminee ? u"Remettre à faire : "_s : u"Terminer : "_s) + tache.titre;
    l.aide = tache.terminee ? u"Remettre à faire"_s : u"Marquer comme terminée"_s;
    return l;
}

std::vector<Ligne> liste(V5CollectionDeTaches collection, const std::vector<V5TacheDAgenda>& taches, Date maintenant,
                         const QSet<QString>& gardant, const V5Calendrier& calendrier)
{
    std::vector<Ligne> lignes;
    for (const V5TacheDAgenda& t : V5CollectionsDeTaches::filtrer(collection, taches, maintenant, gardant))
        lignes.push_back(ligne(t, maintenant, calendrier));
    return lignes;
}

}  // namespace V5TachesVue
