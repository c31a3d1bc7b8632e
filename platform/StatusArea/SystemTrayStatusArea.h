#pragma once
// The status area: our own StatusNotifierItem where a watcher with a host is registered on the session bus, else
// the XEmbed tray through Qt's system tray icon. It needs a QApplication (a Widgets class).

#include "StatusArea.h"

#include <QString>

class SystemTrayStatusArea final : public StatusArea {
public:
    bool available() const override;
    std::unique_ptr<StatusItem> createItem() override;

private:
    bool hoteSurLeBus() const;

    mutable QString m_proprietaireDuWatcher;  // the unique name last asked
    mutable bool m_hote = false;              // its answer
};
