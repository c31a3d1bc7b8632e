// The picture of a PaintedImageItem against the same painting through QQuickPaintedItem, on the offscreen
// window: whole and fractional sizes and places, antialiased or not, and after a repaint at a new size; an item
// with less than a pixel on a side paints nothing and says nothing.

#include "Design/PaintedImageItem.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Curves, text and a translucent fill: the parts where antialiasing, scale and placement show.
template <class Base> class Sketch : public Base {
public:
    using Base::Base;
    void paint(QPainter* painter) override
    {
        const QRectF area(0, 0, this->width(), this->height());
        painter->fillRect(area.adjusted(2, 2, -2, -2), QColor(20, 90, 200, 120));
        QPainterPath path;
        path.addRoundedRect(area.adjusted(4.5, 4.5, -4.5, -4.5), 11, 11);
        painter->setPen(QPen(QColor(230, 120, 20), 1.5));
        painter->drawPath(path);
        painter->drawEllipse(area.center(), area.width() / 4, area.height() / 3);
        painter->setPen(Qt::black);
        painter->drawText(area, Qt::AlignCenter, QStringLiteral("74 %"));
    }
};

// Counts the pictures handed to the scene graph and those it has let go.
class CountedSketch : public Sketch<PaintedImageItem> {
public:
    using Sketch::Sketch;
    int made = 0;
    int released = 0;

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override
    {
        QSGNode* node = Sketch::updatePaintNode(oldNode, data);
        if (auto* image = static_cast<QSGImageNode*>(node); image && image->texture()) {
            ++made;
            QObject::connect(image->texture(), &QObject::destroyed, this, [this] { ++released; });
        }
        return node;
    }
};

struct PlaceCase {
    const char* label;
    QRectF place;
    bool antialiased;
};

const PlaceCase kPlaces[] = {
    {"whole pixels, antialiased", {10, 12, 120, 70}, true},
    {"whole pixels, aliased", {10, 12, 120, 70}, false},
    {"fractional size", {10, 12, 120.4, 70.6}, true},
    {"fractional place", {10.5, 12.25, 120, 70}, true},
    {"both fractional, aliased", {9.7, 12.5, 99.5, 60.5}, false},
};

class Stage {
public:
    Stage()
    {
        m_window.resize(200, 120);
        m_window.setColor(Qt::white);
        m_window.show();
    }
    bool exposed() { return QTest::qWaitForWindowExposed(&m_window); }

    template <class Item> QImage picture(const PlaceCase& c, QSizeF resizedTo = {})
    {
        auto item = std::make_unique<Item>(m_window.contentItem());
        item->setAntialiasing(c.antialiased);
        item->setPosition(c.place.topLeft());
        item->setSize(c.place.size());
        QImage shot = m_window.grabWindow();
        if (resizedTo.isValid()) {
            item->setSize(resizedTo);
            shot = m_window.grabWindow();
        }
        return shot.convertToFormat(QImage::Format_ARGB32);
    }

private:
    QQuickWindow m_window;
};

}  // namespace

TEST(PaintedImageItem, ShowsWhatAPaintedItemShows)
{
    Stage stage;
    ASSERT_TRUE(stage.exposed());
    for (const PlaceCase& c : kPlaces) {
        SCOPED_TRACE(c.label);
        const QImage expected = stage.picture<Sketch<QQuickPaintedItem>>(c);
        const QImage shown = stage.picture<Sketch<PaintedImageItem>>(c);
        ASSERT_FALSE(expected.isNull());
        EXPECT_NE(expected.pixel(70, 47), qRgb(255, 255, 255)) << "something was drawn";
        EXPECT_TRUE(shown == expected);
    }
}

TEST(PaintedImageItem, PaintsAgainAtANewSizeAndVanishesWhenEmpty)
{
    Stage stage;
    ASSERT_TRUE(stage.exposed());
    const PlaceCase c = kPlaces[0];
    for (const QSizeF size : {QSizeF(150, 90), QSizeF(60.5, 40.2), QSizeF(0, 40)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        const QImage expected = stage.picture<Sketch<QQuickPaintedItem>>(c, size);
        const QImage shown = stage.picture<Sketch<PaintedImageItem>>(c, size);
        EXPECT_TRUE(shown == expected);
    }
}

// Counts its paint() calls.
class CountedPaint : public Sketch<PaintedImageItem> {
public:
    using Sketch::Sketch;
    int paints = 0;
    void paint(QPainter* painter) override
    {
        ++paints;
        Sketch::paint(painter);
    }
};

QStringList g_messages;
void keepMessage(QtMsgType, const QMessageLogContext&, const QString& message) { g_messages << message; }

// A layout can hand a painted item a fraction of a pixel (a column not yet laid out, a bar at 0.3 %): there is
// nothing to draw, and a painter on an empty picture would fill the console with "Paint device returned engine == 0"
// and "Painter not active".
TEST(PaintedImageItem, LessThanAPixelOnASidePaintsNothingAndSaysNothing)
{
    QQuickWindow window;
    window.resize(120, 80);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const QSizeF size : {QSizeF(0.4, 40), QSizeF(40, 0.3), QSizeF(0.49, 0.49), QSizeF(0, 0)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        auto item = std::make_unique<CountedPaint>(window.contentItem());
        item->setSize(size);
        g_messages.clear();
        const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
        window.grabWindow();
        item->update();
        window.grabWindow();
        qInstallMessageHandler(previous);
        EXPECT_EQ(item->paints, 0);
        EXPECT_TRUE(g_messages.isEmpty()) << g_messages.join(u'\n').toStdString();
        // Grown to a pixel, it draws.
        item->setSize(QSizeF(std::max(size.width(), 1.0), std::max(size.height(), 1.0)));
        window.grabWindow();
        EXPECT_EQ(item->paints, 1);
    }
}

TEST(PaintedImageItem, EachRepaintLetsThePreviousPictureGo)
{
    QQuickWindow window;
    window.resize(120, 80);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* item = new CountedSketch(window.contentItem());
    item->setSize(QSizeF(100, 60));
    for (int i = 0; i < 10; ++i) {
        item->update();
        window.grabWindow();
    }
    EXPECT_GE(item->made, 10);
    EXPECT_EQ(item->released, item->made - 1) << "only the shown picture is held";
}
