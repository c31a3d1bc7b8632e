#pragma once
// Shows each check's outcome in the window's own sheet, one at a time (a new outcome replaces the one shown): the
// sheet binds to this object's texts while `isShown` is true. "Voir la nouvelle version" opens the release page in
// the browser and closes the sheet; nothing is downloaded. Main thread only.

#include "FeedUpdater.h"

#include <QObject>
#include <QString>
#include <QUrl>

class UpdateSheetDriver : public QObject, public UpdateUserDriver {
    Q_OBJECT
    Q_PROPERTY(bool isShown READ isShown NOTIFY outcomeChanged)
    Q_PROPERTY(QString title READ title NOTIFY outcomeChanged)
    Q_PROPERTY(QString heading READ heading NOTIFY outcomeChanged)
    Q_PROPERTY(QString message READ message NOTIFY outcomeChanged)
    Q_PROPERTY(QString notes READ notes NOTIFY outcomeChanged)
    Q_PROPERTY(QString openPageButton READ openPageButton NOTIFY outcomeChanged)
    Q_PROPERTY(QString closeButton READ closeButton NOTIFY outcomeChanged)
public:
    using QObject::QObject;

    void show(const UpdateCheckOutcome& outcome) override;

    bool isShown() const { return m_isShown; }
    QString title() const { return m_outcome.windowTitle; }  // what the sheet is, for assistive tools
    QString heading() const { return m_outcome.title; }
    QString message() const { return m_outcome.message; }
    QString notes() const { return m_outcome.notes; }
    QString openPageButton() const { return m_outcome.openPageButton; }
    QString closeButton() const { return m_outcome.closeButton; }

    // The release page in the browser (only an http(s) one the outcome carries), then the sheet closes.
    Q_INVOKABLE void openPage();
    // Closes the sheet ("Fermer", Escape); the texts stay until the next outcome.
    Q_INVOKABLE void dismiss();

signals:
    void outcomeChanged();

private:
    UpdateCheckOutcome m_outcome;
    bool m_isShown = false;
};
