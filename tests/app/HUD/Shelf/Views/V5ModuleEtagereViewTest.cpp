// The shelf module on the offscreen window over a real shelf store (temporary settings, files of the test's own):
// what it draws for an empty shelf, a few entries, sizes of nothing and long names, and what double clicks, the
// accessible press, the entry's menu and a drag out send.

#include "V5Etagere.h"
#include "V5EtagereLooks.h"

#include "NotchMenuWindow.h"
#include "Defaults/Defaults.h"
#include "ManualClock.h"
#include "V5ControlViewsSupport.h"
#include "V5ModuleScenes.h"

#include <QAccessible>
#include <QCursor>
#include <QFile>
#include <QPointer>
#include <QQmlComponent>
#include <QTemporaryDir>

#include <filesystem>

using namespace V5ControlTest;
using namespace Qt::StringLiterals;

namespace {

// The store's pictures, as the module asks for them.
class Images : public QObject {
    Q_OBJECT
public:
    explicit Images(V5Etagere& etagere) : m_etagere(etagere) {}
    Q_INVOKABLE QImage icone(const QVariantMap& fichier, double cote)
    {
        return m_etagere.icone(V5FichierPose{fichier.value(u"chemin"_s).toString(), {}}, cote);
    }

private:
    V5Etagere& m_etagere;
};

class ShelfScene {
public:
    explicit ShelfScene(bool depot = false, bool revelable = true)
    {
        V5Etagere::Environnement environnement;
        environnement.lancer = [](std::function<void()>) {};  // no thumbnails: the desktop icons stay
        environnement.vignette = [](const QString&, int) { return std::optional<QImage>(); };
        environnement.iconeDuBureau = [](const QString& chemin, int pixels) {
            QImage image(pixels, pixels, QImage::Format_ARGB32);
            image.fill(chemin.endsWith(u".txt"_s) ? QColor(0x4A90D9) : QColor(0xE0A040));
            return image;
        };
        etagere = std::make_unique<V5Etagere>(defaults, horloge, environnement);
        images = std::make_unique<Images>(*etagere);

        QQmlComponent component(&qml.engine());
        component.setData(R"(
import QtQuick
import Orvanel
Window {
    id: root
    required property QtObject images
    property var fichiers: []
    property real poids: 0
    property bool depot: false
    property bool revelable: true
    property var journal: []
    color: "black"
    width: 820
    height: 214
    Item {
        anchors.fill: parent
        V5Env.v5IsDark: true
        V5ModuleEtagere {
            objectName: "module"
            x: 12
            y: 12
            width: parent.width - 24
            height: 190
            fichiers: root.fichiers
            depotEnCours: root.depot
            poidsTotal: root.poids
            revelable: root.revelable
            icone: (fichier, cote) => root.images.icone(fichier, cote)
            surFichier: (fichier, geste) => root.journal = root.journal.concat([geste + " " + fichier.chemin])
        }
    }
}
)",
                          QUrl(u"shelf.qml"_s));
        quick = montrerLaFenetre(component,
                                 {{u"images"_s, QVariant::fromValue<QObject*>(images.get())},
                                  {u"depot"_s, depot},
                                  {u"revelable"_s, revelable}},
                                 window);
        if (quick) settle();
    }
    // Events, then a frame: lists lay their items out when the window polishes them for drawing.
    void settle()
    {
        for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
        quick->grabWindow();
    }
    QString fichier(const QString& nom, const QByteArray& contenu = "abc")
    {
        const QString chemin = dossier.filePath(nom);
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
        return chemin;
    }
    // The store's shelf handed to the module, as the notch surface does.
    void montrer()
    {
        QVariantList liste;
        for (const V5FichierPose& f : etagere->contenu().fichiers)
            liste << QVariantMap{{u"chemin"_s, f.chemin}, {u"poseLe"_s, f.poseLe.secondsSinceReference()}};
        window->setProperty("fichiers", liste);
        window->setProperty("poids", double(etagere->poidsTotal(etagere->contenu().fichiers)));
        settle();
    }
    void poser(const QStringList& chemins)
    {
        QList<QUrl> urls;
        for (const QString& c : chemins) urls << QUrl::fromLocalFile(c);
        etagere->poser(urls);
        montrer();
    }
    QQuickItem* at(const QString& name) const { return item(window.get(), name); }
    QQuickItem* entree(const QString& chemin) const { return at(u"entree-"_s + chemin); }
    QStringList journal() const { return window->property("journal").toStringList(); }
    QImage photo(const char* nom)
    {
        QImage image = grab(quick);
        const QByteArray dossierDesPhotos = qgetenv("ORVANEL_SHOTS_DIR");
        if (!dossierDesPhotos.isEmpty())
            QmlHarness::writePng(image, std::filesystem::path(dossierDesPhotos.toStdString()) /
                                            (std::string("shelf-") + nom + "-dark@" +
                                             std::to_string(int(quick->devicePixelRatio())) + ".png"));
        return image;
    }

    QTemporaryDir dossier;
    QTemporaryDir reglages;
    Defaults defaults{Defaults::kStandardSuite, reglages.path().toStdString()};
    ManualClock horloge{Date(700'000'000)};
    std::unique_ptr<V5Etagere> etagere;
    std::unique_ptr<Images> images;
    QmlHarness qml;
    std::unique_ptr<QObject> window;
    QQuickWindow* quick = nullptr;
};

QStringList rangeeModule(QQuickItem* rangeeModule)
{
    QStringList noms;
    if (!rangeeModule) return noms;
    for (QQuickItem* enfant : rangeeModule->childItems())
        if (enfant->objectName().startsWith(u"entree-"_s)) noms << QFileInfo(enfant->objectName().mid(7)).fileName();
    return noms;
}

// The entries of a row that the grid's clip cuts: the panel's width must show a full row of five whole.
QStringList coupees(QQuickItem* grille, QQuickItem* rangeeModule)
{
    QStringList noms;
    if (!grille || !rangeeModule) return noms;
    for (QQuickItem* enfant : rangeeModule->childItems()) {
        if (!enfant->objectName().startsWith(u"entree-"_s)) continue;
        const QRectF cadre = enfant->mapRectToItem(grille, QRectF(0, 0, enfant->width(), enfant->height()));
        if (cadre.left() < -0.5 || cadre.right() > grille->width() + 0.5)
            noms << QFileInfo(enfant->objectName().mid(7)).fileName();
    }
    return noms;
}

}  // namespace

TEST(ShelfModuleView, EmptyShelfIsOnlyTheDropZone)
{
    const struct {
        bool depot;
        const char* texte;
        double bord;
    } cas[] = {{false, "Glissez des fichiers ici", 0.18}, {true, "Déposez ici", 0.45}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        ShelfScene scene(c.depot);
        ASSERT_TRUE(scene.quick);
        QQuickItem* zone = scene.at(u"zoneSeule"_s);
        EXPECT_TRUE(zone->isVisible());
        EXPECT_EQ(zone->height(), scene.at(u"module"_s)->height());
        EXPECT_EQ(item(zone, u"texte"_s)->property("text").toString(), QString::fromUtf8(c.texte));
        EXPECT_NEAR(item(zone, u"fond"_s)->property("bord").value<QColor>().alphaF(), c.bord, 0.01);
        EXPECT_FALSE(scene.at(u"colonneDeLEssentiel"_s)->isVisible());
        const QImage image = scene.photo(c.depot ? "empty-drag" : "empty");
        // The dashed edge: lit and unlit dashes along the top.
        QSet<int> clartes;
        for (int x = 40; x < 80; ++x) clartes << pixelAt(image, zone->mapToScene(QPointF(x, 0.5))).lightness();
        EXPECT_GE(clartes.size(), 2);
        expectNoWarnings(scene.qml);
    }
}

TEST(ShelfModuleView, CountUnitRowsAndSizeLine)
{
    const struct {
        const char* nom;
        int nombre;
        QByteArray contenu;
        const char* unite;
        QStringList premiere, seconde;
        bool poids;
    } cas[] = {
        {"one", 1, "abc", "fichier", {u"f0.txt"_s}, {}, true},
        {"two", 2, "abc", "fichiers", {u"f1.txt"_s, u"f0.txt"_s}, {}, true},
        {"seven",
         7,
         "abc",
         "fichiers",
         {u"f6.txt"_s, u"f5.txt"_s, u"f4.txt"_s, u"f3.txt"_s, u"f2.txt"_s},
         {u"f1.txt"_s, u"f0.txt"_s},
         true},
        {"empty-files", 3, "", "fichiers", {u"f2.txt"_s, u"f1.txt"_s, u"f0.txt"_s}, {}, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        ShelfScene scene;
        ASSERT_TRUE(scene.quick);
        for (int i = 0; i < c.nombre; ++i) {
            scene.horloge.advance(std::chrono::seconds(1));
            scene.poser({scene.fichier(u"f%1.txt"_s.arg(i), c.contenu)});
        }
        EXPECT_FALSE(scene.at(u"zoneSeule"_s)->isVisible());
        QQuickItem* nombre = scene.at(u"nombre"_s);
        EXPECT_TRUE(QmlHarness::showsText(nombre, QString::number(c.nombre)));
        EXPECT_TRUE(QmlHarness::showsText(nombre, QString::fromUtf8(c.unite)));
        EXPECT_EQ(scene.at(u"poids"_s)->isVisible(), c.poids);
        EXPECT_EQ(rangeeModule(scene.at(u"rangee-0"_s)), c.premiere);
        EXPECT_EQ(rangeeModule(scene.at(u"rangee-1"_s)), c.seconde);
        EXPECT_EQ(coupees(scene.at(u"grille"_s), scene.at(u"rangee-0"_s)), QStringList());
        EXPECT_TRUE(scene.at(u"zone"_s)->isVisible());
        scene.photo(c.nom);
        expectNoWarnings(scene.qml);
    }
}

TEST(ShelfModuleView, LongNameIsCutInTheMiddle)
{
    ShelfScene scene;
    ASSERT_TRUE(scene.quick);
    const QString chemin = scene.fichier(u"Rapport annuel du conseil d’administration 2026 version finale.pdf"_s);
    scene.poser({chemin});
    const QString montre = item(scene.entree(chemin), u"nom"_s)->property("text").toString();
    EXPECT_TRUE(montre.startsWith(u"Rap"_s)) << montre.toStdString();
    EXPECT_TRUE(montre.endsWith(u".pdf"_s)) << montre.toStdString();
    EXPECT_TRUE(montre.contains(u'…')) << montre.toStdString();
    scene.photo("long-name");
    expectNoWarnings(scene.qml);
}

TEST(ShelfModuleView, DoubleClickPressAndMenuOpenOnceASingleClickNothing)
{
    ShelfScene scene;
    ASSERT_TRUE(scene.quick);
    const QString chemin = scene.fichier(u"notes.txt"_s);
    const QString autre = scene.fichier(u"autre.txt"_s);
    scene.poser({chemin, autre});
    QQuickItem* entree = scene.entree(chemin);
    ASSERT_TRUE(entree);
    const QStringList ouvrir{u"ouvrir "_s + chemin};

    QTest::mouseClick(scene.quick, Qt::LeftButton, {}, centreOf(scene.entree(autre)));
    scene.settle();
    EXPECT_TRUE(scene.journal().isEmpty()) << "a single click";

    QTest::mouseDClick(scene.quick, Qt::LeftButton, {}, centreOf(entree));
    scene.settle();
    EXPECT_EQ(scene.journal(), ouvrir) << "double click";

    scene.window->setProperty("journal", QVariantList{});
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(entree);
    ASSERT_TRUE(accessible);
    EXPECT_EQ(accessible->text(QAccessible::Name), u"notes.txt"_s);
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(scene.journal(), ouvrir) << "accessible press";

    scene.window->setProperty("journal", QVariantList{});
    QTest::mouseClick(scene.quick, Qt::RightButton, {}, centreOf(entree));
    scene.settle();
    QObject* menu = find(entree, u"menu"_s);
    ASSERT_TRUE(menu);
    ASSERT_TRUE(menu->property("visible").toBool());
    QStringList titres;
    for (int i = 0; i < menu->property("count").toInt(); ++i) {
        QQuickItem* piece = nullptr;
        QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, piece), Q_ARG(int, i));
        titres << (piece && piece->inherits("QQuickMenuSeparator") ? u"—"_s : piece->property("text").toString());
    }
    EXPECT_EQ(titres, (QStringList{u"Ouvrir"_s, u"Afficher dans le gestionnaire de fichiers"_s, u"—"_s, u"Retirer"_s}));
    QQuickItem* ouvrirDuMenu = item(menu, u"geste-ouvrir"_s);
    ASSERT_TRUE(ouvrirDuMenu);
    QTest::mouseClick(ouvrirDuMenu->window(), Qt::LeftButton, {}, centreOf(ouvrirDuMenu));
    scene.settle();
    EXPECT_EQ(scene.journal(), ouvrir) << "menu";
    expectNoWarnings(scene.qml);
}

// The entry's menu shows whole in a window of its own with its corner at the pointer, whatever room the notch's
// window leaves, and stays through a new placement that keeps its entry; a choice there acts on that entry.
// Where this desktop has no file manager, the entry's menu does not offer to show the file in one.
TEST(ShelfModuleView, TheMenuOffersTheFileManagerOnlyWhereThereIsOne)
{
    for (const bool revelable : {true, false}) {
        ShelfScene scene(false, revelable);
        ASSERT_TRUE(scene.quick);
        const QString chemin = scene.fichier(u"notes.txt"_s);
        scene.poser({chemin});
        QQuickItem* entree = scene.entree(chemin);
        ASSERT_TRUE(entree);
        QTest::mouseClick(scene.quick, Qt::RightButton, {}, centreOf(entree));
        scene.settle();
        QObject* menu = find(entree, u"menu"_s);
        ASSERT_TRUE(menu);
        ASSERT_TRUE(menu->property("visible").toBool()) << revelable;
        EXPECT_EQ(item(menu, u"geste-reveler"_s) != nullptr, revelable);
        EXPECT_EQ(menu->property("count").toInt(), revelable ? 4 : 3);
        expectNoWarnings(scene.qml);
    }
}

TEST(ShelfModuleView, TheMenuShowsWholeAtThePointerAndStaysThroughANewPlacement)
{
    ShelfScene scene;
    ASSERT_TRUE(scene.quick);
    const QString chemin = scene.fichier(u"notes.txt"_s);
    scene.poser({chemin});
    QQuickItem* entree = scene.entree(chemin);
    ASSERT_TRUE(entree);
    const QPoint pointeur = scene.quick->mapToGlobal(centreOf(entree));
    QCursor::setPos(pointeur);
    QTest::mouseClick(scene.quick, Qt::RightButton, {}, centreOf(entree));
    QObject* menu = find(entree, u"menu"_s);
    ASSERT_TRUE(menu);
    QQuickWindow* propre = fenetreDuMenu(menu);
    ASSERT_NE(propre, nullptr);
    EXPECT_NE(propre, scene.quick) << "drawn inside the shelf's window, which cuts it or moves it off the pointer";
    EXPECT_TRUE(propre->flags().testFlag(Qt::Popup));
    EXPECT_EQ(propre->geometry().topLeft(), pointeur);
    const QRectF dedans(QPointF(0, 0), QSizeF(propre->size()));
    ASSERT_EQ(menu->property("count").toInt(), 4);
    for (int i = 0; i < 4; ++i) {
        QQuickItem* piece = nullptr;
        QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, piece), Q_ARG(int, i));
        ASSERT_TRUE(piece);
        EXPECT_TRUE(dedans.contains(piece->mapRectToScene(piece->boundingRect()))) << "piece " << i << " is cut";
    }

    scene.montrer();
    ASSERT_EQ(scene.entree(chemin), entree);
    EXPECT_TRUE(menu->property("opened").toBool()) << "closed by a new placement that keeps its entry";
    QQuickItem* reveler = item(menu, u"geste-reveler"_s);
    ASSERT_TRUE(reveler);
    QTest::mouseClick(propre, Qt::LeftButton, {}, centreOf(reveler));
    scene.settle();
    EXPECT_EQ(scene.journal(), QStringList{u"reveler "_s + chemin});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !propre->isVisible(); }, 2000));
    expectNoWarnings(scene.qml);
}

TEST(ShelfModuleView, RemovingTakesTheEntryOffAndLeavesTheFile)
{
    ShelfScene scene;
    ASSERT_TRUE(scene.quick);
    const QString garde = scene.fichier(u"garde.txt"_s);
    const QString retire = scene.fichier(u"retire.txt"_s);
    scene.poser({garde, retire});
    QTest::mouseClick(scene.quick, Qt::RightButton, {}, centreOf(scene.entree(retire)));
    scene.settle();
    QQuickItem* retirer = item(find(scene.entree(retire), u"menu"_s), u"geste-retirer"_s);
    ASSERT_TRUE(retirer);
    QTest::mouseClick(retirer->window(), Qt::LeftButton, {}, centreOf(retirer));
    scene.settle();
    ASSERT_EQ(scene.journal(), QStringList{u"retirer "_s + retire});
    // The controller's answer: the store takes it off and the surface hands the shelf over again.
    scene.etagere->retirer(V5FichierPose{retire, {}});
    scene.montrer();
    EXPECT_FALSE(scene.entree(retire));
    EXPECT_TRUE(scene.entree(garde));
    EXPECT_TRUE(QFile::exists(retire));
}

// Each placement hands the whole shelf again: the entries that stay keep their items, so a picture, an open menu or
// a drag under way survives it, and an entry put again shows its new date.
TEST(ShelfModuleView, ANewPlacementKeepsTheEntriesThatStay)
{
    ShelfScene scene;
    ASSERT_TRUE(scene.quick);
    QStringList chemins;
    for (int i = 0; i < 5; ++i) {
        chemins << scene.fichier(u"f%1.txt"_s.arg(i));
        scene.horloge.advance(std::chrono::seconds(1));
        scene.poser({chemins.constLast()});
    }
    QMap<QString, QPointer<QQuickItem>> avant;
    for (const QString& c : chemins) avant.insert(c, scene.entree(c));

    scene.montrer();
    for (const QString& c : chemins)
        EXPECT_EQ(scene.entree(c), avant.value(c)) << "the same shelf again: " << c.toStdString();

    // One more on top: the oldest slides to the second row, the others stay where they are.
    scene.horloge.advance(std::chrono::seconds(1));
    const QString nouveau = scene.fichier(u"nouveau.txt"_s);
    scene.poser({nouveau});
    EXPECT_EQ(rangeeModule(scene.at(u"rangee-0"_s)),
              (QStringList{u"nouveau.txt"_s, u"f4.txt"_s, u"f3.txt"_s, u"f2.txt"_s, u"f1.txt"_s}));
    EXPECT_EQ(rangeeModule(scene.at(u"rangee-1"_s)), QStringList{u"f0.txt"_s});
    for (const QString& c : chemins.mid(1)) EXPECT_EQ(scene.entree(c), avant.value(c)) << c.toStdString();

    // Put again, it moves up with its new date and keeps its item.
    scene.horloge.advance(std::chrono::seconds(1));
    scene.poser({chemins.at(2)});
    QQuickItem* remonte = scene.entree(chemins.at(2));
    EXPECT_EQ(remonte, avant.value(chemins.at(2)));
    EXPECT_EQ(rangeeModule(scene.at(u"rangee-0"_s)).value(0), u"f2.txt"_s);
    EXPECT_EQ(remonte->property("fichier").toMap().value(u"poseLe"_s).toDouble(),
              scene.horloge.wallNow().secondsSinceReference());

    // Taken off, it goes; the rest stay.
    scene.etagere->retirer(V5FichierPose{chemins.at(3), {}});
    scene.montrer();
    EXPECT_FALSE(scene.entree(chemins.at(3)));
    EXPECT_EQ(scene.entree(chemins.at(4)), avant.value(chemins.at(4)));

    // An item whose entry goes is given the one that arrives: the menu it offered for the last one closes.
    const QString premier = rangeeModule(scene.at(u"rangee-0"_s)).value(0);
    QQuickItem* offert = scene.entree(scene.dossier.filePath(premier));
    ASSERT_TRUE(offert);
    QTest::mouseClick(scene.quick, Qt::RightButton, {}, centreOf(offert));
    scene.settle();
    QObject* menu = find(offert, u"menu"_s);
    ASSERT_TRUE(menu && menu->property("visible").toBool());
    scene.etagere->vider();
    const QString arrive = scene.fichier(u"arrive.txt"_s);
    scene.poser({arrive});
    EXPECT_EQ(scene.entree(arrive), offert);
    EXPECT_FALSE(menu->property("visible").toBool());
    expectNoWarnings(scene.qml);
}

// The platform's drag loop is not watched here: what is checked is that a press that travels makes the entry's
// drag active, as a system drag of its file URL, and that the shelf keeps the entry.
TEST(ShelfModuleView, AnEntryDraggedOutCarriesItsFileUrl)
{
    ShelfScene scene;
    ASSERT_TRUE(scene.quick);
    const QString chemin = scene.fichier(u"photo de vacances.png"_s);
    scene.poser({chemin});
    QQuickItem* entree = scene.entree(chemin);
    QObject* glisse = item(entree, u"zoneDeGeste"_s)->property("drag").value<QObject*>();
    EXPECT_EQ(scene.qml.evaluate(entree, u"Drag.dragType === Drag.Automatic"_s).toBool(), true);
    EXPECT_EQ(scene.qml.evaluate(entree, u"Drag.mimeData[\"text/uri-list\"]"_s).toString(),
              QUrl::fromLocalFile(chemin).toString(QUrl::FullyEncoded) + u"\r\n"_s);

    const QPoint depart = centreOf(entree);
    QTest::mousePress(scene.quick, Qt::LeftButton, {}, depart);
    EXPECT_FALSE(glisse->property("active").toBool()) << "a press alone drags nothing";
    // Moves with the button held (QTest's own moves carry no button).
    for (int pas = 1; pas <= 10; ++pas) {
        const QPointF ici = depart + QPoint(0, pas * 4);
        QMouseEvent move(QEvent::MouseMove, ici, scene.quick->mapToGlobal(ici), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(scene.quick, &move);
    }
    EXPECT_TRUE(glisse->property("active").toBool());
    QTest::mouseRelease(scene.quick, Qt::LeftButton, {}, depart + QPoint(0, 40));
    scene.settle();
    EXPECT_TRUE(scene.entree(chemin)) << "the shelf keeps what was dragged out";
    EXPECT_TRUE(scene.journal().isEmpty());

    // What an entry carries: its file, and the mark that it comes out of the shelf.
    const QVariantMap donnees = V5EtagereLooks::donneesGlissees(chemin);
    EXPECT_EQ(donnees.value(u"text/uri-list"_s).toString(),
              QUrl::fromLocalFile(chemin).toString(QUrl::FullyEncoded) + u"\r\n"_s);
    EXPECT_TRUE(donnees.contains(QString::fromLatin1(V5Etagere::kFormatDuGlisser)));
    // A file that cannot be read carries nothing.
    QFile::remove(chemin);
    EXPECT_TRUE(V5EtagereLooks::donneesGlissees(chemin).isEmpty());
}

#include "V5ModuleEtagereViewTest.moc"

// The drop invitation as the panel's width eases open and closed: its line wraps, stays within the dashed ground and
// centred on it, and never loops on its own width.
TEST(ShelfModuleView, TheDropInvitationFollowsItsWidthWithoutALoop)
{
    QmlHarness qml;
    QQmlComponent component(&qml.engine());
    component.setData(R"(
import QtQuick
import Orvanel
Window {
    id: fenetre
    property bool vif: false
    property real largeur: 400
    color: "black"
    width: 420
    height: 120
    V5ZoneDeDepot {
        objectName: "zone"
        x: 10
        y: 10
        width: fenetre.largeur
        height: 100
        vif: fenetre.vif
        V5Env.v5IsDark: true
    }
}
)",
                      QUrl(u"zone.qml"_s));
    std::unique_ptr<QObject> window;
    QQuickWindow* quick = montrerLaFenetre(component, {}, window);
    ASSERT_TRUE(quick);
    QQuickItem* zone = item(window.get(), u"zone"_s);
    QQuickItem* texte = item(zone, u"texte"_s);
    ASSERT_TRUE(texte);
    for (const bool vif : {false, true}) {
        window->setProperty("vif", vif);
        // Down to and through the last few points, where the line has less room than one letter.
        for (const double largeur :
             {400.0, 160.0, 60.0, 24.0, 19.5, 18.5, 17.5, 16.5, 16.0, 8.0, 0.0, 17.25, 120.0, 400.0}) {
            SCOPED_TRACE(std::to_string(largeur) + (vif ? " vif" : ""));
            window->setProperty("largeur", largeur);
            quick->grabWindow();
            const QRectF cadre = texte->mapRectToItem(zone, QRectF(0, 0, texte->width(), texte->height()));
            EXPECT_LE(cadre.width(), std::max(0.0, largeur - 16) + 0.5);
            EXPECT_NEAR(cadre.center().x(), largeur / 2, 1.0);
        }
    }
    expectNoWarnings(qml);
}
