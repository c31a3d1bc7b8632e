/*
 * Maps one open flag to a French accessibility text and a chevron angle; the glyph itself never
 * changes.
 */
#include "V5Disclosure.h"

using namespace Qt::StringLiterals;

QString V5Disclosure::accessibilityValue(bool isOpen) { return isOpen ? u"déplié"_s : u"replié"_s; }

double V5Disclosure::chevronDegrees(bool isOpen) { return isOpen ? kOpenChevronDegrees : kClosedChevronDegrees; }

QString V5Disclosure::chevronGlyph() { return QString(QChar(0xE5CF)); }
