#include "AppcastReader.h"

#include "System/PlatformFacts.h"
#include "V5SortiesDeclarees.h"
#include "VersionComparator.h"

#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QStringDecoder>
#include <QThread>
#include <QThreadPool>
#include <QXmlStreamReader>

#include <algorithm>
#include <memory>

namespace AppcastReader {

namespace {

// The prefix the appcast format fixes for its namespace; enclosure attributes are matched as written with it.
constexpr QLatin1StringView kPrefixedShortVersion("sparkle:shortVersionString");
constexpr QLatin1StringView kPrefixedVersion("sparkle:version");

// One parse of one feed: the events of an element-by-element reading, in document order.
class AppcastDelegate {
public:
    struct Item {
        std::optional<QString> shortVersion;
        std::optional<QString> buildVersion;
        std::optional<QString> channel;
        std::optional<QString> minimumSystemVersion;
    };

    // The part after the last colon of the qualified name (or of the element name when there is none).
    static QStringView local(QStringView elementName, QStringView qualifiedName)
    {
        const QStringView name = qualifiedName.isEmpty() ? elementName : qualifiedName;
        const qsizetype colon = name.lastIndexOf(u':');
        return colon < 0 ? name : name.mid(colon + 1);
    }

    // attributes: called only for an enclosure inside an item.
    template <class Attributes> void startElement(QStringView name, Attributes&& attributes)
    {
        clearText();
        if (name == u"item") {
            cur = Item{};  // an unfinished item is dropped
        } else if (name == u"enclosure" && cur) {
            const QXmlStreamAttributes all = attributes();
            if (!cur->shortVersion)
                cur->shortVersion = attribute(all, kPrefixedShortVersion, QLatin1StringView("shortVersionString"));
            if (!cur->buildVersion) cur->buildVersion = attribute(all, kPrefixedVersion, QLatin1StringView("version"));
        }
    }

    void characters(QStringView characters) { text.append(characters); }

    void endElement(QStringView name)
    {
        std::optional<QString>* field = nullptr;
        if (cur) {
            if (name == u"shortVersionString")
                field = &cur->shortVersion;
            else if (name == u"version")
                field = &cur->buildVersion;
            else if (name == u"channel")
                field = &cur->channel;
            else if (name == u"minimumSystemVersion")
                field = &cur->minimumSystemVersion;
        }
        // An element inside the item wins over the enclosure's attribute, in either order.
        if (field) {
            const QString value = text.trimmed();
            if (!value.isEmpty()) *field = value;
        }
        if (name == u"item") {
            if (cur) items.append(std::move(*cur));
            cur.reset();
        }
        clearText();
    }

    QList<Item> items;
    std::optional<Item> cur;
    QString text;

private:
    void clearText() { text.resize(0); }  // keeps the buffer for the next element

    static std::optional<QString> attribute(const QXmlStreamAttributes& attributes, QLatin1StringView prefixed,
                                            QLatin1StringView plain)
    {
        if (attributes.hasAttribute(prefixed)) return attributes.value(prefixed).toString();
        if (attributes.hasAttribute(plain)) return attributes.value(plain).toString();
        return std::nullopt;
    }
};

// Names are read as written (namespace processing off). External entities are never fetched (the reader has no
// resolver); internal ones expand up to the reader's limit, past which the document is not well formed. CDATA
// sections are not collected.
// The reader decodes its bytes in small chunks; decoding the whole body at once is markedly faster. Only done where
// the reader would read UTF-8 itself (a declaration naming UTF-8 or no encoding) and every byte is valid UTF-8;
// anything else is left to the reader, which also reports badly encoded content as a fault.
std::optional<QString> wholeUtf8(const QByteArray& body)
{
    QByteArrayView head(body);
    if (head.startsWith("\xEF\xBB\xBF")) head = head.sliced(3);
    if (!head.startsWith("<?xml")) return std::nullopt;
    const qsizetype close = head.first(std::min<qsizetype>(head.size(), 1024)).indexOf("?>");
    if (close < 0) return std::nullopt;
    const QByteArrayView declaration = head.first(close);
    if (const qsizetype at = declaration.indexOf("encoding"); at >= 0) {
        QByteArrayView rest = declaration.sliced(at + 8).trimmed();
        if (!rest.startsWith('=')) return std::nullopt;
        rest = rest.sliced(1).trimmed();
        if (rest.isEmpty() || (rest.front() != '"' && rest.front() != '\'')) return std::nullopt;
        const qsizetype end = rest.indexOf(rest.front(), 1);
        if (end < 0 || rest.sliced(1, end - 1).compare("utf-8", Qt::CaseInsensitive) != 0) return std::nullopt;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);  // an initial byte-order mark is dropped
    QString text = decoder(body);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

std::optional<QList<AppcastDelegate::Item>> parse(const QByteArray& body)
{
    const std::optional<QString> decoded = wholeUtf8(body);
    QXmlStreamReader reader = decoded ? QXmlStreamReader(*decoded) : QXmlStreamReader(body);
    reader.setNamespaceProcessing(false);
    AppcastDelegate delegate;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            delegate.startElement(AppcastDelegate::local(reader.name(), reader.qualifiedName()),
                                  [&reader] { return reader.attributes(); });
            break;
        case QXmlStreamReader::EndElement:
            delegate.endElement(AppcastDelegate::local(reader.name(), reader.qualifiedName()));
            break;
        case QXmlStreamReader::Characters:
            if (!reader.isCDATA()) delegate.characters(reader.text());
            break;
        default: break;
        }
    }
    if (reader.hasError()) return std::nullopt;
    return std::move(delegate.items);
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

    void start(const QUrl& feed, Completion done, const Settings& settings)
    {
        QMetaObject::invokeMethod(
            this, [this, feed, done = std::move(done), settings] { get(feed, done, settings); }, Qt::QueuedConnection);
    }

private:
    struct Transfer {
        QByteArray body;
        bool tooLarge = false;
        bool ended = false;
    };

    QNetworkAccessManager& network()
    {
        if (!m_network) {
            m_network = new QNetworkAccessManager(this);
            m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
        }
        return *m_network;
    }

    void get(QUrl feed, const Completion& done, const Settings& settings)
    {
        // The ledger names the host; a feed address without one is entered whole.
        const QString host = feed.host().isEmpty() ? feed.toString(QUrl::FullyEncoded) : feed.host();
        feed.setUserInfo({});  // credentials are never sent

        QNetworkRequest request(feed);
        request.setTransferTimeout(static_cast<int>(settings.transferTimeout.count()));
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
            QThreadPool::globalInstance()->start([done, body = std::move(transfer->body), roots = settings.roots] {
                std::optional<QString> system;
                if (const auto triple = PlatformFacts::systemVersionTriple(roots))
                    system = QString::fromStdString(*triple);
                done(newestStableVersion(body, system));
            });
        });
    }

    QNetworkAccessManager* m_network = nullptr;
};

}  // namespace

std::optional<QString> newestStableVersion(const QByteArray& body, const std::optional<QString>& systemVersion)
{
    const auto items = parse(body);
    if (!items) return std::nullopt;
    std::optional<QList<VersionComparator::Token>> system;
    if (systemVersion) system = VersionComparator::tokens(*systemVersion);
    std::optional<QString> newest;
    QList<VersionComparator::Token> newestTokens;
    for (const AppcastDelegate::Item& item : *items) {
        if (!isStableChannel(item.channel) || !fitsSystem(item.minimumSystemVersion, system)) continue;
        const std::optional<QString>& version = item.shortVersion ? item.shortVersion : item.buildVersion;
        if (!version) continue;
        // Equal versions keep the earlier item.
        QList<VersionComparator::Token> tokens = VersionComparator::tokens(*version);
        if (!newest || VersionComparator::compare(newestTokens, tokens) == VersionComparator::Order::ascending) {
            newest = version;
            newestTokens = std::move(tokens);
        }
    }
    return newest;
}

void latestStableVersion(const QUrl& feed, Completion done, const Settings& settings)
{
    FeedTransfers::shared().start(feed, std::move(done), settings);
}

}  // namespace AppcastReader
