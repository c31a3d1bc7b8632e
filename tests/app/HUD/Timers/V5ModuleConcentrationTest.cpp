// The focus start module's cards, chips, start button and chime switch with their gestures, and the typed-duration
// field's change rule, reading and call order.

#include "V5ChampDeDuree.h"
#include "V5ModuleConcentration.h"

#include "HUD/Pieces/V5EncreCoquille.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using M = V5MethodeDeConcentration;
using D = V5DepartDeConcentration;

// Every callback as one line of a journal, so order across callbacks is checked too.
struct Journal {
    // Filled in call order by all the callbacks, so one comparison checks both what was called and
    // when.
    std::vector<std::string> lignes;

    // The callbacks capture this, so the journal must outlive whatever holds them and must not be
    // moved meanwhile.
    V5ModuleConcentration::Rappels rappels()
    {
        return {
            .surMethode =
                [this](M m) { lignes.push_back("methode " + std::string(V5MethodesDeConcentration::rawValue(m))); },
            .surDepart =
                [this](const D& d) {
                    // The kind decides which value is read: the method for a session, the duration
                    // for a countdown.
                    if (d.sorte() == D::Sorte::seance)
                        lignes.push_back("seance " + std::string(V5MethodesDeConcentration::rawValue(d.methode())));
                    else
                        lignes.push_back("minuteur " + std::to_string(static_cast<int>(d.duree())));
                },
            .surSon = [this](bool actif) { lignes.push_back(actif ? "son oui" : "son non"); },
            .surMinuteur = [this](double s) { lignes.push_back("lancer " + std::to_string(static_cast<int>(s))); },
            .surSaisie = [this](bool actif) { lignes.push_back(actif ? "saisie oui" : "saisie non"); },
        };
    }
};

// Builds a module with only the interesting arguments spelled out. Without a journal the callbacks
// stay empty, which suits tests that only read the display. The presets come last here but second
// in the constructor.
V5ModuleConcentration module(M methode = M::pomodoro, bool son = true, Journal* journal = nullptr,
                             V5PomodoroReglage perso = {}, V5MinuteurDurees durees = V5MinuteurDurees::parDefaut)
{
    return {methode, durees, son, perso, journal ? journal->rappels() : V5ModuleConcentration::Rappels{}};
}

// The subtitle names the long break when the method has one and the short break otherwise, while
// the custom card shows its work and break lengths. The tooltip is the same sentence as the
// choice's explanation.
TEST(V5ModuleConcentration, CardsOfTheFiveMethods)
{
    const struct {
        M methode;
        const char* titre;
        const char* sousTitre;
        const char* bulle;
    } cas[] = {
        {M::pomodoro, "25 / 5", "grande pause toutes les 4",
         "25 min de travail, 5 min de pause · grande pause tous les 4"},
        {M::cinquanteDeuxDixSept, "52 / 17", "17 min de pause", "52 min de travail, 17 min de pause"},
        {M::quatreVingtDixVingt, "90 / 20", "grande pause toutes les 3",
         "90 min de travail, 20 min de pause · grande pause tous les 3"},
        {M::vingtVingtVingt, "20 / 20 s", "20 s de pause", "20 min de travail, 20 s de pause"},
        {M::perso, "Perso", "25 min / 5 min", "25 min de travail, 5 min de pause · grande pause tous les 4"},
    };
    // The third method is the stored one, so a highlight fixed on the first card would fail.
    const std::vector<V5CarteDeMethode> cartes = module(M::quatreVingtDixVingt).cartes();
    // An ASSERT, since the loop indexes the table with the card count and would run past its end
    // on a mismatch.
    ASSERT_EQ(cartes.size(), std::size(cas));
    for (std::size_t i = 0; i < cartes.size(); ++i) {
        SCOPED_TRACE(cas[i].titre);
        EXPECT_EQ(cartes[i].choix, D::seance(cas[i].methode));
        EXPECT_EQ(cartes[i].titre, QString::fromUtf8(cas[i].titre));
        EXPECT_EQ(cartes[i].sousTitre, QString::fromUtf8(cas[i].sousTitre));
        EXPECT_EQ(cartes[i].bulle, QString::fromUtf8(cas[i].bulle));
        // The accessible label joins the title and the tooltip, so both texts reach it.
        EXPECT_EQ(cartes[i].libelleAccessible, QString::fromUtf8(cas[i].titre) + u" — "_s + cartes[i].bulle);
        EXPECT_EQ(cartes[i].choisie, cas[i].methode == M::quatreVingtDixVingt);
        EXPECT_TRUE(cartes[i].aUneBarre());
    }
}

TEST(V5ModuleConcentration, CustomCardFollowsItsOwnSettings)
{
    // None of these lengths matches a built-in method, and 100 s and 45 s force the seconds into
    // the subtitle. The long break plays no part in it.
    const V5PomodoroReglage perso{.travail = 100, .pauseCourte = 45, .pauseLongue = 600, .avantLaLongue = 2};
    // The custom card is the last of the five, hence back(). Pomodoro is the stored method, so
    // this card must not be highlighted.
    const V5CarteDeMethode carte = module(M::pomodoro, true, nullptr, perso).cartes().back();
    EXPECT_EQ(carte.sousTitre, QStringLiteral("1 min 40 s / 45 s"));
    EXPECT_EQ(carte.travail, 100);
    EXPECT_EQ(carte.pause, 45);
    EXPECT_FALSE(carte.choisie);
}

// The break gets its share of the full width, width × break / (work + break), held between 3 and
// the width minus 3. For 1500 and 300 on 120 points that is 120 × 300 / 1800 = 20.
TEST(V5ModuleConcentration, BreakPartOfTheRhythmBar)
{
    // The last row fixes the order of the two limits. At a width of 4 the ceiling is 1, below the
    // floor of 3, so the ceiling has to be applied first and the floor last; std::clamp with its
    // bounds crossed like this would be undefined.
    const struct {
        double travail, pause, largeur, attendue;
    } cas[] = {
        {1200, 20, 100, 3},    // 20 s of 1220 s: the floor
        {1200, 20, 182, 3},    // just below the width where the share reaches 3
        {1200, 20, 183, 3},    // exactly 3
        {1200, 20, 244, 4},    // wider from there
        {1500, 300, 120, 20},  // a sixth
        {60, 6000, 100, 97},   // nearly all break: the ceiling leaves the work 3 points
        {0, 0, 100, 3},        // no rhythm: divided by 1, not 0
        {1500, 300, 4, 3},     // narrower than 6 points: the floor wins over the ceiling
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.largeur);
        // The result is a computed double, so a tiny tolerance replaces exact equality.
        EXPECT_NEAR(V5ModuleConcentration::largeurDeLaPause(c.travail, c.pause, c.largeur), c.attendue, 1e-9);
    }
}

// Choosing a card subtracts 0.28 from each colour channel and leaves the alpha alone. It is a
// subtraction, not a scaling.
TEST(V5ModuleConcentration, ChosenCardLowersBothRhythmInksPerChannel)
{
    // The red of this ink is 0x48, or 72 / 255 = 0.282, which leaves about 0.002 after the
    // subtraction. A slightly darker red would hit the stop at black and no longer match the plain
    // difference checked below.
    const QColor travail = V5EncreCoquille::dansLEncoche(V5EncreCoquille::travail);  // 0x48C4EB
    const QColor pause = V5EncreCoquille::dansLEncoche(V5EncreCoquille::respiration);
    EXPECT_EQ(V5ModuleConcentration::couleurDuTravail(false), travail);
    EXPECT_EQ(V5ModuleConcentration::couleurDeLaPause(false), pause);
    const struct {
        QColor choisie, origine;
    } cas[] = {{V5ModuleConcentration::couleurDuTravail(true), travail},
               {V5ModuleConcentration::couleurDeLaPause(true), pause}};
    for (const auto& c : cas) {
        // QColor stores its channels as integers, so the difference is only exact to within their
        // step.
        EXPECT_NEAR(c.choisie.redF(), c.origine.redF() - 0.28, 1e-3);
        EXPECT_NEAR(c.choisie.greenF(), c.origine.greenF() - 0.28, 1e-3);
        EXPECT_NEAR(c.choisie.blueF(), c.origine.blueF() - 0.28, 1e-3);
        EXPECT_EQ(c.choisie.alphaF(), c.origine.alphaF());
    }
    // A channel below the amount stops at black instead of wrapping.
    EXPECT_EQ(V5ModuleConcentration::assombrie(QColor(0x10, 0xFF, 0x80), 0.28).red(), 0);
}

// Each chip carries the countdown it starts, its short label and an explanation built around that
// label. None is highlighted at first, because the stored method holds the choice.
TEST(V5ModuleConcentration, ChipsOfThePresets)
{
    // All three values lie within the preset limits and so pass through unchanged. 5400 s checks
    // that a chip switches to hours.
    const std::array<double, 3> valeurs{300, 600, 5400};
    const std::vector<V5PastilleDeMinuteur> pastilles =
        module(M::pomodoro, true, nullptr, {}, V5MinuteurDurees(valeurs)).pastilles();
    const struct {
        double secondes;
        const char* libelle;
    } cas[] = {{300, "5 min"}, {600, "10 min"}, {5400, "1 h 30"}};
    ASSERT_EQ(pastilles.size(), std::size(cas));
    for (std::size_t i = 0; i < pastilles.size(); ++i) {
        SCOPED_TRACE(cas[i].libelle);
        EXPECT_EQ(pastilles[i].choix, D::minuteur(cas[i].secondes));
        EXPECT_EQ(pastilles[i].libelle, QString::fromUtf8(cas[i].libelle));
        EXPECT_EQ(pastilles[i].explication,
                  QStringLiteral("Compte ") + QString::fromUtf8(cas[i].libelle) + u", puis vous prévient"_s);
        EXPECT_FALSE(pastilles[i].choisie);
    }
    const std::vector<V5PastilleDeMinuteur> parDefaut = module().pastilles();
    ASSERT_EQ(parDefaut.size(), 3u);
    EXPECT_EQ(parDefaut[2].libelle, QStringLiteral("25 min"));
}

// The symbol shows the present state, while the word and the tooltip describe what pressing will
// do. The callback therefore receives the opposite of the current setting.
TEST(V5ModuleConcentration, ChimeSwitchBothWays)
{
    const struct {
        bool son;
        const char* symbole;
        const char* mot;
        V5DynColor teinte;
        const char* bulle;
        const char* appel;
    } cas[] = {
        {true, "bell.fill", "Couper le son", V5EncreCoquille::moyenne, "Ne plus sonner", "son non"},
        {false, "bell.slash.fill", "Rétablir le son", V5EncreCoquille::faible, "Sonner à la fin", "son oui"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.mot);
        Journal journal;
        // The module is const, and the toggle works through the callback: it reports the wanted
        // state to the owner.
        const V5ModuleConcentration m = module(M::pomodoro, c.son, &journal);
        const V5InterrupteurDuSon interrupteur = m.interrupteurDuSon();
        EXPECT_EQ(interrupteur.symbole, QString::fromUtf8(c.symbole));
        EXPECT_EQ(interrupteur.mot, QString::fromUtf8(c.mot));
        EXPECT_EQ(interrupteur.teinte, c.teinte);
        EXPECT_EQ(interrupteur.bulle, QString::fromUtf8(c.bulle));
        m.basculerLeSon();
        EXPECT_EQ(journal.lignes, std::vector<std::string>{c.appel});
    }
}

// With nothing picked, the stored method drives the highlighted card, the button text and what the
// button starts.
TEST(V5ModuleConcentration, StoredMethodIsTheChoiceUntilSomethingIsPicked)
{
    Journal journal;
    V5ModuleConcentration m = module(M::pomodoro, true, &journal);
    EXPECT_EQ(m.choixCourant(), D::seance(M::pomodoro));
    EXPECT_TRUE(m.cartes().front().choisie);
    EXPECT_EQ(m.texteDuDepart(), QStringLiteral("Démarrer 25 / 5"));
    EXPECT_TRUE(m.departAgit());
    m.demarrer();
    // A single line: starting the stored method does not store it again.
    EXPECT_EQ(journal.lignes, std::vector<std::string>{"seance pomodoro"});
}

// Picking a chip only changes the module's current choice. Nothing is reported until the start
// button is used, which then sends the countdown instead of the stored method.
TEST(V5ModuleConcentration, PickedChipTakesTheHighlightAndStartsItsCountdown)
{
    Journal journal;
    V5ModuleConcentration m = module(M::pomodoro, true, &journal);
    m.toucherLaPastille(600);
    EXPECT_TRUE(journal.lignes.empty());  // the stored method stays
    // One choice at a time: the stored method's card loses its highlight although that method is
    // still the stored one.
    for (const V5CarteDeMethode& carte : m.cartes()) EXPECT_FALSE(carte.choisie) << carte.titre.toStdString();
    const std::vector<V5PastilleDeMinuteur> pastilles = m.pastilles();
    EXPECT_FALSE(pastilles[0].choisie);
    EXPECT_TRUE(pastilles[1].choisie);
    EXPECT_EQ(m.texteDuDepart(), QStringLiteral("Démarrer 10 min"));
    m.demarrer();
    EXPECT_EQ(journal.lignes, std::vector<std::string>{"minuteur 600"});
}

// Unlike a chip, a card reports its method as soon as it is touched, before any start.
TEST(V5ModuleConcentration, PickedCardStoresItsMethodAtOnce)
{
    Journal journal;
    V5ModuleConcentration m = module(M::pomodoro, true, &journal);
    // A chip is picked first so that the card has a highlight to take over; the journal below
    // shows that this pick reported nothing.
    m.toucherLaPastille(300);
    m.toucherLaCarte(M::quatreVingtDixVingt);
    EXPECT_EQ(journal.lignes, std::vector<std::string>{"methode quatreVingtDixVingt"});
    const std::vector<V5CarteDeMethode> cartes = m.cartes();
    EXPECT_FALSE(cartes[0].choisie);
    EXPECT_TRUE(cartes[2].choisie);
    for (const V5PastilleDeMinuteur& p : m.pastilles()) EXPECT_FALSE(p.choisie);
    // The start adds its own line after the method, so only the last entry is compared.
    m.demarrer();
    EXPECT_EQ(journal.lignes.back(), "seance quatreVingtDixVingt");
}

// The field's change rule and reading over the inputs a user can type or paste.
TEST(V5ChampDeDuree, ChangeRuleAndReading)
{
    // Filtering keeps numeric characters and then cuts to three, in that order: "12a5" gives
    // "125", not "12". The cut comes before the reading, so "0001" becomes "000" and offers no
    // launch, although the whole text would read as 1.
    const struct {
        const char16_t* tape;
        const char16_t* garde;
        int minutes;  // 0: no launch button
    } cas[] = {
        {u"5", u"5", 5},
        {u"1234", u"123", 123},
        {u"12a5", u"125", 125},
        {u"-5", u"5", 5},
        {u"+7", u"7", 7},
        {u"abc", u"", 0},
        {u" 4 2 ", u"42", 42},
        {u"3\U0001F600", u"3", 3},
        {u"\U0001F600\U0001F600\U0001F600\U0001F600", u"", 0},
        {u"\u0663", u"\u0663", 0},    // Arabic-Indic three: numeric, not ASCII
        {u"\u00B2", u"\u00B2", 0},    // superscript two
        {u"\u00BD", u"\u00BD", 0},    // one half
        {u"1\u00B2", u"1\u00B2", 0},  // one such character spoils the whole text
        {u"0", u"0", 0},
        {u"00", u"00", 0},
        {u"000", u"000", 0},
        {u"0001", u"000", 0},
        {u"007", u"007", 7},
        {u"", u"", 0},
    };
    for (const auto& c : cas) {
        const QString tape = QString::fromUtf16(c.tape);
        SCOPED_TRACE(tape.toStdString());
        // Filter and reading are separate steps: characters such as a superscript two survive the
        // filter but are refused by the reading.
        const QString garde = V5ChampDeDuree::filtrer(tape);
        EXPECT_EQ(garde, QString::fromUtf16(c.garde));
        const std::optional<int> minutes = V5ChampDeDuree::minutes(garde);
        // An absent value stands for "nothing to launch", so zero and unreadable text end up the
        // same.
        EXPECT_EQ(minutes.value_or(0), c.minutes);

        // The same input goes through the field itself, with empty callbacks, to check that it
        // applies the static filter and shows the button exactly when there is a positive number.
        V5ChampDeDuree champ({}, {});
        champ.changerLeTexte(tape);
        EXPECT_EQ(champ.saisieDuree(), garde);
        EXPECT_EQ(champ.boutonVisible(), c.minutes > 0);
        // The label uses the number read, not the text typed: "007" gives "Lancer 7 minutes".
        EXPECT_EQ(champ.libelleDuBouton(),
                  c.minutes > 0 ? QStringLiteral("Lancer %1 minutes").arg(c.minutes) : QString());
    }
}

TEST(V5ChampDeDuree, CharacterMadeOfSeveralCodePointsIsKeptWhole)
{
    // A digit with a combining enclosing keycap: one character, kept with its mark, and not ASCII as a whole.
    const QString keycap = QStringLiteral("1\u20E3");
    // The text has four code points but three characters, so the limit of three must count whole
    // characters; counting code points would lose the 3.
    EXPECT_EQ(V5ChampDeDuree::filtrer(keycap + u"23"_s), keycap + u"23"_s);
    EXPECT_FALSE(V5ChampDeDuree::minutes(keycap).has_value());
    // A combining mark on a letter is dropped with its letter.
    EXPECT_EQ(V5ChampDeDuree::filtrer(QStringLiteral("e\u03012")), QStringLiteral("2"));
}

// Minutes become seconds with a ceiling of 43200. 720 reaches it exactly, 721 and 999 are brought
// down to it, and 719 still passes as 43140.
TEST(V5ChampDeDuree, LaunchesAtMostTwelveHours)
{
    const struct {
        const char* texte;
        double secondes;
    } cas[] = {{"1", 60}, {"5", 300}, {"007", 420}, {"719", 43140}, {"720", 43200}, {"721", 43200}, {"999", 43200}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        Journal journal;
        const V5ModuleConcentration::Rappels r = journal.rappels();
        V5ChampDeDuree champ(r.surMinuteur, r.surSaisie);
        champ.changerLeTexte(QString::fromUtf8(c.texte));
        champ.lancerLaSaisie();
        // The end of typing is reported before the launch, even though this field was never given
        // the focus.
        EXPECT_EQ(journal.lignes,
                  (std::vector<std::string>{"saisie non", "lancer " + std::to_string(static_cast<int>(c.secondes))}));
    }
}

// One field runs through four gestures in a row, each starting from the state left by the one
// before. The journal is emptied between them, but the field is not.
TEST(V5ChampDeDuree, OrderOfCallsWhileTyping)
{
    Journal journal;
    const V5ModuleConcentration::Rappels r = journal.rappels();
    V5ChampDeDuree champ(r.surMinuteur, r.surSaisie);
    using L = std::vector<std::string>;

    // A focus change is reported only when it differs from the known state, and a new field starts
    // inactive.
    champ.changerLeFocus(false);  // no change from the initial state: nothing told
    EXPECT_TRUE(journal.lignes.empty());

    // 5 then Return.
    champ.changerLeFocus(true);
    champ.changerLeTexte(QStringLiteral("5"));
    // A launch drops the focus, reports it, then sends the duration, and leaves the field empty.
    champ.lancerLaSaisie();
    EXPECT_EQ(journal.lignes, (L{"saisie oui", "saisie non", "lancer 300"}));
    EXPECT_TRUE(champ.saisieDuree().isEmpty());
    EXPECT_FALSE(champ.saisieActive());
    champ.changerLeFocus(false);  // the view's own focus change echoing the drop: not told twice
    EXPECT_EQ(journal.lignes.size(), 3u);

    // Return with nothing to read leaves text and focus.
    journal.lignes.clear();
    champ.changerLeFocus(true);
    champ.changerLeTexte(QStringLiteral("00"));
    // "00" gives no minutes, so the launch stops before touching anything and the user can go on
    // typing.
    champ.lancerLaSaisie();
    EXPECT_EQ(journal.lignes, (L{"saisie oui"}));
    EXPECT_EQ(champ.saisieDuree(), QStringLiteral("00"));
    EXPECT_TRUE(champ.saisieActive());

    // Escape clears the digits and launches nothing.
    journal.lignes.clear();
    // The focus is still held from the previous step, which is why no "saisie oui" appears.
    // Changing the text reports nothing by itself.
    champ.changerLeTexte(QStringLiteral("12"));
    champ.annuler();
    EXPECT_EQ(journal.lignes, (L{"saisie non"}));
    EXPECT_TRUE(champ.saisieDuree().isEmpty());
    EXPECT_FALSE(champ.saisieActive());

    // Focus lost by a click elsewhere keeps the text; the button then still ends the typing first.
    journal.lignes.clear();
    // Escape has released the focus, so this counts as a real change and is reported again.
    champ.changerLeFocus(true);
    champ.changerLeTexte(QStringLiteral("3"));
    champ.changerLeFocus(false);
    EXPECT_EQ(champ.saisieDuree(), QStringLiteral("3"));
    EXPECT_TRUE(champ.boutonVisible());
    // The field is already inactive, yet the launch reports the end of typing once more. Unlike
    // changerLeFocus, it does not compare with the current state.
    champ.lancerLaSaisie();
    // The first "saisie non" comes from the lost focus and the second from the launch; 3 minutes
    // then give 180 s.
    EXPECT_EQ(journal.lignes, (L{"saisie oui", "saisie non", "saisie non", "lancer 180"}));
}

}  // namespace
