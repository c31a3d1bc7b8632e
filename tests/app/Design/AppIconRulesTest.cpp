/*
 * Checks the small rules behind icon tiles and the Lumeno look with tables of inputs and expected
 * values: the placeholder letter and key, corner radii, whether a picture is too pale for a white
 * card, font faces and colour pairs. The tests share no state and need no order. Most of the rows
 * sit on the edge of a rule, so a change of a threshold or a suffix rule should show up in a
 * single named case.
 */
#include "Design/AppIconRules.h"
#include "Design/Lumeno.h"

#include <gtest/gtest.h>

// For a path the letter comes from the last component, without a trailing slash or known suffix,
// in upper case: "/opt/outil/" gives "outil" and then "O". Text that is not a path is used as it
// stands.
TEST(AppIconRules, PlaceholderLetters)
{
    struct Case {
        bool isPath;
        const char16_t* text;
        const char16_t* letter;
    };
    const Case cases[] = {
        {true, u"/usr/share/applications/mail.desktop", u"M"},
        {true, u"/usr/bin/zsh", u"Z"},
        {true, u"/opt/outil/", u"O"},
        {true, u"/home/ana/Applications/tool-2.0.AppImage", u"T"},
        {true, u"/home/ana/Applications/tool.appimage", u"T"},  // the suffix in any letter case
        {true, u"/usr/share/applications/.desktop", u""},       // empty once the suffix is taken off
        {true, u"/opt/.desktop-files", u"."},                   // only a suffix goes
        {false, u"mail", u"M"},
        {false, u"", u""},
        {false, u"été", u"É"},
    };
    for (const Case& c : cases) {
        // The name is left out of the source here, so the letter has to come from the text.
        EXPECT_EQ(V5AppIconRules::letter({c.isPath, QString::fromUtf16(c.text)}), QString::fromUtf16(c.letter))
            << QString::fromUtf16(c.text).toStdString();
    }
    // An entry whose file name is not its name: the name gives the letter, the path still the key.
    const V5AppIconRules::Source xterm{true, QStringLiteral(u"/usr/share/applications/debian-xterm.desktop"),
                                       QStringLiteral(u"XTerm")};
    // The file name alone would give "D".
    EXPECT_EQ(V5AppIconRules::letter(xterm), QStringLiteral(u"X"));
    EXPECT_EQ(V5AppIconRules::letter({true, xterm.text, QStringLiteral(u"UXTerm")}), QStringLiteral(u"U"));
    // Two sources with the same path share a key even if one has a name, so the name must stay out
    // of the key.
    EXPECT_EQ(V5AppIconRules::key(xterm), V5AppIconRules::key({true, xterm.text, {}}));
    EXPECT_EQ(LumenoAppIconRules::letter(QStringLiteral("finder")), QStringLiteral("F"));
    // 10.4 is 0.26 of 40; a radius given as second argument replaces the derived one.
    EXPECT_DOUBLE_EQ(LumenoAppIconRules::cornerRadius(40), 10.4);
    EXPECT_DOUBLE_EQ(LumenoAppIconRules::cornerRadius(40, 6), 6);
}

// Small pictures that show what reads as white on a white card: the share of visible pixels near white decides,
// transparent ones do not count.
TEST(AppIconEdge, APictureMostlyWhiteGetsTheTilesEdge)
{
    // Builds a picture four pixels wide with one row for each pair: the first count pixels take
    // the colour and the rest are transparent. {white, 1} gives one white pixel and three that do
    // not count.
    const auto picture = [](std::initializer_list<std::pair<QRgb, int>> rows) {
        QImage image(4, int(std::size(rows)), QImage::Format_ARGB32);
        int y = 0;
        for (const auto& [colour, count] : rows) {
            // Each pixel is written, because a new QImage starts with undefined contents.
            for (int x = 0; x < 4; ++x) image.setPixel(x, y, x < count ? colour : qRgba(0, 0, 0, 0));
            ++y;
        }
        return image;
    };
    // The lowest channel of paper is 236 and still passes. Grey has two channels at 240 and fails
    // by its red of 231, so every channel has to reach the threshold.
    const QRgb white = qRgb(255, 255, 255), paper = qRgb(240, 238, 236), blue = qRgb(40, 110, 200);
    const QRgb grey = qRgb(231, 240, 240);  // one channel under the threshold
    // The share is taken of visible pixels: two rows with 2 and 1 white pixels are 3 of 3, hence
    // pale. Exactly half, 4 of 8, still counts as pale, and 1 of 5 does not. With no visible pixel
    // the answer is false.
    const struct {
        const char* name;
        QImage image;
        bool pale;
    } cases[] = {
        {"all white", picture({{white, 4}, {white, 4}}), true},
        {"near white paper", picture({{paper, 4}, {paper, 4}}), true},
        {"white over a transparent ground", picture({{white, 2}, {white, 1}}), true},
        {"half white, half colour", picture({{white, 4}, {blue, 4}}), true},
        {"mostly colour", picture({{white, 1}, {blue, 4}}), false},
        {"light grey just under", picture({{grey, 4}, {grey, 4}}), false},
        {"nothing visible", picture({{white, 0}, {white, 0}}), false},
        {"no picture", QImage(), false},
    };
    for (const auto& c : cases) EXPECT_EQ(AppIconEdge::isPale(c.image), c.pale) << c.name;
    // A faint white (alpha under half) is not visible enough to count.
    QImage faint(2, 2, QImage::Format_ARGB32);
    faint.fill(qRgba(255, 255, 255, 100));
    EXPECT_FALSE(AppIconEdge::isPale(faint));
}

// Weights without a face of their own take a neighbour: Black falls back to ExtraBold, and
// everything lighter than Medium to Regular.
TEST(Lumeno, DisplayFacesByWeight)
{
    const std::pair<QFont::Weight, const char*> cases[] = {
        {QFont::Black, "BricolageGrotesque-ExtraBold"}, {QFont::ExtraBold, "BricolageGrotesque-ExtraBold"},
        {QFont::Bold, "BricolageGrotesque-Bold"},       {QFont::DemiBold, "BricolageGrotesque-SemiBold"},
        {QFont::Medium, "BricolageGrotesque-Medium"},   {QFont::Normal, "BricolageGrotesque-Regular"},
        {QFont::Light, "BricolageGrotesque-Regular"},   {QFont::Thin, "BricolageGrotesque-Regular"},
    };
    for (const auto& [weight, face] : cases) EXPECT_EQ(Lumeno::bricolagePostScript(weight), QLatin1String(face));
    // Each colour is a pair. With false the ink is dark and the sunken ground light; with true it
    // is the other way round.
    EXPECT_EQ(Lumeno::inkSoft.resolved(false), QColor(0x5E, 0x57, 0x4B));
    EXPECT_EQ(Lumeno::inkSoft.resolved(true), QColor(0xB6, 0xAD, 0x9C));
    EXPECT_EQ(Lumeno::sunken.resolved(false), QColor(0xF3, 0xEB, 0xDC));
    EXPECT_EQ(Lumeno::sunken.resolved(true), QColor(0x19, 0x15, 0x10));
}
