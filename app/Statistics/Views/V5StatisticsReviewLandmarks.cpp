/*
 * Derives from the page's presentation what the review card and the landmark views draw: which
 * body to show, the rows, the landmark lines, the marks for the picked day, texts and colours.
 * Nothing is stored between calls, so reviewBody and reviewRows agree only when both are given the
 * page in the same state.
 */
#include "V5StatisticsReviewLandmarks.h"

#include "Statistics/Views/V5StatisticsDayRules.h"
#include "Statistics/Views/V5StatisticsRegisters.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace V5StatisticsReviewLandmarks {

QString toString(ReviewBody body)
{
    switch (body) {
    case ReviewBody::loading: return u"loading"_s;
    case ReviewBody::rows: return u"rows"_s;
    case ReviewBody::empty: return u"empty"_s;
    }
    return {};
}

ReviewBody reviewBody(const V5StatisticsPresentation& page)
{
    // Loading is tested before the list, otherwise an empty list during a load would read as
    // nothing to review.
    if (V5StatisticsDayRules::isLoading(page)) return ReviewBody::loading;
    return page.reviewItems().empty() ? ReviewBody::empty : ReviewBody::rows;
}

std::vector<V5StatsReview> reviewRows(const V5StatisticsPresentation& page)
{
    std::vector<V5StatsReview> items = page.reviewItems();
    // The min lets resize only shrink: five items become three, two stay two. A bare resize to
    // kReviewRows would pad a short list with blank rows.
    items.resize(std::min(items.size(), kReviewRows));
    return items;
}

bool isSelected(const V5StatsReview& row, std::optional<Date> selectedDay)
{
    return selectedDay && *selectedDay == row.day;
}

std::vector<LandmarkLine> landmarkLines(const V5StatisticsPresentation& page)
{
    std::vector<LandmarkLine> lines;
    for (const V5StatsLandmark& landmark : page.landmarks())
        lines.push_back({.id = landmark.id,
                         .label = landmark.label,
                         .value = landmark.value,
                         .day = landmark.day,
                         .accessibilityLabel = landmark.label + u" : "_s + landmark.value});
    return lines;
}

// Reads the same list as landmarkLines, so the card shows exactly when there is a line to put in
// it.
bool hasLandmarksCard(const V5StatisticsPresentation& page) { return !page.landmarks().empty(); }

bool isMarked(const LandmarkLine& line, std::optional<Date> selectedDay)
{
    // Both days must be present: comparing the optionals directly would find two empty ones equal
    // and mark every dayless tile while no day is picked.
    return selectedDay && line.day && *selectedDay == *line.day;
}

QString reviewTitle() { return u"Éléments à examiner"_s; }
QString reviewLoading() { return u"Recherche des ralentissements et des journées incomplètes."_s; }
QString reviewEmptyTitle() { return u"Rien à relire"_s; }
QString reviewEmptyMessage() { return u"Aucun ralentissement, aucune journée incomplète sur la période."_s; }
QString reviewButton() { return u"Ouvrir l’historique complet"_s; }
QString landmarksTitle() { return u"Repères de la période"_s; }
QString noLandmark() { return u"Pas assez de journées mesurées pour situer la période."_s; }

V5DynColor selectionOutline()
{
    const V5Tone tone = V5StatisticsRegisters::kPageTone;
    return V5Color::dyn(tone.light, tone.dark, kSelectionOutlineAlpha);
}

V5DynColor markedFill()
{
    const V5Tone tone = V5StatisticsRegisters::kPageTone;
    return V5Color::dyn(tone.light, tone.dark, kMarkedFillAlpha);
}

V5DynColor titleColour() { return V5Color::readableOnSurface(V5StatisticsRegisters::kPageTone); }

}  // namespace V5StatisticsReviewLandmarks
