#pragma once
// The second-generation Applications page: its interface state (selection, search, filter, sort, footprint
// family, the pending uninstall, the outcome text and the pending undo), the presentation rebuilt from the
// inventory and the probe on every read, the loads started when the page shows and on the changes it watches,
// the uninstall sheet's texts, the removal, and the five-second undo window with its banner.
// Everything about the applications comes from the model and the probe; nothing here keeps a copy of the list.
// The interface state lives as long as the page view: V5ApplicationsModels, which the window keeps for the whole
// run, makes a fresh page each time the Applications page is shown, owned by that view.
// Main thread only; time comes from the clock it is given, so tests step the undo window by hand.

#include "Applications/ApplicationsViewModel.h"
#include "Clock.h"
#include "Design/V5/Components/V5ConfirmationSheet.h"
#include "Applications/Views/V5ApplicationsPresentation.h"
#include "Applications/V5ApplicationsProbe.h"
#include "XPC/AgentConnection.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class V5ApplicationsContent : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by V5ApplicationsModels for each showing of the page")
    // What the view binds to; each is read again from the model and the probe.
    Q_PROPERTY(QString pageContext READ pageContext NOTIFY stateChanged)
    Q_PROPERTY(bool isSheetOpen READ isSheetOpen NOTIFY stateChanged)
    Q_PROPERTY(QVariantMap sheet READ sheetForView NOTIFY stateChanged)
    Q_PROPERTY(bool isUndoShown READ isUndoShown NOTIFY stateChanged)
    Q_PROPERTY(QString undoHeadline READ undoHeadline NOTIFY stateChanged)
    Q_PROPERTY(QString undoDetail READ undoDetail NOTIFY stateChanged)
    Q_PROPERTY(QString undoID READ undoID NOTIFY stateChanged)
    Q_PROPERTY(bool offersUndo READ offersUndo NOTIFY stateChanged)
    Q_PROPERTY(QString undoLabel READ undoLabel NOTIFY undoSecondsChanged)
    Q_PROPERTY(QString report READ reportText NOTIFY stateChanged)
    // Changes with every change of the page, its model or its probe: what calls actionsFor() or footprintFor()
    // from a binding reads it to be evaluated again.
    Q_PROPERTY(int revision READ revision NOTIFY stateChanged)
    Q_PROPERTY(QVariantMap inspector READ inspectorForView NOTIFY stateChanged)

public:
    // What the uninstall sheet shows for one verdict, rebuilt from the probe's current profile at each drawing.
    struct Sheet {
        struct Line {
            V5FootprintFamily family = V5FootprintFamily::application;
            QString label;   // "Application", "Fichiers de support", "Caches et reliquats"
            QString places;  // "· 2 emplacements"; empty for 0 places
            QString size;    // "12 Mo"
            friend bool operator==(const Line&, const Line&) = default;
        };
        V5ConfirmationSheet sheet;
        QString summary;
        std::vector<Line> lines;
        bool isComplete = false;
        QString note;  // only while the footprint is incomplete
    };

    static constexpr double kGap = 16;
    static constexpr double kInset = 32;
    static constexpr std::int64_t kUndoSeconds = 5;

    // Shows a file selected in the desktop's file manager.
    using Reveal = std::function<void(const QString& path)>;

    // `home`: the user's home folder, for the removal rule. `connection` may be null (the local scan alone).
    V5ApplicationsContent(ApplicationsViewModel& model, V5ApplicationsProbe& probe, const Clock& clock, QString home,
                          AgentConnection* connection = nullptr, Reveal reveal = {}, QObject* parent = nullptr);
    // A page left with its undo window open closes that window as "Fermer" would.
    ~V5ApplicationsContent() override;

    // Interface state, public like the fields of a view value; setters that matter to the loads are below.
    bool listeFocalisee = false;
    V5FootprintFamily selectedFamily = V5FootprintFamily::application;
    QString search;
    V5ApplicationsPresentation::Filter filter = V5ApplicationsPresentation::Filter::all;
    V5ApplicationsPresentation::Sort sort = V5ApplicationsPresentation::Sort::priority;
    std::optional<V5AppVerdict> pendingUninstall;
    std::optional<QString> report;
    bool reduceMotion = false;

    const std::optional<QString>& selectedID() const { return m_selectedID; }
    // Profiles the newly selected application; an unchanged id starts nothing.
    void setSelectedID(std::optional<QString> id);
    const std::optional<V5ApplicationsUndo>& pendingUndo() const { return m_pendingUndo; }

    std::vector<V5AppRow> rows() const;
    // True once a load or refresh of this run published a list, even an empty one, or while the list is not
    // empty: an inventory with nothing in it must not keep every region loading.
    bool hasScanned() const;
    V5ApplicationsPresentation presentation() const;
    std::optional<V5AppVerdict> selection(const V5ApplicationsPresentation& presentation) const;
    void scanProfile(const QString& id);
    ApplicationsViewModel& model() const { return m_model; }
    V5ApplicationsProbe& probe() const { return m_probe; }
    // The workbench's rescan: a full reload of the inventory with the page's agent client.
    void reload() { m_model.load(m_connection.data()); }

    // The page came on screen: the load, the update sweep, the first application's profile, the startup park.
    Q_INVOKABLE void appear();
    // The desktop application became active again.
    void becameActive();

    QString pageContext() const { return presentation().pageContext(); }
    bool isSheetOpen() const { return pendingUninstall.has_value(); }
    // The open sheet's texts: title, subject, consequence, confirmLabel, isDestructive, summary, note and lines
    // (each with label, places and size); empty while no sheet is open.
    QVariantMap sheetForView() const;
    bool isUndoShown() const { return m_pendingUndo.has_value(); }
    QString undoHeadline() const { return m_pendingUndo ? m_pendingUndo->headline() : QString(); }
    QString undoDetail() const { return m_pendingUndo ? m_pendingUndo->detail() : QString(); }
    QString undoID() const { return m_pendingUndo ? m_pendingUndo->id.toString() : QString(); }
    QString reportText() const { return report.value_or(QString()); }

    // --- inspector, footprint and gestures
    int revision() const { return m_revision; }
    // The verdict of the application `id` in the current presentation, whatever the registry shows.
    std::optional<V5AppVerdict> verdictFor(const QString& id) const;
    // The probe's profile of the row, or its provisional one while it is not measured.
    V5AppProfile profileOf(const V5AppRow& row) const;
    // The inspector of the current selection: card ("loading", "empty" or "selected"), heading, loadingText,
    // emptyTitle, emptyMessage; for a selection also id, name, path, standingLine, totalValue, totalUnit,
    // totalCaption, layers ({label, size}), note (empty once measured), facts ({label, value}) and report.
    QVariantMap inspectorForView() const;
    // The gesture block of `id`: path, updateLine, updateShown, updateEnabled, updateLabel, revealLabel,
    // prepareLabel, uninstallShown, uninstallEnabled;
    // empty for an application no longer listed.
    Q_INVOKABLE QVariantMap actionsFor(const QString& id) const;
    // The footprint stack and readout of `id`: name, path, versionLine, plates ({family, label, value, unit,
    // isSelected, accessibilityLabel}), note, and readout ({family, kicker, value, unit, description, totalLine,
    // reason}); empty for an application no longer listed.
    Q_INVOKABLE QVariantMap footprintFor(const QString& id) const;
    // "Révéler dans le gestionnaire de fichiers": the path goes to the desktop's file manager unchanged, even when it
    // is gone.
    Q_INVOKABLE void reveal(const QString& path) const;
    // "Préparer la désinstallation…": clears the report, asks the probe for the profile, then opens the sheet.
    Q_INVOKABLE void prepareUninstall(const QString& id);
    // Applies the available update of `id` where it has a path (flatpak, or the software centre).
    Q_INVOKABLE void applyUpdate(const QString& id);
    // A family plate was chosen ("application", "support" or "caches").
    Q_INVOKABLE void chooseFamily(const QString& family);

    // --- uninstall and undo
    Sheet uninstallSheet(const V5AppVerdict& verdict) const;
    // The sheet's confirm button or Return: removes only when the sheet, as drawn now, is complete.
    Q_INVOKABLE void confirmSheet();
    // "Annuler", Escape or any dismissal.
    Q_INVOKABLE void cancelSheet();
    void performUninstall(const V5AppVerdict& verdict);
    void armUndo(const AppUninstallReceipt& receipt, const QString& name);
    // Seconds left in the undo window: 5 minus the whole seconds elapsed, never below 0.
    std::int64_t undoSecondsLeft() const;
    bool offersUndo() const;    // reversible, and at least one move
    QString undoLabel() const;  // "Annuler · 4 s"
    Q_INVOKABLE void undo();
    Q_INVOKABLE void closeUndo();  // "Fermer"

    static QString familyLabel(V5FootprintFamily family);
    static QString refusedReport(const QString& name);
    static QString removedReport(const QString& name);
    static QString restoredReport(const QString& name, std::int64_t restored, std::int64_t total);
    static V5DynColor noteColour();
    // The note's colour in the appearance asked.
    Q_INVOKABLE static QColor noteColor(bool isDark);

signals:
    void stateChanged();        // any interface field above changed
    void undoSecondsChanged();  // once a second while the banner shows

private:
    void watchFirstToDecide();
    void scheduleUndoTick(QUuid id, std::int64_t second);

    ApplicationsViewModel& m_model;
    V5ApplicationsProbe& m_probe;
    const Clock& m_clock;
    QString m_home;
    QPointer<AgentConnection> m_connection;
    Reveal m_reveal;

    std::optional<QString> m_selectedID;
    std::optional<V5ApplicationsUndo> m_pendingUndo;
    std::chrono::steady_clock::time_point m_undoStartedSteady;

    int m_revision = 0;
    bool m_shown = false;
    std::size_t m_lastCount = 0;
    std::optional<QString> m_lastFirstToDecide;
};

// What the window keeps for the whole run for the Applications page: the store's inventory model and probe, and
// what each page made over them needs. The page view asks it for a page of its own when it is created.
class V5ApplicationsModels : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application entry over the store's models")
public:
    struct Setup {
        ApplicationsViewModel* model = nullptr;  // required
        V5ApplicationsProbe* probe = nullptr;    // required
        const Clock* clock = &systemClock();
        QString home;                           // the user's home folder
        AgentConnection* connection = nullptr;  // absent: the local scan alone
        V5ApplicationsContent::Reveal reveal;   // absent: revealing does nothing
    };

    explicit V5ApplicationsModels(Setup setup, QObject* parent = nullptr);

    // A page with every interface field at its initial value, deleted with `owner` (the view that shows it).
    Q_INVOKABLE V5ApplicationsContent* makePage(QObject* owner) const;

    ApplicationsViewModel& model() const { return *m_setup.model; }
    V5ApplicationsProbe& probe() const { return *m_setup.probe; }

private:
    Setup m_setup;
};
