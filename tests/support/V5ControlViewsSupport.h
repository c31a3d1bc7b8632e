#pragma once
// Shared pieces of the control view tests: finding items, driving the pointer and the keyboard on the offscreen
// window, a stepped animation clock, and reading pixels at logical positions whatever the scale.

#include "Design/V5/Components/V5ControlLooks.h"
#include "Design/V5/V5MotionValues.h"
#include "QmlHarness.h"
#include "SteppedAnimations.h"
#include "V5QmlWarnings.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

namespace V5ControlTest {
inline QString sourceUrl(const char* file)
{
    return QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Design/V5/Components/") + QLatin1String(file);
}

// Child items and children mostly overlap: each object is looked at once, else deep trees take exponential time.
inline QObject* findOnce(QObject* root, const QString& name, QSet<QObject*>& seen)
{
    if (!root || seen.contains(root)) return nullptr;
    seen.insert(root);
    if (root->objectName() == name) return root;
    if (auto* window = qobject_cast<QQuickWindow*>(root))
        if (QObject* found = findOnce(window->contentItem(), name, seen)) return found;
    if (auto* item = qobject_cast<QQuickItem*>(root))
        for (QQuickItem* child : item->childItems())
            if (QObject* found = findOnce(child, name, seen)) return found;
    for (QObject* child : root->children())
        if (QObject* found = findOnce(child, name, seen)) return found;
    if (root->inherits("QQuickPopup")) return findOnce(root->property("contentItem").value<QQuickItem*>(), name, seen);
    return nullptr;
}

// The first object named `name` at or below `root`, through child items, children and popups' content.
inline QObject* find(QObject* root, const QString& name)
{
    QSet<QObject*> seen;
    return findOnce(root, name, seen);
}

inline QQuickItem* item(QObject* root, const QString& name) { return qobject_cast<QQuickItem*>(find(root, name)); }

// The first item below `root` whose `text` property is `text`.
inline QQuickItem* textItem(QQuickItem* root, const QString& text)
{
    if (!root) return nullptr;
    for (QQuickItem* child : root->childItems()) {
        if (child->property("text").toString() == text) return child;
        if (QQuickItem* found = textItem(child, text)) return found;
    }
    return nullptr;
}

inline QPoint centreOf(const QQuickItem* item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// The colour drawn at a logical scene position of a grabbed window.
inline QColor pixelAt(const QImage& image, QPointF logical)
{
    const QPointF device = logical * image.devicePixelRatio();
    return image.pixelColor(int(device.x()), int(device.y()));
}

inline QImage grab(QQuickWindow* window)
{
    QImage image = window->grabWindow().convertToFormat(QImage::Format_ARGB32);
    image.setDevicePixelRatio(window->devicePixelRatio());
    return image;
}

// Reduce Motion on or off for the rest of the test, whatever this machine's desktop says; off again afterwards.
class MotionSetting {
public:
    explicit MotionSetting(bool reduce) { V5MotionValues::instance()->setReduce(reduce); }
    ~MotionSetting() { V5MotionValues::instance()->setReduce(false); }
    MotionSetting(const MotionSetting&) = delete;
    MotionSetting& operator=(const MotionSetting&) = delete;
};

inline void expectNoWarnings(const QmlHarness& qml)
{
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}
}  // namespace V5ControlTest
