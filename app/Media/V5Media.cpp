/*
 * Derives what a reader shows from a now-playing record: the position at a given instant, the
 * second line of text and whether two records are the same. None of it changes the record.
 */
#include "V5Media.h"

#include <algorithm>

std::optional<double> V5Media::position(Date a) const
{
    if (!positionRelevee) return std::nullopt;
    if (!releveA) return positionRelevee;
    // Written as a negation so that a NaN speed also returns the reported position, as zero and
    // negative speeds do.
    if (!(vitesse > 0)) return positionRelevee;
    // Reported 30 s at speed 1 and read 12 s later gives 42, or 40 when the length is 40. A
    // position returned above is not capped.
    const double p = *positionRelevee + vitesse * (a.secondsSinceReference() - releveA->secondsSinceReference());
    return duree ? std::min(p, *duree) : p;
}

std::optional<QString> V5Media::sousTitre() const
{
    if (artiste && !artiste->isEmpty()) return artiste;
    if (album && !album->isEmpty()) return album;
    return std::nullopt;
}

bool operator==(const V5Media& gauche, const V5Media& droite)
{
    // Comparing keys avoids comparing pixels.
    const bool memesPochettes = gauche.pochette.has_value() == droite.pochette.has_value() &&
                                (!gauche.pochette || gauche.pochette->cacheKey() == droite.pochette->cacheKey());
    return gauche.titre == droite.titre && gauche.artiste == droite.artiste && gauche.album == droite.album &&
           gauche.duree == droite.duree && gauche.positionRelevee == droite.positionRelevee &&
           gauche.releveA == droite.releveA && gauche.vitesse == droite.vitesse && memesPochettes &&
           gauche.teinte == droite.teinte && gauche.source == droite.source;
}
