/*
 * Keeps one child item made from a component and a piece of data. New data is either written into
 * the live child or, through rebuild(), leads to a new one. Size flows down from this item to the
 * child, and implicit size flows back up.
 */
#include "V5CarteEgale.h"

#include <QJSValue>
#include <QQmlContext>

V5CarteEgale::V5CarteEgale(QQuickItem* parent) : QQuickItem(parent) {}

void V5CarteEgale::setDonnees(const QVariant& value)
{
    // A JavaScript value is compared by what it holds, not by identity.
    const QVariant donnees =
        value.metaType() == QMetaType::fromType<QJSValue>() ? value.value<QJSValue>().toVariant() : value;
    // Validity is compared too, so an unset value and a set one stay distinct even if the equality
    // test were to match them.
    if (m_donnees == donnees && m_donnees.isValid() == donnees.isValid()) return;
    m_donnees = donnees;
    emit donneesChanged();
    // m_madeWith is tested for null first because both pointers clear themselves when their
    // component dies, and two nulls would otherwise count as a match.
    if (m_content && m_madeWith && m_madeWith == m_contenu)
        m_content->setProperty("donnees", m_donnees);
    else
        rebuild();
}

void V5CarteEgale::setContenu(QQmlComponent* contenu)
{
    if (m_contenu == contenu) return;
    m_contenu = contenu;
    emit contenuChanged();
    if (!m_content) rebuild();  // a content already shown stays while the data is the same
}

void V5CarteEgale::componentComplete()
{
    QQuickItem::componentComplete();
    if (!m_content) rebuild();
}

void V5CarteEgale::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (m_content) m_content->setSize(newGeometry.size());
}

void V5CarteEgale::rebuild()
{
    // Properties set before completion end here; componentComplete() then makes the first content
    // from their final values.
    if (!isComponentComplete() || !m_contenu) return;
    if (m_content) {
        // deleteLater() leaves the old item alive until the event loop runs, so it is taken out of
        // the scene at once.
        m_content->setParentItem(nullptr);
        m_content->deleteLater();
        m_content.clear();
    }
    QQmlContext* context = m_contenu->creationContext() ? m_contenu->creationContext() : qmlContext(this);
    QObject* created = m_contenu->createWithInitialProperties({{QStringLiteral("donnees"), m_donnees}}, context);
    auto* item = qobject_cast<QQuickItem*>(created);
    if (!item) {
        // A root that is not an item is dropped, and deleting null is harmless when creation
        // failed. The signal is still sent because the previous content is already gone.
        delete created;
        emit contentItemChanged();
        return;
    }
    // The QObject parent owns the item's lifetime; the visual parent puts it in the scene. Both
    // are needed.
    item->setParent(this);
    item->setParentItem(this);
    m_content = item;
    m_madeWith = m_contenu;
    // Comes before the sizing because the implicit size it sets can give this item its width and
    // height when none were set explicitly.
    followContentSize();
    if (width() > 0 || height() > 0) item->setSize(size());
    emit contentItemChanged();
}

void V5CarteEgale::followContentSize()
{
    QQuickItem* item = m_content.data();
    const auto update = [this, item] { setImplicitSize(item->implicitWidth(), item->implicitHeight()); };
    connect(item, &QQuickItem::implicitWidthChanged, this, update);
    connect(item, &QQuickItem::implicitHeightChanged, this, update);
    update();
}

#include "moc_V5CarteEgale.cpp"
