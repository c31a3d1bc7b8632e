#pragma once
// Enters every fetch of the application's own update feed in the ledger of outgoing connections: motive
// "orvanel", the feed's host, and whether the fetch succeeded. A check that merely finds no newer version adds no
// failure, nor does one stopped for want of a usable feed address (nothing went out); errors of other domains are
// not recorded. The callbacks may come from any thread: the host is taken at
// once and the ledger appends later on its own thread.

#include "FeedUpdater.h"

class V5SortiesDeclarees;

class UpdaterDelegate final : public FeedUpdaterDelegate {
public:
    // ledger: where entries go, outliving the delegate; null is the shared ledger.
    explicit UpdaterDelegate(V5SortiesDeclarees* ledger = nullptr) : m_ledger(ledger) {}

    void didFinishLoadingFeed(const FeedUpdater& updater, const UpdateFeed& feed) override;
    void didAbort(const FeedUpdater& updater, const UpdaterError& error) override;

    // The feed address's host, or the default update host when the address has none.
    static QString hote(const FeedUpdater& updater);
    static QString hote(const UpdaterSettings& settings);

private:
    V5SortiesDeclarees* m_ledger;
};
