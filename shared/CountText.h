#pragma once
// Counts in shown texts. French puts 0 and 1 in the singular ("0 programme suivi", "1 élément", "2 éléments"); every
// count text takes its form from here so that no text decides it on its own.

#include <QString>

#include <cstdint>
#include <optional>

namespace CountText {

// Whether `n` takes the plural: from 2 upwards (and from -2 downwards).
constexpr bool isPlural(std::int64_t n) { return n >= 2 || n <= -2; }

// `singular` or `plural`, chosen for `n`.
inline const QString& form(std::int64_t n, const QString& singular, const QString& plural)
{
    return isPlural(n) ? plural : singular;
}

// "s" for a plural count, else nothing: the ending of a word that takes a plain "s".
inline QString s(std::int64_t n) { return isPlural(n) ? QStringLiteral("s") : QString(); }

// The number and the word that follows it: "0 élément", "3 éléments".
inline QString of(std::int64_t n, const QString& singular, const QString& plural)
{
    return QString::number(n) + u' ' + form(n, singular, plural);
}

// The same for a count that could not be read: "—" before the plural word, never a claim of zero.
inline QString ofRead(std::optional<std::int64_t> n, const QString& singular, const QString& plural)
{
    return n ? of(*n, singular, plural) : QStringLiteral("— ") + plural;
}

}  // namespace CountText
