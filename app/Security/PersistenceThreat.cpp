/*
 * Converts reasons to raw texts and back, with toString as the single source of spelling.
 */
#include "Security/PersistenceThreat.h"

using namespace Qt::StringLiterals;

QString PersistenceThreat::toString(Reason reason)
{
    switch (reason) {
    case Reason::orphan: return u"orphan"_s;
    case Reason::anomalousPath: return u"anomalousPath"_s;
    case Reason::unsignedCode: return u"unsigned"_s;
    }
    return {};
}

std::optional<PersistenceThreat::Reason> PersistenceThreat::reasonFromString(const QString& rawValue)
{
    // A new reason must be added here too, or its text reads back as nothing.
    for (const Reason reason : {Reason::orphan, Reason::anomalousPath, Reason::unsignedCode})
        if (rawValue == toString(reason)) return reason;
    return std::nullopt;
}
