// The menu-bar popover view's rules: status colours read dark, what screen readers read of a row, and which row is
// unfolded.

#include "HUD/Panel/V5PopoverDeLaBarre.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(V5PopoverDeLaBarre, StatusColoursAreTheDarkValues)
{
    // Ten statuses share six colours: warning and locked are both 0xF3A627, for instance, and ok
    // and unknown are both white.
    const std::vector<std::pair<V5Status, QRgb>> cas{
        {V5Status::ok, 0xFFFFFF},        {V5Status::unknown, 0xFFFFFF},  {V5Status::warning, 0xF3A627},
        {V5Status::locked, 0xF3A627},    {V5Status::critical, 0xFF6C61}, {V5Status::info, 0x48C4EB},
        {V5Status::progress, 0x48C4EB},  {V5Status::partial, 0x8D79F2},  {V5Status::stale, 0xB0B5BF},
        {V5Status::suspended, 0xB0B5BF},
    };
    // The table must have as many rows as there are statuses, so a status added to the list fails
    // here until its colour is given.
    ASSERT_EQ(cas.size(), kAllV5Statuses.size());
    for (const auto& [statut, rgb] : cas) {
        const QColor c = V5PopoverDeLaBarre::teinte(statut);
        // QColor::rgb() puts an alpha byte on top (0xFFF3A627 for warning), so it is masked off
        // here and opacity is checked apart.
        EXPECT_EQ(c.rgb() & 0xFFFFFF, rgb) << toString(statut).toStdString();
        EXPECT_EQ(c.alpha(), 255);
    }
}

TEST(V5PopoverDeLaBarre, ARowReadsTitleFigureAndUnit)
{
    V5ModuleDuPopover module;
    module.titre = u"Mémoire"_s;
    module.valeur = u"8,0"_s;
    module.unite = u"Go"_s;
    EXPECT_EQ(V5PopoverDeLaBarre::libelleAccessible(module), u"Mémoire, 8,0 Go"_s);
    EXPECT_EQ(V5PopoverDeLaBarre::valeurAccessible(true), u"déplié"_s);
    EXPECT_EQ(V5PopoverDeLaBarre::valeurAccessible(false), u"replié"_s);
}

TEST(V5PopoverDeLaBarre, OneRowAtMostIsUnfolded)
{
    using V5PopoverDeLaBarre::apresPression;
    // A press unfolds a folded row, folds the unfolded one, or moves the unfolding to the other
    // row.
    EXPECT_EQ(apresPression(std::nullopt, u"cpu"_s), u"cpu"_s);
    EXPECT_EQ(apresPression(u"cpu"_s, u"cpu"_s), std::nullopt);
    EXPECT_EQ(apresPression(u"cpu"_s, u"mem"_s), u"mem"_s);
    using V5PopoverDeLaBarre::aLApparition;
    // The first argument, when set, wins over the second: with cpu and temp given, cpu stays.
    EXPECT_EQ(aLApparition(std::nullopt, u"temp"_s), u"temp"_s);
    EXPECT_EQ(aLApparition(u"cpu"_s, u"temp"_s), u"cpu"_s);
    EXPECT_EQ(aLApparition(std::nullopt, std::nullopt), std::nullopt);
}

TEST(V5PopoverDeLaBarre, TheRecordForTheView)
{
    V5ContenuDuPopover contenu;
    contenu.verdict = u"En attente d’un relevé"_s;
    QVariantMap vue = V5PopoverDeLaBarre::pourLaVue(contenu);
    // A missing note is an invalid QVariant rather than 0, so the view can tell it from a real
    // zero.
    EXPECT_FALSE(vue.value(u"note"_s).isValid());
    // QColor equality compares 16-bit channels: 0.48 gives 31457, whereas an alpha rounded to 8
    // bits (122) would give 31354 and differ.
    EXPECT_EQ(vue.value(u"couleurDeLaNote"_s).value<QColor>(), QColor::fromRgbF(1, 1, 1, 0.48f));

    contenu.note = 95;
    contenu.severite = V5Status::critical;
    contenu.modules.push_back({u"temp"_s,
                               u"Température"_s,
                               V5Icon::measureTemperature,
                               u"—"_s,
                               QString(),
                               V5Status::unknown,
                               {{u"Processeur graphique"_s, u"3 %"_s}},
                               std::nullopt});
    EXPECT_EQ(contenu, contenu);
    vue = V5PopoverDeLaBarre::pourLaVue(contenu);
    EXPECT_EQ(vue.value(u"note"_s).toInt(), 95);
    // Once there is a note, its colour is that of the severity, here critical.
    EXPECT_EQ(vue.value(u"couleurDeLaNote"_s).value<QColor>().rgb() & 0xFFFFFF, 0xFF6C61u);
    const QVariantMap rangee = vue.value(u"modules"_s).toList().front().toMap();
    EXPECT_EQ(rangee.value(u"page"_s).toString(), QString());
    EXPECT_EQ(rangee.value(u"unite"_s).toString(), QString());
    // The space before the unit is written even when the unit is empty, hence the trailing one.
    EXPECT_EQ(rangee.value(u"libelle"_s).toString(), u"Température, — "_s);
    EXPECT_FALSE(rangee.value(u"glyphe"_s).toString().isEmpty());
    EXPECT_EQ(rangee.value(u"lignes"_s).toList().size(), 1);
}

}  // namespace
