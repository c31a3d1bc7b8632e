// The workbench controls on the offscreen window, light and dark: the engraved label in capitals, the field's
// border, halo and prompt as the keyboard comes and goes and text is typed, the primary and secondary buttons at
// rest and pressed.

#include "Design/Lumeno.h"
#include "Design/LumenoFonts.h"
#include "V5ControlViewsSupport.h"

#include <QKeyEvent>
#include <QQmlComponent>

using namespace Qt::StringLiterals;
using namespace V5ControlTest;

namespace {

std::unique_ptr<QObject> make(QmlHarness& qml, const QByteArray& body, bool dark)
{
    QQmlComponent component(&qml.engine());
    component.setData("import QtQuick\nimport Orvanel\n" + body, QUrl(u"workbench.qml"_s));
    std::unique_ptr<QObject> window(component.createWithInitialProperties({{"dark", dark}}));
    if (!window)
        for (const QQmlError& error : component.errors()) qWarning("%s", qPrintable(error.toString()));
    if (auto* quick = qobject_cast<QQuickWindow*>(window.get())) {
        quick->show();
        (void)QTest::qWaitForWindowExposed(quick);
        quick->requestActivate();
        (void)QTest::qWaitForWindowActive(quick);
    }
    return window;
}

bool near(const QColor& a, const QColor& b, int tolerance = 2)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Types `text` into the window's focused item, one character at a time.
void type(QQuickWindow* window, const QString& text)
{
    for (const QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QCoreApplication::sendEvent(window, &press);
        QCoreApplication::sendEvent(window, &release);
    }
}

QColor overControl(const QColor& top, double opacity, const QColor& ground)
{
    const auto mix = [opacity](double a, double b) { return a * opacity + b * (1 - opacity); };
    return QColor::fromRgbF(float(mix(top.redF(), ground.redF())), float(mix(top.greenF(), ground.greenF())),
                            float(mix(top.blueF(), ground.blueF())));
}

TEST(EngravedLabelView, CapitalsInArchivoBoldTrackedInInkFaint)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        QmlHarness qml;
        const auto window = make(qml, R"(
            Window {
                required property bool dark
                width: 300; height: 80
                Column {
                    EngravedLabel { objectName: "lower"; text: "sources citées"; isDark: dark }
                    EngravedLabel { objectName: "upper"; text: "SOURCES CITÉES"; isDark: dark }
                    EngravedLabel { objectName: "markup"; text: "<b>gras</b>"; isDark: dark }
                }
            })",
                                 dark);
        ASSERT_TRUE(window) << qml.errors().toStdString();
        QQuickItem* lower = item(window.get(), u"lower"_s);
        QQuickItem* upper = item(window.get(), u"upper"_s);
        // Drawn in capitals whatever the case given, accents included.
        EXPECT_DOUBLE_EQ(lower->implicitWidth(), upper->implicitWidth());
        const QFont font = lower->property("font").value<QFont>();
        EXPECT_EQ(font.family(), LumenoFonts::familyOf(u"Archivo-Bold"_s));
        EXPECT_EQ(font.weight(), QFont::Bold);
        EXPECT_DOUBLE_EQ(font.letterSpacing(), 1.5);
        EXPECT_EQ(lower->property("color").value<QColor>(), Workbench::inkFaint().resolved(dark));
        QQuickItem* markup = item(window.get(), u"markup"_s);
        EXPECT_EQ(markup->property("textFormat").toInt(), int(Qt::PlainText));
        EXPECT_GT(markup->implicitWidth(), lower->implicitWidth() / 2);  // the tags' characters are drawn
        expectNoWarnings(qml);
    }
}

const QByteArray kField = R"(
    Window {
        id: w
        required property bool dark
        width: 320; height: 120
        color: Lumeno.palette(w.dark).paperWarm
        property string value: ""
        VezudaField {
            objectName: "field"
            x: 20; y: 20
            width: 280
            isDark: w.dark
            placeholderText: "Ton prénom"
            text: w.value
            onTextEdited: w.value = text
        }
        VezudaButtonStyle { objectName: "other"; x: 20; y: 70; text: "Autre"; isDark: w.dark }
    })";

TEST(VezudaFieldView, BorderHaloAndPromptFollowTheKeyboardAndTheText)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        QmlHarness qml;
        const auto window = make(qml, kField, dark);
        ASSERT_TRUE(window) << qml.errors().toStdString();
        auto* quick = qobject_cast<QQuickWindow*>(window.get());
        QQuickItem* field = item(window.get(), u"field"_s);
        QQuickItem* prompt = item(window.get(), u"fieldPrompt"_s);
        ASSERT_TRUE(field && prompt);
        const QColor ground = Workbench::paperWarm().resolved(dark);
        const QPointF midLeft = field->mapToScene(QPointF(0, field->height() / 2));

        // Unfocused: a 1-point hairline inside and outside the edge by half a point, no halo further out.
        EXPECT_FALSE(field->property("focused").toBool());
        EXPECT_TRUE(prompt->isVisible());
        EXPECT_EQ(prompt->property("font").value<QFont>().family(), LumenoFonts::familyOf(u"Newsreader-Italic"_s));
        EXPECT_TRUE(prompt->property("font").value<QFont>().italic());
        QImage image = grab(quick);
        const QColor hairline = Workbench::hairline().resolved(dark);
        QQuickItem* border = item(window.get(), u"fieldBorder"_s);
        EXPECT_EQ(border->property("stroke").value<QColor>(), hairline);
        EXPECT_EQ(border->property("strokeWidth").toDouble(), 1);
        EXPECT_EQ(border->mapToItem(field, QPointF()).x(), -0.5);  // centred on the outline
        EXPECT_FALSE(item(window.get(), u"fieldHalo"_s)->isVisible());
        const QColor edge = pixelAt(image, midLeft + QPointF(0.25, 0));
        EXPECT_TRUE(near(edge, hairline, 3)) << edge.name().toStdString();
        EXPECT_TRUE(near(pixelAt(image, midLeft + QPointF(-1.25, 0)), ground))
            << pixelAt(image, midLeft + QPointF(-1.25, 0)).name().toStdString();
        EXPECT_TRUE(near(pixelAt(image, midLeft + QPointF(4, 0)), Workbench::paper().resolved(dark)));

        // A click gives it the keyboard: a 3-point ochreWash ring centred on the outline covers the border.
        QTest::mouseClick(quick, Qt::LeftButton, {}, field->mapToScene(QPointF(60, field->height() / 2)).toPoint());
        ASSERT_TRUE(field->property("focused").toBool());
        EXPECT_EQ(border->property("stroke").value<QColor>(), Workbench::ochre().resolved(dark));
        EXPECT_EQ(border->property("strokeWidth").toDouble(), 1.5);
        image = grab(quick);
        const QColor wash = Workbench::ochreWash().resolved(dark);
        for (const double dx : {-1.0, -0.5, 0.25, 0.75})
            EXPECT_TRUE(near(pixelAt(image, midLeft + QPointF(dx, 0)), wash, 3))
                << dx << " " << pixelAt(image, midLeft + QPointF(dx, 0)).name().toStdString();
        EXPECT_TRUE(near(pixelAt(image, midLeft + QPointF(-2.5, 0)), ground));
        EXPECT_TRUE(prompt->isVisible());  // focused and still empty

        // Typing: each keystroke reaches the owner; markup stays characters; the prompt goes.
        type(quick, u"<b>Léa</b>"_s);
        EXPECT_EQ(window->property("value").toString(), u"<b>Léa</b>"_s);
        EXPECT_FALSE(prompt->isVisible());
        QTest::keyClick(quick, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(quick, Qt::Key_Backspace);
        EXPECT_EQ(window->property("value").toString(), QString());
        EXPECT_TRUE(prompt->isVisible());

        // The keyboard elsewhere: back to the hairline, no halo.
        QTest::keyClick(quick, Qt::Key_Tab);
        EXPECT_FALSE(field->property("focused").toBool());
        EXPECT_FALSE(item(window.get(), u"fieldHalo"_s)->isVisible());
        image = grab(quick);
        EXPECT_TRUE(near(pixelAt(image, midLeft + QPointF(-1.25, 0)), ground));
        expectNoWarnings(qml);
    }
}

TEST(VezudaFieldView, ALongTextIsEditedWhole)
{
    QmlHarness qml;
    const auto window = make(qml, kField, false);
    ASSERT_TRUE(window) << qml.errors().toStdString();
    auto* quick = qobject_cast<QQuickWindow*>(window.get());
    const QString long10k(10'000, u'x');
    window->setProperty("value", long10k);
    QQuickItem* field = item(window.get(), u"field"_s);
    EXPECT_EQ(field->property("text").toString().size(), 10'000);
    QTest::mouseClick(quick, Qt::LeftButton, {}, field->mapToScene(QPointF(60, field->height() / 2)).toPoint());
    QTest::keyClick(quick, Qt::Key_End);
    type(quick, u"yz"_s);
    EXPECT_EQ(window->property("value").toString(), long10k + u"yz"_s);
    QTest::keyClick(quick, Qt::Key_Home);
    QTest::keyClick(quick, Qt::Key_Delete);
    EXPECT_EQ(window->property("value").toString().size(), 10'001);
    expectNoWarnings(qml);
}

const QByteArray kButtons = R"(
    Window {
        id: w
        required property bool dark
        width: 320; height: 80
        color: Lumeno.palette(w.dark).paperWarm
        property int presses: 0
        Row {
            x: 20; y: 20
            spacing: 20
            VezudaButtonStyle { objectName: "primary"; primary: true; text: "Enregistrer"; isDark: w.dark
                onClicked: w.presses += 1 }
            VezudaButtonStyle { objectName: "secondary"; text: "<i>Annuler</i>"; isDark: w.dark }
        }
    })";

TEST(VezudaButtonStyleView, PrimaryAndSecondaryAtRestAndPressedAtOnce)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        QmlHarness qml;
        const auto window = make(qml, kButtons, dark);
        ASSERT_TRUE(window) << qml.errors().toStdString();
        auto* quick = qobject_cast<QQuickWindow*>(window.get());
        const QColor ground = Workbench::paperWarm().resolved(dark);
        struct Case {
            const char* name;
            QColor fill, outline, label;
        };
        const Case cases[] = {
            {"primary", Workbench::ochre().resolved(dark), Workbench::ochreDeep().resolved(dark),
             Workbench::onOchre().resolved(dark)},
            {"secondary", Workbench::paper().resolved(dark), Workbench::hairline().resolved(dark),
             Workbench::ink().resolved(dark)},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            QQuickItem* button = item(window.get(), QString::fromLatin1(c.name));
            ASSERT_TRUE(button);
            QQuickItem* label = item(button, u"buttonLabel"_s);
            EXPECT_EQ(label->property("color").value<QColor>(), c.label);
            EXPECT_EQ(label->property("textFormat").toInt(), int(Qt::PlainText));
            EXPECT_DOUBLE_EQ(button->implicitWidth(), label->implicitWidth() + 32);
            EXPECT_DOUBLE_EQ(button->implicitHeight(), label->implicitHeight() + 18);
            const QPointF inside = button->mapToScene(QPointF(4, 4));
            const QPointF edge = button->mapToScene(QPointF(button->width() / 2, 0.25));
            QImage image = grab(quick);
            EXPECT_TRUE(near(pixelAt(image, inside), c.fill)) << pixelAt(image, inside).name().toStdString();
            EXPECT_TRUE(near(pixelAt(image, edge), c.outline, 3)) << pixelAt(image, edge).name().toStdString();

            // Pressed: 85 % at once, no animation to wait for.
            QTest::mousePress(quick, Qt::LeftButton, {}, button->mapToScene(QPointF(10, 10)).toPoint());
            EXPECT_DOUBLE_EQ(button->opacity(), 0.85);
            image = grab(quick);
            EXPECT_TRUE(near(pixelAt(image, inside), overControl(c.fill, 0.85, ground)))
                << pixelAt(image, inside).name().toStdString();
            QTest::mouseRelease(quick, Qt::LeftButton, {}, button->mapToScene(QPointF(10, 10)).toPoint());
            EXPECT_DOUBLE_EQ(button->opacity(), 1);
        }
        EXPECT_EQ(window->property("presses").toInt(), 1);

        // The keyboard on a button draws no frame.
        QQuickItem* primary = item(window.get(), u"primary"_s);
        const QImage unfocused = grab(quick);
        primary->forceActiveFocus(Qt::TabFocusReason);
        ASSERT_TRUE(primary->hasActiveFocus());
        EXPECT_EQ(grab(quick), unfocused);
        expectNoWarnings(qml);
    }
}

}  // namespace
