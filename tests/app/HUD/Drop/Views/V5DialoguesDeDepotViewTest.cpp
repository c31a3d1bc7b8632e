// The drop executor's menu and alerts on the offscreen platform: the menu's entries, its window at the pointer and
// the one answer it gives, the alerts' texts, their turn one after the other and the window they stand above.

#include "V5DialoguesDeDepot.h"

#include "Desktop/FileReveal.h"
#include "Screens/DialogAbove.h"

#include "QmlHarness.h"

#include <QCursor>
#include <QDBusConnection>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTest>

#include "NotchMenuWindow.h"

#include <gtest/gtest.h>

#include <functional>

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

// The QML warnings and errors; the headless platform's notes that it cannot raise a window or grab the pointer and
// the keyboard, as the menu's window asks, say nothing about the views.
QStringList viewWarnings(const QmlHarness& qml)
{
    QStringList warnings = qml.warnings();
    warnings.removeIf([](const QString& w) {
        return w.startsWith(u"This plugin does not support raise()"_s) ||
               w.startsWith(u"This plugin does not support grabbing"_s);
    });
    return warnings;
}

QQuickItem* entryOf(QObject* menu, int index)
{
    QQuickItem* item = nullptr;
    QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, index));
    return item;
}

// The window the menu is drawn in, once it has opened whole; null otherwise.
QQuickWindow* shownIn(QObject* menu) { return fenetreDuMenu(menu, 5000); }

// A drop zone's tile in a window hardly taller than its row of tiles, at the top of the screen, as the notch's.
struct TileInANotch {
    QQuickWindow window;
    QQuickItem tile{window.contentItem()};

    TileInANotch()
    {
        window.setGeometry(QRect(200, 0, 420, 120));
        tile.setPosition(QPointF(16, 48));
        tile.setSize(QSizeF(90, 64));
        window.show();
    }
};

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

    const QPoint pointer = window.mapToGlobal(QPoint(80, 70));
    QCursor::setPos(pointer);
    dialogues.menu(&panel, {u"PNG"_s, u"JPEG"_s, u"HEIC"_s}, answer);
    QPointer<QObject> menu = dialogues.menuOuvert();
    ASSERT_TRUE(menu) << qml.errors().toStdString();
    EXPECT_TRUE(menu->property("visible").toBool());
    EXPECT_EQ(entriesOf(menu), (QStringList{u"PNG"_s, u"JPEG"_s, u"HEIC"_s}));
    // At the pointer, its corner where the drop was.
    QQuickWindow* own = shownIn(menu);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->geometry().topLeft(), pointer);
    picture(qml, own, "drop-menu.png");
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
    EXPECT_TRUE(viewWarnings(qml).isEmpty()) << viewWarnings(qml).join(u'\n').toStdString();
}

TEST(DropDialogs, AlertsComeOneAfterTheOtherWithTheirReason)
{
    QmlHarness qml;
    V5DialoguesDeDepot dialogues(qml.engine());
    const std::pair<QString, QString> alerts[] = {
        {u"Le dépôt n’a pas abouti"_s, u"« CLE » n’a pas pu être éjecté : target is busy"_s},
        {u"Le dépôt n’a pas abouti"_s, u"zip n’a pas abouti."_s},
        {u"Le fichier n’a pas pu être montré"_s,
         u"Aucune application de ce bureau n’a pu montrer « a.txt » dans son dossier."_s},
    };
    for (const auto& [title, reason] : alerts) dialogues.alerter(title, reason);

    for (const auto& [title, reason] : alerts) {
        QPointer<QObject> alert = dialogues.alerteOuverte();
        ASSERT_TRUE(alert) << qml.errors().toStdString();
        EXPECT_TRUE(alert->property("visible").toBool());
        EXPECT_EQ(alert->property("title").toString(), title);
        EXPECT_TRUE(QmlHarness::showsText(alert, title));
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

// Each alert stands above the window it serves when it shows: the text window kept above while it is open, the
// notch's window otherwise; with none, it is free.
TEST(DropDialogs, AnAlertStandsAboveTheWindowItServes)
{
    QmlHarness qml;
    V5DialoguesDeDepot dialogues(qml.engine());
    QWindow notch, text;
    notch.setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    text.setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    notch.show();
    dialogues.setFenetreServie([&] { return DialogAbove::firstShown({&text, &notch}); });
    struct Case {
        const char* name;
        bool textShown;
        QWindow* parent;
    };
    for (const Case& c : {Case{"the notch", false, &notch}, Case{"the text window", true, &text}}) {
        SCOPED_TRACE(c.name);
        text.setVisible(c.textShown);
        dialogues.alerter(u"Le dépôt n’a pas abouti"_s, u"zip n’a pas abouti."_s);
        QPointer<QObject> alert = dialogues.alerteOuverte();
        auto* window = qobject_cast<QWindow*>(alert.data());
        ASSERT_TRUE(window) << qml.errors().toStdString();
        EXPECT_EQ(window->transientParent(), c.parent);
        EXPECT_TRUE(window->flags().testFlag(Qt::WindowStaysOnTopHint)) << "under a window kept above otherwise";
        QMetaObject::invokeMethod(buttonOf(alert, u"OK"_s), "clicked");
        ASSERT_TRUE(QTest::qWaitFor([&] { return alert.isNull(); }, 5000));
    }
    dialogues.setFenetreServie({});
    dialogues.alerter(u"Le dépôt n’a pas abouti"_s, u"zip n’a pas abouti."_s);
    auto* free = qobject_cast<QWindow*>(dialogues.alerteOuverte());
    ASSERT_TRUE(free);
    EXPECT_EQ(free->transientParent(), nullptr);
    EXPECT_TRUE(qml.warnings().isEmpty()) << qml.errors().toStdString();
}

// A window's "show in its folder" with no file manager on the bus: when the folder cannot be opened either, the alert
// names the file; when it opens, nothing is said.
TEST(DropDialogs, AWindowsRevealThatNothingCouldCarryOutIsSaid)
{
    for (const bool folderOpens : {false, true}) {
        SCOPED_TRACE(folderOpens ? "the folder opens" : "nothing opens");
        QmlHarness qml;
        V5DialoguesDeDepot dialogues(qml.engine());
        QList<QUrl> tried;
        FileReveal revelation(QDBusConnection(u"not-connected"_s), [&](const QUrl& folder) {
            tried << folder;
            return folderOpens;
        });
        const auto reveal = V5DialoguesDeDepot::revelerEnDisantLEchec(dialogues, revelation);
        reveal(u"/srv/partage/rapport.txt"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !tried.isEmpty(); }, 5000));
        EXPECT_EQ(tried, QList<QUrl>{QUrl(u"file:///srv/partage"_s)});
        QCoreApplication::processEvents();
        QPointer<QObject> alert = dialogues.alerteOuverte();
        if (folderOpens) {
            EXPECT_FALSE(alert);
            continue;
        }
        ASSERT_TRUE(alert) << qml.errors().toStdString();
        EXPECT_EQ(alert->property("title").toString(), u"Le fichier n’a pas pu être montré"_s);
        EXPECT_TRUE(QmlHarness::showsText(
            alert, u"Aucune application de ce bureau n’a pu montrer « rapport.txt » dans son dossier."_s));
        EXPECT_TRUE(qml.warnings().isEmpty()) << qml.errors().toStdString();
    }
}

// A long entry widens the menu instead of being cut; a pointer low on the screen gets the menu above it.
TEST(DropDialogs, TheMenuIsAsWideAsItsLongestEntryAndAboveAPointerLowOnTheScreen)
{
    QmlHarness qml;
    V5DialoguesDeDepot dialogues(qml.engine());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QQuickWindow window;
    window.setGeometry(QRect(screen.left(), screen.bottom() - 299, 600, 300));
    QQuickItem tile(window.contentItem());
    tile.setPosition(QPointF(20, 220));
    tile.setSize(QSizeF(120, 64));
    window.show();

    const QString longest = u"Aucune destination — le serveur de son n’en liste aucune"_s;
    const QPoint pointer = window.mapToGlobal(QPoint(60, 270));
    QCursor::setPos(pointer);
    dialogues.menu(&tile, {u"Lecteur"_s, longest}, [](std::optional<int>) {});
    QObject* menu = dialogues.menuOuvert();
    ASSERT_TRUE(menu) << qml.errors().toStdString();
    QQuickWindow* own = shownIn(menu);
    ASSERT_NE(own, nullptr);
    QQuickItem* entry = entryOf(menu, 1);
    ASSERT_TRUE(entry);
    const double needed = entry->property("implicitContentWidth").toDouble() +
                          entry->property("leftPadding").toDouble() + entry->property("rightPadding").toDouble();
    EXPECT_GT(needed, 200) << "longer than the style's fixed width";
    EXPECT_GE(entry->width(), needed) << "the entry is drawn whole";
    const QRect frame = own->geometry();
    EXPECT_EQ(frame.bottom() + 1, pointer.y()) << "above the pointer: no room under it on the screen";
    EXPECT_TRUE(screen.contains(frame));
    EXPECT_GE(frame.width(), needed);
    picture(qml, own, "drop-menu-long.png");
    EXPECT_TRUE(viewWarnings(qml).isEmpty()) << viewWarnings(qml).join(u'\n').toStdString();
}

// The notch's window ends just below the drop zone's tiles, so a menu inside it was cut at its edge: in a window of
// its own at the pointer, the menu shows whole past that edge, and a press on an entry chooses it.
TEST(DropDialogs, TheMenuShowsWholeAtThePointerPastTheEdgeOfTheTilesWindow)
{
    QmlHarness qml;
    V5DialoguesDeDepot dialogues(qml.engine());
    TileInANotch notch;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&notch.window));
    const QPoint pointer = notch.window.mapToGlobal(QPoint(60, 100));  // on the tile the files were dropped on
    QCursor::setPos(pointer);
    std::vector<std::optional<int>> answers;
    dialogues.menu(&notch.tile, {u"PNG"_s, u"JPEG"_s, u"HEIC"_s},
                   [&](std::optional<int> choice) { answers.push_back(choice); });
    QPointer<QObject> menu = dialogues.menuOuvert();
    ASSERT_TRUE(menu) << qml.errors().toStdString();
    QQuickWindow* own = shownIn(menu);
    ASSERT_NE(own, nullptr);

    EXPECT_NE(own, &notch.window) << "drawn inside the tiles' window, which cuts it";
    EXPECT_TRUE(own->flags().testFlag(Qt::Popup));
    const QRect frame = own->geometry();
    EXPECT_EQ(frame.topLeft(), pointer);
    EXPECT_GT(frame.bottom(), notch.window.geometry().bottom()) << "past the edge of the tiles' window";
    EXPECT_GE(frame.height(), 3 * 30) << "three rows of 30 points";
    const QRectF inside(QPointF(0, 0), QSizeF(frame.size()));
    auto* card = menu->property("background").value<QQuickItem*>();
    EXPECT_TRUE(inside.contains(card->mapRectToScene(card->boundingRect()))) << "the card lies inside its window";
    for (int i = 0; i < 3; ++i) {
        QQuickItem* entry = entryOf(menu, i);
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(inside.contains(entry->mapRectToScene(entry->boundingRect()))) << "entry " << i << " is cut";
    }
    picture(qml, own, "drop-menu-past-the-notch.png");

    QQuickItem* heic = entryOf(menu, 2);
    QTest::mouseClick(own, Qt::LeftButton, Qt::NoModifier,
                      heic->mapToScene(QPointF(heic->width() / 2, heic->height() / 2)).toPoint());
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu.isNull() && !own->isVisible(); }, 5000));
    EXPECT_EQ(answers, (std::vector<std::optional<int>>{2}));
    EXPECT_TRUE(viewWarnings(qml).isEmpty()) << viewWarnings(qml).join(u'\n').toStdString();
}

// Right after a drop the notch draws its drop zone anew and the tile the files landed on goes: the menu it opened
// stays until it is answered.
TEST(DropDialogs, TheMenuStaysOnceTheTileItCameFromHasGone)
{
    QmlHarness qml;
    V5DialoguesDeDepot dialogues(qml.engine());
    TileInANotch notch;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&notch.window));
    QCursor::setPos(notch.window.mapToGlobal(QPoint(60, 100)));
    auto* tile = new QQuickItem(notch.window.contentItem());
    tile->setPosition(QPointF(114, 48));
    tile->setSize(QSizeF(90, 64));
    std::vector<std::optional<int>> answers;
    dialogues.menu(tile, {u"PNG"_s, u"JPEG"_s, u"HEIC"_s},
                   [&](std::optional<int> choice) { answers.push_back(choice); });
    QPointer<QObject> menu = dialogues.menuOuvert();
    ASSERT_TRUE(menu) << qml.errors().toStdString();
    ASSERT_NE(shownIn(menu), nullptr);

    QPointer<QQuickItem> gone(tile);
    tile->deleteLater();
    ASSERT_TRUE(QTest::qWaitFor([&] { return gone.isNull(); }, 5000));
    QCoreApplication::processEvents();
    ASSERT_TRUE(menu) << "closed with its tile";
    EXPECT_TRUE(menu->property("opened").toBool());
    EXPECT_TRUE(answers.empty());
    QQuickItem* jpeg = entryOf(menu, 1);
    ASSERT_NE(jpeg, nullptr);
    QMetaObject::invokeMethod(jpeg, "triggered");
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu.isNull(); }, 5000));
    EXPECT_EQ(answers, (std::vector<std::optional<int>>{1}));
    EXPECT_TRUE(viewWarnings(qml).isEmpty()) << viewWarnings(qml).join(u'\n').toStdString();
}

// Each way a menu closes without a choice answers nothing, once, so the drop it came from ends.
TEST(DropDialogs, EscapeAPressOutsideOrTheTilesWindowHiddenClosesTheMenuWithoutAChoice)
{
    const struct {
        const char* way;
        std::function<void(QQuickWindow& menuWindow, QQuickWindow& tileWindow)> close;
    } ways[] = {
        {"Escape", [](QQuickWindow& menuWindow, QQuickWindow&) { QTest::keyClick(&menuWindow, Qt::Key_Escape); }},
        {"a press outside",
         [](QQuickWindow& menuWindow, QQuickWindow&) {
             // The pointer held by the menu brings a press anywhere else to its window, outside its area.
             const QPointF outside(-40, menuWindow.height() + 30);
             QMouseEvent press(QEvent::MouseButtonPress, outside, outside, menuWindow.mapToGlobal(outside),
                               Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(&menuWindow, &press);
         }},
        {"the tiles' window hidden", [](QQuickWindow&, QQuickWindow& tileWindow) { tileWindow.hide(); }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        QmlHarness qml;
        V5DialoguesDeDepot dialogues(qml.engine());
        TileInANotch notch;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&notch.window));
        QCursor::setPos(notch.window.mapToGlobal(QPoint(60, 100)));
        std::vector<std::optional<int>> answers;
        dialogues.menu(&notch.tile, {u"Lecteur"_s, u"Éditeur"_s},
                       [&](std::optional<int> choice) { answers.push_back(choice); });
        QPointer<QObject> menu = dialogues.menuOuvert();
        ASSERT_TRUE(menu) << qml.errors().toStdString();
        QQuickWindow* own = shownIn(menu);
        ASSERT_NE(own, nullptr);
        w.close(*own, notch.window);
        EXPECT_TRUE(QTest::qWaitFor([&] { return menu.isNull() && !own->isVisible(); }, 5000));
        EXPECT_EQ(answers, (std::vector<std::optional<int>>{std::nullopt}));
        EXPECT_TRUE(viewWarnings(qml).isEmpty()) << viewWarnings(qml).join(u'\n').toStdString();
    }
}
