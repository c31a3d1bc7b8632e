// The first-generation startup list on the offscreen window: both detail levels with every row action, pictures
// and drawn badges; selecting rows; the filter pills and their gliding highlight; the switch; the extension
// settings link; and one fact line with a long value.

#include "V5QmlWarnings.h"
#include "Design/Lumeno.h"
#include "Design/V5/V5MotionValues.h"
#include "SteppedAnimations.h"
#include "StartupViewFixture.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Kind = StartupEntry::Kind;
using Risk = StartupEntry::Risk;

namespace {

// Leaves the remaining fields at their defaults: an entry built here counts as starting, is not
// cut and is no leftover until the caller says otherwise. The pill counts further down rest on
// that.
StartupEntry entry(const char* id, Kind kind, Risk risk = Risk::safe)
{
    StartupEntry e;
    e.id = QString::fromUtf8(id);
    e.name = u"Élément "_s + QString::fromUtf8(id);
    e.editor = u"Acme"_s;
    e.label = u"com.acme."_s + QString::fromUtf8(id);
    e.programPath = u"/opt/acme/"_s + QString::fromUtf8(id);
    e.kind = kind;
    e.risk = risk;
    return e;
}

// One row of each action: a read-only extension, a protected user service, a dead cut login item, a daemon
// behind the password, and a cut user service with a picture.
std::vector<StartupEntry> everyAction(const QString& pictureFolder)
{
    StartupEntry ext = entry("ext", Kind::ext, Risk::never);
    ext.readOnly = true;
    StartupEntry guarded = entry("guarded", Kind::userService, Risk::never);
    StartupEntry dead = entry("dead", Kind::loginItem);
    // Dead as well as disabled: the row shows the leftover tag and the remove button, and the cut
    // tag gives way.
    dead.orphan = dead.disabled = true;
    StartupEntry daemon = entry("daemon", Kind::daemon, Risk::caution);
    daemon.when = StartupEntry::When::boot;
    daemon.needsAuth = true;
    StartupEntry pictured = entry("pictured", Kind::userService);
    pictured.disabled = true;
    // The path as the entry knows it, without a suffix. List enters the same string in iconFiles,
    // where it leads to the real app.png, so the two spellings must match for the picture to be
    // found.
    pictured.iconPath = pictureFolder + u"/app"_s;
    return {dead, pictured, guarded, daemon, ext};
}

// The window over the five entries, for one test. Members are destroyed in reverse order, so the
// temporary folder, declared first, keeps the picture file on disk until the window and the
// fixture are gone. After a failed creation view stays null, and the lookups below need it.
struct List {
    QTemporaryDir pictures;
    StartupPageFixture f;
    QmlHarness qml;
    std::unique_ptr<QObject> created;
    QQuickWindow* view = nullptr;

    explicit List(bool isDark = false, bool expert = false)
    {
        // A single flat colour, so a pixel check can tell the picture from what lies behind it;
        // ARowPictureHasRoundedCorners repeats the same 40, 120, 220.
        QImage picture(16, 16, QImage::Format_ARGB32);
        picture.fill(QColor(40, 120, 220));
        picture.save(pictures.filePath(u"app.png"_s));
        f.system->iconFiles[pictures.path() + u"/app"_s] = pictures.filePath(u"app.png"_s);
        f.system->machine = everyAction(pictures.path());
        // Stored before the window exists, so that the page starts at this detail level: false is
        // "Essentiel", true is "Complet" with its pills.
        f.defaults.setBool("orvanel.expertMode", expert);
        created =
            f.host.setup().model
                ? qml.create(startupHost(), {{"host", QVariant::fromValue<QObject*>(&f.host)}, {"isDark", isDark}})
                : nullptr;
        if (!created) return;
        view = shownWindow(created);
        f.settle();
    }
    ~List() { created.reset(); }
    StartupLumenoPage* page() const { return qvariant_cast<StartupLumenoPage*>(item(u"view"_s)->property("page")); }
    QQuickItem* item(const QString& name) const { return findItem(view, name); }
    // Finds a hidden child too, which is what lets a test expect isVisible() to be false. The
    // names repeat from row to row, hence the search inside one row. The result is null when the
    // row has no such child, so callers that go on to read a property rely on the name being
    // there.
    QQuickItem* inRow(const char* id, const QString& name) const
    {
        QList<QQuickItem*> items;
        collectItems(item(u"row:"_s + QString::fromUtf8(id)), items);
        for (QQuickItem* child : items)
            if (child->objectName() == name) return child;
        return nullptr;
    }
    bool shows(const QString& text) const { return QmlHarness::showsText(view, text); }
};

// The name serves both as the suffix of the test's name, where googletest allows letters, digits
// and underscores alone, and as part of the screenshot's file name.
struct DetailCase {
    const char* name;
    bool isDark;
    bool expert;
};
const DetailCase kDetailCases[] = {
    {"essential_light", false, false},
    {"essential_dark", true, false},
    {"complete_light", false, true},
    {"complete_dark", true, true},
};
class StartupListRender : public testing::TestWithParam<DetailCase> {};

TEST_P(StartupListRender, EveryRowActionPicturesAndBadges)
{
    const DetailCase& c = GetParam();
    List l(c.isDark, c.expert);
    ASSERT_NE(l.view, nullptr) << l.qml.errors().toStdString();

    EXPECT_EQ(l.item(u"listTools"_s)->isVisible(), c.expert);
    for (const QString& title :
         {u"Apps à la connexion"_s, u"Tes services en arrière-plan"_s, u"Système — services systemd (mot de passe)"_s,
          u"Extensions système"_s, u"Ne se lancent pas"_s})
        EXPECT_TRUE(l.shows(title)) << title.toStdString();
    EXPECT_TRUE(l.inRow("ext", u"settingsLink"_s)->isVisible());
    EXPECT_FALSE(l.inRow("ext", u"protectedMark"_s)->isVisible());
    EXPECT_TRUE(l.inRow("guarded", u"protectedMark"_s)->isVisible());
    EXPECT_TRUE(l.inRow("dead", u"removeButton"_s)->isVisible());
    EXPECT_TRUE(l.inRow("dead", u"orphanTag"_s)->isVisible());
    // A leftover is counted as one, not as cut: its tag says so, as the figures count it; the cut item says cut.
    EXPECT_FALSE(l.inRow("dead", u"cutTag"_s)->isVisible());
    EXPECT_TRUE(l.inRow("pictured", u"cutTag"_s)->isVisible());
    EXPECT_TRUE(l.inRow("daemon", u"padlock"_s)->isVisible());
    EXPECT_TRUE(l.inRow("daemon", u"switch:daemon"_s)->isVisible());
    EXPECT_FALSE(l.inRow("pictured", u"padlock"_s)->isVisible());
    // The cut item's picture at half opacity instead of its badge; the others drawn.
    EXPECT_TRUE(l.inRow("pictured", u"picture"_s)->isVisible());
    EXPECT_EQ(l.inRow("pictured", u"picture"_s)->opacity(), 0.5);
    EXPECT_FALSE(l.inRow("pictured", u"drawnBadge"_s)->isVisible());
    EXPECT_TRUE(l.inRow("daemon", u"drawnBadge"_s)->isVisible());
    EXPECT_EQ(l.inRow("daemon", u"drawnBadge"_s)->property("fill").value<QColor>(), Lumeno::amber.resolved(c.isDark));
    EXPECT_EQ(l.inRow("dead", u"rowName"_s)->property("color").value<QColor>(), Lumeno::inkFaint.resolved(c.isDark));
    EXPECT_EQ(l.inRow("daemon", u"riskDot"_s)->property("color").value<QColor>(), Lumeno::amberDeep.resolved(c.isDark));
    // The complete level joins editor, moment and label, with When::boot reading as « au démarrage
    // »; the essential level keeps the editor alone.
    EXPECT_EQ(l.inRow("daemon", u"rowSub"_s)->property("text").toString(),
              c.expert ? u"Acme · au démarrage · com.acme.daemon"_s : u"Acme"_s);
    saveShot(l.qml.render(l.view), std::string("startup-list-") + c.name + ".png");
    EXPECT_TRUE(v5QmlWarnings(l.qml).isEmpty()) << v5QmlWarnings(l.qml).join(u"\n"_s).toStdString();
}
INSTANTIATE_TEST_SUITE_P(DetailLevels, StartupListRender, testing::ValuesIn(kDetailCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A row's picture fills its square but is cut to the badge's rounded corners: the corner shows the row behind it.
TEST(StartupList, ARowPictureHasRoundedCorners)
{
    List l;
    ASSERT_NE(l.view, nullptr) << l.qml.errors().toStdString();
    QQuickItem* picture = l.inRow("pictured", u"picture"_s);
    ASSERT_TRUE(picture && picture->isVisible());
    // The item can be visible before its image has arrived, so the test waits for hasImage, at
    // most five seconds, before it reads pixels.
    ASSERT_TRUE(QTest::qWaitFor([&] { return picture->property("hasImage").toBool(); }, 5000));
    picture->setOpacity(1);  // the cut item's half opacity aside, for exact colours
    const QImage shot = l.view->grabWindow().convertToFormat(QImage::Format_ARGB32);
    const QRectF box = picture->mapRectToScene(QRectF(0, 0, picture->width(), picture->height()));
    // The grab is in device pixels, the item's box in window units. At a ratio of 2 the point (10,
    // 20) is read at pixel (20, 40).
    const qreal scale = shot.width() / qreal(l.view->width());
    const auto at = [&](QPointF point) { return shot.pixelColor((point * scale).toPoint()); };
    const QColor blue(40, 120, 220);
    EXPECT_EQ(at(box.center()), blue);
    EXPECT_EQ(at(QPointF(box.center().x(), box.top() + 1)), blue);  // the edge between the corners is the picture's
    // Right and bottom go in further because the far edge of a QRectF lies one past its last
    // pixel. For a box from 10 to 30 at scale 1, 10.5 rounds to pixel 11 and 28.5 to 29, both
    // still inside the square.
    for (const QPointF corner : {box.topLeft() + QPointF(0.5, 0.5), box.topRight() + QPointF(-1.5, 0.5),
                                 box.bottomLeft() + QPointF(0.5, -1.5), box.bottomRight() + QPointF(-1.5, -1.5)})
        EXPECT_NE(at(corner), blue) << corner.x() << "," << corner.y();
}

TEST(StartupList, ARowSelectsDeselectsAndMovesTheSelection)
{
    List l;
    ASSERT_NE(l.view, nullptr) << l.qml.errors().toStdString();
    SteppedAnimations animations;
    clickItem(l.view, l.inRow("daemon", u"rowButton"_s));
    EXPECT_EQ(l.page()->selectedID(), u"daemon"_s);
    EXPECT_LT(l.inRow("daemon", u"selection"_s)->opacity(), 1);  // fading in
    animations.step(200);
    EXPECT_EQ(l.inRow("daemon", u"selection"_s)->opacity(), 1);
    clickItem(l.view, l.inRow("guarded", u"rowButton"_s));
    EXPECT_EQ(l.page()->selectedID(), u"guarded"_s);
    clickItem(l.view, l.inRow("guarded", u"rowButton"_s));
    EXPECT_EQ(l.page()->selectedID(), std::nullopt);
}

TEST(StartupList, UnderReduceMotionNeitherTheSelectionNorThePillHighlightAnimates)
{
    // The setting lives in one shared instance, so it is put back once the inner block has
    // destroyed the window. While it is on, the selection and the highlight must be at their end
    // right after the click, with no step() in between.
    V5MotionValues::instance()->setReduce(true);
    {
        List l(false, true);
        ASSERT_NE(l.view, nullptr) << l.qml.errors().toStdString();
        SteppedAnimations animations;
        clickItem(l.view, l.inRow("daemon", u"rowButton"_s));
        EXPECT_EQ(l.inRow("daemon", u"selection"_s)->opacity(), 1);
        QQuickItem* system = l.item(u"pill:Système"_s);
        clickItem(l.view, system);
        // The pill's origin is mapped into listTools to be comparable with the highlight's x,
        // whatever items lie between the pill and the tools.
        EXPECT_EQ(l.item(u"pillHighlight"_s)->x(), system->mapToItem(l.item(u"listTools"_s), QPointF()).x());
    }
    V5MotionValues::instance()->setReduce(false);
}

TEST(StartupList, PillsFilterOnlyInCompleteAndTheHighlightGlides)
{
    List l(false, true);
    ASSERT_NE(l.view, nullptr) << l.qml.errors().toStdString();
    SteppedAnimations animations;
    clickItem(l.view, l.inRow("daemon", u"rowButton"_s));
    QQuickItem* system = l.item(u"pill:Système"_s);
    clickItem(l.view, system);
    EXPECT_EQ(l.page()->filter(), StartupLumenoRules::Filter::system);
    EXPECT_EQ(l.page()->selectedID(), u"daemon"_s);  // the selection stays
    EXPECT_TRUE(l.shows(u"Système — services systemd (mot de passe)"_s));
    EXPECT_FALSE(l.shows(u"Apps à la connexion"_s));
    // The pills keep counting every entry that starts: the dead login item and the cut service do not.
    QStringList counts;
    for (const StartupLumenoPillLook& pill : l.page()->pills()) counts << pill.count;
    // Of the five entries, dead and pictured are disabled, which leaves guarded, daemon and ext: 3
    // in all. The 0 belongs to the login items, whose one entry is the dead one, and the three 1s
    // to the user service, the daemon and the extension. The system filter chosen above does not
    // lower them.
    EXPECT_EQ(counts, (QStringList{u"3"_s, u"0"_s, u"1"_s, u"1"_s, u"1"_s}));
    const double target = system->mapToItem(l.item(u"listTools"_s), QPointF()).x();
    EXPECT_NE(l.item(u"pillHighlight"_s)->x(), target);  // on its way
    animations.step(250);
    EXPECT_EQ(l.item(u"pillHighlight"_s)->x(), target);

    // The selected pill again: nothing changes.
    const QList<StartupLumenoSectionLook> before = l.page()->sections();
    // A pill does not toggle as a row does. The sections are compared by value with those taken
    // before the click.
    clickItem(l.view, system);
    EXPECT_EQ(l.page()->filter(), StartupLumenoRules::Filter::system);
    EXPECT_EQ(l.page()->sections(), before);

    // "Essentiel" shows every section with the stored filter kept, and hides the pills.
    l.page()->chooseDetail(0);
    EXPECT_TRUE(l.shows(u"Apps à la connexion"_s));
    EXPECT_FALSE(l.item(u"listTools"_s)->isVisible());
    // The sections ignore the filter at the essential level, but its value is still held for a
    // return to the complete one.
    EXPECT_EQ(l.page()->filter(), StartupLumenoRules::Filter::system);
}

TEST(StartupList, APillAtZeroIsShownAndSelectable)
{
    StartupPageFixture f;
    // A lone user service leaves the extensions pill at 0. The complete level set below is needed
    // for the pills to show at all.
    f.system->machine = {entry("user", Kind::userService)};
    f.defaults.setBool("orvanel.expertMode", true);
    QmlHarness qml;
    auto created = qml.create(startupHost(), {{"host", QVariant::fromValue<QObject*>(&f.host)}});
    QQuickWindow* view = shownWindow(created);
    ASSERT_NE(view, nullptr) << qml.errors().toStdString();
    f.settle();
    QQuickItem* extensions = findItem(view, u"pill:Extensions"_s);
    ASSERT_TRUE(extensions && extensions->isVisible());
    EXPECT_FALSE(QmlHarness::showsText(view, u"Extensions système"_s));  // no section header without entries
    clickItem(view, extensions);
    auto* page = qvariant_cast<StartupLumenoPage*>(findItem(view, u"view"_s)->property("page"));
    EXPECT_EQ(page->filter(), StartupLumenoRules::Filter::ext);
    EXPECT_TRUE(page->sections().isEmpty());
    created.reset();
}

TEST(StartupList, TheSwitchTogglesOnceAndFollowsTheModel)
{
    StartupPageFixture f;
    f.system->machine = {entry("user", Kind::userService)};
    QmlHarness qml;
    auto created = qml.create(startupHost(), {{"host", QVariant::fromValue<QObject*>(&f.host)}});
    QQuickWindow* view = shownWindow(created);
    ASSERT_NE(view, nullptr) << qml.errors().toStdString();
    f.settle();
    QQuickItem* toggle = findItem(view, u"switch:user"_s);
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->property("row").value<StartupLumenoRowLook>().isOn, true);
    // Both clicks come before settle(), so the change from the first is still pending at the
    // second. A single disable in the gestures shows that the second had no effect.
    clickItem(view, toggle);
    clickItem(view, toggle);  // while the first gesture is under way: ignored
    StartupEntry cut = entry("user", Kind::userService);
    cut.disabled = true;
    f.system->machine = {cut};  // what the machine says after the gesture
    f.settle();
    EXPECT_EQ(f.system->gestures, std::vector<std::string>{"disable com.acme.user"});
    toggle = findItem(view, u"switch:user"_s);
    EXPECT_EQ(toggle->property("row").value<StartupLumenoRowLook>().isOn, false);
    QList<QQuickItem*> inside;
    collectItems(toggle, inside);
    for (QQuickItem* knob : inside)
        if (knob->objectName() == u"knob"_s) {
            EXPECT_EQ(knob->x(), 2);  // on the left: cut
        }
    created.reset();
}

TEST(StartupList, ExtensionSettingsTryTheSecondAddressOnlyWhenTheFirstFails)
{
    List l;
    ASSERT_NE(l.view, nullptr) << l.qml.errors().toStdString();
    clickItem(l.view, l.inRow("ext", u"settingsLink"_s));
    // The fixture's opener records the addresses and reports failure until opens is set, so the
    // first try fails here and the second follows.
    EXPECT_EQ(l.f.opened, (QStringList{u"x-apple.systempreferences:com.apple.ExtensionsPreferences"_s,
                                       u"x-apple.systempreferences:com.apple.LoginItems-Settings.extension"_s}));
    l.f.opened.clear();
    l.f.opens = true;
    l.page()->openExtensionSettings();
    EXPECT_EQ(l.f.opened, QStringList{u"x-apple.systempreferences:com.apple.ExtensionsPreferences"_s});
    // A pane this desktop lacks is not tried; with neither, the link is not shown and nothing opens.
    l.f.opened.clear();
    l.f.opens = false;
    l.f.unopenable = {u"x-apple.systempreferences:com.apple.ExtensionsPreferences"_s};
    l.page()->openExtensionSettings();
    // opens is false again, yet the first address is absent from the list: a pane known as
    // unopenable is skipped, not tried and failed.
    EXPECT_EQ(l.f.opened, QStringList{u"x-apple.systempreferences:com.apple.LoginItems-Settings.extension"_s});
    EXPECT_TRUE(l.page()->canOpenExtensionSettings());
    l.f.opened.clear();
    l.f.unopenable << u"x-apple.systempreferences:com.apple.LoginItems-Settings.extension"_s;
    EXPECT_FALSE(l.page()->canOpenExtensionSettings());
    l.page()->openExtensionSettings();
    EXPECT_TRUE(l.f.opened.isEmpty());
    // This desktop's own panes: a button shows exactly when a pane opens.
    StartupLumenoHost bare({.model = &l.f.model, .defaults = &l.f.defaults});
    // This page's host gets a model and defaults but none of the fixture's answers about panes, so
    // the result depends on the desktop the test runs on. That is why the expected value is
    // computed from SettingsPanes and not written as a constant.
    StartupLumenoPage page;
    page.setHost(&bare);
    const SettingsPanes panes;
    EXPECT_EQ(page.canOpenExtensionSettings(),
              panes.available(u"x-apple.systempreferences:com.apple.ExtensionsPreferences"_s) ||
                  panes.available(u"x-apple.systempreferences:com.apple.LoginItems-Settings.extension"_s));
}

TEST(StartupFactLine, ALongValueEndsInAnEllipsisAndTheLabelStaysWhole)
{
    QmlHarness qml;
    auto created =
        qml.create(QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Startup/DotHost.qml"),
                   {{"value", u"Système · root · avec une valeur bien trop longue pour la ligne"_s}, {"warn", true}});
    QQuickWindow* view = shownWindow(created);
    ASSERT_NE(view, nullptr) << qml.errors().toStdString();
    (void)view->grabWindow();
    QQuickItem* label = findItem(view, u"factLabel"_s);
    QQuickItem* value = findItem(view, u"factValue"_s);
    EXPECT_FALSE(label->property("truncated").toBool());
    EXPECT_TRUE(value->property("truncated").toBool());
    EXPECT_LE(value->mapRectToScene(value->boundingRect()).right(), 250.5);
    EXPECT_EQ(value->property("color").value<QColor>(), Lumeno::inkSoft.resolved(false));  // the warning ink
    saveShot(qml.render(view), "startup-fact-long.png");

    const QPen pen = DotLineX::pen(Qt::black);
    EXPECT_EQ(pen.widthF(), 1.5);
    EXPECT_EQ(pen.capStyle(), Qt::FlatCap);
    // QPen counts dashes in pen widths, so lengths in points are divided by 1.5: 1 / 1.5 drawn at
    // width 1.5 is 1 point again. The flat cap matters to this, as a square or round one would add
    // 0.75 at either end and turn 1 on, 3 off into 2.5 on, 1.5 off.
    EXPECT_EQ(pen.dashPattern(), (QList<qreal>{1 / 1.5, 3 / 1.5}));  // 1 point on, 3 off
    // The line runs through the vertical middle of the rectangle: a height of 1 puts it at y 0.5.
    EXPECT_EQ(DotLineX::path(QRectF(0, 0, 50, 1)), QLineF(0, 0.5, 50, 0.5));
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u"\n"_s).toStdString();
}

}  // namespace
