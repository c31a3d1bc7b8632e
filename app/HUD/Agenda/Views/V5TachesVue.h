#pragma once
// What the reminders module draws, as plain values: its four tabs with their counts, the figure of reminders
// left to do, and each reminder's row (check, title, trailing day) at the instant the surface passed. Nothing here
// reads a clock or keeps state between calls.

#include "Design/V5/V5Color.h"
#include "Design/V5/V5Icon.h"
#include "V5Agenda.h"
#include "V5Calendrier.h"
#include "V5CollectionDeTaches.h"

#include <QSet>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace V5TachesVue {
inline constexpr V5DynColor kAmbre = V5Color::dyn(0xDD8A13, 0xF3A627);
inline constexpr V5DynColor kVertFait = V5Color::dyn(0x006744, 0x51D79C);

struct Onglet {
    V5CollectionDeTaches collection;
    QString nom;
    V5Icon icone;
    QString vide;  // the line of an empty list
};
const std::array<Onglet, 4>& onglets();
const Onglet& onglet(V5CollectionDeTaches collection);

// Every reminder not done, beyond the 99 a list holds: the to-do tab's count.
std::int64_t resteAFaire(const std::vector<V5TacheDAgenda>& taches, Date maintenant);

struct Bouton {
    V5CollectionDeTaches collection;
    QString nom;
    V5Icon icone;
    std::int64_t compte = 0;
    bool choisi = false;
    V5DynColor couleurDuCompte;  // amber for the overdue tab above 0
    V5DynColor encreDeLIcone;
    V5DynColor encreDuNom;
    bool nomSemiGras = false;
    bool fond = false;  // the selected tab's pale rounded background
    QString mot;        // "À faire, 3": the target's word and accessible name
    friend bool operator==(const Bouton&, const Bouton&) = default;
};
// Each tab with its count (V5CollectionsDeTaches::compter), the chosen one marked.
std::vector<Bouton> boutons(const std::vector<V5TacheDAgenda>& taches, Date maintenant, V5CollectionDeTaches choisie);

// Not done, due, and due before `maintenant`.
bool retard(const V5TacheDAgenda& tache, Date maintenant);
// First match: done (green), overdue (amber), no list colour (faint), the list colour.
V5DynColor teinteDeLaCase(const V5TacheDAgenda& tache, bool retard);

struct Ligne {
    QString id;
    QString titre;
    bool terminee = false;
    bool retard = false;
    QString symbole;  // "checkmark.circle.fill" or "circle"
    V5DynColor couleurDeLaCase;
    bool titreSemiGras = false;
    bool barre = false;
    V5DynColor couleurDuTitre;
    QString droite;  // empty: nothing drawn
    V5DynColor couleurDeDroite;
    QString mot;   // "Terminer : …" or "Remettre à faire : …"
    QString aide;  // the check's tooltip
    friend bool operator==(const Ligne&, const Ligne&) = default;
};
Ligne ligne(const V5TacheDAgenda& tache, Date maintenant, const V5Calendrier& calendrier);
std::vector<Ligne> liste(V5CollectionDeTaches collection, const std::vector<V5TacheDAgenda>& taches, Date maintenant,
                         const QSet<QString>& gardant, const V5Calendrier& calendrier);
}  // namespace V5TachesVue
