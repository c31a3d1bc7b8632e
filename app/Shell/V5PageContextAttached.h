#pragma once
// The page's context line in QML: any item of a page writes V5PageContext.text (undefined, or never written, is
// absent), and a V5PageContextReader over the page's root item combines the values of its subtree in tree order,
// the last present one winning. A value that changes, appears, moves or goes tells the reader above it, found
// along parentItem(). Main thread only.

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQmlIntegration>

#include <optional>

class V5PageContextReader;

class V5PageContextAttached : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(V5PageContext)
    QML_UNCREATABLE("V5PageContext is an attached type")
    QML_ATTACHED(V5PageContextAttached)
    Q_PROPERTY(QString text READ text WRITE setText RESET resetText NOTIFY textChanged)

public:
    static V5PageContextAttached* qmlAttachedProperties(QObject* object);
    ~V5PageContextAttached() override;

    const std::optional<QString>& value() const { return m_value; }
    QString text() const { return m_value.value_or(QString()); }
    void setText(const QString& text);
    void resetText();

signals:
    void textChanged();

private:
    explicit V5PageContextAttached(QObject* attachee);
    void tellReaders();

    QPointer<QQuickItem> m_item;
    QPointer<V5PageContextReader> m_reader;  // the last one found above the item
    std::optional<QString> m_value;
};

class V5PageContextReader : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* root READ root WRITE setRoot NOTIFY rootChanged)
    Q_PROPERTY(QVariant value READ valueOrUndefined NOTIFY valueChanged)  // text, or undefined when absent

public:
    using QObject::QObject;
    ~V5PageContextReader() override;

    QQuickItem* root() const { return m_root; }
    void setRoot(QQuickItem* root);
    const std::optional<QString>& value() const { return m_value; }
    QVariant valueOrUndefined() const;

    // Walks the subtree again; `refreshLater` does it once control returns to the event loop (an item is being
    // destroyed).
    void refresh();
    void refreshLater();

    // The reader watching `item` or one of its ancestors; null when none does.
    static V5PageContextReader* above(const QQuickItem* item);

signals:
    void rootChanged();
    void valueChanged();

private:
    QPointer<QQuickItem> m_root;
    std::optional<QString> m_value;
    bool m_isRefreshPending = false;
};
