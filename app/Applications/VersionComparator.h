#pragma once
// Orders two version texts the way update feeds mean them: components split at ".", "_", "-" and " " and at each
// change between digits and letters; numbers compare by value, words by their lower-cased text; a number is newer
// than a word ("1.0" > "1.0b1") and than nothing ("1.2.0" > "1.2"), a word is older than nothing ("1.0b" < "1.0").
// Pure; any thread.

#include <QList>
#include <QString>

#include <cstdint>

namespace VersionComparator {

struct Token {
    enum class Kind { num, str };
    Kind kind = Kind::num;
    std::int64_t number = 0;  // num: the run's value; 0 when it does not fit or is not made of ASCII digits
    QString text;             // str: lower-cased, in canonical composition
    friend bool operator==(const Token&, const Token&) = default;

    static Token num(std::int64_t value) { return {Kind::num, value, {}}; }
    static Token str(const QString& value) { return {Kind::str, 0, value}; }
};

enum class Order { ascending, same, descending };  // ascending: the first version is the older

// The components of a version text, walked by user-perceived characters.
QList<Token> tokens(const QString& version);

Order compare(const QString& first, const QString& second);
// The same on texts already split, for callers that compare one text with many.
Order compare(const QList<Token>& first, const QList<Token>& second);

}  // namespace VersionComparator
