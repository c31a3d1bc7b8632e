#pragma once
// What a check for updates tells the user, in French: the running version is the newest, a newer one exists
// (its notes, and its page to open in the browser), or the check could not be made, and why. Built by pure
// functions; the dialog only places these texts.

#include <QString>
#include <QUrl>

struct UpdateFeedItem;

struct UpdateCheckOutcome {
    enum class Kind { upToDate, newerVersion, failed };

    Kind kind = Kind::failed;
    QString windowTitle;
    QString title;
    QString message;
    QString notes;           // plain text, empty when there is none
    QUrl page;               // http(s) only; empty when there is nothing to open
    QString openPageButton;  // empty when there is no page
    QString closeButton;

    static UpdateCheckOutcome upToDate(const QString& runningVersion);
    static UpdateCheckOutcome newerVersion(const UpdateFeedItem& item, const QString& runningVersion);
    static UpdateCheckOutcome failed(const QString& reason);

    friend bool operator==(const UpdateCheckOutcome&, const UpdateCheckOutcome&) = default;
};
