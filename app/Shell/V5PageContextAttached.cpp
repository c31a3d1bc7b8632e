/*
 * Keeps one combined text current while items in a QML tree set, clear, move or drop their own. A
 * reader marks its root item with a dynamic property that points back at itself; an attached
 * object climbs from its item to the nearest mark and asks that reader to walk the subtree again.
 * Every walk starts from scratch, and valueChanged fires only when the combined result differs.
 */
#include "V5PageContextAttached.h"

#include "Design/V5/State/V5PageContext.h"

#include <QTimer>

#include <vector>

namespace {
constexpr const char* kReaderProperty = "_v5PageContextReader";

// Visits an item before its children, so a child's text comes later in the list than its parent's
// and wins over it. Passing false keeps the lookup from creating an attached object on every item
// it passes.
void collect(const QQuickItem* item, std::vector<std::optional<QString>>& values)
{
    if (const auto* context =
            qobject_cast<V5PageContextAttached*>(qmlAttachedPropertiesObject<V5PageContextAttached>(item, false)))
        values.push_back(context->value());
    for (const QQuickItem* child : item->childItems()) collect(child, values);
}
}  // namespace

V5PageContextAttached::V5PageContextAttached(QObject* attachee)
    : QObject(attachee), m_item(qobject_cast<QQuickItem*>(attachee))
{
    if (m_item) connect(m_item, &QQuickItem::parentChanged, this, &V5PageContextAttached::tellReaders);
}

// Without a value of its own this object added nothing to the result, so its end needs no new
// walk.
V5PageContextAttached::~V5PageContextAttached()
{
    // The item is already on its way out and may have left the tree: ask the reader last found.
    if (m_value && m_reader) m_reader->refreshLater();
}

V5PageContextAttached* V5PageContextAttached::qmlAttachedProperties(QObject* object)
{
    return new V5PageContextAttached(object);
}

void V5PageContextAttached::setText(const QString& text)
{
    if (m_value == text) return;
    m_value = text;
    emit textChanged();
    tellReaders();
}

void V5PageContextAttached::resetText()
{
    if (!m_value) return;
    m_value.reset();
    emit textChanged();
    tellReaders();
}

void V5PageContextAttached::tellReaders()
{
    if (!m_item) return;
    // Items are given their parent after their properties: the reader may be found only later.
    V5PageContextReader* reader = V5PageContextReader::above(m_item);
    if (m_reader && m_reader != reader) m_reader->refresh();  // the item moved away from it
    m_reader = reader;
    if (reader) reader->refresh();
}

// Clears the mark only if it still names this reader, as another reader may have marked the same
// root since.
V5PageContextReader::~V5PageContextReader()
{
    if (m_root && m_root->property(kReaderProperty).value<QObject*>() == this)
        m_root->setProperty(kReaderProperty, QVariant());
}

void V5PageContextReader::setRoot(QQuickItem* root)
{
    if (root == m_root) return;
    if (m_root) m_root->setProperty(kReaderProperty, QVariant());
    m_root = root;
    if (m_root) m_root->setProperty(kReaderProperty, QVariant::fromValue<QObject*>(this));
    emit rootChanged();
    refresh();
}

QVariant V5PageContextReader::valueOrUndefined() const { return m_value ? QVariant(*m_value) : QVariant(); }

void V5PageContextReader::refresh()
{
    std::vector<std::optional<QString>> values;
    if (m_root) collect(m_root, values);
    std::optional<QString> value = V5PageContextKey::combine(values);
    // An absent value and a present empty text compare as different, so a switch between them is
    // signalled.
    if (value == m_value) return;
    m_value = std::move(value);
    emit valueChanged();
}

void V5PageContextReader::refreshLater()
{
    // Several items destroyed in one turn share a single walk. The timer has the reader as its
    // context, so the callback is dropped if the reader dies first.
    if (m_isRefreshPending) return;
    m_isRefreshPending = true;
    QTimer::singleShot(0, this, [this] {
        m_isRefreshPending = false;
        refresh();
    });
}

V5PageContextReader* V5PageContextReader::above(const QQuickItem* item)
{
    // Starts at the item itself, so text written on the root counts too.
    for (const QQuickItem* candidate = item; candidate; candidate = candidate->parentItem())
        if (auto* reader = qobject_cast<V5PageContextReader*>(candidate->property(kReaderProperty).value<QObject*>()))
            return reader;
    return nullptr;
}

#include "moc_V5PageContextAttached.cpp"
