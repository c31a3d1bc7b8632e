#include "Design/V5/V5Status.h"

#include <gtest/gtest.h>

namespace {
struct StatusCase {
    V5Status status;
    const char* name;
    const char16_t* label;
    V5Icon icon;
    const char* knockout;
    V5Tone tone;
};
const StatusCase kStatusCases[] = {
    {V5Status::ok, "ok", u"Nominal", V5Icon::statusOK, "checkmark", {0x006744, 0x51D79C}},
    {V5Status::warning, "warning", u"À vérifier", V5Icon::statusWarning, "exclamationmark", {0xDD8A13, 0xF3A627}},
    {V5Status::critical, "critical", u"Critique", V5Icon::statusCritical, "exclamationmark", {0xB22622, 0xFF6C61}},
    {V5Status::info, "info", u"Information", V5Icon::statusInfo, "info", {0x229BC2, 0x48C4EB}},
    {V5Status::partial,
     "partial",
     u"Mesure partielle",
     V5Icon::statusPartial,
     "circle.lefthalf.filled",
     {0x6D58CE, 0x8D79F2}},
    {V5Status::unknown, "unknown", u"Non mesuré", V5Icon::statusUnknown, "questionmark", {0x5E636C, 0xB0B5BF}},
    {V5Status::stale, "stale", u"Donnée ancienne", V5Icon::statusStale, "clock", {0x5E636C, 0xB0B5BF}},
    {V5Status::progress,
     "progress",
     u"Mesure en cours",
     V5Icon::statusProgress,
     "arrow.clockwise",
     {0x229BC2, 0x48C4EB}},
    {V5Status::locked, "locked", u"Accès refusé", V5Icon::statusLocked, "lock.fill", {0xDD8A13, 0xF3A627}},
    {V5Status::suspended, "suspended", u"Suspendu", V5Icon::statusSuspended, "pause.fill", {0x5E636C, 0xB0B5BF}},
};
class StatusAttributes : public testing::TestWithParam<StatusCase> {};
TEST_P(StatusAttributes, LabelIconKnockoutAndTone)
{
    const StatusCase& c = GetParam();
    EXPECT_EQ(toString(c.status), QLatin1String(c.name));
    EXPECT_EQ(v5StatusFromString(QString::fromLatin1(c.name)), c.status);
    EXPECT_EQ(accessibilityLabel(c.status), QString::fromUtf16(c.label));
    EXPECT_EQ(icon(c.status), c.icon);
    EXPECT_EQ(knockoutSymbol(c.status), QLatin1String(c.knockout));
    EXPECT_FALSE(V5Symbols::text(knockoutSymbol(c.status)).isEmpty());  // every knockout has a glyph
    EXPECT_EQ(tone(c.status), c.tone);
}
INSTANTIATE_TEST_SUITE_P(V5Status, StatusAttributes, testing::ValuesIn(kStatusCases),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace

TEST(V5Status, CasesInDeclarationOrderAndExactParse)
{
    ASSERT_EQ(kAllV5Statuses.size(), std::size(kStatusCases));
    for (std::size_t i = 0; i < kAllV5Statuses.size(); ++i) EXPECT_EQ(kAllV5Statuses[i], kStatusCases[i].status);
    EXPECT_EQ(v5StatusFromString(u"stale"), V5Status::stale);
    EXPECT_EQ(v5StatusFromString(u"Stale"), std::nullopt);
    EXPECT_EQ(v5StatusFromString(u"statusStale"), std::nullopt);
}

TEST(V5Status, BadgeIsAnnouncedWithTheStatusLabelFirst)
{
    EXPECT_EQ(V5StatusBadgeText::accessibilityLabel(V5Status::warning, QStringLiteral("Disque presque plein")),
              QString::fromUtf16(u"À vérifier : Disque presque plein"));
    EXPECT_EQ(V5StatusBadgeText::accessibilityLabel(V5Status::unknown, QString()),
              QString::fromUtf16(u"Non mesuré : "));
}

TEST(V5Status, HairlineIsOneDevicePixel)
{
    EXPECT_DOUBLE_EQ(V5StatusMetrics::hairline(1), 1.0);
    EXPECT_DOUBLE_EQ(V5StatusMetrics::hairline(2), 0.5);
    EXPECT_DOUBLE_EQ(V5StatusMetrics::hairline(0), 0.5);  // no screen
}
