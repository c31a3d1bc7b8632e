#pragma once
// The score console's rules: the fill of each meter segment for a fraction, what assistive technology reads, the
// figure's colour and size, and how far a figure too long for its row shrinks. Pure; callable from any thread.
// Lengths are logical pixels, times seconds.

#include "Design/V5/V5Color.h"
#include "Design/V5/V5Status.h"
#include "Design/V5/V5Type.h"
#include "V5Reading.h"

#include <QList>
#include <QString>

#include <optional>

struct V5ScoreConsole {
    V5Reading reading;
    std::optional<double> fraction;  // share of the meter, nominally 0...1; absent without a score
    V5Status status = V5Status::unknown;
    QString verdictTitle;
    QString verdictDetail;
    QString coverage;  // shown as given
    bool isCompact = false;

    static constexpr int kSegmentCount = 5;
    static constexpr double kPanelRadius = 26;
    static constexpr double kPaddingX = 25;
    static constexpr double kPaddingY = 22;
    static constexpr double kFigureTop = 5;
    static constexpr double kFigureSpacing = 9;   // between the figure and its unit
    static constexpr double kUnknownSpacing = 4;  // between the dash and the reason
    static constexpr double kMinimumFigureScale = 0.6;
    static constexpr double kMeterTop = 10;
    static constexpr double kMeterBottom = 22;
    static constexpr double kSegmentSpacing = 4;
    static constexpr double kTrackHeight = 5;
    static constexpr double kTrackRadius = 999;  // semicircular ends
    static constexpr double kSegmentStaggerSeconds = 0.08;
    static constexpr double kChipSide = 31;
    static constexpr double kVerdictSpacing = 10;
    static constexpr double kVerdictTextSpacing = 4;
    static constexpr double kFooterTop = 16 + 26;
    static constexpr double kDotSide = 7;
    static constexpr double kFooterSpacing = 10;

    // `count` fills in 0...1, left to right: whole segments first, at most one partial one. An absent fraction
    // gives `count` zeros; a NaN or negative one counts as 0 and one above 1 as 1; a count below 1 gives none.
    static QList<double> segmentFills(std::optional<double> fraction, int count);

    // Delay before segment `index` follows a change of its fill.
    static constexpr double segmentDelaySeconds(int index) { return index * kSegmentStaggerSeconds; }

    // Share of its size the figure is drawn at: 1 when its natural width fits the available one, else the
    // share that fits, never under 0.6. A width that is not positive counts as not fitting.
    static double figureScale(double naturalWidth, double availableWidth);

    static QString caption();             // "Votre ordinateur"
    static QString accessibilityLabel();  // "Score de santé"
    static QString unknownMark();         // "—"

    // "Non mesuré : <reason>", or "<value> sur 100. <title>. <detail>"; the unit is never read.
    QString accessibilityValue() const;
    // The status tone made readable on the panel surface, per appearance: the measured figure's colour.
    V5DynColor figureColour() const;
    // The status tone as it is: the meter fills.
    V5DynColor meterColour() const;
    // console (88) or, compact, consoleCompact (72); the dash of an unknown reading too.
    V5Type::Metric figureMetric() const;
};
