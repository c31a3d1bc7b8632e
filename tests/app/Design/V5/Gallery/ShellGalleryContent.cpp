// What the gallery's shell section shows: a shell state on the processes page with the assistant closed, and
// counts as a store would give them.
#include "../V5GalleryContent.h"

#include "Defaults/Defaults.h"
#include "Design/V5/State/V5SidebarCountSource.h"
#include "Design/V5/State/V5ShellState.h"

#include <QCoreApplication>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {
class GalleryCounts final : public V5SidebarCountSource {
public:
    using V5SidebarCountSource::V5SidebarCountSource;
    std::optional<qsizetype> displayedProcessGroupCount() const override { return 42; }
    std::optional<qsizetype> applicationCount() const override { return 118; }
    std::optional<V5StartupItemsCount> startupItems() const override { return V5StartupItemsCount{true, 0}; }
};
}  // namespace

namespace V5GalleryContent {
QVariantMap shellSection()
{
    // Live as long as the program: the gallery is a test tool that shows one window.
    static QTemporaryDir settingsFolder;
    auto* defaults =
        new Defaults(Defaults::kStandardSuite, settingsFolder.path().toStdString(), QCoreApplication::instance());
    auto* shell = new V5ShellState(V5Destination::processes, *defaults, QCoreApplication::instance());
    auto* counts = new GalleryCounts(QCoreApplication::instance());
    return {{"shell", QVariant::fromValue<QObject*>(shell)},
            {"counts", QVariant::fromValue<QObject*>(counts)},
            {"machineShortName", u"Atelier de Claire"_s},
            {"pageContext", u"42 programmes · mesure il y a 2 s"_s}};
}
}  // namespace V5GalleryContent
