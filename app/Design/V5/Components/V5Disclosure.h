#pragma once
// The disclosure row: its open state belongs to the view (started from startsOpen, then changed only by the
// toggle); this holds what the row announces and how the chevron turns.

#include <QString>

struct V5Disclosure {
    static constexpr double kClosedChevronDegrees = -90;  // points to the trailing side
    static constexpr double kOpenChevronDegrees = 0;      // points down

    static QString accessibilityValue(bool isOpen);  // "déplié" or "replié"
    static double chevronDegrees(bool isOpen);
    // The "chevron.down" symbol as a glyph of the bundled icon font ("expand_more").
    static QString chevronGlyph();
};
