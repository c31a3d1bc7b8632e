#pragma once
// The HTTPS sibling of LoopbackHttpServer, for clients that must speak TLS: it listens on 127.0.0.1 with the
// fixture certificate (tests/fixtures/applications/tls), runs on the thread that creates it (the test waits with an
// event loop, e.g. QTest::qWaitFor), answers one request per connection from the handler (or holds it until answerHeld)
// and closes the connection. It stops when destroyed, and on its own after a bounded lifetime.

#include "LoopbackHttpServer.h"

#include <QObject>
#include <QSslCertificate>
#include <QSslServer>
#include <QString>
#include <QTimer>

#include <chrono>
#include <vector>

class QSslSocket;

class LoopbackHttpsServer : public QObject {
public:
    explicit LoopbackHttpsServer(LoopbackHttpServer::Handler handler,
                                 std::chrono::seconds lifetime = std::chrono::seconds(60));
    ~LoopbackHttpsServer() override;

    // "https://127.0.0.1:<port>"
    QString url() const;
    std::vector<LoopbackRequest> requests() const { return m_requests; }

    // Answers every request held so far (one whose handler response said hold) with `response`.
    void answerHeld(const LoopbackResponse& response);
    // Writes `bytes` as they are to every held request and keeps holding it: a server that answers slowly.
    void sendToHeld(const QByteArray& bytes);

    // The certificate the server presents; a client trusts the server only by adding it to its authorities.
    static QSslCertificate certificate();

private:
    void accept();
    void read(QSslSocket* socket);
    static void respond(QSslSocket* socket, const LoopbackResponse& response);
    void stop();

    LoopbackHttpServer::Handler m_handler;
    QSslServer m_server;
    QTimer m_lifetime;
    std::vector<LoopbackRequest> m_requests;
};
