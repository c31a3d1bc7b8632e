#pragma once
// Reads an application's appcast feed (the RSS feed of the common self-update framework) and keeps the newest
// stable version it offers for the running system.
//
// A request is a plain HTTPS GET made on the feed thread (its own event loop, never the main thread): an address that
// is not https is refused without a request; no cookies, no credentials, redirects only to https addresses, given up
// after 8 s without data or 60 s in all however the data comes (both counted from when its connection starts, not
// from when it was queued), stopped as soon as 5,000,000 body bytes have come (no larger body is ever held). Each
// request that ends, whatever its outcome, enters one row in the ledger of outgoing connections (motive misesAJour),
// handed to the ledger's thread and not awaited. The body is parsed on a pool thread, a long one shared with up to
// three threads of its own.

#include "Proc/SystemRoots.h"

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>

class Clock;
class V5SortiesDeclarees;

namespace AppcastReader {

inline constexpr qsizetype kBodyLimitBytes = 5'000'000;  // a body this long or longer is not read
// A feed nests a few levels; one with an element deeper than this is not well formed for the reader.
inline constexpr int kMaxDepth = 64;
inline constexpr const char* kUserAgent = "Orvanel/1.0 (+https://orvanel.app)";

struct Settings {
    std::chrono::milliseconds transferTimeout{8'000};  // without any data for this long, the request fails
    std::chrono::milliseconds totalTimeout{60'000};    // this long after its connection started, the request fails
    const Clock* clock = nullptr;                      // measures it (outlives the request); null: the system clock
    QList<QSslCertificate> extraAuthorities;           // trusted besides the system's (a test's own server)
    V5SortiesDeclarees* ledger = nullptr;              // where rows go; null is the shared ledger
    SystemRoots roots;                                 // where the running system's version is read
};

// The newest stable version for a system of the given version ("major.minor.patch"; none when the platform cannot
// tell, in which case an item that demands a minimum system is dropped). Nothing when the body is not well-formed
// XML or nests deeper than kMaxDepth (whatever items came before the fault) or when no item survives the filters.
// Pure; any thread.
std::optional<QString> newestStableVersion(const QByteArray& body, const std::optional<QString>& systemVersion);

// How the body is read: cut at item start tags into at most `parts` parts of at least `minimumPartBytes` each, read
// at once on as many threads; each reader handed `pieceBytes` at a time. The result never depends on it.
struct Split {
    int parts = 4;
    qsizetype minimumPartBytes = 256 * 1024;
    qsizetype pieceBytes = 64 * 1024;
};
// Up to four parts, no more than the hardware has threads.
Split defaultSplit();

// The same with the split given; `partsRead`, when given, receives how many parts the body was read in (1: in one
// pass, as after any doubt about the parts).
std::optional<QString> newestStableVersion(const QByteArray& body, const std::optional<QString>& systemVersion,
                                           const Split& split, int* partsRead = nullptr);

using Completion = std::function<void(std::optional<QString>)>;

// Fetches and reads the feed. Returns at once; done runs exactly once, on a worker thread, with nothing for an address
// that is not https, after a failed request, a status outside 200-299, a body of kBodyLimitBytes or more, or an
// unreadable feed. Any thread.
void latestStableVersion(const QUrl& feed, Completion done, const Settings& settings = {});

using BodyCompletion = std::function<void(std::optional<QByteArray>)>;
// The same request for any small file (an update's control file): done runs exactly once, on a worker thread, with
// the whole body, or nothing where the feed would have failed.
void fetch(const QUrl& address, BodyCompletion done, const Settings& settings = {});

}  // namespace AppcastReader
