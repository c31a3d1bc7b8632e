/*
 * Looks up a publisher's picture by reducing the identifier to a key, then trying the cache, the
 * table and the resource reader in that order. The reader and the cache live in one shared State,
 * which the Testing functions also reach.
 */
#include "PublisherLogo.h"

#include <QHash>

namespace PublisherLogo {
namespace {
struct State {
    std::function<QImage(const QString&)> read = [](const QString& resource) { return QImage(resource); };
    QHash<QString, std::optional<QImage>> cache;
};

State& state()
{
    static State s;
    return s;
}
}  // namespace

const std::vector<std::pair<QString, QString>>& known()
{
    static const std::vector<std::pair<QString, QString>> table{
        {QStringLiteral("com.adguard"), QStringLiteral("adguard")},
        {QStringLiteral("com.macpaw"), QStringLiteral("macpaw")},
        {QStringLiteral("com.nordvpn"), QStringLiteral("nordvpn")},
        {QStringLiteral("ch.protonvpn"), QStringLiteral("protonvpn")},
        {QStringLiteral("com.protonvpn"), QStringLiteral("protonvpn")},
        {QStringLiteral("com.obsproject"), QStringLiteral("obsstudio")},
        {QStringLiteral("io.tailscale"), QStringLiteral("tailscale")},
        {QStringLiteral("com.google"), QStringLiteral("google")},
        {QStringLiteral("com.cloudflare"), QStringLiteral("cloudflare")},
        {QStringLiteral("com.anthropic"), QStringLiteral("anthropic")},
        {QStringLiteral("com.setapp"), QStringLiteral("setapp")},
    };
    return table;
}

// "COM.Google.Chrome" gives "com.google", and ".foo" gives ".foo" since its empty first part
// counts; "google" alone gives nothing.
std::optional<QString> key(const std::optional<QString>& identifier)
{
    if (!identifier || identifier->isEmpty()) return std::nullopt;
    const QStringList components = identifier->split(u'.');  // empty components count
    if (components.size() < 2) return std::nullopt;
    return (components[0] + u'.' + components[1]).toLower();
}

std::optional<QImage> image(const std::optional<QString>& identifier)
{
    const std::optional<QString> prefix = key(identifier);
    if (!prefix) return std::nullopt;
    State& s = state();
    // A stored empty answer is returned here as well, so a key that failed once is not looked up
    // again.
    if (const auto it = s.cache.constFind(*prefix); it != s.cache.constEnd()) return *it;
    std::optional<QImage> answer;
    for (const auto& [rowKey, name] : known()) {
        if (rowKey != *prefix) continue;
        for (const QString& resource :
             {QStringLiteral(":/PublisherLogos/%1.png").arg(name), QStringLiteral(":/%1.png").arg(name)}) {
            if (QImage picture = s.read(resource); !picture.isNull()) {
                answer = std::move(picture);
                break;
            }
        }
        // Keys are unique in the table, so the search ends at the matching row even when neither
        // resource could be read.
        break;
    }
    // Keys without a row are stored too, so the cache can outgrow the table.
    s.cache.insert(*prefix, answer);
    return answer;
}

namespace Testing {
void reset(std::function<QImage(const QString&)> read)
{
    state().read = std::move(read);
    // Cached answers came from the former reader and would hide the new one. The new reader stays
    // in place until the next reset.
    state().cache.clear();
}
int cacheSize() { return int(state().cache.size()); }
}  // namespace Testing
}  // namespace PublisherLogo
