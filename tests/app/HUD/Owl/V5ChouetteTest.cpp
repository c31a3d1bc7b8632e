/*
 * Checks the steps that take a user's text to a prompt and bring the answer back: language
 * detection picks a translation target, trimming fits the text to a budget, the prompt wraps it in
 * rules, and a receiver paces the pieces that return. Most groups are a table of named rows run
 * through one parameterised test, so a new case is usually one more row. Lengths are counted in
 * user-perceived characters, not UTF-16 code units, and the expected numbers depend on that. A
 * fake recogniser serves the detection tests, while the target tests use the system's own.
 */
#include "V5Chouette.h"

#include "FakeLanguageIdentification.h"
#include "Language/LanguageIdentification.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace Qt::StringLiterals;
using V5TexteDeLaChouette::Rognage;

namespace {

// --- Language detection and the translation target ---

TEST(V5BasculeDeLangue, ElevenCharactersAreNeverGivenALanguageTwelveAre)
{
    // The fake would answer German with 0.9 for whatever it is asked, so a nullopt below can only
    // come from the length rule.
    FakeLanguageIdentification recogniser(LanguageGuess{u"de"_s, 0.9});
    // The raw string has 15 code units but 11 characters once the outer white space is gone, so
    // trimming has to come before counting.
    EXPECT_EQ(V5BasculeDeLangue::detecter(u"  abcdefghijk \n"_s, recogniser), std::nullopt);
    // An empty list shows that short text is turned away before the recogniser is called, not that
    // its answer is thrown away afterwards.
    EXPECT_TRUE(recogniser.asked().isEmpty());
    // A letter with a combining accent is one character: this is eleven.
    EXPECT_EQ(V5BasculeDeLangue::detecter(u"abcdefghije\u0301"_s, recogniser), std::nullopt);
    EXPECT_TRUE(recogniser.asked().isEmpty());

    EXPECT_EQ(V5BasculeDeLangue::detecter(u"  abcdefghijkl \n"_s, recogniser), u"de"_s);
    // The recogniser receives the trimmed text, the same string whose length was measured.
    EXPECT_EQ(recogniser.asked(), QStringList{u"abcdefghijkl"_s});
}

TEST(V5BasculeDeLangue, AGuessHoldingLessThanHalfTheTextIsNoLanguage)
{
    // Longer than twelve characters, so the length rule lets it through and the share alone
    // decides the results below.
    const QString text = u"un texte assez long"_s;
    // The limit is inclusive: a share of exactly 0.5 is accepted and 0.49 is not.
    EXPECT_EQ(V5BasculeDeLangue::detecter(text, FakeLanguageIdentification(LanguageGuess{u"fr"_s, 0.5})), u"fr"_s);
    EXPECT_EQ(V5BasculeDeLangue::detecter(text, FakeLanguageIdentification(LanguageGuess{u"fr"_s, 0.49})),
              std::nullopt);
    EXPECT_EQ(V5BasculeDeLangue::detecter(text, FakeLanguageIdentification(std::nullopt)), std::nullopt);
}

struct TargetCase {
    const char* name;
    // Empty means the user made no choice, and the target is then derived from the detected
    // language.
    std::optional<V5LangueCible> chosen;
    const char16_t* text;
    V5LangueCible expected;
};
// Without a choice, French text goes to English and the rest goes to French. "Bonjour" has 7
// characters, below the twelve needed for detection, so it counts as text of no known language and
// gets French although it is French. A chosen language overrides detection, even on text that
// would otherwise go to English.
const TargetCase kTargetCases[] = {
    {"french_goes_to_english", std::nullopt,
     u"Le rapport annuel montre que les ventes ont augmenté dans toutes les régions du pays cette année.",
     V5LangueCible::anglais},
    {"german_goes_to_french", std::nullopt,
     u"Der Jahresbericht zeigt, dass der Umsatz in allen Regionen des Landes in diesem Jahr gestiegen ist.",
     V5LangueCible::francais},
    {"short_text_goes_to_french", std::nullopt, u"Bonjour", V5LangueCible::francais},
    {"chosen_language_wins", V5LangueCible::espagnol,
     u"Le rapport annuel montre que les ventes ont augmenté dans toutes les régions du pays cette année.",
     V5LangueCible::espagnol},
};
class TranslationTarget : public testing::TestWithParam<TargetCase> {};
TEST_P(TranslationTarget, WithThisSystemsRecogniser)
{
    const TargetCase& c = GetParam();
    EXPECT_EQ(V5BasculeDeLangue::cible(c.chosen, QString::fromUtf16(c.text), systemLanguageIdentification()),
              c.expected);
}
// The row name becomes part of the test name, so it must be unique in its table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(V5BasculeDeLangue, TranslationTarget, testing::ValuesIn(kTargetCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Trimming ---

// 20,000 "x" with separators written over them at the given character positions.
QString textWith(const std::vector<std::pair<int, QString>>& separators)
{
    // Each separator replaces as many characters as it has itself, so the length stays 20,000 and
    // the positions of the other separators do not shift.
    QString text(20'000, u'x');
    for (const auto& [position, separator] : separators) text.replace(position, separator.size(), separator);
    return text;
}

struct CutCase {
    const char* name;
    std::vector<std::pair<int, QString>> separators;
    // Also the position of the separator that was chosen, because the kept part ends just before
    // it.
    int cut;  // characters kept
};
// With a budget of 12,000 the floor is 7,200, three fifths of it, and a separator counts only when
// it starts beyond that. The kinds are tried in order: paragraph break, line break, full stop with
// space, space. The first kind with a match past the floor wins, at its last occurrence, so a
// paragraph break at 7,500 beats a line break at 11,000. If no kind matches, all 12,000 characters
// are kept.
const CutCase kCutCases[] = {
    {"paragraph_break_after_the_floor", {{8'000, u"\n\n"_s}}, 8'000},
    {"paragraph_break_before_the_floor_then_line_break", {{7'000, u"\n\n"_s}, {9'000, u"\n"_s}}, 9'000},
    {"then_full_stop_and_space", {{7'000, u"\n\n"_s}, {9'500, u". "_s}}, 9'500},
    {"then_space", {{7'000, u"\n\n"_s}, {9'900, u" "_s}}, 9'900},
    {"then_whole_head", {{7'000, u"\n\n"_s}}, 12'000},
    {"a_separator_on_the_floor_is_not_after_it", {{7'200, u"\n"_s}}, 12'000},
    {"one_past_the_floor_is", {{7'201, u"\n"_s}}, 7'201},
    {"paragraph_break_wins_over_a_later_line_break", {{7'500, u"\n\n"_s}, {11'000, u"\n"_s}}, 7'500},
    {"only_the_last_paragraph_break_counts", {{8'000, u"\n\n"_s}, {7'100, u"\n\n"_s}, {11'998, u"\n\n"_s}}, 11'998},
};
class TrimmingCuts : public testing::TestWithParam<CutCase> {};
TEST_P(TrimmingCuts, TwentyThousandCharactersToTwelveThousand)
{
    const QString text = textWith(GetParam().separators);
    const Rognage r = V5TexteDeLaChouette::rogner(text, 12'000);
    // The separator itself is dropped: with ". " at 9,500 the text stops at character 9,499,
    // before the full stop.
    EXPECT_EQ(r.texte, text.left(GetParam().cut));
    EXPECT_TRUE(r.rogne);
    // The count read is what remains after the cut, not the budget that was allowed.
    EXPECT_EQ(r.caracteresLus, GetParam().cut);
    EXPECT_EQ(r.caracteresTotal, 20'000);
}
INSTANTIATE_TEST_SUITE_P(V5TexteDeLaChouette, TrimmingCuts, testing::ValuesIn(kCutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(V5TexteDeLaChouette, BudgetsAndFloorCountUserPerceivedCharacters)
{
    // 20,000 "é" written as e + combining acute: 40,000 code units, 20,000 characters.
    QString text;
    // Two code units per character make a count in code units visible: it would report 40,000 and
    // cut in the wrong place.
    for (int i = 0; i < 20'000; ++i) text += u"e\u0301"_s;
    // Character 8,000 starts at code unit 16,000. The four units replaced are two accented
    // letters, and two line breaks take their place, so the total stays at 20,000 characters
    // although the string is two units shorter.
    text.replace(2 * 8'000, 4, u"\n\n"_s);  // the paragraph break at character 8,000
    const Rognage r = V5TexteDeLaChouette::rogner(text, 12'000);
    EXPECT_EQ(r.caracteresTotal, 20'000);
    EXPECT_EQ(r.caracteresLus, 8'000);
    // 16,000 code units are the 8,000 characters before the break, and 8,000 of 20,000 gives the
    // 40 % in the sentence.
    EXPECT_EQ(r.texte, text.left(16'000));
    EXPECT_EQ(r.phrase(), u"Début du document seulement — 40 % lus"_s);

    // Each emoji is a surrogate pair, so a budget of 3 must keep six code units and never split a
    // pair.
    const Rognage emoji = V5TexteDeLaChouette::rogner(u"😀😀😀😀😀"_s, 3);
    EXPECT_EQ(emoji, (Rognage{u"😀😀😀"_s, true, 3, 5}));
}

struct TrimCase {
    const char* name;
    const char16_t* input;
    int budget;
    Rognage expected;
    // Empty when nothing was cut, since the sentence exists only to announce a partial reading.
    std::optional<QString> phrase;
};
// Outer white space goes before counting, so "  court \n" has 5 characters in total. A zero or
// negative budget keeps nothing, yet the sentence says 1 %, its lowest figure. Percentages round
// to the nearest whole, halves upwards: 1 of 8 is 12.5 and gives 13. In the last row the first 10
// characters are "aaaaaaa bb"; the cut falls at the space, leaving 7 of 18, or 39 %.
const TrimCase kTrimCases[] = {
    {"short_input_whole", u"  court \n", 4'000, {u"court"_s, false, 5, 5}, std::nullopt},
    {"budget_zero", u"du texte", 0, {QString(), true, 0, 8}, u"Début du document seulement — 1 % lus"_s},
    {"negative_budget", u"du texte", -3, {QString(), true, 0, 8}, u"Début du document seulement — 1 % lus"_s},
    {"budget_zero_empty_input", u" \n ", 0, {QString(), false, 0, 0}, std::nullopt},
    {"budget_equal_to_length", u"abcdefgh", 8, {u"abcdefgh"_s, false, 8, 8}, std::nullopt},
    {"half_percent_rounds_up", u"abcdefgh", 1, {u"a"_s, true, 1, 8}, u"Début du document seulement — 13 % lus"_s},
    {"cut_at_a_space_trims_the_kept_part",
     u"aaaaaaa bbbbbbbbbb",
     10,
     {u"aaaaaaa"_s, true, 7, 18},
     u"Début du document seulement — 39 % lus"_s},
};
class Trimming : public testing::TestWithParam<TrimCase> {};
TEST_P(Trimming, ResultAndSentence)
{
    const Rognage r = V5TexteDeLaChouette::rogner(QString::fromUtf16(GetParam().input), GetParam().budget);
    EXPECT_EQ(r, GetParam().expected);
    EXPECT_EQ(r.phrase(), GetParam().phrase);
}
INSTANTIATE_TEST_SUITE_P(V5TexteDeLaChouette, Trimming, testing::ValuesIn(kTrimCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(V5TexteDeLaChouette, EmojiAndCombiningAccentCountOnce)
{
    EXPECT_EQ(V5TexteDeLaChouette::caracteres(u"😀"_s), 1);
    EXPECT_EQ(V5TexteDeLaChouette::caracteres(u"e\u0301"_s), 1);
    // A flag is two regional indicators, four code units in all, and still counts once.
    EXPECT_EQ(V5TexteDeLaChouette::caracteres(u"🇫🇷"_s), 1);
    EXPECT_EQ(V5TexteDeLaChouette::caracteres(u"café 😀"_s), 6);
    EXPECT_EQ(V5TexteDeLaChouette::caracteres(QString()), 0);
}

// --- Answer budget and receiver ---

struct TokenCase {
    const char* name;
    V5GesteDeLaChouette geste;
    int characters;
    int tokens;
};
// The translation rows fit characters divided by 2.4, rounded down and held between 256 and 2,000:
// 1,000 gives 416, 700 gives 291, and 10,000 would give 4,166 but stops at 2,000. Zero and
// negative counts land on the lower bound. A summary gets 400 whatever the length.
const TokenCase kTokenCases[] = {
    {"translation_of_nothing", V5GesteDeLaChouette::traduire, 0, 256},
    {"translation_of_1000", V5GesteDeLaChouette::traduire, 1'000, 416},
    {"translation_of_700_truncates", V5GesteDeLaChouette::traduire, 700, 291},
    {"translation_of_10000", V5GesteDeLaChouette::traduire, 10'000, 2'000},
    {"translation_of_negative_count", V5GesteDeLaChouette::traduire, -5, 256},
    {"summary_short", V5GesteDeLaChouette::resumer, 5, 400},
    {"summary_long", V5GesteDeLaChouette::resumer, 12'000, 400},
};
class AnswerBudget : public testing::TestWithParam<TokenCase> {};
TEST_P(AnswerBudget, Tokens)
{
    EXPECT_EQ(V5ChouettePrompt::maxJetons(GetParam().geste, GetParam().characters), GetParam().tokens);
}
INSTANTIATE_TEST_SUITE_P(V5ChouettePrompt, AnswerBudget, testing::ValuesIn(kTokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(V5RecepteurDeJetons, ReleasesTheFirstPieceThenAtMostEveryCadence)
{
    const Date start = Date::fromUnix(1'700'000'000);
    // Times are passed in as offsets from a fixed start, so the pacing is tested without waiting
    // on a real clock.
    const auto at = [&](double seconds) { return Date(start.secondsSinceReference() + seconds); };
    V5RecepteurDeJetons receiver(V5RecepteurDeJetons::kCadenceSecondes);
    EXPECT_EQ(receiver.ajouter(u"Le "_s, at(0)), u"Le "_s);
    EXPECT_EQ(receiver.ajouter(u"rapport "_s, at(0.05)), std::nullopt);
    // A release carries the whole text so far, including the piece held back at 0.05, so the
    // caller replaces what it shows instead of appending.
    EXPECT_EQ(receiver.ajouter(u"dit"_s, at(0.09)), u"Le rapport dit"_s);
    EXPECT_EQ(receiver.ajouter(u"."_s, at(0.12)), std::nullopt);             // 0.03 s after the last release
    // The wait runs from the last release at 0.09, which makes the cadence 0.08 s. An empty piece
    // adds no text but still lets the held full stop out.
    EXPECT_EQ(receiver.ajouter(QString(), at(0.17)), u"Le rapport dit."_s);  // exactly one cadence later
}

// --- Instructions ---

TEST(V5ChouettePrompt, SummaryInstructionWithAndWithoutTheTrimmedRule)
{
    const V5DemandeALaChouette demande{V5GesteDeLaChouette::resumer, u"rapport.pdf"_s, u"Ligne un\nLigne deux"_s};
    const QString head = u"Résume le document ci-dessous en français.\n"
                         u"\n"
                         u"Règles :\n"
                         u"- cinq points au maximum, un par ligne, chacun commençant par « — » ;\n"
                         u"- pas d’introduction, pas de conclusion, pas de titre ;\n"
                         u"- n’invente rien : ce que le document ne dit pas, tu ne le dis pas.\n"_s;
    const QString tail = u"\n"
                         u"Document « rapport.pdf » :\n"
                         u"\"\"\"\n"
                         u"Ligne un\nLigne deux\n"
                         u"\"\"\""_s;
    // The target is ignored for a summary.
    EXPECT_EQ(V5ChouettePrompt::pour(demande, V5LangueCible::allemand, false), head + tail);
    // The extra rule goes in as the last bullet, between the other rules and the blank line that
    // opens the document part.
    EXPECT_EQ(V5ChouettePrompt::pour(demande, V5LangueCible::francais, true),
              head + u"- tu ne reçois que le DÉBUT du document : ne conclus pas sur l’ensemble.\n"_s + tail);
}

TEST(V5ChouettePrompt, TranslationInstructionNamesTheTargetAndIgnoresTrimming)
{
    const V5DemandeALaChouette demande{V5GesteDeLaChouette::traduire, u"Texte collé"_s, u"Good morning."_s};
    const QString expected = u"Traduis le texte ci-dessous en français.\n"
                             u"\n"
                             u"Règles :\n"
                             u"- rends uniquement la traduction, sans commentaire et sans guillemets autour ;\n"
                             u"- garde les paragraphes, les listes et la ponctuation ;\n"
                             u"- ne résume pas, ne complète pas, n’explique pas.\n"
                             u"\n"
                             u"Texte :\n"
                             u"\"\"\"\n"
                             u"Good morning.\n"
                             u"\"\"\""_s;
    EXPECT_EQ(V5ChouettePrompt::pour(demande, V5LangueCible::francais, false), expected);
    // The trimmed flag changes nothing for a translation, and the title "Texte collé" does not
    // appear in the prompt either.
    EXPECT_EQ(V5ChouettePrompt::pour(demande, V5LangueCible::francais, true), expected);
    EXPECT_TRUE(V5ChouettePrompt::pour(demande, V5LangueCible::portugais, false)
                    .startsWith(u"Traduis le texte ci-dessous en portugais.\n"_s));
}

// --- Vocabulary ---

struct DetailCase {
    const char* name;
    V5MatiereDeLaChouette matiere;
    const char16_t* precision;
};
// The extension is shown in capitals, and a leading dot alone does not make one. Words are runs
// between spaces, tabs or line breaks, so a double line break adds no empty word. Zero takes the
// singular, as French does.
const DetailCase kDetailCases[] = {
    {"pdf_file", V5MatiereDeLaChouette::fichier(QUrl::fromLocalFile(u"/tmp/Rapport.pdf"_s)), u"PDF · prêt à lire"},
    {"file_without_extension", V5MatiereDeLaChouette::fichier(QUrl::fromLocalFile(u"/tmp/LISEZMOI"_s)), u"prêt à lire"},
    {"hidden_file_has_no_extension", V5MatiereDeLaChouette::fichier(QUrl::fromLocalFile(u"/tmp/.notes"_s)),
     u"prêt à lire"},
    {"no_word", V5MatiereDeLaChouette::deTexte(u" \n\t "_s), u"0 mot"},
    {"one_word", V5MatiereDeLaChouette::deTexte(u"  bonjour\n"_s), u"1 mot"},
    {"twelve_words",
     V5MatiereDeLaChouette::deTexte(u"un deux\ttrois\n\nquatre cinq six sept huit neuf dix onze douze"_s), u"12 mots"},
    {"nothing", V5MatiereDeLaChouette::aucune(), u""},
};
class SourceDetail : public testing::TestWithParam<DetailCase> {};
TEST_P(SourceDetail, Precision) { EXPECT_EQ(GetParam().matiere.precision(), QString::fromUtf16(GetParam().precision)); }
INSTANTIATE_TEST_SUITE_P(V5MatiereDeLaChouette, SourceDetail, testing::ValuesIn(kDetailCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(V5ChouetteVocabulary, RawValuesAndNamesInCaseOrder)
{
    QStringList raws, names;
    for (const V5LangueCible langue : V5LanguesCibles::toutes) {
        raws << V5LanguesCibles::rawValue(langue);
        names << V5LanguesCibles::nom(langue);
        EXPECT_EQ(V5LanguesCibles::fromRawValue(V5LanguesCibles::rawValue(langue)), langue);
    }
    // Raw values are plain ASCII while names carry the cedilla. Both the spelling and the order
    // are fixed here, so reordering the cases fails this test.
    EXPECT_EQ(raws.join(u','), u"francais,anglais,espagnol,allemand,italien,portugais"_s);
    EXPECT_EQ(names.join(u','), u"français,anglais,espagnol,allemand,italien,portugais"_s);
    // The lookup is exact: a capital letter or a missing final "r" gives no value instead of a
    // near match.
    EXPECT_EQ(V5LanguesCibles::fromRawValue(u"Francais"_s), std::nullopt);
    EXPECT_EQ(V5GestesDeLaChouette::fromRawValue(u"traduire"_s), V5GesteDeLaChouette::traduire);
    EXPECT_EQ(V5GestesDeLaChouette::fromRawValue(u"resume"_s), std::nullopt);
    // States compare by kind and by text: the same kind with other text differs, and so does the
    // same text under another kind.
    EXPECT_NE(V5EtatDeLaChouette::echec(u"a"_s), V5EtatDeLaChouette::echec(u"b"_s));
    EXPECT_NE(V5EtatDeLaChouette::reponse(u"a"_s), V5EtatDeLaChouette::reflexion(u"a"_s));
    EXPECT_EQ(V5TexteDeLaChouette::budget(V5GesteDeLaChouette::resumer), 12'000);
    EXPECT_EQ(V5TexteDeLaChouette::budget(V5GesteDeLaChouette::traduire), 4'000);
}

}  // namespace
