#pragma once
// What the three application icon views (V5AppIcon, LumenoAppIcon, LumenoAppIconAtPath) bind to: the source value,
// the lookup that fills a view's picture from AppIconResolver, the painted square that shows it, and the looks
// (radius, letter, fonts and colours) built from AppIconRules.

#include "AppIconRules.h"
#include "PaintedImageItem.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QObject>
#include <QQmlParserStatus>
#include <QtQmlIntegration>

class V5AppIconSource {
    Q_GADGET
    QML_VALUE_TYPE(v5AppIconSource)
    Q_PROPERTY(bool isPath READ isPath CONSTANT)
    Q_PROPERTY(QString text READ text CONSTANT)
    Q_PROPERTY(QString key READ key CONSTANT)
public:
    V5AppIconRules::Source source;
    bool isPath() const { return source.isPath; }
    QString text() const { return source.text; }
    QString key() const { return V5AppIconRules::key(source); }
    friend bool operator==(const V5AppIconSource&, const V5AppIconSource&) = default;
};

class AppIconLook {
    Q_GADGET
    QML_VALUE_TYPE(appIconLook)
    Q_PROPERTY(double radius MEMBER radius CONSTANT)
    Q_PROPERTY(bool fits MEMBER fits CONSTANT)
    Q_PROPERTY(QColor fill MEMBER fill CONSTANT)
    Q_PROPERTY(QString letter MEMBER letter CONSTANT)
    Q_PROPERTY(QFont letterFont MEMBER letterFont CONSTANT)
    Q_PROPERTY(QColor letterColor MEMBER letterColor CONSTANT)
    Q_PROPERTY(QColor edge MEMBER edge CONSTANT)
public:
    double radius = 0;
    bool fits = false;  // letterboxed keeping the aspect ratio; else stretched to the square
    QColor fill;        // the placeholder's ground
    QString letter;     // empty: no letter
    QFont letterFont;
    QColor letterColor;
    QColor edge;  // around a pale picture
};

class AppIconLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE static V5AppIconSource named(const QString& name) { return {{false, name, {}}}; }
    Q_INVOKABLE static V5AppIconSource atPath(const QString& path) { return {{true, path, {}}}; }
    // The same, lettered with the application's name.
    Q_INVOKABLE static V5AppIconSource atPathNamed(const QString& path, const QString& name)
    {
        return {{true, path, name}};
    }
    // Second generation: fitted picture, or the letter in the system font over the sunken token.
    Q_INVOKABLE static AppIconLook v5(const V5AppIconSource& source, double size, bool isDark);
    // First generation by name: stretched picture, or the letter in the display face over the persona's sunken.
    Q_INVOKABLE static AppIconLook lumeno(const QString& name, double size, bool isDark);
    // First generation by path: stretched picture or the bare sunken square; a NaN radius is absent.
    Q_INVOKABLE static AppIconLook lumenoAtPath(double size, double cornerRadius, bool isDark);
};

// Fills `picture` from the resolver for the current source: by name (the answer may come after a search) or by
// path (at once). Looks up once the QML object is complete, then again whenever the key changes; an answer for a
// key that is no longer current is dropped.
class AppIconLookup : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(V5AppIconSource source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QString picture READ picture NOTIFY pictureChanged)
    Q_PROPERTY(bool hasPicture READ hasPicture NOTIFY pictureChanged)
public:
    using QObject::QObject;
    V5AppIconSource source() const { return m_source; }
    void setSource(const V5AppIconSource& source);
    QString picture() const { return m_picture.value_or(QString()); }
    bool hasPicture() const { return m_picture.has_value(); }
    int lookups() const { return m_lookups; }  // how many lookups were started

    void classBegin() override {}
    void componentComplete() override;

signals:
    void sourceChanged();
    void pictureChanged();

private:
    void lookUp();
    V5AppIconSource m_source;
    std::optional<QString> m_picture;
    bool m_complete = false;
    int m_lookups = 0;
};

// A picture file drawn in a rounded square with continuous corners, fitted or stretched; the fill colour alone
// while there is no picture or it is still being decoded (off the main thread).
class AppIconPicture : public PaintedImageItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString file READ file WRITE setFile NOTIFY fileChanged)
    Q_PROPERTY(bool fits READ fits WRITE setFits NOTIFY lookChanged)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY lookChanged)
    Q_PROPERTY(QColor fill READ fill WRITE setFill NOTIFY lookChanged)
    // The tile's edge, drawn only around a pale picture (AppIconEdge::isPale); transparent: none.
    Q_PROPERTY(QColor edge READ edge WRITE setEdge NOTIFY lookChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY hasImageChanged)
    Q_PROPERTY(bool drawsEdge READ drawsEdge NOTIFY hasImageChanged)
public:
    explicit AppIconPicture(QQuickItem* parent = nullptr);
    QString file() const { return m_file; }
    void setFile(const QString& file);
    bool fits() const { return m_fits; }
    void setFits(bool fits);
    double radius() const { return m_radius; }
    void setRadius(double radius);
    QColor fill() const { return m_fill; }
    void setFill(const QColor& fill);
    QColor edge() const { return m_edge; }
    void setEdge(const QColor& edge);
    bool hasImage() const { return !m_image.isNull(); }
    bool drawsEdge() const { return m_isPale && m_edge.alpha() > 0; }

    // Where a picture of `picture` size lands in `target` when fitted: centred, keeping its aspect ratio.
    static QRectF fittedRect(QSizeF picture, const QRectF& target);
    void paint(QPainter* painter) override;

signals:
    void fileChanged();
    void lookChanged();
    void hasImageChanged();

private:
    QString m_file;
    bool m_fits = true;
    double m_radius = 0;
    QColor m_fill = Qt::transparent;
    QColor m_edge = Qt::transparent;
    QImage m_image;
    bool m_isPale = false;
    int m_request = 0;
};
