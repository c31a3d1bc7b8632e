#pragma once
// The media module's playback controls as values: which controls show, each one's glyph, font, ink, frame, hit
// shape, tooltip and what screen readers read of it, the permission button standing in for the transport, and the
// two layouts' sizes. The view only places them; each tap calls one callback.

#include "V5Repetition.h"

#include <QFont>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

namespace V5CommandesDeLecture {

enum class Disposition { croix, rangee };

enum class Controle { repetition, precedent, bascule, suivant, aleatoire, autorisation, placeVide };

enum class Encre { accent, forte, moyenne, faible, noireSurAccent };

struct Bouton {
    Controle controle = Controle::placeVide;
    QString glyphe;  // empty for the empty slot
    double taille = 0;
    QFont::Weight graisse = QFont::Normal;
    Encre encre = Encre::forte;
    QSizeF cadre;
    bool rond = false;  // the hit shape: the disc, else the frame
    QString aide;       // tooltip; empty for none
    QString etiquette;  // spoken; empty for none of its own
    QString valeur;     // spoken value; empty for none
    friend bool operator==(const Bouton&, const Bouton&) = default;
};

struct Entrees {
    bool enLecture = false;
    bool commandable = true;
    std::optional<V5Repetition> repetition;
    std::optional<bool> aleatoire;
};

inline constexpr double kEspaceDeLaRangee = 8;
inline constexpr double kEspaceDeLaCroix = 14;
inline constexpr double kEspaceDuTransport = 4;
inline constexpr double kRayonDuFond = 17;
inline constexpr double kCoteDuContenuEnCroix = 152;

Bouton boutonDeRepetition(V5Repetition repetition);
Bouton boutonAleatoire(bool actif);
Bouton bascule(bool enLecture);
Bouton precedent();
Bouton suivant();
Bouton boutonDAutorisation();
Bouton placeVide();

// Repeat (or its empty slot) first, shuffle (or its slot) last.
Bouton reglageDuHaut(const Entrees& entrees);
Bouton reglageDuBas(const Entrees& entrees);
// Previous, play/pause and next; the permission button alone when the commands cannot reach the player.
std::vector<Bouton> transport(const Entrees& entrees);

// The row with its paddings: 258 × 88 with the transport, 250 × 88 with the permission button.
QSizeF tailleDeLaRangee(const Entrees& entrees);
// The cross's content is 152 × 152 either way; it is framed to `cote` × `cote` and never clipped.
QSizeF tailleDuContenuEnCroix(const Entrees& entrees);

QString texteDAutorisation();  // "Autoriser" and "la commande" on two lines

}  // namespace V5CommandesDeLecture
