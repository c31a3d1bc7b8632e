// What the gallery's overview section shows: the overview page before its first sample, over a client that never
// connects, an empty overview model and a storage engine that has measured nothing.
#include "../V5GalleryContent.h"

#include "Defaults/Defaults.h"
#include "Overview/V5OverviewModel.h"
#include "Design/V5/State/V5ShellState.h"
#include "ManualClock.h"
#include "Storage/StorageScanEngine.h"
#include "XPC/AgentConnection.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace V5GalleryContent {
QVariantMap overviewSection()
{
    // Live as long as the program: the gallery is a test tool that shows one window.
    static QTemporaryDir settingsFolder;
    static ManualClock clock(Date::fromUnix(1'718'452'800));
    QObject* owner = QCoreApplication::instance();
    auto* defaults = new Defaults(Defaults::kStandardSuite, settingsFolder.path().toStdString(), owner);
    auto* shell = new V5ShellState(V5Destination::overview, *defaults, owner);
    auto* connection = new AgentConnection(*defaults, clock, AgentConnection::Options{}, owner);
    auto* model = new V5OverviewModel(connection, clock, owner);
    auto* storage = new StorageScanEngine("gallery-overview", StorageEngineSetup{.clock = &clock}, owner);
    return {{"connection", QVariant::fromValue<QObject*>(connection)},
            {"overview", QVariant::fromValue<QObject*>(model)},
            {"storage", QVariant::fromValue<QObject*>(storage)},
            {"shell", QVariant::fromValue<QObject*>(shell)}};
}
}  // namespace V5GalleryContent
