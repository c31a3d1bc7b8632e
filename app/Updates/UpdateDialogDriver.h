#pragma once
// Shows each check's outcome in the dialog window, one at a time (a new outcome replaces the dialog on screen).
// "Voir la nouvelle version" opens the release page in the browser and closes the dialog; nothing is downloaded.

#include "FeedUpdater.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

class QQmlEngine;

class UpdateDialogDriver : public QObject, public UpdateUserDriver {
    Q_OBJECT
public:
    explicit UpdateDialogDriver(QQmlEngine& engine, QObject* parent = nullptr);
    ~UpdateDialogDriver() override;

    void show(const UpdateCheckOutcome& outcome) override;

    // The dialog on screen, or null.
    QObject* dialog() const { return m_dialog; }

private slots:
    void openPage();
    void dismiss();

private:
    QQmlEngine& m_engine;
    QPointer<QObject> m_dialog;
    QUrl m_page;
};
