/*
 * The part of the confirmation sheet that needs no window is checked here: what a sheet value
 * derives from its fields, and the fixed rules for keys, width and spacing. Two sample sheets, one
 * destructive and one not, serve the colour and text tests, and tables of cases feed the
 * parameterised ones. In the sheet, `isDestructive` drives the confirm button's role and tone as
 * well as the subject's colour.
 */
#include "Design/V5/Components/V5ConfirmationSheet.h"

#include "Design/V5/V5Tokens.h"

#include <QtCore/qnamespace.h>

#include <gtest/gtest.h>

namespace {
using Role = V5ConfirmationSheet::ConfirmRole;

// Owners' wordings: a delayed quit (destructive) and revealing a path (not destructive).
const V5ConfirmationSheet kQuit{
    .title = QString::fromUtf16(u"Fermer Notes ?"),
    .subject = QString::fromUtf16(u"Notes"),
    .consequence = QString::fromUtf16(u"Notes recevra une demande de fermeture normale — comme un ⌘Q — dans cinq "
                                      u"secondes, le temps d’annuler."),
    .confirmLabel = QString::fromUtf16(u"Fermer"),
    .isDestructive = true,
};
// Also the base that the role cases copy and change.
const V5ConfirmationSheet kReveal{
    .title = QString::fromUtf16(u"Afficher dans le gestionnaire de fichiers ?"),
    .subject = QString::fromUtf16(u"/home/ana/Documents"),
    .consequence = QString::fromUtf16(u"Le dossier s’ouvrira."),
    .confirmLabel = QString::fromUtf16(u"Afficher"),
    .isDestructive = false,
};

TEST(ConfirmationSheet, CancelCaptionIsAnnulerForEveryKind)
{
    // Called without a sheet, so the caption cannot depend on one.
    EXPECT_EQ(V5ConfirmationSheet::cancelLabel(), QString::fromUtf16(u"Annuler"));
}

TEST(ConfirmationSheet, OwnerTextsAreKeptAsGiven)
{
    EXPECT_EQ(kQuit.confirmLabel, QString::fromUtf16(u"Fermer"));
    EXPECT_TRUE(kQuit.consequence.contains(QChar(0x2019)));  // typographic apostrophe survives
    const V5ConfirmationSheet empty{};
    EXPECT_TRUE(empty.confirmLabel.isEmpty());  // a button without caption, not a made-up one
    EXPECT_FALSE(empty.isDestructive);
}

// The tone is a pair, light appearance first and dark second.
struct RoleCase {
    bool isDestructive;
    Role role;
    V5Tone tone;
};
const RoleCase kRoleCases[] = {
    {false, Role::primary, {0xDD8A13, 0xF3A627}},
    {true, Role::destructive, {0xB22622, 0xFF6C61}},
};
class ConfirmationSheetRoles : public testing::TestWithParam<RoleCase> {};
TEST_P(ConfirmationSheetRoles, ConfirmRoleAndTone)
{
    const RoleCase& c = GetParam();
    V5ConfirmationSheet sheet = kReveal;
    // Only this flag changes on the copy, so the role and tone that follow can come from nothing
    // else in the sheet.
    sheet.isDestructive = c.isDestructive;
    EXPECT_EQ(sheet.confirmRole(), c.role);
    EXPECT_EQ(sheet.confirmTone(), c.tone);
}
INSTANTIATE_TEST_SUITE_P(Kinds, ConfirmationSheetRoles, testing::ValuesIn(kRoleCases));

TEST(ConfirmationSheet, OrdinarySubjectIsInk)
{
    EXPECT_EQ(kReveal.subjectColour(), V5Tokens::ink);
    // Spells out the values behind the token, so a change to the token itself also fails here.
    EXPECT_EQ(kReveal.subjectColour(), V5Color::dyn(0x15171A, 0xF5F5F1));
}

TEST(ConfirmationSheet, DestructiveSubjectIsTheReadableRedInBothAppearances)
{
    const V5DynColor colour = kQuit.subjectColour();
    EXPECT_NE(colour, V5Tokens::ink);
    // Each half is adjusted against its own background, F8F7F3 in light and 15181F in dark,
    // starting from that appearance's destructive red.
    EXPECT_EQ(colour.light, V5Color::readableAsText(0xB22622, 0xF8F7F3, 4.5));
    EXPECT_EQ(colour.dark, V5Color::readableAsText(0xFF6C61, 0x15181F, 4.5));
    EXPECT_EQ(colour.lightAlpha, 1.0);
    EXPECT_EQ(colour.darkAlpha, 1.0);
    // Readable means at least 4.5:1 on each half of the surface.
    EXPECT_GE(V5Color::contrastRatio(V5Color::relativeLuminance(colour.light), V5Color::relativeLuminance(0xF8F7F3)),
              4.5);
    EXPECT_GE(V5Color::contrastRatio(V5Color::relativeLuminance(colour.dark), V5Color::relativeLuminance(0x15181F)),
              4.5);
}

// An empty answer means that the key is not one of the sheet's own and decides nothing.
struct KeyCase {
    int key;
    std::optional<V5ConfirmationAnswer> answer;
};
// Space, Backspace and Delete are listed so that none of them can confirm or cancel by accident.
const KeyCase kKeyCases[] = {
    {Qt::Key_Return, V5ConfirmationAnswer::confirm},
    {Qt::Key_Enter, V5ConfirmationAnswer::confirm},
    {Qt::Key_Escape, V5ConfirmationAnswer::cancel},
    {Qt::Key_Space, std::nullopt},
    {Qt::Key_Backspace, std::nullopt},
    {Qt::Key_Delete, std::nullopt},
};
class ConfirmationSheetKeys : public testing::TestWithParam<KeyCase> {};
TEST_P(ConfirmationSheetKeys, ReturnConfirmsEscapeCancels)
{
    const KeyCase& c = GetParam();
    EXPECT_EQ(V5ConfirmationSheetRules::answerForKey(c.key), c.answer);
}
INSTANTIATE_TEST_SUITE_P(Keys, ConfirmationSheetKeys, testing::ValuesIn(kKeyCases));

struct WidthCase {
    double offered, width;
};
// Below, on and between the bounds, then above: 300 is raised to 420, 470.5 passes through with
// its fraction, and 900 is cut to 520.
const WidthCase kWidthCases[] = {
    {0, 420}, {300, 420}, {420, 420}, {470.5, 470.5}, {520, 520}, {900, 520},
};
class ConfirmationSheetWidths : public testing::TestWithParam<WidthCase> {};
TEST_P(ConfirmationSheetWidths, StaysBetween420And520)
{
    EXPECT_EQ(V5ConfirmationSheetRules::width(GetParam().offered), GetParam().width);
}
INSTANTIATE_TEST_SUITE_P(Offered, ConfirmationSheetWidths, testing::ValuesIn(kWidthCases));

TEST(ConfirmationSheet, LayoutMeasures)
{
    // The view tests measure the 16 and the 24 again on the laid-out sheet.
    EXPECT_EQ(V5ConfirmationSheetRules::kSpacing, 16);
    EXPECT_EQ(V5ConfirmationSheetRules::kHeadingSpacing, 4);
    EXPECT_EQ(V5ConfirmationSheetRules::kButtonSpacing, 8);
    EXPECT_EQ(V5ConfirmationSheetRules::kPadding, 24);
    EXPECT_EQ(V5ConfirmationSheetRules::kConsequenceLineSpacing, 5.85);
}
}  // namespace
