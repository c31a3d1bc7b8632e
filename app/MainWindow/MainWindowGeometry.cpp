/*
 * Supplies the main window's title, the same in every language.
 */
#include "MainWindowGeometry.h"

namespace MainWindowGeometry {
QString title() { return QStringLiteral("Orvanel"); }
}  // namespace MainWindowGeometry
