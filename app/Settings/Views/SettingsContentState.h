#pragma once
// One showing of the first-generation settings page: the stored settings it edits (read from the defaults at each
// reading, written at once, nothing written before a change), the showing's own state (the reset confirmation,
// the coming-soon notice, the learned-processes sheet and their count, the last refusal of the login item), its
// own settings model, the assistant engine's state line and the product site's links. Main thread only.

#include "AI/AIEngine.h"
#include "Clock.h"
#include "Settings/SettingsViewModel.h"
#include "Settings/Views/SettingsContentRules.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>

class Defaults;
class LearnedProcessesSheet;

class SettingsContentState : public QObject {
    Q_OBJECT
    Q_PROPERTY(int themeRaw READ themeRaw WRITE setThemeRaw NOTIFY settingsChanged)
    Q_PROPERTY(int expertIndex READ expertIndex WRITE setExpertIndex NOTIFY settingsChanged)
    Q_PROPERTY(bool menuBarIcon READ menuBarIcon WRITE setMenuBarIcon NOTIFY settingsChanged)
    Q_PROPERTY(bool floatingWidget READ floatingWidget WRITE setFloatingWidget NOTIFY settingsChanged)
    Q_PROPERTY(QString language READ language NOTIFY settingsChanged)
    Q_PROPERTY(int confirmLevel READ confirmLevel WRITE setConfirmLevel NOTIFY settingsChanged)
    Q_PROPERTY(bool aiSuggestions READ aiSuggestions WRITE setAiSuggestions NOTIFY settingsChanged)
    Q_PROPERTY(bool criticalAlerts READ criticalAlerts WRITE setCriticalAlerts NOTIFY settingsChanged)
    Q_PROPERTY(bool dailySummary READ dailySummary WRITE setDailySummary NOTIFY settingsChanged)
    Q_PROPERTY(int historyRange READ historyRange WRITE setHistoryRange NOTIFY settingsChanged)
    Q_PROPERTY(bool showResetConfirm READ showResetConfirm NOTIFY showResetConfirmChanged)
    Q_PROPERTY(QString launchError READ launchError NOTIFY launchErrorChanged)
    Q_PROPERTY(QString launchErrorLine READ launchErrorLine NOTIFY launchErrorChanged)
    Q_PROPERTY(bool hasLaunchError READ hasLaunchError NOTIFY launchErrorChanged)
    Q_PROPERTY(QString comingSoon READ comingSoon NOTIFY comingSoonChanged)
    Q_PROPERTY(bool hasComingSoon READ hasComingSoon NOTIFY comingSoonChanged)
    Q_PROPERTY(bool showLearned READ showLearned NOTIFY showLearnedChanged)
    Q_PROPERTY(int learnedCount READ learnedCount NOTIFY learnedCountChanged)
    Q_PROPERTY(QString learnedSentence READ learnedSentence NOTIFY learnedCountChanged)
    Q_PROPERTY(QString learnedButton READ learnedButton NOTIFY learnedCountChanged)
    Q_PROPERTY(bool isLaunchAtLoginEnabled READ isLaunchAtLoginEnabled NOTIFY launchAtLoginChanged)
    Q_PROPERTY(QString versionText READ versionText CONSTANT)
    Q_PROPERTY(QString stateDot READ stateDot NOTIFY engineStateChanged)
    Q_PROPERTY(QString stateText READ stateText NOTIFY engineStateChanged)
    Q_PROPERTY(QStringList stateTexts READ stateTexts CONSTANT)
    Q_PROPERTY(QString siteHost READ siteHost CONSTANT)
    Q_PROPERTY(QString updatesDescription READ updatesDescription CONSTANT)
    // What the ledger of outgoing connections holds: the privacy card's title and lead, the motives' chips
    // [{title, subtitle}] and the local chip's line.
    Q_PROPERTY(QString privacyTitle READ privacyTitle NOTIFY ledgerChanged)
    Q_PROPERTY(QString privacyLead READ privacyLead NOTIFY ledgerChanged)
    Q_PROPERTY(QVariantList flowChips READ flowChips NOTIFY ledgerChanged)
    Q_PROPERTY(QString localChip READ localChip NOTIFY ledgerChanged)

public:
    struct Sources {
        Defaults* defaults = nullptr;           // the standard settings; required
        SettingsViewModel::Setup model;         // the page's own settings model's; its defaults are `defaults`
        AIEngine* engine = nullptr;             // the window's; none: one that stays in its setup check
        QString site;                           // the product site's address
        std::function<void(const QUrl&)> open;  // hands an address to the default browser; none: the desktop's
        V5SortiesDeclarees* ledger = nullptr;   // absent: the shared ledger
        const Clock* clock = nullptr;           // absent: the system's
        // The application's own check for updates, whose outcome the window shows in its sheet; none: the link
        // does nothing.
        std::function<void()> checkForUpdates;
        QUrl updateFeed;  // the address that check reads; empty: none is set
    };

    // The notice "Voir la preuve" sets.
    static QString proofNotice();

    explicit SettingsContentState(Sources sources, QObject* parent = nullptr);
    ~SettingsContentState() override;

    int themeRaw() const;
    void setThemeRaw(int value);
    int expertIndex() const;
    void setExpertIndex(int index);
    bool menuBarIcon() const;
    void setMenuBarIcon(bool value);
    bool floatingWidget() const;
    void setFloatingWidget(bool value);
    QString language() const;
    int confirmLevel() const;
    void setConfirmLevel(int value);
    bool aiSuggestions() const;
    void setAiSuggestions(bool value);
    bool criticalAlerts() const;
    void setCriticalAlerts(bool value);
    bool dailySummary() const;
    void setDailySummary(bool value);
    int historyRange() const;
    void setHistoryRange(int value);

    bool showResetConfirm() const { return m_showResetConfirm; }
    QString launchError() const { return m_launchError; }
    QString launchErrorLine() const;
    bool hasLaunchError() const { return !m_launchError.isNull(); }
    QString comingSoon() const { return m_comingSoon; }
    bool hasComingSoon() const { return !m_comingSoon.isNull(); }
    bool showLearned() const { return m_showLearned; }
    int learnedCount() const { return m_learnedCount; }
    QString learnedSentence() const;
    QString learnedButton() const;
    bool isLaunchAtLoginEnabled() const;
    QString versionText() const;
    QString stateDot() const;
    QString stateText() const;
    static QStringList stateTexts() { return SettingsContentRules::stateTexts(); }
    QString siteHost() const;
    QString updatesDescription() const;
    SettingsViewModel& model();

    // The page is shown: the login item's status and the learned names are read again.
    Q_INVOKABLE void appear();
    // The switch: a refusal keeps the system's text and reads the status again; a success clears it.
    Q_INVOKABLE void setLaunchAtLogin(bool enabled);
    Q_INVOKABLE void askReset();
    // Either button of the reset confirmation; only `confirmed` resets.
    Q_INVOKABLE void answerReset(bool confirmed);
    Q_INVOKABLE void showProof();
    Q_INVOKABLE void closeComingSoon();
    Q_INVOKABLE void openLearned();
    // The sheet went away, by whatever means: the names are counted again.
    Q_INVOKABLE void learnedClosed();
    // A sheet over the standard settings, loaded, deleted with `owner`.
    Q_INVOKABLE LearnedProcessesSheet* makeSheet(QObject* owner);
    Q_INVOKABLE void reload();
    // "Vérifier les mises à jour": the application's own check, never a web page.
    Q_INVOKABLE void checkForUpdates();
    Q_INVOKABLE void openSite();
    // The arrangement for a page `width` wide: {grid, available, column, rows: [[{card, width, fill}]]}.
    Q_INVOKABLE static QVariantMap arrangement(double width);

    QString privacyTitle() const { return privacy().title; }
    QString privacyLead() const { return privacy().lead; }
    QVariantList flowChips() const;
    QString localChip() const { return privacy().localChip; }

signals:
    void settingsChanged();
    void showResetConfirmChanged();
    void launchErrorChanged();
    void comingSoonChanged();
    void showLearnedChanged();
    void learnedCountChanged();
    void launchAtLoginChanged();
    void engineStateChanged();
    void ledgerChanged();

private:
    SettingsContentRules::Privacy privacy() const;
    void refreshLearned();
    void setLaunchError(QString error);
    void open(const QString& address);

    Sources m_sources;
    std::unique_ptr<AIEngine> m_ownEngine;
    std::unique_ptr<SettingsViewModel> m_model;  // made when the page is first placed
    bool m_showResetConfirm = false;
    QString m_launchError;  // null: none
    QString m_comingSoon;   // null: none
    bool m_showLearned = false;
    int m_learnedCount = 0;
};
