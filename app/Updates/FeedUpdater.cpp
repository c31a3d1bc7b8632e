/*
 * Runs one feed check at a time without blocking. checkForUpdates shuts the m_canCheck gate, vets
 * the address and starts the request; received gathers the body as it arrives, and fetched judges
 * the result once the reply finishes. m_stop records why the updater itself cut a reply, which the
 * reply's own error would not tell. Each cycle closes through endCycle, which shows the outcome
 * and reopens the gate.
 */
#include "FeedUpdater.h"

#include "Defaults/Defaults.h"
#include "UpdateFeed.h"

#include <QNetworkAccessManager>
#include <QHostAddress>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {

QString httpStatusReason(int status)
{
    return QStringLiteral("Le serveur des mises à jour a répondu par l’erreur %1.").arg(status);
}

QString feedDefectReason(UpdateFeedDefect defect)
{
    switch (defect) {
    case UpdateFeedDefect::notAFeed:
        return QStringLiteral("La réponse du serveur n’est pas un flux de mises à jour lisible.");
    case UpdateFeedDefect::noItem: return QStringLiteral("Le flux de mises à jour ne propose aucune version.");
    case UpdateFeedDefect::itemWithoutVersion:
        return QStringLiteral("Une version du flux de mises à jour n’a pas de numéro.");
    }
    return {};
}

}  // namespace

UpdaterSettings UpdaterSettings::fromDefaults(const Defaults& defaults)
{
    UpdaterSettings settings;
    // An address made only of spaces is trimmed to nothing and counts as not configured.
    settings.feed = QUrl(QString::fromStdString(defaults.stringValue(kFeedKey).value_or(std::string())).trimmed());
    // The built-in host stands in only for an absent key; a stored empty text stays empty.
    settings.defaultHost =
        QString::fromStdString(defaults.stringValue(kDefaultHostKey).value_or(kBuiltInDefaultHost)).trimmed();
    settings.runningVersion = QStringLiteral(ORVANEL_VERSION);
    return settings;
}

FeedUpdater::FeedUpdater(UpdaterSettings settings, FeedUpdaterDelegate* delegate, UpdateUserDriver& driver,
                         QObject* parent)
    : QObject(parent), m_settings(std::move(settings)), m_delegate(delegate), m_driver(driver),
      m_network(new QNetworkAccessManager(this)), m_deadline(new QTimer(this))
{
    m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    m_deadline->setSingleShot(true);
    connect(m_deadline, &QTimer::timeout, this, [this] {
        // Set before abort(), which emits finished and so runs fetched, where the reason is read.
        m_stop = Stop::timedOut;
        if (m_reply) m_reply->abort();
    });
}

FeedUpdater::~FeedUpdater()
{
    // A cycle cut by the end of the updater tells no one.
    if (m_reply) {
        // Disconnected first, otherwise abort() would run fetched during destruction and report to
        // the delegate and the driver.
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

void FeedUpdater::start()
{
    // Without this, a second start() during a cycle would reopen the gate and let two checks
    // overlap on the same m_reply and m_body.
    if (m_started) return;
    m_started = true;
    setCanCheck(true);
}

void FeedUpdater::setCanCheck(bool value)
{
    if (m_canCheck == value) return;
    m_canCheck = value;
    emit canCheckChanged(value);
}

void FeedUpdater::checkForUpdates()
{
    // False before start() and while a cycle runs.
    if (!m_canCheck) return;
    setCanCheck(false);
    const QUrl& feed = m_settings.feed;
    if (feed.isEmpty()) {
        abortCycle(UpdaterError::noFeedAddress, QStringLiteral("Aucune adresse de mises à jour n’est réglée."));
        return;
    }
    // Plain http passes this test so that the one below can refuse it with its own message.
    if (!feed.isValid() || (feed.scheme() != u"https" && feed.scheme() != u"http") || feed.host().isEmpty()) {
        abortCycle(UpdaterError::noFeedAddress, QStringLiteral("L’adresse des mises à jour n’est pas valide."));
        return;
    }
    // What the feed says is trusted (the release's address, its version): it comes over an authenticated link.
    const bool loopback = feed.host() == u"localhost" || QHostAddress(feed.host()).isLoopback();
    // Plain http needs both the setting and a loopback host; either one alone is refused. A host
    // name other than localhost does not parse as an address, so it does not count as loopback.
    if (feed.scheme() != u"https" && !(m_settings.plainHttpToLoopback && loopback)) {
        abortCycle(
            UpdaterError::noFeedAddress,
            QStringLiteral("L’adresse des mises à jour est refusée : seules les adresses https sont acceptées."));
        return;
    }

    QNetworkRequest request(feed);
    request.setMaximumRedirectsAllowed(m_settings.maxRedirects);
    // Never from https down to plain http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // A cached feed could hide a newer release.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Orvanel/%1").arg(m_settings.runningVersion));
    request.setRawHeader("Accept", "application/rss+xml, application/xml;q=0.9, text/xml;q=0.8");
    // Both are left over from the cycle before: a kept tooLarge or timedOut would make this fetch
    // fail even with a good answer.
    m_body.clear();
    m_stop = Stop::none;
    m_reply = m_network->get(request);
    // Refuses a body by its declared length before reading it. The length may be absent or wrong,
    // so received counts the bytes as well.
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] {
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > m_settings.maxFeedBytes) {
            m_stop = Stop::tooLarge;
            m_reply->abort();
        }
    });
    connect(m_reply, &QNetworkReply::readyRead, this, &FeedUpdater::received);
    connect(m_reply, &QNetworkReply::finished, this, &FeedUpdater::fetched);
    m_deadline->start(m_settings.timeout);
}

void FeedUpdater::received()
{
    // Reads one byte past the bound at most: enough to know the body is too large.
    m_body += m_reply->read(m_settings.maxFeedBytes + 1 - m_body.size());
    // With the default bound of 1048576, a body of exactly that size passes; the read above then
    // asks for one more byte, and if it comes the size is 1048577 and the fetch stops.
    if (m_body.size() > m_settings.maxFeedBytes) {
        m_stop = Stop::tooLarge;
        m_reply->abort();
    }
}

void FeedUpdater::fetched()
{
    m_deadline->stop();
    QNetworkReply* const reply = m_reply;
    // Must run before m_reply is cleared, since received reads through it. It can still set
    // tooLarge, which the tests below then see.
    if (m_stop == Stop::none && reply->error() == QNetworkReply::NoError) received();  // what is left unread
    // Cleared before anyone is told, because a listener to canCheckChanged may start the next
    // check, which stores its own reply here.
    m_reply = nullptr;
    // This runs inside the reply's own signal, so the deletion is deferred; the reply stays
    // readable for the rest of this method.
    reply->deleteLater();

    // 0 when no HTTP answer came at all, such as a refused connection; the status test below then
    // lets the general error speak.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QString failure;
    // The order goes from the most precise cause to the least. An aborted reply also carries a
    // cancellation error, and a 404 also sets a reply error; tested later, both would read as an
    // unreachable server.
    if (m_stop == Stop::tooLarge)
        failure = QStringLiteral("La réponse du serveur des mises à jour est trop volumineuse.");
    else if (m_stop == Stop::timedOut)
        failure = QStringLiteral("Le serveur des mises à jour n’a pas répondu à temps.");
    else if (reply->error() == QNetworkReply::TooManyRedirectsError)
        failure = QStringLiteral("Le serveur des mises à jour renvoie sans fin vers d’autres adresses.");
    else if (reply->error() == QNetworkReply::InsecureRedirectError)
        failure = QStringLiteral("Le serveur des mises à jour renvoie vers une adresse non sécurisée.");
    else if (status != 0 && (status < 200 || status > 299))
        failure = httpStatusReason(status);
    else if (reply->error() != QNetworkReply::NoError)
        failure = QStringLiteral("Le serveur des mises à jour est injoignable.");
    if (!failure.isEmpty()) {
        abortCycle(UpdaterError::feedDownloadFailed, failure);
        return;
    }

    auto parsed = UpdateFeed::parse(m_body);
    m_body.clear();
    if (const auto* defect = std::get_if<UpdateFeedDefect>(&parsed)) {
        abortCycle(UpdaterError::feedUnreadable, feedDefectReason(*defect));
        return;
    }
    const UpdateFeed& feed = std::get<UpdateFeed>(parsed);
    if (m_delegate) m_delegate->didFinishLoadingFeed(*this, feed);
    const UpdateFeedItem& newest = feed.newest();
    // An equal or older version in the feed falls through to "up to date".
    if (UpdateFeed::compareVersions(newest.version, m_settings.runningVersion) > 0) {
        endCycle(UpdateCheckOutcome::newerVersion(newest, m_settings.runningVersion));
        return;
    }
    // Does not go through abortCycle, which would show a failure: the delegate gets a code with an
    // empty reason, and the driver gets a normal outcome.
    if (m_delegate)
        m_delegate->didAbort(
            *this,
            {.domain = QString::fromLatin1(UpdaterError::kDomain), .code = UpdaterError::noUpdateFound, .reason = {}});
    endCycle(UpdateCheckOutcome::upToDate(m_settings.runningVersion));
}

void FeedUpdater::abortCycle(int code, const QString& reason)
{
    // The delegate may be null and is told before the driver; the driver is a reference and is
    // told in every case.
    if (m_delegate)
        m_delegate->didAbort(*this,
                             {.domain = QString::fromLatin1(UpdaterError::kDomain), .code = code, .reason = reason});
    endCycle(UpdateCheckOutcome::failed(reason));
}

void FeedUpdater::endCycle(const UpdateCheckOutcome& outcome)
{
    // The gate stays shut until show returns. Reopening it comes last, because a listener may
    // start the next cycle from within that signal.
    m_driver.show(outcome);
    setCanCheck(true);
}
