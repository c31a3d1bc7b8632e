// The encryption badges drawn headless: the three verdicts' texts, colours, faces and insets, a program's badge
// over its connections, and no QML warning.

#include "NetworkBadges.h"

#include "Design/Lumeno.h"
#include "QmlHarness.h"
#include "V5InlineQml.h"
#include "V5QmlWarnings.h"

#include <QFontInfo>
#include <QQuickItem>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Encryption = NetworkConnection::Encryption;

namespace {

// Only the port varies between the connections built here, so the combined badges checked below
// depend on the port alone: 443 and 8443 read as encrypted, 80 as plaintext, and 5228 as neither.
NetworkConnection on(int port)
{
    NetworkConnection c;
    c.processName = u"Safari"_s;
    c.remotePort = port;
    return c;
}

TEST(NetworkBadgeView, TheThreeVerdicts)
{
    struct Case {
        Encryption verdict;
        QString text;
        QColor color;
        bool bare;
    };
    const Case cases[] = {
        {Encryption::encrypted, u"✓ Chiffré"_s, QColor::fromRgb(OrvanelColors::vCOk), false},
        {Encryption::plaintext, u"⚠ En clair"_s, QColor::fromRgb(OrvanelColors::vCCrit), false},
        {Encryption::unknown, u"—"_s, QColor::fromRgb(OrvanelColors::vCMuted), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QmlHarness qml;
        // The QML source is plain text, so the verdict goes in as its integer value and the badge
        // gets its look from the same function the second test calls directly.
        const auto item = createInline(qml, QByteArrayLiteral("NetworkBadge { look: NetworkBadges.encryptionBadge(") +
                                                QByteArray::number(static_cast<int>(c.verdict)) + ") }");
        auto* badge = qobject_cast<QQuickItem*>(item.get());
        ASSERT_NE(badge, nullptr) << qml.errors().toStdString();
        auto* text = badge->findChild<QQuickItem*>(u"badgeText"_s);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->property("text").toString(), c.text);
        EXPECT_EQ(text->property("color").value<QColor>(), c.color);
        const QFont font = text->property("font").value<QFont>();
        EXPECT_EQ(QFontInfo(font).pixelSize(), 9);  // the faces are sized in logical pixels
        EXPECT_EQ(font.weight(), c.bare ? QFont::Normal : QFont::DemiBold);
        // QFontInfo describes the font really resolved, not the one asked for, so a missing
        // fixed-pitch face shows up here.
        EXPECT_EQ(QFontInfo(font).fixedPitch(), c.bare);

        QColor background = badge->property("color").value<QColor>();
        if (c.bare) {
            EXPECT_EQ(background.alpha(), 0);
            // A bare badge has no inset: it is exactly the size of its text, on a fully
            // transparent ground.
            EXPECT_EQ(badge->width(), text->width());
            EXPECT_EQ(badge->height(), text->height());
        } else {
            EXPECT_EQ(background.rgb(), c.color.rgb());
            // The tolerance leaves room for rounding of the alpha channel: 0.1 kept in eight bits
            // would read back as 26/255, about 0.102.
            EXPECT_NEAR(background.alphaF(), 0.1, 0.01);
            EXPECT_EQ(badge->property("radius").toDouble(), 4);
            // Six points each side if split evenly: a text 40 wide and 11 high gives a badge of 52
            // by 15.
            EXPECT_EQ(badge->width(), text->width() + 12);
            EXPECT_EQ(badge->height(), text->height() + 4);
        }
        const QImage image = qml.render(badge);
        EXPECT_FALSE(image.isNull());
        if (const QByteArray folder = qgetenv("ORVANEL_SHOTS_DIR"); !folder.isEmpty())
            QmlHarness::writePng(image, std::filesystem::path(folder.toStdString()) /
                                            ("network-badge-" + std::to_string(static_cast<int>(c.verdict)) + ".png"));
        // Checked last, so that warnings raised while rendering count too.
        EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << qml.errors().toStdString();
    }
}

TEST(NetworkBadgeView, AProgramsBadgeOverItsConnections)
{
    // One plaintext connection outweighs an encrypted one; with no plaintext, one unjudged
    // connection is enough to withhold the encrypted badge.
    EXPECT_EQ(NetworkBadges::aggregatedSecurityBadge({on(443), on(80)}).text, u"⚠ En clair"_s);
    EXPECT_EQ(NetworkBadges::aggregatedSecurityBadge({on(443), on(8443)}).text, u"✓ Chiffré"_s);
    EXPECT_EQ(NetworkBadges::aggregatedSecurityBadge({on(443), on(5228)}), NetworkBadges::encryptionBadge(2));
    EXPECT_TRUE(NetworkBadges::aggregatedSecurityBadge({}).bare);
    // Out of range reads as not judged.
    EXPECT_EQ(NetworkBadges::encryptionBadge(7), NetworkBadges::encryptionBadge(Encryption::unknown));
}

}  // namespace
