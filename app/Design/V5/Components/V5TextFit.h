#pragma once
// One line of text made to fit a width by a cut in its middle that falls between words: "S’active avec … ou
// SELinux, en administrateur" rather than "S’active ave…rmor ou SELinux". A name of one word, or a width too short
// for a word at each end, is cut between characters as Qt's middle elision does. Pure (reads font metrics).

#include <QFont>
#include <QString>

namespace V5TextFit {
// The text itself when it fits `width` (logical pixels) in `font`; else as many whole words from both ends as fit
// around " … ", the head never shorter than the tail by more than a word; else Qt's middle elision.
QString middleAtWords(const QString& text, const QFont& font, double width);
}  // namespace V5TextFit
