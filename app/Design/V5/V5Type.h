#pragma once
// The type scale of the second-generation design and the label styles built on it. Sizes given in points map to Qt
// logical pixels (pixelSize, never pointSize, which follows the screen's DPI). Text faces are the bundled Lato,
// whose digits are tabular by default, so "monospaced digits" needs no font feature.

#include "V5Color.h"

#include <QFont>

#include <array>
#include <optional>

namespace V5Type {
inline constexpr const char* kTextFamily = "Lato";
inline constexpr const char* kMonoFamily = "DejaVu Sans Mono";

QFont title();
QFont headline();
QFont body();
QFont bodyStrong();
QFont callout();
QFont label();
QFont mono();
QFont metricSmall();
QFont unit();

// Sizes of measured values; the raw value is the size.
enum class Metric { floor, dense, readout, card, page, console, consoleCompact, consoleUnit };
inline constexpr std::array<Metric, 8> kAllMetrics{Metric::floor,          Metric::dense,      Metric::readout,
                                                   Metric::card,           Metric::page,       Metric::console,
                                                   Metric::consoleCompact, Metric::consoleUnit};
double size(Metric metric);
// Succeeds only for exactly one of the eight sizes.
std::optional<Metric> metricFromSize(double size);
// The metric's size, never below 12, with the given weight.
QFont metric(Metric metric, QFont::Weight weight);

// Text steps of the notch panel; there is no 18.
enum class Hud { pt10, pt11, pt12, pt13, pt14, pt15, pt16, pt17, pt19, pt20 };
int size(Hud step);
// Ultra-light, thin and light become regular; never below 10.
QFont hud(Hud step, QFont::Weight weight);

// Registers the bundled faces the scale needs beyond the application's defaults (Lato Medium and Semibold, the
// monospaced face) from the program's resources. Needs a QGuiApplication; false when a face is missing.
bool installFaces();
}  // namespace V5Type

// A small capitalised label: V5Type::label, tracking 1.1, upper case, and a colour.
struct V5LabelStyle {
    QFont font;
    V5DynColor colour;
};
V5LabelStyle v5Label();
V5LabelStyle v5Label(V5Tone tone);  // the tone made readable on the card surface
V5LabelStyle v5LabelOnMatter();     // ink at 0.72, on a chromatic surface
