/*
 * Checks the introductory text of each page and the record that a user has dismissed it. The fixed
 * keys and French texts are compared with a table, then the seen state is written through one
 * Defaults store and read back through a second one on the same temporary folder. The last tests
 * cover stored values that must not count as seen, and the colours derived from a domain's tone.
 */
#include "Design/V5/Components/V5Amorce.h"

#include "Defaults/Defaults.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

using namespace Qt::StringLiterals;
using V5Accent::Domain;

TEST(V5Amorce, KeysAndTextsOfEveryDomain)
{
    struct Row {
        Domain domaine;
        const char* cle;
        const char16_t* texte;
    };
    const Row rows[] = {
        {Domain::overview, "orvanel.amorce.overview",
         u"Un verdict sur l’état de votre ordinateur, et les mesures qui l’expliquent."},
        {Domain::processes, "orvanel.amorce.processes",
         u"Ce qui travaille en ce moment, et ce que vous pouvez arrêter sans risque."},
        {Domain::statistics, "orvanel.amorce.statistics",
         u"L’histoire de votre ordinateur, jour par jour. Son état de l’instant, c’est l’Aperçu."},
        {Domain::applications, "orvanel.amorce.applications",
         u"Ce qui est installé, ce qui dort depuis des mois, et ce qui se désinstalle sans reliquat."},
        {Domain::startup, "orvanel.amorce.startup",
         u"Ce qui se lance avec votre session — et ce qui appartient à un logiciel que vous n’avez plus."},
        {Domain::security, "orvanel.amorce.security",
         u"Quatre familles de contrôles, chacune avec le geste qui la corrige."},
        {Domain::storage, "orvanel.amorce.storage",
         u"Ce qui remplit le disque, et ce qui se reprend sans rien perdre."},
        {Domain::settings, "orvanel.amorce.settings",
         u"Ce qu’Orvanel montre, mesure et vous signale. Tout est enregistré sur cet ordinateur."},
        {Domain::account, "orvanel.amorce.account", u"Ce qu’Orvanel garde de vous."},
    };
    // Ties the table to the list of domains: adding a domain without a row here stops the test
    // before the comparisons.
    ASSERT_EQ(std::size(rows), V5Accent::kAllDomains.size());
    for (const Row& row : rows) {
        EXPECT_EQ(V5Amorce::cle(row.domaine), QLatin1String(row.cle));
        EXPECT_EQ(V5Amorce::texte(row.domaine), QString::fromUtf16(row.texte)) << row.cle;
    }
    EXPECT_EQ(V5Amorce::accessibilityLabel(u"Ce qu’Orvanel garde de vous."_s),
              u"À propos de cette page : Ce qu’Orvanel garde de vous."_s);
    EXPECT_EQ(V5Amorce::fermerLabel(), u"Fermer cette présentation"_s);
    EXPECT_EQ(V5Amorce::aide(), u"Ne plus afficher"_s);
}

TEST(V5Amorce, DismissingOnePageLeavesTheOthersAndSurvivesARestart)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    {
        // The inner scope destroys this store before the second one opens the folder, so the later
        // checks rest on what was saved and not on this object's memory.
        Defaults defaults(Defaults::kStandardSuite, folder.path().toStdString());
        for (const Domain domaine : V5Accent::kAllDomains) EXPECT_FALSE(V5Amorce::dejaVue(defaults, domaine));
        V5Amorce::marquerVue(defaults, Domain::storage);
        // Reads the raw key as well, so the test pins where the mark is stored and not only that
        // dejaVue finds it.
        EXPECT_EQ(defaults.boolValue("orvanel.amorce.storage"), true);
    }
    const Defaults reopened(Defaults::kStandardSuite, folder.path().toStdString());
    for (const Domain domaine : V5Accent::kAllDomains)
        EXPECT_EQ(V5Amorce::dejaVue(reopened, domaine), domaine == Domain::storage)
            << V5Accent::toString(domaine).toStdString();
}

TEST(V5Amorce, OnlyAStoredTrueCountsAsSeen)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    Defaults defaults(Defaults::kStandardSuite, folder.path().toStdString());
    defaults.setBool("orvanel.amorce.overview", false);
    // A number 1 and the text "true" both look like yes, but only a real boolean true may hide a
    // page's introduction.
    defaults.setWholeNumber("orvanel.amorce.processes", 1);
    defaults.setString("orvanel.amorce.security", "true");
    EXPECT_FALSE(V5Amorce::dejaVue(defaults, Domain::overview));
    EXPECT_FALSE(V5Amorce::dejaVue(defaults, Domain::processes));
    EXPECT_FALSE(V5Amorce::dejaVue(defaults, Domain::security));
}

TEST(V5Amorce, FillAndBorderAreTheToneAtTenthAndTwentyTwoHundredths)
{
    const V5Tone overview = V5Accent::tone(Domain::overview);
    const QColor lightFill = V5Amorce::fill(overview, false);
    const QColor darkBorder = V5Amorce::border(overview, true);
    EXPECT_EQ(lightFill.rgb() & 0xFFFFFF, 0xDD8A13u);
    // The tolerance leaves room for an alpha rounded to 8 bits: 0.10 becomes 26/255, about
    // 0.10196, which is within 0.002.
    EXPECT_NEAR(lightFill.alphaF(), 0.10, 0.002);
    EXPECT_EQ(darkBorder.rgb() & 0xFFFFFF, 0xF3A627u);
    EXPECT_NEAR(darkBorder.alphaF(), 0.22, 0.002);
}
