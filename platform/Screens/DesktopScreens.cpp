/*
 * Reports Qt's screens and pointer in the y-upwards placement space by mirroring them about the
 * primary screen's height. Nothing is cached: each query reads Qt afresh, so whoever reacts to
 * screensChanged asks again for the new values. The constructor and watch() feed that one signal
 * from the application and from each screen.
 */
#include "DesktopScreens.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

QRectF flippedRect(const QRectF& rect, double primaryHeight)
{
    // The height is subtracted too because the origin moves from the top edge to the bottom one.
    // With a primary height of 1080, a top of 100 and a height of 300 give 680, and flipping again
    // gives 1080 - 680 - 300 = 100.
    return QRectF(rect.x(), primaryHeight - rect.y() - rect.height(), rect.width(), rect.height());
}

QPointF flippedPoint(const QPointF& point, double primaryHeight)
{
    return QPointF(point.x(), primaryHeight - point.y());
}

namespace {

double primaryHeight()
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? primary->geometry().height() : 0.0;
}

// `height` is the primary screen's, not this screen's own. A 1440 high screen whose top lines up
// with a 1080 high primary lands at y = 1080 - 0 - 1440 = -360.
DesktopScreen placed(const QScreen& screen, double height)
{
    return {flippedRect(QRectF(screen.geometry()), height), flippedRect(QRectF(screen.availableGeometry()), height)};
}

}  // namespace

QtDesktopScreens::QtDesktopScreens(QObject* parent) : DesktopScreens(parent)
{
    for (QScreen* screen : QGuiApplication::screens()) watch(screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        // A screen added later needs its own connections, or its changes of size would go untold.
        watch(screen);
        emit screensChanged();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &DesktopScreens::screensChanged);
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, &DesktopScreens::screensChanged);
}

void QtDesktopScreens::watch(QScreen* screen)
{
    connect(screen, &QScreen::geometryChanged, this, &DesktopScreens::screensChanged);
    connect(screen, &QScreen::availableGeometryChanged, this, &DesktopScreens::screensChanged);
}

std::vector<DesktopScreen> QtDesktopScreens::screens() const
{
    const double height = primaryHeight();
    std::vector<DesktopScreen> result;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary) result.push_back(placed(*primary, height));
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary) result.push_back(placed(*screen, height));
    }
    return result;
}

std::optional<DesktopScreen> QtDesktopScreens::mainScreen() const
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary) return std::nullopt;
    return placed(*primary, primaryHeight());
}

QPointF QtDesktopScreens::pointer() const { return flippedPoint(QPointF(QCursor::pos()), primaryHeight()); }

std::vector<DesktopScreenOutput> QtDesktopScreens::outputs() const
{
    const auto output = [](const QScreen& screen) {
        return DesktopScreenOutput{screen.manufacturer(), screen.model(), screen.serialNumber(), screen.name()};
    };
    std::vector<DesktopScreenOutput> result;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary) result.push_back(output(*primary));
    for (const QScreen* screen : QGuiApplication::screens()) {
        // The same order as in screens(), so that an index means the same screen in both lists; a
        // change to one loop must be made in the other.
        if (screen != primary) result.push_back(output(*screen));
    }
    return result;
}
