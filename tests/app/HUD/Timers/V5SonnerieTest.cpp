// The end-of-timer sounds: the catalogue, the stored choice, and the player's rings, repeats and previews over a
// player that records what it was asked to do.

#include "V5SonDeFin.h"
#include "V5Sonnerie.h"

#include "Defaults/Defaults.h"
#include "ManualClock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using namespace std::chrono_literals;
using V5SonsDeFin::Famille;

// The test sounds' bytes are their own names; "refuse" makes a sound that will not start, "rejete" one the player
// does not take.
class FakeLecteur final : public V5LecteurDeSons {
public:
    // The clock is borrowed and must outlive this player; the fixture declares it first for that
    // reason.
    explicit FakeLecteur(const ManualClock& clock) : m_clock(clock) {}

    // Traces belong to the player and are filed under the sound's name, so they outlive the sound
    // object, and a sound loaded twice from the same bytes adds to the same trace.
    struct Trace {
        std::vector<long> lectures;  // the clock's milliseconds at each play
        int arrets = 0;
        bool playing = false;
    };

    class Son final : public V5Son {
    public:
        Son(FakeLecteur& lecteur, std::string nom) : m_lecteur(lecteur), m_nom(std::move(nom)) {}
        bool jouer() override
        {
            // Returns before touching the trace, so a refused start leaves no play behind.
            if (m_nom == "refuse") return false;
            Trace& trace = m_lecteur.traces[m_nom];
            trace.lectures.push_back(m_lecteur.maintenant());
            trace.playing = true;
            return true;
        }
        void arreter() override
        {
            Trace& trace = m_lecteur.traces[m_nom];
            // Counts calls, including those made while nothing plays. Tests rely on this to see
            // the stop that comes before each play.
            ++trace.arrets;
            trace.playing = false;
        }
        // Looked up at every call, so a test can make a sound fail after it has been loaded.
        bool enErreur() const override { return m_lecteur.enErreur.contains(m_nom); }

    private:
        FakeLecteur& m_lecteur;
        std::string m_nom;
    };

    std::unique_ptr<V5Son> charger(const QByteArray& contenu) override
    {
        // Counted before the rejection, so a refused load is a load too.
        ++chargements;
        if (contenu == "rejete") return nullptr;
        return std::make_unique<Son>(*this, contenu.toStdString());
    }

    long maintenant() const
    {
        // The steady clock, in milliseconds: its zero is arbitrary, so tests compare differences
        // or add to a start they noted.
        return static_cast<long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(m_clock.steadyNow().time_since_epoch()).count());
    }

    // Reading with [] creates an empty trace, so asking about a sound that never played gives no
    // plays rather than an error.
    std::map<std::string, Trace> traces;
    std::set<std::string> enErreur;
    int chargements = 0;

private:
    const ManualClock& m_clock;
};

class V5SonnerieTest : public testing::Test {
protected:
    // Each file's content is its own name. As the fake player names a sound after its bytes, a
    // trace tells which file was really read.
    V5SonnerieTest()
    {
        QDir(ressources.path()).mkpath("Sounds");
        QDir(donnees.path()).mkpath("sounds/freedesktop/stereo");
        for (const char* nom : {"bol", "diapason", "champagne", "bravo", "comptoir", "cest-fini", "cest-fini-en"})
            recording(nom, nom);
        // Only these two theme sounds exist. The entries that need another one, grenouille among
        // them, stand for a sound missing from the system.
        for (const char* nom : {"complete", "service-login"}) themeSound(nom, nom);
    }

    void recording(const QString& nom, const QByteArray& contenu) const
    {
        write(QDir(ressources.path()).filePath("Sounds/" + nom + ".mp3"), contenu);
    }
    void themeSound(const QString& nom, const QByteArray& contenu) const
    {
        write(QDir(donnees.path()).filePath("sounds/freedesktop/stereo/" + nom + ".oga"), contenu);
    }
    // ASSERT_TRUE can only be used in a function that returns void, hence a helper that reports
    // failure by itself. Truncating lets a test replace a sound's content halfway through.
    static void write(const QString& path, const QByteArray& contenu)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contenu);
    }

    std::unique_ptr<V5Sonnerie> sonnerie(const Defaults* choix = nullptr)
    {
        // The first data folder does not exist, so a theme sound is found only if the search goes
        // on to the second. Every player made here shares the fixture's clock and fake player, and
        // so their traces.
        return std::make_unique<V5Sonnerie>(lecteur, choix ? choix : &defaults, clock, ressources.path(),
                                            QStringList{QDir(ressources.path()).filePath("nowhere"), donnees.path()});
    }

    // Moves the clock and runs the repeats that came due.
    void avancer(std::chrono::milliseconds by)
    {
        clock.advance(by);
        // Delivers the queued calls at once, with no event loop running. A repeat run here reads
        // the clock as it stands after the whole step, so a test that checks exact times must step
        // onto them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }

    std::vector<long> lectures(const std::string& nom) { return lecteur.traces[nom].lectures; }

    // Order matters in these members: the settings folder must exist before Defaults takes its
    // path, and the clock before the fake player that refers to it. Players are local to the tests
    // and are gone before any of these.
    QTemporaryDir ressources;
    QTemporaryDir donnees;
    QTemporaryDir reglages;
    Defaults defaults{Defaults::kStandardSuite, std::filesystem::path(reglages.path().toStdString())};
    ManualClock clock{Date::fromUnix(1'700'000'000)};
    FakeLecteur lecteur{clock};
};

// Sets the default locale for the life of the object.
class ScopedLocale {
public:
    // The saved locale is a default-constructed QLocale, which takes the current default. Members
    // are initialised before the constructor's body, so the old default is captured before it is
    // replaced.
    explicit ScopedLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~ScopedLocale() { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
};

}  // namespace

TEST(V5SonDeFinCatalogue, ListsTheNineteenEntriesInOrderWithTheirTextsFamiliesAndFiles)
{
    struct Entry {
        V5SonDeFin son;
        std::string_view raw, titre, registre;
        Famille famille;
        int sonneries;
        std::optional<std::string> francais, anglais;
    };
    // The order of the rows is the order expected of tous. The last two columns are file names
    // without extension for French and for other languages; they differ only for the two voices,
    // and are empty for entries with no recording of their own.
    const std::vector<Entry> table = {
        {V5SonDeFin::verre, "Glass", "Terminé", "clair", Famille::classique, 3, {}, {}},
        {V5SonDeFin::heros, "Hero", "Ouverture de session", "grave, qui monte", Famille::classique, 3, {}, {}},
        {V5SonDeFin::sousMarin, "Submarine", "Message instantané", "doux", Famille::classique, 3, {}, {}},
        {V5SonDeFin::grenouille, "Frog", "Avertissement", "bref", Famille::classique, 3, {}, {}},
        {V5SonDeFin::ronron, "Purr", "Message", "sec", Famille::classique, 3, {}, {}},
        {V5SonDeFin::diapason, "orvanel.diapason", "Diapason", "l’instrument s’accorde", Famille::maison, 1, "diapason",
         "diapason"},
        {V5SonDeFin::bol, "orvanel.bol", "Bol tibétain", "on vous ramène en douceur", Famille::maison, 1, "bol", "bol"},
        {V5SonDeFin::leSoir, "orvanel.le-soir", "Le soir tombe", "deux cloches, au loin", Famille::maison, 1, "le-soir",
         "le-soir"},
        {V5SonDeFin::chouette, "orvanel.chouette", "La chouette", "la marque de la maison", Famille::maison, 1,
         "chouette", "chouette"},
        {V5SonDeFin::troisCoups, "orvanel.trois-coups", "Les trois coups", "le rideau se lève", Famille::maison, 1,
         "trois-coups", "trois-coups"},
        {V5SonDeFin::machineAEcrire, "orvanel.machine-a-ecrire", "Machine à écrire", "fin de ligne", Famille::maison, 3,
         "machine-a-ecrire", "machine-a-ecrire"},
        {V5SonDeFin::minuteurMecanique, "orvanel.minuteur-mecanique", "Minuteur à ressort", "celui de la cuisine",
         Famille::maison, 1, "minuteur-mecanique", "minuteur-mecanique"},
        {V5SonDeFin::comptoir, "orvanel.comptoir", "Sonnette de comptoir", "on vous répond", Famille::maison, 3,
         "comptoir", "comptoir"},
        {V5SonDeFin::champagne, "orvanel.champagne", "Champagne", "ça se fête", Famille::maison, 2, "champagne",
         "champagne"},
        {V5SonDeFin::applaudissements, "orvanel.applaudissements", "Applaudissements", "la salle vous applaudit",
         Famille::maison, 1, "applaudissements", "applaudissements"},
        {V5SonDeFin::bravo, "orvanel.bravo", "Bravo", "quelqu’un applaudit. Seul.", Famille::maison, 1, "bravo",
         "bravo"},
        {V5SonDeFin::voixSobre, "orvanel.cest-fini", "« C’est fini »", "une voix vous le dit", Famille::maison, 1,
         "cest-fini", "cest-fini-en"},
        {V5SonDeFin::voixEnjouee, "orvanel.et-voila", "« Et voilà ! »", "une voix, contente", Famille::maison, 1,
         "et-voila", "et-voila-en"},
        {V5SonDeFin::aucun, "", "Aucun", "silencieux", Famille::silence, 0, {}, {}},
    };
    // Must stop the test on a mismatch, since the loop indexes tous by the table's length.
    ASSERT_EQ(V5SonsDeFin::tous.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Entry& e = table[i];
        SCOPED_TRACE(std::string(e.raw));
        EXPECT_EQ(V5SonsDeFin::tous[i], e.son);
        EXPECT_EQ(V5SonsDeFin::rawValue(e.son), e.raw);
        EXPECT_EQ(V5SonsDeFin::fromRawValue(e.raw), e.son);
        EXPECT_EQ(V5SonsDeFin::titre(e.son), e.titre);
        EXPECT_EQ(V5SonsDeFin::registre(e.son), e.registre);
        EXPECT_EQ(V5SonsDeFin::famille(e.son), e.famille);
        EXPECT_EQ(V5SonsDeFin::sonneries(e.son), e.sonneries);
        // The language decides, not the country: Canadian French gets the French recording.
        for (const char* locale : {"fr_FR", "fr_CA"})
            EXPECT_EQ(V5SonsDeFin::fichier(e.son, QLocale(QString::fromLatin1(locale))), e.francais) << locale;
        // Any language but French gets the English file, and so do the C locale and, below, no
        // locale at all.
        for (const char* locale : {"en_US", "C"})
            EXPECT_EQ(V5SonsDeFin::fichier(e.son, QLocale(QString::fromLatin1(locale))), e.anglais) << locale;
        EXPECT_EQ(V5SonsDeFin::fichier(e.son, std::nullopt), e.anglais) << "no locale";
    }
    // Only exact raw values name an entry.
    for (const char* other : {"glass", "GLASS", " Glass", "orvanel.Bol", "aucun", "verre"})
        EXPECT_EQ(V5SonsDeFin::fromRawValue(other), std::nullopt) << other;
}

TEST(V5SonDeFinCatalogue, EachFamilyListsItsMembersInCatalogueOrder)
{
    EXPECT_EQ(V5SonsDeFin::de(Famille::silence), std::vector<V5SonDeFin>{V5SonDeFin::aucun});
    EXPECT_EQ(V5SonsDeFin::de(Famille::classique),
              (std::vector<V5SonDeFin>{V5SonDeFin::verre, V5SonDeFin::heros, V5SonDeFin::sousMarin,
                                       V5SonDeFin::grenouille, V5SonDeFin::ronron}));
    const auto maison = V5SonsDeFin::de(Famille::maison);
    // Nineteen entries less the five classics and the silent one. It is fatal because front() and
    // back() need a list that is not empty.
    ASSERT_EQ(maison.size(), 13u);
    EXPECT_EQ(maison.front(), V5SonDeFin::diapason);
    EXPECT_EQ(maison.back(), V5SonDeFin::voixEnjouee);
    // Compares the enumerators' values, so this also requires them to be declared in catalogue
    // order.
    EXPECT_TRUE(std::is_sorted(maison.begin(), maison.end()));
    const std::vector<std::string_view> noms = {V5SonsDeFin::rawValue(Famille::silence),
                                                V5SonsDeFin::rawValue(Famille::classique),
                                                V5SonsDeFin::rawValue(Famille::maison)};
    EXPECT_EQ(noms, (std::vector<std::string_view>{"silence", "classique", "maison"}));
}

TEST(V5SonDeFinCatalogue, TheStoredChoiceFallsBackToGlassAndTheEmptyTextIsSilence)
{
    const std::vector<std::pair<const char*, std::optional<nlohmann::json>>> cases = {
        {"absent", std::nullopt}, {"Glass", "Glass"}, {"orvanel.bol", "orvanel.bol"},
        {"glass", "glass"},       {"empty", ""},      {"a number", 3},
        {"a Boolean", true},
    };
    // Paired by position with the cases above: adding a case means adding its result at the same
    // place.
    const std::vector<V5SonDeFin> expected = {V5SonDeFin::verre, V5SonDeFin::verre, V5SonDeFin::bol,  V5SonDeFin::verre,
                                              V5SonDeFin::aucun, V5SonDeFin::verre, V5SonDeFin::verre};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].first);
        // A new folder for each case, so the absent case really finds nothing and no choice leaks
        // into the next.
        QTemporaryDir folder;
        Defaults defaults(Defaults::kStandardSuite, std::filesystem::path(folder.path().toStdString()));
        if (cases[i].second) defaults.setValue(V5SonsDeFin::kCleDuChoix, *cases[i].second);
        EXPECT_EQ(V5SonsDeFin::choix(defaults), expected[i]);
    }
}

TEST_F(V5SonnerieTest, ARingPlaysAndRepeatsAsTheCatalogueSays)
{
    struct Case {
        V5SonDeFin son;
        std::string fichier;
        int resultat;
        std::vector<long> lectures;
    };
    // Plays are in milliseconds from the ring, 1400 apart. The result is the number of plays
    // planned, not the number already made: verre returns 3 while only its first has sounded.
    const std::vector<Case> cases = {
        {V5SonDeFin::verre, "complete", 3, {0, 1400, 2800}},
        {V5SonDeFin::champagne, "champagne", 2, {0, 1400}},
        {V5SonDeFin::bravo, "bravo", 1, {0}},
        {V5SonDeFin::comptoir, "comptoir", 3, {0, 1400, 2800}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fichier);
        lecteur.traces.clear();
        const auto player = sonnerie();
        // The clock runs on from case to case even though the traces are cleared, so times are
        // taken relative to the ring.
        const long debut = lecteur.maintenant();
        EXPECT_EQ(player->sonner(c.son), c.resultat);
        // Half the gap of 1400 ms: the second step ends exactly at 1400 and the fourth at 2800, so
        // a repeat is recorded at the very moment it was due.
        for (int step = 0; step < 5; ++step) avancer(700ms);
        std::vector<long> relatives;
        for (const long t : lectures(c.fichier)) relatives.push_back(t - debut);
        EXPECT_EQ(relatives, c.lectures);
        // Every play, the first included, starts from the beginning.
        EXPECT_EQ(lecteur.traces[c.fichier].arrets, static_cast<int>(c.lectures.size()));
    }
}

TEST_F(V5SonnerieTest, WithoutAnEntryItRingsTheStoredChoice)
{
    defaults.setString(V5SonsDeFin::kCleDuChoix, "orvanel.bol");
    const auto player = sonnerie();
    EXPECT_EQ(player->sonner(), 1);
    EXPECT_EQ(lectures("bol").size(), 1u);
    // The choice changes under a living player, and the next ring follows it: it is read at each
    // ring, not once at construction.
    defaults.setString(V5SonsDeFin::kCleDuChoix, "");
    EXPECT_EQ(player->sonner(), 0);
}

TEST_F(V5SonnerieTest, SilenceOrASecondRingCancelsThePendingRepeats)
{
    {
        SCOPED_TRACE("aucun at 1 s");
        const auto player = sonnerie();
        player->sonner(V5SonDeFin::verre);
        // One second falls before the first repeat, due at 1400 ms, so both repeats are still
        // pending when the next ring comes.
        avancer(1000ms);
        EXPECT_EQ(player->sonner(V5SonDeFin::aucun), 0);
        // Ringing silence is not a mere no-op: it also stops the sound being played.
        EXPECT_FALSE(lecteur.traces["complete"].playing);
        avancer(3000ms);
        EXPECT_EQ(lectures("complete").size(), 1u);
    }
    lecteur.traces.clear();
    {
        SCOPED_TRACE("champagne at 1 s");
        const auto player = sonnerie();
        const long debut = lecteur.maintenant();
        player->sonner(V5SonDeFin::verre);
        avancer(1000ms);
        EXPECT_EQ(player->sonner(V5SonDeFin::champagne), 2);
        // Steps of 100 ms land on every due time. Champagne, rung at 1000, repeats at 2400; the
        // cancelled repeats of verre would have shown at 1400 and 2800.
        for (int step = 0; step < 30; ++step) avancer(100ms);
        EXPECT_EQ(lectures("complete"), std::vector<long>{debut});
        EXPECT_EQ(lectures("champagne"), (std::vector<long>{debut + 1000, debut + 2400}));
    }
}

TEST_F(V5SonnerieTest, PreviewsPlayOnceAndStopOnlyThePreviousPreview)
{
    const auto player = sonnerie();
    EXPECT_EQ(player->sonner(V5SonDeFin::comptoir), 3);
    EXPECT_TRUE(player->apercu(V5SonDeFin::bol));
    EXPECT_TRUE(player->apercu(V5SonDeFin::bol));  // the same again: from the beginning
    EXPECT_EQ(lectures("bol").size(), 2u);
    // Each preview makes one stop before its play, so two previews give two stops.
    EXPECT_EQ(lecteur.traces["bol"].arrets, 2);

    EXPECT_TRUE(player->apercu(V5SonDeFin::diapason));
    EXPECT_FALSE(lecteur.traces["bol"].playing);
    EXPECT_TRUE(lecteur.traces["diapason"].playing);
    // The single stop is the one the ring made before its own first play.
    EXPECT_EQ(lecteur.traces["comptoir"].arrets, 1);  // the ring is neither stopped nor cancelled
    // One long step covers both pending repeats, due at 1400 and 2800 ms, and three plays in all
    // show that the previews left them alone.
    avancer(3000ms);
    EXPECT_EQ(lectures("comptoir").size(), 3u);
    EXPECT_EQ(lectures("diapason").size(), 1u);  // a preview never repeats

    // Unlike a new preview, this silences both the preview and the ring.
    player->taire();
    EXPECT_FALSE(lecteur.traces["diapason"].playing);
    EXPECT_FALSE(lecteur.traces["comptoir"].playing);
}

TEST_F(V5SonnerieTest, ASoundThatCannotBeHadOrWillNotPlayRingsNothingAndIsTriedAgain)
{
    struct Case {
        const char* name;
        QByteArray contenu;
    };
    for (const Case& c : {Case{"an empty file", ""}, Case{"bytes the player rejects", "rejete"},
                          Case{"a sound that will not start", "refuse"}}) {
        SCOPED_TRACE(c.name);
        // The file is replaced before the player is made, so the player's first load meets the bad
        // content.
        recording("bol", c.contenu);
        const auto player = sonnerie();
        // Failure is told by the return value alone: 0 for a ring, false for a preview.
        EXPECT_EQ(player->sonner(V5SonDeFin::bol), 0);
        EXPECT_FALSE(player->apercu(V5SonDeFin::bol));
        recording("bol", "bol");
        // What is kept depends on where it failed. The refusing sound loaded correctly and stays
        // in the player, so the repaired file is not looked at; in the other cases there was
        // nothing to keep.
        if (c.contenu == "refuse") {
            // Loaded, so kept: it still will not start.
            EXPECT_EQ(player->sonner(V5SonDeFin::bol), 0);
        } else {
            EXPECT_EQ(player->sonner(V5SonDeFin::bol), 1);  // nothing was kept: the file is read again
        }
    }
    // A system sound that will not start schedules no repeat.
    themeSound("complete", "refuse");
    const auto player = sonnerie();
    EXPECT_EQ(player->sonner(V5SonDeFin::verre), 0);
    // Repeats are planned only once the first play has started; otherwise verre would leave two
    // timers here.
    EXPECT_EQ(clock.pendingTimers(), 0u);
    // A missing recording or theme sound.
    QFile::remove(QDir(ressources.path()).filePath("Sounds/bol.mp3"));
    // This player has not loaded bol yet, so it has to go to the disk, where the file is now gone.
    EXPECT_EQ(player->sonner(V5SonDeFin::bol), 0);
    EXPECT_EQ(player->sonner(V5SonDeFin::grenouille), 0);
}

TEST_F(V5SonnerieTest, ALoadedSoundIsKeptAndARepeatWhoseSoundIsGoneDoesNothing)
{
    const auto player = sonnerie();
    EXPECT_EQ(player->sonner(V5SonDeFin::verre), 3);
    // The second ring reuses the loaded sound and cancels the first ring's repeats, leaving two
    // pending.
    EXPECT_EQ(player->sonner(V5SonDeFin::verre), 3);
    EXPECT_EQ(lecteur.chargements, 1);

    // The player found the sound unplayable and its file went away.
    lecteur.enErreur.insert("complete");
    QFile::remove(QDir(donnees.path()).filePath("sounds/freedesktop/stereo/complete.oga"));
    avancer(3000ms);
    // These are the two rings themselves; the repeats came due, found no sound and did nothing.
    EXPECT_EQ(lectures("complete").size(), 2u);
    EXPECT_EQ(player->son(V5SonDeFin::verre, ressources.path()), nullptr);
    EXPECT_EQ(player->son(V5SonDeFin::aucun, ressources.path()), nullptr);
}

TEST_F(V5SonnerieTest, TheVoiceSpeaksTheLanguageOfItsFirstLoad)
{
    {
        const ScopedLocale french(QLocale(QStringLiteral("fr_FR")));
        const auto player = sonnerie();
        EXPECT_EQ(player->sonner(V5SonDeFin::voixSobre), 1);
        // Changed after the voice has been loaded, so the same player goes on in French. The two
        // locale objects are destroyed in reverse order, which puts back French and then the
        // original default.
        const ScopedLocale english(QLocale(QStringLiteral("en_US")));
        EXPECT_EQ(player->sonner(V5SonDeFin::voixSobre), 1);
        EXPECT_EQ(lectures("cest-fini").size(), 2u);
        EXPECT_TRUE(lectures("cest-fini-en").empty());
    }
    const ScopedLocale german(QLocale(QStringLiteral("de_DE")));
    // A new player has nothing loaded, so the language is decided again, and German falls to the
    // English recording.
    const auto player = sonnerie();
    EXPECT_EQ(player->sonner(V5SonDeFin::voixSobre), 1);
    EXPECT_EQ(lectures("cest-fini-en").size(), 1u);
}
