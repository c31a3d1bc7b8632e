#pragma once
// The agent's summary of a past window in words: the French request the model answers with what probably happened,
// and the fixed sentence shown when the model gives nothing. Dates are written in French in the time zone given
// (the user's, unless given). Process names reach the request on one line each, cut at 120 grapheme clusters;
// a value that is not a finite number is written "non mesuré". Pure; any thread.

#include "ForensicSummary.h"

#include <QString>
#include <QTimeZone>

namespace ForensicNarration {

QString prompt(const ForensicSummary& summary, const QTimeZone& timeZone = QTimeZone::systemTimeZone());
QString fallback(const ForensicSummary& summary, const QTimeZone& timeZone = QTimeZone::systemTimeZone());

}  // namespace ForensicNarration
