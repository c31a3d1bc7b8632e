// The browser route over scripted layers: which browser plays, the refusal that ends the route here with its
// trace line, the tab title's cleaning, and the enrichment read once per title.

#include "V5MediaNavigateur.h"

#include "Defaults/Defaults.h"
#include "Trace/V5Trace.h"
#include "ManualClock.h"
#include "TempHome.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace {

// Replaces what V5MediaNavigateur reads from the system with scripted functions and records what
// it asks for and writes. The route compares the sounding programs with the running applications
// to pick a browser, and lire() then ends at the automation check, leaving trace lines, while
// enrichir() takes its details from the now-playing record. Counters show which of these sources
// were consulted, and a manual clock fixes the times in lines and results. The last test swaps in
// the system's own trace functions to check the real file.
struct Couches {
    std::vector<QString> chemins;
    std::vector<QString> ouvertes;
    std::optional<V5NowPlaying> lecture;
    int lectures = 0;
    int listes = 0;
    bool trace = true;
    QStringList lignes;

    // The functions capture this object and read its fields when they are called. A test can thus
    // change the paths, the record or the trace flag between two calls on the same route, and this
    // object must outlive the route.
    V5MediaNavigateur::Couches couches()
    {
        return {.cheminsQuiSortentDuSon = [this] { return chemins; },
                .applicationsOuvertes =
                    [this] {
                        // Counted because listing the applications is the costly question, which
                        // the route should ask only after a browser's program has been found
                        // sounding.
                        ++listes;
                        return ouvertes;
                    },
                .lireLeNowPlaying =
                    [this] {
                        ++lectures;
                        return lecture;
                    },
                .traceActive = [this] { return trace; },
                .ecrireLaTrace = [this](const QString& ligne) { lignes << ligne; }};
    }
};

// A leading counter is dropped when its closing bracket is at index 4 or before: in "(999)" it is
// at 4 and the counter goes, in "(1234)" it is at 5 and the counter stays, though the suffix is
// still removed. A number at the end is part of the title, and a title that is nothing but a
// counter becomes empty.
TEST(V5MediaNavigateur, CleaningDropsTheSuffixesAndAShortCounter)
{
    const std::vector<std::pair<QString, QString>> cases{
        {QStringLiteral("(3) Une vidéo - YouTube"), QStringLiteral("Une vidéo")},
        {QStringLiteral("(1234) Une vidéo - YouTube"), QStringLiteral("(1234) Une vidéo")},  // ")" beyond 4
        {QStringLiteral("(999) Une vidéo"), QStringLiteral("Une vidéo")},
        {QStringLiteral("Un titre - YouTube Music"), QStringLiteral("Un titre")},
        {QStringLiteral("Un titre — YouTube"), QStringLiteral("Un titre")},
        {QStringLiteral("\t Un titre  "), QStringLiteral("Un titre")},
        {QStringLiteral("Un titre (2)"), QStringLiteral("Un titre (2)")},
        {QStringLiteral("(2)"), QString()},
    };
    for (const auto& [titre, attendu] : cases)
        EXPECT_EQ(V5MediaNavigateur::nettoyer(titre), attendu) << titre.toStdString();
}

// A browser must be in both lists, by its program's path among the sounding ones and by its
// identifier among the running ones. When two qualify, the route's own table decides: the first
// case lists the expected browser second in both lists.
TEST(V5MediaNavigateur, TheFirstKnownBrowserThatRunsAndSoundsPlays)
{
    struct Case {
        const char* label;
        std::vector<QString> chemins;
        std::vector<QString> ouvertes;
        std::optional<QString> attendu;
    };
    const std::vector<Case> cases{
        {"two sounding browsers: the table's first",
         {QStringLiteral("/opt/brave.com/brave/brave"), QStringLiteral("/opt/google/chrome/chrome")},
         {QStringLiteral("brave-browser"), QStringLiteral("google-chrome")},
         QStringLiteral("Google Chrome")},
        {"running but silent", {QStringLiteral("/usr/bin/mpv")}, {QStringLiteral("google-chrome")}, std::nullopt},
        {"sounding but not running", {QStringLiteral("/opt/google/chrome/chrome")}, {}, std::nullopt},
        {"no sound at all", {}, {QStringLiteral("google-chrome")}, std::nullopt},
    };
    for (const Case& c : cases) {
        Couches couches{.chemins = c.chemins, .ouvertes = c.ouvertes};
        V5MediaNavigateur route(couches.couches());
        const auto navigateur = route.navigateurQuiJoue();
        // Compared by name, with an empty optional standing for no browser, so one check covers
        // both kinds of case.
        EXPECT_EQ(navigateur ? std::optional<QString>(navigateur->nom) : std::nullopt, c.attendu) << c.label;
    }
    // No browser's program plays: the running applications, a walk over every process, are not listed.
    Couches silencieux{.chemins = {QStringLiteral("/usr/bin/mpv")}, .ouvertes = {QStringLiteral("google-chrome")}};
    V5MediaNavigateur route(silencieux.couches());
    EXPECT_FALSE(route.navigateurQuiJoue());
    EXPECT_EQ(silencieux.listes, 0);
}

// A browser that plays still gives no reading here: the route logs the sounding programs, then the
// refusal, and returns nothing.
TEST(V5MediaNavigateur, TheRouteStopsAtTheAutomationCheckWithItsTraceLines)
{
    ManualClock horloge(Date::fromUnix(1'766'054'167));  // 2025-12-18 10:36:07 UTC
    Couches couches{.chemins = {QStringLiteral("/opt/google/chrome/chrome"), QStringLiteral("/usr/bin/pw-play")},
                    .ouvertes = {QStringLiteral("google-chrome")}};
    V5MediaNavigateur route(couches.couches(), horloge);

    EXPECT_FALSE(route.lire());
    // The first line lists the sounding programs by file name, whether or not they are browsers,
    // hence 2 with pw-play included. Each entry carries its own newline.
    EXPECT_EQ(couches.lignes,
              (QStringList{QStringLiteral("2025-12-18 10:36:07 +0000 NAVIGATEUR processus en sortie : 2 — "
                                          "[\"chrome\", \"pw-play\"]\n"),
                           QStringLiteral("2025-12-18 10:36:07 +0000 NAVIGATEUR autorisation refusée pour "
                                          "Google Chrome — -1743\n")}));
    // The refusal comes before the now-playing record is consulted.
    EXPECT_EQ(couches.lectures, 0);

    couches.lignes.clear();
    couches.chemins.clear();
    EXPECT_FALSE(route.lire());
    // With nothing sounding no browser is found, so the list line stands alone and no refusal
    // follows.
    EXPECT_EQ(couches.lignes,
              QStringList{QStringLiteral("2025-12-18 10:36:07 +0000 NAVIGATEUR processus en sortie : 0 — []\n")});

    // The flag is asked again on each call, so the same route falls silent although a browser is
    // sounding again and would otherwise leave two lines.
    couches.trace = false;
    couches.lignes.clear();
    couches.chemins = {QStringLiteral("/opt/google/chrome/chrome")};
    EXPECT_FALSE(route.lire());
    EXPECT_TRUE(couches.lignes.isEmpty());
}

TEST(V5MediaNavigateur, OneEnrichmentPerTitle)
{
    ManualClock horloge;
    // Taken before the clock moves, as the expected date of the first reading.
    const Date debut = horloge.wallNow();
    Couches couches;
    // The record's title differs from the one asked for on purpose: the result must carry the
    // requested title and take the artist, duration and position from the record.
    couches.lecture = V5NowPlaying{.titre = QStringLiteral("autre"),
                                   .artiste = QStringLiteral("Chaîne"),
                                   .album = std::nullopt,
                                   .duree = 300,
                                   .position = 12,
                                   .vitesse = 1,
                                   .paquet = std::nullopt};
    V5MediaNavigateur route(couches.couches(), horloge);

    const auto premier = route.enrichir(QStringLiteral("Une vidéo"));
    ASSERT_TRUE(premier);
    EXPECT_EQ(*premier, (V5MediaNavigateur::Enrichissement{QStringLiteral("Une vidéo"), QStringLiteral("Chaîne"),
                                                           std::nullopt, 300.0, 12.0, debut}));
    // Both the time and the position change, so a second reading would give a different result;
    // equality with the first one proves that the kept result was returned.
    horloge.advance(std::chrono::seconds(5));
    couches.lecture->position = 99;
    EXPECT_EQ(route.enrichir(QStringLiteral("Une vidéo")), premier);  // same date and position
    EXPECT_EQ(couches.lectures, 1);

    // A new title replaces the kept result with a fresh reading, which has the position 99 and the
    // clock's present time.
    const auto second = route.enrichir(QStringLiteral("Une autre"));
    EXPECT_EQ(couches.lectures, 2);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->position, 99.0);
    EXPECT_EQ(second->dateDuReleve, horloge.wallNow());

    couches.lecture.reset();
    EXPECT_FALSE(route.enrichir(QStringLiteral("Une troisième")));
    EXPECT_FALSE(route.enrichir(QStringLiteral("Une troisième")));  // a failure is not kept: asked again
    // Two successful readings, then one for each of the two failed calls.
    EXPECT_EQ(couches.lectures, 4);
}

TEST(V5MediaNavigateur, TheTraceFileIsTouchedOnlyWhileTheTraceIsOn)
{
    TempHome home;
    Defaults reglages(Defaults::kStandardSuite, home.configHome());
    // The trace follows this settings object, so switching the key on further down takes effect
    // without building the route again.
    V5Trace::suivre(reglages);
    Couches couches{.chemins = {QStringLiteral("/opt/google/chrome/chrome")},
                    .ouvertes = {QStringLiteral("google-chrome")}};
    V5MediaNavigateur::Couches systeme = V5MediaNavigateur::couchesDuSysteme();
    V5MediaNavigateur::Couches melange = couches.couches();
    // Only the trace's two functions come from the system; the browser and the sounding programs
    // remain scripted, so the lines can be predicted.
    melange.traceActive = systeme.traceActive;
    melange.ecrireLaTrace = systeme.ecrireLaTrace;
    ManualClock horloge(Date::fromUnix(1'766'054'167));
    V5MediaNavigateur route(melange, horloge);
    const std::filesystem::path fichier = home.home() / "orvanel-hud.log";

    EXPECT_FALSE(route.lire());
    // While the trace is off the file is not even created.
    EXPECT_FALSE(std::filesystem::exists(fichier));

    reglages.setBool(V5Trace::kCle, true);
    EXPECT_FALSE(route.lire());
    std::ifstream lu(fichier);
    std::stringstream texte;
    texte << lu.rdbuf();
    // The whole content is compared, so the call made while the trace was off must have left
    // nothing behind for later.
    EXPECT_EQ(texte.str(), "2025-12-18 10:36:07 +0000 NAVIGATEUR processus en sortie : 1 — [\"chrome\"]\n"
                           "2025-12-18 10:36:07 +0000 NAVIGATEUR autorisation refusée pour Google Chrome — -1743\n");
    // The file is readable and writable by its owner alone.
    EXPECT_EQ(TempHome::fileMode(fichier), 0600u);
}

}  // namespace
