/*
 * Turns the result of an update check into the complete set of French texts a window displays. The
 * three factories each fill the fields particular to their case and pass the value through
 * withFrame, which adds the title and close button common to them all. Fields a factory leaves out
 * keep their empty defaults, so a failed check carries no notes and no page.
 */
#include "UpdateCheckOutcome.h"

#include "UpdateFeed.h"

namespace {
UpdateCheckOutcome withFrame(UpdateCheckOutcome outcome)
{
    outcome.windowTitle = QStringLiteral("Mises à jour d’Orvanel");
    outcome.closeButton = QStringLiteral("Fermer");
    return outcome;
}
}  // namespace

UpdateCheckOutcome UpdateCheckOutcome::upToDate(const QString& runningVersion)
{
    return withFrame({.kind = Kind::upToDate,
                      .title = QStringLiteral("Orvanel est à jour"),
                      .message = QStringLiteral("La version %1 est la plus récente.").arg(runningVersion)});
}

UpdateCheckOutcome UpdateCheckOutcome::newerVersion(const UpdateFeedItem& item, const QString& runningVersion)
{
    // Both versions go into one arg call, which fills %1 and %2 in a single pass: a "%2" inside
    // displayVersion stays as text, where chained calls would replace it.
    return withFrame({.kind = Kind::newerVersion,
                      .title = QStringLiteral("Une nouvelle version d’Orvanel est disponible"),
                      .message = QStringLiteral("La version %1 est disponible. Vous utilisez la version %2.")
                                     .arg(item.displayVersion, runningVersion),
                      .notes = item.notes,
                      .page = item.page,
                      .openPageButton = item.page.isEmpty() ? QString() : QStringLiteral("Voir la nouvelle version")});
}

UpdateCheckOutcome UpdateCheckOutcome::failed(const QString& reason)
{
    return withFrame({.kind = Kind::failed,
                      .title = QStringLiteral("Impossible de rechercher les mises à jour"),
                      .message = reason});
}
