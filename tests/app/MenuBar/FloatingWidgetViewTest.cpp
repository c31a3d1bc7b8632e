// The earlier floating widget's view on the offscreen window: what it shows without readings and with them, the
// footer only with a loaded model, the question sent as a user types it, and the menu that hides the widget.

#include "Design/Lumeno.h"
#include "FloatingWidgetModel.h"
#include "Notifications/UiNotificationCenter.h"
#include "V5ControlViewsSupport.h"

#include <QKeyEvent>
#include <QQmlComponent>

#include <filesystem>

using namespace Qt::StringLiterals;
using namespace V5ControlTest;

namespace {

// Members are destroyed in reverse order, so the window goes before the engine that built it and
// the model it shows. The observers capture this, so a Widget has to stay where it was
// constructed.
struct Widget {
    UiNotificationCenter notifications;
    FloatingWidgetModel model{notifications, DiskKind::rotational};
    QmlHarness qml;
    std::unique_ptr<QObject> window;
    QStringList questions;
    int hides = 0;
    int raises = 0;

    Widget()
    {
        // Both observers are in place before the QML is loaded, so the counts start from zero and
        // also include anything posted while the view is being created.
        notifications.addObserver(u"com.orvanel.ui.aiQueryFromWidget", nullptr,
                                  [this](const QVariant& text) { questions << text.toString(); });
        notifications.addObserver(u"com.orvanel.ui.hideFloatingWidget", nullptr, [this](const QVariant&) { ++hides; });
        model.setRaiseMainWindow([this] { ++raises; });
        QQmlComponent component(&qml.engine());
        // The model is a required property, so creation fails if it is not supplied. The view is
        // given no size here; the 220 checked in the first test is not set on it by this markup.
        component.setData(R"(
            import QtQuick
            import Orvanel
            Window {
                id: w
                required property FloatingWidgetModel model
                width: 220; height: 300
                color: "black"
                FloatingWidgetView { objectName: "widget"; model: w.model }
            })",
                          QUrl(u"widget.qml"_s));
        // A fatal assertion cannot be used in a constructor. A load error therefore leaves the
        // window null and is printed, and each test asserts the window before touching anything
        // else.
        window.reset(component.createWithInitialProperties({{"model", QVariant::fromValue<QObject*>(&model)}}));
        if (!window)
            for (const QQmlError& error : component.errors()) qWarning("%s", qPrintable(error.toString()));
        if (auto* quick = this->quick()) {
            quick->show();
            (void)QTest::qWaitForWindowExposed(quick);
            // Typing and the focus check need an active window. The results of both waits are
            // dropped, so a window that never becomes active shows up in a later check, not here.
            quick->requestActivate();
            (void)QTest::qWaitForWindowActive(quick);
        }
    }
    QQuickWindow* quick() const { return qobject_cast<QQuickWindow*>(window.get()); }
    QQuickItem* find(const QString& name) const { return item(window.get(), name); }
    // The name must exist in the scene, because the item found is used without a check.
    QString text(const QString& name) const { return find(name)->property("text").toString(); }
    // Each character travels as the event's text with an unknown key code, so characters such as <
    // need no keyboard layout. sendEvent delivers before it returns, and the events go to
    // whichever item has the focus, so the field must be clicked first.
    void type(const QString& text) const
    {
        for (const QChar character : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
            QCoreApplication::sendEvent(quick(), &press);
            QCoreApplication::sendEvent(quick(), &release);
        }
    }
    // For checks that nothing happened, where there is no condition to wait for.
    void settle() const { QCoreApplication::processEvents(); }
};

QQuickItem* usage(const Widget& w, const char* label) { return w.find(u"usage"_s + QString::fromLatin1(label)); }

TEST(FloatingWidgetView, WithoutScoreOrSampleAndWithoutALoadedModel)
{
    Widget w;
    ASSERT_TRUE(w.window) << w.qml.errors().toStdString();
    EXPECT_EQ(w.text(u"score"_s), u"—"_s);
    EXPECT_EQ(w.find(u"score"_s)->property("color").value<QColor>(), QColor::fromRgb(OrvanelColors::vMenuBarAccent));
    EXPECT_EQ(w.text(u"badgeLabel"_s), u"CONNEXION…"_s);
    for (const char* label : {"CPU", "RAM", "Disque"}) {
        QQuickItem* row = usage(w, label);
        ASSERT_TRUE(row) << label;
        // Without a sample the rows read zero, unlike the score, which shows a dash; the bar's
        // fill is hidden altogether.
        EXPECT_EQ(item(row, u"percent"_s)->property("text").toString(), u"0 %"_s) << label;
        EXPECT_FALSE(item(row, u"barFill"_s)->isVisible()) << label;
    }
    // No model loaded: no footer claiming one is.
    EXPECT_FALSE(w.find(u"statusFooter"_s)->isVisible());
    // Fails only if the text is found and the footer is visible at the same time, so a text that
    // merely exists in a hidden footer is accepted.
    EXPECT_FALSE(QmlHarness::showsText(w.window.get(), u"Qwen3-4B · actif"_s) &&
                 w.find(u"statusFooter"_s)->isVisible());
    EXPECT_EQ(w.find(u"widget"_s)->width(), 220);
    expectNoWarnings(w.qml);
}

TEST(FloatingWidgetView, EightySevenWithASampleAndTheFooterOfALoadedModel)
{
    Widget w;
    ASSERT_TRUE(w.window) << w.qml.errors().toStdString();
    V5VerdictDuScore verdict;
    verdict.score = HealthScore(87, 90, 90, 90, 90, 90, Date(700'000'000));
    verdict.statut = V5Status::ok;
    verdict.titre = u"Rien à signaler"_s;
    SystemMetrics sample;
    // The three readings each probe an edge. 130 is above the full scale: the text keeps 130 %
    // while the bar stops at its full width. Memory with a total of 0 must give 0 % rather than a
    // division by zero. Disk has 1 of 4 bytes used, so its bar is a quarter of the track.
    sample.cpu.overallPercent = 130;
    sample.memory.usedBytes = 4;
    sample.memory.totalBytes = 0;
    sample.disk.usedBytes = 1;
    sample.disk.freeBytes = 3;
    sample.disk.totalBytes = 4;
    w.model.setReadings(verdict, sample);
    w.model.setEngineLoaded(true);
    QQuickItem* scoreText = w.find(u"score"_s);
    // Polled for up to two seconds, so the score and its colour may take several frames to reach
    // their final values.
    EXPECT_TRUE(QTest::qWaitFor([&] { return scoreText->property("text").toString() == u"87"_s; }, 2000));
    // The window's colour of its status and its verdict.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return scoreText->property("color").value<QColor>() == QColor::fromRgb(0x51D79C); }, 2000));
    // The badge is the verdict's title in capitals, with the accent kept on the À.
    EXPECT_EQ(w.text(u"badgeLabel"_s), u"RIEN À SIGNALER"_s);
    QQuickItem* cpu = usage(w, "CPU");
    EXPECT_EQ(item(cpu, u"percent"_s)->property("text").toString(), u"130 %"_s);
    EXPECT_DOUBLE_EQ(item(cpu, u"barFill"_s)->width(), item(cpu, u"bar"_s)->width());
    EXPECT_EQ(item(usage(w, "RAM"), u"percent"_s)->property("text").toString(), u"0 %"_s);
    EXPECT_DOUBLE_EQ(item(usage(w, "Disque"), u"barFill"_s)->width(), item(usage(w, "Disque"), u"bar"_s)->width() / 4);
    EXPECT_TRUE(w.find(u"statusFooter"_s)->isVisible());
    const QImage image = grab(w.quick());
    // The green of the score where its first digit is drawn, on the widget's dark ground elsewhere.
    EXPECT_NE(pixelAt(image, QPointF(110, 3)), QColor(Qt::black));
    // The picture is written only when the variable names a folder; unset and empty count the
    // same, and no check depends on it.
    if (const QByteArray folder = qgetenv("ORVANEL_SCREENSHOT_DIR"); !folder.isEmpty())
        QmlHarness::writePng(image, std::filesystem::path(folder.toStdString()) / "floating-widget.png");
    // Read back without a wait, so unloading the model has to hide the footer within this call.
    w.model.setEngineLoaded(false);
    EXPECT_FALSE(w.find(u"statusFooter"_s)->isVisible());
    expectNoWarnings(w.qml);
}

TEST(FloatingWidgetView, AQuestionTypedWithSpacesIsSentTrimmedAndTheFieldEmptied)
{
    Widget w;
    ASSERT_TRUE(w.window) << w.qml.errors().toStdString();
    QQuickItem* field = w.find(u"question"_s);
    QQuickItem* send = w.find(u"send"_s);
    QTest::mouseClick(w.quick(), Qt::LeftButton, {}, centreOf(field));
    ASSERT_TRUE(field->hasActiveFocus());

    // Spaces only (tabs move the keyboard; the rules' table has them): the button stays disabled and Return
    // does nothing.
    w.type(u"    "_s);
    EXPECT_FALSE(send->isEnabled());
    // Both ways of sending are tried on a blank question, then pending events are run before the
    // absence of a question is checked.
    QTest::keyClick(w.quick(), Qt::Key_Return);
    QTest::mouseClick(w.quick(), Qt::LeftButton, {}, centreOf(send));
    w.settle();
    EXPECT_TRUE(w.questions.isEmpty());
    EXPECT_EQ(w.raises, 0);
    // A refused question is left in the field; only a sent one empties it.
    EXPECT_EQ(field->property("text").toString(), u"    "_s);

    // Selects the four spaces, so the next characters replace them and the field holds exactly two
    // spaces, mot and two spaces.
    QTest::keyClick(w.quick(), Qt::Key_A, Qt::ControlModifier);
    w.type(u"  mot  "_s);
    EXPECT_TRUE(send->isEnabled());
    QTest::keyClick(w.quick(), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.questions.size() == 1; }, 2000));
    EXPECT_EQ(w.questions, QStringList{u"mot"_s});
    // One question sent brings the main window forward once, and the blank attempts above added
    // nothing.
    EXPECT_EQ(w.raises, 1);
    EXPECT_EQ(field->property("text").toString(), QString());
    // The prompt is back because the field is empty again.
    EXPECT_TRUE(w.find(u"questionPrompt"_s)->isVisible());

    // The button sends too, markup as characters.
    w.type(u"<b>pourquoi</b>"_s);
    QTest::mouseClick(w.quick(), Qt::LeftButton, {}, centreOf(send));
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.questions.size() == 2; }, 2000));
    // The text was typed without another click, so the field must have kept the focus after
    // Return. The tags come through unchanged.
    EXPECT_EQ(w.questions.last(), u"<b>pourquoi</b>"_s);
    expectNoWarnings(w.qml);
}

TEST(FloatingWidgetView, TheMenuHidesTheWidget)
{
    Widget w;
    ASSERT_TRUE(w.window) << w.qml.errors().toStdString();
    QTest::mouseClick(w.quick(), Qt::RightButton, {}, QPoint(110, 30));
    QObject* menu = find(w.window.get(), u"widgetMenu"_s);
    ASSERT_TRUE(menu);
    // A Qt Quick popup reports opened once its enter transition has ended, so the entry's position
    // is settled before its centre is clicked.
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu->property("opened").toBool(); }, 2000));
    QQuickItem* hide = w.find(u"hideWidget"_s);
    ASSERT_TRUE(hide && hide->isVisible());
    EXPECT_EQ(hide->property("text").toString(), u"Masquer le widget"_s);
    QTest::mouseClick(w.quick(), Qt::LeftButton, {}, centreOf(hide));
    // The click is judged by the notification it posts; the test does not check that the window
    // itself disappears.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.hides == 1; }, 2000));
    EXPECT_TRUE(w.questions.isEmpty());
    expectNoWarnings(w.qml);
}

}  // namespace
