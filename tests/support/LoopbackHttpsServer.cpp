/*
 * Serves HTTPS without a thread of its own: signals of the event loop lead each connection from
 * accept() through read(), which gathers the request head and asks the handler, to respond(). The
 * state of a connection lives in dynamic properties of its socket: the bytes so far, whether it
 * was answered and whether it is held. Sockets are made children of the server object, which is
 * how stop(), answerHeld() and sendToHeld() find them.
 */
#include "LoopbackHttpsServer.h"

#include <QFile>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>

#include <stdexcept>

namespace {

QByteArray fixture(const char* name)
{
    QFile file(QStringLiteral(ORVANEL_FIXTURES_DIR "/applications/tls/") + QLatin1String(name));
    // Throwing here names the absent file, where empty data would only show later as a failed
    // handshake.
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(std::string("missing TLS fixture ") + name);
    return file.readAll();
}

const char* reasonOf(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    default: return "Status";
    }
}

}  // namespace

QSslCertificate LoopbackHttpsServer::certificate() { return QSslCertificate(fixture("loopback.crt"), QSsl::Pem); }

LoopbackHttpsServer::LoopbackHttpsServer(LoopbackHttpServer::Handler handler, std::chrono::seconds lifetime)
    : m_handler(std::move(handler))
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(certificate());
    // The key is read as an elliptic-curve key in PEM form, so a replacement fixture must be of
    // that kind and match the certificate.
    tls.setPrivateKey(QSslKey(fixture("loopback.key"), QSsl::Ec, QSsl::Pem));
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_server.setSslConfiguration(tls);
    // This signal comes once a connection is in the pending queue, which QSslServer fills after
    // the TLS handshake; newConnection does not promise that.
    connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, &LoopbackHttpsServer::accept);
    if (!m_server.listen(QHostAddress::LocalHost, 0)) throw std::runtime_error("loopback HTTPS server cannot listen");
    m_lifetime.setSingleShot(true);
    connect(&m_lifetime, &QTimer::timeout, this, &LoopbackHttpsServer::stop);
    m_lifetime.start(lifetime);
}

LoopbackHttpsServer::~LoopbackHttpsServer() { stop(); }

QString LoopbackHttpsServer::url() const { return QStringLiteral("https://127.0.0.1:%1").arg(m_server.serverPort()); }

void LoopbackHttpsServer::stop()
{
    // Reached from the lifetime timer as well as from the destructor. Closing ends only the
    // listening, so open connections are aborted one by one.
    m_server.close();
    for (QSslSocket* socket : findChildren<QSslSocket*>()) socket->abort();
}

void LoopbackHttpsServer::accept()
{
    while (QTcpSocket* connection = m_server.nextPendingConnection()) {
        auto* socket = qobject_cast<QSslSocket*>(connection);
        if (!socket) {
            connection->deleteLater();
            continue;
        }
        // m_server is a member without a parent, so findChildren on this object would miss the
        // sockets if they stayed its children.
        socket->setParent(this);
        connect(socket, &QSslSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        // Bytes that came before readyRead was connected may not be signalled again, so they are
        // read now.
        if (socket->bytesAvailable() > 0) read(socket);
    }
}

void LoopbackHttpsServer::read(QSslSocket* socket)
{
    // A head can arrive in pieces: "GET / HT" is kept in the property and joined with the rest at
    // the next call.
    QByteArray buffer = socket->property("request").toByteArray() + socket->readAll();
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0 || socket->property("answered").toBool()) {
        socket->setProperty("request", buffer);
        return;
    }
    // Set before the handler runs, so that bytes arriving later, even in an event loop run by the
    // handler, do not get a second answer.
    socket->setProperty("answered", true);

    LoopbackRequest request;
    // Splitting at the line feed leaves a carriage return that trimmed() removes. value() yields
    // an empty array for an absent part, so a short request line gives empty strings.
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0).toStdString();
    request.target = first.value(1).toStdString();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers[lines[i].left(colon).trimmed().toLower().toStdString()] =
                lines[i].mid(colon + 1).trimmed().toStdString();
    }
    m_requests.push_back(request);

    const LoopbackResponse response = m_handler(request);
    if (response.hold) {
        socket->setProperty("held", true);  // answered by nothing until answerHeld or the server stops
        return;
    }
    respond(socket, response);
}

void LoopbackHttpsServer::answerHeld(const LoopbackResponse& response)
{
    for (QSslSocket* socket : findChildren<QSslSocket*>()) {
        if (!socket->property("held").toBool()) continue;
        // Cleared first, because the socket stays a child until it has disconnected and a second
        // answerHeld() would otherwise answer it again.
        socket->setProperty("held", false);
        respond(socket, response);
    }
}

void LoopbackHttpsServer::sendToHeld(const QByteArray& bytes)
{
    for (QSslSocket* socket : findChildren<QSslSocket*>())
        if (socket->property("held").toBool()) socket->write(bytes);
}

void LoopbackHttpsServer::respond(QSslSocket* socket, const LoopbackResponse& response)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonOf(response.status) + "\r\n";
    for (const auto& [name, value] : response.headers) head += QByteArray::fromStdString(name + ": " + value + "\r\n");
    head += "Content-Length: " + QByteArray::number(static_cast<qsizetype>(response.body.size())) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    // Content-Length above counts the whole body: with 10 bytes and cutAfter 4, the client is
    // promised 10 and gets 4.
    const std::size_t sent =
        response.cutAfter ? std::min(*response.cutAfter, response.body.size()) : response.body.size();
    socket->write(response.body.data(), static_cast<qint64>(sent));
    socket->disconnectFromHost();  // after the pending bytes are written
}
