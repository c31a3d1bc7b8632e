#include "AppUpdate.h"

#include "Bundles/BundleInfo.h"
#include "VersionComparator.h"

#include <QThreadPool>

#include <filesystem>
#include <system_error>

namespace AppUpdate {

namespace {

std::filesystem::path pathOf(const QString& text) { return std::filesystem::path(text.toStdString()); }

// The bundle's own version at check time: its short version when that is a text (an empty text included), else
// its build version when that is a text.
std::optional<QString> freshInstalledVersion(const std::filesystem::path& bundle)
{
    const std::optional<BundleInfo> info = BundleInfo::open(bundle);
    if (!info) return std::nullopt;
    if (const auto version = info->string("CFBundleShortVersionString")) return QString::fromStdString(*version);
    if (const auto version = info->string("CFBundleVersion")) return QString::fromStdString(*version);
    return std::nullopt;
}

// The declared feed, trimmed, when it parses as a URL written with the scheme "https" exactly (no fallback to
// plain HTTP; "HTTPS" is refused, as QUrl would quietly lower-case it).
std::optional<QUrl> feedURL(const std::filesystem::path& bundle)
{
    const std::optional<BundleInfo> info = BundleInfo::open(bundle);
    if (!info) return std::nullopt;
    const auto declared = info->string("SUFeedURL");
    if (!declared) return std::nullopt;
    const QString text = QString::fromStdString(*declared).trimmed();
    if (!text.startsWith(u"https:")) return std::nullopt;
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != u"https") return std::nullopt;
    return url;
}

}  // namespace

void check(const QString& appPath, const QString& installedVersion, Completion done,
           const AppcastReader::Settings& settings)
{
    // Reading the bundle touches the disk: never on the caller's (possibly the main) thread.
    QThreadPool::globalInstance()->start([appPath, installedVersion, done = std::move(done), settings] {
        const std::filesystem::path bundle = pathOf(appPath);
        const QString installed = freshInstalledVersion(bundle).value_or(installedVersion);
        std::error_code ignored;
        if (std::filesystem::exists(bundle / "Contents/_MASReceipt/receipt", ignored)) {
            done(State::appStore());  // before the feed: an App Store copy updates from the store
            return;
        }
        const std::optional<QUrl> feed = feedURL(bundle);
        if (!feed) {
            done(State::unknown());
            return;
        }
        AppcastReader::latestStableVersion(
            *feed,
            [done, installed](std::optional<QString> newest) {
                if (!newest)
                    done(State::unknown());
                else if (VersionComparator::compare(*newest, installed) == VersionComparator::Order::descending)
                    done(State::available(*newest));
                else
                    done(State::upToDate());
            },
            settings);
    });
}

}  // namespace AppUpdate
