#pragma once
// The status area over Qt's system tray icon: StatusNotifierItem where a watcher is registered on the session
// bus, else the XEmbed tray. It needs a QApplication (a Widgets class).

#include "StatusArea.h"

class SystemTrayStatusArea final : public StatusArea {
public:
    bool available() const override;
    std::unique_ptr<StatusItem> createItem() override;
};
