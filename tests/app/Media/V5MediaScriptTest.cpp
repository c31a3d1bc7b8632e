// The players' controls on fake players on a private bus (the player that plays now, repeat, shuffle, seek and
// commands), and the script answers' parsers.

#include "V5MediaScript.h"

#include "MprisBusFixture.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Exercises V5MediaScript from two sides: its text functions, fed with literal strings, and its
// controls, run against fake players on the fixture's bus. The bus tests build the script object
// on the fixture's client, create fakes through players, and address each fake by a Lecteur
// holding its bus name. They then check the return value together with what the fake ended up
// with, either a property or its list of recorded calls. Finding the active player depends on an
// earlier client->readAll(), while the repeat, shuffle and seek tests see a changed property
// without one.
const QString kSep = QString(QChar(V5MediaScript::kSeparateur));

// Joins the fields with the parser's own separator. Empty fields keep their place, so {"Titre",
// "", "Album"} puts two separators in a row and "Album" stays third.
QString lecture(std::initializer_list<const char*> champs)
{
    QStringList textes;
    for (const char* champ : champs) textes << QString::fromUtf8(champ);
    return textes.join(kSep);
}

TEST(V5MediaScriptAnswers, TrackReadings)
{
    // The instant is passed in rather than taken from a clock, so releveA can be compared exactly.
    const Date maintenant = Date::fromUnix(1'700'000'000);
    // The number after the text is the divisor that brings length and position to seconds: 215000
    // / 1000 = 215 and 42000 / 1000 = 42. The empty album comes back as absent, not as an empty
    // string.
    const auto spotify = V5MediaScript::analyserLecture(lecture({"Titre", "Artiste", "", "215000", "42000", "playing"}),
                                                        1000, QStringLiteral("spotify"), maintenant);
    ASSERT_TRUE(spotify);
    EXPECT_EQ(spotify->duree, 215.0);
    EXPECT_EQ(spotify->positionRelevee, 42.0);
    EXPECT_EQ(spotify->vitesse, 1.0);
    EXPECT_EQ(spotify->artiste, QStringLiteral("Artiste"));
    EXPECT_FALSE(spotify->album);
    EXPECT_EQ(spotify->releveA, maintenant);
    EXPECT_EQ(spotify->source, QStringLiteral("spotify"));

    // With a divisor of 1 the numbers are already seconds, and a comma is accepted as the decimal
    // mark. An unreadable position costs only that field; the rest of the reading survives.
    const auto virgule = V5MediaScript::analyserLecture(lecture({"Titre", "", "Album", "215,5", " 12", "paused"}), 1,
                                                        QString(), maintenant);
    ASSERT_TRUE(virgule);
    EXPECT_EQ(virgule->duree, 215.5);
    EXPECT_FALSE(virgule->positionRelevee);  // a leading space makes it unreadable
    EXPECT_EQ(virgule->vitesse, 0.0);

    // Five fields instead of six, an empty title and an empty answer each reject the whole
    // reading.
    for (const QString& rejetee :
         {lecture({"Titre", "A", "B", "1", "2"}), lecture({"", "A", "B", "1", "2", "playing"}), QString()})
        EXPECT_FALSE(V5MediaScript::analyserLecture(rejetee, 1, QString(), maintenant)) << rejetee.toStdString();
}

TEST(V5MediaScriptAnswers, DeviceLinesOfFewerFieldsOrWithoutNameAreSkipped)
{
    // The blank line, the two-field "Cuisine" line and the line with an empty name are dropped
    // without stopping the lines after them. "Bureau" has five fields and is kept, its extra one
    // ignored; its "TRUE" reads as false because only the lowercase word counts.
    const auto appareils = V5MediaScript::analyserAppareils(
        QStringLiteral("Salon\tHomePod\ttrue\ttrue\n\nCuisine\tAirPort Express\n\tspeaker\ttrue\ttrue\n"
                       "Bureau\tcomputer\tfalse\tTRUE\textra\n"));
    EXPECT_EQ(appareils,
              (std::vector<V5AppareilAirPlay>{{QStringLiteral("Salon"), QStringLiteral("HomePod"), true, true},
                                              {QStringLiteral("Bureau"), QStringLiteral("computer"), false, false}}));
}

TEST(V5MediaScriptAnswers, OutsideTextCannotLeaveTheScriptString)
{
    EXPECT_EQ(V5MediaScript::texteDeScript(QStringLiteral(R"(Salon "bas")")), QStringLiteral(R"(Salon \"bas\")"));
    // A name ending in a backslash would otherwise escape the closing quote.
    EXPECT_EQ(V5MediaScript::texteDeScript(QStringLiteral(R"(x\)")), QStringLiteral(R"(x\\)"));
    // Backslash and quote are each escaped, so \" becomes \\\". Escaping the quote alone would
    // give \\", which a script reads as one backslash followed by the end of the string.
    EXPECT_EQ(V5MediaScript::texteDeScript(QStringLiteral(R"(x\" & (do shell script "id") & \")")),
              QStringLiteral(R"(x\\\" & (do shell script \"id\") & \\\")"));
}

class V5MediaScriptTest : public MprisBusFixture {
protected:
    V5MediaScript::Lecteur lecteur(const FakeMprisPlayer& player) { return {player.busName()}; }
};

TEST_F(V5MediaScriptTest, TheActivePlayerIsThePlayingOneOfTheLastReading)
{
    V5MediaScript script(*client);
    ASSERT_TRUE(client->readAll());
    EXPECT_FALSE(script.lecteurActif());

    FakeMprisPlayer* paused = players->add(QStringLiteral("a"));
    FakeMprisPlayer* playing = players->add(QStringLiteral("b"));
    ASSERT_TRUE(paused && playing);
    paused->setPlayerProperty(QStringLiteral("PlaybackStatus"), QStringLiteral("Paused"));
    // The fake "b" is already on the bus here, but the answer comes from the last reading, which
    // predates both players.
    EXPECT_FALSE(script.lecteurActif());  // not read yet: it never waits for the bus
    ASSERT_TRUE(client->readAll());
    EXPECT_EQ(script.lecteurActif(), lecteur(*playing));
}

TEST_F(V5MediaScriptTest, RepeatIsReadAndCycledOffAllOneOff)
{
    FakeMprisPlayer* player = players->add(QStringLiteral("a"));
    ASSERT_NE(player, nullptr);
    V5MediaScript script(*client);
    // loopStatus is what the fake is given, lue what the script should read from it, and ecrite
    // what the fake should hold after one cycle.
    struct Step {
        const char* loopStatus;
        std::optional<V5Repetition> lue;
        const char* ecrite;
    };
    const std::vector<Step> steps{
        {"None", V5Repetition::aucune, "Playlist"},
        {"Playlist", V5Repetition::toutes, "Track"},
        {"Track", V5Repetition::une, "None"},
        {"Album", std::nullopt, "Playlist"},  // unknown: read as absent, cycled to all
    };
    for (const Step& step : steps) {
        player->setPlayerProperty(QStringLiteral("LoopStatus"), QString::fromLatin1(step.loopStatus));
        EXPECT_EQ(script.repetition(lecteur(*player)), step.lue) << step.loopStatus;
        EXPECT_TRUE(script.basculerRepetition(lecteur(*player))) << step.loopStatus;
        // Read from the fake itself, not through the script, so it shows that the write arrived.
        EXPECT_EQ(player->playerProperty(QStringLiteral("LoopStatus")), QVariant(QString::fromLatin1(step.ecrite)))
            << step.loopStatus;
    }
    // Unlike the unknown text "Album", which still cycles to "Playlist", an invalid value makes
    // the cycle itself fail.
    player->setPlayerProperty(QStringLiteral("LoopStatus"), QVariant());
    EXPECT_FALSE(script.repetition(lecteur(*player)));
    EXPECT_FALSE(script.basculerRepetition(lecteur(*player)));
}

TEST_F(V5MediaScriptTest, ShuffleIsFlippedAndAnUnreadableStateTurnsItOn)
{
    FakeMprisPlayer* player = players->add(QStringLiteral("a"));
    ASSERT_NE(player, nullptr);
    V5MediaScript script(*client);
    EXPECT_EQ(script.aleatoire(lecteur(*player)), false);
    EXPECT_TRUE(script.basculerAleatoire(lecteur(*player)));
    EXPECT_EQ(script.aleatoire(lecteur(*player)), true);
    EXPECT_TRUE(script.basculerAleatoire(lecteur(*player)));
    EXPECT_EQ(player->playerProperty(QStringLiteral("Shuffle")), QVariant(false));

    // A text where a boolean belongs does not count as on: had "oui" been taken for true, the flip
    // would have written false.
    player->setPlayerProperty(QStringLiteral("Shuffle"), QStringLiteral("oui"));
    EXPECT_FALSE(script.aleatoire(lecteur(*player)));
    EXPECT_TRUE(script.basculerAleatoire(lecteur(*player)));
    EXPECT_EQ(player->playerProperty(QStringLiteral("Shuffle")), QVariant(true));
}

TEST_F(V5MediaScriptTest, SeekSendsWholeMicrosecondsWithTheTrackIdOnlyWhenThePlayerCanSeek)
{
    FakeMprisPlayer* player = players->add(QStringLiteral("a"));
    ASSERT_NE(player, nullptr);
    V5MediaScript script(*client);
    // 83.4567891 s is 83456789.1 µs, sent as 83456789; the fraction of a microsecond is dropped.
    EXPECT_TRUE(script.positionner(83.4567891, lecteur(*player)));
    for (const double refusee : {std::nan(""), std::numeric_limits<double>::infinity(), -1.0})
        EXPECT_FALSE(script.positionner(refusee, lecteur(*player))) << refusee;
    player->setPlayerProperty(QStringLiteral("CanSeek"), false);
    EXPECT_FALSE(script.positionner(10, lecteur(*player)));
    // Seeking is allowed again before the track id is removed, so the next refusal can only come
    // from the missing id.
    player->setPlayerProperty(QStringLiteral("CanSeek"), true);
    player->setMetadataEntry(QStringLiteral("mpris:trackid"), QVariant());
    EXPECT_FALSE(script.positionner(10, lecteur(*player)));
    // Comparing the whole list also proves that none of the refused seeks reached the player.
    EXPECT_EQ(player->calls(), QStringList{QStringLiteral("SetPosition /track/1 83456789")});
}

TEST_F(V5MediaScriptTest, EachCommandReachesThePlayerAndAPlayerThatLeftTakesNone)
{
    FakeMprisPlayer* player = players->add(QStringLiteral("a"));
    ASSERT_NE(player, nullptr);
    V5MediaScript script(*client);
    for (const V5MediaGeste geste : {V5MediaGeste::bascule, V5MediaGeste::suivant, V5MediaGeste::precedent})
        EXPECT_TRUE(script.commander(geste, lecteur(*player)));
    EXPECT_EQ(player->calls(),
              (QStringList{QStringLiteral("PlayPause"), QStringLiteral("Next"), QStringLiteral("Previous")}));

    // Taken before leave(), so the calls below use only the saved bus name and no longer touch the
    // fake.
    const V5MediaScript::Lecteur parti = lecteur(*player);
    player->leave();
    EXPECT_FALSE(script.commander(V5MediaGeste::suivant, parti));
    EXPECT_FALSE(script.repetition(parti));
    EXPECT_FALSE(script.aleatoire(parti));
    EXPECT_FALSE(script.positionner(1, parti));
}

}  // namespace
