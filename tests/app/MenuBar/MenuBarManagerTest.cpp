// The main tray item on a status area in memory, a popover that records what it is asked, a clock the test moves
// and a fixed pause: the window's score, its colour and verdict, the image's size, one item and one wink per
// installation, the item made when a tray host comes later, the frames' delays from a four-frame GIF, the still
// owl, and the popover's opening and closing with the sampler.

#include "MenuBarManager.h"

#include "Design/Art/GifWriter.h"
#include "Design/V5/V5Type.h"
#include "FakeStatusArea.h"
#include "ManualClock.h"
#include "TempHome.h"
#include "XPC/AgentConnection.h"

#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

class FakePopover final : public V5PopoverPort {
public:
    void preparer(AgentConnection*, V5VerdictPartage*, V5ConsommateursDuPopover& c,
                  std::function<void()> fermer) override
    {
        consommateurs = &c;
        surFermer = std::move(fermer);
        ++preparations;
    }
    bool estOuvert() const override { return ouvert; }
    void ouvrir(const QRect& item) override
    {
        journal << (consommateurs && consommateurs->enCours() ? u"ouvrir (relevé en cours)"_s : u"ouvrir"_s);
        cadre = item;
        ouvert = true;
    }
    void fermer() override
    {
        if (!ouvert) return;
        ouvert = false;
        journal << u"fermer"_s;
        if (surFermeture) surFermeture();
    }

    V5ConsommateursDuPopover* consommateurs = nullptr;
    std::function<void()> surFermer;
    int preparations = 0;
    bool ouvert = false;
    QRect cadre;
    QStringList journal;
};

// Four frames whose delays are 0.1, 0.02, absent and 0.3 s.
QByteArray gifDeQuatreImages()
{
    QList<QImage> images;
    for (const QColor& c : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue), QColor(Qt::yellow)}) {
        QImage i(8, 8, QImage::Format_ARGB32);
        i.fill(c);
        images << i;
    }
    QByteArray gif = GifWriter::write(images, {Qt::red, Qt::green, Qt::blue, Qt::yellow}, 10);
    // Each frame's graphic control extension: 21 F9 04 <flags> <delay, 2 bytes> <transparent> 00.
    QList<qsizetype> extensions;
    for (qsizetype at = gif.indexOf("\x21\xF9\x04"); at >= 0; at = gif.indexOf("\x21\xF9\x04", at + 1))
        extensions << at;
    EXPECT_EQ(extensions.size(), 4);
    if (extensions.size() != 4) return gif;
    gif[extensions[1] + 4] = char(2);
    gif[extensions[3] + 4] = char(30);
    gif.remove(extensions[2], 8);
    return gif;
}

V5VerdictDuScore verdictDe(std::int64_t note, V5Status statut = V5Status::ok, QString titre = u"Rien à signaler"_s)
{
    return {.score = HealthScore(note, 90, 90, 90, 90, 90, Date(700'000'000)),
            .etat = V5OverviewState::calm,
            .statut = statut,
            .titre = std::move(titre),
            .detail = u"Aucune mesure hors de sa plage"_s};
}

class Barre : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dossier.isValid());
        QFile fichier(gif);
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
        fichier.write(gifDeQuatreImages());
    }
    std::unique_ptr<MenuBarManager> fabriquer(QString chemin, QString immobile = {})
    {
        MenuBarManager::Environnement e;
        e.zone = &zone;
        e.reglages = &reglages;
        e.popover = &popover;
        e.sombre = [this] { return sombre; };
        e.horloge = &horloge;
        e.pause = [] { return 15.0; };
        e.gif = std::move(chemin);
        e.chouetteImmobile = immobile.isEmpty() ? dossier.filePath(u"absente.png"_s) : immobile;
        e.consommateurs = std::make_unique<V5ConsommateursDuPopover>([] { return V5ConsommateursDuPopover::Releve{}; },
                                                                     [](std::function<void()>) {}, horloge);
        e.surApparition = [this] { ++apparitions; };
        e.quitter = [this] { ++quittes; };
        return std::make_unique<MenuBarManager>(std::move(e));
    }
    void avancer(double secondes)
    {
        horloge.advance(std::chrono::duration<double>(secondes));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    QTemporaryDir dossier;
    QString gif = dossier.filePath(u"chouette.gif"_s);
    TempHome home;
    Defaults reglages{Defaults::kStandardSuite, home.configHome()};
    FakeStatusArea zone;
    FakePopover popover;
    ManualClock horloge;
    bool sombre = true;
    int apparitions = 0;
    int quittes = 0;
    AgentConnection agent{reglages, horloge, AgentConnection::Options{}};
};

// The item shows the window's score and verdict; the owl's ink follows the desktop's shade, the score's colour the
// window's status, never its own band.
TEST_F(Barre, TheScoreTextVerdictAndColour)
{
    auto barre = fabriquer(gif);
    barre->update(verdictDe(40));  // before setup: not drawn
    barre->update(V5VerdictDuScore{});
    barre->setup(agent);
    ASSERT_EQ(zone.vivants.size(), 1u);
    EXPECT_EQ(barre->texte(), u" —"_s);
    EXPECT_EQ(zone.vivants.front()->infobulle, u"Orvanel — —"_s);
    barre->update(verdictDe(87));
    EXPECT_EQ(barre->texte().trimmed(), u"87"_s);
    EXPECT_EQ(zone.vivants.front()->infobulle, u"Orvanel — 87 · Rien à signaler"_s);
    struct Cas {
        std::int64_t note;
        V5Status statut;
        std::uint32_t sombre;
        std::uint32_t clair;
    };
    // 85 in a held review stays amber; 40 in a calm band held green stays green.
    const Cas cas[] = {{85, V5Status::warning, 0xF3A627, 0xDD8A13},
                       {40, V5Status::ok, 0x51D79C, 0x006744},
                       {95, V5Status::critical, 0xFF6C61, 0xB22622},
                       {70, V5Status::stale, 0xB0B5BF, 0x5E636C}};
    for (const bool fonce : {true, false}) {
        sombre = fonce;
        for (const Cas& c : cas) {
            barre->update(verdictDe(c.note, c.statut));
            EXPECT_EQ(barre->couleur(), fonce ? QColor(Qt::white) : QColor(Qt::black)) << c.note;
            EXPECT_EQ(barre->couleurDuScore(true).rgb() & 0xFFFFFF, c.sombre) << c.note;
            EXPECT_EQ(barre->couleurDuScore(false).rgb() & 0xFFFFFF, c.clair) << c.note;
        }
    }
    barre->update(V5VerdictDuScore{});
    EXPECT_EQ(barre->texte(), u" —"_s);
    EXPECT_EQ(zone.vivants.front()->infobulle, u"Orvanel — —"_s);
    EXPECT_EQ(barre->couleurDuScore(true), QColor(Qt::white)) << "no score: the dash in the panel's ink";
}

// No tray host when the application starts (a login where the panel comes later): nothing shows, the area is
// watched, and the item is made when a host arrives, once; switched off meanwhile, a host's arrival makes nothing.
TEST_F(Barre, ATrayHostThatComesLaterGetsTheItem)
{
    zone.disponible = false;
    auto barre = fabriquer(gif);
    barre->setup(agent);
    EXPECT_FALSE(barre->isShown());
    EXPECT_TRUE(barre->attendUnHote());
    EXPECT_EQ(zone.guets.size(), 1u);
    barre->setup(agent);  // the preferences applied again: still one watch
    EXPECT_EQ(zone.guets.size(), 1u);

    zone.hoteArrive();  // a watcher without a host yet: still nothing to show on
    EXPECT_FALSE(barre->isShown());
    EXPECT_EQ(apparitions, 0);

    barre->update(verdictDe(82));
    zone.disponible = true;
    zone.hoteArrive();
    ASSERT_TRUE(barre->isShown());
    EXPECT_EQ(zone.crees, 1);
    EXPECT_EQ(apparitions, 1);
    EXPECT_FALSE(barre->attendUnHote());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(zone.guets.empty());
    EXPECT_EQ(popover.preparations, 1);
    EXPECT_EQ(barre->texte().trimmed(), u"82"_s) << "the verdict given while waiting";
    EXPECT_TRUE(barre->clinEnAttente());
    zone.hoteArrive();
    EXPECT_EQ(zone.crees, 1);

    // Switched off while waiting: the host's arrival shows nothing.
    barre->teardown();
    zone.disponible = false;
    barre->setup(agent);
    ASSERT_TRUE(barre->attendUnHote());
    barre->teardown();
    EXPECT_TRUE(zone.guets.empty());
    zone.disponible = true;
    zone.hoteArrive();
    EXPECT_FALSE(barre->isShown());
    EXPECT_EQ(apparitions, 1);
}

// The box of the picture's pixels drawn near `couleur` (mostly opaque), empty when none is.
QRect boiteDe(const QImage& image, const QColor& couleur)
{
    QRect boite;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() > 160 && std::abs(c.red() - couleur.red()) < 60 &&
                std::abs(c.green() - couleur.green()) < 60 && std::abs(c.blue() - couleur.blue()) < 60)
                boite |= QRect(x, y, 1, 1);
        }
    return boite;
}

// A red owl; the score in white. Small squares hold the score alone, as large as it fits, so it stays readable;
// from 32 pixels the owl stands above it; the corners stay clear for the panel's ground.
TEST(MenuBarManagerImage, DrawnForEachSideTheHostAsks)
{
    QImage chouette(44, 44, QImage::Format_ARGB32);
    chouette.fill(Qt::red);
    for (const int cote : {16, 22, 24, 32, 48}) {
        for (const QString& texte : {u" 87"_s, u" 100"_s}) {
            const QImage image = MenuBarManager::dessiner(chouette, texte, Qt::white, cote);
            const std::string label = std::to_string(cote) + " " + texte.toStdString();
            ASSERT_EQ(image.size(), QSize(cote, cote)) << label;
            EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << label;
            EXPECT_EQ(image.pixelColor(cote - 1, cote - 1).alpha(), 0) << label;
            const QRect score = boiteDe(image, Qt::white);
            ASSERT_FALSE(score.isEmpty()) << label;
            EXPECT_TRUE(QRect(0, 0, cote, cote).contains(score)) << label;
            const QRect owl = boiteDe(image, Qt::red);
            if (cote < 32) {
                EXPECT_TRUE(owl.isEmpty()) << label;
                EXPECT_GE(score.width(), cote * 0.6) << label << ": the figures span the square, not a smudge";
                EXPECT_GE(score.height(), cote * 0.3) << label;
            } else {
                ASSERT_FALSE(owl.isEmpty()) << label;
                EXPECT_LT(owl.bottom(), score.top()) << label << ": the owl above the score";
                EXPECT_GE(score.height(), cote * 0.2) << label;
            }
        }
    }
    const QImage sansNote = MenuBarManager::dessiner(chouette, u" —"_s, Qt::white, 22);
    EXPECT_FALSE(boiteDe(sansNote, Qt::red).isEmpty()) << "no score yet: the owl";
}

TEST_F(Barre, TheInkFollowsThePanelWhereTheTrayTellsIt)
{
    auto barre = fabriquer(gif);
    barre->setup(agent);
    ASSERT_EQ(zone.vivants.size(), 1u);
    FakeStatusArea::Item* item = zone.vivants.front();
    // The score in the window's colour of its status, in the variant that reads on the panel: its bright tone on a
    // dark panel, its deep one on a light panel.
    const QColor vifSombre(0x51D79C), vifClair(0x006744);
    struct Cas {
        std::optional<bool> panneau;
        bool bureau;
        QColor encre;
        QColor score;
        QColor jamais;
    };
    for (const Cas& c :
         {Cas{true, false, Qt::white, vifSombre, vifClair}, Cas{false, true, Qt::black, vifClair, vifSombre}}) {
        item->panneauSombre = c.panneau;
        sombre = c.bureau;
        barre->update(verdictDe(87));
        EXPECT_EQ(barre->couleur(), c.encre);
        for (const auto& [cote, image] : item->images) {
            EXPECT_FALSE(boiteDe(image, c.score).isEmpty()) << cote;
            EXPECT_TRUE(boiteDe(image, c.jamais).isEmpty()) << cote;
        }
    }
    // A host that tells nothing of its panel (a StatusNotifierItem host) gets the score in its bright tone on a dark
    // badge, whatever the desktop's own shade: a deep tone would vanish on a dark panel.
    for (const bool bureau : {true, false}) {
        item->panneauSombre = std::nullopt;
        sombre = bureau;
        barre->update(verdictDe(87));
        for (const auto& [cote, image] : item->images) {
            EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << cote;
            const QColor centre = image.pixelColor(1, cote / 2);
            EXPECT_EQ(centre.alpha(), 255) << cote << ": the badge's ground";
            EXPECT_LT(centre.lightness(), 100) << cote;
            EXPECT_FALSE(boiteDe(image, vifSombre).isEmpty()) << cote;
        }
    }
    // Every side a host may ask was drawn, each at its own size.
    ASSERT_EQ(item->images.size(), std::size(StatusItem::kCotes));
    for (const auto& [cote, image] : item->images) EXPECT_EQ(image.size(), QSize(cote, cote));
}

TEST_F(Barre, OneItemOneReadingOneWinkPerInstallation)
{
    auto barre = fabriquer(gif);
    barre->setup(agent);
    barre->setup(agent);
    EXPECT_EQ(zone.crees, 1);
    EXPECT_EQ(barre->lectures(), 1);
    EXPECT_TRUE(barre->clinEnAttente());
    ASSERT_EQ(barre->images().images.size(), 4u);
    const std::vector<double> delais = barre->images().delais;

    EXPECT_TRUE(barre->isShown());
    barre->teardown();
    EXPECT_TRUE(zone.vivants.empty());
    EXPECT_FALSE(barre->isShown());
    EXPECT_FALSE(barre->clinEnAttente());
    avancer(30);
    EXPECT_EQ(barre->imageCourante(), 0);  // the cancelled wink never played

    barre->setup(agent);
    EXPECT_EQ(zone.vivants.size(), 1u);
    EXPECT_EQ(barre->images().images.size(), 4u);
    EXPECT_EQ(barre->images().delais, delais);
    EXPECT_TRUE(barre->clinEnAttente());

    // With the tidying off a repeated setup leaves the item, the frames and the schedule alone.
    reglages.setBool(V5RangementDeLaBarre::kCleActif, false);
    StatusItem* item = zone.vivants.front();
    barre->setup(agent);
    EXPECT_EQ(zone.vivants.front(), item);
    EXPECT_EQ(barre->lectures(), 2);
    EXPECT_TRUE(barre->clinEnAttente());
}

TEST_F(Barre, TheWinkPlaysEachFrameForItsDelayThenRests)
{
    auto barre = fabriquer(gif);
    barre->setup(agent);
    EXPECT_EQ(barre->images().delais, (std::vector<double>{0.1, 0.05, 0.1, 0.3}));
    avancer(14.9);
    EXPECT_EQ(barre->imageCourante(), 0);
    avancer(0.1);
    EXPECT_EQ(barre->imageCourante(), 1);
    avancer(0.049);
    EXPECT_EQ(barre->imageCourante(), 1);
    avancer(0.001);
    EXPECT_EQ(barre->imageCourante(), 2);
    avancer(0.1);
    EXPECT_EQ(barre->imageCourante(), 3);
    avancer(0.29);
    EXPECT_EQ(barre->imageCourante(), 3);
    avancer(0.01);
    EXPECT_EQ(barre->imageCourante(), 0);
    EXPECT_TRUE(barre->clinEnAttente());
    avancer(15);
    EXPECT_EQ(barre->imageCourante(), 1);
}

TEST_F(Barre, AMissingOrStillGifNeverWinks)
{
    QImage une(8, 8, QImage::Format_ARGB32);
    une.fill(Qt::red);
    const QString seule = dossier.filePath(u"seule.gif"_s);
    QFile f(seule);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(GifWriter::write({une}, {Qt::red}, 10));
    f.close();
    const QString abimee = dossier.filePath(u"abimee.gif"_s);
    QFile g(abimee);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write("GIF89a pas une image");
    g.close();
    struct Cas {
        QString chemin;
        std::size_t images;
    };
    // The still owl in one ink: drawn in the score's colour.
    const QString immobile = dossier.filePath(u"immobile.png"_s);
    QImage encre(44, 44, QImage::Format_ARGB32);
    encre.fill(Qt::black);
    ASSERT_TRUE(encre.save(immobile));
    for (const Cas& c : {Cas{dossier.filePath(u"absente.gif"_s), 0}, Cas{abimee, 0}, Cas{seule, 1}}) {
        auto barre = fabriquer(c.chemin, immobile);
        barre->setup(agent);
        EXPECT_EQ(barre->images().images.size(), c.images) << c.chemin.toStdString();
        EXPECT_FALSE(barre->clinEnAttente());
        const QImage image = zone.vivants.front()->image;
        const QColor chouette = image.pixelColor(int(5 * image.devicePixelRatio()), image.height() / 2);
        EXPECT_EQ(chouette, c.images == 0 ? QColor(Qt::white) : QColor(Qt::red)) << c.chemin.toStdString();
        avancer(30);
        EXPECT_EQ(barre->imageCourante(), 0);
        barre->teardown();
    }
}

TEST_F(Barre, TheClickOpensAfterStartingTheSamplerAndClosesStoppingIt)
{
    auto barre = fabriquer(gif);
    barre->setup(agent);
    EXPECT_EQ(popover.preparations, 1);
    zone.vivants.front()->cadre = QRect(1800, 0, 60, 24);
    zone.vivants.front()->cliquer();
    EXPECT_EQ(popover.journal, QStringList{u"ouvrir (relevé en cours)"_s});
    EXPECT_EQ(popover.cadre, QRect(1800, 0, 60, 24));
    EXPECT_TRUE(barre->consommateurs().enCours());
    zone.vivants.front()->cliquer();
    EXPECT_EQ(popover.journal, (QStringList{u"ouvrir (relevé en cours)"_s, u"fermer"_s}));
    EXPECT_FALSE(barre->consommateurs().enCours());

    // The content's own close, and the teardown, stop it too.
    zone.vivants.front()->cliquer();
    popover.surFermer();
    EXPECT_FALSE(barre->consommateurs().enCours());
    zone.vivants.front()->cliquer();
    barre->teardown();
    EXPECT_FALSE(popover.ouvert);
    EXPECT_FALSE(barre->consommateurs().enCours());
}

TEST_F(Barre, AClickAtAPointTheHostGivesAnchorsThePopoverThere)
{
    auto barre = fabriquer(gif);
    barre->setup(agent);
    zone.vivants.front()->cadre = QRect(1800, 0, 60, 24);
    zone.vivants.front()->cliquer(QPoint(640, 1070));
    EXPECT_EQ(popover.cadre, QRect(640, 1070, 1, 1));  // the point wins over the item's own place
    barre->teardown();
}

// Once the window is closed the application lives on for its item: the item's menu ends it, and nothing else does.
TEST_F(Barre, TheItemsMenuQuitsTheApplication)
{
    auto barre = fabriquer(gif);
    barre->setup(agent);
    ASSERT_EQ(zone.vivants.size(), 1u);
    const std::vector<StatusMenuEntry>& menu = zone.vivants.front()->menu();
    ASSERT_EQ(menu.size(), 1u);
    EXPECT_EQ(menu[0].title, u"Quitter Orvanel"_s);
    EXPECT_EQ(quittes, 0);
    zone.vivants.front()->cliquer();
    EXPECT_EQ(quittes, 0) << "a click opens the popover, it quits nothing";
    menu[0].action();
    EXPECT_EQ(quittes, 1);
    barre->teardown();
}

TEST_F(Barre, WithoutATrayHostNothingShows)
{
    zone.disponible = false;
    auto barre = fabriquer(gif);
    barre->setup(agent);
    EXPECT_FALSE(barre->installe());
    EXPECT_FALSE(barre->isShown());  // the program then quits with its window
    EXPECT_EQ(barre->lectures(), 0);
    EXPECT_FALSE(barre->clinEnAttente());
    barre->togglePopover();
    EXPECT_TRUE(popover.journal.isEmpty());
}

// A 1920 x 1080 screen; each panel reserves 24 pixels along its edge (the available area leaves them out), or
// none for a tray that reserves no room. The popover is 300 x 400.
TEST(MenuBarManagerPlacement, OnTheSideOfTheItemAwayFromItsPanelInsideTheAvailableArea)
{
    const QRect ecran(0, 0, 1920, 1080);
    const QRect sousLeHaut(0, 24, 1920, 1056), surLeBas(0, 0, 1920, 1056), aDroiteDeGauche(24, 0, 1896, 1080),
        aGaucheDeDroite(0, 0, 1896, 1080);
    const QSize taille(300, 400);
    struct Cas {
        const char* label;
        QRect item;
        QPoint pointeur;
        QRect disponible;
        QPoint attendu;
    };
    const std::vector<Cas> cas{
        {"top panel: under the item, centred on it", {1000, 0, 40, 24}, {}, sousLeHaut, {870, 24}},
        {"bottom panel: above the item", {1000, 1056, 40, 24}, {}, surLeBas, {870, 656}},
        {"bottom tray reserving no room: above the item", {1000, 1056, 40, 24}, {}, ecran, {870, 656}},
        {"left panel: right of the item", {0, 500, 24, 24}, {}, aDroiteDeGauche, {24, 312}},
        {"right panel: left of the item", {1896, 500, 24, 24}, {}, aGaucheDeDroite, {1596, 312}},
        {"left tray reserving no room: right of the item", {0, 500, 24, 24}, {}, ecran, {24, 312}},
        {"bottom tray reserving no room, item in the corner", {1896, 1056, 24, 24}, {}, ecran, {1620, 656}},
        {"top panel, item at the right end: kept on the screen", {1900, 0, 20, 24}, {}, sousLeHaut, {1620, 24}},
        {"bottom panel, item in the corner", {1896, 1056, 24, 24}, {}, surLeBas, {1620, 656}},
        {"left panel, item at the bottom: kept on the screen", {0, 1050, 24, 24}, {}, aDroiteDeGauche, {24, 680}},
        {"no geometry, pointer at a top panel", {}, {500, 10}, sousLeHaut, {350, 24}},
        {"no geometry, pointer at a bottom panel", {}, {500, 1070}, surLeBas, {350, 656}},
        {"no geometry, pointer at a left panel", {}, {5, 500}, aDroiteDeGauche, {24, 300}},
        {"no geometry, pointer at a right panel", {}, {1915, 500}, aGaucheDeDroite, {1596, 300}},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(placerLePopover(c.item, c.pointeur, ecran, c.disponible, taille), c.attendu) << c.label;
}

TEST(MenuBarManagerPlacement, APopoverLargerThanTheRoomIsPushedBackOntoTheScreen)
{
    const QRect ecran(0, 0, 800, 600);
    EXPECT_EQ(placerLePopover({400, 576, 24, 24}, {}, ecran, ecran, {300, 700}), QPoint(262, 0))
        << "taller than the screen, at a bottom panel: from the screen's top";
    EXPECT_EQ(placerLePopover({200, 30, 40, 24}, {}, ecran, ecran, {300, 560}), QPoint(70, 40))
        << "546 pixels under a top item for 560: raised over the item's row, not cut at the bottom";
}

}  // namespace
