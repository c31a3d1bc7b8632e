#pragma once
// The widest of the widths an item was given since it was made. A plate's name column takes it, so a cost line that
// narrows and widens by a digit at each reading moves nothing beside it; a wider line still widens it at once.

#include <QObject>
#include <QtQmlIntegration>

class V5WidestKept : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The width now; one that is not finite or below 0 is none.
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged)
    // The widest value so far; 0 before any.
    Q_PROPERTY(double kept READ kept NOTIFY keptChanged)
public:
    using QObject::QObject;

    double value() const { return m_value; }
    void setValue(double value);
    double kept() const { return m_kept; }

signals:
    void valueChanged();
    void keptChanged();

private:
    double m_value = 0;
    double m_kept = 0;
};
