/*
 * Checks the rules that pick which images of a folder are looked at, which words of their text are
 * kept, and how a V5RegardImages result is put into French sentences and compared. Candidates are
 * built with their index as the file name, so a sample can be read back as a list of integers and
 * compared with a selection worked out by hand. The sampling tests follow three steps in order:
 * the largest, the newest, then evenly spaced positions until the maximum is reached. Most of the
 * remaining cases are tables of inputs placed on either side of a limit.
 */
#include "Vision/V5RegardRegles.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The index lives only in the file name, where indices() finds it again. Size and date default to
// equal values, so a test that varies one of them leaves the other as a tie.
V5ImageCandidate candidate(int index, std::int64_t bytes = 1000, std::optional<Date> modified = Date(1000))
{
    return {u"/Users/a/Pictures/%1.jpg"_s.arg(index), bytes, modified};
}

std::vector<int> indices(const std::vector<V5ImageCandidate>& sample)
{
    std::vector<int> found;
    // For "/Users/a/Pictures/57.jpg", the last section after '/' is "57.jpg" and the first section
    // before '.' is "57", which gives 57. A path without a leading number would give 0 and pass
    // for candidate 0.
    for (const auto& c : sample) found.push_back(c.path.section(u'/', -1).section(u'.', 0, 0).toInt());
    return found;
}

}  // namespace

TEST(V5RegardRegles, ConstantSetsHoldTheirWords)
{
    EXPECT_EQ(V5RegardRegles::extensionsImage().size(), 10);
    EXPECT_TRUE(V5RegardRegles::extensionsImage().contains(u"webp"_s));
    EXPECT_EQ(V5RegardRegles::classesTextuelles().size(), 12);
    EXPECT_TRUE(V5RegardRegles::classesTextuelles().contains(u"receipt"_s));
    EXPECT_EQ(V5RegardRegles::motsVides().size(), 37);
    EXPECT_TRUE(V5RegardRegles::motsVides().contains(u"être"_s));
}

TEST(V5RegardRegles, PathFilterTestsFragmentsAsGiven)
{
    const std::pair<QString, bool> cases[] = {
        {u"/home/a/.cache/thumbnails/large/x.png"_s, false},
        {u"/home/a/Documents/.config/old"_s, false},  // a fragment anywhere
        {u"/home/a/.local/share/Trash/files/x.jpg"_s, false},
        {u"/home/a/.var/app/org.gimp.GIMP/config/x.png"_s, false},
        {u"/media/a/Disque/.Trash-1000/files/x.jpg"_s, false},
        {u"/.snapshots/12/snapshot/home/a/x.png"_s, false},
        {u"/usr/share/backgrounds/x.jpg"_s, false},
        {u"/var/lib/flatpak/app/x/icon.png"_s, false},
        {u"/tmp/x.png"_s, false},
        {u"/run/user/1000/x.png"_s, false},
        {u"/usr"_s, true},  // no separator after the name
        {u"/home/a/Images"_s, true},
        {u"/home/a/.local/bin"_s, true},
        {u"/media/a/Disque/Photos"_s, true},
        {u"/home/a/.CACHE/x"_s, true},  // another letter case
    };
    for (const auto& [path, allowed] : cases) EXPECT_EQ(V5RegardRegles::autorise(path), allowed) << path.toStdString();
}

TEST(V5RegardRegles, SampleOfAShortListIsTheList)
{
    std::vector<V5ImageCandidate> list;
    for (int i = 0; i < 24; ++i) list.push_back(candidate(i, 1000 + i));
    // A list exactly as long as the maximum comes back whole and in input order, although its
    // sizes rise with the index and a ranking by size would reverse it.
    EXPECT_EQ(V5RegardRegles::echantillon(list, 24), list);

    // One candidate over the maximum starts the real selection. Only the size limit and the input
    // order are asserted here; the tests below pin the exact choice.
    list.push_back(candidate(24));
    const auto sample = V5RegardRegles::echantillon(list, 24);
    EXPECT_LE(sample.size(), 24u);
    const auto order = indices(sample);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
}

TEST(V5RegardRegles, SampleOfAHundredTakesLargestNewestAndSpread)
{
    // Largest: 90..97 (sizes fall elsewhere); newest: 50..57; spread over the rest every 100 / 8 = 12 positions.
    std::vector<V5ImageCandidate> list;
    for (int i = 0; i < 100; ++i) {
        const std::int64_t bytes = i >= 90 && i < 98 ? 1'000'000 + i : 100;
        const Date date = i >= 50 && i < 58 ? Date(5000 + i) : Date(1000);
        list.push_back(candidate(i, bytes, date));
    }
    // The two groups take 16 places and leave 8. The walk from 0 in steps of 12 finds eight new
    // positions, 0 to 84, so the sample is full before it reaches 96, which the largest had
    // already taken.
    const auto sample = V5RegardRegles::echantillon(list, 24);
    EXPECT_EQ(indices(sample), (std::vector<int>{0,  12, 24, 36, 48, 50, 51, 52, 53, 54, 55, 56,
                                                 57, 60, 72, 84, 90, 91, 92, 93, 94, 95, 96, 97}));
}

TEST(V5RegardRegles, CandidateInBothGroupsIsChosenOnceLeavingAPlaceToTheSpread)
{
    // Maximum 6: third 2. Item 5 is both the largest and the newest; the other largest is 4, the other newest 3.
    std::vector<V5ImageCandidate> list;
    // Both rankings are clear: sizes 900 and 800 go to items 5 and 4, dates 90 and 80 to items 5
    // and 3. The other items tie at size 10, and at date 1 apart from item 4's place in the size
    // ranking.
    for (int i = 0; i < 10; ++i)
        list.push_back(candidate(i, i == 5 ? 900 : (i == 4 ? 800 : 10), Date(i == 5 ? 90 : (i == 3 ? 80 : 1))));
    // Chosen {5, 4, 3}; remaining 3, step 10 / 3 = 3: positions 0, 3 (already), 6, then 9 (full at 6 items).
    EXPECT_EQ(indices(V5RegardRegles::echantillon(list, 6)), (std::vector<int>{0, 3, 4, 5, 6, 9}));
}

TEST(V5RegardRegles, UndatedCandidatesComeLastAmongTheNewest)
{
    std::vector<V5ImageCandidate> list;
    for (int i = 0; i < 9; ++i) list.push_back(candidate(i, 10, i == 8 ? std::optional<Date>(Date(5)) : std::nullopt));
    // Largest (all equal): 0; newest: 8 first, then 0 (undated in input order); spread fills from position 0.
    EXPECT_EQ(indices(V5RegardRegles::echantillon(list, 3)), (std::vector<int>{0, 8}));

    std::vector<V5ImageCandidate> undated;
    for (int i = 0; i < 9; ++i) undated.push_back(candidate(i, i == 7 ? 99 : 10, std::nullopt));
    // Largest: 7; newest with no date at all: the first in input order, 0; spread: step 9 / 1 = 9, position 0.
    EXPECT_EQ(indices(V5RegardRegles::echantillon(undated, 3)), (std::vector<int>{0, 7}));
}

TEST(V5RegardRegles, UsefulWordsDropNumbersShortWordsAndStopWords)
{
    // Words come back in lower case, once each, and equal counts are ordered by code point. EUR,
    // with three letters, goes while the four-letter "prix" and "mots" stay. The share of digits
    // decides for mixed words: AB12CD34 has 4 of 8 and is dropped, ABC12DEF has 2 of 8 and is
    // kept.
    const std::pair<QStringList, QStringList> cases[] = {
        {{u"Facture N°2024-0157 du 12/03 : TOTAL 1450 EUR"_s}, {u"facture"_s, u"total"_s}},
        {{u"Réf2023 AB12CD34 ABC12DEF"_s}, {u"abc12def"_s}},
        {{u"Cette AVEC https Votre"_s}, {}},
        {{u"prix/unité"_s}, {u"prix"_s, u"unité"_s}},
        {{u"zèbre éclat zèbre éclat"_s}, {u"zèbre"_s, u"éclat"_s}},  // equal counts: é (U+00E9) after z
        {{u"abcdefghijklmnopqrstuvwxy abcdefghijklmnopqrstuvwx"_s}, {u"abcdefghijklmnopqrstuvwx"_s}},  // 25 too long
        {{u"a1b2 ab1c2"_s}, {u"ab1c2"_s}},  // half numbers dropped, less than half kept
        {{u"Quatre 日本語文 mots"_s}, {u"mots"_s, u"quatre"_s, u"日本語文"_s}},  // code-point order
        {{}, {}},
    };
    for (const auto& [lines, expected] : cases)
        EXPECT_EQ(V5RegardRegles::motsUtiles(lines, 8), expected) << lines.join(u" | "_s).toStdString();
}

TEST(V5RegardRegles, UsefulWordsKeepTheMostFrequent)
{
    QStringList lines;
    for (int word = 0; word < 20; ++word) {
        // The word with letter a + n is pushed n + 1 times, so no two counts are equal and the
        // order rests on frequency alone. The eight kept have counts 20 down to 13, which are the
        // letters t down to m.
        for (int times = 0; times <= word; ++times) lines.push_back(u"mot%1x"_s.arg(QChar(u'a' + word)));
    }
    const QStringList words = V5RegardRegles::motsUtiles(lines, 8);
    ASSERT_EQ(words.size(), 8);
    EXPECT_EQ(words.front(), u"mottx"_s);  // 20 times
    EXPECT_EQ(words.back(), u"motmx"_s);   // 13 times
}

TEST(V5RegardImages, SentencesOfTheWorkedExample)
{
    const V5RegardImages result{.examinees = 3,
                                .total = 10,
                                .classes = {{u"document"_s, 3}, {u"screenshot"_s, 2}},
                                .mots = {u"facture"_s, u"total"_s},
                                .avecVisage = 1,
                                .lues = 2,
                                .interrompu = true};
    EXPECT_EQ(
        result.enPhrases(),
        (QStringList{
            u"Orvanel a ouvert les images elles-mêmes : 3 de ses 10 images ont été regardées (regard écourté par le temps)."_s,
            u"Ce que l’analyse d’image y reconnaît : document (3), screenshot (2)."_s,
            u"1 image porte au moins un visage (compté, jamais identifié)."_s,
            u"Mots lus sur 2 de ces images : facture, total."_s}));
}

TEST(V5RegardImages, SentencesFollowTheCounts)
{
    EXPECT_TRUE(V5RegardImages{}.enPhrases().isEmpty());
    // With no image examined there is no sentence at all, even if words and faces are filled in.
    EXPECT_TRUE(
        (V5RegardImages{.examinees = 0, .total = 4, .mots = {u"facture"_s}, .avecVisage = 2}.enPhrases().isEmpty()));

    // When the number examined equals the total, the "N de" part disappears. The verb agrees with
    // the number examined, so 1 of 4 stays singular although "images" is plural.
    EXPECT_EQ((V5RegardImages{.examinees = 1, .total = 1}.enPhrases()),
              QStringList{u"Orvanel a ouvert les images elles-mêmes : ses 1 image a été regardée."_s});
    EXPECT_EQ((V5RegardImages{.examinees = 1, .total = 4}.enPhrases()),
              QStringList{u"Orvanel a ouvert les images elles-mêmes : 1 de ses 4 images a été regardée."_s});
    EXPECT_EQ((V5RegardImages{.examinees = 2, .total = 4}.enPhrases()),
              QStringList{u"Orvanel a ouvert les images elles-mêmes : 2 de ses 4 images ont été regardées."_s});
    EXPECT_EQ((V5RegardImages{.examinees = 3, .total = 3}.enPhrases()),
              QStringList{u"Orvanel a ouvert les images elles-mêmes : ses 3 images ont été regardées."_s});

    // Seven labels are given and five are written, in the order they are stored. The sentence
    // about words depends on the words being present: it appears even with a count of 0 images
    // read.
    V5RegardImages many{.examinees = 12, .total = 12, .avecVisage = 2, .lues = 0};
    for (int i = 0; i < 7; ++i) many.classes.push_back({u"c%1"_s.arg(i), 9 - i});
    many.mots = {u"facture"_s};
    const QStringList sentences = many.enPhrases();
    ASSERT_EQ(sentences.size(), 4);
    EXPECT_EQ(sentences[1], u"Ce que l’analyse d’image y reconnaît : c0 (9), c1 (8), c2 (7), c3 (6), c4 (5)."_s);
    EXPECT_EQ(sentences[2], u"2 images portent au moins un visage (compté, jamais identifié)."_s);
    EXPECT_EQ(sentences[3], u"Mots lus sur 0 de ces images : facture."_s);
}

TEST(V5RegardImages, EqualityIgnoresCountsOfLabelsFacesTextAndInterruption)
{
    const V5RegardImages a{.examinees = 2, .total = 5, .classes = {{u"text"_s, 2}}, .mots = {u"facture"_s}};
    V5RegardImages b = a;
    // Everything changed up to the first comparison is a count or the interruption flag, which
    // equality leaves out. A label's text or the total is enough to make two results differ, so
    // tests that care about counts must compare them separately.
    b.classes[0].second = 7;
    b.avecVisage = 3;
    b.lues = 4;
    b.interrompu = true;
    EXPECT_EQ(a, b);
    b.classes[0].first = u"document"_s;
    EXPECT_NE(a, b);
    V5RegardImages c = a;
    c.total = 6;
    EXPECT_NE(a, c);
}
