#pragma once
// The application's own updater. It checks only when asked (never on a schedule), fetches the update feed once per
// check, bounded in size and time, compares the newest item's version with the running one and hands the outcome
// to its user driver. It downloads and runs nothing: installing a newer version stays the user's gesture.
//
// One check cycle, on the updater's thread:
//   checkForUpdates -> canCheck false -> fetch (redirects followed up to a limit, never to a less safe scheme)
//     -> feed read: delegate.didFinishLoadingFeed, then newer: outcome "newer"
//                                                    else: delegate.didAbort(code 1001), outcome "up to date"
//     -> fetch or read failed: delegate.didAbort(1000 or 2001), outcome "failed" with the reason
//   -> user driver shows the outcome -> canCheck true.
// Without a usable feed address the cycle aborts at once (code 2002) and nothing goes on the network.

#include "UpdateCheckOutcome.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <chrono>
#include <cstdint>

class Defaults;
class FeedUpdater;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;
struct UpdateFeed;

struct UpdaterSettings {
    static constexpr const char* kFeedKey = "orvanel.updates.feedURL";
    static constexpr const char* kDefaultHostKey = "orvanel.updates.defaultHost";
    static constexpr const char* kBuiltInDefaultHost = "orvanel.app";

    QUrl feed;            // empty: none configured
    QString defaultHost;  // recorded when the feed address has no host
    QString runningVersion;
    std::int64_t maxFeedBytes = 1 << 20;
    std::chrono::milliseconds timeout{15'000};  // the whole fetch, redirects included
    int maxRedirects = 5;
    // Plain http to this machine (127.0.0.1, ::1, localhost) for the tests' own servers; every other feed, and every
    // redirect, is https only. The settings never set it.
    bool plainHttpToLoopback = false;

    // The two settings from the standard suite (texts), over the built-in values: no feed address, this
    // program's version.
    static UpdaterSettings fromDefaults(const Defaults& defaults);
};

struct UpdaterError {
    static constexpr const char* kDomain = "OrvanelUpdaterErrorDomain";
    enum Code : int {
        feedUnreadable = 1000,
        noUpdateFound = 1001,
        feedDownloadFailed = 2001,
        noFeedAddress = 2002,
    };

    QString domain;
    int code = 0;
    QString reason;  // French, shown in the dialog
};

// Told about each cycle, on the updater's thread.
class FeedUpdaterDelegate {
public:
    virtual ~FeedUpdaterDelegate() = default;
    virtual void didFinishLoadingFeed(const FeedUpdater& updater, const UpdateFeed& feed) = 0;
    virtual void didAbort(const FeedUpdater& updater, const UpdaterError& error) = 0;
};

// Shows a cycle's outcome to the user.
class UpdateUserDriver {
public:
    virtual ~UpdateUserDriver() = default;
    virtual void show(const UpdateCheckOutcome& outcome) = 0;
};

class FeedUpdater : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool canCheck READ canCheck NOTIFY canCheckChanged)
public:
    // delegate and driver outlive the updater.
    FeedUpdater(UpdaterSettings settings, FeedUpdaterDelegate* delegate, UpdateUserDriver& driver,
                QObject* parent = nullptr);
    ~FeedUpdater() override;

    // Makes the updater ready; checks become possible. Starts no check.
    void start();
    bool canCheck() const { return m_canCheck; }
    QUrl feedURL() const { return m_settings.feed; }
    const UpdaterSettings& settings() const { return m_settings; }

    // Starts a cycle when one can start; does nothing otherwise.
    void checkForUpdates();

signals:
    void canCheckChanged(bool canCheck);

private:
    enum class Stop { none, tooLarge, timedOut };

    void setCanCheck(bool value);
    void received();
    void fetched();
    void abortCycle(int code, const QString& reason);
    void endCycle(const UpdateCheckOutcome& outcome);

    UpdaterSettings m_settings;
    FeedUpdaterDelegate* m_delegate;
    UpdateUserDriver& m_driver;
    QNetworkAccessManager* m_network;
    QTimer* m_deadline;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_body;
    Stop m_stop = Stop::none;
    bool m_started = false;
    bool m_canCheck = false;
};
