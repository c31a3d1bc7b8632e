#pragma once
// The state plate: a thick rounded tile in the status's colours, slightly tilted, with a halo, a drop shadow,
// thirteen relief copies for its thickness, a glossy face, a dark well and a symbol over it (a check for ok, three
// rising bars for progress, the status icon otherwise). Drawn with QPainter in a 420 x 420 design space fitted to
// the item (never enlarged); blurs come from V5ShadowRaster's box blur, cached per colour and scale.
//
// Whenever it comes on screen or its status changes it plays its composition: `progress` runs linearly from 0 to
// 1 over 1.86 s (a Qt animation, so tests step it), restarted from 0 by each status change. Under Reduce Motion
// (V5Motion.reduce, also when it turns on mid-way) the finished picture shows at once. Decoration: not exposed to
// accessibility. Main thread only.

#include "PaintedImageItem.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPainterPath>
#include <QPointer>
#include <QtQmlIntegration>

class QPropertyAnimation;

class V5StatePlate : public PaintedImageItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int status READ status WRITE setStatus NOTIFY statusChanged)
    Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY progressChanged)
    Q_PROPERTY(bool isComposing READ isComposing NOTIFY isComposingChanged)

public:
    explicit V5StatePlate(QQuickItem* parent = nullptr);
    ~V5StatePlate() override;

    // A V5Status value; others draw as unknown.
    int status() const { return m_status; }
    void setStatus(int status);
    // Position in the composition, 0...1; starts at 1 (finished).
    double progress() const { return m_progress; }
    void setProgress(double progress);
    bool isComposing() const;

    void paint(QPainter* painter) override;

signals:
    void statusChanged();
    void progressChanged();
    void isComposingChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    // A blurred silhouette in design units, ready to draw at `origin`.
    struct Blurred {
        QImage image;
        QPointF origin;
    };
    enum class BlurKind { halo, dropShadow, wellShadow };

    void compose();
    void updateOnScreen();
    bool reduceMotion() const;
    const Blurred& blurred(BlurKind kind, const QPainterPath& path, double blurRadius, const QColor& colour,
                           double pixelsPerUnit);
    void drawTile(QPainter* painter, double rise, double pixelsPerUnit);

    int m_status = 0;
    double m_progress = 1;
    bool m_isDark = true;
    bool m_isOnScreen = false;
    QPropertyAnimation* m_composition = nullptr;
    QHash<QString, Blurred> m_blurCache;
};
