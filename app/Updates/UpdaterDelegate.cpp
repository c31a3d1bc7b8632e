/*
 * Translates the updater's callbacks into ledger entries, true for a loaded feed and false for a
 * failed fetch, with the host worked out from the settings.
 */
#include "UpdaterDelegate.h"

#include "Outgoing/V5SortiesDeclarees.h"

void UpdaterDelegate::didFinishLoadingFeed(const FeedUpdater& updater, const UpdateFeed&)
{
    V5SortiesDeclarees::declarer(V5MotifDeSortie::orvanel, hote(updater).toStdString(), true, m_ledger);
}

void UpdaterDelegate::didAbort(const FeedUpdater& updater, const UpdaterError& error)
{
    // The domain is tested first, because the codes below are only meaningful within it.
    if (error.domain != QLatin1String(UpdaterError::kDomain)) return;
    if (error.code == UpdaterError::noUpdateFound) return;
    if (error.code == UpdaterError::noFeedAddress) return;  // the check stopped before any request left
    V5SortiesDeclarees::declarer(V5MotifDeSortie::orvanel, hote(updater).toStdString(), false, m_ledger);
}

QString UpdaterDelegate::hote(const FeedUpdater& updater) { return hote(updater.settings()); }

QString UpdaterDelegate::hote(const UpdaterSettings& settings)
{
    // A valid address can still lack a host, as a relative one does, hence both tests.
    if (settings.feed.isValid() && !settings.feed.host().isEmpty()) return settings.feed.host();
    return settings.defaultHost;
}
