// One update sweep of the applications probe over 300 AppImages whose zsync control files answer after 0 to 8 s,
// against `curl --parallel --parallel-max 300` fetching the same control files (target: the sweep at most 1.2 times
// curl's time). Each image names its control file in its update information; the files live on different hosts, so
// each one is served from its own loopback address (127.0.0.2 upwards) by a server thread of the bench, over HTTPS
// with a certificate written at run time for those addresses. Every control file describes another release, so
// each check reads its image whole and finds an update. Everything is written into a temporary folder, which HOME
// and the XDG folders point to for the run.
//
// UpdateSweepBench [--feeds N]

#include "Applications/ApplicationsLocalScan.h"
#include "Bundles/DesktopApplications.h"
#include "Applications/ApplicationsViewModel.h"
#include "Commands/ProcessCommandRunner.h"
#include "Applications/V5ApplicationsProbe.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QThread>
#include <QTimer>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The control file of a release no installed image is, with a few block checksums after its header.
const QByteArray kControl = "zsync: 0.6.2\nFilename: Tool.AppImage\nBlocksize: 2048\nLength: 1048576\nSHA-1: " +
                            QCryptographicHash::hash("the next release", QCryptographicHash::Sha1).toHex() + "\n\n" +
                            QByteArray(4096, '\x07');

// A 64-bit little-endian ELF file whose ".upd_info" section holds `information` padded with NULs, as an AppImage's
// runtime carries it, followed by `payload` (the image's file system).
std::string appImage(const std::string& information, std::size_t payload)
{
    const std::string names = std::string("\0.shstrtab\0.upd_info\0", 21);
    std::string section = information;
    section.resize(1024, '\0');
    const std::size_t header = 64, entry = 64, namesAt = header, sectionAt = namesAt + names.size(),
                      tableAt = sectionAt + section.size();
    std::string elf(tableAt + 3 * entry, '\0');
    const auto put = [&elf](std::size_t at, std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            elf[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xff);
    };
    elf.replace(0, 4,
                "\x7f"
                "ELF");
    elf[4] = 2;
    elf[5] = 1;
    elf[6] = 1;
    put(0x28, tableAt, 8);
    put(0x3A, entry, 2);
    put(0x3C, 3, 2);
    put(0x3E, 1, 2);
    elf.replace(namesAt, names.size(), names);
    elf.replace(sectionAt, section.size(), section);
    const auto describe = [&](std::size_t index, std::uint64_t name, std::uint64_t offset, std::uint64_t size) {
        const std::size_t at = tableAt + index * entry;
        put(at, name, 4);
        put(at + 0x18, offset, 8);
        put(at + 0x20, size, 8);
    };
    describe(1, 1, namesAt, names.size());
    describe(2, 11, sectionAt, section.size());
    return elf + std::string(payload, 'f');
}

// Each image's file system: what every check reads whole to compare it with its control file.
constexpr std::size_t kPayloadBytes = 256 * 1024;

QString addressOf(int feed) { return QStringLiteral("127.0.%1.%2").arg((feed + 2) / 256).arg((feed + 2) % 256); }

// How long feed `feed` of `feeds` waits before it answers: spread evenly below 8 s.
std::chrono::milliseconds delayOf(int feed, int feeds) { return std::chrono::milliseconds(feed * 7'900 / feeds); }

// Feeds first, first + step, ... of `feeds`: one server per address, all on the thread that creates them.
class FeedServers : public QObject {
public:
    FeedServers(int first, int step, int feeds, const QSslConfiguration& tls)
    {
        for (int feed = first; feed < feeds; feed += step) {
            auto* server = new QSslServer(this);
            server->setSslConfiguration(tls);
            const std::chrono::milliseconds delay = delayOf(feed, feeds);
            connect(server, &QTcpServer::pendingConnectionAvailable, this, [this, server, delay] {
                while (QTcpSocket* socket = server->nextPendingConnection()) {
                    socket->setParent(this);
                    connect(socket, &QTcpSocket::readyRead, socket, [socket, delay] {
                        QByteArray head = socket->property("head").toByteArray() + socket->readAll();
                        socket->setProperty("head", head);
                        if (!head.contains("\r\n\r\n") || socket->property("answered").toBool()) return;
                        socket->setProperty("answered", true);
                        QTimer::singleShot(delay, socket, [socket] {
                            socket->write(
                                "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                                QByteArray::number(kControl.size()) + "\r\nConnection: close\r\n\r\n" + kControl);
                            socket->disconnectFromHost();
                        });
                    });
                    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                }
            });
            if (!server->listen(QHostAddress(addressOf(feed)), 0)) {
                std::fprintf(stderr, "cannot listen on %s\n", qPrintable(addressOf(feed)));
                std::exit(1);
            }
            m_ports.emplace_back(feed, server->serverPort());
        }
    }
    const std::vector<std::pair<int, quint16>>& ports() const { return m_ports; }

private:
    std::vector<std::pair<int, quint16>> m_ports;
};

// Several threads of servers, so that TLS handshakes of hundreds of feeds do not queue behind one another.
constexpr int kServerThreads = 8;

}  // namespace

int main(int argc, char** argv)
{
    int feeds = 300;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--feeds" && i + 1 < argc) {
            feeds = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: %s [--feeds N]\n", argv[0]);
            return 2;
        }
    }
    if (feeds < 1 || feeds > 60'000) {
        std::fprintf(stderr, "between 1 and 60000 feeds\n");
        return 2;
    }
    const fs::path dir = fs::temp_directory_path() / ("orvanel-sweep-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir / "home");
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        ::setenv(name, (dir / "home").c_str(), 1);
    QCoreApplication application(argc, argv);
    ProcessCommandRunner runner;

    // A certificate for every feed's address.
    std::string names = "subjectAltName=";
    for (int feed = 0; feed < feeds; ++feed) names += (feed ? ",IP:" : "IP:") + addressOf(feed).toStdString();
    const fs::path key = dir / "feeds.key";
    const fs::path certificate = dir / "feeds.crt";
    const CommandResult made = runner.run({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
                                           "ec_paramgen_curve:P-256", "-nodes", "-days", "1", "-subj", "/CN=feeds",
                                           "-addext", names, "-keyout", key.string(), "-out", certificate.string()},
                                          60s);
    if (made.exitStatus != 0) {
        std::fprintf(stderr, "openssl could not write the certificate: %s\n", made.err.c_str());
        fs::remove_all(dir);
        return 1;
    }
    QFile certificateFile(QString::fromStdString(certificate.string()));
    QFile keyFile(QString::fromStdString(key.string()));
    certificateFile.open(QIODevice::ReadOnly);
    keyFile.open(QIODevice::ReadOnly);
    const QSslCertificate authority(certificateFile.readAll(), QSsl::Pem);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(authority);
    tls.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Ec, QSsl::Pem));
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);

    // The servers answer on threads of their own: the main thread blocks while curl runs.
    std::vector<std::unique_ptr<QThread>> serverThreads;
    std::vector<std::unique_ptr<QObject>> anchors;
    std::vector<std::unique_ptr<FeedServers>> servers(kServerThreads);
    std::vector<quint16> ports(static_cast<std::size_t>(feeds));
    for (int t = 0; t < kServerThreads; ++t) {
        serverThreads.push_back(std::make_unique<QThread>());
        anchors.push_back(std::make_unique<QObject>());
        anchors.back()->moveToThread(serverThreads.back().get());
        serverThreads.back()->start();
        QMetaObject::invokeMethod(
            anchors.back().get(),
            [&, t] {
                servers[static_cast<std::size_t>(t)] = std::make_unique<FeedServers>(t, kServerThreads, feeds, tls);
            },
            Qt::BlockingQueuedConnection);
        for (const auto& [feed, port] : servers[static_cast<std::size_t>(t)]->ports())
            ports[static_cast<std::size_t>(feed)] = port;
    }

    // One AppImage per control file.
    std::vector<fs::path> images;
    std::vector<std::string> urls;
    fs::create_directories(dir / "Applications");
    for (int feed = 0; feed < feeds; ++feed) {
        const std::string url = "https://" + addressOf(feed).toStdString() + ":" +
                                std::to_string(ports[static_cast<std::size_t>(feed)]) + "/Tool.AppImage.zsync";
        const fs::path image = dir / "Applications" / ("Tool-" + std::to_string(feed) + ".AppImage");
        std::ofstream(image, std::ios::binary) << appImage("zsync|" + url, kPayloadBytes);
        fs::permissions(image, fs::perms::owner_exec, fs::perm_options::add);
        images.push_back(image);
        urls.push_back(url);
    }

    ApplicationsViewModel model(ApplicationsViewModel::Setup{
        .cache = DiskCache::Store::disabled(),
        .clock = &systemClock(),
        .scanApplications =
            [&] {
                std::vector<DesktopApplication> applications;
                for (const fs::path& image : images)
                    applications.push_back(DesktopApplication{.kind = DesktopAppKind::appImage,
                                                              .bundleID = image.stem().string(),
                                                              .name = image.stem().string(),
                                                              .path = image});
                return applications;
            },
        .home = dir / "home",
        .fetchApps = {},
    });
    model.load(nullptr);
    while (model.apps().size() < images.size()) application.processEvents(QEventLoop::WaitForMoreEvents);

    AppcastReader::Settings settings;
    settings.extraAuthorities = {authority};
    V5ApplicationsProbe::Setup setup = V5ApplicationsProbe::Setup::forUser();
    const AppUpdate::Sources sources{.places = {.appImageFolders = {dir / "Applications"}}};
    setup.checkUpdate = [settings, sources](const QString& path, const QString&, AppUpdate::Completion done) {
        AppUpdate::check(path, std::move(done), settings, sources);
    };
    V5ApplicationsProbe probe(std::move(setup));

    const auto sweepStart = std::chrono::steady_clock::now();
    probe.checkUpdates(model);
    while (probe.updates().size() < images.size()) application.processEvents(QEventLoop::WaitForMoreEvents);
    const double sweepSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - sweepStart).count();
    int available = 0;
    std::optional<std::chrono::milliseconds> firstMissed;  // the shortest delay among files that gave no answer
    for (int feed = 0; feed < feeds; ++feed) {
        const auto found =
            probe.updates().find(QString::fromStdString(images[static_cast<std::size_t>(feed)].string()));
        if (found != probe.updates().end() && found->second.kind == AppUpdate::State::Kind::available)
            ++available;
        else if (!firstMissed)
            firstMissed = delayOf(feed, feeds);
    }

    std::vector<std::string> curl = {"curl",     "--parallel", "--parallel-max",    std::to_string(feeds),
                                     "--silent", "--cacert",   certificate.string()};
    for (const std::string& url : urls) {
        curl.push_back("-o");
        curl.push_back("/dev/null");
        curl.push_back(url);
    }
    const auto curlStart = std::chrono::steady_clock::now();
    const CommandResult fetched = runner.run(curl, 120s);
    const double curlSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - curlStart).count();

    std::printf("control files:     %d, answering after 0 to %.1f s\n", feeds, delayOf(feeds - 1, feeds).count() / 1e3);
    std::printf("probe sweep:       %8.3f s  %d of %d found the update\n", sweepSeconds, available, feeds);
    if (firstMissed)
        std::printf("                   no answer from files answering after %.2f s or later\n",
                    firstMissed->count() / 1e3);
    std::printf("curl --parallel:   %8.3f s  (exit %d)\n", curlSeconds, fetched.exitStatus);
    std::printf("ratio sweep/curl:  %8.2fx (target <= 1.2x)\n", sweepSeconds / curlSeconds);

    for (int t = 0; t < kServerThreads; ++t) {
        QMetaObject::invokeMethod(
            anchors[static_cast<std::size_t>(t)].get(), [&, t] { servers[static_cast<std::size_t>(t)].reset(); },
            Qt::BlockingQueuedConnection);
        serverThreads[static_cast<std::size_t>(t)]->quit();
        serverThreads[static_cast<std::size_t>(t)]->wait();
    }
    fs::remove_all(dir);
    // Every check ended (the sweep waited for all of them). Each file answers within 8 s of its request, and a check
    // counts its 8 s of silence from the start of its own connection, not from its queuing behind hundreds of
    // handshakes: every control file should give the update, and one that gives none is a fault.
    return fetched.exitStatus == 0 && available == feeds ? 0 : 1;
}
