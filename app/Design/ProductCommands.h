#pragma once
// The commands that end the application, named the same on every surface that offers them: the window's menu, the
// tray item's menu and its popover.

#include <QString>

namespace ProductCommands {

inline QString quitTitle() { return QStringLiteral("Quitter Orvanel"); }

}  // namespace ProductCommands
