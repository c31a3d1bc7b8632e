// What the gallery's first-generation section shows: its page loader runs on a clock that never moves.
#include "../V5GalleryContent.h"

#include "Design/OrvanelControls.h"
#include "ManualClock.h"

#include <QCoreApplication>

namespace V5GalleryContent {
QVariantMap firstGenerationSection()
{
    // Live as long as the program: the gallery is a test tool that shows one window.
    static ManualClock clock;
    auto* handle = new OrvanelClockHandle(clock, QCoreApplication::instance());
    return {{"clock", QVariant::fromValue<QObject*>(handle)}};
}
}  // namespace V5GalleryContent
