#pragma once
// The startup page's interface state, owned by the page's QML content: the selected and hovered rows, the
// registry's search and filters, the row or group whose consent sheet is open and whether the settings guide is.
// The presentation is built again from the model at every call, never stored. It runs the page's start task
// (load when needed, then the pending focus request), answers focus requests that arrive while the page is shown,
// and runs the confirmed gestures through the model. Main thread only.
//
// The page never clears `selectedID`: a stale id falls back to the first row and selects its row again if it
// comes back.

#include "Startup/Views/V5StartupFrame.h"
#include "Startup/Views/V5StartupPresentation.h"
#include "Startup/Views/V5StartupRegistry.h"
#include "Design/V5/State/V5ShellState.h"
#include "Startup/StartupViewModel.h"
#include "Desktop/SettingsPanes.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class V5StartupInterfaceState : public QObject {
    Q_OBJECT
    Q_PROPERTY(StartupViewModel* model READ model WRITE setModel NOTIFY inputsChanged)
    Q_PROPERTY(V5ShellState* shell READ shell WRITE setShell NOTIFY inputsChanged)
    Q_PROPERTY(bool expertMode READ expertMode NOTIFY expertModeChanged)
    // Empty while nothing is selected or hovered (ids are never empty).
    Q_PROPERTY(QString selectedID READ selectedIDText NOTIFY selectedIDChanged)
    Q_PROPERTY(QString hoveredID READ hoveredIDText NOTIFY hoveredIDChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    Q_PROPERTY(bool listFocused READ listFocused WRITE setListFocused NOTIFY listFocusedChanged)
    // "all" or a counsel's case name.
    Q_PROPERTY(QString filterTag READ filterTag WRITE setFilterTag NOTIFY filterChanged)
    // An origin's case name; empty for every origin.
    Q_PROPERTY(QString originFilterName READ originFilterName WRITE setOriginFilterName NOTIFY filterChanged)
    Q_PROPERTY(bool hasPendingToggle READ hasPendingToggle NOTIFY pendingToggleChanged)
    Q_PROPERTY(bool hasPendingBatch READ hasPendingBatch NOTIFY pendingBatchChanged)
    Q_PROPERTY(bool showingSettingsGuide READ showingSettingsGuide NOTIFY showingSettingsGuideChanged)
    // Whether this desktop has a panel for the guide's pane (its startup list, or the extensions pane for a kernel
    // module): the guide offers to open it only then.
    Q_PROPERTY(bool canOpenSettings READ canOpenSettings NOTIFY settingsOpenerChanged)
    Q_PROPERTY(QString pageContext READ pageContext NOTIFY pageChanged)

public:
    explicit V5StartupInterfaceState(QObject* parent = nullptr);

    StartupViewModel* model() const { return m_model; }
    void setModel(StartupViewModel* model);
    V5ShellState* shell() const { return m_shell; }
    void setShell(V5ShellState* shell);
    bool expertMode() const { return m_shell && m_shell->expertMode(); }

    // From the model's entries, first-scan flag and unreadable places; an empty unscanned page without a model.
    V5StartupPresentation presentation() const;
    // The shown row: the selected one, else the first. In the complete perspective only among the registry's
    // rows, so a filter or a search that shows no row shows no item; on the map among every row.
    std::optional<V5StartupRow> selection() const;
    QString pageContext() const { return presentation().pageContext(); }

    const std::optional<QString>& selectedID() const { return m_selectedID; }
    QString selectedIDText() const { return m_selectedID.value_or(QString()); }
    const std::optional<QString>& hoveredID() const { return m_hoveredID; }
    QString hoveredIDText() const { return m_hoveredID.value_or(QString()); }
    const QString& search() const { return m_search; }
    void setSearch(const QString& search);
    const V5StartupPresentation::Filter& filter() const { return m_filter; }
    void setFilter(const V5StartupPresentation::Filter& filter);
    const std::optional<V5StartupOrigin>& originFilter() const { return m_originFilter; }
    void setOriginFilter(std::optional<V5StartupOrigin> origin);
    QString filterTag() const;
    void setFilterTag(const QString& tag);  // anything else than "all" or a counsel changes nothing
    QString originFilterName() const { return m_originFilter ? toString(*m_originFilter) : QString(); }
    void setOriginFilterName(const QString& name);  // empty or unknown: every origin
    bool listFocused() const { return m_listFocused; }
    void setListFocused(bool focused);
    const std::optional<V5StartupRow>& pendingToggle() const { return m_pendingToggle; }
    bool hasPendingToggle() const { return m_pendingToggle.has_value(); }
    const std::optional<V5StartupCounsel>& pendingBatch() const { return m_pendingBatch; }
    bool hasPendingBatch() const { return m_pendingBatch.has_value(); }
    bool showingSettingsGuide() const { return m_showingSettingsGuide; }
    bool isShown() const { return m_isShown; }

    // The open sheets' texts; nothing while the sheet is closed.
    std::optional<V5StartupFrame::Sheet> toggleSheet() const;
    std::optional<V5StartupFrame::Sheet> batchSheet() const;
    // The row the settings guide talks about, when its advice needs the system settings.
    std::optional<V5StartupRow> guideRow() const;
    // The registry's rows for the current filter, origin and search.
    std::vector<V5StartupRow> registryRows() const;
    // The ids whose gesture is under way; empty without a model.
    QSet<QString> working() const;

    // How a system settings address is opened; true when something opened it. The desktop's settings panes when
    // not given.
    // `canOpen`: whether an address opens anything; absent: every address does.
    void setSettingsOpener(std::function<bool(const QString& address)> open,
                           std::function<bool(const QString& address)> canOpen = {});
    bool canOpenSettings() const;
    // The desktop whose settings the guide's steps name; the session's unless set.
    SettingsPanes::Desktop settingsDesktop() const { return m_settingsDesktop; }
    void setSettingsDesktop(SettingsPanes::Desktop desktop);
    // The pane the guide opens for its row.
    QString settingsAddress() const;

    // The page came on screen: asks the model to load when needed, then takes the pending focus request.
    Q_INVOKABLE void appear();
    // The page left the screen: focus requests wait for the next appearance.
    Q_INVOKABLE void disappear();

    Q_INVOKABLE void select(const QString& id);
    // The arrow keys of the registry: up and down move the selection within the registry's rows; true for the four
    // arrows (left and right do nothing), false for any other key.
    Q_INVOKABLE bool moveByKey(int key);
    // Starts a rescan, even while one runs.
    Q_INVOKABLE void reload();
    // Opens the guide's pane of the settings (settingsAddress); nothing when this desktop has none for it.
    Q_INVOKABLE void openExtensionSettings();
    // The pointer entered or left the mark of `id`.
    Q_INVOKABLE void enterMark(const QString& id);
    Q_INVOKABLE void leaveMark(const QString& id);

    // Opens the consent sheet for the row `id` of the presentation; an unknown id opens nothing.
    Q_INVOKABLE void askToggle(const QString& id);
    // Closes the sheet, then runs the gesture on the model's entry with the row's id as it is now; nothing more when
    // the entry has gone.
    Q_INVOKABLE void confirmToggle();
    Q_INVOKABLE void cancelToggle();
    // Opens the group sheet for a counsel (its case name); an unknown name opens nothing.
    Q_INVOKABLE void askBatch(const QString& counsel);
    void askBatch(V5StartupCounsel counsel);
    // Closes the sheet, then runs the gesture on every row of the counsel as the presentation has them now.
    Q_INVOKABLE void confirmBatch();
    Q_INVOKABLE void cancelBatch();
    Q_INVOKABLE void openSettingsGuide();
    // The guide's "Ouvrir les Paramètres": closes the guide, then opens its pane.
    Q_INVOKABLE void openSettingsFromGuide();
    Q_INVOKABLE void closeSettingsGuide();

signals:
    void inputsChanged();
    void settingsOpenerChanged();
    void expertModeChanged();
    void selectedIDChanged();
    void hoveredIDChanged();
    void searchChanged();
    void filterChanged();
    void listFocusedChanged();
    void pendingToggleChanged();
    void pendingBatchChanged();
    void showingSettingsGuideChanged();
    void keyMoved();     // an arrow key moved the selection: the registry brings it to the centre
    void pageChanged();  // the model changed: the presentation and everything drawn from it

private:
    void consumeFocusRequest();
    void setSelectedID(std::optional<QString> id);
    void setHoveredID(std::optional<QString> id);

    QPointer<StartupViewModel> m_model;
    QPointer<V5ShellState> m_shell;
    QList<QMetaObject::Connection> m_modelWatches;
    QList<QMetaObject::Connection> m_shellWatches;

    bool m_listFocused = false;
    std::optional<QString> m_selectedID;
    QString m_search;
    V5StartupPresentation::Filter m_filter = V5StartupPresentation::Filter::all();
    std::optional<V5StartupOrigin> m_originFilter;
    std::optional<V5StartupRow> m_pendingToggle;
    std::optional<V5StartupCounsel> m_pendingBatch;
    std::optional<QString> m_hoveredID;
    bool m_showingSettingsGuide = false;
    bool m_isShown = false;
    std::function<bool(const QString&)> m_openSettings;
    std::function<bool(const QString&)> m_canOpenSettings;
    SettingsPanes::Desktop m_settingsDesktop = SettingsPanes::Desktop::none;
};
