// The drop executor's menu and alerts on the offscreen platform: the menu's entries and the one answer it gives,
// the alerts' texts and their turn one after the other.

#include "V5DialoguesDeDepot.h"

#include "QmlHarness.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QStringList entriesOf(QObject* menu)
{
    QStringList texts;
    const int count = menu->property("count").toInt();
    for (int i = 0; i < count; ++i) {
        QQuickItem* item = nullptr;
        QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, i));
        texts << (item ? item->property("text").toString() : u"<absent>"_s);
    }
    return texts;
}

QObject* buttonOf(QObject* root, const QString& text)
{
    for (QObject* child : root->findChildren<QObject*>()) {
        if (child->inherits("QQuickAbstractButton") && child->property("text").toString() == text) return child;
    }
    return nullptr;
}

void picture(QmlHarness& qml, QObject* view, const std::string& name)
{
    const QByteArray folder = qgetenv("ORVANEL_SHOTS_DIR");
    if (folder.isEmpty()) return;
    QmlHarness::writePng(qml.render(view), std::filesystem::path(folder.toStdString()) / name);
}

}  // namespace

TEST(DropDialogs, TheMenuListsItsEntriesAndAnswersOnceWithTheChoiceOrNothing)
{
    QmlHarness qml;
    V5DialoguesDeDepot dialogues(qml.engine());
    QQuickWindow window;
    window.resize(400, 300);
    QQuickItem panel(window.contentItem());
    panel.setPosition(QPointF(50, 40));
    panel.setSize(QSizeF(100, 64));
    window.show();

    std::vector<std::optional<int>> answers;
    const auto answer = [&](std::optional<int> choice) { answers.push_back(choice); };
    dialogues.menu(nullptr, {u"PNG"_s}, answer);
    QObject notAnItem;
    dialogues.menu(&notAnItem, {u"PNG"_s}, answer);
    EXPECT_EQ(dialogues.menuOuvert(), nullptr);
    // A menu that cannot open answers at once, so the drop it came from ends.
    EXPECT_EQ(answers, (std::vector<std::optional<int>>{std::nullopt, std::nullopt}));
    answers.clear();

    dialogues.menu(&panel, {u"PNG"_s, u"JPEG"_s, u"HEIC"_s}, answer);
    QPointer<QObject> menu = dialogues.menuOuvert();
    ASSERT_TRUE(menu) << qml.errors().toStdString();
    EXPECT_TRUE(menu->property("visible").toBool());
    EXPECT_EQ(entriesOf(menu), (QStringList{u"PNG"_s, u"JPEG"_s, u"HEIC"_s}));
    // By its tile: under it, from its left edge.
    EXPECT_EQ(menu->property("parent").value<QQuickItem*>(), &panel);
    EXPECT_EQ(menu->property("x").toDouble(), 0);
    EXPECT_EQ(menu->property("y").toDouble(), 68);
    picture(qml, &window, "drop-menu.png");
    QQuickItem* jpeg = nullptr;
    QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, jpeg), Q_ARG(int, 1));
    ASSERT_TRUE(jpeg);
    QMetaObject::invokeMethod(jpeg, "triggered");
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu.isNull(); }, 5000));
    EXPECT_EQ(answers, (std::vector<std::optional<int>>{1}));

    answers.clear();
    dialogues.menu(&panel, {u"Lecteur"_s}, answer);
    menu = dialogues.menuOuvert();
    ASSERT_TRUE(menu);
    QMetaObject::invokeMethod(menu, "close");
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu.isNull(); }, 5000));
    EXPECT_EQ(answers, (std::vector<std::optional<int>>{std::nullopt}));
    EXPECT_TRUE(qml.warnings().isEmpty()) << qml.errors().toStdString();
}

TEST(DropDialogs, AlertsComeOneAfterTheOtherWithTheirReason)
{
    QmlHarness qml;
    V5DialoguesDeDepot dialogues(qml.engine());
    dialogues.alerter(u"« CLE » n’a pas pu être éjecté : target is busy"_s);
    dialogues.alerter(u"zip n’a pas abouti."_s);

    for (const QString& reason : {u"« CLE » n’a pas pu être éjecté : target is busy"_s, u"zip n’a pas abouti."_s}) {
        QPointer<QObject> alert = dialogues.alerteOuverte();
        ASSERT_TRUE(alert) << qml.errors().toStdString();
        EXPECT_TRUE(alert->property("visible").toBool());
        EXPECT_EQ(alert->property("title").toString(), u"Le dépôt n’a pas abouti"_s);
        EXPECT_TRUE(QmlHarness::showsText(alert, u"Le dépôt n’a pas abouti"_s));
        EXPECT_TRUE(QmlHarness::showsText(alert, reason)) << reason.toStdString();
        picture(qml, alert, "drop-alert.png");
        QObject* ok = buttonOf(alert, u"OK"_s);
        ASSERT_TRUE(ok);
        QMetaObject::invokeMethod(ok, "clicked");
        EXPECT_TRUE(QTest::qWaitFor([&] { return alert.isNull(); }, 5000));
    }
    EXPECT_EQ(dialogues.alerteOuverte(), nullptr);
    EXPECT_TRUE(qml.warnings().isEmpty()) << qml.errors().toStdString();
}

// A long entry widens the menu instead of being cut; a tile low in the window gets its menu above it.
TEST(DropDialogs, TheMenuIsAsWideAsItsLongestEntryAndAboveATileLowInTheWindow)
{
    QmlHarness qml;
    V5DialoguesDeDepot dialogues(qml.engine());
    QQuickWindow window;
    window.resize(600, 300);
    QQuickItem tile(window.contentItem());
    tile.setPosition(QPointF(20, 220));
    tile.setSize(QSizeF(120, 64));
    window.show();

    const QString longest = u"Aucune destination — le serveur de son n’en liste aucune"_s;
    dialogues.menu(&tile, {u"Lecteur"_s, longest}, [](std::optional<int>) {});
    QObject* menu = dialogues.menuOuvert();
    ASSERT_TRUE(menu) << qml.errors().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->property("opened").toBool(); }, 5000));
    QQuickItem* entry = nullptr;
    QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, entry), Q_ARG(int, 1));
    ASSERT_TRUE(entry);
    const double needed = entry->property("implicitContentWidth").toDouble() +
                          entry->property("leftPadding").toDouble() + entry->property("rightPadding").toDouble();
    EXPECT_GT(needed, 200) << "longer than the style's fixed width";
    EXPECT_GE(entry->width(), needed) << "the entry is drawn whole";
    EXPECT_LT(menu->property("y").toDouble(), 0) << "above the tile: no room under it";
    picture(qml, &window, "drop-menu-long.png");
    EXPECT_TRUE(qml.warnings().isEmpty()) << qml.errors().toStdString();
}
