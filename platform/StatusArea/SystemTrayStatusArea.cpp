#include "SystemTrayStatusArea.h"

#include "StatusMenu.h"
#include "StatusNotifierItem.h"

#include "Desktop/X11SelectionWatch.h"

#include <QApplication>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

xcb_connection_t* connexionX11()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atome(xcb_connection_t* c, const char* nom)
{
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, static_cast<std::uint16_t>(std::strlen(nom)), nom), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(r);
    return a;
}

double luminance(double r, double g, double b) { return 0.2126 * r + 0.7152 * g + 0.0722 * b; }

// The ink the XEmbed tray asks its icons for (_NET_SYSTEM_TRAY_COLORS on the tray's owner: four colours of three
// 16-bit components, the first the ordinary ink): a light ink tells a dark panel.
std::optional<bool> selonLesCouleursDuTray(xcb_connection_t* c)
{
    const xcb_atom_t selection = atome(c, "_NET_SYSTEM_TRAY_S0");
    const xcb_atom_t couleurs = atome(c, "_NET_SYSTEM_TRAY_COLORS");
    if (selection == XCB_ATOM_NONE || couleurs == XCB_ATOM_NONE) return std::nullopt;
    xcb_get_selection_owner_reply_t* proprietaire =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
    const xcb_window_t tray = proprietaire ? proprietaire->owner : XCB_NONE;
    std::free(proprietaire);
    if (tray == XCB_NONE) return std::nullopt;
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, tray, couleurs, XCB_ATOM_CARDINAL, 0, 12), nullptr);
    std::optional<bool> sombre;
    if (r && r->format == 32 && xcb_get_property_value_length(r) >= 12) {
        const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(r));
        sombre = luminance(v[0] / 65535.0, v[1] / 65535.0, v[2] / 65535.0) > 0.5;
    }
    std::free(r);
    return sombre;
}

// The panel's own pixels in the item's corners, which its picture leaves clear: the tray draws its ground there.
std::optional<bool> selonLesPixels(xcb_connection_t* c, const QRect& item)
{
    xcb_screen_t* ecran = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!ecran || ecran->root_depth < 24 || item.width() < 8 || item.height() < 8) return std::nullopt;
    const QRect racine(0, 0, ecran->width_in_pixels, ecran->height_in_pixels);
    if (!racine.contains(item)) return std::nullopt;
    std::vector<double> lus;
    for (const QPoint coin : {item.topLeft(), item.topRight() - QPoint(1, 0), item.bottomLeft() - QPoint(0, 1),
                              item.bottomRight() - QPoint(1, 1)}) {
        xcb_get_image_reply_t* r =
            xcb_get_image_reply(c,
                                xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, ecran->root, std::int16_t(coin.x()),
                                              std::int16_t(coin.y()), 2, 2, ~0u),
                                nullptr);
        if (r && xcb_get_image_data_length(r) >= 16) {
            const std::uint8_t* p = xcb_get_image_data(r);
            for (int i = 0; i < 4; ++i)
                lus.push_back(luminance(p[4 * i + 2] / 255.0, p[4 * i + 1] / 255.0, p[4 * i] / 255.0));
        }
        std::free(r);
    }
    if (lus.empty()) return std::nullopt;
    std::nth_element(lus.begin(), lus.begin() + long(lus.size() / 2), lus.end());
    return lus[lus.size() / 2] < 0.5;
}

// A dark variant of the icon theme is made for dark panels.
std::optional<bool> selonLeTheme()
{
    if (QIcon::themeName().contains(QLatin1String("dark"), Qt::CaseInsensitive)) return true;
    return std::nullopt;
}

class TrayItem final : public StatusItem {
public:
    TrayItem()
    {
        QObject::connect(&m_icon, &QSystemTrayIcon::activated, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger && onActivated) onActivated(std::nullopt);
        });
        // The tray gives the item its size once it has embedded it, and may change it, or its ground, later.
        m_veille.setInterval(2000);
        QObject::connect(&m_veille, &QTimer::timeout, [this] {
            if (cotes() != m_cotes || panelIsDark() != m_sombre) dessiner();
        });
    }
    void setDrawing(Dessin dessin) override
    {
        m_dessin = std::move(dessin);
        dessiner();
        if (!m_veille.isActive()) m_veille.start();
    }
    void setToolTip(const QString& text) override
    {
        if (m_icon.toolTip() != text) m_icon.setToolTip(text);
    }
    QRect geometry() const override { return m_icon.geometry(); }
    // The tray opens it on a right click.
    void setMenu(std::vector<StatusMenuEntry> entries) override
    {
        fillStatusMenu(m_menu, entries);
        m_icon.setContextMenu(entries.empty() ? nullptr : &m_menu);
        StatusItem::setMenu(std::move(entries));
    }

    std::optional<bool> panelIsDark() const override
    {
        if (xcb_connection_t* c = connexionX11()) {
            if (const std::optional<bool> tray = selonLesCouleursDuTray(c)) return tray;
            const QRect ici = geometry();
            if (ici.isValid() && !ici.isEmpty())
                if (const std::optional<bool> pixels = selonLesPixels(c, ici)) return pixels;
        }
        return selonLeTheme();
    }

private:
    std::vector<int> cotes() const
    {
        std::vector<int> cotes(std::begin(kCotes), std::end(kCotes));
        const QRect ici = geometry();
        if (ici.isValid() && !ici.isEmpty()) cotes.push_back(std::min(ici.width(), ici.height()));
        std::sort(cotes.begin(), cotes.end());
        cotes.erase(std::unique(cotes.begin(), cotes.end()), cotes.end());
        return cotes;
    }

    void dessiner()
    {
        if (!m_dessin) return;
        m_cotes = cotes();
        m_sombre = panelIsDark();
        // One picture per side: the tray paints the one of its own size, a StatusNotifierItem host picks its own.
        QIcon icone;
        for (int cote : m_cotes) {
            QImage image = m_dessin(cote, m_sombre);
            image.setDevicePixelRatio(1);
            icone.addPixmap(QPixmap::fromImage(image));
        }
        m_icon.setIcon(icone);
        if (!m_icon.isVisible()) m_icon.show();
    }

    QMenu m_menu;
    QSystemTrayIcon m_icon;
    Dessin m_dessin;
    QTimer m_veille;
    std::vector<int> m_cotes;
    std::optional<bool> m_sombre;
};

// Each event that may tell a host's arrival, on the session bus and on the X display.
class GuetDHote final : public QObject {
    Q_OBJECT
public:
    GuetDHote(const SystemTrayStatusArea& zone, std::function<void()> arrivee)
        : m_zone(zone), m_arrivee(std::move(arrivee))
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (bus.isConnected()) {
            auto* veille = new QDBusServiceWatcher(StatusNotifierItem::kWatcher, bus,
                                                   QDBusServiceWatcher::WatchForRegistration, this);
            connect(veille, &QDBusServiceWatcher::serviceRegistered, this, &GuetDHote::signaler);
            // A watcher that stood before any host tells of each host that registers.
            bus.connect(StatusNotifierItem::kWatcher, QStringLiteral("/StatusNotifierWatcher"),
                        StatusNotifierItem::kWatcher, QStringLiteral("StatusNotifierHostRegistered"), this,
                        SLOT(signaler()));
        }
        const char* affichage = std::getenv("DISPLAY");
        if (connexionX11() && affichage && *affichage) {
            m_selection = std::make_unique<X11SelectionWatch>(affichage, "_NET_SYSTEM_TRAY_S");
            connect(m_selection.get(), &X11SelectionWatch::ownerChanged, this, [this](bool tenue) {
                if (tenue) signaler();
            });
        }
    }

public slots:
    void signaler()
    {
        m_zone.oublierLHote();
        // After the event: whatever it told has settled (the host answers, the selection has its owner).
        QMetaObject::invokeMethod(
            this,
            [moi = QPointer<GuetDHote>(this)] {
                if (moi && moi->m_arrivee) moi->m_arrivee();
            },
            Qt::QueuedConnection);
    }

private:
    const SystemTrayStatusArea& m_zone;
    std::function<void()> m_arrivee;
    std::unique_ptr<X11SelectionWatch> m_selection;
};

}  // namespace

std::unique_ptr<QObject> SystemTrayStatusArea::guetterUnHote(std::function<void()> arrivee)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
    return std::make_unique<GuetDHote>(*this, std::move(arrivee));
}

bool SystemTrayStatusArea::available() const
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
    // Qt's own check asks the watcher each time, and waits while the watcher reads an item of ours.
    return hoteSurLeBus() || QSystemTrayIcon::isSystemTrayAvailable();
}

bool SystemTrayStatusArea::hoteSurLeBus() const
{
    // The watcher is asked once per owner: a watcher that reads our items as they register must not wait on us
    // while we wait on it.
    const QDBusConnection bus = QDBusConnection::sessionBus();
    QString proprietaire;
    if (bus.isConnected() && bus.interface()) {
        const QDBusReply<QString> reponse = bus.interface()->serviceOwner(StatusNotifierItem::kWatcher);
        if (reponse.isValid()) proprietaire = reponse.value();
    }
    if (proprietaire.isEmpty()) return false;
    if (proprietaire != m_proprietaireDuWatcher) {
        m_proprietaireDuWatcher = proprietaire;
        m_hote = StatusNotifierItem::hoteSurLeBus(bus);
    }
    return m_hote;
}

std::unique_ptr<StatusItem> SystemTrayStatusArea::createItem()
{
    if (!available()) return nullptr;
    // A StatusNotifierItem host tells where it was clicked, which Qt's tray icon drops: our own item there.
    if (hoteSurLeBus())
        if (auto item = std::make_unique<StatusNotifierItem>(); item->exporte()) return item;
    return std::make_unique<TrayItem>();
}

#include "SystemTrayStatusArea.moc"
