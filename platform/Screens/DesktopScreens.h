#pragma once
// The screens and the pointer in the placement space of floating windows: origin at the primary screen's
// bottom-left corner, y upwards, in logical pixels. Qt's desktop space has its origin at the primary screen's
// top-left corner with y downwards; the two meet through y' = H - y (H: the primary screen's height), so a
// rectangle's minimum y is H - (its Qt top + its height). Main thread only.

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

struct DesktopScreen {
    QRectF frame;         // the whole screen
    QRectF visibleFrame;  // without the desktop's reserved bars (Qt's available geometry)
    friend bool operator==(const DesktopScreen&, const DesktopScreen&) = default;
};

// What a screen's output says of itself; empty where it says nothing.
struct DesktopScreenOutput {
    QString manufacturer;
    QString model;
    QString serialNumber;
    QString name;  // the connector ("HDMI-1")
    friend bool operator==(const DesktopScreenOutput&, const DesktopScreenOutput&) = default;
};

class DesktopScreens : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Every attached screen, the primary first, then in the system's order.
    virtual std::vector<DesktopScreen> screens() const = 0;
    // The primary screen; none without any screen.
    virtual std::optional<DesktopScreen> mainScreen() const = 0;
    virtual QPointF pointer() const = 0;
    // One per screen, in the order of screens(); none where the system says nothing of its outputs.
    virtual std::vector<DesktopScreenOutput> outputs() const { return {}; }

signals:
    // A screen came, went, or changed its size or reserved bars.
    void screensChanged();
};

// Between Qt's space and the placement space; the same formula serves both ways.
QRectF flippedRect(const QRectF& rect, double primaryHeight);
QPointF flippedPoint(const QPointF& point, double primaryHeight);

// This system's screens through QScreen and QCursor; needs a QGuiApplication.
class QtDesktopScreens final : public DesktopScreens {
    Q_OBJECT
public:
    explicit QtDesktopScreens(QObject* parent = nullptr);
    std::vector<DesktopScreen> screens() const override;
    std::optional<DesktopScreen> mainScreen() const override;
    QPointF pointer() const override;
    std::vector<DesktopScreenOutput> outputs() const override;

private:
    void watch(class QScreen* screen);
};
