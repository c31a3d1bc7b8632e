#include "Design/V5/V5Icon.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>

TEST(V5Icon, CatalogueOrderAndSymbols)
{
    const auto& all = allV5Icons();
    ASSERT_EQ(all.size(), 89u);
    // Spot checks across every group, by declaration position.
    const std::tuple<std::size_t, const char*, const char*> rows[] = {
        {0, "navOverview", "square.grid.2x2"},
        {9, "navAssistant", "bubble.left.and.text.bubble.right"},
        {10, "measureCPU", "cpu"},
        {17, "measureFan", "fanblades"},
        {18, "statusOK", "checkmark.circle.fill"},
        {27, "statusSuspended", "pause.circle"},
        {28, "statusLocal", "lock.shield.fill"},
        {54, "actionTraduire", "character.bubble"},
        {70, "contentLocalEngine", "sparkles"},
        {72, "actionPaste", "doc.on.clipboard"},
        {76, "contentMouse", "computermouse"},
        {82, "surfaceNotch", "macbook"},
        {88, "surfaceThemeLight", "sun.max"},
    };
    for (const auto& [position, name, symbolName] : rows) {
        EXPECT_EQ(toString(all[position]), QLatin1String(name)) << position;
        EXPECT_EQ(symbol(all[position]), QLatin1String(symbolName)) << name;
    }
    QSet<QString> names;
    for (const V5Icon icon : all) names.insert(toString(icon));
    EXPECT_EQ(names.size(), 89);
}

TEST(V5Icon, RawValueParsesExactly)
{
    for (const V5Icon icon : allV5Icons()) EXPECT_EQ(v5IconFromString(toString(icon)), icon);
    EXPECT_EQ(v5IconFromString(u"navOverview"), V5Icon::navOverview);
    EXPECT_EQ(v5IconFromString(u"NavOverview"), std::nullopt);
    EXPECT_EQ(v5IconFromString(u"cpu"), std::nullopt);
    EXPECT_EQ(v5IconFromString(u""), std::nullopt);
}

TEST(V5Icon, OnlyTwoRolesTryAnApplicationImage)
{
    for (const V5Icon icon : allV5Icons()) {
        if (icon == V5Icon::contentLocalEngine)
            EXPECT_EQ(assetImageName(icon), QStringLiteral("V5ContentLocalEngine"));
        else if (icon == V5Icon::surfaceNotch)
            EXPECT_EQ(assetImageName(icon), QStringLiteral("V5SurfaceNotch"));
        else
            EXPECT_EQ(assetImageName(icon), std::nullopt) << toString(icon).toStdString();
    }
}

TEST(V5Icon, SharedSymbolsShareOneGlyph)
{
    EXPECT_EQ(glyphText(V5Icon::navProcesses), glyphText(V5Icon::measureCPU));
    EXPECT_EQ(glyphText(V5Icon::statusStale), glyphText(V5Icon::contentHistory));
    EXPECT_EQ(glyphText(V5Icon::contentLocalEngine), glyphText(V5Icon::surfaceOnboarding));
    EXPECT_NE(glyphText(V5Icon::surfaceThemeDark), glyphText(V5Icon::surfaceThemeLight));
    EXPECT_TRUE(V5Symbols::text(u"no.such.symbol").isEmpty());
}

// The table's codepoints must be the ones the font package publishes for those glyph names.
TEST(V5Symbols, CodepointsMatchTheFontPackagesOwnList)
{
    QFile list(QStringLiteral("/usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly)) << "fonts-material-design-icons-iconfont is not installed";
    const QString text = QString::fromUtf8(list.readAll());
    QHash<QString, uint> published;
    const QRegularExpression entry(QStringLiteral(R"re("([a-z0-9_]+)": ([0-9a-f]{4,5}))re"));
    for (auto it = entry.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        published.insert(match.captured(1), match.captured(2).toUInt(nullptr, 16));
    }
    ASSERT_GT(published.size(), 2000);
    for (const V5Symbols::Glyph& glyph : V5Symbols::all()) {
        const QString name = glyph.materialName.toString();
        ASSERT_TRUE(published.contains(name)) << name.toStdString();
        EXPECT_EQ(published.value(name), uint(glyph.codepoint)) << name.toStdString();
    }
    for (const V5Icon icon : allV5Icons()) EXPECT_TRUE(V5Symbols::glyph(symbol(icon))) << symbol(icon).toStdString();
}
