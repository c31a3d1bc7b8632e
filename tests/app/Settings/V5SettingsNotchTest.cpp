// The notch group's rules and object: widths, module tiles and their one flip, the timer block's presence, the
// presets' fields, the screens offered, the full-screen and captures rows, the end sound with its delayed preview,
// the pictures folder, and the line of the panel turned off.

#include "Defaults/Defaults.h"
#include "HUD/Panel/V5EcranPorteur.h"
#include "ManualClock.h"
#include "Settings/Views/V5SettingsNotch.h"
#include "Settings/Views/V5SettingsNotchGroup.h"
#include "TempHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <filesystem>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Holds the group together with what it talks to, and records what it plays and opens. The
// callbacks keep this object's address, so a Group must stay where it was built. The group pointer
// comes last and is therefore destroyed before the store and clock it points to.
struct Group {
    TempHome home;
    Defaults defaults;
    ManualClock clock;
    std::vector<V5SonDeFin> played;
    QStringList opened;
    // Read through a callback, so a test can replace the list after construction and the group
    // sees the new one.
    std::vector<V5SettingsNotch::SortieDEcran> screens;
    // Empty stands for a desktop that cannot exclude a window from captures; true makes the switch
    // available.
    std::optional<bool> captures;
    std::unique_ptr<V5SettingsNotchGroup> group;

    // The panel shows unless told otherwise: its settings change something only then.
    explicit Group(std::optional<bool> captureExclusion = std::nullopt, bool panelShows = true)
        : captures(captureExclusion)
    {
        // Written before the group exists, so these two writes are not among the changes a test
        // observes. Both keys are needed for the panel to show.
        if (panelShows) {
            defaults.setBool("orvanel.ui.v5.hud", true);
            defaults.setBool("orvanel.floatingWidget.enabled", true);
        }
        group = std::make_unique<V5SettingsNotchGroup>(V5SettingsNotchGroup::Setup{
            .defaults = &defaults,
            .clock = &clock,
            .screens = [this] { return screens; },
            .captureExclusion = captures,
            .preview = [this](V5SonDeFin s) { played.push_back(s); },
            .openFolder = [this](const QString& path) { opened.push_back(path); },
        });
    }
    // Gives the preset texts as displayed, whereas presets() gives the stored text, so a test can
    // tell a value corrected for display from one written back.
    QStringList details() const
    {
        QStringList shown;
        for (const QVariant& field : group->durees()) shown.push_back(field.toMap().value(u"detail"_s).toString());
        return shown;
    }
    // Empty while the key has not been written, which is the case until a first step is taken.
    std::optional<std::string> presets() const { return defaults.stringValue("orvanel.hud.minuteur.durees"); }
    // Moving the clock makes a delayed action due; processing events then lets whatever was posted
    // to the event loop run.
    void step(std::chrono::milliseconds by)
    {
        clock.advance(by);
        QCoreApplication::processEvents();
    }
};

TEST(V5SettingsNotch, GroupWidthsDecideWhatStandsSideBySide)
{
    struct Case {
        double groupWidth;
        bool rows;
        bool tiles;
        double tile;
    };
    // A tile is the inner width less 112, shared among fifteen: 3142 gives an inner width of 3112,
    // and 3000 / 15 = 200. The rows change layout between 1035 and 1036, and the tiles are in a
    // single row at 3142.
    for (const Case& c : {Case{800, false, false, (770.0 - 112) / 15}, Case{1035, false, false, (1005.0 - 112) / 15},
                          Case{1036, true, false, (1006.0 - 112) / 15}, Case{3142, true, true, 200}}) {
        SCOPED_TRACE(c.groupWidth);
        const V5SettingsNotch::Widths w = V5SettingsNotch::widths(c.groupWidth);
        EXPECT_DOUBLE_EQ(w.inner, c.groupWidth - 30);
        EXPECT_EQ(w.rowsSideBySide, c.rows);
        EXPECT_EQ(w.tilesInARow, c.tiles);
        EXPECT_DOUBLE_EQ(w.tile, c.tile);
    }
    // Both figures follow from (inner - 16) / 3: 754 / 3 is about 251.33, and 990 / 3 is 330,
    // reached exactly where the rows begin to stand side by side.
    EXPECT_NEAR(V5SettingsNotch::widths(800).row, 251.33, 0.01);
    EXPECT_DOUBLE_EQ(V5SettingsNotch::widths(1036).row, 330);
    // The timer block's widths, from W.
    struct Inner {
        double inner;
        bool fields;
        bool halves;
    };
    // The fields go side by side from an inner width of 616 and the halves from 608, so there is a
    // band, 608 to 615, where the halves do and the fields do not.
    for (const Inner& c :
         {Inner{615, false, true}, Inner{616, true, true}, Inner{608, false, true}, Inner{607, false, false}}) {
        SCOPED_TRACE(c.inner);
        // The cases give the inner width, so the 30 that widths() takes off is added back first.
        const V5SettingsNotch::Widths w = V5SettingsNotch::widths(c.inner + 30);
        EXPECT_EQ(w.fieldsSideBySide, c.fields);
        EXPECT_EQ(w.halvesSideBySide, c.halves);
    }
}

TEST(V5SettingsNotch, ATilesOneFlipAndTheTimerBlock)
{
    Group g;
    // Looks a tile up by its raw name. An unknown name also reads as off, so a false result alone
    // does not prove that the tile exists.
    auto isOn = [&](const QString& raw) {
        for (const QVariant& tile : g.group->modules())
            if (tile.toMap().value(u"raw"_s) == raw) return tile.toMap().value(u"isOn"_s).toBool();
        return false;
    };
    // Stops the test here if the count is wrong, since the tiles are read by position just below.
    ASSERT_EQ(g.group->modules().size(), 15);
    const QVariantMap desk = g.group->modules().front().toMap();
    EXPECT_EQ(desk.value(u"raw"_s), u"tableauDeBord"_s);
    EXPECT_FALSE(desk.value(u"removable"_s).toBool());
    EXPECT_EQ(g.group->modules()[13].toMap().value(u"explication"_s), u"Résumer ou traduire, sur cet ordinateur"_s);

    // The store lists the tiles that were taken out, so switching one off adds its name. Switching
    // the last one back on removes the key altogether instead of leaving an empty text.
    g.group->basculerModule(u"meteo"_s);
    EXPECT_EQ(g.defaults.stringValue("orvanel.hud.modules.retires"), "meteo");
    EXPECT_FALSE(isOn(u"meteo"_s));
    g.group->basculerModule(u"meteo"_s);
    EXPECT_FALSE(g.defaults.contains("orvanel.hud.modules.retires"));

    // The calendar is switched off first yet is stored second: the list follows a fixed order and
    // not the order of the gestures.
    g.group->basculerModule(u"calendrier"_s);
    g.group->basculerModule(u"medias"_s);
    EXPECT_EQ(g.defaults.stringValue("orvanel.hud.modules.retires"), "medias,calendrier");
    g.group->basculerModule(u"tableauDeBord"_s);  // the desk stays
    EXPECT_EQ(g.defaults.stringValue("orvanel.hud.modules.retires"), "medias,calendrier");

    // The timer block is present exactly while the timer's tile is on, with other tiles already
    // switched off.
    EXPECT_TRUE(g.group->avecLeMinuteur());
    g.group->basculerModule(u"minuteur"_s);
    EXPECT_FALSE(g.group->avecLeMinuteur());
    g.group->basculerModule(u"minuteur"_s);
    EXPECT_TRUE(g.group->avecLeMinuteur());

    // The tiles compare the stored pieces exactly.
    EXPECT_TRUE(V5SettingsNotch::retire(u"medias,,minuteur"_s, V5ModuleDeLEncoche::minuteur));
    // Pieces are neither trimmed nor folded to one case, so a space after the comma or a capital
    // letter makes the name a different one. The empty piece in the line above does no harm.
    EXPECT_FALSE(V5SettingsNotch::retire(u"medias, minuteur"_s, V5ModuleDeLEncoche::minuteur));
    EXPECT_FALSE(V5SettingsNotch::retire(u"Minuteur"_s, V5ModuleDeLEncoche::minuteur));
}

TEST(V5SettingsNotch, PresetsReadWriteAndStep)
{
    Group g;
    EXPECT_EQ(g.details(), (QStringList{u"5 min"_s, u"10 min"_s, u"25 min"_s}));  // the timer's own default
    // One step from 5 gives 10, and the write stores the three values together, including the two
    // that came from the default.
    g.group->monter(0);
    EXPECT_EQ(g.presets(), "10,10,25");

    struct Stored {
        const char* text;
        QStringList shown;
    };
    // Unusable pieces are dropped and the remaining values move forward: 0 and abc go, 2000 is
    // capped at 720 minutes and comes first as 12 h, then the default's second and third values
    // fill the gaps. Spaces around a number are accepted, and 60 minutes or more are shown in
    // hours.
    for (const Stored& c : {Stored{"0,abc,2000", {u"12 h"_s, u"10 min"_s, u"25 min"_s}},
                            Stored{" 5, 15 ,25", {u"5 min"_s, u"15 min"_s, u"25 min"_s}},
                            Stored{"59,90,120", {u"59 min"_s, u"1 h 30"_s, u"2 h"_s}}}) {
        SCOPED_TRACE(c.text);
        g.defaults.setString("orvanel.hud.minuteur.durees", c.text);
        EXPECT_EQ(g.details(), c.shown);
    }

    // The step follows the shown value: 55 goes up to 60, then 75; 60 goes down to 45.
    g.defaults.setString("orvanel.hud.minuteur.durees", "55,60,720");
    // Steps land on round values instead of adding a fixed amount: 55 goes to 60, not to 70.
    g.group->monter(0);
    EXPECT_EQ(g.presets(), "60,60,720");
    g.group->monter(0);
    EXPECT_EQ(g.presets(), "75,60,720");
    g.group->descendre(1);
    EXPECT_EQ(g.presets(), "75,45,720");
    g.group->monter(2);  // stops at 720
    EXPECT_EQ(g.presets(), "75,45,720");
    g.defaults.setString("orvanel.hud.minuteur.durees", "1,10,25");
    g.group->descendre(0);  // stops at 1
    EXPECT_EQ(g.presets(), "1,10,25");
    // At the lower limit the row itself says that it cannot go down, which matches the step above
    // that changed nothing.
    EXPECT_FALSE(g.group->durees()[0].toMap().value(u"canGoDown"_s).toBool());
    g.group->monter(3);  // no such field
    EXPECT_EQ(g.presets(), "1,10,25");
}

TEST(V5SettingsNotch, ScreensAreNamedByMakerAndModelElseTheirOutput)
{
    Group g;
    // One screen with a maker, model and serial number, and one known only by its output name.
    const DesktopScreenOutput dell{u"Dell"_s, u"U2720Q"_s, u"ABC1"_s, u"DP-1"_s};
    const DesktopScreenOutput bare{{}, {}, {}, u"HDMI-1"_s};
    // The middle entry has nothing to be named by and is left out, so a position in the options is
    // not a position in this list. The flag on the last one adds the notch mention to its name.
    g.screens = {{dell, false}, {{}, false}, {bare, true}};
    EXPECT_EQ(g.group->ecranOptions(), (QStringList{u"Automatique"_s, u"Dell U2720Q"_s, u"HDMI-1 (encoche)"_s}));
    EXPECT_EQ(g.group->ecranIndex(), 0);  // absent: automatic

    // Position 1 is the first real screen, because 0 is the automatic choice. What gets stored is
    // the screen's identifier, so the choice does not depend on where the screen stands in the
    // list.
    g.group->setEcran(1);
    EXPECT_EQ(g.defaults.stringValue("orvanel.hud.ecran.uuid"), V5EcranPorteur::identifiant(dell)->toStdString());
    EXPECT_EQ(g.group->ecranIndex(), 1);
    g.screens = {{bare, false}};  // gone: nothing marked, the choice stays stored
    EXPECT_EQ(g.group->ecranIndex(), -1);
    EXPECT_EQ(g.defaults.stringValue("orvanel.hud.ecran.uuid"), V5EcranPorteur::identifiant(dell)->toStdString());
    // Going back to automatic writes an empty text; the key stays in the store.
    g.group->setEcran(0);
    EXPECT_EQ(g.defaults.stringValue("orvanel.hud.ecran.uuid"), "");
}

TEST(V5SettingsNotch, FullScreenAndCaptures)
{
    Group g;
    EXPECT_EQ(g.group->pleinEcranIndex(), 1);  // absent: "Si un média joue"
    // The setter takes a position and stores the matching word, here position 0.
    g.group->setPleinEcran(0);
    EXPECT_EQ(g.defaults.stringValue("orvanel.hud.pleinEcran"), "toujours");
    // An unknown word selects nothing, and reading it must not replace it with a known one.
    g.defaults.setString("orvanel.hud.pleinEcran", "parfois");
    EXPECT_EQ(g.group->pleinEcranIndex(), -1);
    EXPECT_EQ(g.defaults.stringValue("orvanel.hud.pleinEcran"), "parfois");

    // This desktop cannot keep a window out of captures: the row has no switch and the key stays as stored.
    EXPECT_FALSE(g.group->capturesDisponibles());
    // Starts from true, so a flip that got through would be seen as false.
    g.defaults.setBool("orvanel.hud.masquerDesCaptures", true);
    g.group->basculerCaptures();
    EXPECT_EQ(g.defaults.boolValue("orvanel.hud.masquerDesCaptures"), true);

    // With the ability present, an absent key counts as off: the first flip stores true, and the
    // second stores false instead of removing the key.
    Group able(true);
    EXPECT_TRUE(able.group->capturesDisponibles());
    able.group->basculerCaptures();
    EXPECT_EQ(able.defaults.boolValue("orvanel.hud.masquerDesCaptures"), true);
    able.group->basculerCaptures();
    EXPECT_EQ(able.defaults.boolValue("orvanel.hud.masquerDesCaptures"), false);
}

TEST(V5SettingsNotch, WhileThePanelIsOffTheGroupSaysHowItIsTurnedOn)
{
    Group g(std::nullopt, false);
    int redraws = 0;
    // Connected after construction, and this group started without any write, so the total at the
    // end is exactly the five writes made below.
    QObject::connect(g.group.get(), &V5SettingsNotchGroup::changed, [&] { ++redraws; });
    const QString eteint = u"L’encoche est éteinte : ces réglages ne changent rien tant qu’elle l’est. "_s;
    // Untouched: both commands from a terminal, since the tile above is still the floating widget's.
    EXPECT_EQ(g.group->panneauEteint(),
              eteint +
                  u"Pour l’allumer, tapez dans un terminal « orvanel-defaults write orvanel.ui.v5.hud -bool true » "
                  u"puis « orvanel-defaults write orvanel.floatingWidget.enabled -bool true »."_s);
    g.defaults.setBool("orvanel.floatingWidget.enabled", true);  // the floating widget alone: still off
    EXPECT_TRUE(g.group->panneauEteint().contains(u"orvanel.ui.v5.hud"_s));
    // Now the other key alone: the panel is still off, but the sentence changes, since the tile
    // above can turn it on and no terminal command is needed.
    g.defaults.setBool("orvanel.floatingWidget.enabled", false);
    g.defaults.setBool("orvanel.ui.v5.hud", true);
    EXPECT_EQ(g.group->panneauEteint(), eteint + u"Elle s’allume avec « Près de l’encoche » ci-dessus."_s);
    g.defaults.setBool("orvanel.floatingWidget.enabled", true);
    EXPECT_TRUE(g.group->panneauEteint().isEmpty());
    // Taking away either key turns the panel off again, and the explanation returns.
    g.defaults.setBool("orvanel.ui.v5.hud", false);
    EXPECT_FALSE(g.group->panneauEteint().isEmpty());
    EXPECT_EQ(redraws, 5);  // each write redraws the group
}

// While the panel is off its settings change nothing, so no gesture of the group writes one; once it shows, they do.
TEST(V5SettingsNotch, WhileThePanelIsOffNoGestureWritesASetting)
{
    // Captures are available and a screen is offered, so the panel being off is what stops those
    // two gestures, not a lack of something to act on.
    Group g(true, false);
    g.screens = {{DesktopScreenOutput{
                      .manufacturer = u"Acme"_s, .model = u"Vue 24"_s, .serialNumber = u"42"_s, .name = u"HDMI-1"_s},
                  false}};
    EXPECT_FALSE(g.group->reglable());
    // Compares the names of the stored keys. None of the settings touched below has been written
    // yet, so a gesture that got through would add a name.
    const std::string before = [&] {
        std::string keys;
        for (const std::string& key : g.defaults.keys()) keys += key + ";";
        return keys;
    }();
    // The same list is run twice, first with the panel off and then with it on. The second run
    // proves that these gestures do write, without which the first would prove nothing.
    const std::vector<std::pair<const char*, std::function<void()>>> gestures = {
        {"module", [&] { g.group->basculerModule(u"meteo"_s); }},
        {"longer", [&] { g.group->monter(0); }},
        {"shorter", [&] { g.group->descendre(1); }},
        {"full screen", [&] { g.group->setPleinEcran(2); }},
        {"captures", [&] { g.group->basculerCaptures(); }},
        {"screen", [&] { g.group->setEcran(1); }},
        {"sound", [&] { g.group->choisirSon(u"orvanel.trois-coups"_s); }},
    };
    for (const auto& [name, gesture] : gestures) {
        SCOPED_TRACE(name);
        gesture();
        std::string keys;
        for (const std::string& key : g.defaults.keys()) keys += key + ";";
        EXPECT_EQ(keys, before);
    }
    g.defaults.setBool("orvanel.ui.v5.hud", true);
    g.defaults.setBool("orvanel.floatingWidget.enabled", true);
    EXPECT_TRUE(g.group->reglable());
    for (const auto& [name, gesture] : gestures) gesture();
    // Seven gestures for six keys, because the longer and shorter steps both write the presets.
    for (const char* key : {"orvanel.hud.modules.retires", "orvanel.hud.minuteur.durees", "orvanel.hud.pleinEcran",
                            "orvanel.hud.masquerDesCaptures", "orvanel.hud.ecran.uuid", "orvanel.hud.minuteur.son"})
        EXPECT_TRUE(g.defaults.contains(key)) << key;
}

TEST(V5SettingsNotch, TheCurrentSoundAndItsList)
{
    Group g;
    struct Case {
        std::optional<std::string> stored;
        QString titre;
        QString registre;
        QString checked;
    };
    // An absent sound and an unknown one both fall back to Glass, but an empty text is a real
    // choice, silence, and must not be treated as absent.
    for (const Case& c :
         {Case{std::nullopt, u"Terminé"_s, u"clair"_s, u"Glass"_s}, Case{"Bell", u"Terminé"_s, u"clair"_s, u"Glass"_s},
          Case{"", u"Aucun"_s, u"silencieux"_s, u""_s},
          Case{"orvanel.bol", u"Bol tibétain"_s, u"on vous ramène en douceur"_s, u"orvanel.bol"_s}}) {
        SCOPED_TRACE(c.stored.value_or("absent"));
        if (c.stored)
            g.defaults.setString("orvanel.hud.minuteur.son", *c.stored);
        else
            g.defaults.remove("orvanel.hud.minuteur.son");
        EXPECT_EQ(g.group->sonTitre(), c.titre);
        EXPECT_EQ(g.group->sonRegistre(), c.registre);
        // Collects the checked rows into a list, so two marks or none would fail. For silence the
        // expected list still holds one entry, whose raw name is empty.
        QStringList checked;
        for (const QVariant& row : g.group->sons())
            if (row.toMap().value(u"checked"_s).toBool()) checked.push_back(row.toMap().value(u"raw"_s).toString());
        EXPECT_EQ(checked, QStringList{c.checked});
    }
    // Headings and sounds share one list but keep their wording under different names, so the kind
    // of the row decides which one is read.
    QStringList order;
    for (const QVariant& row : g.group->sons())
        order.push_back(row.toMap()
                            .value(row.toMap().value(u"kind"_s).toString() == u"heading" ? u"text"_s : u"titre"_s)
                            .toString());
    // The 21 rows include the headings. The size is checked first because a row is then read by
    // position: the second heading stands at 7, after five classic sounds at 2 to 6.
    ASSERT_EQ(order.size(), 21);
    EXPECT_EQ(order.mid(0, 3), (QStringList{u"Aucun"_s, u"LES CLASSIQUES"_s, u"Terminé"_s}));
    EXPECT_EQ(order[7], u"ORIGINAUX"_s);
    EXPECT_EQ(g.group->sons()[2].toMap().value(u"accessibleName"_s), u"Terminé, clair"_s);
}

TEST(V5SettingsNotch, APreviewWaitsForThePointerToSettle)
{
    Group g;
    // Hero is hovered at 0 ms and Submarine at 100 ms. At 200 ms nothing has played, although Hero
    // would have had its time, so moving to another row cancels the first wait. At 260 ms
    // Submarine has waited 160 ms and plays.
    g.group->survoler(u"Hero"_s);
    g.step(100ms);
    g.group->survoler(u"Submarine"_s);
    g.step(100ms);
    EXPECT_TRUE(g.played.empty());  // Hero's wait ended on another row
    g.step(60ms);
    EXPECT_EQ(g.played, std::vector<V5SonDeFin>{V5SonDeFin::sousMarin});
    EXPECT_EQ(g.group->sonSurvole().toString(), u"Submarine"_s);

    g.group->setListeDesSonsOuverte(true);
    // A choice is stored, played at once without the hover delay, and closes the list. Silence
    // goes through the preview callback too, as a sound of its own.
    g.group->choisirSon(u""_s);  // "Aucun"
    EXPECT_EQ(g.defaults.stringValue("orvanel.hud.minuteur.son"), "");
    EXPECT_EQ(g.played, (std::vector<V5SonDeFin>{V5SonDeFin::sousMarin, V5SonDeFin::aucun}));
    EXPECT_FALSE(g.group->listeDesSonsOuverte());
    // A second later nothing more has played, so no hover wait was left running behind the choice.
    g.step(1s);
    EXPECT_EQ(g.played.size(), 2u);
}

TEST(V5SettingsNotch, ThePicturesFolderIsCountedCreatedAndOpened)
{
    Group g;
    // The folder lies in the temporary home and does not exist yet; asking for the detail text
    // does not need it.
    const std::filesystem::path folder = g.home.home() / "Pictures" / "Orvanel";
    EXPECT_EQ(g.group->memesDetail(), u"À la fin, une vignette au hasard"_s);
    g.group->ouvrirLesMemes();
    ASSERT_TRUE(std::filesystem::is_directory(folder));
    // The folder has to be readable, writable and searchable by its owner alone. The mask keeps
    // the ordinary permission bits, so special bits do not disturb the comparison.
    EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    EXPECT_EQ(g.opened, QStringList{QString::fromStdString(folder.string())});
    // An empty folder gives the same sentence as a missing one, so no count of zero is shown.
    EXPECT_EQ(g.group->memesDetail(), u"À la fin, une vignette au hasard"_s);
    // Three of the five count: the extension is matched whatever its case, while the hidden
    // picture and the text file are left out. The files are empty, so the count goes by name and
    // not by content.
    for (const char* name : {"a.png", "b.PNG", "c.png", ".d.png", "notes.txt"}) {
        QFile file(QString::fromStdString((folder / name).string()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(g.group->memesDetail(), u"3 à vous, plus les nôtres"_s);
    g.group->ouvrirLesMemes();  // an existing folder opens as it is
    EXPECT_EQ(g.opened.size(), 2);
}

}  // namespace
