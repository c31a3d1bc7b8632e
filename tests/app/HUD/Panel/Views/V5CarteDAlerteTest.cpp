// The alert card's rules: the dial's fill from the subject's vital or the cause, the button labels by state, the
// freshness dot, the others text, the glyph, the buttons' looks and the folded alert's signal.

#include "HUD/Panel/Views/Alerts/V5CarteDAlerte.h"

#include "HUD/Pieces/V5EncreCoquille.h"
#include "HUD/Panel/Views/Notch/V5HudView.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

V5HudVital vital(const QString& titre, std::optional<double> fraction)
{
    // Figure, status and icon are the same whatever the title, so a test that finds the right
    // vital can only have found it by its title.
    return {titre, u"1"_s, u"%"_s, fraction, V5Status::warning, V5Icon::measureCPU};
}

V5HudAlerte alerte(std::optional<QString> cle, const QString& cause, V5Status severite = V5Status::warning)
{
    // The reading's date is left unset here; a test that needs an age has to fill releveA itself.
    V5HudAlerte a;
    a.cause = cause;
    a.mesure = u"91\u202F%"_s;
    a.fraicheur = u"à l’instant"_s;
    a.severite = severite;
    a.cle = std::move(cle);
    return a;
}

V5HudPresentation avecAlerte(V5HudAlerte a)
{
    V5HudPresentation p;
    p.geste = V5HudGeste::ouvert;
    p.alerte = std::move(a);
    // This text comes back word for word as the second of the alert's three button labels.
    p.etiquetteDIgnorer = u"Ignorer 1 h"_s;
    return p;
}

}  // namespace

TEST(AlertDial, TheSubjectsVitalFillsTheArcWithinItsOpening)
{
    // The dial opens over three quarters of a turn, so the end is the fraction held between 0 and
    // 1, times 0.75: 0.5 gives 0.375, 1.4 stops at 0.75 and -0.2 at 0.
    const struct {
        double fraction;
        double fin;
    } cas[] = {{0.5, 0.375}, {1.4, 0.75}, {1.0, 0.75}, {-0.2, 0}, {0, 0}};
    for (const auto& c : cas) {
        // The processor stands first with 0.9, so taking the first vital instead of the subject's
        // would fail in each row.
        const QList<V5HudVital> vitaux{vital(u"Processeur"_s, 0.9), vital(u"Mémoire"_s, c.fraction)};
        const std::optional<double> f =
            V5CarteDAlerte::fraction(alerte(u"memoire"_s, u"La mémoire est pleine"_s), vitaux);
        ASSERT_TRUE(f) << c.fraction;
        // The fraction comes back raw, even at 1.4 or -0.2. Holding it within the opening is left
        // to finDeLArc.
        EXPECT_DOUBLE_EQ(*f, c.fraction);
        EXPECT_DOUBLE_EQ(V5CarteDAlerte::finDeLArc(*f), c.fin) << c.fraction;
    }
    // NaN slips through ordinary comparisons, so it is checked apart: it has to give an empty arc,
    // not a NaN one.
    EXPECT_EQ(V5CarteDAlerte::finDeLArc(std::nan("")), 0);
}

TEST(AlertDial, WithoutTheSubjectsVitalTheCauseNamesOne)
{
    // The two fractions differ so that the result tells which vital was chosen. Memory comes
    // first, so finding the processor cannot be luck of the order.
    const QList<V5HudVital> vitaux{vital(u"Mémoire"_s, 0.3), vital(u"Processeur"_s, 0.95)};
    // No key: the title read inside the cause, whatever the case.
    EXPECT_EQ(V5CarteDAlerte::fraction(alerte(std::nullopt, u"Le processeur est saturé"_s), vitaux), 0.95);
    // A key whose vital is missing, and a key outside the table, fall back to the cause.
    EXPECT_EQ(V5CarteDAlerte::fraction(alerte(u"disque"_s, u"Le PROCESSEUR chauffe"_s), vitaux), 0.95);
    // The cause writes the word in lower case and the title has a capital, accent included; they
    // still match.
    EXPECT_EQ(V5CarteDAlerte::fraction(alerte(u"inconnue"_s, u"mémoire basse"_s), vitaux), 0.3);
    // The key's vital wins over a title the cause names.
    EXPECT_EQ(V5CarteDAlerte::fraction(alerte(u"memoire"_s, u"Le processeur est saturé"_s), vitaux), 0.3);
    // No match at all, and a matching vital that is not measured: no arc.
    EXPECT_EQ(V5CarteDAlerte::fraction(alerte(std::nullopt, u"Le Mac chauffe"_s), vitaux), std::nullopt);
    // No value is not the same as zero: a measured 0 gives a fraction and an arc of no length, an
    // unmeasured vital gives no fraction at all.
    EXPECT_EQ(V5CarteDAlerte::fraction(alerte(u"temperature"_s, u"x"_s), {vital(u"Température"_s, std::nullopt)}),
              std::nullopt);
    // An empty title lies in every cause: the first vital wins, as the rule reads.
    EXPECT_EQ(V5CarteDAlerte::fraction(alerte(std::nullopt, u"rien"_s), {vital(QString(), 0.1)}), 0.1);
}

TEST(AlertCard, TheButtonLabelsFollowTheState)
{
    V5HudPresentation p = avecAlerte(alerte(u"memoire"_s, u"La mémoire est pleine"_s));
    ASSERT_EQ(p.etat(), V5HudEtat::alerte);
    EXPECT_EQ(p.actions(), (QStringList{u"Examiner"_s, u"Ignorer 1 h"_s, u"\u2026"_s}));
    // The gesture is still open, so taking the alert away leads to the unfolded state and its
    // single label.
    p.alerte.reset();
    ASSERT_EQ(p.etat(), V5HudEtat::deplie);
    EXPECT_EQ(p.actions(), QStringList{u"Voir l’Aperçu"_s});
    p.geste = V5HudGeste::repos;
    EXPECT_TRUE(p.actions().isEmpty());
    // The gesture stays at rest: a drop in progress with one file in the batch is enough to reach
    // the drop state, which offers no button either.
    p.depotEnCours = true;
    p.lotDepose = {V5FichierDepose{}};
    ASSERT_EQ(p.etat(), V5HudEtat::depot);
    EXPECT_TRUE(p.actions().isEmpty());
}

TEST(AlertCard, FreshUnderTenSecondsOnly)
{
    V5HudAlerte a = alerte(u"memoire"_s, u"x"_s);
    const Date maintenant(800'000'000);
    EXPECT_FALSE(V5CarteDAlerte::estFraiche(a, maintenant));  // no date
    // The limit itself is already old: 9.9 s is fresh, 10 s is not.
    const struct {
        double age;
        bool fraiche;
    } cas[] = {{9.9, true}, {10, false}, {0, true}, {3600, false}};
    for (const auto& c : cas) {
        // Near 800,000,000 a double still resolves about a ten-millionth of a second, so the age
        // of 9.9 stays below 10 after the subtraction. The whole-number ages are exact.
        a.releveA = Date(maintenant.secondsSinceReference() - c.age);
        EXPECT_EQ(V5CarteDAlerte::estFraiche(a, maintenant), c.fraiche) << c.age;
    }
    EXPECT_EQ(V5CarteDAlerte::couleurDuPoint(true), V5Color::dyn(0x006744, 0x51D79C, 1));
    EXPECT_EQ(V5CarteDAlerte::couleurDuPoint(false), V5EncreCoquille::faible);
    EXPECT_EQ(V5CarteDAlerte::motDuPoint(true), u"Mesure fraîche"_s);
    EXPECT_EQ(V5CarteDAlerte::motDuPoint(false), u"Mesure ancienne"_s);
}

TEST(AlertCard, TheOthersCountAndTheirSpokenNames)
{
    // No others gives an empty text rather than a zero count.
    EXPECT_EQ(V5CarteDAlerte::autres({}), QString());
    EXPECT_EQ(V5CarteDAlerte::autres({u"Disque"_s}), u"+\u202F1 autre"_s);
    // Three names take the plural. The narrow no-break space keeps the sign and the figure on one
    // line.
    EXPECT_EQ(V5CarteDAlerte::autres({u"Disque"_s, u"Température"_s, u"<b>x</b>"_s}), u"+\u202F3 autres"_s);
    EXPECT_EQ(V5CarteDAlerte::libelleDesAutres({u"Disque"_s, u"Température"_s}),
              u"Aussi en alerte : Disque, Température"_s);
}

TEST(AlertCard, TheGlyphAndTintFollowTheShownAlertElseTheProcessor)
{
    // Suspended has no glyph of its own and shares the one for info, but the severity checked
    // below still tells the two apart.
    const struct {
        V5Status niveau;
        V5Icon icone;
    } cas[] = {{V5Status::ok, V5Icon::statusOK},
               {V5Status::warning, V5Icon::statusWarning},
               {V5Status::critical, V5Icon::statusCritical},
               {V5Status::info, V5Icon::statusInfo},
               {V5Status::suspended, V5Icon::statusInfo}};
    for (const auto& c : cas) {
        const V5HudPresentation p = avecAlerte(alerte(std::nullopt, u"x"_s, c.niveau));
        EXPECT_EQ(V5CarteDAlerte::glypheDeSeverite(p), c.icone) << int(c.niveau);
        EXPECT_EQ(p.severite(), c.niveau);  // the key button's and the dial's tint
    }
    EXPECT_NE(V5HudView::teinte(V5Status::warning), V5HudView::teinte(V5Status::critical));

    // A held-back alert leaves the glyph to the processor's level, and without one to info.
    V5HudPresentation p = avecAlerte(alerte(std::nullopt, u"x"_s, V5Status::critical));
    p.alerteDiscrete = true;
    // No processor reading has been set yet, so there is no level to borrow, and the hidden
    // alert's critical level must not show through.
    EXPECT_EQ(V5CarteDAlerte::glypheDeSeverite(p), V5Icon::statusInfo);
    p.processeur = V5HudMesure{u"12"_s, u"%"_s, V5Status::ok};
    EXPECT_EQ(V5CarteDAlerte::glypheDeSeverite(p), V5Icon::statusOK);
}

TEST(AlertCard, TheKeyButtonIsFilledTheOthersOutlined)
{
    const V5DynColor teinte = V5HudView::teinte(V5Status::warning);
    const V5CarteDAlerte::LookDuBouton clef = V5CarteDAlerte::look(true, teinte);
    EXPECT_TRUE(clef.gras);
    EXPECT_EQ(clef.fond, teinte);
    EXPECT_EQ(clef.texte, V5Color::dyn(0x000000, 0x000000, 0.85));
    // The key button has an outline colour like the others, but a fully transparent one, so both
    // looks fill the same fields.
    EXPECT_EQ(clef.contour.darkAlpha, 0);
    const V5CarteDAlerte::LookDuBouton autre = V5CarteDAlerte::look(false, teinte);
    EXPECT_FALSE(autre.gras);
    EXPECT_EQ(autre.texte, V5EncreCoquille::forte);
    // The tint passed in is not used for this look: fill and outline are fixed whites at 7 and 18
    // percent.
    EXPECT_EQ(autre.fond, V5Color::dyn(0xFFFFFF, 0xFFFFFF, 0.07));
    EXPECT_EQ(autre.contour, V5Color::dyn(0xFFFFFF, 0xFFFFFF, 0.18));
}

TEST(AlertSignal, OnlyForAHeldBackAlert)
{
    V5HudPresentation p;
    // The flag alone is not enough. Without an alert to announce there is no signal, and with the
    // flag off the alert is shown itself.
    p.alerteDiscrete = true;
    EXPECT_FALSE(V5CarteDAlerte::signalVisible(p));
    p.alerte = alerte(std::nullopt, u"Le disque se remplit"_s);
    EXPECT_TRUE(V5CarteDAlerte::signalVisible(p));
    p.alerteDiscrete = false;
    EXPECT_FALSE(V5CarteDAlerte::signalVisible(p));
    // The label is built from the alert alone, so it can be asked for even while the signal is
    // hidden.
    EXPECT_EQ(V5CarteDAlerte::libelleDuSignal(*p.alerte), u"Alerte : Le disque se remplit. Afficher l’alerte"_s);
}
