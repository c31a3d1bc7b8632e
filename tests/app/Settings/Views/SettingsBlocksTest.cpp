// The settings page's blocks, apart from their drawing: how a row and a block of texts with its button arrange
// themselves in the width offered, the Boolean index of a two-option segmented control, and the card titles in
// French capitals.

#include "SettingsBlocks.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

TEST(SettingsRowLayout, WideWhileTheIdealLabelGapsAndControlFit)
{
    // The width of the switch used as the control in the cases about a short title.
    constexpr double kSwitch = 44;
    struct Case {
        const char* name;
        double offered, title;
        std::optional<double> description;
        double control;
        bool wide;
        double labelWidth;
    };
    // A row is wide when the ideal label, 38 of gaps and the control fit in the offered width,
    // equality included. The ideal label is the widest of title, description and 116, so a title
    // of 100 with a switch needs 116 + 38 + 44 = 198. At 197 the control goes under and the label
    // takes the whole 197.
    const Case cases[] = {
        // A 100-point title, no description, a switch: the label column is its minimum of 116.
        {"a short title stays wide at 154 + the switch", 154 + kSwitch, 100, std::nullopt, kSwitch, true, 116},
        {"one point below goes narrow", 154 + kSwitch - 1, 100, std::nullopt, kSwitch, false, 154 + kSwitch - 1},
        {"much wider keeps the ideal label", 600, 100, std::nullopt, kSwitch, true, 116},
        // The description on one line decides when it is the wider.
        {"a description that fits", 300 + 38 + 120, 80, 300, 120, true, 300},
        {"a description one point too wide", 300 + 38 + 120, 80, 301, 120, false, 458},
        {"a title wider than its description", 400, 250, 200, 44, true, 250},
        {"a wide segmented control goes under", 320, 90, 150, 200, false, 320},
        {"no room at all", 0, 90, std::nullopt, 44, false, 0},
    };
    for (const Case& c : cases) {
        const auto arrangement = SettingsRowLayout::arrange(c.offered, c.title, c.description, c.control);
        EXPECT_EQ(arrangement.wide, c.wide) << c.name;
        EXPECT_DOUBLE_EQ(arrangement.labelWidth, c.labelWidth) << c.name;
    }
    // The minimum of 116 holds for a tiny title, and a description wider than that replaces it.
    EXPECT_DOUBLE_EQ(SettingsRowLayout::idealLabelWidth(20, std::nullopt), 116);
    EXPECT_DOUBLE_EQ(SettingsRowLayout::idealLabelWidth(20, 130), 130);
}

TEST(SettingsButtonLayout, BesideWhileTheIdealTextGapsAndButtonFitElseUnder)
{
    struct Case {
        const char* name;
        double offered, text, gaps, button;
        bool beside;
    };
    // The gaps are passed in here, where the row has its own. The sum 240 + 36 + 110 = 386 fits
    // exactly and stays beside; 385 sends the button under the text.
    const Case cases[] = {
        {"exactly the room", 240 + 36 + 110, 240, 36, 110, true},
        {"one point short", 240 + 36 + 110 - 1, 240, 36, 110, false},
        {"the gaps count", 240 + 110, 240, 36, 110, false},
        {"plenty", 600, 240, 36, 110, true},
        {"no room at all", 0, 240, 36, 110, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SettingsButtonLayout::beside(c.offered, c.text, c.gaps, c.button), c.beside) << c.name;
        // The function of the QML face must give the same answer as the rule itself.
        EXPECT_EQ(SettingsBlockLooks::buttonBeside(c.offered, c.text, c.gaps, c.button), c.beside) << c.name;
    }
}

TEST(BoolIndex, ReadsOneForTrueAndStoresTrueOnlyForOne)
{
    EXPECT_EQ(BoolIndex::read(true), 1);
    EXPECT_EQ(BoolIndex::read(false), 0);
    // Storing tests for exactly 1, not for any value other than zero: 2 and -1 both store false.
    const std::pair<int, bool> writes[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& [index, stored] : writes) EXPECT_EQ(BoolIndex::write(index), stored) << index;
    // Through the QML face as well.
    EXPECT_EQ(SettingsBlockLooks::boolIndex(true), 1);
    EXPECT_FALSE(SettingsBlockLooks::boolFromIndex(2));
}

TEST(SettingsBlockLooks, CardTitlesInFrenchCapitalsWithTheirAccents)
{
    // Accents survive the change of case, at the start of a word as well as inside it. Tags get no
    // special treatment and are raised like any other letters, and an empty title stays empty.
    const std::pair<QString, QString> cases[] = {
        {u"Présence & démarrage"_s, u"PRÉSENCE & DÉMARRAGE"_s},
        {u"À propos"_s, u"À PROPOS"_s},
        {u"Données"_s, u"DONNÉES"_s},
        {u"Vie privée"_s, u"VIE PRIVÉE"_s},
        {u"<b>gras</b>"_s, u"<B>GRAS</B>"_s},
        {QString(), QString()},
    };
    for (const auto& [title, shown] : cases) EXPECT_EQ(SettingsBlockLooks::cardTitleText(title), shown);
}

TEST(SettingsBlockLooks, EveryCardAndLinkSymbolHasAGlyph)
{
    // A symbol without a glyph gives an empty text, so a name used by a new card or link belongs
    // in this list.
    for (const char* name : {"shield", "sun.max", "sparkles", "bolt.horizontal", "bell", "cylinder.split.1x2",
                             "info.circle", "chevron.right", "arrow.up.right"})
        EXPECT_FALSE(SettingsBlockLooks::symbol(QString::fromLatin1(name)).isEmpty()) << name;
}

}  // namespace
