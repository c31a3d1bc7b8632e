// The monitor module on the offscreen window: which composition a height gives, what each verdict draws, the
// freshness against a manual clock, clicks (the button, the tiles, the clear gaps) and the one accessible element,
// and renders of both compositions, light and dark.

#include "Design/OrvanelControls.h"
#include "Design/V5/V5Icon.h"
#include "Design/V5/V5Status.h"
#include "ManualClock.h"
#include "V5ControlViewsSupport.h"

#include <QAccessible>
#include <QQmlComponent>

#include <filesystem>
#include <limits>

using namespace V5ControlTest;
using namespace Qt::StringLiterals;

namespace {

// Start of the manual clock and base of the score timestamps, so ages are exact and don't depend
// on how long a test runs.
const Date kMaintenant(700'000'000);

// The age is taken off the clock's start to make the timestamp. Its default of 10 seconds is well
// below the 120 at which the freshness line appears, so tests that don't set it draw none.
QVariantMap sante(int overall, double age = 10, int cpu = 90, int memoire = 90)
{
    return {{u"overall"_s, overall},
            {u"cpuScore"_s, cpu},
            {u"memoryScore"_s, memoire},
            {u"diskScore"_s, 90},
            {u"batteryScore"_s, 90},
            {u"thermalScore"_s, 90},
            {u"timestamp"_s, kMaintenant.secondsSinceReference() - age}};
}

QVariantMap vital(const QString& titre, const QString& valeur, const QString& unite, QVariant fraction,
                  V5Status severite, V5Icon icone)
{
    // The enums travel as plain integers, like the window's own "severite" property, which is
    // declared int in the QML.
    QVariantMap carte{{u"titre"_s, titre},
                      {u"valeur"_s, valeur},
                      {u"unite"_s, unite},
                      {u"severite"_s, int(severite)},
                      {u"icone"_s, int(icone)}};
    // An invalid variant leaves the key out altogether: a vital that was not measured has no
    // "fraction" entry, rather than an empty or zero one.
    if (fraction.isValid()) carte.insert(u"fraction"_s, fraction);
    return carte;
}

// The temperature has no unit, no fraction and an unknown status, so scenes that keep these
// defaults also draw a vital that was not measured, and expectNoWarnings covers that path too.
QVariantList vitauxCalmes()
{
    return {vital(u"Processeur"_s, u"23"_s, u"%"_s, 0.23, V5Status::ok, V5Icon::measureCPU),
            vital(u"Mémoire"_s, u"61"_s, u"%"_s, 0.61, V5Status::ok, V5Icon::measureMemory),
            vital(u"Disque"_s, u"120"_s, u"Go"_s, 0.4, V5Status::ok, V5Icon::measureDisk),
            vital(u"Température"_s, u"—"_s, QString(), QVariant(), V5Status::unknown, V5Icon::measureTemperature),
            vital(u"Batterie"_s, u"84"_s, u"%"_s, 0.84, V5Status::ok, V5Icon::measureBattery)};
}

QVariantMap avis(const QString& titre, const QString& detail, bool versProcessus = false)
{
    return {{u"titre"_s, titre}, {u"detail"_s, detail}, {u"versProcessus"_s, versProcessus}};
}

// Defined before Etat, whose default verdict copies it.
const QVariantMap kCalme = avis(u"Rien à signaler"_s, u"Aucune mesure hors de sa plage"_s);
const QVariantMap kProcesseur = avis(u"Processeur très sollicité"_s, u"97 % en ce moment"_s, true);

// An aggregate with defaults, so a test names just the fields it changes. Designated initialisers
// must follow the declaration order, so moving a field here breaks the tests that set several.
struct Etat {
    QVariant sante;  // invalid: no score
    V5Status severite = V5Status::ok;
    QVariantMap avis = kCalme;  // the window's verdict
    QVariantList vitaux = vitauxCalmes();
    const char* pourquoiRien = "premiereMesure";
};

// One window holding one module, driven by a clock that moves only by hand. The constructor can
// return early, leaving "quick" null, which is why tests assert it before they look up items or
// click.
class MonitorScene {
public:
    MonitorScene(const Etat& etat, double hauteur, bool sombre = true) : horloge(kMaintenant), poignee(horloge)
    {
        QQmlComponent component(&qml.engine());
        // The module sits 12 points from each edge, hence the extra 24 in the window's height and
        // the 24 taken off the width. Both callbacks append a word to "journal", so a test can
        // check which one fired, how often and in what order.
        component.setData(R"(
import QtQuick
import Orvanel
Window {
    id: root
    required property bool sombre
    required property var sante
    required property int severite
    required property var avis
    required property var vitaux
    required property string pourquoiRien
    required property QtObject horloge
    required property real hauteur
    property var journal: []
    color: "black"
    width: 760
    height: root.hauteur + 24
    Item {
        anchors.fill: parent
        V5Env.v5IsDark: root.sombre
        V5ModuleApercu {
            objectName: "module"
            x: 12
            y: 12
            width: parent.width - 24
            height: root.hauteur
            sante: root.sante
            severite: root.severite
            avis: root.avis
            vitaux: root.vitaux
            pourquoiRien: root.pourquoiRien
            horloge: root.horloge
            surOuvrir: () => root.journal = root.journal.concat(["ouvrir"])
            surProcessus: () => root.journal = root.journal.concat(["processus"])
        }
    }
}
)",
                          QUrl(u"monitor.qml"_s));
        // A component in error must not be created: this Qt crashes reading its required properties.
        if (component.isError()) {
            for (const QQmlError& error : component.errors()) ADD_FAILURE() << error.toString().toStdString();
            return;
        }
        // The root's properties are required, so they must be supplied at creation and can't be
        // set afterwards. The caller owns the created object, hence the unique_ptr; the clock
        // handle is passed as a bare pointer and stays a member of the scene.
        window.reset(component.createWithInitialProperties({{u"sombre"_s, sombre},
                                                            {u"sante"_s, etat.sante},
                                                            {u"severite"_s, int(etat.severite)},
                                                            {u"avis"_s, etat.avis},
                                                            {u"vitaux"_s, etat.vitaux},
                                                            {u"pourquoiRien"_s, QString::fromLatin1(etat.pourquoiRien)},
                                                            {u"horloge"_s, QVariant::fromValue<QObject*>(&poignee)},
                                                            {u"hauteur"_s, hauteur}}));
        // Null when creation failed or the root is not a window; the component's errors are then
        // reported as test failures.
        quick = qobject_cast<QQuickWindow*>(window.get());
        if (!quick) {
            for (const QQmlError& error : component.errors()) ADD_FAILURE() << error.toString().toStdString();
            return;
        }
        quick->show();
        // Handling one batch of events may post another, so a few rounds run before a test reads
        // sizes and visibility.
        for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
    }
    // Searches the whole window, which suits names that occur once. For names found in both
    // compositions, such as "metre" or "texteDePesee", use montre(), which starts from the given
    // composition.
    QQuickItem* at(const QString& name) const { return item(window.get(), name); }
    // What the shown composition draws under `name`.
    QQuickItem* montre(const QString& composition, const QString& name) const { return item(at(composition), name); }
    QString texte(const QString& composition, const QString& name) const
    {
        // A missing item gives an empty string, so the test fails on a text comparison instead of
        // crashing on a null pointer.
        QQuickItem* piece = montre(composition, name);
        return piece ? piece->property("text").toString() : QString();
    }
    QStringList journal() const { return window->property("journal").toStringList(); }
    // Takes scene coordinates, so callers map item points with mapToScene first. Events are
    // processed before returning so that the journal is up to date for the next check.
    void clic(QPointF scene)
    {
        QTest::mouseClick(quick, Qt::LeftButton, {}, scene.toPoint());
        QCoreApplication::processEvents();
    }

    // The order of these members matters. The handle is built from the clock, so the clock comes
    // first; members are destroyed in reverse, so the window goes before the engine that made it,
    // and the clock goes last. "quick" points into "window" and owns nothing.
    ManualClock horloge;
    OrvanelClockHandle poignee;
    QmlHarness qml;
    std::unique_ptr<QObject> window;
    QQuickWindow* quick = nullptr;
};

// Object names of the two compositions. Both exist at any height, and visibility tells which one
// is shown.
const QString kAmple = u"compositionAmple"_s;
const QString kRepliee = u"compositionRepliee"_s;

}  // namespace

TEST(MonitorModuleView, HeightChoosesTheComposition)
{
    // The two heights on either side of the limit; 180 itself is wide.
    for (const double hauteur : {179.0, 180.0}) {
        SCOPED_TRACE(hauteur);
        MonitorScene scene({.sante = sante(90)}, hauteur);
        ASSERT_TRUE(scene.quick);
        EXPECT_EQ(scene.at(kAmple)->isVisible(), hauteur >= 180);
        EXPECT_EQ(scene.at(kRepliee)->isVisible(), hauteur < 180);
        expectNoWarnings(scene.qml);
    }
}

// The window's verdict beside the score: its title above its detail when wide, its title alone when folded, both
// in the window's colour; a processor at 97 % in the vitals changes nothing of it.
TEST(MonitorModuleView, EachVerdictDrawsItsLineAndOnlyANamedProcessorOffersTheButton)
{
    // A critical processor at 97 % placed beside a calm verdict: if the line were worked out from
    // the vitals, the "calm beside a hot processor" row would turn red and change its text.
    const QVariantList chaudeCpu{vital(u"Processeur"_s, u"97"_s, u"%"_s, 0.97, V5Status::critical, V5Icon::measureCPU)};
    // "role" is the title drawn above the line when wide, "ample" and "repliee" are the line
    // itself in each composition. In the first two rows there is no score, so the line gives the
    // reason while the title remains the verdict's.
    const struct {
        const char* nom;
        Etat etat;
        const char* role;
        const char* ample;
        const char* repliee;
        bool bouton;
        QColor couleur;  // dark
    } cas[] = {
        {"first measure",
         {.severite = V5Status::progress, .avis = avis(u"Mesure en cours"_s, u"0 mesure sur 5"_s)},
         "Mesure en cours",
         "En attente d’un relevé",
         "En attente d’un relevé",
         false,
         QColor::fromRgbF(1, 1, 1, 0.48f)},
        {"no answer",
         {.severite = V5Status::partial,
          .avis = avis(u"Périmètre incomplet"_s, u"1 mesure sur 5"_s),
          .pourquoiRien = "aucuneReponse"},
         "Périmètre incomplet",
         "Aucune mesure n’est arrivée",
         "Pas de réponse",
         false,
         QColor(0xF3A627)},
        {"calm beside a hot processor",
         {.sante = sante(94), .vitaux = chaudeCpu},
         "Rien à signaler",
         "Aucune mesure hors de sa plage",
         "Rien à signaler",
         false,
         QColor(0x51D79C)},
        {"processor named",
         {.sante = sante(62, 10, 40), .severite = V5Status::warning, .avis = kProcesseur},
         "Processeur très sollicité",
         "97 % en ce moment",
         "Processeur très sollicité",
         true,
         QColor(0xF3A627)},
        {"memory under pressure",
         {.sante = sante(30, 10, 90, 20),
          .severite = V5Status::critical,
          .avis = avis(u"Mémoire sous pression"_s, u"le système signale une pression"_s, true)},
         "Mémoire sous pression",
         "le système signale une pression",
         "Mémoire sous pression",
         true,
         QColor(0xFF6C61)},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // One height on each side of 180, with a fresh scene for each.
        for (const double hauteur : {200.0, 150.0}) {
            MonitorScene scene(c.etat, hauteur);
            ASSERT_TRUE(scene.quick);
            const bool ample = hauteur >= 180;
            const QString composition = ample ? kAmple : kRepliee;
            EXPECT_EQ(scene.texte(composition, u"texteDePesee"_s), QString::fromUtf8(ample ? c.ample : c.repliee));
            // Compared as 8-bit channels: QColor's own equality looks at finer stored components,
            // where two colours that draw alike can differ.
            EXPECT_EQ(scene.montre(composition, u"texteDePesee"_s)->property("color").value<QColor>().rgba(),
                      c.couleur.rgba());
            if (ample) { EXPECT_TRUE(QmlHarness::showsText(scene.at(kAmple), QString::fromUtf8(c.role))); }
            // Looked up in the whole window because the item exists even when it is hidden;
            // visibility is what is tested.
            EXPECT_EQ(scene.at(u"voirProcessus"_s)->isVisible(), ample && c.bouton);
            // In the folded composition the button is absent, not merely hidden, so the lookup
            // yields null.
            EXPECT_FALSE(scene.montre(kRepliee, u"voirProcessus"_s));
            expectNoWarnings(scene.qml);
        }
    }
}

TEST(MonitorModuleView, ScoreFigureMeterAndNoVitals)
{
    // An empty list replaces the five default vitals.
    MonitorScene scene({.sante = sante(47), .severite = V5Status::warning, .vitaux = {}}, 200);
    ASSERT_TRUE(scene.quick);
    EXPECT_EQ(scene.texte(kAmple, u"valeurDuScore"_s), u"47"_s);
    QQuickItem* metre = scene.montre(kAmple, u"metre"_s);
    // 47 points at 20 a segment: two full, 7 / 20 = 0.35 of the third, two empty.
    const double fills[] = {1, 1, 0.35, 0, 0};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        QQuickItem* segment = item(metre, u"segment-%1"_s.arg(i));
        // Measured against the segment's own width, so the check holds whatever width the layout
        // gives it.
        EXPECT_NEAR(item(segment, u"rempli"_s)->width(), fills[i] * segment->width(), 0.01);
    }
    EXPECT_EQ(scene.montre(kAmple, u"colonneDeMesures"_s)->childItems().size(), 1) << "the repeater alone";
    // A Repeater is itself a child item, so one child means that no vital was drawn.
    EXPECT_EQ(scene.montre(kRepliee, u"instruments"_s)->childItems().size(), 1);
    EXPECT_EQ(scene.texte(kAmple, u"texteDePesee"_s), u"Aucune mesure hors de sa plage"_s);

    // The default state has no score, and its figure is then a dash rather than 0.
    MonitorScene sansScore({}, 200);
    EXPECT_EQ(sansScore.texte(kAmple, u"valeurDuScore"_s), u"\u2014"_s);
}

TEST(MonitorModuleView, FreshnessFromTwoMinutesOnTheGivenClock)
{
    // One second below the limit and exactly on it. The clock never moves in this test, so the age
    // is the same however slowly the scene loads.
    for (const double age : {119.0, 120.0}) {
        SCOPED_TRACE(age);
        MonitorScene scene({.sante = sante(90, age)}, 200);
        ASSERT_TRUE(scene.quick);
        QQuickItem* fraicheur = scene.montre(kAmple, u"fraicheur"_s);
        EXPECT_EQ(fraicheur->isVisible(), age >= 120);
        if (age >= 120) { EXPECT_TRUE(QmlHarness::showsText(fraicheur, u"relevé il y a 2 min"_s)); }
    }
}

TEST(MonitorModuleView, BarsAndDialsClampTheirFractions)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The arc is three quarters of the fraction, so 0.5 gives 0.375 and 1.3, cut to 1, gives 0.75.
    // A negative fraction is cut to 0, which draws nothing, so it shares -1 with the cases that
    // were not measured.
    const struct {
        const char* nom;
        QVariant fraction;
        double barre;  // share of the bar's width; -1: nothing over the track
        double arc;    // share of the circle; -1: no value arc
    } cas[] = {
        {"over", 1.3, 1, 0.75},         {"under", -0.2, -1, -1},   {"not a number", nan, -1, -1},
        {"absent", QVariant(), -1, -1}, {"half", 0.5, 0.5, 0.375},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const Etat etat{
            .sante = sante(90),
            .vitaux = {vital(u"Mémoire"_s, u"50"_s, u"%"_s, c.fraction, V5Status::ok, V5Icon::measureMemory)}};
        // The same state is drawn at both heights, since bars exist in the wide composition and
        // dials in the folded one.
        MonitorScene ample(etat, 200);
        ASSERT_TRUE(ample.quick);
        QQuickItem* barre = item(ample.montre(kAmple, u"mesure-Mémoire"_s), u"barre"_s);
        QQuickItem* rempli = item(barre, u"rempli"_s);
        EXPECT_EQ(rempli->isVisible(), c.barre > 0);
        if (c.barre > 0) { EXPECT_NEAR(rempli->width(), c.barre * barre->width(), 0.01); }

        MonitorScene repliee(etat, 150);
        QQuickItem* arc = item(repliee.montre(kRepliee, u"cadran-Mémoire"_s), u"arc"_s);
        // Read as a number so that the check below accepts 0, a negative value or NaN alike: each
        // means that no value arc is drawn.
        const double lu = arc->property("arc").toDouble();
        if (c.arc < 0) {
            EXPECT_FALSE(lu > 0);
        } else {
            EXPECT_DOUBLE_EQ(lu, c.arc);
        }
        expectNoWarnings(ample.qml);
        expectNoWarnings(repliee.qml);
    }
}

TEST(MonitorModuleView, DiskCaptionOnlyWithAFraction)
{
    for (const bool mesure : {true, false}) {
        SCOPED_TRACE(mesure);
        // The processor always has a fraction here, so its hidden caption comes from its not being
        // the disk and not from a missing measure.
        const Etat etat{.sante = sante(90),
                        .vitaux = {vital(u"Disque"_s, u"120"_s, u"Go"_s, mesure ? QVariant(0.4) : QVariant(),
                                         V5Status::ok, V5Icon::measureDisk),
                                   vital(u"Processeur"_s, u"23"_s, u"%"_s, 0.23, V5Status::ok, V5Icon::measureCPU)}};
        MonitorScene ample(etat, 200);
        ASSERT_TRUE(ample.quick);
        EXPECT_EQ(item(ample.montre(kAmple, u"mesure-Disque"_s), u"legende"_s)->isVisible(), mesure);
        EXPECT_FALSE(item(ample.montre(kAmple, u"mesure-Processeur"_s), u"legende"_s)->isVisible());
        MonitorScene repliee(etat, 150);
        QQuickItem* legende = item(repliee.montre(kRepliee, u"cadran-Disque"_s), u"legende"_s);
        EXPECT_EQ(legende->isVisible(), mesure);
        if (mesure) { EXPECT_EQ(legende->property("text").toString(), u"libres"_s); }
        EXPECT_FALSE(item(repliee.montre(kRepliee, u"cadran-Processeur"_s), u"legende"_s)->isVisible());
    }
}

TEST(MonitorModuleView, TheButtonFiresOnlyItsOwnCallbackAndEverywhereElseOpens)
{
    MonitorScene scene({.sante = sante(70, 10, 45), .severite = V5Status::warning, .avis = kProcesseur}, 200);
    ASSERT_TRUE(scene.quick);
    QQuickItem* bouton = scene.at(u"voirProcessus"_s);
    // Must hold before the click, or the click would land on whatever lies at that place and the
    // journal would say nothing about the button.
    ASSERT_TRUE(bouton->isVisible());
    scene.clic(bouton->mapToScene(QPointF(bouton->width() / 2, bouton->height() / 2)));
    // Exactly one entry: a click on the button must not also reach the module beneath and open it.
    EXPECT_EQ(scene.journal(), QStringList{u"processus"_s});

    QQuickItem* verdict = scene.at(u"colonneDuVerdict"_s);
    QQuickItem* mesures = scene.at(u"blocDesMesures"_s);
    // Each point lies outside the button, including places where nothing is drawn, so the whole
    // surface has to react.
    const QPointF ailleurs[] = {
        verdict->mapToScene(QPointF(20, 20)),                                         // the score
        mesures->mapToScene(QPointF(mesures->width() / 2, mesures->height() / 2)),    // a measure
        verdict->mapToScene(QPointF(verdict->width() + 8, 40)),                       // the clear gap between the tiles
        verdict->mapToScene(QPointF(verdict->width() - 10, verdict->height() - 10)),  // the tile's empty bottom
    };
    for (const QPointF& point : ailleurs) scene.clic(point);
    // The journal keeps growing, so the first entry is still the button's; the four clicks add
    // four "ouvrir".
    EXPECT_EQ(scene.journal(), (QStringList{u"processus"_s, u"ouvrir"_s, u"ouvrir"_s, u"ouvrir"_s, u"ouvrir"_s}));

    // Folded, the same verdict offers no button, so a click beside the separator opens like
    // anywhere else.
    MonitorScene repliee({.sante = sante(70, 10, 45), .severite = V5Status::warning, .avis = kProcesseur}, 150);
    QQuickItem* filet = repliee.at(u"filet"_s);
    repliee.clic(filet->mapToScene(QPointF(20, 40)));
    EXPECT_EQ(repliee.journal(), QStringList{u"ouvrir"_s});
}

TEST(MonitorModuleView, OneAccessibleButtonThatOpens)
{
    MonitorScene scene({.sante = sante(90)}, 200);
    ASSERT_TRUE(scene.quick);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(scene.at(u"module"_s));
    ASSERT_TRUE(accessible);
    EXPECT_EQ(accessible->role(), QAccessible::Button);
    EXPECT_EQ(accessible->text(QAccessible::Name), u"État de l’ordinateur"_s);
    EXPECT_EQ(accessible->text(QAccessible::Description), u"Ouvre l’Aperçu dans Orvanel"_s);
    // Pressed through the accessibility interface without any mouse event, yet it must reach the
    // same callback as a click.
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(scene.journal(), QStringList{u"ouvrir"_s});
}

TEST(MonitorModuleView, Renders)
{
    // When the variable is unset or empty no image is written, but the pixel and warning checks
    // still run.
    const QByteArray dossier = qgetenv("ORVANEL_SHOTS_DIR");
    // Mixes the statuses with two edge cases: a temperature without a fraction, and a battery at
    // 1.3 that must be cut to a full dial.
    const QVariantList melange{
        vital(u"Processeur"_s, u"97"_s, u"%"_s, 0.97, V5Status::critical, V5Icon::measureCPU),
        vital(u"Mémoire"_s, u"71"_s, u"%"_s, 0.71, V5Status::warning, V5Icon::measureMemory),
        vital(u"Disque"_s, u"120"_s, u"Go"_s, 0.4, V5Status::ok, V5Icon::measureDisk),
        vital(u"Température"_s, u"—"_s, QString(), QVariant(), V5Status::unknown, V5Icon::measureTemperature),
        vital(u"Batterie"_s, u"84"_s, u"%"_s, 1.3, V5Status::ok, V5Icon::measureBattery)};
    // The "in-range" score is 300 seconds old, past the limit of 120, so its renders include the
    // freshness line.
    const struct {
        const char* nom;
        Etat etat;
    } cas[] = {
        {"waiting", {.severite = V5Status::progress, .avis = avis(u"Mesure en cours"_s, u"0 mesure sur 5"_s)}},
        {"no-answer", {.pourquoiRien = "aucuneReponse"}},
        {"in-range", {.sante = sante(92, 300), .vitaux = melange}},
        {"dimension", {.sante = sante(47, 10, 30), .severite = V5Status::critical, .avis = kProcesseur}},
    };
    // Two themes, four states and two heights make sixteen scenes.
    for (const bool sombre : {false, true}) {
        for (const auto& c : cas) {
            for (const double hauteur : {200.0, 150.0}) {
                SCOPED_TRACE(std::string(c.nom) + (sombre ? " dark " : " light ") + std::to_string(int(hauteur)));
                MonitorScene scene(c.etat, hauteur, sombre);
                ASSERT_TRUE(scene.quick);
                const QImage image = grab(scene.quick);
                // The meter's track is drawn whatever the score.
                QQuickItem* metre = scene.montre(hauteur >= 180 ? kAmple : kRepliee, u"metre"_s);
                // Two points from the right end lies in the last segment. Even a score of 92 fills
                // only 12 / 20 = 0.6 of it, so this pixel shows the bare track in each case.
                EXPECT_GT(pixelAt(image, metre->mapToScene(QPointF(metre->width() - 2, 3))).lightness(), 10);
                if (!dossier.isEmpty())
                    QmlHarness::writePng(image,
                                         std::filesystem::path(dossier.toStdString()) /
                                             (std::string("monitor-") + c.nom + "-" + std::to_string(int(hauteur)) +
                                              (sombre ? "-dark" : "-light") + "@" +
                                              std::to_string(int(scene.quick->devicePixelRatio())) + ".png"));
                expectNoWarnings(scene.qml);
            }
        }
    }
}
