/*
 * Converts the detail level to its text and back; parsing compares against toString, so both
 * directions share one spelling.
 */
#include "V5DetailLevel.h"

using namespace Qt::StringLiterals;

QString toString(V5DetailLevel level)
{
    switch (level) {
    case V5DetailLevel::essential: return u"essential"_s;
    case V5DetailLevel::complete: return u"complete"_s;
    }
    return {};
}

std::optional<V5DetailLevel> detailLevelFromString(QStringView raw)
{
    for (const V5DetailLevel level : kAllV5DetailLevels)
        if (raw == toString(level)) return level;
    return std::nullopt;
}
