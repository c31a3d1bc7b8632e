#pragma once
// Small pictures of software publishers for startup items without an application of their own, chosen by the
// first two components of a reverse-domain identifier ("io.tailscale.ipn" -> "io.tailscale"). The pictures are
// the program's own monogram tiles (resources ":/PublisherLogos/<name>.png", else ":/<name>.png"). The cache
// records pictures and misses per key, so each file is read at most once per run. Main thread only.

#include <QImage>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace PublisherLogo {
// The 11 rows of the table: key -> picture name ("ch.protonvpn" and "com.protonvpn" share "protonvpn").
const std::vector<std::pair<QString, QString>>& known();

// The cache key: the first two components, lower-cased; nothing for an absent or empty identifier or one
// without a dot.
std::optional<QString> key(const std::optional<QString>& identifier);

// The publisher's picture; nothing without a key, a row, or a readable picture in either place.
std::optional<QImage> image(const std::optional<QString>& identifier);

namespace Testing {
// Empties the cache and reads pictures with `read` (a resource path -> image, null when unreadable).
void reset(std::function<QImage(const QString& resource)> read);
int cacheSize();
}  // namespace Testing
}  // namespace PublisherLogo
