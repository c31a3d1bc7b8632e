#pragma once
// The second-generation settings page as one object per showing: the presentation rebuilt whenever an input it
// reads changes (the settings model, the engine, the notifier, the outgoing ledger, a stored setting, a feature
// switch), the page's interface state starting at its defaults, the layout widths and the reset's steps. Every
// decision is made here; QML only places the values. Main thread only.

#include "Settings/Views/V5SettingsPresentation.h"

#include <QObject>
#include <QString>

#include <functional>

class AIEngine;
class AlertNotifier;
class Defaults;
class SettingsViewModel;
class V5SortiesDeclarees;

class V5SettingsContent : public QObject {
    Q_OBJECT
    Q_PROPERTY(V5SettingsPresentation presentation READ presentation NOTIFY presentationChanged)
    Q_PROPERTY(QString pageContext READ pageContext NOTIFY presentationChanged)
    Q_PROPERTY(int themeRaw READ themeRaw WRITE setThemeRaw NOTIFY themeRawChanged)
    Q_PROPERTY(bool showingPermissions READ showingPermissions WRITE setShowingPermissions NOTIFY interfaceChanged)
    Q_PROPERTY(
        bool showingEngineDetails READ showingEngineDetails WRITE setShowingEngineDetails NOTIFY interfaceChanged)
    Q_PROPERTY(bool confirmingReset READ confirmingReset WRITE setConfirmingReset NOTIFY interfaceChanged)
    Q_PROPERTY(QString loginFailure READ loginFailure NOTIFY interfaceChanged)
    Q_PROPERTY(bool isSheetOpen READ isSheetOpen NOTIFY interfaceChanged)
    Q_PROPERTY(QString version READ version NOTIFY presentationChanged)

public:
    static constexpr double kGap = 16;
    static constexpr double kInset = 32;
    static constexpr double kSideBySideFrom = 860;

    struct Setup {
        SettingsViewModel* settings = nullptr;
        AIEngine* engine = nullptr;         // none: the engine's first state
        AlertNotifier* notifier = nullptr;  // none: not determined
        Defaults* defaults = nullptr;
        V5SortiesDeclarees* ledger = nullptr;  // observed for the local data card
        std::function<bool()> fullDiskAccess;  // none: the platform's answer
    };

    explicit V5SettingsContent(Setup setup, QObject* parent = nullptr);

    // C, the content width, and P, the width of the first row's two cards together; never negative.
    static double contentWidth(double width);
    static double pairWidth(double contentWidth);
    static bool sideBySide(double contentWidth) { return contentWidth >= kSideBySideFrom; }
    static QString pageContext(const V5SettingsPresentation& presentation);
    Q_INVOKABLE double contentWidthOf(double width) const { return contentWidth(width); }
    Q_INVOKABLE double pairWidthOf(double contentWidth) const { return pairWidth(contentWidth); }
    Q_INVOKABLE bool sideBySideAt(double contentWidth) const { return sideBySide(contentWidth); }

    const V5SettingsPresentation& presentation() const { return m_presentation; }
    QString pageContext() const { return pageContext(m_presentation); }
    // A fresh value, as the permissions sheet reads when it opens.
    V5SettingsPresentation build() const;
    QString version() const { return QStringLiteral("Orvanel ") + m_presentation.version; }

    int themeRaw() const;
    void setThemeRaw(int choice);
    bool showingPermissions() const { return m_showingPermissions; }
    void setShowingPermissions(bool on);
    bool showingEngineDetails() const { return m_showingEngineDetails; }
    void setShowingEngineDetails(bool on);
    bool confirmingReset() const { return m_confirmingReset; }
    void setConfirmingReset(bool on);
    QString loginFailure() const { return m_loginFailure; }
    bool isSheetOpen() const { return m_showingPermissions || m_showingEngineDetails || m_confirmingReset; }

    // Each showing: the login item re-read, the authorization refreshed, one measure of the own connections and
    // one of the model folders.
    Q_INVOKABLE void appear();
    // The reset's confirmation: reset, re-read the login item, close.
    Q_INVOKABLE void confirmReset();
    Q_INVOKABLE void cancelReset();
    // An alert channel switched by its row's id: stored; switched on while notifications were never asked, one
    // authorization request. An unknown id stores nothing. False when nothing was stored.
    Q_INVOKABLE bool setChannel(const QString& id, bool on);
    // The key of a channel's row; empty for an unknown id.
    static const char* channelKey(const QString& id);

signals:
    void presentationChanged();
    void themeRawChanged();
    void interfaceChanged();

private:
    void rebuild();
    void setFlag(bool& flag, bool on);

    Setup m_setup;
    V5SettingsPresentation m_presentation;
    bool m_showingPermissions = false;
    bool m_showingEngineDetails = false;
    bool m_confirmingReset = false;
    QString m_loginFailure;
};
