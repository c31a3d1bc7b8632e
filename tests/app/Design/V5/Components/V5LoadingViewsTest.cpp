// Render tests of the empty state, the loading views, the progress bar and the disclosure: geometry, texts,
// accessibility, gestures and animation steps, at the window's device pixel ratio.

#include "Design/V5/Components/V5Disclosure.h"
#include "Design/V5/Components/V5MeasureLooks.h"
#include "Design/V5/V5Env.h"
#include "Design/V5/V5Icon.h"
#include "QmlHarness.h"
#include "V5GaugeViewsSupport.h"
#include "V5QmlWarnings.h"

#include <QFile>
#include <QQuickWindow>
#include <QRawFont>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Wraps the record in the value type handed to the QML property, so one helper serves both the
// initial properties and later setProperty calls. Leaving out current makes the step absent, not
// empty.
QVariant progressOf(qint64 done, qint64 total, std::optional<QString> current = std::nullopt)
{
    return QVariant::fromValue(V5LoadProgressValue{{done, total, std::move(current)}});
}

// The fixed properties are inserted after the copy of more, and insert replaces an existing key,
// so a caller cannot override what, progress or width. With the width fixed at 300, the expected
// fill is 300 times the fraction. The caller owns the returned object and must check it before
// use.
std::unique_ptr<QObject> longLoading(QmlHarness& qml, const QVariant& progress, const QVariantMap& more = {})
{
    QVariantMap properties = more;
    properties.insert(u"what"_s, u"Mesure de Données d’applications"_s);
    properties.insert(u"progress"_s, progress);
    properties.insert(u"width"_s, 300.0);
    return qml.create(u"qrc:/Orvanel/V5LongLoading.qml"_s, properties);
}

TEST(LongLoadingView, CountsRawStepsFillsTheBarAndNeverDrawsTheCurrentStep)
{
    // The harness is declared before the view, so the view is destroyed first, while the harness
    // that created it still exists.
    QmlHarness qml;
    const auto view = longLoading(qml, progressOf(7, 5, u"Photos"_s),
                                  {{"detail", u"Les dossiers partagés sont comptés une fois."_s}});
    // ASSERT leaves the test here on a failed creation, since the lines below dereference the
    // item; the harness errors say why it failed.
    ASSERT_TRUE(view) << qml.errors().toStdString();
    auto* item = qobject_cast<QQuickItem*>(view.get());
    EXPECT_TRUE(QmlHarness::showsText(item, u"7 sur 5"_s));
    EXPECT_FALSE(QmlHarness::showsText(item, u"Photos"_s));
    EXPECT_TRUE(QmlHarness::showsText(item, u"Les dossiers partagés sont comptés une fois."_s));
    auto* fill = childNamed(item, "fill");
    ASSERT_NE(fill, nullptr);
    EXPECT_DOUBLE_EQ(fill->width(), 300.0);  // more done than planned: a full bar
    EXPECT_EQ(qml.evaluate(item, "Accessible.name").toString(), u"Mesure de Données d’applications, 7 sur 5"_s);
    // The count keeps the letter case it is written in, whatever the label font inherits.
    auto* count = childNamed(item, "count");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->property("font").value<QFont>().capitalization(), QFont::MixedCase);
    EXPECT_DOUBLE_EQ(count->x() + count->width(), 300.0);  // at the trailing edge
    // Read at the end so that warnings raised while the checks above evaluate expressions count
    // too, not just those from creation.
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}

TEST(LongLoadingView, EmptyJobShowsZeroOfZeroAndNoDetailLine)
{
    QmlHarness qml;
    const auto view = longLoading(qml, progressOf(0, 0));
    ASSERT_TRUE(view) << qml.errors().toStdString();
    auto* item = qobject_cast<QQuickItem*>(view.get());
    EXPECT_TRUE(QmlHarness::showsText(item, u"0 sur 0"_s));
    // A total of 0 must give an empty bar: a division of 0 by 0 would yield NaN, not a width of 0.
    EXPECT_DOUBLE_EQ(childNamed(item, "fill")->width(), 0.0);
    EXPECT_FALSE(childNamed(item, "detailText")->isVisible());
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}

TEST(LongLoadingView, BarMovesOnlyWhenTheFractionChanges)
{
    // Declared first, the clock exists before the view starts any animation and outlives both the
    // view and the harness.
    SteppedAnimations clock;
    QmlHarness qml;
    const auto view = longLoading(qml, progressOf(0, 10), {{"reduceMotion", false}});
    ASSERT_TRUE(view) << qml.errors().toStdString();
    auto* item = qobject_cast<QQuickItem*>(view.get());
    auto* fill = childNamed(item, "fill");
    item->setProperty("progress", progressOf(5, 10));
    // The target is 5/10 of 300, so 150. After 110 the bar must be strictly on its way, and after
    // 230 in total it must have arrived; a longer animation would fail the second check, an
    // immediate jump the first.
    clock.step(110);
    EXPECT_GT(fill->width(), 0.0);
    EXPECT_LT(fill->width(), 150.0);
    clock.step(120);
    EXPECT_DOUBLE_EQ(fill->width(), 150.0);
    // A new step name or sentence alone leaves the bar where it is.
    item->setProperty("progress", progressOf(5, 10, u"Musique"_s));
    item->setProperty("what", u"Mesure de Musique"_s);
    EXPECT_DOUBLE_EQ(fill->width(), 150.0);
    // Set before the progress so that it governs the change that follows. The new width, 9/10 of
    // 300, is read without stepping the clock, so a bar that still animated would not have reached
    // 270.
    item->setProperty("reduceMotion", true);
    item->setProperty("progress", progressOf(9, 10));
    EXPECT_DOUBLE_EQ(fill->width(), 270.0);  // jumps
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}

// Follows one view through both modes. The fraction is changed on the live item, which shows that
// the description and the visible parts follow the property after creation as well.
TEST(ProgressView, KnownFractionIsAGaugeWithAPercentageElseAMovingBar)
{
    SteppedAnimations clock;
    QmlHarness qml;
    const auto view = qml.create(u"qrc:/Orvanel/V5Progress.qml"_s,
                                 {{"accessibilityLabel", u"Analyse"_s}, {"fraction", 0.005}, {"width", 200.0}});
    ASSERT_TRUE(view) << qml.errors().toStdString();
    auto* item = qobject_cast<QQuickItem*>(view.get());
    EXPECT_DOUBLE_EQ(item->height(), 6.0);
    EXPECT_EQ(qml.evaluate(item, "Accessible.description").toString(), u"1 %"_s);
    EXPECT_EQ(qml.evaluate(item, "Accessible.name").toString(), u"Analyse"_s);
    EXPECT_FALSE(childNamed(item, "indeterminate")->isVisible());
    // 0.005 and 0.004 lie on either side of the rounding limit: 0.5 goes up to 1 %, 0.4 down to 0
    // %.
    item->setProperty("fraction", 0.004);
    EXPECT_EQ(qml.evaluate(item, "Accessible.description").toString(), u"0 %"_s);

    // NaN stands for an unknown fraction here. The fill must give way to the moving bar, and the
    // description must become empty so that the earlier "0 %" is no longer announced.
    item->setProperty("fraction", qQNaN());
    auto* runner = childNamed(item, "runner");
    ASSERT_NE(runner, nullptr);
    EXPECT_TRUE(childNamed(item, "indeterminate")->isVisible());
    EXPECT_FALSE(childNamed(item, "fill")->isVisible());
    EXPECT_TRUE(qml.evaluate(item, "Accessible.description").toString().isEmpty());
    // The bar moves while it is on screen, and rests in a hidden window.
    QQuickWindow window;
    window.resize(220, 20);
    // This sets the visual parent only; the view pointer still owns the item.
    item->setParentItem(window.contentItem());
    window.show();
    // Movement depends on the window being on screen, so the positions are sampled only once it is
    // exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The first step gets the movement under way before the starting position is taken.
    clock.step(100);
    const double before = runner->x();
    clock.step(300);
    EXPECT_NE(runner->x(), before);
    window.hide();
    // Lets pending events from hiding the window arrive before the resting position is sampled;
    // the step that follows absorbs any last movement.
    QCoreApplication::processEvents();
    clock.step(100);
    const double resting = runner->x();
    clock.step(300);
    EXPECT_EQ(runner->x(), resting);
    // The window is declared after the view and is therefore destroyed first. Detaching the item
    // takes it out of the scene before that happens.
    item->setParentItem(nullptr);
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}

// Runs both alignments at a width of 400. The line's own width depends on the font, so the centred
// position is computed from the measured width instead of being written as a number.
TEST(CardLoadingView, LeadingOrCentredAndAtLeastTheMinimumHeight)
{
    QmlHarness qml;
    for (const bool centred : {false, true}) {
        const auto view = qml.create(
            u"qrc:/Orvanel/V5CardLoading.qml"_s,
            {{"what", u"Lecture de l’historique"_s}, {"centred", centred}, {"minHeight", 80.0}, {"width", 400.0}});
        ASSERT_TRUE(view) << qml.errors().toStdString();
        auto* item = qobject_cast<QQuickItem*>(view.get());
        auto* line = childNamed(item, "line");
        ASSERT_NE(line, nullptr);
        EXPECT_DOUBLE_EQ(item->height(), 80.0);
        EXPECT_DOUBLE_EQ(line->x(), centred ? (400 - line->width()) / 2 : 0.0) << centred;
        EXPECT_GT(line->x() + line->width(), 100.0);  // spinner, 12 of space and the sentence
        // The line is centred vertically in the minimum height: its middle lies at 80 / 2 = 40.
        EXPECT_DOUBLE_EQ(line->y() + line->height() / 2, 40.0);
        EXPECT_EQ(qml.evaluate(item, "Accessible.name").toString(), u"Chargement : Lecture de l’historique"_s);
        // Without a minimum, the height falls back to that of the line, which shows that 80 was a
        // floor and not a fixed size.
        item->setProperty("minHeight", 0.0);
        EXPECT_DOUBLE_EQ(item->height(), line->height());
    }
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}

// As in longLoading, the fixed entries go in last and win over the same keys in more. The icon is
// passed as the integer value of its enumerator.
std::unique_ptr<QObject> emptyState(QmlHarness& qml, const QVariantMap& more)
{
    QVariantMap properties = more;
    properties.insert(u"icon"_s, int(V5Icon::statusUnknown));
    properties.insert(u"title"_s, u"Aucun élément de démarrage"_s);
    return qml.create(u"qrc:/Orvanel/V5EmptyState.qml"_s, properties);
}

TEST(EmptyStateView, LongMessageWrapsWithinItsMeasureAndTheStateGrows)
{
    QmlHarness qml;
    const QString longMessage =
        u"Les éléments qui se lancent avec votre session apparaîtront ici dès qu’un programme en installera un, "
        u"qu’il s’agisse d’un service, d’un agent ou d’une application ouverte à la connexion."_s;
    // Both states get the same width, so a difference in height can only come from the message.
    const auto shortView = emptyState(qml, {{"message", u"Rien à signaler."_s}, {"width", 700.0}});
    const auto longView = emptyState(qml, {{"message", longMessage}, {"width", 700.0}});
    ASSERT_TRUE(shortView && longView) << qml.errors().toStdString();
    auto* message = childNamed(qobject_cast<QQuickItem*>(longView.get()), "messageText");
    ASSERT_NE(message, nullptr);
    EXPECT_LE(message->width(), 380.0);
    EXPECT_GT(message->property("lineCount").toInt(), 1);
    EXPECT_FALSE(message->property("truncated").toBool());
    // x is relative to the message's parent, which is narrower than the state: (700 - 64) / 2 puts
    // the centre at 318, not at 350.
    EXPECT_DOUBLE_EQ(message->x() + message->width() / 2, (700.0 - 64) / 2);  // centred in the padded width
    EXPECT_GT(qobject_cast<QQuickItem*>(longView.get())->height(),
              qobject_cast<QQuickItem*>(shortView.get())->height());
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}

TEST(EmptyStateView, ButtonNeedsCaptionAndActionAndForwardsTheClick)
{
    QmlHarness qml;
    struct Row {
        QString label;
        bool hasAction;
        bool shows;
    };
    // The null label in the last row stands for a missing caption.
    for (const Row& row :
         {Row{u"Actualiser"_s, true, true}, Row{u"Actualiser"_s, false, false}, Row{{}, true, false}}) {
        const auto view = emptyState(qml, {{"actionLabel", row.label}, {"hasAction", row.hasAction}});
        ASSERT_TRUE(view) << qml.errors().toStdString();
        auto* item = qobject_cast<QQuickItem*>(view.get());
        EXPECT_EQ(childNamed(item, "buttonSlot")->isVisible(), row.shows) << row.label.toStdString();
        // A hidden button has nothing to click, so only the first row goes on to the mouse test.
        if (!row.shows) continue;
        // The spy must be connected before the click, as it records only later emissions. The
        // string form finds the signal by name at run time and needs no C++ class that declares
        // it.
        QSignalSpy requested(view.get(), SIGNAL(actionRequested()));
        // The click is sent to the item's window at scene coordinates, so the view is rendered
        // before the button's centre is mapped.
        qml.render(view.get());
        auto* button = childNamed(item, "button");
        const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
        QTest::mouseClick(item->window(), Qt::LeftButton, {}, centre.toPoint());
        EXPECT_EQ(requested.count(), 1);
    }
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}

// A disclosure whose content counts how often it is built.
const char* kDisclosureHost = R"(
Item {
    id: host
    width: 320; height: 200
    property int built: 0
    property alias disclosure: disclosure
    V5Disclosure {
        id: disclosure
        width: 320
        label: "Comment ces chiffres sont comptés"
        reduceMotion: true
        content: Component { V5DisclosureNote { text: "Chaque processus compte une fois."; Component.onCompleted: host.built++ } }
    }
})";

// Fetches the section's content anew on each call, because toggling creates and destroys it; a
// pointer kept from an earlier call could dangle. Null means that no content is built.
QQuickItem* sectionItem(QQuickItem* disclosure)
{
    return childNamed(disclosure, "section")->property("item").value<QQuickItem*>();
}

// Opens and closes the row with real clicks. The host sets reduceMotion, so the results are read
// straight after each click, without a stepped clock.
TEST(DisclosureView, ContentIsBuiltOnlyWhileOpenAndTheWholeRowToggles)
{
    QmlHarness qml;
    const auto host = createInline(qml, kDisclosureHost);
    ASSERT_TRUE(host) << qml.errors().toStdString();
    auto* disclosure = host->property("disclosure").value<QQuickItem*>();
    auto* chevron = childNamed(disclosure, "chevron");
    EXPECT_EQ(host->property("built").toInt(), 0);
    EXPECT_EQ(sectionItem(disclosure), nullptr);
    EXPECT_DOUBLE_EQ(chevron->rotation(), -90.0);
    EXPECT_EQ(qml.evaluate(childNamed(disclosure, "toggleRow"), "Accessible.description").toString(), u"replié"_s);
    qml.render(host.get());
    // The empty end of the row, far from the caption and the chevron.
    QTest::mouseClick(disclosure->window(), Qt::LeftButton, {}, QPoint(314, 6));
    // The counter lives in the host and outlasts the content, so it proves that the content was
    // built once by this click and not at creation.
    EXPECT_EQ(host->property("built").toInt(), 1);
    EXPECT_NE(sectionItem(disclosure), nullptr);
    EXPECT_DOUBLE_EQ(chevron->rotation(), 0.0);
    EXPECT_EQ(qml.evaluate(childNamed(disclosure, "toggleRow"), "Accessible.description").toString(), u"déplié"_s);
    QTest::mouseClick(disclosure->window(), Qt::LeftButton, {}, QPoint(314, 6));
    EXPECT_EQ(sectionItem(disclosure), nullptr);  // under Reduce Motion, gone at once
    // The owner cannot open it after creation.
    disclosure->setProperty("startsOpen", true);
    // The section was closed by the second click, so staying closed shows that startsOpen has no
    // effect on a live disclosure.
    EXPECT_FALSE(disclosure->property("isOpen").toBool());
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}

TEST(DisclosureView, StartsOpenAtOnceAndOtherwiseTurnsAndFadesOverPointFifteenSeconds)
{
    SteppedAnimations clock;
    QmlHarness qml;
    QByteArray source(kDisclosureHost);
    // The replacement matches the host's text exactly. If that line of the source were reworded,
    // nothing would be replaced and the disclosure would start closed, failing the checks below.
    source.replace("reduceMotion: true", "reduceMotion: false; startsOpen: true");
    const auto host = createInline(qml, source);
    ASSERT_TRUE(host) << qml.errors().toStdString();
    auto* disclosure = host->property("disclosure").value<QQuickItem*>();
    auto* chevron = childNamed(disclosure, "chevron");
    auto* section = childNamed(disclosure, "section");
    // These checks run before the first clock step, so an opening animation would be caught at its
    // starting values.
    EXPECT_NE(sectionItem(disclosure), nullptr);
    EXPECT_DOUBLE_EQ(chevron->rotation(), 0.0);
    EXPECT_DOUBLE_EQ(section->opacity(), 1.0);  // no fade on first show
    EXPECT_EQ(qml.evaluate(childNamed(disclosure, "toggleRow"), "Accessible.description").toString(), u"déplié"_s);
    // Calls the method by name, so this test needs neither a rendered window nor a click position.
    QMetaObject::invokeMethod(disclosure, "toggle");
    // 60 of the 150 milliseconds have passed, so the chevron is between its two angles. The next
    // step brings the total to 160, just past the end, and only then may the content be gone.
    clock.step(60);
    EXPECT_LT(chevron->rotation(), 0.0);
    EXPECT_GT(chevron->rotation(), -90.0);
    EXPECT_GT(section->opacity(), 0.0);
    EXPECT_NE(sectionItem(disclosure), nullptr);  // still fading out
    clock.step(100);
    EXPECT_DOUBLE_EQ(chevron->rotation(), -90.0);
    EXPECT_EQ(sectionItem(disclosure), nullptr);
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}

TEST(DisclosureNoteView, LongNoteWrapsInsideItsWellAndNeverTruncates)
{
    QmlHarness qml;
    const auto view = qml.create(
        u"qrc:/Orvanel/V5DisclosureNote.qml"_s,
        {{"text", u"La mémoire comprimée est comptée avec la mémoire utilisée, car le système doit la décompresser "
                  u"avant de la rendre aux applications."_s},
         {"width", 220.0}});
    ASSERT_TRUE(view) << qml.errors().toStdString();
    auto* item = qobject_cast<QQuickItem*>(view.get());
    auto* note = childNamed(item, "note");
    ASSERT_NE(note, nullptr);
    EXPECT_GT(note->property("lineCount").toInt(), 2);
    EXPECT_FALSE(note->property("truncated").toBool());
    // The padding takes 24 in each direction: the note is 220 - 24 = 196 wide, and the well is 24
    // higher than the wrapped text, so it grows with the number of lines.
    EXPECT_DOUBLE_EQ(note->width(), 220.0 - 24);
    EXPECT_DOUBLE_EQ(item->height(), note->height() + 24);
    EXPECT_EQ(V5Env::of(note)->v5InsetLevel(), 1);  // the well nests its content
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}

TEST(DisclosureView, ChevronGlyphIsInTheBundledIconFont)
{
    QFile file(u":/fonts/MaterialIcons-Regular.ttf"_s);
    // Stops here if the resource is missing; otherwise the font would be built from no data and
    // the glyph check would fail for the wrong reason.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QRawFont font(file.readAll(), 18);
    // A size of 1 guards the at(0) below and also rules out a surrogate pair, which takes two
    // QChars and could not be tested through one.
    ASSERT_EQ(V5Disclosure::chevronGlyph().size(), 1);
    EXPECT_TRUE(font.supportsCharacter(V5Disclosure::chevronGlyph().at(0)));
}
}  // namespace
