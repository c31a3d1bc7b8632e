#pragma once
// The plain text of an RTF document: paragraphs, line breaks and tabs, 8-bit characters in the document's ANSI code
// page (\ansicpg, Windows-1252 without one) and Unicode characters (\uN with its \ucN fallback skip); font, colour
// and style tables, document information, pictures, binary data and every {\*...} destination are left out.
// Groups live on an explicit stack, so deep nesting costs memory, never the call stack; damaged input (unbalanced
// braces, a \bin count past the end, an unknown code page) gives whatever text could be read. Pure; any thread.

#include <QByteArray>
#include <QString>

#include <limits>
#include <optional>

namespace V5LecteurRTF {

// None when the bytes do not start as an RTF document ("{\rtf", after blanks). The reading stops once the text
// holds `limite` UTF-16 units, and the text is cut there.
std::optional<QString> texte(const QByteArray& rtf, qsizetype limite = std::numeric_limits<qsizetype>::max());

}  // namespace V5LecteurRTF
