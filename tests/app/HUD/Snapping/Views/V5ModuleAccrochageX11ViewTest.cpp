// The window-snapping module driving real windows: an X server and window manager of the test's own with two
// client windows; the module lists both, a row tap then a zone tap moves the aimed window, the other stays.

#include "HUD/Panel/Views/Modules/V5ModelesDesModules.h"
#include "V5SourceAccrochage.h"

#include "Desktop/X11WindowSnapping.h"
#include "ManagedX11Display.h"
#include "QmlHarness.h"
#include "V5QmlWarnings.h"

#include <QImage>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

using namespace Qt::StringLiterals;

namespace {

// One screen whose two rectangles are equal, so nothing is reserved at the edges and the right
// half runs from x = 400 to 800.
const std::vector<DesktopScreen> kEcrans = {{QRectF(0, 0, 800, 600), QRectF(0, 0, 800, 600)}};

// The window's outer frame in root coordinates (decorations left aside).
std::optional<QRect> cadre(const QString& display, xcb_window_t fenetre)
{
    // A connection of its own for each reading, so the position comes from the server and not from
    // the code being tested. xcb_connect does not return null on failure; the error is asked for
    // below, and the connection must be released in both cases.
    xcb_connection_t* c = xcb_connect(display.toLatin1().constData(), nullptr);
    std::optional<QRect> vu;
    if (!xcb_connection_has_error(c)) {
        const xcb_window_t racine = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        // A window's own x and y are relative to its parent, which can be a window manager's
        // frame. Translating its corner (0, 0) to the root gives the real place on screen; the
        // geometry is used for the size.
        auto* a = xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, fenetre, racine, 0, 0), nullptr);
        auto* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, fenetre), nullptr);
        // A reply is null when the request failed, for example for a window that is gone, and the
        // result then stays empty.
        if (a && g) vu = QRect(a->dst_x, a->dst_y, g->width, g->height);
        // The caller owns xcb replies, and free accepts null.
        std::free(a);
        std::free(g);
    }
    xcb_disconnect(c);
    return vu;
}

// The X server's whole screen, for a person to look at; null when it cannot be read.
QImage ecran(const QString& display)
{
    xcb_connection_t* c = xcb_connect(display.toLatin1().constData(), nullptr);
    QImage image;
    if (!xcb_connection_has_error(c)) {
        const xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        auto* r = xcb_get_image_reply(
            c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, s->root, 0, 0, s->width_in_pixels, s->height_in_pixels, ~0u),
            nullptr);
        // Format_RGB32 reads four bytes per pixel, so another depth or a shorter reply is refused.
        // A screen of 800 by 600 needs 1,920,000 bytes.
        if (r && r->depth == 24 &&
            xcb_get_image_data_length(r) >= int(s->width_in_pixels) * int(s->height_in_pixels) * 4) {
            // This QImage constructor only refers to the reply's memory; copy() takes the pixels
            // over before the reply is freed.
            image = QImage(xcb_get_image_data(r), s->width_in_pixels, s->height_in_pixels, QImage::Format_RGB32).copy();
        }
        std::free(r);
    }
    xcb_disconnect(c);
    return image;
}

// Searches depth first through the visual children, because items made by a view may not be
// QObject children of the item that shows them. The root itself is not compared, and null means no
// match.
QQuickItem* trouver(QQuickItem* racine, const QString& nom)
{
    for (QQuickItem* enfant : racine->childItems()) {
        if (enfant->objectName() == nom) return enfant;
        if (QQuickItem* trouve = trouver(enfant, nom)) return trouve;
    }
    return nullptr;
}

}  // namespace

TEST(V5ModuleAccrochageX11, AZoneTappedInTheModuleMovesTheAimedWindow)
{
    REQUIRE_MANAGED_X11();
    // Declared before everything that connects to this display, so it is destroyed after them.
    managed_x11::ManagedDisplay x11;
    const std::optional<QString> echec = x11.start();
    ASSERT_FALSE(echec.has_value()) << echec->toStdString();
    const std::optional<xcb_window_t> premiere = x11.startClient();
    ASSERT_TRUE(premiere.has_value());
    QProcess autreClient;
    const std::optional<xcb_window_t> seconde = x11.startClassedClient(autreClient, u"Second"_s);
    ASSERT_TRUE(seconde.has_value());
    // The pids tie the parts together: they identify the applications listed below, name the
    // module's rows, and come back in the zone callback.
    const auto pid1 = static_cast<std::int32_t>(x11.client().processId());
    const auto pid2 = static_cast<std::int32_t>(autreClient.processId());

    // The application list is supplied here, so the names and pids do not depend on what else runs
    // on the machine.
    X11WindowSnapping fenetres(x11.display().toStdString(), false, SystemRoots{}, [&] {
        return std::vector<RunningApplication>{
            {.processIdentifier = pid1, .localizedName = u"Premier"_s, .isRegular = true},
            {.processIdentifier = pid2, .localizedName = u"Second"_s, .isRegular = true}};
    });
    SettingsPanes panes(u"/nonexistent-root"_s, [](const QString&, const QStringList&) { return true; });
    V5SourceAccrochage source(fenetres, panes, static_cast<std::int32_t>(QCoreApplication::applicationPid()));
    // Activation takes effect later, so it is judged by what the source reports: the first window
    // must be frontmost, which makes the second one a real pick.
    ASSERT_TRUE(x11.activate(*premiere, [&] { return source.etat() == V5EtatDAccrochage::pret(u"Premier"_s); }));
    const std::vector<V5ApplicationRangeable> liste = source.applicationsRangeables(6);
    ASSERT_EQ(liste.size(), 2u);

    // The model and the QML engine are declared before the view, so the view that uses them is
    // destroyed first.
    V5ModeleDAccrochage modele;
    modele.setEtat(source.etat(), liste);
    QmlHarness qml;
    QQmlComponent composant(&qml.engine());
    // concat flattens one level of array, so the double brackets are needed to append the zone and
    // pid as one pair. With single brackets the record would hold two loose numbers.
    composant.setData(R"(
import QtQuick
import Orvanel
Window {
    id: fenetre
    required property V5ModeleDAccrochage etat
    property var appels: []
    width: 800; height: 200; color: "black"
    V5Env.v5IsDark: true
    V5ModuleAccrochage {
        objectName: "module"
        x: 16; y: 10; width: 768; height: 180
        etat: fenetre.etat
        onSurAccrocherApplication: (zone, pid) => fenetre.appels = fenetre.appels.concat([[zone, pid]])
    }
}
)",
                      QUrl(u"accrochage.qml"_s));
    std::unique_ptr<QObject> vue(composant.createWithInitialProperties({{u"etat"_s, QVariant::fromValue(&modele)}}));
    ASSERT_TRUE(vue) << composant.errorString().toStdString();
    auto* quick = qobject_cast<QQuickWindow*>(vue.get());
    quick->show();
    // The window must be exposed before mouse events are sent to it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(quick));
    QQuickItem* module = trouver(quick->contentItem(), u"module"_s);
    ASSERT_TRUE(module);
    // A failed assertion here leaves only the lambda: the click is skipped, and the count of calls
    // below then stops the test.
    const auto cliquer = [&](QQuickItem* item) {
        ASSERT_TRUE(item);
        // The click needs window coordinates, so the item's centre is mapped to the scene first.
        QTest::mouseClick(quick, Qt::LeftButton, {},
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        QCoreApplication::processEvents();
    };
    // Taken before the taps, as the reference for the window that must not move.
    const std::optional<QRect> premiereAvant = cadre(x11.display(), *premiere);
    ASSERT_TRUE(premiereAvant);

    // The second application picked, then the right half.
    cliquer(trouver(module, u"application_%1"_s.arg(pid2)));
    cliquer(trouver(module, u"zone_droite"_s));
    const QVariantList appels = vue->property("appels").toList();
    // One call after two taps: picking the row made none, and the pair can now be read.
    ASSERT_EQ(appels.size(), 1);
    const QVariantList appel = appels[0].toList();
    EXPECT_EQ(appel[0].toInt(), int(V5ZoneDAccrochage::droite));
    EXPECT_EQ(appel[1].toInt(), pid2);

    // What the controller does with the callback: the source moves that application's window.
    ASSERT_TRUE(source.accrocher(V5ZoneDAccrochage(appel[0].toInt()), appel[1].toInt(), kEcrans));
    // The window manager applies the move later, so the position is polled. The ideal half has x =
    // 400, a right edge of 799 and a width of 400; the limits of 398, 801 and 380 leave room for
    // borders and size steps.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const std::optional<QRect> vu = cadre(x11.display(), *seconde);
            return vu && vu->x() >= 398 && vu->right() <= 801 && vu->width() >= 380;
        },
        30000));  // openbox moves it in its own time, as long as the activation's bound on a loaded machine
    EXPECT_EQ(cadre(x11.display(), *premiere), premiereAvant);  // the other window stays
    // Brings the module up to date with the desktop after the move, before the pictures are taken.
    modele.setEtat(source.etat(), source.applicationsRangeables(6));
    QCoreApplication::processEvents();
    const QByteArray dossier = qgetenv("ORVANEL_SHOTS_DIR");
    if (!dossier.isEmpty()) {
        QmlHarness::writePng(qml.render(vue.get()),
                             std::filesystem::path(dossier.toStdString()) / "accrochage-x11.png");
        QmlHarness::writePng(ecran(x11.display()),
                             std::filesystem::path(dossier.toStdString()) / "accrochage-x11-ecran.png");
    }
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << qml.errors().toStdString();
    // Ends the second client and waits up to five seconds, so the QProcess is not destroyed while
    // its program still runs.
    autreClient.terminate();
    autreClient.waitForFinished(5000);
}
