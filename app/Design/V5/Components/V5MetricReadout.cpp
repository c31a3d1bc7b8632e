/*
 * Derives what a readout draws and announces from its value, testing isMeasured before using
 * value.text, since that one string holds either the formatted figure or the reason.
 */
#include "V5MetricReadout.h"

using namespace Qt::StringLiterals;

namespace {
QString notMeasured(const QString& reason) { return u"Non mesuré : "_s + reason; }
}  // namespace

QString V5MetricReadout::unknownMark() { return u"—"_s; }

QString V5MetricReadout::shownValue() const { return value.isMeasured ? value.text : unknownMark(); }

bool V5MetricReadout::showsUnit() const { return value.isMeasured && unit.has_value(); }

std::optional<QString> V5MetricReadout::secondLine() const
{
    if (!value.isMeasured) return value.text;
    return context;
}

QString V5MetricReadout::accessibilityLabel() const
{
    if (!value.isMeasured) return notMeasured(value.text);
    QString label = value.text;
    // A unit that is present but empty still adds its space; only an absent one is skipped.
    if (unit) label += u' ' + *unit;
    if (context) label += u", "_s + *context;
    return label;
}

QString V5UnknownValue::accessibilityLabel() const { return notMeasured(reason); }
