#include "AppcastReader.h"

#include "Clock.h"
#include "System/PlatformFacts.h"
#include "Outgoing/V5SortiesDeclarees.h"
#include "VersionComparator.h"

#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QThread>
#include <QThreadPool>
#include <QXmlStreamReader>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>

namespace AppcastReader {

namespace {

// The prefix the appcast format fixes for its namespace; enclosure attributes are matched as written with it.
constexpr QLatin1StringView kPrefixedShortVersion("sparkle:shortVersionString");
constexpr QLatin1StringView kPrefixedVersion("sparkle:version");

// The elements the reading reacts to, by the part of their name after the last colon.
enum class Kind : unsigned char { other, item, enclosure, shortVersion, version, channel, minimumSystem };

Kind kindOf(QStringView qualifiedName)
{
    qsizetype from = qualifiedName.size();
    while (from > 0 && qualifiedName[from - 1] != u':') --from;
    const QStringView name = qualifiedName.sliced(from);
    switch (name.size()) {
    case 4: return name == u"item" ? Kind::item : Kind::other;
    case 7:
        if (name == u"version") return Kind::version;
        return name == u"channel" ? Kind::channel : Kind::other;
    case 9: return name == u"enclosure" ? Kind::enclosure : Kind::other;
    case 18: return name == u"shortVersionString" ? Kind::shortVersion : Kind::other;
    case 20: return name == u"minimumSystemVersion" ? Kind::minimumSystem : Kind::other;
    default: return Kind::other;
    }
}

bool isField(Kind kind)
{
    return kind == Kind::shortVersion || kind == Kind::version || kind == Kind::channel || kind == Kind::minimumSystem;
}

// One parse of one feed: the events of an element-by-element reading, in document order. Each item is handed to
// `finished` as it closes.
class AppcastDelegate {
public:
    struct Item {
        std::optional<QString> shortVersion;
        std::optional<QString> buildVersion;
        std::optional<QString> channel;
        std::optional<QString> minimumSystemVersion;
    };

    explicit AppcastDelegate(std::function<void(Item&&)> finished) : m_finished(std::move(finished))
    {
        m_open.reserve(16);
    }

    // attributes: called only for an enclosure inside an item.
    template <class Attributes> void startElement(QStringView qualifiedName, Attributes&& attributes)
    {
        clearText();
        const Kind kind = kindOf(qualifiedName);
        m_open.push_back(kind);
        if (kind == Kind::item) {
            m_cur = Item{};  // an unfinished item is dropped
        } else if (kind == Kind::enclosure && m_cur) {
            const QXmlStreamAttributes all = attributes();
            if (!m_cur->shortVersion)
                m_cur->shortVersion = attribute(all, kPrefixedShortVersion, QLatin1StringView("shortVersionString"));
            if (!m_cur->buildVersion)
                m_cur->buildVersion = attribute(all, kPrefixedVersion, QLatin1StringView("version"));
        }
    }

    // Text only matters directly inside a field of an item, so nothing else is kept.
    void characters(QStringView characters)
    {
        if (m_cur && !m_open.empty() && isField(m_open.back())) m_text.append(characters);
    }

    void endElement()
    {
        if (m_open.empty()) return;  // the reader reports an unbalanced end as a fault, never as an event
        const Kind kind = m_open.back();
        m_open.pop_back();
        std::optional<QString>* field = nullptr;
        if (m_cur) {
            switch (kind) {
            case Kind::shortVersion: field = &m_cur->shortVersion; break;
            case Kind::version: field = &m_cur->buildVersion; break;
            case Kind::channel: field = &m_cur->channel; break;
            case Kind::minimumSystem: field = &m_cur->minimumSystemVersion; break;
            default: break;
            }
        }
        // An element inside the item wins over the enclosure's attribute, in either order.
        if (field) {
            const QStringView value = QStringView(m_text).trimmed();
            if (!value.isEmpty()) *field = value.toString();
        }
        if (kind == Kind::item) {
            if (m_cur) m_finished(std::move(*m_cur));
            m_cur.reset();
        }
        clearText();
    }

private:
    void clearText() { m_text.resize(0); }  // keeps the buffer for the next field

    static std::optional<QString> attribute(const QXmlStreamAttributes& attributes, QLatin1StringView prefixed,
                                            QLatin1StringView plain)
    {
        if (attributes.hasAttribute(prefixed)) return attributes.value(prefixed).toString();
        if (attributes.hasAttribute(plain)) return attributes.value(plain).toString();
        return std::nullopt;
    }

    std::function<void(Item&&)> m_finished;
    std::vector<Kind> m_open;  // the kinds of the open elements, innermost last
    std::optional<Item> m_cur;
    QString m_text;
};

// Whether the reader would read the body as UTF-8 itself: a declaration naming UTF-8 or no encoding, after an
// optional byte-order mark.
bool declaresUtf8(QByteArrayView body)
{
    if (body.startsWith("\xEF\xBB\xBF")) body = body.sliced(3);
    if (!body.startsWith("<?xml")) return false;
    const qsizetype close = body.first(std::min<qsizetype>(body.size(), 1024)).indexOf("?>");
    if (close < 0) return false;
    const QByteArrayView declaration = body.first(close);
    if (const qsizetype at = declaration.indexOf("encoding"); at >= 0) {
        QByteArrayView rest = declaration.sliced(at + 8).trimmed();
        if (!rest.startsWith('=')) return false;
        rest = rest.sliced(1).trimmed();
        if (rest.isEmpty() || (rest.front() != '"' && rest.front() != '\'')) return false;
        const qsizetype end = rest.indexOf(rest.front(), 1);
        if (end < 0 || rest.sliced(1, end - 1).compare("utf-8", Qt::CaseInsensitive) != 0) return false;
    }
    return true;
}

// Names are read as written (namespace processing off). External entities are never fetched (the reader has no
// resolver); internal ones expand up to the reader's limit, past which the document is not well formed. CDATA
// sections are not collected.
QXmlStreamReader::TokenType relayNext(QXmlStreamReader& reader, AppcastDelegate& delegate)
{
    const QXmlStreamReader::TokenType token = reader.readNext();
    switch (token) {
    case QXmlStreamReader::StartElement:
        delegate.startElement(reader.qualifiedName().isEmpty() ? reader.name() : reader.qualifiedName(),
                              [&reader] { return reader.attributes(); });
        break;
    case QXmlStreamReader::EndElement: delegate.endElement(); break;
    case QXmlStreamReader::Characters:
        if (!reader.isCDATA()) delegate.characters(reader.text());
        break;
    default: break;
    }
    return token;
}

// A reader and its delegate, handed the body a piece at a time: the reader then decodes a piece at a time too, which
// keeps its buffers small (on a long body, about a fifth faster than handing it the whole).
class PieceReader {
public:
    PieceReader(AppcastDelegate delegate, qsizetype pieceBytes)
        : m_delegate(std::move(delegate)), m_pieceBytes(std::max<qsizetype>(pieceBytes, 1))
    {
        m_reader.setNamespaceProcessing(false);
    }

    // Reads `bytes` on from what came before, up to a fault. `ancestors`, when given, follows the names of the open
    // elements as written.
    void add(QByteArrayView bytes, std::vector<QByteArray>* ancestors = nullptr)
    {
        for (qsizetype at = 0; at < bytes.size(); at += m_pieceBytes) {
            m_reader.addData(bytes.sliced(at, std::min(m_pieceBytes, bytes.size() - at)).toByteArray());
            while (!m_reader.atEnd()) {
                switch (relayNext(m_reader, m_delegate)) {
                case QXmlStreamReader::DTD: m_declaresType = true; break;
                case QXmlStreamReader::StartElement:
                    if (++m_depth > kMaxDepth) m_reader.raiseError(QStringLiteral("nested too deep"));
                    if (ancestors) ancestors->push_back(m_reader.qualifiedName().toUtf8());
                    break;
                case QXmlStreamReader::EndElement:
                    --m_depth;
                    if (ancestors && !ancestors->empty()) ancestors->pop_back();
                    break;
                default: break;
                }
            }
            if (m_reader.hasError() && m_reader.error() != QXmlStreamReader::PrematureEndOfDocumentError) return;
        }
    }

    // What was read is one whole, well-formed document.
    bool wellFormed() const { return m_reader.tokenType() == QXmlStreamReader::EndDocument && !m_reader.hasError(); }
    // Reading stopped for want of data, without a fault so far.
    bool waitsForData() const { return m_reader.error() == QXmlStreamReader::PrematureEndOfDocumentError; }
    bool declaresType() const { return m_declaresType; }

private:
    QXmlStreamReader m_reader;
    AppcastDelegate m_delegate;
    qsizetype m_pieceBytes;
    bool m_declaresType = false;
    int m_depth = 0;  // elements open
};

// Hands each finished item to `finished`; false when the body is not well formed.
bool parse(const QByteArray& body, std::function<void(AppcastDelegate::Item&&)> finished, qsizetype pieceBytes)
{
    PieceReader reader(AppcastDelegate(std::move(finished)), pieceBytes);
    reader.add(body);
    return reader.wellFormed();
}

// The version an item offers, split into its components.
struct Offer {
    QString version;
    QList<VersionComparator::Token> tokens;
};

// What an item offers when it passes the channel and system filters. Pure.
using Accept = std::function<std::optional<Offer>(AppcastDelegate::Item&&)>;

// One part's reading: what its items offer, in document order.
struct PartReading {
    std::vector<Offer> offers;
    bool wellFormed = false;
};

AppcastDelegate collecting(const Accept& accept, std::vector<Offer>& offers)
{
    return AppcastDelegate([&accept, &offers](AppcastDelegate::Item&& item) {
        if (std::optional<Offer> offer = accept(std::move(item))) offers.push_back(std::move(*offer));
    });
}

// Where the next item start tag ("<item" then ">", "/" or white space) begins at or after `from`; -1 when none.
qsizetype itemTagAt(QByteArrayView body, qsizetype from)
{
    constexpr QByteArrayView tag("<item");
    for (qsizetype at = body.indexOf(tag, from); at >= 0; at = body.indexOf(tag, at + 1)) {
        const qsizetype next = at + tag.size();
        if (next == body.size()) return -1;
        const char c = body[next];
        if (c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\n' || c == '\r') return at;
    }
    return -1;
}

struct AcceptedInParts {
    std::vector<Offer> offers;  // in document order
    int parts = 0;
};

// A long body read in parts on several threads, with the one-pass reading's result. The body is cut at item start
// tags; the elements open at the first item tag (its ancestors, read from the head of the body) are opened before
// each later part and closed after each but the last, so each part is a document of its own. When every part is
// well formed the cuts fell between tokens at that same depth, and the parts' items are exactly the body's: a cut
// inside a comment, CDATA section, processing instruction or tag, or at another depth, leaves the part before it
// unterminated or unbalanced, and a body that does not end properly faults its last part. Nothing when a part is
// faulty, the body declares a document type or is not UTF-8, or is too short to share: the one-pass reading then
// decides.
std::optional<AcceptedInParts> acceptedInParts(const QByteArray& body, const Accept& accept, const Split& split)
{
    const qsizetype wanted =
        std::min<qsizetype>(split.parts, body.size() / std::max<qsizetype>(split.minimumPartBytes, 1));
    if (wanted < 2 || !declaresUtf8(body)) return std::nullopt;
    const qsizetype firstItem = itemTagAt(body, 0);
    if (firstItem < 0) return std::nullopt;
    std::vector<qsizetype> cuts;  // where the parts after the first begin
    for (qsizetype k = 1; k < wanted; ++k) {
        const qsizetype from = std::max(body.size() / wanted * k, cuts.empty() ? firstItem : cuts.back() + 1);
        const qsizetype at = itemTagAt(body, from);
        if (at < 0) break;
        cuts.push_back(at);
    }
    if (cuts.empty()) return std::nullopt;

    // The head, up to the first item tag, on this thread: the ancestors' names as written. A document type
    // declaration counts as a fault in any part, as its entities and attribute defaults would reach the first only.
    std::vector<PartReading> parts(cuts.size() + 1);
    PieceReader first(collecting(accept, parts[0].offers), split.pieceBytes);
    std::vector<QByteArray> ancestors;
    first.add(QByteArrayView(body).first(firstItem), &ancestors);
    // The head must stop for want of data, inside the root element.
    if (first.declaresType() || !first.waitsForData() || ancestors.empty()) return std::nullopt;
    QByteArray open, close;
    for (const QByteArray& name : ancestors) open += '<' + name + '>';
    for (auto name = ancestors.rbegin(); name != ancestors.rend(); ++name) close += "</" + *name + '>';

    std::vector<std::thread> helpers;
    helpers.reserve(cuts.size());
    for (std::size_t i = 0; i < cuts.size(); ++i) {
        helpers.emplace_back([&, i] {
            const bool last = i + 1 == cuts.size();
            const qsizetype end = last ? body.size() : cuts[i + 1];
            PieceReader reader(collecting(accept, parts[i + 1].offers), split.pieceBytes);
            reader.add(open);
            reader.add(QByteArrayView(body).sliced(cuts[i], end - cuts[i]));
            if (!last) reader.add(close);
            parts[i + 1].wellFormed = reader.wellFormed() && !reader.declaresType();
        });
    }
    // The first part goes on with the head's reader; its items so far stay counted.
    first.add(QByteArrayView(body).sliced(firstItem, cuts[0] - firstItem));
    first.add(close);
    parts[0].wellFormed = first.wellFormed() && !first.declaresType();
    for (std::thread& helper : helpers) helper.join();

    if (!std::all_of(parts.begin(), parts.end(), [](const PartReading& part) { return part.wellFormed; }))
        return std::nullopt;
    AcceptedInParts accepted{std::move(parts[0].offers), static_cast<int>(parts.size())};
    for (std::size_t i = 1; i < parts.size(); ++i)
        std::move(parts[i].offers.begin(), parts[i].offers.end(), std::back_inserter(accepted.offers));
    return accepted;
}

bool isStableChannel(const std::optional<QString>& channel)
{
    if (!channel || channel->isEmpty()) return true;
    const QString lowered = channel->toLower();
    return lowered == u"stable" || lowered == u"release" || lowered == u"production" || lowered == u"default";
}

bool fitsSystem(const std::optional<QString>& minimum, const std::optional<QList<VersionComparator::Token>>& system)
{
    if (!minimum) return true;
    if (!system) return false;  // cannot be shown to fit
    return VersionComparator::compare(VersionComparator::tokens(*minimum), *system) !=
           VersionComparator::Order::descending;
}

// The feed thread's worker: owns the network access, answers transfers posted to it.
class FeedTransfers : public QObject {
public:
    static FeedTransfers& shared()
    {
        static FeedTransfers* const instance = [] {
            // Never destroyed: a transfer may still be running while the process ends.
            auto* thread = new QThread;
            thread->setObjectName(QStringLiteral("AppcastFeeds"));
            thread->start();
            auto* transfers = new FeedTransfers;
            transfers->moveToThread(thread);
            return transfers;
        }();
        return *instance;
    }

    void start(const QUrl& feed, BodyCompletion done, const Settings& settings)
    {
        QMetaObject::invokeMethod(
            this, [this, feed, done = std::move(done), settings] { get(feed, done, settings); }, Qt::QueuedConnection);
    }

private:
    struct Transfer {
        QByteArray body;
        bool tooLarge = false;
        bool ended = false;
        bool watched = false;                                            // a check is armed
        std::optional<std::chrono::steady_clock::time_point> connected;  // when its connection started
        std::chrono::steady_clock::time_point lastActivity;              // the connection's last step or data
    };

    struct Limits {
        std::chrono::milliseconds silence;
        std::chrono::milliseconds total;
    };

    // When the next check is due: at the end of the silence allowed since the last activity, or at the deadline,
    // whichever comes first.
    static std::chrono::milliseconds nextCheck(const Transfer& transfer, const Limits& limits,
                                               std::chrono::steady_clock::time_point now)
    {
        const auto untilSilent = limits.silence - (now - transfer.lastActivity);
        const auto untilDeadline = limits.total - (now - *transfer.connected);
        return std::max(std::chrono::milliseconds(0),
                        std::chrono::ceil<std::chrono::milliseconds>(std::min(untilSilent, untilDeadline)));
    }

    // Gives the reply up once `limits.silence` passes with no step of its connection and no data, or once
    // `limits.total` has passed however much data comes (a server sending a byte now and then), both counted from
    // the start of its connection. Qt's own transfer timer runs from the request's queuing, so in a large sweep the
    // wait for connections and other requests' handshakes counted against it and feeds answering in time were given
    // up. The clock has no cancel, so one check is armed at a time, and one that finds neither limit reached re-arms
    // for the nearer.
    static void watch(QNetworkReply* reply, const std::shared_ptr<Transfer>& transfer, const Clock* clock,
                      Limits limits)
    {
        transfer->watched = true;
        clock->callAfter(nextCheck(*transfer, limits, clock->steadyNow()), reply, [reply, transfer, clock, limits] {
            transfer->watched = false;
            if (transfer->ended) return;
            const auto now = clock->steadyNow();
            if (now - transfer->lastActivity >= limits.silence || now - *transfer->connected >= limits.total) {
                reply->abort();
                return;
            }
            watch(reply, transfer, clock, limits);
        });
    }

    QNetworkAccessManager& network()
    {
        if (!m_network) {
            m_network = new QNetworkAccessManager(this);
            m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
        }
        return *m_network;
    }

    void get(QUrl feed, const BodyCompletion& done, const Settings& settings)
    {
        // Only an encrypted address is asked (redirects stay on such addresses below): no request, so no row.
        if (feed.scheme() != u"https" || feed.host().isEmpty()) {
            QThreadPool::globalInstance()->start([done] { done(std::nullopt); });
            return;
        }
        // The ledger names the host.
        const QString host = feed.host();
        feed.setUserInfo({});  // credentials are never sent

        QNetworkRequest request(feed);
        request.setTransferTimeout(0);  // our own checks below count instead
        request.setHeader(QNetworkRequest::UserAgentHeader, QString::fromLatin1(kUserAgent));
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
        request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
        request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
        if (!settings.extraAuthorities.isEmpty()) {
            QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
            tls.addCaCertificates(settings.extraAuthorities);
            request.setSslConfiguration(tls);
        }

        QNetworkReply* const reply = network().get(request);
        reply->setReadBufferSize(256 * 1024);
        auto transfer = std::make_shared<Transfer>();
        const Clock* const clock = settings.clock ? settings.clock : &systemClock();
        auto active = [reply, transfer, clock, limits = Limits{settings.transferTimeout, settings.totalTimeout}] {
            if (transfer->ended) return;
            transfer->lastActivity = clock->steadyNow();
            if (!transfer->connected) transfer->connected = transfer->lastActivity;
            if (!transfer->watched) watch(reply, transfer, clock, limits);
        };
        // Armed when the connection starts, so one that never completes is given up too; a reused connection
        // starts none, so sending the request arms it as well.
        connect(reply, &QNetworkReply::socketStartedConnecting, this, active);
        connect(reply, &QNetworkReply::encrypted, this, active);
        connect(reply, &QNetworkReply::requestSent, this, active);
        connect(reply, &QNetworkReply::metaDataChanged, this, active);
        connect(reply, &QNetworkReply::downloadProgress, this, active);
        auto stopTooLarge = [reply, transfer] {
            transfer->tooLarge = true;
            transfer->body.clear();
            reply->abort();
        };
        connect(reply, &QNetworkReply::metaDataChanged, this, [reply, transfer, stopTooLarge] {
            const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            if (!transfer->ended && length.isValid() && length.toLongLong() >= kBodyLimitBytes) stopTooLarge();
        });
        auto drain = [reply, transfer, stopTooLarge] {
            if (transfer->tooLarge) return;
            // Reads up to the limit and no further: reaching it is enough to know the body is too large.
            transfer->body += reply->read(kBodyLimitBytes - transfer->body.size());
            if (transfer->body.size() >= kBodyLimitBytes) stopTooLarge();
        };
        connect(reply, &QNetworkReply::readyRead, this, drain);
        connect(reply, &QNetworkReply::finished, this, [reply, transfer, drain, done, settings, host] {
            if (transfer->ended) return;
            transfer->ended = true;
            reply->deleteLater();
            const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            const QNetworkReply::NetworkError error = reply->error();
            if (!transfer->tooLarge && error == QNetworkReply::NoError) drain();
            // A response arrived: the whole of it (whatever its status: HTTP statuses are errors from 200 up), or
            // a body we stopped for its size. Connection, TLS, time-out, redirect and proxy failures are not.
            const bool responded =
                transfer->tooLarge ||
                (status.isValid() && (error == QNetworkReply::NoError || error >= QNetworkReply::ContentAccessDenied));
            V5SortiesDeclarees::declarer(V5MotifDeSortie::misesAJour, host.toStdString(), responded, settings.ledger);

            const int code = status.toInt();
            if (transfer->tooLarge || error != QNetworkReply::NoError || code < 200 || code > 299) {
                QThreadPool::globalInstance()->start([done] { done(std::nullopt); });
                return;
            }
            QThreadPool::globalInstance()->start(
                [done, body = std::move(transfer->body)]() mutable { done(std::move(body)); });
        });
    }

    QNetworkAccessManager* m_network = nullptr;
};

}  // namespace

Split defaultSplit() { return Split{static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u))}; }

std::optional<QString> newestStableVersion(const QByteArray& body, const std::optional<QString>& systemVersion)
{
    return newestStableVersion(body, systemVersion, defaultSplit());
}

std::optional<QString> newestStableVersion(const QByteArray& body, const std::optional<QString>& systemVersion,
                                           const Split& split, int* partsRead)
{
    std::optional<QList<VersionComparator::Token>> system;
    if (systemVersion) system = VersionComparator::tokens(*systemVersion);
    const Accept accept = [&system](AppcastDelegate::Item&& item) -> std::optional<Offer> {
        if (!isStableChannel(item.channel) || !fitsSystem(item.minimumSystemVersion, system)) return std::nullopt;
        std::optional<QString>& version = item.shortVersion ? item.shortVersion : item.buildVersion;
        if (!version) return std::nullopt;
        QList<VersionComparator::Token> tokens = VersionComparator::tokens(*version);
        return Offer{std::move(*version), std::move(tokens)};
    };
    std::optional<Offer> newest;
    // Equal versions keep the earlier item.
    auto weigh = [&newest](Offer&& offer) {
        if (!newest || VersionComparator::compare(newest->tokens, offer.tokens) == VersionComparator::Order::ascending)
            newest = std::move(offer);
    };
    auto newestVersion = [&newest] { return newest ? std::optional(std::move(newest->version)) : std::nullopt; };
    // Items are weighed in document order; a fault anywhere in the body discards them all.
    if (std::optional<AcceptedInParts> accepted = acceptedInParts(body, accept, split)) {
        if (partsRead) *partsRead = accepted->parts;
        for (Offer& offer : accepted->offers) weigh(std::move(offer));
        return newestVersion();
    }
    if (partsRead) *partsRead = 1;
    const bool wellFormed = parse(
        body,
        [&](AppcastDelegate::Item&& item) {
            if (std::optional<Offer> offer = accept(std::move(item))) weigh(std::move(*offer));
        },
        split.pieceBytes);
    if (!wellFormed) return std::nullopt;
    return newestVersion();
}

void latestStableVersion(const QUrl& feed, Completion done, const Settings& settings)
{
    FeedTransfers::shared().start(
        feed,
        [done = std::move(done), roots = settings.roots](std::optional<QByteArray> body) {
            if (!body) {
                done(std::nullopt);
                return;
            }
            std::optional<QString> system;
            if (const auto triple = PlatformFacts::systemVersionTriple(roots)) system = QString::fromStdString(*triple);
            done(newestStableVersion(*body, system));
        },
        settings);
}

void fetch(const QUrl& address, BodyCompletion done, const Settings& settings)
{
    FeedTransfers::shared().start(address, std::move(done), settings);
}

}  // namespace AppcastReader
