#pragma once
// The copy of a French text that keyword lists are compared with: accents dropped, lower case, and the typographic
// apostrophe made straight so "l’app" and "l'app" read alike. Written once; every keyword reader uses it.

#include <QString>

namespace AITextFolding {

// Diacritics removed (canonical decomposition, combining marks dropped), then lower-cased. A precomposed letter
// stays one character, so positions found in the folded copy hold in the typed text.
QString withoutDiacritics(const QString& text);

// withoutDiacritics(), with every ’ replaced by '.
QString folded(const QString& text);

}  // namespace AITextFolding
