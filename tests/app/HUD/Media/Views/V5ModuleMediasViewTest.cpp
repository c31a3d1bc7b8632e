// The media module on the offscreen window, as the module's page and as the expanded panel's card: with an artwork
// and its tint, with the placeholder and no tint, without a length and without the media keys; what the source
// button, a volume drag and the screen reader's steps ask for. Set ORVANEL_SHOTS_DIR to keep the pictures.

#include "V5ModuleScenes.h"

#include <QAccessible>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Puts the whole media module in a scene whose root stands for its caller: it hands in the track,
// the sizes of the chosen configuration and the volume, and gathers the module's requests in
// `gestes`, `volumes` and `sources`. The tests change properties on the module, show the scene,
// then look at what is displayed or send mouse and accessibility actions. Requests are recorded
// but never applied, so the module must go on displaying the values it was given. Lookups go
// through `visible` when being on display is part of the question, and through
// `trouverDansLaScene` when the item may be hidden.
constexpr const char* kScene = R"(
Item {
    id: scene
    property string configuration: "page"
    property bool touches: true
    property alias module: module
    property var gestes: []
    property var volumes: []
    property int sources: 0
    width: module.implicitWidth + 40
    height: module.implicitHeight + 40
    readonly property var valeurs: V5ModuleMediasLooks.configuration(scene.configuration)
    V5ModuleMedias {
        id: module
        x: 20; y: 20
        width: implicitWidth
        cote: scene.valeurs.cote
        pave: scene.valeurs.pave
        rythme: scene.valeurs.rythme
        ecartDesBandes: scene.valeurs.ecartDesBandes
        hauteurDeLaBandeHaute: scene.valeurs.hauteurDeLaBandeHaute
        hauteurDeLaBandeBasse: scene.valeurs.hauteurDeLaBandeBasse
        touchesDisponibles: () => scene.touches
        titre: "Blue Monday"
        artiste: "New Order"
        album: "Power, Corruption & Lies"
        duree: 447
        positionRelevee: 120
        releveA: 0
        source: "spotify"
        volume: 0.5
        repetition: "toutes"
        aleatoire: true
        appareils: [{nom: "Haut-parleurs intégrés", sorte: "computer", choisi: true, disponible: true}]
        onSurGeste: g => scene.gestes = scene.gestes.concat([g])
        onSurVolume: v => scene.volumes = scene.volumes.concat([v])
        onSurSource: scene.sources += 1
    }
})";

// The first visible item of that name below `racine`, depth first (the controls hold both layouts).
QQuickItem* visible(QObject* racine, const char* nom)
{
    // A null root or an object that is not an item gives null, so a failed lookup can be passed on
    // without a check here.
    auto* item = qobject_cast<QQuickItem*>(racine);
    if (!item) return nullptr;
    for (QQuickItem* enfant : item->childItems()) {
        // Skipping a hidden child also skips everything below it. Without this, a name used in
        // both control layouts could resolve to the one that is not displayed.
        if (!enfant->isVisible()) continue;
        if (enfant->objectName() == QLatin1String(nom)) return enfant;
        // The child's own name was tested first, so an outer item wins over a descendant of the
        // same name.
        if (QQuickItem* trouve = visible(enfant, nom)) return trouve;
    }
    return nullptr;
}

// Colours are compared as eight-bit text, because QColor's equality also looks at the finer stored
// components and the colour model. White at 0.48 opacity becomes "#7affffff".
QString argb(const QColor& couleur) { return couleur.name(QColor::HexArgb); }

class ModuleMedias : public V5SceneDePiece {
protected:
    QObject* module(QObject* scene) { return scene->property("module").value<QObject*>(); }
    // Converts the recorded QML list to numbers, in the order in which the module asked.
    QList<double> volumes(QObject* scene)
    {
        QList<double> niveaux;
        for (const QVariant& v : scene->property("volumes").toList()) niveaux << v.toDouble();
        return niveaux;
    }
};

TEST_F(ModuleMedias, PageAndCardInTheirThreeStates)
{
    QImage pochette(200, 200, QImage::Format_RGB32);
    pochette.fill(QColor(30, 60, 200));
    // The artwork and its tint come together, as do the missing length and the missing media keys
    // in the last case; with the two configurations this makes six scenes.
    struct Cas {
        const char* nom;
        bool avecPochette;  // and its tint
        bool avecDuree;
        bool touches;
    };
    const std::vector<Cas> cas{
        {"pochette-teinte", true, true, true},
        {"substitut", false, true, true},
        {"sans-duree-sans-touches", false, false, false},
    };
    for (const char* configuration : {"page", "carte"}) {
        for (const Cas& c : cas) {
            // Serves both as the failure message and as the picture's name, so it must differ for
            // every configuration and case.
            const std::string nom = std::string("module-medias-") + configuration + "-" + c.nom;
            const auto scene = creer(kScene);
            ASSERT_TRUE(scene);
            scene->setProperty("configuration", QString::fromLatin1(configuration));
            scene->setProperty("touches", c.touches);
            QObject* m = module(scene.get());
            if (c.avecPochette) {
                m->setProperty("pochette", pochette);
                // The tint is a map of fractions under the keys r, v and b. The accent below must
                // be exactly this colour; without a tint it is white at 0.88.
                m->setProperty("teinte", QVariantMap{{u"r"_s, 0.35}, {u"v"_s, 0.5}, {u"b"_s, 0.92}});
            }
            if (!c.avecDuree) m->setProperty("duree", QVariant());
            montrer(scene.get());
            const bool page = std::string(configuration) == "page";

            auto* commandes = visible(m, "commandes");
            ASSERT_NE(commandes, nullptr) << nom;
            EXPECT_EQ(commandes->property("disposition").toString(), page ? u"croix"_s : u"rangee"_s) << nom;
            // The cross of the page keeps its 148 whatever the keys. The card's row goes from 258
            // to 250 when the media keys are unavailable.
            EXPECT_EQ(commandes->width(), page ? 148 : (c.touches ? 258 : 250)) << nom;
            const QColor accent = commandes->property("accent").value<QColor>();
            EXPECT_EQ(argb(accent),
                      argb(c.avecPochette ? QColor::fromRgbF(0.35f, 0.5f, 0.92f) : QColor::fromRgbF(1, 1, 1, 0.88f)))
                << nom;
            // The subtitle takes the accent only when there is a tint. Otherwise it has its own
            // white at 0.48, fainter than the accent's 0.88, so the two must not be bound together
            // unconditionally.
            EXPECT_EQ(argb(visible(m, "sousTitre")->property("color").value<QColor>()),
                      argb(c.avecPochette ? accent : QColor::fromRgbF(1, 1, 1, 0.48f)))
                << nom;
            // The authorisation item and the play toggle replace each other: exactly one of them
            // is on display, depending on the media keys.
            EXPECT_EQ(visible(m, "autorisation") != nullptr, !c.touches) << nom;
            EXPECT_EQ(visible(m, "bascule") != nullptr, c.touches) << nom;
            // Without a length: no progress bar, no repeat or shuffle although the player gave them.
            EXPECT_EQ(visible(m, "progression") != nullptr, c.avecDuree) << nom;
            EXPECT_EQ(visible(m, "repetition") != nullptr, c.avecDuree) << nom;
            EXPECT_EQ(visible(m, "aleatoire") != nullptr, c.avecDuree) << nom;
            EXPECT_EQ(visible(m, "substitut") != nullptr, !c.avecPochette) << nom;
            if (!c.avecPochette) {
                // The glyph is chosen by the presence of a length, here 447 or none.
                EXPECT_EQ(qml.evaluate(trouverDansLaScene(m, u"pochette"_s), u"valeurs.glyphe"_s).toString(),
                          c.avecDuree ? u"music.note"_s : u"play.rectangle.fill"_s)
                    << nom;
            }
            // Only the first four texts are compared, as the column may hold more after them. The
            // source is handed in as "spotify" and must appear under its display name.
            EXPECT_EQ(textesVisibles(qobject_cast<QQuickItem*>(trouverDansLaScene(m, u"colonne"_s))).mid(0, 4),
                      (QStringList{u"Blue Monday"_s, u"New Order"_s, u"Power, Corruption & Lies"_s, u"Spotify"_s}))
                << nom;

            // The bands: the top one within its limit, the bottom one limited only with a length.
            auto* haute = trouverDansLaScene(m, u"bandeHaute"_s);
            auto* basse = trouverDansLaScene(m, u"bandeBasse"_s);
            EXPECT_LE(haute->height(), page ? 160 : 148) << nom;
            if (c.avecDuree) {
                EXPECT_LE(basse->height(), page ? 64 : 76) << nom;
            } else {
                // With the progress bar gone, the slider alone makes up the height of the bottom
                // band.
                EXPECT_EQ(basse->height(), visible(m, "volume")->height()) << nom;
            }
            // The gap between the bands is the bottom one's y less the top one's height, which
            // counts on the top band starting at 0: 32 on the page, 12 on the card.
            EXPECT_DOUBLE_EQ(basse->y() - haute->height(), page ? 32 : 12) << nom;
            // The volume slider: 260 wide, centred under the module, its track 214 wide.
            auto* volume = visible(m, "volume");
            EXPECT_DOUBLE_EQ(volume->width(), 260) << nom;
            EXPECT_DOUBLE_EQ(visible(m, "piste")->width(), 214) << nom;
            // 130 is the middle of the 260-wide slider, mapped into the module's coordinates. Half
            // a point is allowed for centring on whole positions.
            EXPECT_NEAR(volume->mapToItem(qobject_cast<QQuickItem*>(m), QPointF(130, 0)).x(),
                        qobject_cast<QQuickItem*>(m)->width() / 2, 0.5)
                << nom;
            garder(QString::fromStdString(nom));
        }
    }
    sansAvertissement();
}

TEST_F(ModuleMedias, TextsArePlainAndTheTitleStopsAtTwoLines)
{
    const auto scene = creer(kScene);
    ASSERT_TRUE(scene);
    QObject* m = module(scene.get());
    // Three typed lines against a limit of two: the count must be 2 and the text must report that
    // it was cut.
    m->setProperty("titre", u"<b>Première</b> ligne\ndeuxième ligne\ntroisième ligne"_s);
    m->setProperty("artiste", QVariant());
    m->setProperty("album", u"   "_s);
    montrer(scene.get());
    auto* titre = visible(m, "titre");
    ASSERT_NE(titre, nullptr);
    EXPECT_EQ(titre->property("lineCount").toInt(), 2);
    EXPECT_TRUE(titre->property("truncated").toBool());
    EXPECT_EQ(titre->property("textFormat").toInt(), 0);  // plain: the tags show as typed
    // The album of spaces is the subtitle (no artist) but no album line.
    EXPECT_NE(visible(m, "sousTitre"), nullptr);
    EXPECT_EQ(visible(m, "album"), nullptr);

    // An empty title hides every album.
    m->setProperty("titre", QString());
    // The album is real text this time, so its absence can come only from the empty title and not
    // from the rule about spaces.
    m->setProperty("album", u"Un album"_s);
    EXPECT_EQ(visible(m, "album"), nullptr);
    garder(u"module-medias-trois-lignes"_s);
    sansAvertissement();
}

TEST_F(ModuleMedias, TheVolumeSliderShowsWhatTheCallerHandsIn)
{
    struct Cas {
        QVariant volume;
        const char* glyphe;
        double remplissage;
        const char* valeur;
    };
    // The percentage is cut, not rounded: 0.456 is 45.6 and reads 45 %. The silent glyph goes with
    // a level below one percent, so 0.005 has it although its fill is 214 × 0.005 = 1.07 wide; at
    // 0.01 both the glyph and the text change.
    const std::vector<Cas> cas{
        {0.0, "speaker.slash.fill", 0, "0 %"},     {0.005, "speaker.slash.fill", 214 * 0.005, "0 %"},
        {0.01, "speaker.fill", 214 * 0.01, "1 %"}, {0.456, "speaker.fill", 214 * 0.456, "45 %"},
        {1.0, "speaker.fill", 214, "100 %"},
    };
    // One scene serves all the cases, so the slider must also recover when a readable level
    // follows the unreadable one.
    const auto scene = creer(kScene);
    ASSERT_TRUE(scene);
    QObject* m = module(scene.get());
    montrer(scene.get());

    // No volume to read (no sound server): said so in place of the track, never a level of 0.
    m->setProperty("volume", QVariant());
    EXPECT_FALSE(visible(m, "piste"));
    ASSERT_TRUE(visible(m, "volumeIllisible"));
    EXPECT_EQ(visible(m, "volumeIllisible")->property("text").toString(), u"Le volume ne peut pas être lu."_s);
    EXPECT_EQ(visible(m, "volume")->property("value").toString(), u"Le volume ne peut pas être lu."_s);

    for (const Cas& c : cas) {
        m->setProperty("volume", c.volume);
        const QString label = c.volume.isValid() ? c.volume.toString() : u"absent"_s;
        // Looked up again for each level, so the checks run on the slider on display after the
        // change.
        QQuickItem* curseur = visible(m, "volume");
        EXPECT_EQ(qml.evaluate(curseur, u"valeurs.nomDuGlyphe"_s).toString(), QString::fromLatin1(c.glyphe))
            << label.toStdString();
        EXPECT_NEAR(visible(m, "rempli")->width(), c.remplissage, 1e-9) << label.toStdString();
        // The knob's x is 4.5 left of the end of the fill: -4.5 at silence and 209.5 at full
        // volume, so it overhangs the track at both ends.
        EXPECT_NEAR(visible(m, "bouton")->x(), c.remplissage - 4.5, 1e-9) << label.toStdString();
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(curseur);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name), u"Volume"_s);
        EXPECT_EQ(curseur->property("value").toString(), QString::fromLatin1(c.valeur)) << label.toStdString();
        EXPECT_FALSE(visible(m, "volumeIllisible"));
    }
    sansAvertissement();
}

TEST_F(ModuleMedias, TheSourceButtonDragsAndStepsCallTheirCallbacks)
{
    const auto scene = creer(kScene);
    ASSERT_TRUE(scene);
    QObject* m = module(scene.get());
    montrer(scene.get());
    QQuickWindow* vue = fenetre.get();

    QQuickItem* source = visible(m, "boutonSource");
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(qml.evaluate(source, u"Accessible.name"_s).toString(), u"Ouvrir Spotify"_s);
    QTest::mouseClick(vue, Qt::LeftButton, {}, source->mapToScene(QPointF(source->width() / 2, 13)).toPoint());
    EXPECT_EQ(scene->property("sources").toInt(), 1);

    // A drag asks at each move, clamped to the ends; the knob stays where the caller's volume puts it.
    QQuickItem* piste = visible(m, "piste");
    // Takes a distance along the 214-wide track and gives window coordinates, rounded to whole
    // points. The rounding shifts a level by at most 0.5 / 214, about 0.002, well within the 0.01
    // allowed below.
    const auto point = [&](double x) { return piste->mapToScene(QPointF(x, 11)).toPoint(); };
    const double boutonAvant = visible(m, "bouton")->x();
    // 107 is half of the track, so the press alone already asks for 0.5. The moves go to 160.5,
    // three quarters, then beyond each end.
    QTest::mousePress(vue, Qt::LeftButton, {}, point(107));
    QTest::mouseMove(vue, point(160.5));
    QTest::mouseMove(vue, point(-60));
    QTest::mouseMove(vue, point(400));
    QTest::mouseRelease(vue, Qt::LeftButton, {}, point(400));
    const QList<double> tires = volumes(scene.get());
    // One request for the press and one for each of the three moves; the release, at the point of
    // the last move, adds none.
    ASSERT_EQ(tires.size(), 4);
    EXPECT_NEAR(tires[0], 0.5, 0.01);
    EXPECT_NEAR(tires[1], 0.75, 0.01);
    EXPECT_EQ(tires[2], 0);
    EXPECT_EQ(tires[3], 1);
    // The volume handed in is still 0.5, so the knob has not moved even though the last request
    // was for 1.
    EXPECT_EQ(visible(m, "bouton")->x(), boutonAvant);

    // One step, one call; from an unreadable volume none, there being no level to step from.
    scene->setProperty("volumes", QVariantList());
    QAccessibleActionInterface* actions =
        QAccessible::queryAccessibleInterface(visible(m, "volume"))->actionInterface();
    ASSERT_NE(actions, nullptr);
    // Both levels lie close to an end, so a full step would overshoot. The requests are expected
    // to stop at exactly 1 and 0.
    m->setProperty("volume", 0.98);
    actions->doAction(QAccessibleActionInterface::increaseAction());
    m->setProperty("volume", 0.03);
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    m->setProperty("volume", QVariant());
    actions->doAction(QAccessibleActionInterface::increaseAction());
    const QList<double> pas = volumes(scene.get());
    // Two requests for three actions: the one made with no readable volume is dropped instead of
    // counting from 0.
    ASSERT_EQ(pas.size(), 2);
    EXPECT_EQ(pas[0], 1);
    EXPECT_EQ(pas[1], 0);

    // The transport reaches the module's gesture callback.
    QQuickItem* bascule = visible(m, "bascule");
    ASSERT_NE(bascule, nullptr);
    QTest::mouseClick(vue, Qt::LeftButton, {}, bascule->mapToScene(QPointF(28, 28)).toPoint());
    // The toggle is reported by name, once, in the same list that would receive the other
    // transport gestures.
    EXPECT_EQ(scene->property("gestes").toStringList(), QStringList{u"bascule"_s});
    sansAvertissement();
}

}  // namespace
