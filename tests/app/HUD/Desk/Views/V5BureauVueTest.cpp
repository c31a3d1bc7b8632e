// The desk widgets' contents: each kind's body with and without its data, the tints, the gauges, the media caption,
// the header controls and what a tap opens.

#include "V5BureauVue.h"

#include "HUD/Pieces/V5EncreCoquille.h"
#include "HUD/Pieces/V5PetitesVuesDeLEncoche.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;
using W = V5WidgetDeBureau;
using S = V5ModuleBureau::Ligne::Sorte;
namespace B = V5ModuleBureau;

namespace {
// Keeps each line's main text only, so one comparison checks the wording, the order and the number
// of lines. Captions, tints and gauges need their own checks. Qt treats a null string and an empty
// one as equal, so QString() in the expected lists matches either.
QStringList textes(const std::vector<B::Ligne>& lignes)
{
    QStringList t;
    for (const B::Ligne& l : lignes) t << l.texte;
    return t;
}
// A full-width no-break space, not the narrow one the data uses before units. It ties a short
// label such as disque to its figure so that the pair cannot be split across lines.
const QString kInsecable = QString(QChar(0x00A0));
}  // namespace

TEST(V5ModuleBureau, StatusTints)
{
    // Several states share a tint on purpose of the table: locked with warning, progress with
    // info, suspended with stale. Unknown has no colour of its own and takes the faint ink.
    const std::pair<V5Status, V5DynColor> cas[] = {
        {V5Status::ok, V5Color::dyn(0x006744, 0x51D79C)},        {V5Status::warning, V5Color::dyn(0xDD8A13, 0xF3A627)},
        {V5Status::locked, V5Color::dyn(0xDD8A13, 0xF3A627)},    {V5Status::critical, V5Color::dyn(0xB22622, 0xFF6C61)},
        {V5Status::info, V5Color::dyn(0x229BC2, 0x48C4EB)},      {V5Status::progress, V5Color::dyn(0x229BC2, 0x48C4EB)},
        {V5Status::partial, V5Color::dyn(0x6D58CE, 0x8D79F2)},   {V5Status::stale, V5Color::dyn(0x5E636C, 0xB0B5BF)},
        {V5Status::suspended, V5Color::dyn(0x5E636C, 0xB0B5BF)}, {V5Status::unknown, V5EncreCoquille::faible},
    };
    for (const auto& [statut, teinte] : cas) EXPECT_EQ(B::teinteDe(statut), teinte) << int(statut);
    EXPECT_EQ(B::teinteDAlerte(), B::teinteDe(V5Status::warning));
}

TEST(V5ModuleBureau, GaugeAndMediaCaption)
{
    // Fractions are limited to the range 0 to 1. The case that is not a number needs its own
    // handling, because it fails every ordering test and would pass straight through an ordinary
    // clamp; it becomes 0.
    const std::pair<double, double> cas[] = {{0.25, 0.25}, {1.4, 1}, {-0.1, 0}, {std::nan(""), 0}, {0, 0}, {1, 1}};
    for (const auto& [f, attendu] : cas) EXPECT_EQ(B::jauge(f), attendu) << f;

    EXPECT_EQ(B::legendeDuMedia(std::nullopt, std::nullopt), QString());
    // Trimming covers tabs and Unicode spaces such as the no-break and em spaces, so a part made
    // only of these counts as missing. The separator appears only when both parts remain: Lecteur
    // alone comes back without a dot.
    EXPECT_EQ(B::legendeDuMedia(u"  \t "_s, u"\u00A0\u2003"_s), QString());
    EXPECT_EQ(B::legendeDuMedia(u" Artiste\t"_s, u"Lecteur"_s), u"Artiste · Lecteur"_s);
    EXPECT_EQ(B::legendeDuMedia(std::nullopt, u"Lecteur"_s), u"Lecteur"_s);
    // Line breaks stay: only spaces and tabs are trimmed.
    EXPECT_EQ(B::legendeDuMedia(u"\nArtiste "_s, std::nullopt), u"\nArtiste"_s);
}

TEST(V5ModuleBureau, MediaBody)
{
    V5DonneesDuBureau d;
    // Without a title the body is a single placeholder line; the title decides, not the artist or
    // the source.
    EXPECT_EQ(textes(B::corps(W::lectureEnCours, d)), QStringList{u"Rien ne joue"_s});
    d.mediaTitre = u"Titre <b>gras</b>"_s;
    // Blank artist and source are present but trim to nothing, so the caption is empty while the
    // media line itself stays.
    d.mediaArtiste = u"   "_s;
    d.mediaSource = u"  "_s;
    std::vector<B::Ligne> l = B::corps(W::lectureEnCours, d);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].sorte, S::media);
    // The title passes through unchanged, with its angle brackets neither removed nor escaped.
    EXPECT_EQ(l[0].texte, u"Titre <b>gras</b>"_s);
    EXPECT_EQ(l[0].legende, QString());
    EXPECT_FALSE(l[0].pochette);  // no artwork, no gap
    d.mediaArtiste = u"Artiste"_s;
    d.mediaSource = u"Lecteur"_s;
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    d.mediaPochette = image;
    l = B::corps(W::lectureEnCours, d);
    EXPECT_EQ(l[0].legende, u"Artiste · Lecteur"_s);
    EXPECT_TRUE(l[0].pochette);
}

TEST(V5ModuleBureau, MonitorBody)
{
    V5DonneesDuBureau d;
    d.severiteMoniteur = V5Status::warning;
    std::vector<B::Ligne> l = B::corps(W::moniteur, d);
    // With no figures there are still two lines, a dash and an empty detail line, so reading index
    // 1 below is valid. The dash is already tinted by the severity.
    EXPECT_EQ(textes(l), (QStringList{u"—"_s, QString()}));
    EXPECT_EQ(l[0].teinte, B::teinteDe(V5Status::warning));
    d.disque = u"71 %"_s;
    EXPECT_EQ(B::corps(W::moniteur, d)[1].texte, u"disque"_s + kInsecable + u"71 %"_s);
    d.processeur = u"12 %"_s;
    d.temperature = u"61 °C"_s;
    d.memoire = QString();  // present but empty still counts
    // The detail line joins temperature, memory and disk in that order with middle dots, skipping
    // those that are absent. An empty memory text is not absent: its label, the no-break space and
    // the separator all appear, with nothing between them.
    EXPECT_EQ(textes(B::corps(W::moniteur, d)),
              (QStringList{u"12 %"_s, u"61 °C · mém."_s + kInsecable + u" · disque"_s + kInsecable + u"71 %"_s}));
}

TEST(V5ModuleBureau, CountdownGauges)
{
    V5DonneesDuBureau d;
    EXPECT_EQ(textes(B::corps(W::minuteur, d)), QStringList{u"Cliquez pour en lancer un"_s});
    d.minuteurRestant = u"4:00"_s;
    // A present progress is limited as in the gauge test above, 1.4 to 1 and -0.1 to 0. An absent
    // one leaves the line without a gauge instead of showing an empty one.
    const std::pair<std::optional<double>, std::optional<double>> cas[] = {
        {0.25, 0.25}, {1.4, 1.0}, {-0.1, 0.0}, {std::nullopt, std::nullopt}};
    for (const auto& [avancement, attendu] : cas) {
        d.minuteurAvancement = avancement;
        const std::vector<B::Ligne> l = B::corps(W::minuteur, d);
        ASSERT_EQ(l.size(), 2u);
        EXPECT_EQ(l[0].texte, u"4:00"_s);
        EXPECT_EQ(l[0].jauge, attendu);
        // The second line holds one space, not an empty text, and is flagged through
        // cacheeAuxAides since it has nothing to say.
        EXPECT_EQ(l[1].texte, u" "_s);
        EXPECT_TRUE(l[1].cacheeAuxAides);
    }
}

TEST(V5ModuleBureau, ShelfSoundScreenTimeBatteryAndTasks)
{
    // One data object serves every section below, each filling the fields its own kind reads.
    // Earlier values stay set, so a section's placeholder check has to come before its fields are
    // given.
    V5DonneesDuBureau d;
    // Zero files gives the invitation alone; from one on, a count and a label that agrees in
    // number.
    const std::pair<std::int64_t, QStringList> etagere[] = {{0, {u"Déposez un fichier sur l’encoche"_s}},
                                                            {1, {u"1"_s, u"fichier posé"_s}},
                                                            {2, {u"2"_s, u"fichiers posés"_s}}};
    for (const auto& [n, t] : etagere) {
        d.fichiersPoses = n;
        EXPECT_EQ(textes(B::corps(W::etagere, d)), t) << n;
    }

    // The text is rounded but the gauge keeps the exact fraction: 0.625 is 62.5 %, shown as 63 %,
    // with the gauge still at 0.625. A level low enough to count as muted takes the alert tint.
    const std::tuple<double, QString, V5DynColor, double> son[] = {
        {0.0004, u"0 %"_s, B::teinteDAlerte(), 0.0004},
        {0.005, u"1 %"_s, V5EncreCoquille::donnee, 0.005},
        {0.625, u"63 %"_s, V5EncreCoquille::donnee, 0.625},
    };
    d.sortieAudio = u"Casque"_s;
    for (const auto& [v, texte, teinte, fraction] : son) {
        d.volume = v;
        const std::vector<B::Ligne> l = B::corps(W::son, d);
        EXPECT_EQ(textes(l), (QStringList{texte, u"Casque"_s})) << v;
        EXPECT_EQ(l[0].teinte, teinte) << v;
        EXPECT_EQ(l[0].jauge, fraction) << v;
    }
    // An absent volume and one that is not a number read the same. An explanatory line is
    // inserted, which moves the output's name from the second line to the third.
    for (const std::optional<double> v : {std::optional<double>(), std::optional<double>(std::nan(""))}) {
        d.volume = v;
        const std::vector<B::Ligne> l = B::corps(W::son, d);
        EXPECT_EQ(textes(l), (QStringList{u"?"_s, u"Niveau non lu"_s, u"Casque"_s}));
        EXPECT_EQ(l[0].teinte, V5EncreCoquille::faible);
        EXPECT_FALSE(l[0].jauge);
    }

    EXPECT_EQ(textes(B::corps(W::tempsDEcran, d)), QStringList{u"Le relevé commence au lancement"_s});
    d.tempsDEcranResume = u"4 h 00"_s;
    d.tempsDEcranPremier = u"aujourd’hui · Éditeur"_s;
    // The summary text alone is enough to show the figure; until the seconds are known it keeps
    // the neutral ink.
    EXPECT_EQ(B::corps(W::tempsDEcran, d)[0].teinte, V5EncreCoquille::donnee);
    // The limits are 4 hours (14,400 s) and 8 hours (28,800 s), and reaching one already counts as
    // passing it. The summary text stays the same through the loop, so the tint can only come from
    // the seconds.
    const std::pair<double, V5Status> temps[] = {
        {14'399, V5Status::ok}, {14'400, V5Status::warning}, {28'799, V5Status::warning}, {28'800, V5Status::critical}};
    for (const auto& [s, statut] : temps) {
        d.tempsDEcranSecondes = s;
        const std::vector<B::Ligne> l = B::corps(W::tempsDEcran, d);
        EXPECT_EQ(l[0].teinte, B::teinteDe(statut)) << s;
        EXPECT_EQ(l[1].texte, u"aujourd’hui · Éditeur"_s);
    }

    EXPECT_EQ(textes(B::corps(W::batterie, d)), QStringList{u"Pas de batterie"_s});
    d.batterieEtat = u"sur batterie"_s;
    // Here the limits belong to the more serious side: 20 is still critical and 60 still a
    // warning, and one point more moves to the next state.
    const std::pair<std::int64_t, V5Status> batterie[] = {
        {20, V5Status::critical}, {21, V5Status::warning}, {60, V5Status::warning}, {61, V5Status::ok}};
    for (const auto& [p, statut] : batterie) {
        d.batteriePourcent = p;
        const std::vector<B::Ligne> l = B::corps(W::batterie, d);
        EXPECT_EQ(textes(l), (QStringList{QString::number(p) + u" %"_s, u"sur batterie"_s}));
        EXPECT_EQ(l[0].teinte, B::teinteDe(statut)) << p;
    }

    EXPECT_EQ(textes(B::corps(W::taches, d)), QStringList{u"Aucune tâche"_s});
    // Zero tasks is a known count and differs from no count, which gave the placeholder just
    // above.
    d.tachesRestantes = 0;
    d.tachesRetard = 0;
    std::vector<B::Ligne> l = B::corps(W::taches, d);
    EXPECT_EQ(textes(l), (QStringList{u"0"_s, u"à faire"_s}));
    EXPECT_EQ(l[0].teinte, V5EncreCoquille::donnee);
    // Late tasks replace the second line's wording and turn the figure to the alert tint; with
    // none late it keeps the neutral ink.
    d.tachesRestantes = 3;
    d.tachesRetard = 2;
    l = B::corps(W::taches, d);
    EXPECT_EQ(textes(l), (QStringList{u"3"_s, u"dont 2 en retard"_s}));
    EXPECT_EQ(l[0].teinte, B::teinteDAlerte());
}

TEST(V5ModuleBureau, SessionsAgendaOwlWeatherAndDate)
{
    V5DonneesDuBureau d;
    EXPECT_EQ(textes(B::corps(W::concentration, d)), QStringList{u"Cliquez pour en commencer une"_s});
    EXPECT_EQ(textes(B::corps(W::pauses, d)), QStringList{u"Cliquez pour le démarrer"_s});
    EXPECT_EQ(textes(B::corps(W::calendrier, d)), QStringList{u"Agenda libre"_s});
    EXPECT_EQ(textes(B::corps(W::meteo, d)), QStringList{u"Météo éteinte"_s});
    d.concentrationTexte = u"24:59"_s;
    d.pausesTexte = u"19:00"_s;
    d.pausesPhase = u"avant la pause"_s;
    d.prochainEvenement = u"Réunion"_s;
    // The focus and calendar bodies keep their second line when its text is missing, here because
    // neither a phase nor a time was given. The line count therefore does not depend on it.
    EXPECT_EQ(textes(B::corps(W::concentration, d)), (QStringList{u"24:59"_s, QString()}));
    EXPECT_EQ(textes(B::corps(W::pauses, d)), (QStringList{u"19:00"_s, u"avant la pause"_s}));
    EXPECT_EQ(textes(B::corps(W::calendrier, d)), (QStringList{u"Réunion"_s, QString()}));

    // This body does not wait for data: it is one line whose caption carries the instruction.
    const std::vector<B::Ligne> chouette = B::corps(W::chouette, d);
    ASSERT_EQ(chouette.size(), 1u);
    EXPECT_EQ(chouette[0].sorte, S::chouette);
    EXPECT_EQ(chouette[0].texte, u"Résumer ou traduire"_s);
    EXPECT_EQ(chouette[0].legende, u"déposez ou collez"_s);

    // The figure alone is enough for a weather body. Sky, tint value and sentence are separate
    // optional fields, and each is left out on its own when missing.
    d.meteoDegres = u"−4°"_s;
    std::vector<B::Ligne> meteo = B::corps(W::meteo, d);
    EXPECT_EQ(meteo[0].sorte, S::meteo);
    EXPECT_FALSE(meteo[0].ciel);                           // no sky: the figure alone
    EXPECT_FALSE(meteo[0].teinteDeTemperature.isValid());  // no value: the neutral ink
    EXPECT_EQ(meteo[1].texte, QString());
    d.meteoCiel = V5CielWMO::neige;
    d.meteoValeur = -3.6;
    d.meteoPhrase = u"Neige · Lyon"_s;
    meteo = B::corps(W::meteo, d);
    // The sky is given as a symbol name with a tint of its own. The figure's tint comes from the
    // unrounded -3.6, not from the −4° shown.
    EXPECT_EQ(meteo[0].ciel, u"cloud.snow"_s);
    EXPECT_EQ(meteo[0].teinteDuCiel, V5CielsWMO::teinte(V5CielWMO::neige));
    EXPECT_EQ(meteo[0].teinteDeTemperature, V5TeinteDeTemperature::teinte(-3.6));
    EXPECT_EQ(meteo[1].texte, u"Neige · Lyon"_s);

    EXPECT_EQ(B::corps(W::date, d).size(), 1u);
    EXPECT_EQ(B::corps(W::date, d)[0].sorte, S::date);
}

TEST(V5ModuleBureau, HeaderControls)
{
    V5DonneesDuBureau d;
    // Playing without a title is the trap here: the title, not the playing state, brings out the
    // media controls, so no kind has a button yet.
    d.mediaEnLecture = true;
    for (const W w : V5WidgetsDeBureau::tous()) EXPECT_TRUE(B::commandes(w, d).empty()) << int(w);

    d.mediaTitre = u"Titre"_s;
    EXPECT_EQ(B::commandes(W::lectureEnCours, d),
              (std::vector<B::Commande>{{u"backward.fill"_s, u"Morceau précédent"_s, u"precedent"_s},
                                        {u"pause.fill"_s, u"Mettre en pause"_s, u"bascule"_s},
                                        {u"forward.fill"_s, u"Morceau suivant"_s, u"suivant"_s}}));
    // Pausing changes the middle button's symbol and label, but its action stays bascule, so
    // whoever handles it must toggle rather than expect separate play and pause actions.
    d.mediaEnLecture = false;
    EXPECT_EQ(B::commandes(W::lectureEnCours, d)[1],
              (B::Commande{u"play.fill"_s, u"Reprendre la lecture"_s, u"bascule"_s}));

    d.minuteurRestant = u"1:00"_s;
    EXPECT_EQ(B::commandes(W::minuteur, d),
              (std::vector<B::Commande>{{u"pause.fill"_s, u"Mettre le minuteur en pause"_s, u"pauseMinuteur"_s},
                                        {u"stop.fill"_s, u"Arrêter le minuteur"_s, u"arretMinuteur"_s}}));

    // The sound button needs a known mute state. Its symbol shows the present state while its
    // label says what a press will do, so muted pairs the crossed speaker with the label for
    // restoring sound.
    d.sonCoupe = true;
    EXPECT_EQ(B::commandes(W::son, d),
              (std::vector<B::Commande>{{u"speaker.slash.fill"_s, u"Rétablir le son"_s, u"couperLeSon"_s}}));
    d.sonCoupe = false;
    EXPECT_EQ(B::commandes(W::son, d),
              (std::vector<B::Commande>{{u"speaker.wave.2.fill"_s, u"Couper le son"_s, u"couperLeSon"_s}}));
    // The media, countdown and sound fields set above do not give another kind any buttons.
    EXPECT_TRUE(B::commandes(W::meteo, d).empty());
}

TEST(V5ModuleBureau, ATapOpensTheKindsModuleOutsideEditMode)
{
    using M = V5ModuleDeLEncoche;
    // The mapping is not one to one: lectureEnCours and son both open medias, minuteur and
    // concentration both open concentration. Battery and date open nothing even outside edit mode.
    const std::pair<W, std::optional<M>> cas[] = {
        {W::lectureEnCours, M::medias},
        {W::moniteur, M::moniteur},
        {W::minuteur, M::concentration},
        {W::etagere, M::etagere},
        {W::son, M::medias},
        {W::tempsDEcran, M::tempsDEcran},
        {W::concentration, M::concentration},
        {W::pauses, M::bienEtre},
        {W::calendrier, M::calendrier},
        {W::taches, M::taches},
        {W::chouette, M::chouette},
        {W::meteo, M::meteo},
        {W::batterie, std::nullopt},
        {W::date, std::nullopt},
    };
    for (const auto& [w, m] : cas) {
        EXPECT_EQ(B::ouvrir(w, false), m) << int(w);
        // In edit mode a tap opens nothing for any kind, so rearranging the desk cannot bring up a
        // module.
        EXPECT_EQ(B::ouvrir(w, true), std::nullopt) << int(w);
    }
}
