#pragma once
// The ask-the-assistant row's looks: its icon tinted with the page accent made readable as text on the card
// surface, the question's font and ink, the chevron, and the fill and border of its idle and hovered states; and
// the label it is announced with. Main thread.

#include "Design/V5/V5Color.h"
#include "Design/V5/V5QmlValues.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QtQmlIntegration>

namespace V5AskRow {
// The icon's tint: each half of the accent made readable on the card surface at a contrast of 4.5.
V5DynColor iconTint(V5Tone accent);
// "Demander à Orvanel : " and the question.
QString accessibilityLabel(const QString& question);
}  // namespace V5AskRow

class V5AskRowLook {
    Q_GADGET
    QML_VALUE_TYPE(v5AskRowLook)
    Q_PROPERTY(QColor iconTint MEMBER iconTint CONSTANT)
    Q_PROPERTY(int icon MEMBER icon CONSTANT)
    Q_PROPERTY(QFont font MEMBER font CONSTANT)
    Q_PROPERTY(QColor ink MEMBER ink CONSTANT)
    Q_PROPERTY(QString chevron MEMBER chevron CONSTANT)
    Q_PROPERTY(QFont chevronFont MEMBER chevronFont CONSTANT)
    Q_PROPERTY(QColor chevronInk MEMBER chevronInk CONSTANT)
    Q_PROPERTY(QColor fill MEMBER fill CONSTANT)
    Q_PROPERTY(QColor border MEMBER border CONSTANT)
    Q_PROPERTY(double borderWidth MEMBER borderWidth CONSTANT)
public:
    QColor iconTint;
    int icon = 0;
    QFont font;
    QColor ink;
    QString chevron;
    QFont chevronFont;
    QColor chevronInk;
    QColor fill, border;
    double borderWidth = 1;
};

class V5AskRowLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    // `hairline`: the border's width, one device pixel of the main screen (V5Looks.hairline()).
    Q_INVOKABLE V5AskRowLook look(V5ToneValue accent, bool isHovering, bool isDark, double hairline) const;
    Q_INVOKABLE QString accessibilityLabel(const QString& question) const
    {
        return V5AskRow::accessibilityLabel(question);
    }
};
