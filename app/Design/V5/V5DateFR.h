#pragma once
// French date texts, with the ordinal "1er" for the first day of a month. Patterns use the Unicode date-format
// syntax the pages write ("d MMMM", "d MMMM yyyy", "d MMMM, HH:mm", "LLLL yyyy"); dates are shown in local time.

#include <QDateTime>
#include <QString>

namespace V5DateFR {
// Fields: d dd, M to MMMM (format month), L to LLLL (stand-alone month), y yy yyyy, E to EEEE, H HH, m mm, s ss;
// quoted text 'like this' ('' is a quote); other letters are left as they are.
QString string(const QDateTime& date, QStringView pattern);
// The same text with the first day of a month written "1".
QString plainString(const QDateTime& date, QStringView pattern);
}  // namespace V5DateFR
