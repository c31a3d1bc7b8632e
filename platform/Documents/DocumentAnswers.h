#pragma once
// What the document reader's child program writes on its standard output, and the reading of it back: a list of
// page texts or one picture. A reading back takes the answer whole or not at all: a child stopped while it wrote,
// or one that wrote anything else, gave no answer.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>
#include <string_view>
#include <vector>

namespace DocumentAnswers {

// The child's exit status when the file is not a document of the kind asked (or cannot be read as one); 0 with an
// answer; anything else, or a signal, when it went past its limits or broke.
inline constexpr int kRefusedStatus = 3;
// The largest side of a picture an answer carries.
inline constexpr int kLargestSide = 16384;

using Pages = std::vector<std::optional<QString>>;

QByteArray pages(const Pages& pages);
std::optional<Pages> readPages(std::string_view bytes);

// A picture reduced for analysis, at most this many pixels on its longer side, with the facts of the file it came
// from.
inline constexpr int kLongestReducedSide = 1024;
struct Reduction {
    QImage image;
    QSize originalSize;
    bool hasCameraMake = false;
};

// A picture keeps its pixel format when it is one without a colour table; any other is carried as ARGB32.
QByteArray picture(const QImage& image);
std::optional<QImage> readPicture(std::string_view bytes);

// The reduced picture's answer, then its stored size and camera fact.
QByteArray reduction(const Reduction& reduction);
std::optional<Reduction> readReduction(std::string_view bytes);

}  // namespace DocumentAnswers
