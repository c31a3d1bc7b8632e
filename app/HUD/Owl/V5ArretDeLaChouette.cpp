/*
 * Maps an answer's state to the one left after a stop, keeping any partial text and changing only
 * the two states that are still in progress.
 */
#include "V5ArretDeLaChouette.h"

namespace V5ArretDeLaChouette {

V5EtatDeLaChouette apresArret(const V5EtatDeLaChouette& etat)
{
    using Cas = V5EtatDeLaChouette::Cas;
    switch (etat.cas) {
    case Cas::reflexion:
        if (!etat.texte.isEmpty()) return V5EtatDeLaChouette::reponse(etat.texte);
        return V5EtatDeLaChouette::echec(kCalculArrete);
    case Cas::lecture: return V5EtatDeLaChouette::echec(kCalculArrete);
    case Cas::reponse:
    case Cas::echec:
    case Cas::pasPret: return etat;
    }
    return etat;
}

}  // namespace V5ArretDeLaChouette
