#pragma once
// The second-generation settings page as one object per showing: the presentation rebuilt whenever an input it
// reads changes (the settings model, the engine, the notifier, the outgoing ledger, a stored setting, a feature
// switch), the page's interface state starting at its defaults, the layout widths and the reset's steps. Every
// decision is made here; QML only places the values. Main thread only.

#include "Settings/Views/V5SettingsNotchGroup.h"
#include "Settings/Views/V5SettingsPresentation.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

class AIEngine;
class AlertNotifier;
class Clock;
class Defaults;
class SettingsPanes;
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
    Q_PROPERTY(V5SettingsNotchGroup* notch READ notch CONSTANT)
    Q_PROPERTY(QVariantList surfaces READ surfaces NOTIFY presentationChanged)
    Q_PROPERTY(QVariantList residents READ residents NOTIFY presentationChanged)
    Q_PROPERTY(bool residentsEnabled READ residentsEnabled NOTIFY presentationChanged)
    Q_PROPERTY(QVariantList behaviour READ behaviour NOTIFY presentationChanged)
    Q_PROPERTY(QString globalShortcut READ globalShortcut NOTIFY presentationChanged)
    Q_PROPERTY(QString permissionsTitle READ permissionsTitle NOTIFY presentationChanged)
    Q_PROPERTY(QString permissionsDetail READ permissionsDetail NOTIFY presentationChanged)
    Q_PROPERTY(bool permissionsComplete READ permissionsComplete NOTIFY presentationChanged)
    Q_PROPERTY(QVariantList permissionRows READ permissionRows NOTIFY presentationChanged)
    Q_PROPERTY(bool isRequesting READ isRequesting NOTIFY isRequestingChanged)
    Q_PROPERTY(QVariantList alertChannels READ alertChannels NOTIFY presentationChanged)
    Q_PROPERTY(QString proofValue READ proofValue NOTIFY presentationChanged)
    Q_PROPERTY(QString proofLabel READ proofLabel NOTIFY presentationChanged)
    Q_PROPERTY(QString ledgerSentence READ ledgerSentence NOTIFY ledgerChanged)
    Q_PROPERTY(QStringList retentionOptions READ retentionOptions CONSTANT)
    Q_PROPERTY(int retentionSelection READ retentionSelection NOTIFY retentionChanged)
    Q_PROPERTY(QVariantMap engineBlock READ engineBlock NOTIFY presentationChanged)
    Q_PROPERTY(QString modelLine READ modelLine CONSTANT)
    Q_PROPERTY(QString engineSheetTitle READ engineSheetTitle CONSTANT)
    Q_PROPERTY(QString engineSheetBody READ engineSheetBody CONSTANT)
    Q_PROPERTY(QString engineSheetReads READ engineSheetReads CONSTANT)
    Q_PROPERTY(double temperatureThreshold READ temperatureThreshold NOTIFY presentationChanged)
    Q_PROPERTY(double diskFreeThreshold READ diskFreeThreshold NOTIFY presentationChanged)
    Q_PROPERTY(QVariantList temperatureOptions READ temperatureOptions CONSTANT)
    Q_PROPERTY(QVariantList diskFreeOptions READ diskFreeOptions CONSTANT)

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
        const SettingsPanes* panes = nullptr;  // none: the running desktop's settings
        const Clock* clock = nullptr;          // none: the system's; the ledger's "today", the sound previews
        // The notch group's screens, captures facility, sound preview and folder opener (see its Setup).
        std::function<std::vector<V5SettingsNotch::SortieDEcran>()> screens;
        std::optional<bool> captureExclusion;
        std::function<void(V5SonDeFin)> preview;
        std::function<void(const QString&)> openFolder;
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
    V5SettingsNotchGroup* notch() const { return m_notch; }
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

    // The channel tiles ({id, title, detail, isOn}), in the presentation's order.
    QVariantList alertChannels() const;
    // The stored thresholds as they are: a value outside the choices selects no option.
    double temperatureThreshold() const { return m_presentation.temperatureThresholdC; }
    double diskFreeThreshold() const { return m_presentation.diskFreeThresholdPercent; }
    // The thresholds' choices as segment options ({tag, label}), and their writes: the value as chosen, at once.
    static QVariantList temperatureOptions();
    static QVariantList diskFreeOptions();
    Q_INVOKABLE void setTemperatureThreshold(double celsius);
    Q_INVOKABLE void setDiskFreeThreshold(double percent);

    // The local data card: the connection proof, the ledger's sentence at the clock's now (read afresh at each
    // redraw), the retention's options and the one a stored index selects (-1: none), its write, and the engine
    // block ({status, badge, showsBar, progress, detail, sizeMeasured, sizeValue, sizeUnit}).
    QString proofValue() const { return m_presentation.privacyProof().value; }
    QString proofLabel() const { return m_presentation.privacyProof().label; }
    QString ledgerSentence() const;
    static QStringList retentionOptions();
    int retentionSelection() const;
    Q_INVOKABLE void setRetention(int index);
    QVariantMap engineBlock() const;
    static QString modelLine();
    static QString engineSheetTitle();
    static QString engineSheetBody();
    static QString engineSheetReads();

    // The presence card: the surface tiles and behaviour rows ({id, title, detail, isOn, icon, soon, acts,
    // opacity}), the resident checkboxes ({id, title, isOn}), usable while the menu bar's icon is on; the columns
    // ({inner, left, right, sideBySide}) and the tiles' width for a card width.
    QVariantList surfaces() const;
    QVariantList residents() const;
    bool residentsEnabled() const;
    QVariantList behaviour() const;
    QString globalShortcut() const { return m_presentation.globalShortcut; }
    Q_INVOKABLE QVariantMap presenceColumns(double cardWidth) const;
    Q_INVOKABLE double surfaceTileWidth(double columnWidth) const;
    // A surface switched by id (an unknown, dormant or suspended one stores nothing); false when nothing was stored.
    Q_INVOKABLE bool setSurface(const QString& id, bool on);
    // A resident measure by id; an unknown id stores nothing.
    Q_INVOKABLE bool setResident(const QString& id, bool on);
    // Through the settings model: a success clears the failure line; a refusal re-reads the login item (on only
    // when enabled) and shows the system's text.
    Q_INVOKABLE void setLaunchAtLogin(bool on);

    // The permissions' summary row and the sheet's rows ({id, title, detail, granted, action, actionLabel}, action
    // "request", "open" or "" for none).
    QString permissionsTitle() const;
    QString permissionsDetail() const;
    bool permissionsComplete() const;
    QVariantList permissionRows() const;
    bool isRequesting() const;
    // The one action of a row by its id, decided from the current standing; nothing for a granted or unknown id.
    Q_INVOKABLE void permissionAction(const QString& id);
    // Opens the settings pane of a permission id; false when this desktop has none (nothing is started).
    Q_INVOKABLE bool openSystemSettings(const QString& id) const;

signals:
    void presentationChanged();
    void themeRawChanged();
    void interfaceChanged();
    void isRequestingChanged();
    void ledgerChanged();
    void retentionChanged();

private:
    void rebuild();
    void setFlag(bool& flag, bool on);

    Setup m_setup;
    V5SettingsNotchGroup* m_notch = nullptr;
    V5SettingsPresentation m_presentation;
    bool m_showingPermissions = false;
    bool m_showingEngineDetails = false;
    bool m_confirmingReset = false;
    QString m_loginFailure;
};
