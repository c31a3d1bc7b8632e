/*
 * Converts a family to its text and back; the way back compares against toString(), so both
 * directions share one spelling.
 */
#include "ProcessFamily.h"

QString toString(ProcessFamily family)
{
    switch (family) {
    case ProcessFamily::apps: return QStringLiteral("apps");
    case ProcessFamily::system: return QStringLiteral("system");
    case ProcessFamily::background: return QStringLiteral("background");
    case ProcessFamily::dormant: return QStringLiteral("dormant");
    }
    // A value outside the enumeration gives a null string.
    return {};
}

std::optional<ProcessFamily> processFamilyFromString(QStringView text)
{
    for (const ProcessFamily family : kAllProcessFamilies) {
        if (text == toString(family)) return family;
    }
    return std::nullopt;
}
