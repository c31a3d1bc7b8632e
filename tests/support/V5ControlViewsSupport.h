#pragma once
// Shared pieces of the control view tests: finding items, driving the pointer and the keyboard on the offscreen
// window, a stepped animation clock, and reading pixels at logical positions whatever the scale.

#include "Design/V5/Components/V5ControlLooks.h"
#include "Design/V5/V5MotionValues.h"
#include "QmlHarness.h"
#include "SteppedAnimations.h"
#include "V5QmlWarnings.h"

#include <QCoreApplication>
#include <QHash>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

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

// While it lives the window draws no frame of its own: the updates it asks for are held back (and asked for again
// at the end), so what a change sets can be read before any layout pass.
class FramesHeld final : public QObject {
public:
    explicit FramesHeld(QQuickWindow* window) : m_window(window) { window->installEventFilter(this); }
    ~FramesHeld() override
    {
        m_window->removeEventFilter(this);
        if (m_held) m_window->requestUpdate();
    }
    FramesHeld(const FramesHeld&) = delete;
    FramesHeld& operator=(const FramesHeld&) = delete;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_window || event->type() != QEvent::UpdateRequest) return false;
        m_held = true;
        return true;
    }

private:
    QQuickWindow* m_window;
    bool m_held = false;
};

// The items under `root` that the window's next layout pass moves or resizes, each as its type and name. Whatever
// moves then is drawn in that frame but asks for another one, which draws nothing new: the window draws twice. The
// grab lays the frame out (and draws it) between the two readings of every item's geometry.
inline QStringList movedByLayout(QQuickWindow* window, QQuickItem* root)
{
    QHash<QQuickItem*, QRectF> before;
    const std::function<void(QQuickItem*)> note = [&](QQuickItem* item) {
        before.insert(item, QRectF(item->position(), item->size()));
        for (QQuickItem* child : item->childItems()) note(child);
    };
    note(root);
    window->grabWindow();
    QStringList moved;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        QQuickItem* item = it.key();
        const QRectF now(item->position(), item->size());
        if (now != it.value())
            moved << QStringLiteral("%1 \"%2\" (%3,%4 %5x%6) -> (%7,%8 %9x%10)")
                         .arg(QString::fromLatin1(item->metaObject()->className()), item->objectName())
                         .arg(it.value().x())
                         .arg(it.value().y())
                         .arg(it.value().width())
                         .arg(it.value().height())
                         .arg(now.x())
                         .arg(now.y())
                         .arg(now.width())
                         .arg(now.height());
    }
    return moved;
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
