/*
 * Announces by storing the text and raising an Alert event on the announcer itself. The first
 * announcer constructed installs a factory that wraps such objects in an AnnouncementSource. That
 * interface keeps no copy of the text: it reads the announcer's current one whenever asked, so a
 * later announcement changes its name too.
 */
#include "AccessibleAnnouncer.h"

#include <QAccessible>
#include <QAccessibleObject>

namespace {

// The alert's source as assistive technologies see it: an alert named by the text it carries.
class AnnouncementSource final : public QAccessibleObject {
public:
    explicit AnnouncementSource(AccessibleAnnouncer* announcer) : QAccessibleObject(announcer) {}

    QAccessibleInterface* parent() const override { return nullptr; }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::AlertMessage; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = true;
        return s;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name && t != QAccessible::Description) return {};
        return static_cast<const AccessibleAnnouncer*>(object())->text();
    }
};

QAccessibleInterface* makeSource(const QString& className, QObject* object)
{
    // The name match is what makes the cast below valid; other classes get nullptr.
    if (className == QLatin1String(AccessibleAnnouncer::staticMetaObject.className()))
        return new AnnouncementSource(static_cast<AccessibleAnnouncer*>(object));
    return nullptr;
}

}  // namespace

AccessibleAnnouncer::AccessibleAnnouncer(QObject* parent) : QObject(parent)
{
    // Installing the same factory twice would answer twice; the list keeps one per function.
    static const bool installed = [] {
        QAccessible::installFactory(makeSource);
        return true;
    }();
    (void)installed;
}

AccessibleAnnouncer::~AccessibleAnnouncer() = default;

void AccessibleAnnouncer::announce(const QString& text)
{
    // Empty text raises no alert and leaves the previous name standing.
    if (text.isEmpty()) return;
    // Stored before the event is sent, because a listener may ask for the name during
    // updateAccessibility.
    m_text = text;
    QAccessibleEvent event(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}
