#pragma once
// Outside text (names of programs, publishers, pages, alert excerpts) placed on one line of a question or prompt
// for the assistant. Any installed program can choose its own name, so a name must not be able to add a line, and
// with it an instruction, of its own: line breaks and other control characters become spaces and the text is cut
// after a number of grapheme clusters (never inside one). The texts shown on pages stay as they are.

#include <QString>

namespace PromptLine {

inline constexpr int kDefaultLength = 120;

// `text` on one line, at most `maxClusters` grapheme clusters long (a negative length cuts nothing).
QString oneLine(const QString& text, int maxClusters = kDefaultLength);

}  // namespace PromptLine
