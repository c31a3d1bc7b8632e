#pragma once
// Size and title of the main window: content at least 860 x 540, opened at 1180 x 760.

#include <QSize>
#include <QString>

namespace MainWindowGeometry {
inline constexpr QSize minimumContentSize{860, 540};
inline constexpr QSize defaultContentSize{1180, 760};
QString title();
}  // namespace MainWindowGeometry
