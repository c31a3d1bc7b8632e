#pragma once
// A painted item whose picture is held once. Over Qt Quick's software renderer a QQuickPaintedItem keeps two
// whole-size buffers (the one it paints into and an unpainted one behind its texture), about 30 MB on a page of
// cards; this one paints into a fresh image on each update and hands it over to the scene graph, which keeps
// only that. It paints as QQuickPaintedItem does (the item's size rounded to whole pixels, times the window's
// pixel ratio, cleared to the fill colour, antialiased when the item is), and draws its picture unfiltered at the
// same place, so what shows is the same. The whole picture is painted again at each update().

#include <QQuickPaintedItem>
#include <QtQmlIntegration>

class PaintedImageItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ANONYMOUS
public:
    explicit PaintedImageItem(QQuickItem* parent = nullptr);

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
};
