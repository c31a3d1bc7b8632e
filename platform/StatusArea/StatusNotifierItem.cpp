/*
 * Shows one item to StatusNotifierItem hosts and brings their clicks back. The constructor
 * connects, exports the adaptor and takes a name before it tells the watcher, which may read the
 * item as soon as it hears of it. Hosts read properties through the adaptor, which takes them from
 * the item; a new drawing or tooltip emits a signal that the adaptor passes to the bus, so that
 * hosts read again. Clicks and menu requests carry their sender's bus name, are checked against
 * the watcher and the hosts, then run from the event loop.
 */
#include "StatusNotifierItem.h"

#include "StatusMenu.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QImage>
#include <QMenu>
#include <QPoint>
#include <QtEndian>

using namespace Qt::StringLiterals;

// The order of the fields makes the D-Bus type, (iiay); the reader below must keep the same order.
QDBusArgument& operator<<(QDBusArgument& argument, const SniPixmap& image)
{
    argument.beginStructure();
    argument << image.largeur << image.hauteur << image.octets;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, SniPixmap& image)
{
    argument.beginStructure();
    argument >> image.largeur >> image.hauteur >> image.octets;
    argument.endStructure();
    return argument;
}

// On the bus this is (sa(iiay)ss): icon name, pictures, title, text.
QDBusArgument& operator<<(QDBusArgument& argument, const SniToolTip& bulle)
{
    argument.beginStructure();
    argument << bulle.icone << bulle.images << bulle.titre << bulle.texte;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, SniToolTip& bulle)
{
    argument.beginStructure();
    argument >> bulle.icone >> bulle.images >> bulle.titre >> bulle.texte;
    argument.endStructure();
    return argument;
}

// Writes the pixels row by row, alpha byte first whatever the machine's byte order: opaque red,
// 0xffff0000, goes out as ff ff 00 00.
SniPixmap versLeBus(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    SniPixmap lue{argb.width(), argb.height(), {}};
    // The cast comes first so that the product is not computed in int; a side of 32 gives 4,096
    // bytes.
    lue.octets.resize(qsizetype(argb.width()) * argb.height() * 4);
    auto* sortie = reinterpret_cast<quint32*>(lue.octets.data());
    for (int y = 0; y < argb.height(); ++y) {
        const auto* ligne = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) *sortie++ = qToBigEndian<quint32>(ligne[x]);
    }
    return lue;
}

namespace {

const QString kChemin = u"/StatusNotifierItem"_s;
const QString kInterface = u"org.kde.StatusNotifierItem"_s;
const QString kHotes = u"org.kde.StatusNotifierHost-"_s;
// A bus may carry any number of names: only so many hosts are asked about.
constexpr int kHotesAuPlus = 32;
// Bounds each call to the watcher, hence how long the blocking one in hoteSurLeBus can hold the
// main thread.
constexpr int kDelaiDuBus = 2000;  // ms

// Runs once per process, through the static's initialiser. It must come before the export, as Qt
// cannot marshal the picture and tooltip properties without these types.
void enregistrerLesTypes()
{
    static const bool faits = [] {
        qDBusRegisterMetaType<SniPixmap>();
        qDBusRegisterMetaType<SniPixmaps>();
        qDBusRegisterMetaType<SniToolTip>();
        return true;
    }();
    (void)faits;
}

// The interface hosts read. No exported menu: a host asks for the item's own (ContextMenu), which it opens itself.
class Adaptateur final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ category)
    Q_PROPERTY(QString Id READ id)
    Q_PROPERTY(QString Title READ title)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(int WindowId READ windowId)
    Q_PROPERTY(QString IconName READ vide)
    Q_PROPERTY(SniPixmaps IconPixmap READ iconPixmap)
    Q_PROPERTY(QString OverlayIconName READ vide)
    Q_PROPERTY(SniPixmaps OverlayIconPixmap READ aucune)
    Q_PROPERTY(QString AttentionIconName READ vide)
    Q_PROPERTY(SniPixmaps AttentionIconPixmap READ aucune)
    Q_PROPERTY(QString AttentionMovieName READ vide)
    Q_PROPERTY(SniToolTip ToolTip READ toolTip)
    Q_PROPERTY(bool ItemIsMenu READ itemIsMenu)
public:
    explicit Adaptateur(StatusNotifierItem* item) : QDBusAbstractAdaptor(item), m_item(item)
    {
        // The item's signals have other names than the interface's, so they are connected by hand
        // instead of relayed by name.
        setAutoRelaySignals(false);
        connect(item, &StatusNotifierItem::nouvelleImage, this, &Adaptateur::NewIcon);
        connect(item, &StatusNotifierItem::nouvelleBulle, this, &Adaptateur::NewToolTip);
    }
    QString category() const { return u"ApplicationStatus"_s; }
    QString id() const { return m_item->id(); }
    QString title() const { return u"Orvanel"_s; }
    QString status() const { return u"Active"_s; }
    int windowId() const { return 0; }
    QString vide() const { return {}; }
    SniPixmaps iconPixmap() const { return m_item->images(); }
    SniPixmaps aucune() const { return {}; }
    SniToolTip toolTip() const { return m_item->bulle(); }
    bool itemIsMenu() const { return false; }

public slots:
    // message.service() is the caller's unique name, set by the bus itself, which is what
    // vientDeLHote compares.
    void Activate(int x, int y, const QDBusMessage& message) { m_item->activer(x, y, message.service()); }
    void SecondaryActivate(int, int) {}
    void ContextMenu(int x, int y, const QDBusMessage& message) { m_item->ouvrirLeMenu(x, y, message.service()); }
    void Scroll(int, const QString&) {}

signals:
    void NewIcon();
    void NewToolTip();
    void NewStatus(const QString& status);

private:
    StatusNotifierItem* m_item;
};

}  // namespace

// QDBusConnection has no default constructor, so m_bus starts as a placeholder until the
// connection's name is known. The number keeps items apart: the third item of process 4321 takes
// the service name org.kde.StatusNotifierItem-4321-3.
StatusNotifierItem::StatusNotifierItem(const QString& adresse) : m_bus(QString())
{
    enregistrerLesTypes();
    static int suivant = 0;
    const int numero = ++suivant;
    m_nomDeConnexion = u"orvanel-status-item-%1"_s.arg(numero);
    m_bus = adresse.isEmpty() ? QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_nomDeConnexion)
                              : QDBusConnection::connectToBus(adresse, m_nomDeConnexion);
    m_service = u"org.kde.StatusNotifierItem-%1-%2"_s.arg(QCoreApplication::applicationPid()).arg(numero);
    m_id = numero == 1 ? u"orvanel"_s : u"orvanel-%1"_s.arg(numero);
    if (!m_bus.isConnected()) return;
    new Adaptateur(this);
    // The object goes first, so that whoever sees the name appear finds something behind it.
    m_exporte =
        m_bus.registerObject(kChemin, this, QDBusConnection::ExportAdaptors) && m_bus.registerService(m_service);
    if (!m_exporte) return;
    // A watcher that starts (again) knows no item: each tells it again.
    auto* veille = new QDBusServiceWatcher(kWatcher, m_bus, QDBusServiceWatcher::WatchForRegistration, this);
    connect(veille, &QDBusServiceWatcher::serviceRegistered, this, [this] { enregistrer(); });
    // For a watcher already there: the watch above reports later arrivals only.
    enregistrer();
}

StatusNotifierItem::~StatusNotifierItem()
{
    if (m_bus.isConnected()) {
        m_bus.unregisterService(m_service);
        m_bus.unregisterObject(kChemin);
    }
    // Qt keeps a named connection in its own table until told to drop it, even once m_bus is gone.
    QDBusConnection::disconnectFromBus(m_nomDeConnexion);
}

bool StatusNotifierItem::hoteSurLeBus(const QDBusConnection& bus)
{
    if (!bus.isConnected() || !bus.interface()) return false;
    // Asked of the bus first, so that the blocking call below does not go to a name nobody owns.
    const QDBusReply<bool> present = bus.interface()->isServiceRegistered(kWatcher);
    if (!present.isValid() || !present.value()) return false;
    QDBusMessage demande = QDBusMessage::createMethodCall(kWatcher, u"/StatusNotifierWatcher"_s,
                                                          u"org.freedesktop.DBus.Properties"_s, u"Get"_s);
    demande << kWatcher << u"IsStatusNotifierHostRegistered"_s;
    const QDBusMessage reponse = bus.call(demande, QDBus::Block, kDelaiDuBus);
    if (reponse.type() != QDBusMessage::ReplyMessage || reponse.arguments().size() != 1) return false;
    // Properties.Get wraps its value in a variant, which has to be opened before its type can be
    // checked.
    const QVariant valeur = reponse.arguments().front().value<QDBusVariant>().variant();
    return valeur.typeId() == QMetaType::Bool && valeur.toBool();
}

void StatusNotifierItem::enregistrer()
{
    QDBusMessage demande = QDBusMessage::createMethodCall(kWatcher, u"/StatusNotifierWatcher"_s, kWatcher,
                                                          u"RegisterStatusNotifierItem"_s);
    demande << m_service;
    // Not waited for: the watcher may read the item's properties while it registers it, and this
    // thread has to be free to answer.
    m_bus.asyncCall(demande, kDelaiDuBus);
}

void StatusNotifierItem::setDrawing(Dessin dessin)
{
    m_dessin = std::move(dessin);
    m_images.clear();
    if (!m_dessin) return;
    // Drawn ahead for each side, as a host reads the whole list at once; the panel's shade is
    // unknown here.
    for (int cote : kCotes) m_images.push_back(versLeBus(m_dessin(cote, std::nullopt)));
    emit nouvelleImage();
}

void StatusNotifierItem::setToolTip(const QString& text)
{
    if (text == m_infobulle) return;
    m_infobulle = text;
    emit nouvelleBulle();
}

// The text travels as the title, with the body left empty.
SniToolTip StatusNotifierItem::bulle() const { return SniToolTip{{}, {}, m_infobulle, {}}; }

// Hosts are known by well-known names but a sender by its unique one, such as :1.42, so each
// candidate's owner is looked up and compared. The watcher is tried first, which spares listing
// the names.
bool StatusNotifierItem::vientDeLHote(const QString& expediteur) const
{
    QDBusConnectionInterface* bus = m_bus.interface();
    // A failed lookup below also yields an empty string, which an empty sender would match.
    if (expediteur.isEmpty() || !bus) return false;
    const auto proprietaire = [bus](const QString& nom) {
        const QDBusReply<QString> reponse = bus->serviceOwner(nom);
        return reponse.isValid() ? reponse.value() : QString();
    };
    if (proprietaire(kWatcher) == expediteur) return true;
    const QDBusReply<QStringList> noms = bus->registeredServiceNames();
    if (!noms.isValid()) return false;
    int demandes = 0;
    for (const QString& nom : noms.value()) {
        if (!nom.startsWith(kHotes)) continue;
        // The 33rd host name ends the search unasked; names without the prefix do not count.
        if (++demandes > kHotesAuPlus) break;
        if (proprietaire(nom) == expediteur) return true;
    }
    return false;
}

void StatusNotifierItem::activer(int x, int y, const QString& expediteur)
{
    if (!onActivated || !vientDeLHote(expediteur)) return;
    // Only both zeros mean no place: (0, 5) stays a point.
    const std::optional<QPoint> ou = x == 0 && y == 0 ? std::nullopt : std::optional<QPoint>(QPoint(x, y));
    // After the reply has left: whatever the click opens may take the pointer.
    QMetaObject::invokeMethod(
        this,
        [this, ou] {
            // Checked again, since the handler may have been cleared while the call was queued.
            // With `this` as context, the call is dropped if the item is destroyed first.
            if (onActivated) onActivated(ou);
        },
        Qt::QueuedConnection);
}

void StatusNotifierItem::ouvrirLeMenu(int x, int y, const QString& expediteur)
{
    if (menu().empty() || !vientDeLHote(expediteur)) return;
    // The pointer is read now rather than when the menu opens, so moving it meanwhile does not
    // shift the menu.
    const QPoint ou = x == 0 && y == 0 ? QCursor::pos() : QPoint(x, y);
    // After the reply has left, as for a click.
    QMetaObject::invokeMethod(
        this,
        [this, ou] {
            if (menu().empty()) return;
            // popup() returns at once, so the menu has to outlive this call; it is made on first
            // use and refilled each time with the current entries.
            if (!m_menu) m_menu = std::make_unique<QMenu>();
            fillStatusMenu(*m_menu, menu());
            m_menu->popup(ou);
        },
        Qt::QueuedConnection);
}

#include "StatusNotifierItem.moc"
