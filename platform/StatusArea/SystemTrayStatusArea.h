#pragma once
// The status area: our own StatusNotifierItem where a watcher with a host is registered on the session bus, else
// the XEmbed tray through Qt's system tray icon. It needs a QApplication (a Widgets class). A host's arrival is
// watched on the session bus (the watcher's name, its host registrations) and on the X display (the owner of the
// tray's selection, through the XFixes extension).

#include "StatusArea.h"

#include <QString>

class SystemTrayStatusArea final : public StatusArea {
public:
    bool available() const override;
    std::unique_ptr<StatusItem> createItem() override;
    std::unique_ptr<QObject> guetterUnHote(std::function<void()> arrivee) override;

    // The watcher's answer is kept per owner; a host that registers later makes it worth asking again.
    void oublierLHote() const { m_proprietaireDuWatcher.clear(); }

private:
    bool hoteSurLeBus() const;

    mutable QString m_proprietaireDuWatcher;  // the unique name last asked
    mutable bool m_hote = false;              // its answer
};
