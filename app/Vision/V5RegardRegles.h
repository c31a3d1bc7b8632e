#pragma once
// The fixed rules of reading images: which files are images, which places are never opened, how a sample is drawn
// from a long list and which of the words read are worth passing on. Pure; callable from any thread (the sets are
// built once, on first use).

#include "V5RegardImages.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace V5RegardRegles {

const QSet<QString>& extensionsImage();    // lower case, without the dot
const QSet<QString>& classesTextuelles();  // labels that mark an image as carrying text
const QSet<QString>& motsVides();          // words never kept

// False when the path holds one of the excluded fragments anywhere, as given (case-sensitive, not normalised).
bool autorise(const QString& path);

// Up to a third of the largest, up to a third of the most recent, the rest spread evenly over the list; returned
// in input order, each path once. Can hold fewer than `maximum` when the groups overlap.
std::vector<V5ImageCandidate> echantillon(const std::vector<V5ImageCandidate>& candidates, int maximum);

// The most frequent useful words of the lines, lower-cased, at most `maximum`.
QStringList motsUtiles(const QStringList& lines, int maximum);

// The order of tallies shared by words and labels: count first, highest first; equal counts by text, in ascending
// order of Unicode scalar values of the canonically composed forms.
bool vientAvant(const QPair<QString, int>& a, const QPair<QString, int>& b);

}  // namespace V5RegardRegles
