#pragma once
// The first-generation process page as its QML binds to it: the page state made once per window, everything the
// page shows as one map (rebuilt on every change the state or the model reports), and the page's gestures.

#include "Processes/Views/ProcessLumenoState.h"

#include <QObject>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <functional>
#include <memory>

class ProcessLumenoHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the window")
    Q_PROPERTY(QVariantMap page READ page NOTIFY pageChanged)

public:
    struct Setup {
        ProcessLumenoState::Setup state;
        // Shows a file selected in the file manager (its folder otherwise); absent: "Révéler" does nothing.
        std::function<void(const QString& path)> reveal;
        QString home;  // the user's home folder, written "~" in paths
    };
    // What a window's page reads: this desktop's launcher, the window's motion setting, the user's home.
    static Setup forWindow(ProcessViewModel* model, Defaults* defaults, const Clock* clock, AISurfaceRegistry* surfaces,
                           LightenSources sources, std::function<void(const QString& path)> reveal);
    explicit ProcessLumenoHost(Setup setup, QObject* parent = nullptr);
    ~ProcessLumenoHost() override;

    QVariantMap page() const { return m_page; }
    ProcessLumenoState& state() { return *m_state; }

    Q_INVOKABLE void appear();
    Q_INVOKABLE void setPageWidth(double width);
    Q_INVOKABLE void refreeze();
    Q_INVOKABLE void setExpertMode(bool expert);
    Q_INVOKABLE void chooseFamily(const QString& family);
    Q_INVOKABLE void enterTile(const QString& family);
    Q_INVOKABLE void leaveTile(const QString& family);
    Q_INVOKABLE void showDormant();
    Q_INVOKABLE void setQuery(const QString& query);
    Q_INVOKABLE void selectRow(const QString& id);
    Q_INVOKABLE void tapRow(const QString& id);
    Q_INVOKABLE void enterRow(const QString& id);
    Q_INVOKABLE void leaveRow(const QString& id);
    Q_INVOKABLE void toggleTick(const QString& id);
    Q_INVOKABLE void requestQuit(const QString& id);
    Q_INVOKABLE void togglePin(const QString& id);
    Q_INVOKABLE void relaunch(const QString& id);
    Q_INVOKABLE void markNormal(const QString& id);
    Q_INVOKABLE void noteNormal(const QString& id);
    Q_INVOKABLE void reveal(const QString& path);
    Q_INVOKABLE void runScan();
    Q_INVOKABLE void uncheckAll();
    Q_INVOKABLE void chooseBulkClose();
    Q_INVOKABLE void confirmBulkClose();
    Q_INVOKABLE void cancelBulkClose();
    Q_INVOKABLE void closeSelected(const QStringList& ids);
    Q_INVOKABLE void dismissResults();
    Q_INVOKABLE void askForce();
    Q_INVOKABLE void confirmForce();
    Q_INVOKABLE void cancelForce();
    Q_INVOKABLE void dismissReport();
    Q_INVOKABLE void cancelQuit();
    Q_INVOKABLE void confirmQuit();

signals:
    void pageChanged();

private:
    void rebuild();
    std::optional<ProcessGroup> groupByID(const QString& id) const;
    QVariantMap rowOf(const ProcessGroup& group) const;

    Setup m_setup;
    std::unique_ptr<ProcessLumenoState> m_state;
    QVariantMap m_page;
    bool m_rebuildPosted = false;
};
