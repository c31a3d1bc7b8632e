#pragma once
// A three-second burst of confetti, wholly determined by a 64-bit seed: the same seed always throws the same
// particles along the same paths, so redrawing never reshuffles it. Positions and speeds are in units of the
// drawing area (0 to 1 across its width and height, y growing downwards), times in seconds. Pure functions.

#include <QColor>
#include <QPointF>
#include <QSizeF>

#include <array>
#include <cstdint>
#include <vector>

struct V5Confetti {
    QPointF depart;       // x in 0.12...0.88, y 1.02 (just below the bottom edge)
    QPointF vitesse;      // dx in -0.35...0.35, dy in -1.9...-1.4 (upwards)
    double rotation = 0;  // turns per second, -2...2
    int teinte = 0;       // palette index, 0...4
    double cote = 0;      // size as a fraction of the area's smaller side, 0.04...0.08
    friend bool operator==(const V5Confetti&, const V5Confetti&) = default;
};

namespace V5Confettis {

inline constexpr std::uint64_t kGraineDOr = 0x9E3779B97F4A7C15ull;  // stands for seed 0, which never changes
inline constexpr double kDuree = 3.0;                               // seconds
inline constexpr int kNombre = 64;

// The five colours, in palette order.
const std::array<QColor, 5>& palette();

// nombre particles from the seed (xorshift 13, 7, 17; six steps a particle); none when nombre is 0 or less.
std::vector<V5Confetti> nuee(std::uint64_t graine, int nombre);

// The opacity of every particle at elapsed time t: 1, fading out over the last 0.8 s, 0 from 3 s.
double opacite(double t);

// One particle as drawn at elapsed time t in an area of the given size.
struct Forme {
    QPointF centre;      // in the area's pixels
    double angle = 0;    // radians, clockwise on screen
    double largeur = 0;  // A; the shape is A x A/2 with corner radius A/8
    QColor couleur;
    friend bool operator==(const Forme&, const Forme&) = default;
};
// Every particle's shape at t; none from 3 s on.
std::vector<Forme> formes(const std::vector<V5Confetti>& particules, double t, QSizeF aire);

}  // namespace V5Confettis
