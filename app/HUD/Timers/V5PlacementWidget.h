#pragma once
// Where the notch's small floating windows go: the four screen corners, the zone of a screen, clamping, the corner a
// window is dropped at, the pinned square, the edge magnet and the corner triangle, and the stored text of a frame.
// Pure functions on rectangles in the placement space: origin at the primary screen's bottom-left corner, y upwards,
// so "bas" is the minimum y. A QRectF here is (minimum x, minimum y, width, height); its top()/bottom() are not used.

#include <QPointF>
#include <QRectF>
#include <QString>

#include <array>
#include <optional>

enum class V5Coin { hautGauche, hautDroit, basGauche, basDroit };

namespace V5Coins {
inline constexpr std::array<V5Coin, 4> tous = {V5Coin::hautGauche, V5Coin::hautDroit, V5Coin::basGauche,
                                               V5Coin::basDroit};
QString rawValue(V5Coin coin);
std::optional<V5Coin> fromRawValue(const QString& raw);  // any other text is no corner
bool estEnBas(V5Coin coin);
bool estAGauche(V5Coin coin);
}  // namespace V5Coins

namespace V5PlacementWidget {

inline double minX(const QRectF& r) { return r.x(); }
inline double minY(const QRectF& r) { return r.y(); }
inline double maxX(const QRectF& r) { return r.x() + r.width(); }
inline double maxY(const QRectF& r) { return r.y() + r.height(); }

// The screen from its bottom up to the top of its visible frame: the screen without the top bar, docks included.
QRectF zoneDeLEcran(const QRectF& cadre, const QRectF& cadreVisible);

// The rectangle moved inside the zone, its size unchanged; one too wide or too tall goes against the left or bottom.
QRectF cadreBorne(const QRectF& cadre, const QRectF& zone);

// The zone corner nearest the same corner of the frame when that distance is at most `seuil`; on equal distances the
// order basGauche, basDroit, hautGauche, hautDroit decides.
std::optional<V5Coin> coinVise(const QRectF& cadre, const QRectF& zone, double seuil);

// A square of side `cote` in the zone's corner.
QRectF cadreEpingle(V5Coin coin, const QRectF& zone, double cote);

// Each axis pulled against a zone edge closer than `distance` (left before right, bottom before top).
QRectF aimante(const QRectF& cadre, const QRectF& zone, double distance);

// The triangle filling a corner of a rectangle drawn with the origin at the top left: the corner itself, then the
// next rectangle corner clockwise, then the previous one.
struct Sommets {
    QPointF exterieur, a, b;
    friend bool operator==(const Sommets&, const Sommets&) = default;
};
Sommets sommets(V5Coin coin, const QRectF& rectangle);

// The stored text of a frame: minimum x, minimum y, width and height, each rounded to a whole number with halves
// away from zero (-10.5 gives -11), joined by "," without spaces.
QString texteDuCadre(const QRectF& cadre);

// The frame in a stored text: pieces split on ",", empty pieces dropped, pieces that are no number skipped ("nan"
// and "1e999" are numbers, and lie on no screen); exactly four numbers make the frame, anything else none.
std::optional<QRectF> lireCadre(const QString& texte);

// The square of the same centre and of side `cote`.
QRectF carreCentre(const QRectF& cadre, double cote);

}  // namespace V5PlacementWidget
