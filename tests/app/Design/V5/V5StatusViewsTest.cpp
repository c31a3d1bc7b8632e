#include "Design/V5/V5Env.h"
#include "Design/V5/V5Icon.h"
#include "Design/V5/V5Status.h"
#include "Design/V5/V5Type.h"
#include "QmlHarness.h"
#include "V5QmlWarnings.h"

#include <QFile>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QRawFont>
#include <QScreen>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {
QQuickItem* childWithProperty(QQuickItem* root, const char* property)
{
    for (QQuickItem* child : root->childItems()) {
        if (child->metaObject()->indexOfProperty(property) >= 0) return child;
        if (QQuickItem* found = childWithProperty(child, property)) return found;
    }
    return nullptr;
}

QQuickItem* textItem(QQuickItem* root, const QString& text)
{
    for (QQuickItem* child : root->childItems()) {
        if (child->property("text").toString() == text) return child;
        if (QQuickItem* found = textItem(child, text)) return found;
    }
    return nullptr;
}

std::unique_ptr<QObject> badge(QmlHarness& qml, V5Status status, const QString& text, bool showsIcon)
{
    return qml.create(QStringLiteral("qrc:/Orvanel/V5StatusBadge.qml"),
                      {{"status", int(status)}, {"text", text}, {"showsIcon", showsIcon}});
}
}  // namespace

TEST(V5Symbols, EveryGlyphIsInTheBundledFont)
{
    QFile file(QStringLiteral(":/fonts/MaterialIcons-Regular.ttf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QRawFont font(file.readAll(), 24);
    ASSERT_TRUE(font.isValid());
    EXPECT_EQ(font.familyName(), QStringLiteral("Material Icons"));
    for (const V5Symbols::Glyph& glyph : V5Symbols::all())
        EXPECT_TRUE(font.supportsCharacter(QChar(glyph.codepoint))) << glyph.materialName.toString().toStdString();
    for (const V5Icon icon : allV5Icons()) EXPECT_EQ(glyphText(icon).size(), 1) << toString(icon).toStdString();
}

TEST(V5StatusBadge, PaddedCapsuleAnnouncedAsOneElement)
{
    QmlHarness qml;
    const auto withChip = badge(qml, V5Status::warning, QStringLiteral("Disque presque plein"), true);
    const auto textOnly = badge(qml, V5Status::warning, QStringLiteral("Disque presque plein"), false);
    ASSERT_TRUE(withChip && textOnly) << qml.errors().toStdString();
    auto* full = qobject_cast<QQuickItem*>(withChip.get());
    auto* bare = qobject_cast<QQuickItem*>(textOnly.get());
    // The chip (16) and the gap after it (6) are the only difference; 8 and 4 of padding around the text.
    EXPECT_DOUBLE_EQ(full->width() - bare->width(), 22.0);
    QQuickItem* label = textItem(bare, QStringLiteral("Disque presque plein"));
    ASSERT_NE(label, nullptr);
    EXPECT_DOUBLE_EQ(bare->width(), label->width() + 16);
    EXPECT_DOUBLE_EQ(bare->height(), label->height() + 8);
    EXPECT_EQ(qml.evaluate(bare, "Accessible.name").toString(),
              QString::fromUtf16(u"À vérifier : Disque presque plein"));
    EXPECT_EQ(qml.evaluate(full, "Accessible.name").toString(),
              QString::fromUtf16(u"À vérifier : Disque presque plein"));
    EXPECT_TRUE(QmlHarness::showsText(full, QStringLiteral("Disque presque plein")));
    EXPECT_EQ(label->property("color").value<QColor>(), QColor(0xF5, 0xF5, 0xF1));  // ink, never the status tone
    EXPECT_EQ(full->property("color").value<QColor>(), QColor(0x0E, 0x11, 0x16));   // sunken, dark by default
    V5Env::of(full)->setV5IsDark(false);
    EXPECT_EQ(full->property("color").value<QColor>(), QColor(0xDE, 0xDD, 0xD7));
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}

TEST(V5StatusChip, ToneDiscWithKnockoutInInkOrWhite)
{
    QmlHarness qml;
    struct Row {
        V5Status status;
        bool isDark;
        QColor fill, glyph;
    };
    const Row rows[] = {
        {V5Status::critical, false, QColor(0xB2, 0x26, 0x22), Qt::white},
        {V5Status::critical, true, QColor(0xFF, 0x6C, 0x61), QColor(0x15, 0x17, 0x1A)},
        {V5Status::ok, false, QColor(0x00, 0x67, 0x44), Qt::white},
        {V5Status::warning, true, QColor(0xF3, 0xA6, 0x27), QColor(0x15, 0x17, 0x1A)},
    };
    for (const Row& row : rows) {
        const auto chip =
            qml.create(QStringLiteral("qrc:/Orvanel/V5StatusChip.qml"), {{"status", int(row.status)}, {"side", 20.0}});
        ASSERT_TRUE(chip) << qml.errors().toStdString();
        auto* item = qobject_cast<QQuickItem*>(chip.get());
        V5Env::of(item)->setV5IsDark(row.isDark);
        EXPECT_EQ(item->property("color").value<QColor>(), row.fill);
        QQuickItem* glyph = childWithProperty(item, "text");
        ASSERT_NE(glyph, nullptr);
        EXPECT_EQ(glyph->property("color").value<QColor>(), row.glyph) << toString(row.status).toStdString();
        EXPECT_EQ(glyph->property("text").toString(), V5Symbols::text(knockoutSymbol(row.status)));
        EXPECT_TRUE(qml.evaluate(item, "Accessible.ignored").toBool());
    }
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}

TEST(V5StatusViews, GreyStatusesDifferOnlyByGlyphAndLabel)
{
    QmlHarness qml;
    QSet<QString> glyphs, labels;
    for (const V5Status status : {V5Status::unknown, V5Status::stale, V5Status::suspended}) {
        const auto icon =
            qml.create(QStringLiteral("qrc:/Orvanel/V5StatusIcon.qml"), {{"status", int(status)}, {"box", 18.0}});
        ASSERT_TRUE(icon) << qml.errors().toStdString();
        auto* item = qobject_cast<QQuickItem*>(icon.get());
        EXPECT_EQ(item->property("color").value<QColor>(), QColor(0xB0, 0xB5, 0xBF));
        EXPECT_DOUBLE_EQ(item->width(), 18.0);
        EXPECT_FALSE(qml.evaluate(item, "Accessible.ignored").toBool());
        labels.insert(qml.evaluate(item, "Accessible.name").toString());
        glyphs.insert(childWithProperty(item, "text")->property("text").toString());
    }
    EXPECT_EQ(glyphs.size(), 3);
    EXPECT_EQ(labels, (QSet<QString>{QString::fromUtf16(u"Non mesuré"), QString::fromUtf16(u"Donnée ancienne"),
                                     QString::fromUtf16(u"Suspendu")}));
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}

TEST(V5StatusDot, AnnouncedOnlyWithALabel)
{
    QmlHarness qml;
    const auto plain =
        qml.create(QStringLiteral("qrc:/Orvanel/V5StatusDot.qml"), {{"status", int(V5Status::ok)}, {"side", 8.0}});
    const auto labelled =
        qml.create(QStringLiteral("qrc:/Orvanel/V5StatusDot.qml"),
                   {{"status", int(V5Status::ok)}, {"side", 8.0}, {"accessibilityLabel", "Agent actif"}});
    ASSERT_TRUE(plain && labelled) << qml.errors().toStdString();
    EXPECT_TRUE(qml.evaluate(plain.get(), "Accessible.ignored").toBool());
    EXPECT_FALSE(qml.evaluate(labelled.get(), "Accessible.ignored").toBool());
    EXPECT_EQ(qml.evaluate(labelled.get(), "Accessible.name").toString(), QStringLiteral("Agent actif"));
    // The strong stroke, not the card stroke: white at 0.2 in the dark appearance.
    const QColor border = qml.evaluate(plain.get(), "border.color").value<QColor>();
    EXPECT_NEAR(border.alphaF(), 0.2, 0.005);
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}

TEST(V5IconView, GlyphAtPointEightySixOfItsSizeCentredInTheBox)
{
    QmlHarness qml;
    const auto view = qml.create(QStringLiteral("qrc:/Orvanel/V5IconView.qml"),
                                 {{"icon", int(V5Icon::measureCPU)}, {"box", 28.0}, {"glyph", 20.0}});
    ASSERT_TRUE(view) << qml.errors().toStdString();
    auto* item = qobject_cast<QQuickItem*>(view.get());
    EXPECT_DOUBLE_EQ(item->width(), 28.0);
    QQuickItem* glyph = childWithProperty(item, "text");
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->property("text").toString(), QString(QChar(0xE322)));  // "memory", drawn for "cpu"
    const QFont font = glyph->property("font").value<QFont>();
    EXPECT_EQ(font.family(), QStringLiteral("Material Icons"));
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    EXPECT_NEAR(font.pointSizeF() * dpi / 72.0, 17.2, 1e-9);
    EXPECT_TRUE(qml.evaluate(item, "Accessible.ignored").toBool());
    item->setProperty("accessibilityLabel", QStringLiteral("Processeur"));
    EXPECT_FALSE(qml.evaluate(item, "Accessible.ignored").toBool());
    EXPECT_EQ(qml.evaluate(item, "Accessible.name").toString(), QStringLiteral("Processeur"));
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}
