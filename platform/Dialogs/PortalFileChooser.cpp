/*
 * Asks the desktop portal for one file or folder over D-Bus and passes the answer to the caller's
 * handler. chooseFile and chooseFolder turn a request into the portal's option map plus a closure
 * that puts the same request to the fallback, and both end in open. There a self-deleting
 * PortalResponse takes over the handler, subscribes to the request's path, and only then is the
 * call sent. From then on the Response signal and a failed call compete to settle the request;
 * whichever comes first empties the stored handler, which turns the other into a no-op.
 */
#include "PortalFileChooser.h"

#include "Screens/DialogAbove.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QObject>
#include <QUrl>
#include <QVariantMap>

#include <memory>

namespace {

// The portal's filter type a(sa(us)): a named list of (kind, pattern), kind 0 a glob, 1 a MIME type.
struct PortalFilterRule {
    uint kind = 1;
    QString pattern;
};
struct PortalFilter {
    QString name;
    QList<PortalFilterRule> rules;
};

// Writes the D-Bus structure (us). The order of the fields is the wire format, so the reading
// operator below has to keep the same one.
QDBusArgument& operator<<(QDBusArgument& out, const PortalFilterRule& rule)
{
    out.beginStructure();
    out << rule.kind << rule.pattern;
    out.endStructure();
    return out;
}
// Nothing here reads filters back, but qDBusRegisterMetaType needs both operators to compile.
const QDBusArgument& operator>>(const QDBusArgument& in, PortalFilterRule& rule)
{
    in.beginStructure();
    in >> rule.kind >> rule.pattern;
    in.endStructure();
    return in;
}
QDBusArgument& operator<<(QDBusArgument& out, const PortalFilter& filter)
{
    out.beginStructure();
    out << filter.name << filter.rules;
    out.endStructure();
    return out;
}
const QDBusArgument& operator>>(const QDBusArgument& in, PortalFilter& filter)
{
    in.beginStructure();
    in >> filter.name >> filter.rules;
    in.endStructure();
    return in;
}

}  // namespace

// The macro specialises a Qt template and so must stand at global scope, which is why the unnamed
// namespace is closed before it and reopened after.
Q_DECLARE_METATYPE(PortalFilterRule)
Q_DECLARE_METATYPE(PortalFilter)

namespace {

// Waits for one Response of one request, hands the first local file on, then deletes itself.
class PortalResponse : public QObject {
    Q_OBJECT
public:
    PortalResponse(QDBusConnection bus, QString path, FileChooser::Handler done)
        : m_bus(std::move(bus)), m_path(std::move(path)), m_done(std::move(done))
    {}
    // The empty service name accepts the signal from any sender; the object path is what ties it
    // to this request. The SLOT text has to match the slot's signature, as it is looked up at run
    // time.
    bool subscribe()
    {
        return m_bus.connect(QString(), m_path, QStringLiteral("org.freedesktop.portal.Request"),
                             QStringLiteral("Response"), this, SLOT(onResponse(uint, QVariantMap)));
    }
    void finish(std::optional<std::filesystem::path> file)
    {
        if (!m_done) return;
        m_bus.disconnect(QString(), m_path, QStringLiteral("org.freedesktop.portal.Request"),
                         QStringLiteral("Response"), this, SLOT(onResponse(uint, QVariantMap)));
        // Emptying m_done before the handler runs makes a nested or later finish or handOver
        // return at once. Deletion is deferred because this may be running inside the object's own
        // slot.
        const FileChooser::Handler done = std::exchange(m_done, nullptr);
        deleteLater();
        done(std::move(file));
    }

    // Gives the request to `instead` rather than answering it here.
    void handOver(const std::function<void(FileChooser::Handler)>& instead)
    {
        // A call error that arrives after a Response must not open a second dialog.
        if (!m_done) return;
        m_bus.disconnect(QString(), m_path, QStringLiteral("org.freedesktop.portal.Request"),
                         QStringLiteral("Response"), this, SLOT(onResponse(uint, QVariantMap)));
        FileChooser::Handler done = std::exchange(m_done, nullptr);
        deleteLater();
        instead(std::move(done));
    }

public slots:
    void onResponse(uint response, const QVariantMap& results)
    {
        std::optional<std::filesystem::path> file;
        const QStringList uris = results.value(QStringLiteral("uris")).toStringList();
        if (response == 0 && !uris.isEmpty()) {
            const QUrl url(uris.constFirst());
            if (url.isLocalFile()) file = std::filesystem::path(url.toLocalFile().toStdString());
        }
        finish(std::move(file));
    }

private:
    QDBusConnection m_bus;
    QString m_path;
    FileChooser::Handler m_done;
};

}  // namespace

namespace {
void insertStartFolder(QVariantMap& options, const std::filesystem::path& startFolder)
{
    if (startFolder.empty()) return;
    // The portal reads the folder as a NUL-terminated byte string.
    QByteArray folder = QByteArray::fromStdString(startFolder.string());
    // QByteArray does not count its implicit terminator, so it is added as data: "/tmp" is sent as
    // five bytes.
    folder.append('\0');
    options.insert(QStringLiteral("current_folder"), folder);
}
}  // namespace

PortalFileChooser::PortalFileChooser(QDBusConnection sessionBus, FileChooser* fallback)
    : m_bus(std::move(sessionBus)), m_fallback(fallback)
{
    // QtDBus can marshal a custom type inside a variant only once it is registered, and the lists
    // count as types of their own.
    qDBusRegisterMetaType<PortalFilterRule>();
    qDBusRegisterMetaType<QList<PortalFilterRule>>();
    qDBusRegisterMetaType<PortalFilter>();
    qDBusRegisterMetaType<QList<PortalFilter>>();
}

void PortalFileChooser::chooseFile(const OpenFileRequest& request, Handler done)
{
    QVariantMap options{{QStringLiteral("accept_label"), request.acceptLabel}, {QStringLiteral("directory"), false}};
    if (!request.mimePatterns.isEmpty() || !request.globPatterns.isEmpty()) {
        PortalFilter filter{request.filterName, {}};
        for (const QString& pattern : request.globPatterns) filter.rules.append({0, pattern});
        for (const QString& pattern : request.mimePatterns) filter.rules.append({1, pattern});
        options.insert(QStringLiteral("filters"), QVariant::fromValue(QList<PortalFilter>{filter}));
    }
    insertStartFolder(options, request.startFolder);
    // Copied so that the closure does not capture this; the request is captured by value because
    // the closure can run after chooseFile has returned.
    FileChooser* fallback = m_fallback;
    open(request.title, request.parent, std::move(options), std::move(done), [fallback, request](Handler handler) {
        if (fallback)
            fallback->chooseFile(request, std::move(handler));
        else
            handler(std::nullopt);
    });
}

void PortalFileChooser::chooseFolder(const OpenFolderRequest& request, Handler done)
{
    QVariantMap options{{QStringLiteral("accept_label"), request.acceptLabel}, {QStringLiteral("directory"), true}};
    insertStartFolder(options, request.startFolder);
    FileChooser* fallback = m_fallback;
    open(request.title, request.parent, std::move(options), std::move(done), [fallback, request](Handler handler) {
        if (fallback)
            fallback->chooseFolder(request, std::move(handler));
        else
            handler(std::nullopt);
    });
}

void PortalFileChooser::open(const QString& title, const QWindow* parent, QVariantMap options, Handler done,
                             std::function<void(Handler)> instead)
{
    // Without a bus the fallback is asked directly, before open returns.
    if (!m_bus.isConnected()) {
        instead(std::move(done));
        return;
    }
    // Request paths are /org/freedesktop/portal/desktop/request/<sender>/<token>, the sender being our unique name
    // without its ':' and with '.' as '_' (the portal's Request documentation).
    const QString token = QStringLiteral("orvanel%1").arg(++m_nextToken);
    // For example ":1.42" becomes "1_42".
    QString sender = m_bus.baseService().mid(1);
    sender.replace(u'.', u'_');
    const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);

    auto* response = new PortalResponse(m_bus, path, std::move(done));
    // Without the subscription no answer could be heard, so the request ends before any dialog is
    // asked for.
    if (!response->subscribe()) {
        response->finish(std::nullopt);
        return;
    }

    // Must be the token used in path, or the Response would come on a path nobody listens to.
    options.insert(QStringLiteral("handle_token"), token);
    options.insert(QStringLiteral("modal"), true);
    options.insert(QStringLiteral("multiple"), false);
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.FileChooser"), QStringLiteral("OpenFile"));
    // The window it serves, so that the portal's dialog stands above it.
    call << DialogAbove::portalParent(parent) << title << options;
    // The call answers at once with the request handle; the user's choice comes later as Response, which has no
    // time-out. Only a failed call ends the request here.
    // A failed call means no portal answers: the fallback is asked instead.
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), response);
    // The watcher is a child of response, and response is also the connection's context, so once a
    // Response has deleted it this lambda no longer runs.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, response,
                     [response, instead = std::move(instead)](QDBusPendingCallWatcher* w) {
                         w->deleteLater();
                         if (w->isError()) response->handOver(instead);
                     });
}

#include "PortalFileChooser.moc"
