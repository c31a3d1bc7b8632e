#include "Design/AppIconRules.h"
#include "Design/Lumeno.h"

#include <gtest/gtest.h>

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
        EXPECT_EQ(V5AppIconRules::letter({c.isPath, QString::fromUtf16(c.text)}), QString::fromUtf16(c.letter))
            << QString::fromUtf16(c.text).toStdString();
    }
    EXPECT_EQ(LumenoAppIconRules::letter(QStringLiteral("finder")), QStringLiteral("F"));
    EXPECT_DOUBLE_EQ(LumenoAppIconRules::cornerRadius(40), 10.4);
    EXPECT_DOUBLE_EQ(LumenoAppIconRules::cornerRadius(40, 6), 6);
}

TEST(Lumeno, DisplayFacesByWeight)
{
    const std::pair<QFont::Weight, const char*> cases[] = {
        {QFont::Black, "BricolageGrotesque-ExtraBold"}, {QFont::ExtraBold, "BricolageGrotesque-ExtraBold"},
        {QFont::Bold, "BricolageGrotesque-Bold"},       {QFont::DemiBold, "BricolageGrotesque-SemiBold"},
        {QFont::Medium, "BricolageGrotesque-Medium"},   {QFont::Normal, "BricolageGrotesque-Regular"},
        {QFont::Light, "BricolageGrotesque-Regular"},   {QFont::Thin, "BricolageGrotesque-Regular"},
    };
    for (const auto& [weight, face] : cases) EXPECT_EQ(Lumeno::bricolagePostScript(weight), QLatin1String(face));
    EXPECT_EQ(Lumeno::inkSoft.resolved(false), QColor(0x5E, 0x57, 0x4B));
    EXPECT_EQ(Lumeno::inkSoft.resolved(true), QColor(0xB6, 0xAD, 0x9C));
    EXPECT_EQ(Lumeno::sunken.resolved(false), QColor(0xF3, 0xEB, 0xDC));
    EXPECT_EQ(Lumeno::sunken.resolved(true), QColor(0x19, 0x15, 0x10));
}
