#pragma once
// The faces and inks of the owl's source bar and result card, as their views bind to them.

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
};
