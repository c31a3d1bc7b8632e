#pragma once
// The first-generation sidebar's texts and colours as its QML binds them.

#include <QColor>
#include <QFont>
#include <QObject>
#include <QVariantList>
#include <QtQmlIntegration>

class SidebarLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString hotKey READ hotKey CONSTANT)
    Q_PROPERTY(double width READ width CONSTANT)
public:
    using QObject::QObject;
    // The listed pages of group 0 (surveillance), 1 (tools) or 2 (bottom): maps of rawValue, title and glyph.
    Q_INVOKABLE static QVariantList section(int group);
    Q_INVOKABLE static QString groupTitle(int group);
    Q_INVOKABLE static QString scoreText(bool hasScore, int score);
    Q_INVOKABLE static QColor scoreColor(bool hasScore, int score, bool isDark);
    // The symbol font at a size in logical pixels.
    Q_INVOKABLE static QFont symbolFont(double pixels, bool isSelected);
    // The glyph of a symbol name in the symbol font; empty for an unknown name.
    Q_INVOKABLE static QString symbol(const QString& name);
    static QString hotKey();
    static double width();
};
