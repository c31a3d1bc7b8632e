#pragma once
// The screen that carries the notch panel, in the floating windows' placement space (origin bottom-left, y up):
// its frame, the top areas left and right of a camera housing when it has one, and its visible frame.

#include <QRectF>

#include <optional>

struct V5HudEcran {
    QRectF cadre{0, 0, 1440, 900};  // the frame used when no screen is available
    std::optional<QRectF> auxiliaireGauche;
    std::optional<QRectF> auxiliaireDroite;
    std::optional<QRectF> visible;

    // The top bar's thickness: the left area's height (24 without one), and at least the bar the visible frame
    // leaves at the top when that frame is known.
    double hauteurDeBarre() const
    {
        const double gauche = auxiliaireGauche ? auxiliaireGauche->height() : 24.0;
        if (!visible) return gauche;
        const double barre = (cadre.y() + cadre.height()) - (visible->y() + visible->height());
        return gauche > barre ? gauche : barre;
    }
    friend bool operator==(const V5HudEcran&, const V5HudEcran&) = default;
};
