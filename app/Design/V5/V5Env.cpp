/*
 * Gives each object its own environment values or, failing those, the ones of the nearest
 * environment above it. An environment walks up with logicalParent to find that ancestor, then
 * listens to its inheritedChanged. Setters store a value and call refresh, which recomputes the
 * results and signals only real changes, so an update travels down one environment at a time.
 * Since environments can appear late or move, each one also watches the path it walked, and a new
 * one takes over those below it.
 */
#include "V5Env.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace {
bool isPopup(const QObject* object) { return object && object->inherits("QQuickPopup"); }

QQuickItem* popupContentItem(const QObject* popup) { return popup->property("contentItem").value<QQuickItem*>(); }

// The popup whose own item is `item` (the item Qt reparents to the window's overlay), or null.
QObject* popupOwning(const QQuickItem* item)
{
    QObject* candidate = item->parent();
    if (!isPopup(candidate)) return nullptr;
    const QQuickItem* content = popupContentItem(candidate);
    // Being a QObject child of the popup is not enough: the item must also be the visual parent of
    // the popup's content.
    return content && content->parentItem() == item ? candidate : nullptr;
}

// The next object up the environment's tree: the parent item, or for a popup's item the popup, for a popup the
// item it belongs to, for a window's content the window.
QObject* logicalParent(QObject* object)
{
    if (auto* item = qobject_cast<QQuickItem*>(object)) {
        if (QObject* popup = popupOwning(item)) return popup;
        if (QQuickItem* parent = item->parentItem()) return parent;
        if (QQuickWindow* window = item->window(); window && window->contentItem() == item) return window;
        return nullptr;
    }
    if (isPopup(object)) {
        if (auto* parent = object->property("parent").value<QQuickItem*>()) return parent;
        return object->parent();
    }
    return nullptr;
}

// Passing false looks without creating; otherwise each walk would give an environment to the
// objects it passes.
V5Env* existingEnv(QObject* object) { return qobject_cast<V5Env*>(qmlAttachedPropertiesObject<V5Env>(object, false)); }

// Objects directly below `object` in the environment's tree.
QList<QObject*> logicalChildren(QObject* object)
{
    QList<QObject*> children;
    if (auto* window = qobject_cast<QQuickWindow*>(object)) {
        children << window->contentItem();
        return children;
    }
    if (isPopup(object)) {
        if (QQuickItem* content = popupContentItem(object))
            children << (content->parentItem() ? content->parentItem() : content);
        return children;
    }
    if (auto* item = qobject_cast<QQuickItem*>(object)) {
        // Popup items can be child items of an overlay, but they inherit through their popup, so
        // they are left out here and reached from the popup's QObject parent.
        for (QQuickItem* child : item->childItems())
            if (!popupOwning(child)) children << child;
    }
    for (QObject* child : object->children())
        if (isPopup(child)) children << child;
    return children;
}
}  // namespace

V5Env::V5Env(QObject* attachee) : QObject(attachee), m_attachee(attachee)
{
    // The order matters: descendants refresh from this object as they are adopted, so its own
    // inherited values must be in place first.
    resolveParent();
    adoptDescendants();
}

V5Env* V5Env::qmlAttachedProperties(QObject* object) { return new V5Env(object); }

V5Env* V5Env::of(QObject* object) { return qobject_cast<V5Env*>(qmlAttachedPropertiesObject<V5Env>(object, true)); }

void V5Env::setV5IsDark(bool isDark)
{
    if (m_ownIsDark == isDark) return;
    m_ownIsDark = isDark;
    refresh();
}

void V5Env::resetV5IsDark()
{
    if (!m_ownIsDark) return;
    m_ownIsDark.reset();
    refresh();
}

void V5Env::setV5DomainTone(const V5ToneValue& tone)
{
    if (m_ownTone == tone.tone) return;
    m_ownTone = tone.tone;
    refresh();
}

void V5Env::resetV5DomainTone()
{
    if (!m_ownTone) return;
    m_ownTone.reset();
    refresh();
}

void V5Env::setContainer(Container container)
{
    if (m_container == container) return;
    m_container = container;
    emit containerChanged();
    // The item's own level stays as it is; only what its content reads can change, so refresh is
    // not called here.
    emit inheritedChanged();
}

// A well inside a card reads 0 and gives its content 1; a panel in that well gives 2, and a card
// there starts again at 0.
int V5Env::contentInsetLevel() const
{
    switch (m_container) {
    case Container::Card: return 0;
    case Container::Well:
    case Container::Panel: return m_insetLevel + 1;
    case Container::None: break;
    }
    return m_insetLevel;
}

void V5Env::resolveParent() { resolveParentFrom(nullptr); }

void V5Env::resolveParentFrom(V5Env* creating)
{
    for (const QMetaObject::Connection& watch : std::as_const(m_watches)) disconnect(watch);
    m_watches.clear();
    m_parent = nullptr;
    for (QObject* object = m_attachee; object; object = logicalParent(object)) {
        if (object != m_attachee) {
            // An environment is registered only once its constructor has returned, so existingEnv
            // would miss creating and the walk would link to one further up.
            V5Env* env = creating && creating->m_attachee == object ? creating : existingEnv(object);
            if (env) {
                m_parent = env;
                m_watches << connect(env, &V5Env::inheritedChanged, this, &V5Env::refresh);
                break;
            }
        }
        // Any move of an object on the path can put another environment above this one.
        if (auto* item = qobject_cast<QQuickItem*>(object)) {
            m_watches << connect(item, &QQuickItem::parentChanged, this, &V5Env::resolveParent);
            m_watches << connect(item, &QQuickItem::windowChanged, this, &V5Env::resolveParent);
        } else if (isPopup(object)) {
            m_watches << connect(object, SIGNAL(parentChanged()), this, SLOT(resolveParent()));
        }
    }
    refresh();
}

void V5Env::adoptDescendants()
{
    QList<QObject*> pending = logicalChildren(m_attachee);
    while (!pending.isEmpty()) {
        QObject* object = pending.takeLast();
        if (V5Env* env = existingEnv(object)) {
            env->resolveParentFrom(this);  // its own descendants follow through its signals
            continue;
        }
        pending << logicalChildren(object);
    }
}

void V5Env::refresh()
{
    const bool isDark = m_ownIsDark.value_or(m_parent ? m_parent->v5IsDark() : true);
    const std::optional<V5Tone> tone = m_ownTone ? m_ownTone : m_parent ? m_parent->v5DomainTone() : std::nullopt;
    const int insetLevel = m_parent ? m_parent->contentInsetLevel() : 0;
    // All three values are stored before the first signal, so a handler sees the new set together.
    // An own value equal to the inherited one emits nothing, but still holds when the ancestor
    // changes later.
    const bool darkChanged = std::exchange(m_isDark, isDark) != isDark;
    const bool toneChanged = std::exchange(m_tone, tone) != tone;
    const bool levelChanged = std::exchange(m_insetLevel, insetLevel) != insetLevel;
    if (darkChanged) emit v5IsDarkChanged();
    if (toneChanged) emit v5DomainToneChanged();
    if (levelChanged) emit v5InsetLevelChanged();
    if (darkChanged || toneChanged || levelChanged) emit inheritedChanged();
}

#include "moc_V5Env.cpp"
