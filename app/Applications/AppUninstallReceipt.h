#pragma once
// The record of one uninstall: everything its undo needs to put the application back.

#include "Startup/StartupItem.h"
#include "Storage/StorageRecords.h"

#include <QFile>
#include <QString>

#include <filesystem>
#include <vector>

struct AppUninstallReceipt {
    QString appID;                    // the application id: its bundle's path text
    std::filesystem::path appPath;    // where the bundle was
    StorageTrashReceipt trash;        // the bundle first, then the leftovers, in the order they moved
    std::vector<StartupItem> agents;  // the user launch agents booted out, in the order they were found

    // The receipt of an uninstall that did nothing.
    static AppUninstallReceipt empty(const QString& id)
    {
        return AppUninstallReceipt{.appID = id,
                                   .appPath = QFile::encodeName(id).toStdString(),
                                   .trash = StorageTrashReceipt::none(),
                                   .agents = {}};
    }

    friend bool operator==(const AppUninstallReceipt&, const AppUninstallReceipt&) = default;
};
