/*
 * Throws a burst from a seed and computes where its particles are at a given time. nuee draws the
 * fixed traits once; formes then derives a frame from those traits and the elapsed time alone, so
 * frames can be computed in any order.
 */
#include "V5Confettis.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

class Xorshift {
public:
    // A zero state would stay zero through all the shifts, hence the replacement.
    explicit Xorshift(std::uint64_t graine) : m_x(graine == 0 ? V5Confettis::kGraineDOr : graine) {}
    double unite()
    {
        m_x ^= m_x << 13;
        m_x ^= m_x >> 7;
        m_x ^= m_x << 17;
        // Yields steps of 0.0001 from 0 to 0.9999, so 1 is not reached.
        return static_cast<double>(m_x % 10000) / 10000.0;
    }

private:
    std::uint64_t m_x;
};

}  // namespace

const std::array<QColor, 5>& V5Confettis::palette()
{
    static const std::array<QColor, 5> couleurs = {
        QColor::fromRgbF(0.91f, 0.66f, 0.27f), QColor::fromRgbF(0.42f, 0.72f, 0.55f),
        QColor::fromRgbF(0.38f, 0.62f, 0.90f), QColor::fromRgbF(0.88f, 0.45f, 0.52f),
        QColor::fromRgbF(0.96f, 0.94f, 0.90f),
    };
    return couleurs;
}

std::vector<V5Confetti> V5Confettis::nuee(std::uint64_t graine, int nombre)
{
    std::vector<V5Confetti> particules;
    if (nombre <= 0) return particules;
    particules.reserve(static_cast<std::size_t>(nombre));
    Xorshift generateur(graine);
    for (int i = 0; i < nombre; ++i) {
        // The order of the draws is part of the result: swapping or adding one changes the burst a
        // seed gives.
        const double u1 = generateur.unite(), u2 = generateur.unite(), u3 = generateur.unite();
        const double u4 = generateur.unite(), u5 = generateur.unite(), u6 = generateur.unite();
        particules.push_back({.depart = {u1 * 0.76 + 0.12, 1.02},
                              .vitesse = {(u2 - 0.5) * 0.7, -(u3 * 0.5 + 1.4)},
                              .rotation = (u4 - 0.5) * 4,
                              .teinte = static_cast<int>(u5 * 4.999),
                              .cote = u6 * 0.04 + 0.04});
    }
    return particules;
}

double V5Confettis::opacite(double t)
{
    // Written as a negation so that a NaN time also gives 0.
    if (!(t < kDuree)) return 0;
    const double reste = kDuree - t;
    // At t = 2.6 there is 0.4 s left, hence an opacity of 0.5.
    return reste < 0.8 ? std::max(0.0, reste / 0.8) : 1.0;
}

std::vector<V5Confettis::Forme> V5Confettis::formes(const std::vector<V5Confetti>& particules, double t, QSizeF aire)
{
    std::vector<Forme> resultat;
    const double alpha = opacite(t);
    if (alpha <= 0) return resultat;
    const double W = aire.width(), H = aire.height();
    resultat.reserve(particules.size());
    for (const V5Confetti& p : particules) {
        // The second modulo brings negative indices into range: -1 becomes 4.
        QColor couleur = palette()[static_cast<std::size_t>(((p.teinte % 5) + 5) % 5)];
        couleur.setAlphaF(static_cast<float>(alpha));
        // With a vertical speed of -1.6 a particle peaks at y = 0.22 after 1 s and is back at 1.02
        // after 2 s.
        resultat.push_back(
            {.centre = {W * (p.depart.x() + t * p.vitesse.x()), H * (p.depart.y() + t * p.vitesse.y() + 0.8 * t * t)},
             .angle = t * p.rotation * 2 * std::numbers::pi,
             .largeur = std::min(W, H) * p.cote,
             .couleur = couleur});
    }
    return resultat;
}
