// The main tray item on a StatusNotifierItem host: run on its own session bus and X display (xvfb-run with
// dbus-run-session, openbox managing the display when it is installed), it stands a watcher on the bus, makes the
// real tray area and the item, hands it a score, and checks that the item and two resident measures registered
// with the watcher, that their tooltips, read back over the bus, carry the score and the measures, that their
// pictures come at the sizes panels ask, and that they export no menu; then the watcher clicks the item, which opens
// the popover under the point it gave, and a press outside closes it. The host's right click (ContextMenu) opens the
// item's own menu there, whose one entry quits the application; a right click or a click sent by a program that is
// no host opens nothing; a click the watcher gives at the bottom of the screen opens
// the popover above that point, as the X server places its window. A watcher that starts again hears of every item
// again. Exits 0 on success, 1 with the reason otherwise, 77 (skipped) without a display or a bus.
// With --late, the application comes first: no watcher stands on the bus when the item is set up; then a watcher
// comes, with no host at first and one registering with it a moment later, as a panel that starts after the login
// does; the item must then register with it, once.

#include "MenuBarManager.h"

#include "Defaults/Defaults.h"
#include "ManualClock.h"
#include "StatusArea/SystemTrayStatusArea.h"
#include "Views/V5FenetreDuPopover.h"
#include "XPC/AgentConnection.h"

#include <QApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QHash>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QSocketNotifier>
#include <QTimer>

#include <QtQml/QQmlExtensionPlugin>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include <unistd.h>
#include <xcb/xcb.h>

Q_IMPORT_QML_PLUGIN(OrvanelPlugin)

namespace {

QString toolTipOf(const QString& service);
QString pixmapSizesOf(const QString& service);
QString propertiesOf(const QString& service);

class Watcher : public QObject {
    Q_OBJECT
public:
    QStringList items;
    QHash<QString, QString> lastTips;
    QHash<QString, QString> lastSizes;
    bool clicked = false;
    bool hostUp = true;
};

class WatcherAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ registered)
public:
    explicit WatcherAdaptor(Watcher* watcher) : QDBusAbstractAdaptor(watcher), m_watcher(watcher) {}
    bool hostRegistered() const { return m_watcher->hostUp; }
    int protocolVersion() const { return 0; }
    QStringList registered() const { return m_watcher->items; }
public slots:
    void RegisterStatusNotifierItem(const QString& service, const QDBusMessage& message)
    {
        // Items may give a path instead of a name: the sender then is the service.
        const QString name = service.startsWith(u'/') ? message.service() : service;
        m_watcher->items << name;
        std::printf("item %s\n", qPrintable(name));
        // Read at once, as hosts do: the item answers while its program goes on making the others.
        std::printf("properties %s %s\n", qPrintable(name), qPrintable(propertiesOf(name)));
        std::fflush(stdout);
        // A panel reads the item's tooltip; each new one is told on a line of its own.
        auto* poll = new QTimer(m_watcher);
        connect(poll, &QTimer::timeout, m_watcher, [this, name] {
            const QString sizes = pixmapSizesOf(name);
            if (!sizes.isEmpty() && sizes != m_watcher->lastSizes.value(name)) {
                m_watcher->lastSizes.insert(name, sizes);
                std::printf("pixmaps %s %s\n", qPrintable(name), qPrintable(sizes));
                std::fflush(stdout);
            }
            const QString tip = toolTipOf(name);
            if (tip == m_watcher->lastTips.value(name)) return;
            m_watcher->lastTips.insert(name, tip);
            std::printf("tooltip %s %s\n", qPrintable(name), qPrintable(QString(tip).replace(u'\n', u' ')));
            std::fflush(stdout);
            // Then a left click, as a panel sends it: at the pointer, the item having no place of its own.
            if (tip.contains(QStringLiteral("87")) && !m_watcher->clicked) {
                m_watcher->clicked = true;
                QDBusMessage activate = QDBusMessage::createMethodCall(name, QStringLiteral("/StatusNotifierItem"),
                                                                       QStringLiteral("org.kde.StatusNotifierItem"),
                                                                       QStringLiteral("Activate"));
                activate << 400 << 12;
                QDBusConnection::sessionBus().call(activate, QDBus::NoBlock);
            }
        });
        poll->start(200);
    }
    void RegisterStatusNotifierHost(const QString&) {}

signals:
    void StatusNotifierHostRegistered();

private:
    Watcher* m_watcher;
};

// A host's clicks, told by the trial on the watcher's input: "<method> <service> <x> <y>"; each answered by a
// line "done <method>" once the item replied.
void clickOnCommand(const QByteArray& line)
{
    const QList<QByteArray> words = line.trimmed().split(' ');
    if (words.size() != 4) return;
    QDBusMessage click =
        QDBusMessage::createMethodCall(QString::fromLatin1(words[1]), QStringLiteral("/StatusNotifierItem"),
                                       QStringLiteral("org.kde.StatusNotifierItem"), QString::fromLatin1(words[0]));
    click << words[2].toInt() << words[3].toInt();
    const QDBusMessage reply = QDBusConnection::sessionBus().call(click, QDBus::Block, 5000);
    std::printf("done %s %s\n", words[0].constData(),
                reply.type() == QDBusMessage::ReplyMessage ? "replied" : qPrintable(reply.errorName()));
    std::fflush(stdout);
}

int fail(const char* why)
{
    std::fprintf(stderr, "status notifier trial: %s\n", why);
    return 1;
}

bool waitFor(const std::function<bool()>& condition)
{
    QDeadlineTimer deadline(20000);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

// The sizes of the pictures in the item's IconPixmap property (a(iiay)), as "16x16 22x22 ...".
QString pixmapSizesOf(const QString& service)
{
    QDBusMessage get =
        QDBusMessage::createMethodCall(service, QStringLiteral("/StatusNotifierItem"),
                                       QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QStringLiteral("org.kde.StatusNotifierItem") << QStringLiteral("IconPixmap");
    const QDBusMessage reply = QDBusConnection::sessionBus().call(get, QDBus::Block, 5000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
    const QDBusArgument argument = reply.arguments().front().value<QDBusVariant>().variant().value<QDBusArgument>();
    QStringList sizes;
    argument.beginArray();
    while (!argument.atEnd()) {
        int w = 0, h = 0;
        QByteArray bytes;
        argument.beginStructure();
        argument >> w >> h >> bytes;
        argument.endStructure();
        if (bytes.size() != qsizetype(w) * h * 4)
            return QStringLiteral("%1x%2 of %3 bytes").arg(w).arg(h).arg(bytes.size());
        sizes << QStringLiteral("%1x%2").arg(w).arg(h);
        // Alpha first: a clear corner, and the dark badge opaque just inside its rim (in the host's byte order, a
        // picture sent in the machine's own order reads its blue as the alpha).
        const auto* corner = reinterpret_cast<const uchar*>(bytes.constData());
        const auto* badge = corner + 4 * (qsizetype(w) * (h / 2) + w / 8);
        if (w >= 32 && (corner[0] != 0 || badge[0] != 0xFF || badge[1] > 0x80 || badge[2] > 0x80 || badge[3] > 0x80))
            sizes << QStringLiteral("not-ARGB-in-network-order");
        // As a panel would show it, for a person to look at: ARGB32 in network order.
        const QByteArray shots = qgetenv("ORVANEL_SHOTS_DIR");
        if (!shots.isEmpty() && bytes.size() == w * h * 4) {
            QImage image(w, h, QImage::Format_ARGB32);
            for (int i = 0; i < w * h; ++i) {
                const auto* p = reinterpret_cast<const uchar*>(bytes.constData()) + 4 * i;
                reinterpret_cast<QRgb*>(image.bits())[i] = qRgba(p[1], p[2], p[3], p[0]);
            }
            image.save(QString::fromLocal8Bit(shots) + u'/' + QString(service).remove(u':') +
                       QStringLiteral("-%1.png").arg(w));
        }
    }
    argument.endArray();
    sizes.sort();
    return sizes.join(u' ');
}

// What a host reads to decide how to treat the item: its category, status, whether it is a menu, its menu.
QString propertiesOf(const QString& service)
{
    QDBusMessage getAll =
        QDBusMessage::createMethodCall(service, QStringLiteral("/StatusNotifierItem"),
                                       QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"));
    getAll << QStringLiteral("org.kde.StatusNotifierItem");
    const QDBusMessage reply = QDBusConnection::sessionBus().call(getAll, QDBus::Block, 5000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return QStringLiteral("unread: ") + reply.errorMessage();
    const QVariantMap all = qdbus_cast<QVariantMap>(reply.arguments().front());
    return QStringLiteral("Category=%1 Status=%2 Title=%3 ItemIsMenu=%4 Menu=%5")
        .arg(all.value(QStringLiteral("Category")).toString(), all.value(QStringLiteral("Status")).toString(),
             all.value(QStringLiteral("Title")).toString(),
             all.contains(QStringLiteral("ItemIsMenu"))
                 ? (all.value(QStringLiteral("ItemIsMenu")).toBool() ? QStringLiteral("true") : QStringLiteral("false"))
                 : QStringLiteral("absent"),
             all.contains(QStringLiteral("Menu")) ? QStringLiteral("present") : QStringLiteral("absent"));
}

// Where the X server holds a window, in root coordinates.
std::optional<QRect> geometryOnTheServer(WId window)
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    std::optional<QRect> where;
    if (!xcb_connection_has_error(c)) {
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        xcb_get_geometry_reply_t* size = xcb_get_geometry_reply(c, xcb_get_geometry(c, xcb_window_t(window)), nullptr);
        xcb_translate_coordinates_reply_t* origin = xcb_translate_coordinates_reply(
            c, xcb_translate_coordinates(c, xcb_window_t(window), screen->root, 0, 0), nullptr);
        if (size && origin) where = QRect(origin->dst_x, origin->dst_y, size->width, size->height);
        std::free(size);
        std::free(origin);
    }
    xcb_disconnect(c);
    return where;
}

// The tooltip's title from the item's ToolTip property: (s icon, a(iiay) pixmaps, s title, s text).
QString toolTipOf(const QString& service)
{
    QDBusMessage get =
        QDBusMessage::createMethodCall(service, QStringLiteral("/StatusNotifierItem"),
                                       QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QStringLiteral("org.kde.StatusNotifierItem") << QStringLiteral("ToolTip");
    const QDBusMessage reply = QDBusConnection::sessionBus().call(get, QDBus::Block, 5000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
    const QDBusArgument argument = reply.arguments().front().value<QDBusVariant>().variant().value<QDBusArgument>();
    QString icon, title, text;
    argument.beginStructure();
    argument >> icon;
    argument.beginArray();
    while (!argument.atEnd()) {
        int w = 0, h = 0;
        QByteArray bytes;
        argument.beginStructure();
        argument >> w >> h >> bytes;
        argument.endStructure();
    }
    argument.endArray();
    argument >> title >> text;
    argument.endStructure();
    return title + u'\n' + text;
}

// The application first, the watcher and its host after it.
int lateWatcher()
{
    QTemporaryDir home;
    Defaults defaults(Defaults::kStandardSuite, home.path().toStdString());
    ManualClock clock;
    AgentConnection agent(defaults, clock, AgentConnection::Options{});
    SystemTrayStatusArea area;
    if (area.available()) return fail("a host stands on the bus before the trial starts one");
    MenuBarManager::Environnement setup;
    setup.zone = &area;
    setup.reglages = &defaults;
    setup.horloge = &clock;
    setup.sombre = [] { return true; };
    setup.consommateurs = std::make_unique<V5ConsommateursDuPopover>([] { return V5ConsommateursDuPopover::Releve{}; },
                                                                     [](std::function<void()> job) { job(); }, clock);
    int appearances = 0;
    setup.surApparition = [&appearances] { ++appearances; };
    MenuBarManager menuBar(std::move(setup));
    menuBar.setup(agent);
    if (menuBar.installe()) return fail("an item was made with no host to show it");

    QProcess watcher;
    watcher.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    watcher.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--watcher"), QStringLiteral("--host-later")});
    QByteArray heard;
    const auto listen = [&] {
        heard += watcher.readAllStandardOutput();
        return heard;
    };
    const auto stop = [&] {
        watcher.closeWriteChannel();
        watcher.terminate();
        watcher.waitForFinished(5000);
    };
    if (!waitFor([&] { return listen().contains("ready\n"); })) return fail("the watcher did not start");
    if (!waitFor([&] { return listen().contains("item "); })) {
        std::fprintf(stderr, "heard: %s\n", heard.constData());
        stop();
        return fail("the item did not register with the watcher that came later");
    }
    if (!heard.contains("host registered")) {
        stop();
        return fail("the item registered before any host could show it");
    }
    if (!menuBar.installe() || appearances != 1) {
        std::fprintf(stderr, "installed %d, told %d times; heard: %s\n", int(menuBar.installe()), appearances,
                     heard.constData());
        stop();
        return fail("the item's arrival was not told once");
    }
    // Neither a second look nor time makes a second item.
    QDeadlineTimer settle(1000);
    while (!settle.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    listen();
    stop();
    if (heard.count("item ") != 1) {
        std::fprintf(stderr, "heard: %s\n", heard.constData());
        return fail("more than one item registered");
    }
    std::printf("the watcher that came later heard:\n%s", heard.constData());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") || qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        std::fprintf(stderr, "status notifier trial: needs a display and a session bus\n");
        return 77;
    }
    // The watcher stands in a process of its own, as a desktop's panel would.
    if (argc > 1 && qstrcmp(argv[1], "--watcher") == 0) {
        QCoreApplication watching(argc, argv);
        QDBusConnection bus = QDBusConnection::sessionBus();
        Watcher watcher;
        auto* adaptor = new WatcherAdaptor(&watcher);
        // A panel whose host registers a moment after its watcher took the bus.
        const bool hostLater = argc > 2 && qstrcmp(argv[2], "--host-later") == 0;
        watcher.hostUp = !hostLater;
        QTimer hostComes;
        hostComes.setSingleShot(true);
        QObject::connect(&hostComes, &QTimer::timeout, [&] {
            watcher.hostUp = true;
            emit adaptor->StatusNotifierHostRegistered();
            std::printf("host registered\n");
            std::fflush(stdout);
        });
        if (hostLater) hostComes.start(500);
        if (!bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher) ||
            !bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher")))
            return fail("cannot stand the watcher on the bus");
        QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
        QByteArray pending;
        QObject::connect(&input, &QSocketNotifier::activated, [&] {
            char buffer[256];
            const ssize_t read = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (read <= 0) {
                input.setEnabled(false);
                return;
            }
            pending.append(buffer, read);
            for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
                clickOnCommand(pending.left(end));
                pending.remove(0, end + 1);
            }
        });
        std::printf("ready\n");
        std::fflush(stdout);
        return watching.exec();
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--late") == 0) return lateWatcher();
    // A window manager, where one is installed: the popover is placed as it would be on a desktop.
    QProcess manager;
    manager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    const bool managed = manager.waitForStarted(5000);
    if (managed && !waitFor([] {
            xcb_connection_t* c = xcb_connect(nullptr, nullptr);
            bool up = false;
            if (!xcb_connection_has_error(c)) {
                xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
                const char name[] = "_NET_SUPPORTING_WM_CHECK";
                xcb_intern_atom_reply_t* atom =
                    xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr);
                if (atom && atom->atom != XCB_ATOM_NONE) {
                    xcb_get_property_reply_t* check = xcb_get_property_reply(
                        c, xcb_get_property(c, 0, screen->root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
                    up = check && xcb_get_property_value_length(check) == 4;
                    std::free(check);
                }
                std::free(atom);
            }
            xcb_disconnect(c);
            return up;
        }))
        return fail("openbox did not take the display");
    QProcess watcher;
    watcher.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    watcher.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--watcher")});
    QByteArray heard;
    const auto listen = [&] {
        heard += watcher.readAllStandardOutput();
        return heard;
    };
    if (!waitFor([&] { return listen().contains("ready\n"); })) return fail("the watcher did not start");
    QTemporaryDir home;
    Defaults defaults(Defaults::kStandardSuite, home.path().toStdString());
    ManualClock clock;
    AgentConnection agent(defaults, clock, AgentConnection::Options{});
    SystemTrayStatusArea area;
    if (!area.available()) return fail("the tray area does not see the watcher's host");
    MenuBarManager::Environnement setup;
    setup.zone = &area;
    setup.reglages = &defaults;
    setup.horloge = &clock;
    // The desktop's dark choice, which the items' ink follows where the panel tells nothing of its own.
    setup.sombre = [] { return qEnvironmentVariableIsSet("ORVANEL_TRIAL_DARK"); };
    int readings = 0;
    setup.consommateurs = std::make_unique<V5ConsommateursDuPopover>(
        [&readings] {
            ++readings;
            return V5ConsommateursDuPopover::Releve{};
        },
        [](std::function<void()> job) { job(); }, clock);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    V5FenetreDuPopover popover(engine);
    setup.popover = &popover;
    // Two resident measures on: two more items beside the main one.
    defaults.setBool("orvanel.barre.resident.processeur", true);
    defaults.setBool("orvanel.barre.resident.reseau", true);
    int quits = 0;
    setup.quitter = [&quits] { ++quits; };
    MenuBarManager menuBar(std::move(setup));
    menuBar.setup(agent);
    if (!menuBar.installe()) return fail("no item");
    V5VerdictDuScore verdict;
    verdict.score = HealthScore(87, 90, 90, 90, 90, 90, Date(700'000'000));
    verdict.statut = V5Status::ok;
    verdict.titre = QStringLiteral("Rien à signaler");
    menuBar.update(verdict);
    if (!waitFor([&] { return listen().count("item ") == 3; })) {
        std::fprintf(stderr, "heard: %s\n", heard.constData());
        return fail("the main item and the two measures did not all register");
    }
    for (const char* measure : {"Processeur — en attente d’un relevé", "Réseau — en attente d’un relevé"})
        if (!waitFor([&] { return listen().contains(QByteArray(measure)); })) {
            std::fprintf(stderr, "heard: %s\n", heard.constData());
            return fail("a measure's tooltip is missing");
        }
    // The tooltip as the watcher read it over the bus.
    if (!waitFor([&] {
            const QByteArray all = listen();
            return all.contains("Orvanel — 87");
        })) {
        std::fprintf(stderr, "heard: %s\n", heard.constData());
        return fail("the tooltip does not carry the score");
    }
    // Pictures drawn for each size a panel may ask.
    if (!waitFor([&] {
            const QByteArray all = listen();
            return all.contains("pixmaps") && all.contains("16x16 22x22 32x32 48x48");
        })) {
        std::fprintf(stderr, "heard: %s\n", heard.constData());
        return fail("the item's pictures are not drawn at 16, 22, 32 and 48 pixels");
    }
    if (heard.contains("not-ARGB-in-network-order") || heard.contains(" bytes"))
        return fail("a picture is not ARGB32 in network order, one int a pixel");
    for (const QByteArray& line : heard.split('\n'))
        if (line.startsWith("properties") &&
            !line.endsWith("Category=ApplicationStatus Status=Active Title=Orvanel ItemIsMenu=false Menu=absent")) {
            std::fprintf(stderr, "heard: %s\n", line.constData());
            return fail("an item does not say it is a plain item without a menu");
        }
    std::printf("the watcher heard:\n%s", heard.constData());
    // The main item registered first.
    const qsizetype first = heard.indexOf("item ") + 5;
    const QByteArray main = heard.mid(first, heard.indexOf('\n', first) - first);

    // The click opened the popover, the sampler started first; a press outside it closes it and stops the sampler.
    if (!waitFor([&] { return popover.estOuvert() && popover.fenetre()->isExposed(); }))
        return fail("the click did not open the popover");
    if (!menuBar.consommateurs().enCours() || readings < 1) return fail("the sampler did not start");
    const QByteArray shots = qgetenv("ORVANEL_SHOTS_DIR");
    if (!shots.isEmpty()) popover.fenetre()->grabWindow().save(QString::fromLocal8Bit(shots) + "/popover-live.png");
    std::printf("popover at %d,%d, %dx%d\n", popover.fenetre()->x(), popover.fenetre()->y(), popover.fenetre()->width(),
                popover.fenetre()->height());
    // Under the point the watcher gave (400, 12), centred on it.
    const int width = popover.fenetre()->width(), height = popover.fenetre()->height();
    if (popover.fenetre()->position() != QPoint(400 - width / 2, 13))
        return fail("the popover is not under the point the host gave");
    QMouseEvent outside(QEvent::MouseButtonPress, QPointF(-20, -20), QPointF(-20, -20), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(popover.fenetre(), &outside);
    if (popover.estOuvert()) return fail("a press outside left the popover open");
    if (menuBar.consommateurs().enCours()) return fail("closing did not stop the sampler");

    // The host's right click, then a click from a program that is no host: neither opens anything.
    const auto tell = [&](const QByteArray& command) {
        heard.clear();
        watcher.write(command + '\n');
        const QByteArray done = "done " + command.left(command.indexOf(' ')) + " replied";
        if (!waitFor([&] { return listen().contains(done); })) return false;
        QCoreApplication::processEvents();  // whatever the reply left queued
        return true;
    };
    // The menu the host's right click opens: where the host said, with the one entry that quits.
    const auto shownMenu = []() -> QMenu* {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu->isVisible()) return menu;
        return nullptr;
    };
    if (!tell("ContextMenu " + main + " 300 200")) return fail("the item did not answer the right click");
    if (popover.estOuvert()) return fail("the right click opened the popover");
    if (!waitFor([&] { return shownMenu() != nullptr; })) return fail("the right click opened no menu");
    QMenu* menu = shownMenu();
    if (menu->actions().size() != 1 || menu->actions().front()->text() != QStringLiteral("Quitter Orvanel"))
        return fail("the item's menu is not the one entry \"Quitter Orvanel\"");
    if (menu->pos() != QPoint(300, 200)) {
        std::fprintf(stderr, "menu at %d,%d\n", menu->x(), menu->y());
        return fail("the menu is not where the host asked");
    }
    if (quits != 0) return fail("opening the menu quit the application");
    menu->actions().front()->trigger();
    QCoreApplication::processEvents();
    if (quits != 1) return fail("the menu's entry did not quit the application");
    menu->hide();
    // The same calls from this program, which is no host: each is answered, and neither opens anything.
    const auto sentByNoHost = [&](const QString& method) {
        QDBusMessage forged =
            QDBusMessage::createMethodCall(QString::fromLatin1(main), QStringLiteral("/StatusNotifierItem"),
                                           QStringLiteral("org.kde.StatusNotifierItem"), method);
        forged << 300 << 200;
        const QDBusPendingCall sent = QDBusConnection::sessionBus().asyncCall(forged, 5000);
        const bool answered = waitFor([&] { return sent.isFinished(); });
        QCoreApplication::processEvents();
        return answered;
    };
    if (!sentByNoHost(QStringLiteral("ContextMenu"))) return fail("the item did not answer a right click");
    if (shownMenu()) return fail("a right click from a program that is no host opened the menu");
    if (!sentByNoHost(QStringLiteral("Activate"))) return fail("the item did not answer a click");
    if (popover.estOuvert()) return fail("a click from a program that is no host opened the popover");

    // A click at the bottom of the screen: the popover stands above the point, inside the screen, as the X server
    // holds its window.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint low(screen.left() + 20, screen.bottom() - 2);
    if (!tell("Activate " + main + ' ' + QByteArray::number(low.x()) + ' ' + QByteArray::number(low.y())))
        return fail("the item did not answer the click");
    if (!waitFor([&] { return popover.estOuvert() && popover.fenetre()->isExposed(); }))
        return fail("the click at the bottom did not open the popover");
    const std::optional<QRect> placed = geometryOnTheServer(popover.fenetre()->winId());
    if (!placed) return fail("the popover's window cannot be read on the X server");
    std::printf("popover on the server at %d,%d, %dx%d (%s)\n", placed->x(), placed->y(), placed->width(),
                placed->height(), managed ? "openbox" : "no window manager");
    if (*placed != QRect(screen.left(), low.y() - height, width, height))
        return fail("the popover is not above the point the host gave, inside the screen");
    popover.fermer();

    // The watcher goes and another starts: it hears of the three items again.
    watcher.closeWriteChannel();
    watcher.terminate();
    watcher.waitForFinished(5000);
    heard.clear();
    watcher.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--watcher")});
    if (!waitFor([&] { return listen().count("item ") == 3; })) {
        std::fprintf(stderr, "heard: %s\n", heard.constData());
        return fail("the items did not register again with the new watcher");
    }
    watcher.closeWriteChannel();
    watcher.terminate();
    watcher.waitForFinished(5000);
    if (managed) {
        manager.terminate();
        manager.waitForFinished(5000);
    }
    return 0;
}

#include "StatusNotifierTrial.moc"
