// The screen-time module on the offscreen window: the empty day, the figures tile, the clipped distribution bar,
// the rows with their bars, icons, rank dots and the rest row. Pictures go to ORVANEL_SHOTS_DIR when set.

#include "V5ModeleDeTempsDEcran.h"

#include "HUD/Pieces/V5EncreCoquille.h"
#include "V5ModuleScenes.h"

#include <QQuickItem>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QByteArray kScene = R"(
import QtQuick
import Orvanel
Window {
    id: fenetre
    required property V5ModeleDeTempsDEcran tempsDEcran
    width: 792; height: 256; color: "black"
    V5ModuleTempsDEcran {
        objectName: "module"
        x: 16; y: 10; width: 760; height: 236
        tempsDEcran: fenetre.tempsDEcran
    }
}
)";

V5JourneeDEcran journee(const std::vector<double>& durees, double enPlus = 0)
{
    V5JourneeDEcran j;
    for (const double d : durees) j.total += d;
    j.total += enPlus;
    for (std::size_t i = 0; i < durees.size(); ++i) {
        const std::string nom = "Application " + std::string(1, char('A' + i));
        j.apps.push_back({"org.example." + std::string(1, char('a' + i)), nom, durees[i], durees[i] / j.total});
    }
    j.changements = 42;
    return j;
}

class ScreenTimeModule : public V5SceneDeModule {
protected:
    void creer(V5JourneeDEcran j, std::optional<double> hier = std::nullopt)
    {
        modele.setJournee(std::move(j));
        modele.setTotalDHier(hier);
        ouvrirLaScene(kScene, u"scene.qml"_s, {{u"tempsDEcran"_s, QVariant::fromValue(&modele)}});
        qml.render(fenetre.get());
    }
    QQuickItem* item(const QString& nom) { return trouverDansLaScene(module, nom); }
    // A short name stands for "org.example.<name>".
    QQuickItem* ligne(const char* id)
    {
        const QString nom = QString::fromLatin1(id);
        return item(u"application_"_s + (nom.contains(u'.') ? nom : u"org.example."_s + nom));
    }

    V5ModeleDeTempsDEcran modele;
};

}  // namespace

TEST_F(ScreenTimeModule, ANewDayShowsTheEmptyState)
{
    creer(V5JourneeDEcran{});
    EXPECT_TRUE(item(u"vide"_s)->isVisible());
    EXPECT_FALSE(item(u"contenu"_s)->isVisible());
    EXPECT_TRUE(textesVisibles(module).contains(u"La journée commence."_s));
    EXPECT_FALSE(item(u"gestes"_s)->isVisible());
    photo("temps-empty");
    sansAvertissement();
}

TEST_F(ScreenTimeModule, FiguresRowsAndTheRest)
{
    QImage icone(32, 32, QImage::Format_ARGB32);
    icone.fill(Qt::green);
    modele.setIconeDeLApplication([icone](const QString& id) -> std::optional<QImage> {
        if (id == u"org.example.a"_s || id == u"orvanel.autres"_s) return icone;
        return std::nullopt;
    });
    // Eight applications of several minutes and three minutes no listed one takes.
    creer(journee({9000, 4000, 2400, 1200, 900, 600, 300, 240}, 180), 4 * 3600.0);
    EXPECT_EQ(item(u"total"_s)->property("text").toString(), u"5 h 13"_s);
    EXPECT_EQ(item(u"ecart"_s)->property("text").toString(), u"1 h 13 de plus qu’hier"_s);
    EXPECT_EQ(qml.evaluate(item(u"chiffres"_s), u"Accessible.name"_s).toString(),
              u"Temps d’écran aujourd’hui, 5 h 13, 42 changements d’application"_s);

    for (const char* id : {"a", "b", "c", "d", "e", "f", "g", "h"}) EXPECT_TRUE(ligne(id)) << id;
    QQuickItem* autres = ligne("orvanel.autres");
    ASSERT_TRUE(autres);
    EXPECT_EQ(trouverDansLaScene(autres, u"nom"_s)->property("text").toString(), u"Autres"_s);
    EXPECT_EQ(trouverDansLaScene(autres, u"duree"_s)->property("text").toString(), u"3 min"_s);
    // The rest row never asks for an icon: its mark is the faint dot.
    EXPECT_TRUE(trouverDansLaScene(autres, u"point"_s)->isVisible());
    EXPECT_EQ(trouverDansLaScene(autres, u"point"_s)->property("color").value<QColor>().rgba(),
              V5EncreCoquille::dansLEncoche(V5EncreCoquille::releve).rgba());
    EXPECT_TRUE(trouverDansLaScene(ligne("a"), u"icone"_s)->isVisible());
    EXPECT_FALSE(trouverDansLaScene(ligne("a"), u"point"_s)->isVisible());
    EXPECT_TRUE(trouverDansLaScene(ligne("g"), u"point"_s)->isVisible());
    EXPECT_EQ(ligne("g")->height(), 22);
    EXPECT_EQ(qml.evaluate(ligne("a"), u"Accessible.name"_s).toString(), u"Application A, 2 h 30"_s);

    // The bars: a tiny share keeps 34 points, the first is its share of the row.
    QQuickItem* petite = trouverDansLaScene(ligne("h"), u"barre"_s);
    EXPECT_EQ(petite->width(), 34);
    QQuickItem* grande = trouverDansLaScene(ligne("a"), u"barre"_s);
    EXPECT_NEAR(grande->width(), ligne("a")->width() * 9000 / 18820, 0.01);

    // Six segments and the tail, all inside the clipped bar.
    QQuickItem* barre = item(u"repartition"_s);
    EXPECT_TRUE(barre->clip());
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(trouverDansLaScene(barre, u"segment_%1"_s.arg(i))) << i;
    EXPECT_FALSE(trouverDansLaScene(barre, u"segment_7"_s));
    photo("temps-eight");
    sansAvertissement();
}

TEST_F(ScreenTimeModule, AllUnderAMinuteAreListed)
{
    creer(journee({50, 30}));
    EXPECT_TRUE(ligne("a"));
    EXPECT_TRUE(ligne("b"));
    EXPECT_FALSE(ligne("orvanel.autres"));
    EXPECT_FALSE(item(u"ecart"_s)->isVisible());
    EXPECT_EQ(item(u"total"_s)->property("text").toString(), u"1 min"_s);
    photo("temps-short");
    sansAvertissement();
}
