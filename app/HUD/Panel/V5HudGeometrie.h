#pragma once
// The notch panel's geometry on its screen: the measures of the screen, the rest band's height, the drop zone's
// size, text widths for the flanks, the frame of each state, and the silhouette the surface draws. Frames are in
// the floating windows' placement space (y up); the silhouette is drawn in a view's space (y down).

#include "HUD/State/V5HudEcran.h"
#include "HUD/State/V5HudPresentation.h"

#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

namespace V5HudGeometrie {

bool aUneEncoche(const V5HudEcran& ecran);
double largeurEncoche(const V5HudEcran& ecran);  // 0 without a housing
double centreEncoche(const V5HudEcran& ecran);   // the screen's middle without a housing
double bordHaut(const V5HudEcran& ecran);

// The rest band: at least 24 or the bar, plus 8 without a housing.
double hauteurRepos(const V5HudEcran& ecran);
// The drop zone for `rangees` rows of tiles: 820 wide.
QSizeF tailleDepot(const V5HudEcran& ecran, int rangees);
// Width of `texte` in the bundled text face (tabular digits) at `taille` pixels and `poids`; measured once per
// text, size and weight for the life of the process. Any thread; needs a QGuiApplication.
double largeurRendue(const QString& texte, double taille, QFont::Weight poids);

}  // namespace V5HudGeometrie

// Where the panel goes and what its rest band leaves beside the housing.
struct V5HudPlacement {
    QRectF cadre;  // whole points
    double creux = 0;
    double flancGauche = 0;  // rest only
    double flancDroit = 0;   // always flancGauche
    double hauteurEncoche = 0;

    // The content: 11 points of allowance on each side.
    QSizeF tailleContenu() const { return {std::max(cadre.width() - 22, 0.0), cadre.height()}; }
    friend bool operator==(const V5HudPlacement&, const V5HudPlacement&) = default;
};

// What the frame of a state needs besides the snapshot and the screen.
struct V5HudCadrage {
    double flanc = 58;                      // the rest band's flank width; 0 when the band is erased
    bool coquilleActive = false;            // the module shell draws the expanded panel
    std::optional<double> hauteurCoquille;  // its expanded height, when a module is shown
};

namespace V5HudGeometrie {

// The frame of the snapshot's state on `ecran`, clamped 8 points inside the screen and rounded to whole points.
V5HudPlacement placement(const V5HudPresentation& p, const V5HudEcran& ecran, const V5HudCadrage& cadrage);
// The snapshot at rest the rest frame is measured on: what only shows outside rest dropped.
V5HudPresentation auRepos(const V5HudPresentation& p);

}  // namespace V5HudGeometrie

// The panel's silhouette: a body with square top corners and rounded bottom corners, and a flare on each side
// joining the top edge to the screen's edge.
struct V5NotchShape {
    double rayonBas = 0;
    double evasement = 0;

    QPainterPath chemin(const QRectF& r) const;
};
