// The desktop announcer raises an accessible alert whose source reads as the text announced.

#include "Accessibility/AccessibleAnnouncer.h"

#include <QAccessible>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The name is read while the event is being delivered, because the handler keeps neither the event
// nor its interface.
struct Seen {
    QAccessible::Event type;
    QString name;
};
// Qt takes a plain function as update handler, which can carry no state, so the running fixture
// lends its list through this pointer.
std::vector<Seen>* g_seen = nullptr;

void record(QAccessibleEvent* event)
{
    QAccessibleInterface* source = event->accessibleInterface();
    // An event whose object has no accessible interface is still recorded, with a null name, so it
    // counts in the size checks.
    g_seen->push_back({event->type(), source ? source->text(QAccessible::Name) : QString()});
}

class AccessibleAnnouncerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The list is set before the handler goes in, and TearDown takes the handler out before
        // clearing it: record() writes through g_seen without testing it.
        g_seen = &seen;
        QAccessible::installUpdateHandler(record);
    }
    void TearDown() override
    {
        QAccessible::installUpdateHandler(nullptr);
        g_seen = nullptr;
    }
    std::vector<Seen> seen;
};

TEST_F(AccessibleAnnouncerTest, TheSourceReadsAsAnAlertNamedByTheLastText)
{
    AccessibleAnnouncer announcer;
    // Asked for once and read again after each announcement: the name must follow the announcer's
    // current text.
    QAccessibleInterface* source = QAccessible::queryAccessibleInterface(&announcer);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->role(), QAccessible::AlertMessage);
    EXPECT_TRUE(source->state().invisible);
    announcer.announce(QStringLiteral("Votre Mac va bien"));
    EXPECT_EQ(source->text(QAccessible::Name), QStringLiteral("Votre Mac va bien"));
    announcer.announce(QStringLiteral("Certaines mesures manquent"));
    EXPECT_EQ(source->text(QAccessible::Name), QStringLiteral("Certaines mesures manquent"));
}

// The toolkit hands events on only while an assistive technology listens; where one does, the handler sees
// each announcement as an alert named by its text.
TEST_F(AccessibleAnnouncerTest, EachTextReachesTheHandlerWhileAssistiveTechnologyListens)
{
    AccessibleAnnouncer announcer;
    announcer.announce(QStringLiteral("Votre Mac va bien"));
    announcer.announce(QStringLiteral("Certaines mesures manquent"));
    if (!QAccessible::isActive()) {
        EXPECT_TRUE(seen.empty());
        return;
    }
    // Exactly one event for each text: a second event raised beside the alert would fail here.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].type, QAccessible::Alert);
    EXPECT_EQ(seen[0].name, QStringLiteral("Votre Mac va bien"));
    EXPECT_EQ(seen[1].name, QStringLiteral("Certaines mesures manquent"));
}

TEST_F(AccessibleAnnouncerTest, AnEmptyTextChangesNothing)
{
    AccessibleAnnouncer announcer;
    announcer.announce(QStringLiteral("Première mesure en cours"));
    // A default QString is null as well as empty.
    announcer.announce(QString());
    EXPECT_EQ(announcer.text(), QStringLiteral("Première mesure en cours"));
}

}  // namespace
