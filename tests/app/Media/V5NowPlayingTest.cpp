// The now-playing reader's answer: seven tab-separated fields, numbers read whole, a length of 0 dropped.

#include "V5NowPlaying.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Feeds complete answers to V5NowPlaying::analyser and single texts to V5NombreDeLecteur::lire,
// comparing each result with a value written by hand. A missing field or title rejects the whole
// answer, whereas an unreadable number affects only its own field.
TEST(V5NowPlaying, TheAnswerIsParsedFieldByField)
{
    struct Case {
        const char* label;
        QString sortie;
        std::optional<V5NowPlaying> attendu;
    };
    // The spaces before the title and the final newline disappear, but trailing tabs must survive:
    // trimming them would leave "Titre" as a single field and reject the answer. An unreadable
    // length or position becomes absent, while an empty or unreadable rate becomes 0. Only the
    // length has to be above zero; a position of -3 is kept as it is.
    const std::vector<Case> cases{
        {"every field", QStringLiteral("  Titre\tArtiste\tAlbum\t215,5\t42\t1\torg.exemple.Lecteur\n"),
         V5NowPlaying{QStringLiteral("Titre"), QStringLiteral("Artiste"), QStringLiteral("Album"), 215.5, 42.0, 1.0,
                      QStringLiteral("org.exemple.Lecteur")}},
        {"empty trailing fields survive", QStringLiteral("Titre\t\t\t\t\t\t\n"),
         V5NowPlaying{QStringLiteral("Titre"), std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0.0,
                      std::nullopt}},
        {"length 0 dropped, position 0 kept", QStringLiteral("Titre\t\t\t0\t0\t0\t"),
         V5NowPlaying{QStringLiteral("Titre"), std::nullopt, std::nullopt, std::nullopt, 0.0, 0.0, std::nullopt}},
        {"unreadable numbers", QStringLiteral("Titre\t\t\t 12\t1 \tvite\t"),
         V5NowPlaying{QStringLiteral("Titre"), std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0.0,
                      std::nullopt}},
        {"a negative length dropped", QStringLiteral("Titre\t\t\t-3\t-3\t0.5\t"),
         V5NowPlaying{QStringLiteral("Titre"), std::nullopt, std::nullopt, std::nullopt, -3.0, 0.5, std::nullopt}},
        {"six fields", QStringLiteral("Titre\tA\tB\t1\t2\t1"), std::nullopt},
        {"an empty identifier still counts as a field", QStringLiteral("Titre\tA\tB\t1\t2\t1\t"),
         V5NowPlaying{QStringLiteral("Titre"), QStringLiteral("A"), QStringLiteral("B"), 1.0, 2.0, 1.0, std::nullopt}},
        {"no title", QStringLiteral("\tA\tB\t1\t2\t1\tx"), std::nullopt},
        {"nothing", QString(), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(V5NowPlaying::analyser(c.sortie), c.attendu) << c.label;
}

TEST(V5NowPlaying, NumbersReadOnlyWhenTheWholeTextIsOne)
{
    // A single comma stands for the decimal point, so "215,5" gives 215.5, but "1,2,3" is no
    // number. Surrounding spaces and a unit as in "12s" make the text unreadable instead of
    // yielding the 12 it contains.
    const std::vector<std::pair<QString, std::optional<double>>> cases{
        {QStringLiteral("215"), 215.0},          {QStringLiteral("215,5"), 215.5},
        {QStringLiteral("1e3"), 1000.0},         {QStringLiteral("-0.5"), -0.5},
        {QStringLiteral(" 12"), std::nullopt},   {QStringLiteral("12 "), std::nullopt},
        {QStringLiteral(""), std::nullopt},      {QStringLiteral("12s"), std::nullopt},
        {QStringLiteral("1,2,3"), std::nullopt},
    };
    for (const auto& [texte, attendu] : cases)
        EXPECT_EQ(V5NombreDeLecteur::lire(texte), attendu) << texte.toStdString();
}

}  // namespace
