#pragma once
// The thin layer the application sees of its updater: created once at start-up (the updater starts at once but
// checks nothing until asked), it publishes whether a check can start now. The application's command
// "Rechercher des mises à jour…" calls controller.checkForUpdates() and is enabled while canCheck is true.
// Lives on the main thread; canCheck is only written there.

#include "UpdaterController.h"
#include "UpdaterDelegate.h"

#include <QMetaObject>
#include <QObject>

#include <memory>

class UpdaterService : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool canCheck READ canCheck NOTIFY canCheckChanged)
    Q_PROPERTY(UpdaterController* controller READ controller CONSTANT)
    Q_PROPERTY(QString commandTitle READ commandTitle CONSTANT)
public:
    // userDriver outlives the service; ledger: where the feed fetches are entered, null for the shared ledger.
    UpdaterService(UpdaterSettings settings, UpdateUserDriver& userDriver, V5SortiesDeclarees* ledger = nullptr,
                   QObject* parent = nullptr);

    bool canCheck() const { return m_canCheck; }
    UpdaterController* controller() const { return m_controller.get(); }
    static QString commandTitle() { return QStringLiteral("Rechercher des mises à jour…"); }

signals:
    void canCheckChanged();

private:
    void setCanCheck(bool value);

    // In this order: the controller, which calls the delegate, goes first.
    std::unique_ptr<UpdaterDelegate> m_delegate;
    std::unique_ptr<UpdaterController> m_controller;
    QMetaObject::Connection m_observation;
    bool m_canCheck = false;
};
