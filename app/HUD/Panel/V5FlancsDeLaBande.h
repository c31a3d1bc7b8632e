#pragma once
// How wide the rest band's flanks are for a poster, beside a camera housing of width `creux`, when the top bar
// leaves `demiLargeur` points from the screen's centre to its nearest obstacle (none until measured). Texts are
// measured on their templates, so that a changing figure keeps its width. Pure, but for the text measures' cache.

#include "HUD/Panel/V5BandeReduite.h"
#include "HUD/State/V5HudPresentation.h"
#include "V5Media.h"

#include <optional>

namespace V5FlancsDeLaBande {

// Every rest band is at least this wide on each side.
inline constexpr double kFlancMinimal = 58;

double largeurDOrnement(const V5BandeReduite::Ornement& ornement);
// The room on one side of the housing: the half width less half the housing and 11 points.
double place(double demiLargeur, double creux);
// The flank the poster needs, measured tight or not.
double besoin(const V5BandeReduite::Affiche& affiche, bool serre);
// Tight once the room is smaller than the poster's wide measure; never before a measure of the bar.
bool serrer(const V5BandeReduite::Affiche& affiche, std::optional<double> demiLargeur, double creux);
// No flank at all once even the tight poster does not fit beside a housing.
bool effacer(const V5BandeReduite::Affiche& affiche, bool aUneEncoche, std::optional<double> demiLargeur, double creux);
// The widest text a flank may show: 180 before a measure, else what the room leaves, between 40 and 180.
double motMaximal(const V5BandeReduite::Affiche& affiche, std::optional<double> demiLargeur, double creux);
// One flank's demand with the module shell, for a poster already tightened or not.
double demande(const V5BandeReduite::Affiche& affiche, bool gauche, double motMaximal);
// One flank's demand of the earlier band: a figure and its unit on each side, or the playing title on the left.
double demandeSansCoquille(const V5HudPresentation& presentation, const std::optional<V5Media>& media, bool gauche);
// The flanks of a rest placement: none when the band is cleared, else the larger demand and at least 58.
double flancDuRepos(bool efface, double gauche, double droite);

}  // namespace V5FlancsDeLaBande
