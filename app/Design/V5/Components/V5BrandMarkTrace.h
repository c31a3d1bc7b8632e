#pragma once
// The brand mark's drawing, apart from its view: the owl face in a 100-unit square and its colours per appearance.
// Plain Qt Gui, so that the view (V5BrandMark) and the build's packaging tool, which draws the application's icon
// from it, paint the one mark.

#include <QColor>
#include <QPainterPath>

class QPainter;

struct V5BrandMarkTrace {
    // The ear tufts, the face disc, the eye discs, the pupils, the beak.
    QPainterPath oreilles, visage, yeux, pupilles, bec;
    static V5BrandMarkTrace make();
};

// A warm face, pale eye discs and dark pupils.
struct V5BrandMarkPalette {
    QColor face, ears, eyes, pupils, beak;
    static V5BrandMarkPalette forAppearance(bool isDark);
};

// Paints the mark in the largest square that fits `width` x `height`, centred, in the painter's coordinates.
void paintBrandMark(QPainter& painter, double width, double height, bool isDark);
