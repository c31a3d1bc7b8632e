#pragma once
// The first-generation Applications page in an offscreen window over ApplicationsLumenoFixture, with ways to find
// its items by name, click them, and check that a card's texts lie inside it.

#include "ApplicationsLumenoFixture.h"
#include "QmlHarness.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

namespace ApplicationsLumenoWindow {

inline void collect(QQuickItem* root, QList<QQuickItem*>& items)
{
    for (QQuickItem* child : root->childItems()) {
        items << child;
        collect(child, items);
    }
}

// The first visible item of that name, else the first of that name.
inline QQuickItem* inside(QQuickItem* root, const QString& name)
{
    QList<QQuickItem*> items;
    collect(root, items);
    for (QQuickItem* item : items)
        if (item->objectName() == name && item->isVisible()) return item;
    for (QQuickItem* item : items)
        if (item->objectName() == name) return item;
    return nullptr;
}

inline QRectF sceneBox(const QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// The visible texts of `card`: each lies within the card and draws no wider than its own box.
inline QStringList textsInside(QQuickItem* card)
{
    QList<QQuickItem*> items;
    collect(card, items);
    const QRectF bounds = sceneBox(card).adjusted(-0.5, -0.5, 0.5, 0.5);
    QStringList texts;
    for (QQuickItem* item : items) {
        if (!item->isVisible() || !item->inherits("QQuickText")) continue;
        const QString text = item->property("text").toString();
        texts << text;
        EXPECT_TRUE(bounds.contains(sceneBox(item))) << text.toStdString();
        EXPECT_LE(item->property("paintedWidth").toReal(), item->width() + 0.5) << text.toStdString();
    }
    return texts;
}

inline void saveShot(const QImage& image, const std::string& name)
{
    if (const QByteArray folder = qgetenv("ORVANEL_SHOTS_DIR"); !folder.isEmpty())
        QmlHarness::writePng(image, std::filesystem::path(folder.toStdString()) / name);
}

struct View {
    ApplicationsLumenoFixture f;
    QmlHarness qml;
    std::unique_ptr<QObject> created;
    QQuickWindow* window = nullptr;

    // `held`: the first scan waits until the test lets it go.
    explicit View(bool isDark = false, int width = 1200, ApplicationsLumenoSources sources = {}, bool held = false)
    {
        f.useSources(std::move(sources));
        if (held) f.hold();
        created = qml.create(
            QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Applications/Views/ApplicationsLumenoWindow.qml"),
            {{"host", QVariant::fromValue<QObject*>(f.host.get())}, {"isDark", isDark}});
        window = qobject_cast<QQuickWindow*>(created.get());
        if (!window) return;
        window->setWidth(width);
        if (!QTest::qWaitForWindowExposed(window)) window = nullptr;
        QCoreApplication::processEvents();
    }
    ~View()
    {
        f.release();
        f.settle();
        created.reset();
    }
    QQuickItem* item(const QString& name) const { return inside(window->contentItem(), name); }
    ApplicationsLumenoContent* page() const
    {
        return qvariant_cast<ApplicationsLumenoContent*>(item(QStringLiteral("view"))->property("page"));
    }
    bool shows(const QString& text) const { return QmlHarness::showsText(window, text); }
    void setPageWidth(double width)
    {
        created->setProperty("pageWidth", width);
        QCoreApplication::processEvents();
        (void)window->grabWindow();
    }
    QPoint centre(const QQuickItem* target) const
    {
        return target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
    }
    void click(const QString& name)
    {
        QQuickItem* target = item(name);
        ASSERT_TRUE(target && target->isVisible()) << name.toStdString();
        (void)window->grabWindow();  // laid out: the item is where it shows
        const QPoint at = centre(target);
        QTest::mouseMove(window, at);
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }
    QString id(const QString& name) const
    {
        for (const ApplicationsLumeno::AppEntry& app : f.model->apps())
            if (app.name == name) return app.id();
        return {};
    }
};

}  // namespace ApplicationsLumenoWindow
