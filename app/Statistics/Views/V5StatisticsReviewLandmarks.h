#pragma once
// What the statistics page's review card and its landmark views show, pure: the review rows (the first three items
// of the period's review list), what stands in their place while loading or when there is nothing to review, which
// rows and landmark tiles follow the picked day, the landmark texts read by assistive technologies, the fixed
// texts and the colours of both. Dates are written in the process's local time zone; any thread.

#include "Statistics/Views/V5StatisticsPresentation.h"
#include "Design/V5/V5Color.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

namespace V5StatisticsReviewLandmarks {

// The button's accent: the same pair as the warning status.
inline constexpr V5Tone kReviewAccent{0xDD8A13, 0xF3A627};
inline constexpr std::size_t kReviewRows = 3;
inline constexpr double kSelectionOutlineAlpha = 0.55;
inline constexpr double kMarkedFillAlpha = 0.12;

// What the review card shows under its header: the loading block while nothing is measured and the model loads,
// else its rows, else the empty state.
enum class ReviewBody { loading, rows, empty };
QString toString(ReviewBody body);  // the case name
ReviewBody reviewBody(const V5StatisticsPresentation& page);
// The first three items of the review list, in its order. Two items of one day may both be there.
std::vector<V5StatsReview> reviewRows(const V5StatisticsPresentation& page);
// A row is selected when a day is picked and it is the row's day.
bool isSelected(const V5StatsReview& row, std::optional<Date> selectedDay);

struct LandmarkLine {
    QString id;
    QString label;
    QString value;
    std::optional<Date> day;
    QString accessibilityLabel;  // "Meilleure journée : 91 sur 100 le 14 juin"
    friend bool operator==(const LandmarkLine&, const LandmarkLine&) = default;
};
// The period's landmarks in the presentation's order.
std::vector<LandmarkLine> landmarkLines(const V5StatisticsPresentation& page);
// The card is drawn only when the period has a landmark; the register always is.
bool hasLandmarksCard(const V5StatisticsPresentation& page);
// A tile is marked when a day is picked and it is the landmark's day; a landmark without a day never is.
bool isMarked(const LandmarkLine& line, std::optional<Date> selectedDay);

QString reviewTitle();         // "Éléments à examiner"
QString reviewLoading();       // the loading block's sentence
QString reviewEmptyTitle();    // "Rien à relire"
QString reviewEmptyMessage();  // "Aucun ralentissement, aucune journée incomplète sur la période."
QString reviewButton();        // "Ouvrir l’historique complet"
QString landmarksTitle();      // "Repères de la période"
QString noLandmark();          // the register's sentence without a landmark
inline constexpr double kEmptyMinHeight = 130;
inline constexpr double kLoadingMinHeight = 110;
inline constexpr double kTileHeight = 40;

// The outline of a selected review row: the page tone at 0.55.
V5DynColor selectionOutline();
// The fill of a marked tile: the page tone itself, not adjusted for text, at 0.12.
V5DynColor markedFill();
// Landmark titles: the page tone made readable as text on the card surface.
V5DynColor titleColour();

}  // namespace V5StatisticsReviewLandmarks
