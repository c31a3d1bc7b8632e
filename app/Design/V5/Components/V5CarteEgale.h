#pragma once
// Shows `contenu` made for `donnees`, and makes it again only when `donnees` changes to an unequal value: the
// same data keeps the first content, even when a different `contenu` is given meanwhile (the content is not
// compared). The component's root item receives the data through its own `donnees` property, which it must
// declare. New data for the content made from the component given last goes into that content's `donnees`: its
// bindings follow, and no item is destroyed and made again (that would replay entrances and cost a whole scene
// rebuild on every sample). The content takes this item's size; this item's implicit size is the content's.

#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QVariant>
#include <QtQmlIntegration>

class V5CarteEgale : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant donnees READ donnees WRITE setDonnees NOTIFY donneesChanged)
    Q_PROPERTY(QQmlComponent* contenu READ contenu WRITE setContenu NOTIFY contenuChanged)
    Q_PROPERTY(QQuickItem* contentItem READ contentItem NOTIFY contentItemChanged)

public:
    explicit V5CarteEgale(QQuickItem* parent = nullptr);

    QVariant donnees() const { return m_donnees; }
    void setDonnees(const QVariant& donnees);
    QQmlComponent* contenu() const { return m_contenu; }
    void setContenu(QQmlComponent* contenu);
    QQuickItem* contentItem() const { return m_content; }

signals:
    void donneesChanged();
    void contenuChanged();
    void contentItemChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void rebuild();
    void followContentSize();

    QVariant m_donnees;
    QPointer<QQmlComponent> m_contenu;
    QPointer<QQuickItem> m_content;
    QPointer<QQmlComponent> m_madeWith;  // the component m_content was made from
};
