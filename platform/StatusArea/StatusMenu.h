#pragma once
// The menu of a status item as Qt's widgets draw it: one action per entry, in order, each doing its entry's action.
// Main thread only.

#include "StatusArea.h"

#include <QMenu>

#include <vector>

inline void fillStatusMenu(QMenu& menu, const std::vector<StatusMenuEntry>& entries)
{
    menu.clear();
    for (const StatusMenuEntry& entry : entries) {
        QAction* action = menu.addAction(entry.title);
        QObject::connect(action, &QAction::triggered, &menu, [run = entry.action] {
            if (run) run();
        });
    }
}
