#pragma once
// The faces and inks of the owl's source bar and result card, as their views bind to them.

#include "PaintedImageItem.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQmlIntegration>

class V5ChouetteLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QFont verbe READ verbe CONSTANT)
    Q_PROPERTY(QFont chevron READ chevron CONSTANT)
    Q_PROPERTY(QFont icone READ icone CONSTANT)
    Q_PROPERTY(QFont titre READ titre CONSTANT)
    Q_PROPERTY(QFont petit READ petit CONSTANT)
    Q_PROPERTY(QFont corps READ corps CONSTANT)
    Q_PROPERTY(double interligne READ interligne CONSTANT)
    Q_PROPERTY(QColor ambre READ ambre CONSTANT)

public:
    using QObject::QObject;

    QFont verbe() const;                        // the gestures, the menu's words and the pills: 12 points semibold
    QFont chevron() const;                      // the menu's chevron, drawn as 8-point text
    QFont icone() const;                        // the card's header symbol, 13 points
    QFont titre() const;                        // 13 points semibold
    QFont petit() const;                        // the origin, the notice, the detail and the footer: 11 points medium
    QFont corps() const;                        // the answer and the sentences: 13 points medium
    double interligne() const { return 5.85; }  // points between the answer's lines
    QColor ambre() const;                       // the trimmed-input notice
    // Puts `interligne` points between the lines of every paragraph of a text editor's document.
    Q_INVOKABLE void espacer(QObject* documentDuTexte, double interligne) const;
};

// The owl module's drop zone: a rounded rectangle (continuous corners, radius 10) filled faintly, brighter under a
// drag, and edged inside with a dashed line (5 on, 4 off).
class V5ZoneDeDepotToile : public PaintedImageItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool allume READ allume WRITE setAllume NOTIFY allumeChanged)

public:
    explicit V5ZoneDeDepotToile(QQuickItem* parent = nullptr);
    bool allume() const { return m_allume; }
    void setAllume(bool allume);
    void paint(QPainter* painter) override;

signals:
    void allumeChanged();

protected:
    void geometryChange(const QRectF& nouvelle, const QRectF& ancienne) override
    {
        PaintedImageItem::geometryChange(nouvelle, ancienne);
        if (nouvelle.size() != ancienne.size()) update();
    }

private:
    bool m_allume = false;
};
