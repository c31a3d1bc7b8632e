// The first-generation Security page drawn headless, light and dark: the full loader, the page at three widths,
// both popup loaders' texts, the band at its narrowest, and the dialogs answered by mouse and keyboard; the hero,
// the changes card and the threats card with their buttons over a startup model that records its gestures.

#include "Security/Views/SecurityLumenoPage.h"

#include "Caching/DiskCache.h"
#include "DesktopReveals.h"
#include "Design/V5/State/OrvanelModule.h"
#include "FakeProcTree.h"
#include "Notifications/UiNotificationCenter.h"
#include "QmlHarness.h"
#include "Security/PortKillGuard.h"
#include "Security/Views/SecurityLumenoCards.h"
#include "V5QmlWarnings.h"
#include "V5SecurityTestSupport.h"

#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Searches the visual tree depth first, parent before children, and returns the first match in
// child order. Null therefore means either that no such item exists or that it is not shown, and
// the tests use it for both. The root is dereferenced at once, so it must not be null: a caller
// that nests two searches has to know that the outer one finds its item.
QQuickItem* named(QQuickItem* root, const QString& name)
{
    // isVisible is Qt Quick's effective visibility: it is false for an item whose parent is
    // hidden, even if the item itself was never hidden. Opacity does not count, so an item that is
    // still fading is found.
    if (root->objectName() == name && root->isVisible()) return root;
    // childItems follows the visual parent, not QObject ownership. Delegates and reparented popups
    // are reached where they are drawn, which a plain findChild does not promise.
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = named(child, name)) return found;
    return nullptr;
}

// The dialogs live on the window's overlay, outside the view's tree.
QQuickItem* inWindow(QQuickWindow* window, const QString& name) { return named(window->contentItem(), name); }

// Presses and releases the left button at the centre of the item, which must not be null. A click
// can make the page rebuild its rows, so a pointer found before it may no longer name the row on
// screen; tests that click twice look the item up again.
void click(QQuickWindow* window, QQuickItem* item)
{
    (void)window->grabWindow();
    // The grab above makes the window polish and lay out first, so the position read here is that
    // of the current frame. Without it an item just created could still report a zero size or its
    // old place, and the click would land elsewhere.
    const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    // The event goes to the window, not to the item, so whatever lies on top at that point
    // receives it, as with a real mouse. A disabled or covered button does not get a click it
    // should not have.
    QTest::mouseClick(window, Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
}

// Writes a picture only when the environment names a folder. The image is an argument, so callers
// render it in every run, folder or not: the drawing itself stays exercised, and so do the side
// effects of rendering a single item.
void saveShot(const QImage& image, const std::string& name)
{
    // qgetenv gives an empty array both for an unset variable and for one set to nothing, so the
    // two cases alike write no file.
    if (const QByteArray folder = qgetenv("ORVANEL_SHOTS_DIR"); !folder.isEmpty())
        QmlHarness::writePng(image, std::filesystem::path(folder.toStdString()) / name);
}

// Opens the page over the models of the base fixture and puts recorders in place of the gestures
// that would touch the system. Member order matters here: members are destroyed in reverse, so the
// created QML goes before its engine, the engine before the host, and the host before the
// recorders and services it points to.
struct ViewFixture : V5SecurityTest::ModelsFixture {
    AISurfaceRegistry surfaces;
    UiNotificationCenter notifications;
    // The text of each question the page sends to the assistant, in order; filled by the observer
    // the constructor adds.
    QStringList questions;
    // One entry for each confirmed reset. An empty service stands for a reset of the whole client
    // instead of one access, so the pair has to be compared in full.
    std::vector<std::pair<QString, std::optional<TCCService>>> resets;
    // One entry for each confirmed stop: the list of process ids and the name passed along with
    // it. No process is signalled.
    std::vector<std::pair<std::vector<std::int32_t>, QString>> cuts;
    // Paths handed over for the trash, in order. No file is moved, which lets the tests use paths
    // that do not exist.
    std::vector<QString> trashed;
    // The port-owner guard the page asks; none by default.
    std::function<bool(std::int32_t pid, const QString& name)> guard = [](std::int32_t, const QString&) {
        // Refuses every process. A test about port actions assigns its own guard; the host's
        // callback reads this member at each call, so the replacement counts even though the host
        // was built earlier.
        return false;
    };
    // Builds a host over the given model, with every other service taken from this fixture. Its
    // callbacks capture the fixture and its pointers lead into it, so the fixture must stay in
    // place and outlive the host. Calling it again to change the model has to happen before open,
    // which hands the current host to the QML.
    std::unique_ptr<SecurityLumenoHost> makeHost(SecurityLumenoViewModel* shown)
    {
        // Designated initializers must follow the order in which Setup declares its members;
        // moving a line here can stop the file from compiling.
        return std::make_unique<SecurityLumenoHost>(SecurityLumenoHost::Setup{
            .model = shown,
            .startup = &startup.model,
            .defaults = &defaults,
            .clock = &clock,
            .surfaces = &surfaces,
            .notifications = &notifications,
            .openAddress = opener(),
            .canOpenAddress = [](const QString&) { return true; },
            .resetAccess = [this](const QString& client,
                                  std::optional<TCCService> service) { resets.emplace_back(client, service); },
            .cutProcesses = [this](const std::vector<std::int32_t>& pids,
                                   const QString& name) { cuts.emplace_back(pids, name); },
            .trashDownload = [this](const QuarantinedFile& file) { trashed.push_back(file.path); },
            .killable = [this](std::int32_t pid, const QString& name) { return guard(pid, name); },
            .openers = openers()});
    }
    // Runs as a member initializer, so it must stay below the services and recorders it takes the
    // addresses of. A derived fixture with a model of its own replaces this host in its
    // constructor.
    std::unique_ptr<SecurityLumenoHost> host = makeHost(&model);
    // Holds the engine and the QML errors. It stays above the created object, which must be
    // destroyed before the engine that made it.
    QmlHarness qml;
    // Owns the window and all that is drawn in it. Resetting it early takes the views down while a
    // model they are bound to is still alive.
    std::unique_ptr<QObject> created;
    // Borrowed from the created object: null until open succeeds, and not to be used once that
    // object is reset.
    QQuickWindow* window = nullptr;

    // Listens for the assistant's questions from the start, so that one sent while the page opens
    // is recorded too, and a test comparing the whole list notices it.
    ViewFixture()
    {
        notifications.addObserver(SecurityLumenoCards::kAIQuery, nullptr,
                                  [this](const QVariant& object) { questions << object.toString(); });
    }
    // The destructor body runs before any member is destroyed, so a scan still running ends while
    // the probes, the host and the window exist.
    ~ViewFixture() { finishScan(); }
    // The next scan reads these checks and this ledger.
    void scanWith(std::vector<HygieneCheck> checks, PrivacyTCCLedger::Ledger ledger = {})
    {
        // The ports are answered as readable and empty. The default ledger does not claim to be
        // readable, so a test that passes none gets the privacy card's gate and not its list.
        probes->answer({.checks = std::move(checks), .ledger = std::move(ledger), .ports = {.readable = true}});
        // Runs the scan to its end here, so a page opened afterwards starts with known checks and
        // shows no full loader.
        scanToEnd();
    }

    // Loads the host QML, shows it at the given width and returns the page object. It returns null
    // when the QML fails to load, the window is never exposed or the view has no page, so callers
    // assert the result and print the engine's errors. A second call replaces the earlier window.
    SecurityLumenoContent* open(int width, bool isDark = false)
    {
        // The adjacent literals join into a single UTF-16 string before the suffix applies, so the
        // macro has to expand to a string literal, not to a variable.
        created = qml.create(u"file://" ORVANEL_SOURCE_DIR "/tests/app/Security/Views/SecurityLumenoHost.qml"_s,
                             {{"host", QVariant::fromValue<QObject*>(host.get())}, {"isDark", isDark}});
        if (!created) return nullptr;
        window = qobject_cast<QQuickWindow*>(created.get());
        // The width is set before the window shows, so the first exposed frame is already laid out
        // for the tier under test.
        window->setWidth(width);
        window->show();
        // This wait runs the event loop. Queued work may therefore progress during open, and a
        // test that needs a scan stopped halfway must hold its probe before opening.
        if (!QTest::qWaitForWindowExposed(window)) return nullptr;
        return page();
    }
    // Goes through the QML view's property, because the QML creates the page, not the test. Null
    // comes back when the view is missing or the property holds another type. The page belongs to
    // the window and lives no longer than it.
    SecurityLumenoContent* page() const
    {
        QObject* view = window->findChild<QObject*>(u"view"_s);
        return view ? view->property("page").value<SecurityLumenoContent*>() : nullptr;
    }
    // Valid after open has set the window. It looks through the whole window, overlay included,
    // and gives null for an item that exists but is hidden.
    QQuickItem* item(const QString& name) const { return inWindow(window, name); }
    // Collects the QML warnings so far into one text, which lets a failed expectation print them.
    // Tests read it near their end, so that bindings evaluated along the way are included.
    QString warnings() const { return v5QmlWarnings(qml).join(u'\n'); }
};

// No scan is asked for in this test: showing a page whose checks are unknown starts one. The probe
// is held to freeze that first scan, the loader is examined, then the probe is released and the
// real page must replace it.
TEST(SecurityLumenoView, TheFullLoaderUntilTheFirstChecks)
{
    // Each theme builds its own fixture, since checks known from the first pass would prevent the
    // full loader in the second.
    for (const bool isDark : {false, true}) {
        ViewFixture f;
        // This comes before open because opening starts the scan; a hold placed later could miss
        // the probe.
        f.probes->hold("protections");
        SecurityLumenoContent* page = f.open(1000, isDark);
        ASSERT_TRUE(page) << f.qml.errors().toStdString();
        // From here until the release the scan is stopped inside its probe, so the expectations
        // below cannot race with its end.
        f.probes->waitUntilHeld();
        // The state travels from the scan to the page through the event loop, so it is polled with
        // events running instead of read once.
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->showsFullLoader(); }));
        EXPECT_TRUE(f.item(u"fullLoader"_s));
        // The loader replaces the page: the header must not be shown behind it.
        EXPECT_FALSE(f.item(u"header"_s));
        EXPECT_TRUE(QmlHarness::showsText(f.window, u"J'inspecte la sécurité de ton ordinateur…"_s));
        saveShot(f.qml.render(f.window), isDark ? "security-loader-dark.png" : "security-loader.png");
        // The release has to precede the wait for the end; a scan still held would never finish.
        f.probes->release();
        f.finishScan();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"header"_s) != nullptr; }));
        EXPECT_FALSE(f.item(u"fullLoader"_s));
        // Measured under the loader, the width decides the layout once the page shows.
        EXPECT_EQ(page->tier(), SecurityLumenoRules::Tier::medium);
        // Rows are numbered from 0, so the presence of row 2 means that the three rows of the
        // medium tier are there.
        EXPECT_TRUE(f.item(u"bentoRow2"_s));
        EXPECT_TRUE(f.warnings().isEmpty()) << f.warnings().toStdString();
    }
}

// Checks the layout that each width selects: how many rows of cards, and whether the verdict tag
// has room. The scan ends before the page opens, so the page is seen at rest.
TEST(SecurityLumenoView, ThePageAtThreeWidths)
{
    // The expected layout for each width: the number of card rows, and whether the header keeps
    // its tag. The three widths fall in three different layouts, and at 700 each of the five cards
    // has a row to itself.
    const struct {
        int width;
        int rows;
        bool tag;
    } cases[] = {{1280, 2, true}, {1000, 3, true}, {700, 5, false}};
    for (const bool isDark : {false, true}) {
        for (const auto& c : cases) {
            ViewFixture f;
            f.scanToEnd();
            SecurityLumenoContent* page = f.open(c.width, isDark);
            ASSERT_TRUE(page) << f.qml.errors().toStdString();
            ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"bento"_s) != nullptr; }));
            // The page must have measured the window's real width; the tier follows from it, so a
            // mismatch here would explain the failures after it.
            EXPECT_EQ(page->pageW(), c.width);
            EXPECT_EQ(bool(f.item(u"verdictTag"_s)), c.tag) << c.width;
            // Names start at 0, so the count is pinned from both sides. For width 1000 and 3 rows,
            // bentoRow2 must exist and, on the next line, bentoRow3 must not.
            EXPECT_TRUE(f.item(u"bentoRow"_s + QString::number(c.rows - 1))) << c.width;
            EXPECT_FALSE(f.item(u"bentoRow"_s + QString::number(c.rows))) << c.width;
            // Whatever the arrangement, the five cards are present; a narrower tier moves them and
            // drops none.
            for (const char* card : {"postureCard", "privacyCard", "integrityCard", "portsCard", "threatsCard"})
                EXPECT_TRUE(f.item(QString::fromLatin1(card))) << card << c.width;
            EXPECT_TRUE(f.item(u"sovereigntyBand"_s));
            EXPECT_TRUE(f.item(u"footer"_s));
            EXPECT_TRUE(QmlHarness::showsText(f.window, u"RÉGLAGES DE SÉCURITÉ"_s));
            EXPECT_TRUE(QmlHarness::showsText(f.window,
                                              u"contrôle de posture, vie privée, intégrité · contrôlé à l'instant"_s));
            // At rest no loader exists to move.
            EXPECT_FALSE(f.window->findChild<QObject*>(u"popupScanLoader"_s));
            // The page scrolls below the wide tier, and in it only when its rows need more than the window.
            QQuickItem* middle = f.item(u"middle"_s);
            // For 1000 and 700 the first half is true, so scrolling is required whatever the
            // height. For 1280 the answer depends on the content being taller than the view, with
            // half a pixel allowed for rounding in the layout.
            EXPECT_EQ(middle->property("interactive").toBool(),
                      c.width < 1180 || middle->property("contentHeight").toDouble() > middle->height() + 0.5)
                << c.width;
            // The width and the theme are both in the name, for example security-1000-dark.png, so
            // the six pictures do not overwrite one another.
            saveShot(f.qml.render(f.window), "security-" + std::to_string(c.width) + (isDark ? "-dark" : "") + ".png");
            EXPECT_TRUE(f.warnings().isEmpty()) << f.warnings().toStdString();
        }
    }
}

// The posture card's badge counts every check: in the wide tier every check row is inside the card's visible
// list, at a window height where equal halves would leave the last ones behind the card's edge.
TEST(SecurityLumenoView, WideTierShowsEveryCheckTheBadgeCounts)
{
    using S = HygieneCheck::State;
    using I = HygieneCheck::ID;
    // 820 is too short for the rows, so the page itself must scroll; at 1400 all fits. In both
    // cases the card must not scroll inside itself.
    for (const int height : {820, 1400}) {
        ViewFixture f;
        // Two of the six checks are not in order, so the card is measured with rows in different
        // states.
        f.scanWith(V5SecurityTest::checks({{I::fileVault, S::critical}, {I::firewall, S::attention}}));
        SecurityLumenoContent* page = f.open(1280);
        ASSERT_TRUE(page) << f.qml.errors().toStdString();
        // open sets the width alone, so the height is changed afterwards and has to be waited for.
        f.window->setHeight(height);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            // The window's new height reaches the view through events. Measuring the rows before
            // the view has it would test the layout of the former height.
            QQuickItem* view = f.window->findChild<QQuickItem*>(u"view"_s);
            return view && view->height() == height && f.item(u"postureScroll"_s) != nullptr;
        }));
        EXPECT_EQ(page->tier(), SecurityLumenoRules::Tier::wide);
        (void)f.window->grabWindow();
        QQuickItem* scroll = f.item(u"postureScroll"_s);
        // The badge's text is the first visual child of the count item. It is read from the
        // screen, not from the model, because the promise under test is that the two figures a
        // user sees agree.
        EXPECT_EQ(f.item(u"postureCard"_s)
                      ->findChild<QQuickItem*>(u"pillarCount"_s)
                      ->childItems()
                      .first()
                      ->property("text")
                      .toString(),
                  u"6"_s);
        int rows = 0;
        for (const HygieneCheck::ID id : HygieneCheck::allIDs) {
            // Row names are built from the raw value of each check, so a check added to the list
            // is looked for here too.
            QQuickItem* row = f.item(u"checkRow-"_s + HygieneCheck::rawValue(id));
            ASSERT_TRUE(row) << HygieneCheck::rawValue(id).toStdString();
            // The rectangle is expressed in the scroll's own coordinates, where the visible part
            // runs from 0 to its height. A row pushed below the edge then gives a bottom larger
            // than that height, even though isVisible still calls it visible.
            const QRectF inScroll = row->mapRectToItem(scroll, QRectF(0, 0, row->width(), row->height()));
            // Half a pixel of tolerance on either edge absorbs fractional positions from the
            // layout without hiding a row that is really cut.
            EXPECT_GE(inScroll.top(), -0.5) << HygieneCheck::rawValue(id).toStdString() << " " << height;
            EXPECT_LE(inScroll.bottom(), scroll->height() + 0.5)
                << HygieneCheck::rawValue(id).toStdString() << " " << height;
            ++rows;
        }
        // The same figure as the badge above; a change to the number of checks must be reflected
        // in both expectations.
        EXPECT_EQ(rows, 6);
        // Nothing to scroll inside the card; the page scrolls instead where the window is too short.
        EXPECT_FALSE(scroll->property("interactive").toBool()) << height;
        QQuickItem* middle = f.item(u"middle"_s);
        // True at 820 and false at 1400: the lack of room is passed on to the page instead of
        // being taken from the card.
        EXPECT_EQ(middle->property("interactive").toBool(), height == 820) << height;
        EXPECT_TRUE(f.warnings().isEmpty()) << f.warnings().toStdString();
    }
}

// With checks already known, a new scan must leave the page in place and lay a small loader over
// it, which then has to disappear completely.
TEST(SecurityLumenoView, PopupLoaderOverKnownChecks)
{
    for (const bool isDark : {false, true}) {
        ViewFixture f;
        f.scanToEnd();
        SecurityLumenoContent* page = f.open(1280, isDark);
        ASSERT_TRUE(page) << f.qml.errors().toStdString();
        // The hold is placed after the first scan has ended, so it catches the second one, started
        // on the next line.
        f.probes->hold("privacy");
        f.model.scan();
        f.probes->waitUntilHeld();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"popupLoader"_s) != nullptr; }));
        // The header remains behind the popup; this is what distinguishes it from the full loader.
        EXPECT_TRUE(f.item(u"header"_s));
        EXPECT_TRUE(QmlHarness::showsText(f.window, u"Contrôle de sécurité…"_s));
        // The popup fades in. Waiting for full opacity makes the saved picture the same from run
        // to run.
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"popupLoader"_s)->opacity() == 1; }));
        saveShot(f.qml.render(f.window), isDark ? "security-popup-dark.png" : "security-popup.png");
        f.probes->release();
        f.finishScan();
        // Gone once faded out.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.window->findChild<QObject*>(u"popupScanLoader"_s); }));
        EXPECT_FALSE(f.item(u"popupLoader"_s));
        EXPECT_TRUE(f.warnings().isEmpty()) << f.warnings().toStdString();
    }
}

// At the smallest tested width something has to give way: the sentence is elided, while the title
// and the chip stay whole.
TEST(SecurityLumenoView, TheBandAtItsNarrowestCutsTheSentenceAndKeepsTheChip)
{
    for (const bool isDark : {false, true}) {
        ViewFixture f;
        f.scanToEnd();
        // 700 is the width at which the layout table above expects five rows, one card to each.
        ASSERT_TRUE(f.open(700, isDark)) << f.qml.errors().toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"sovereigntyBand"_s) != nullptr; }));
        (void)f.window->grabWindow();
        QQuickItem* sentence = f.item(u"bandSentence"_s);
        QQuickItem* chip = f.item(u"bandChip"_s);
        QQuickItem* title = f.item(u"bandTitle"_s);
        ASSERT_TRUE(sentence && chip && title);
        // The Text element reports true once it has elided its content. This proves that the width
        // really is tight; without it the gap measured below would show nothing.
        EXPECT_TRUE(sentence->property("truncated").toBool());
        EXPECT_FALSE(title->property("truncated").toBool());
        // Both edges are mapped to the scene because the two items may have different parents,
        // whose local x values cannot be compared.
        const double sentenceEnd = sentence->mapToScene(QPointF(sentence->width(), 0)).x();
        const double chipStart = chip->mapToScene(QPointF(0, 0)).x();
        // At least 8 pixels must remain between the end of the sentence and the chip; a negative
        // value would mean that they overlap.
        EXPECT_GE(chipStart - sentenceEnd, 8);
        EXPECT_TRUE(QmlHarness::showsText(f.window, u"100 % local"_s));
        // Rendering one item takes it out of the page's window, so this is the last drawing step
        // and no item is looked up after it.
        saveShot(f.qml.render(f.item(u"sovereigntyBand"_s)), isDark ? "security-band-dark.png" : "security-band.png");
        EXPECT_TRUE(f.warnings().isEmpty()) << f.warnings().toStdString();
    }
}

// The choice of detail is kept in the shared settings, not in the page. A second page on the same
// host, with no window, shows whether the change reaches others.
TEST(SecurityLumenoView, CompletWritesTheSharedSetting)
{
    ViewFixture f;
    f.scanToEnd();
    SecurityLumenoContent* page = f.open(1280);
    ASSERT_TRUE(page) << f.qml.errors().toStdString();
    // It has no view, so what it reports can come from nothing but the host given to it.
    SecurityLumenoContent other;
    other.setHost(f.host.get());
    QQuickItem* choice = f.item(u"detailChoice"_s);
    ASSERT_TRUE(choice);
    (void)f.window->grabWindow();
    // The right half of the control is "Complet".
    const QPoint at = choice->mapToScene(QPointF(choice->width() * 0.75, choice->height() / 2)).toPoint();
    // The click helper aims at the centre, which is the border between the two halves here, so the
    // point is computed by hand: for a control 200 wide it lies 150 from its left edge.
    QTest::mouseClick(f.window, Qt::LeftButton, {}, at);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->expertMode(); }));
    // Read from the settings store itself, so the value is known to be written and not just held
    // by the page. An absent key would give an empty optional and fail.
    EXPECT_EQ(f.defaults.boolValue("orvanel.expertMode"), std::optional<bool>(true));
    // The second page was never clicked; it follows through the store.
    EXPECT_TRUE(other.expertMode());
}

// Goes through the four ways to answer the dialog: cancel button, Escape, confirm button, Return.
// The first two must leave the recorder empty and the last two must each add one entry.
TEST(SecurityLumenoView, ResetConfirmationByButtonAndKeys)
{
    // The name carries markup on purpose. The dialog must show the characters as they are; if the
    // text were taken as rich text, the tags would vanish and the comparison below would fail.
    const SecurityLumenoResetTarget target{.id = u"org.example.Cam"_s,
                                           .client = u"org.example.Cam"_s,
                                           .service = TCCService::camera,
                                           .name = u"<i>Cam</i>"_s};
    for (const bool isDark : {false, true}) {
        ViewFixture f;
        f.scanToEnd();
        SecurityLumenoContent* page = f.open(1280, isDark);
        ASSERT_TRUE(page) << f.qml.errors().toStdString();

        // Giving the page a target is what opens the dialog. Each answer clears the target, so it
        // is set again before every attempt.
        page->setResetTarget(target);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"dialogConfirm"_s) != nullptr; }));
        EXPECT_TRUE(QmlHarness::showsText(f.window, u"Réinitialiser l'accès de « <i>Cam</i> » ?"_s));
        saveShot(f.qml.render(f.window), isDark ? "security-reset-dark.png" : "security-reset.png");
        click(f.window, f.item(u"dialogCancel"_s));
        // Closing is asynchronous for the test, and the next attempt must start from a closed
        // dialog; otherwise it could find the buttons of the previous one.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !page->hasResetTarget(); }));

        page->setResetTarget(target);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"dialogConfirm"_s) != nullptr; }));
        // Sent to the window, so it works only if the dialog has taken the keyboard focus; a
        // dialog that opened without focus would time out on the next line.
        QTest::keyClick(f.window, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !page->hasResetTarget(); }));
        // Covers both cancellations at once: neither the button nor the key has reached the host's
        // callback.
        EXPECT_TRUE(f.resets.empty());

        page->setResetTarget(target);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"dialogConfirm"_s) != nullptr; }));
        click(f.window, f.item(u"dialogConfirm"_s));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !page->hasResetTarget(); }));
        ASSERT_EQ(f.resets.size(), 1u);
        // Client and service must arrive together. Losing the service would turn the reset of one
        // access into a reset of all the client's accesses.
        EXPECT_EQ(f.resets[0], std::make_pair(target.client, target.service));

        page->setResetTarget(target);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"dialogConfirm"_s) != nullptr; }));
        QTest::keyClick(f.window, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !page->hasResetTarget(); }));
        // One entry from the button and one from Return: the key confirms once, not twice.
        EXPECT_EQ(f.resets.size(), 2u);
        EXPECT_TRUE(f.warnings().isEmpty()) << f.warnings().toStdString();
    }
}

// The confirmation for stopping a process: nothing is recorded until the button is pressed, and
// then exactly one stop with the id and the name of the target.
TEST(SecurityLumenoView, CutConfirmation)
{
    ViewFixture f;
    f.scanToEnd();
    SecurityLumenoContent* page = f.open(1280);
    ASSERT_TRUE(page) << f.qml.errors().toStdString();
    // The connection is made up and need not exist in any scan; the dialog takes its name and id
    // from the target alone.
    page->setCutTarget(PortConnection{.id = u"p"_s, .pid = 4242, .processName = u"relay"_s, .localPort = 5000});
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"dialogConfirm"_s) != nullptr; }));
    EXPECT_TRUE(QmlHarness::showsText(f.window, u"Couper « relay » ?"_s));
    saveShot(f.qml.render(f.window), "security-cut.png");
    click(f.window, f.item(u"dialogConfirm"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->hasCutTarget(); }));
    ASSERT_EQ(f.cuts.size(), 1u);
    // The callback takes a list of ids, and a single connection gives a list of one.
    EXPECT_EQ(f.cuts[0].first, (std::vector<std::int32_t>{4242}));
    EXPECT_EQ(f.cuts[0].second, u"relay"_s);
    EXPECT_TRUE(f.warnings().isEmpty()) << f.warnings().toStdString();
}

// A reset the store refuses: its alert shows the model's text and "Compris" clears it.
class RefusingTool final : public SecurityCommandRunning {
public:
    // Answers every command with exit status 1 and no output, without running anything, which the
    // model reports as a reset that failed.
    CommandOutput run(const std::string&, const std::vector<std::string>&) const override { return {.status = 1}; }
};

// Uses a real model instead of the host's recorder, because the subject is the path of an error:
// command, model, alert, and its dismissal back in the model.
TEST(SecurityLumenoView, ResetFailureAlertClearsOnCompris)
{
    ViewFixture f;
    // The model borrows the fixture's probes, clock and pool, and is declared after the fixture so
    // that it is destroyed first. Its sleep advances the fake clock, so waits inside a scan take
    // no real time.
    SecurityLumenoViewModel refusing{std::make_shared<const RefusingTool>(),
                                     SecurityScanSetup{.probes = f.probes,
                                                       .clock = &f.clock,
                                                       .sleep = [&f](auto duration) { f.clock.advance(duration); },
                                                       .pool = &f.pool}};
    // Replaces the fixture's host before open, since the page is bound to the host that exists at
    // that moment.
    f.host = f.makeHost(&refusing);
    // Called on the model directly: through the host the request would end in the recorder and no
    // command would be tried.
    refusing.resetAccess(u"org.example.Cam"_s, TCCService::camera);
    // Two steps are needed: the pool finishes the command, then the event loop in the next wait
    // brings its result back to this thread.
    f.pool.waitForDone();
    ASSERT_TRUE(QTest::qWaitFor([&] { return refusing.resetError().has_value(); }));
    SecurityLumenoContent* page = f.open(1280);
    ASSERT_TRUE(page) << f.qml.errors().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"dialogCancel"_s) != nullptr; }));
    EXPECT_TRUE(QmlHarness::showsText(f.window, u"Réinitialisation impossible"_s));
    // The first-generation page says "tu": the familiar wording of the refusal.
    ASSERT_TRUE(refusing.resetErrorFamiliar());
    EXPECT_TRUE(refusing.resetErrorFamiliar()->contains(u"demandent ton geste"_s));
    EXPECT_TRUE(QmlHarness::showsText(f.window, *refusing.resetErrorFamiliar()));
    // The model holds two wordings of the same error. The page must show the familiar one and not
    // the formal one, so both are checked.
    EXPECT_FALSE(QmlHarness::showsText(f.window, *refusing.resetError()));
    EXPECT_TRUE(QmlHarness::showsText(f.window, u"Compris"_s));
    // The alert has a single button, which carries the name dialogCancel and the label "Compris".
    // A confirm button would suggest that there is something to accept.
    EXPECT_FALSE(f.item(u"dialogConfirm"_s));
    click(f.window, f.item(u"dialogCancel"_s));
    // The error is cleared in the model, not just hidden on the page; if it stayed, the alert
    // would come back with the next view.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !refusing.resetError().has_value(); }));
    EXPECT_TRUE(f.warnings().isEmpty()) << f.warnings().toStdString();
    // The view goes first, while the local model it is bound to still exists. The loop after it
    // lets a scan end before the model leaves the scope, with events running because the end of
    // the scan is delivered through them.
    f.created.reset();
    while (refusing.isLoading()) QCoreApplication::processEvents();
}

// Two checks that need attention, differing in what can be offered: the first has no settings
// address, the second keeps its own. Index 1 is the sip check and index 5 the automatic login, so
// the order of the shared list matters to this helper and to the test using it.
std::vector<HygieneCheck> twoToLookAt()
{
    std::vector<HygieneCheck> checks =
        V5SecurityTest::checks({{HygieneCheck::ID::sip, HygieneCheck::State::critical},
                                {HygieneCheck::ID::automaticLogin, HygieneCheck::State::attention}});
    // A fixed title, because the question expected from the assistant quotes it word for word.
    checks[1].title = u"Protection du système"_s;
    // Without an address there is no settings page to open, and the row offers a question to the
    // assistant in place of "Régler".
    checks[1].settingsURL.reset();
    return checks;
}

// Builds a readable ledger with the given number of clients, each with camera and contacts
// granted. A count of 0 gives a ledger that is readable but empty, which is not the same as the
// default, unreadable one.
PrivacyTCCLedger::Ledger viewGrants(int count)
{
    PrivacyTCCLedger::Ledger ledger{.isReadable = true};
    // The number is padded to two digits: 0 gives App00 and 39 gives App39. Names stay distinct,
    // and up to 100 of them their alphabetical order is also their numeric order.
    for (int i = 0; i < count; ++i)
        ledger.grants.push_back(
            {.client = u"org.example.App%1"_s.arg(i, 2, 10, QChar(u'0')),
             .accesses = {{TCCService::camera, TCCAuthValue::granted}, {TCCService::contacts, TCCAuthValue::granted}}});
    return ledger;
}

// One row must ask the assistant, another must open the settings, and rows in order must offer
// nothing. The setting is then changed from outside and the extra lines must appear without a new
// scan.
TEST(SecurityLumenoView, PostureActionsAskOrOpenAndExpertLinesFollowTheSetting)
{
    for (const bool isDark : {false, true}) {
        ViewFixture f;
        f.scanWith(twoToLookAt());
        // The medium tier: the card shows every row without scrolling.
        ASSERT_TRUE(f.open(1000, isDark)) << f.qml.errors().toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"checkRow-sip"_s) != nullptr; }));
        // Here named receives the row as its root, so the row must exist; the wait on a sibling
        // row above ensures that the list is drawn.
        for (const char* ok : {"checkRow-fileVault", "checkRow-gatekeeper", "checkRow-firewall"})
            EXPECT_FALSE(named(f.item(QString::fromLatin1(ok)), u"checkAction"_s)) << ok;
        // The action has the same name in every row, so it is searched for inside its own row; a
        // search of the window would return the first one met.
        QQuickItem* ask = named(f.item(u"checkRow-sip"_s), u"checkAction"_s);
        QQuickItem* settle = named(f.item(u"checkRow-automaticLogin"_s), u"checkAction"_s);
        ASSERT_TRUE(ask && settle);
        EXPECT_EQ(ask->property("title").toString(), u"Comment ?"_s);
        EXPECT_EQ(settle->property("title").toString(), u"Régler"_s);
        EXPECT_EQ(settle->property("help").toString(), u"Paramètres ▸ Sécurité"_s);
        // The glyph's help and accessible name.
        EXPECT_EQ(f.item(u"checkRow-automaticLogin"_s)->property("look").value<SecurityLumenoCheckLook>().help,
                  u"À regarder"_s);
        // Detail lines are absent until the setting is on; this is the starting point for the
        // second half of the test.
        EXPECT_FALSE(f.item(u"expertLine"_s));
        saveShot(f.qml.render(f.window), isDark ? "security-posture-dark.png" : "security-posture.png");

        click(f.window, ask);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.questions.isEmpty(); }));
        QCoreApplication::processEvents();
        // Compares the whole list, so a question sent twice by one click would fail.
        EXPECT_EQ(f.questions, QStringList{u"Comment réactiver « Protection du système » sur mon ordinateur ?"_s});
        click(f.window, settle);
        // Calling the helper again gives the same address, since it builds equal checks. A list of
        // one also shows that the question asked before opened no address.
        EXPECT_EQ(f.opened, (std::vector<QString>{*twoToLookAt()[5].settingsURL}));

        // The number of scans is taken just before the change, to be compared after it.
        const std::size_t scans = f.scans();
        // Written to the shared store and not through the page, as another part of the program
        // would do; the page has to notice by itself.
        f.defaults.setBool("orvanel.expertMode", true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"expertLine"_s) != nullptr; }));
        EXPECT_TRUE(QmlHarness::showsText(f.window, u"Paramètres ▸ Sécurité  ·  —"_s));
        // Showing more detail is a matter of drawing: the known results are reused and no probe
        // runs again.
        EXPECT_EQ(f.scans(), scans);
        EXPECT_TRUE(f.warnings().isEmpty()) << f.warnings().toStdString();
    }
}

// An unknown state is neither good nor bad, so no row may propose an action for it, although the
// checks keep their other data.
TEST(SecurityLumenoView, SixUnknownChecksOfferNothing)
{
    for (const bool isDark : {false, true}) {
        ViewFixture f;
        std::vector<HygieneCheck> unknown = V5SecurityTest::checks();
        // Changes the state alone; titles and addresses stay, so a missing action comes from the
        // state and not from missing data.
        for (HygieneCheck& each : unknown) each.state = HygieneCheck::State::unknown;
        f.scanWith(unknown);
        ASSERT_TRUE(f.open(1000, isDark)) << f.qml.errors().toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"checkRow-automaticLogin"_s) != nullptr; }));
        // Searches the whole window, so one result would mean that some row still offers an
        // action.
        EXPECT_FALSE(f.item(u"checkAction"_s));
        // The expected character comes from the same lookup the page offers, so the test does not
        // depend on the code point chosen for the icon.
        EXPECT_EQ(named(f.item(u"checkRow-sip"_s), u"stateGlyph"_s)->property("text").toString(),
                  SecurityLumenoContent::glyph(u"minus.circle"_s));
        saveShot(f.qml.render(f.window), isDark ? "security-unknown-dark.png" : "security-unknown.png");
        EXPECT_TRUE(f.warnings().isEmpty()) << f.warnings().toStdString();
    }
}

// The same forty rows in two layouts: in the wide tier the card keeps its height and scrolls
// inside, in the medium tier it grows and leaves scrolling to the page.
TEST(SecurityLumenoView, FortyGrantsScrollInsideTheWideCardAndGrowTheMediumOne)
{
    for (const bool isDark : {false, true}) {
        for (const int width : {1280, 1000}) {
            ViewFixture f;
            f.scanWith(V5SecurityTest::checks(), viewGrants(40));
            ASSERT_TRUE(f.open(width, isDark)) << f.qml.errors().toStdString();
            ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"privacyList"_s) != nullptr; }));
            QQuickItem* list = f.item(u"privacyList"_s);
            QQuickItem* card = f.item(u"privacyCard"_s);
            QQuickItem* scroll = f.item(u"privacyScroll"_s);
            ASSERT_TRUE(list && card && scroll);
            (void)f.window->grabWindow();
            int rows = 0;
            // Each comparison adds 0 or 1. The name is checked because the list may have other
            // children, such as the element that repeats the rows, which must not be counted.
            for (QQuickItem* child : list->childItems()) rows += child->objectName() == u"grantRow"_s;
            EXPECT_EQ(rows, 40);
            if (width == 1280) {
                // The list is taller than its card, so part of it is hidden and the scroll must
                // accept a drag.
                EXPECT_LT(card->height(), list->height()) << width;
                EXPECT_TRUE(scroll->property("interactive").toBool());
            } else {
                // The card is at least as tall as its list. An active inner scroll would then have
                // nothing to move and would still take the wheel from the page.
                EXPECT_GE(card->height(), list->height()) << width;
                EXPECT_FALSE(scroll->property("interactive").toBool());
            }
            saveShot(f.qml.render(f.window),
                     "security-grants-" + std::to_string(width) + (isDark ? "-dark" : "") + ".png");
            EXPECT_TRUE(f.warnings().isEmpty()) << f.warnings().toStdString();
        }
    }
}

// Without the portal's permission store the gate says so and offers no button: nothing here grants the access.
TEST(SecurityLumenoView, TheGateShowsItsTilesInOrderAndNoButton)
{
    for (const bool isDark : {false, true}) {
        ViewFixture f;
        // No ledger is passed, so the default one is used, which is not marked as readable; that
        // is what brings up the gate.
        f.scanWith(V5SecurityTest::checks());
        ASSERT_TRUE(f.open(1280, isDark)) << f.qml.errors().toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"fdaGate"_s) != nullptr; }));
        EXPECT_FALSE(f.item(u"privacyList"_s));
        // A count would claim that the grants were read, so the card has no badge while the gate
        // is up.
        EXPECT_FALSE(named(f.item(u"privacyCard"_s), u"pillarCount"_s));
        (void)f.window->grabWindow();
        // Starts below zero so that a first tile placed exactly at x = 0 still passes the strict
        // comparison.
        double previous = -1;
        for (const QString& word : {u"Caméra"_s, u"Micro"_s, u"Écran"_s, u"Fichiers"_s}) {
            QQuickItem* tile = f.item(u"gateTile-"_s + word);
            ASSERT_TRUE(tile) << word.toStdString();
            const double x = tile->mapToScene(QPointF(0, 0)).x();
            // Each tile must begin to the right of the one before, which proves the order on
            // screen; the order of creation would prove nothing about it. Two tiles at the same x
            // fail as well.
            EXPECT_GT(x, previous) << word.toStdString();
            previous = x;
        }
        EXPECT_TRUE(QmlHarness::showsText(f.window, u"Le registre du portail ne répond pas"_s));
        EXPECT_FALSE(QmlHarness::showsText(f.window, u"Ouvrir les Paramètres"_s));
        EXPECT_FALSE(f.item(u"gateButton"_s));
        // Drawn alone last: the harness moves the card into a window of its own.
        saveShot(f.qml.render(f.item(u"privacyCard"_s)), isDark ? "security-gate-dark.png" : "security-gate.png");
        EXPECT_TRUE(f.warnings().isEmpty()) << f.warnings().toStdString();
    }
}

// Follows a reset from the row's own button to its cancellation. The target must describe the
// whole client, and the row must survive.
TEST(SecurityLumenoView, ResetThenCancelLeavesTheRow)
{
    ViewFixture f;
    f.scanWith(V5SecurityTest::checks(), viewGrants(1));
    SecurityLumenoContent* page = f.open(1280);
    ASSERT_TRUE(page) << f.qml.errors().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"resetButton"_s) != nullptr; }));
    // The button only names a target; nothing is reset before the dialog is confirmed.
    click(f.window, f.item(u"resetButton"_s));
    ASSERT_TRUE(page->resetTarget().has_value());
    EXPECT_EQ(page->resetTarget()->client, u"org.example.App00"_s);
    // The row stands for all the accesses of a client, two in this ledger, so no single service is
    // given.
    EXPECT_FALSE(page->resetTarget()->service.has_value());
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"dialogCancel"_s) != nullptr; }));
    click(f.window, f.item(u"dialogCancel"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->hasResetTarget(); }));
    EXPECT_TRUE(f.resets.empty());
    // The list shows what the last scan read, and a cancelled reset leaves it as it was.
    EXPECT_TRUE(f.item(u"grantRow"_s));
    EXPECT_TRUE(f.warnings().isEmpty()) << f.warnings().toStdString();
}

// ---- the hero, the changes card and the threats card ----

using StartupKind = StartupEntry::Kind;
using StartupRisk = StartupEntry::Risk;

// A user service whose program is gone, with its unit file: the row's "Retirer" and the batch move it away.
StartupEntry deadService(const char* id)
{
    // The id fills in both paths: "a" gives the unit file a.service in the user's systemd folder
    // and a program path ending in /a. Neither file has to exist, since the entry is already
    // marked as an orphan.
    return V5StartupTest::entry(id, StartupKind::userService, StartupRisk::safe, [](StartupEntry& e) {
        e.orphan = true;
        // The unit file is the thing that is moved away, which is why a removable orphan needs
        // this path.
        e.plistPath = u"/home/exemple/.config/systemd/user/"_s + e.id + u".service"_s;
        e.programPath = u"/home/exemple/.local/bin/"_s + e.id;
    });
}

// A model of its own: a history on a throw-away cache, and every program read with one verdict, unsigned unless
// the test says otherwise before a scan or an inspection.
struct SpineFixture : ViewFixture {
    // Declared before the model that opens its store in it, so it is destroyed after that model;
    // the folder and its content go with it.
    QTemporaryDir cacheFolder;
    // Read by the model's signature callback at each call. Assigning it between two inspections
    // changes the next verdict without building another model.
    CodeSignatureService::Verdict verdict = CodeSignatureService::Verdict::unsignedCode();
    // The model under test here, beside the one the base fixture owns. It shares the fixture's
    // probes, clock and pool, so holding a probe works for it too, and it adds a store on disk for
    // the history. Its sleep moves the fake clock forward instead of waiting.
    SecurityLumenoViewModel spine{
        std::make_shared<const SystemCommandRunner>(),
        SecurityScanSetup{.probes = probes,
                          .clock = &clock,
                          .sleep = [this](auto duration) { clock.advance(duration); },
                          .cache = DiskCache::Store::open(cacheFolder.path().toStdString(), clock),
                          .signature = [this](const std::string&) { return verdict; },
                          .pool = &pool,
                          .killable = [](std::int32_t, const QString&) { return true; }}};
    // Destinations asked for by the page, in order. They are recorded, and no page is changed.
    QStringList destinations;

    // The base fixture has already built a host over its own model, because this one did not exist
    // yet. The host is replaced here, before any test can open the page.
    SpineFixture()
    {
        host = makeHost(&spine);
        notifications.addObserver(orvanelOuvrirDestination, nullptr,
                                  [this](const QVariant& object) { destinations << object.toString(); });
    }
    // Runs before the base destructor and before the members go, while the model, the folder and
    // the pool can all still be used.
    ~SpineFixture()
    {
        // The view is bound to this fixture's model, which is destroyed before the base members.
        // Left to the base, the window would outlive the model it shows.
        created.reset();
        // The history too, in the cache folder before it goes.
        finishSpine();
    }
    // Waits for the scan's end, then for its history to be written: the cache writes it on a pool thread, and the
    // next scan's comparison reads it back from the folder. A user's next scan comes seconds later; a test's, at once.
    void finishSpine()
    {
        // The spy exists before the state is read, so a change between the check and the wait is
        // not lost. The loop reads the state again after each signal, because a signal may
        // announce a start as well as an end. A wait of 30 seconds without one is reported as a
        // failure.
        QSignalSpy loading(&spine, &SecurityLumenoViewModel::isLoadingChanged);
        while (spine.isLoading()) EXPECT_TRUE(loading.wait(30'000));
        settle();
        // Kept last, so that a save started by the steps before it is waited for as well.
        DiskCache::waitForPendingSaves();
    }
    // Runs a complete scan with these checks, readable ports and defaults for the rest. Two calls
    // in a row give the model a history to compare, because each returns after its history is on
    // disk. A test with other data answers the probes itself.
    void scanSpine(std::vector<HygieneCheck> checks)
    {
        probes->answer({.checks = std::move(checks), .ports = {.readable = true}});
        spine.scan();
        finishSpine();
    }
    // The page over these startup items, once they are listed and classified.
    SecurityLumenoContent* show(std::vector<StartupEntry> entries, int width, bool isDark = false)
    {
        // Set before the page opens, so the first listing already returns them. The result may
        // still be null, and the caller has to check it.
        startup.machine->entries = std::move(entries);
        SecurityLumenoContent* shown = open(width, isDark);
        // Lets the startup listing and its classification finish, so the threats card can be
        // examined on return.
        settle();
        return shown;
    }
    // Looks for the button inside its own row. Null means that either the row or its button is
    // missing, so a test that expects no button first asserts that the row is there. It searches
    // again at each call because rows are redrawn when their state changes.
    QQuickItem* button(const QString& row) const
    {
        QQuickItem* found = item(u"threatRow-"_s + row);
        return found ? named(found, u"threatButton"_s) : nullptr;
    }
};

// Four entries, each a threat for a different reason, and the button that goes with it: remove,
// stop, disable or none. The batch must count just the one that can be removed.
TEST(SecurityLumenoSpineView, ThreatRowsOfEachReasonWithTheirButtons)
{
    for (const bool isDark : {false, true}) {
        SpineFixture f;
        f.scanSpine(V5SecurityTest::checks());
        // Only a program that is there is asked for its signature.
        const QString daemon = f.cacheFolder.filePath(u"demon"_s);
        // An empty file is enough: the verdict comes from the fixture, and the content is never
        // judged. It lies in the temporary folder and goes away with it.
        QFile program(daemon);
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        program.close();
        const std::vector<StartupEntry> entries = {
            deadService("Vieil outil"),
            V5StartupTest::entry("Agent temporaire", StartupKind::userService, StartupRisk::safe,
                                 [](StartupEntry& e) { e.programPath = u"/tmp/agent/run"_s; }),
            V5StartupTest::entry("Démon inconnu", StartupKind::systemService, StartupRisk::safe,
                                 [&daemon](StartupEntry& e) {
                                     e.needsAuth = true;
                                     // Points at the file just created, so the signature is asked
                                     // for and the fixture's default, unsigned, makes this entry a
                                     // threat.
                                     e.programPath = daemon;
                                 }),
            // The service manager's own unit: listed, never offered.
            V5StartupTest::entry("systemd-oubli", StartupKind::userService, StartupRisk::safe,
                                 [](StartupEntry& e) {
                                     // Marked as an orphan like the first entry, so the missing
                                     // button comes from its label and not from its state.
                                     e.orphan = true;
                                     e.label = u"systemd-oubli.service"_s;
                                 }),
        };
        SecurityLumenoContent* page = f.show(entries, 1000, isDark);
        ASSERT_TRUE(page) << f.qml.errors().toStdString();
        // The threats are complete once the signatures have been read, so the count is waited for,
        // not read at once.
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.spine.threats().size() == 4; }));
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"threatList"_s) != nullptr; }));
        EXPECT_FALSE(f.item(u"threatsEmpty"_s));
        const struct {
            const char* row;
            const char* button;  // null: none
        } rows[] = {{"Vieil outil", "Retirer"},
                    {"Agent temporaire", "Couper"},
                    {"Démon inconnu", "Désactiver"},
                    {"systemd-oubli", nullptr}};
        for (const auto& r : rows) {
            const QString id = QString::fromUtf8(r.row);
            ASSERT_TRUE(f.item(u"threatRow-"_s + id)) << r.row;
            QQuickItem* button = f.button(id);
            // Compares presence with presence, so both an unexpected button and a missing one
            // fail, with the row's name in the message.
            EXPECT_EQ(button != nullptr, r.button != nullptr) << r.row;
            if (button && r.button) { EXPECT_EQ(button->property("title").toString(), QString::fromUtf8(r.button)); }
        }
        // Only the dead service is fixable; the guarded orphan is neither counted nor named.
        ASSERT_TRUE(f.item(u"fixAllButton"_s));
        // Two of the four entries are orphans, yet the label says 1: the guarded unit is left out
        // of the batch.
        EXPECT_EQ(named(f.item(u"fixAllButton"_s), u"fixAllLabel"_s)->property("text").toString(),
                  u"Tout corriger (1)"_s);
        EXPECT_EQ(page->fixAllMessage(),
                  u"Orvanel va retirer du démarrage les services d'apps que tu as désinstallées : Vieil outil. "
                  u"Réversible, et rien d'autre n'est touché."_s);
        // Paths in expert mode only.
        EXPECT_FALSE(f.item(u"threatPath"_s));
        page->setExpertMode(true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"threatPath"_s) != nullptr; }));
        // The link counts all four startup entries, including the guarded one for which no button
        // is offered.
        EXPECT_EQ(f.item(u"deepLinkText"_s)->property("text").toString(), u"Gérer tout ce qui démarre (4)"_s);
        saveShot(f.qml.render(f.window), isDark ? "security-threats-dark.png" : "security-threats.png");
        EXPECT_TRUE(f.warnings().isEmpty()) << f.warnings().toStdString();
    }
}

// The empty card must not reassure too early: until the startup entries are known it says that it
// is looking, and afterwards that nothing was found.
TEST(SecurityLumenoSpineView, TheEmptyThreatsCardBeforeAndAfterTheStartupScan)
{
    SpineFixture f;
    f.scanSpine(V5SecurityTest::checks());
    // Uses open and not show, since show would also settle the startup scan and the first of the
    // two texts would never be seen.
    SecurityLumenoContent* page = f.open(1000);
    ASSERT_TRUE(page) << f.qml.errors().toStdString();
    // The startup scan is queued, not run.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"threatsEmpty"_s) != nullptr; }));
    EXPECT_EQ(page->threatsEmptyDetail(), u"Analyse de ce qui se lance…"_s);
    // Runs the queued startup scan, which finds no entry; the card stays, with another sentence.
    f.settle();
    EXPECT_EQ(page->threatsEmptyDetail(), u"Aucun reste, aucun lanceur non signé ni chemin anormal."_s);
    EXPECT_TRUE(f.item(u"threatsEmpty"_s));
    EXPECT_FALSE(f.item(u"fixAllButton"_s));
    EXPECT_TRUE(f.item(u"scanButton"_s));
    EXPECT_TRUE(f.warnings().isEmpty()) << f.warnings().toStdString();
}

// The startup work is queued and runs when the fixture settles, so the change stays under way
// between the two taps for as long as the test needs.
TEST(SecurityLumenoSpineView, ADoubleTapStartsOneChange)
{
    SpineFixture f;
    f.scanSpine(V5SecurityTest::checks());
    ASSERT_TRUE(f.show({deadService("Vieil outil")}, 1280)) << f.qml.errors().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.button(u"Vieil outil"_s) != nullptr; }));
    click(f.window, f.button(u"Vieil outil"_s));
    // The row is drawn anew with its button disabled; the second tap lands on it.
    ASSERT_TRUE(f.button(u"Vieil outil"_s));
    // The button is searched for again, since the one clicked may have been replaced. Being
    // disabled is what stops the second tap.
    EXPECT_FALSE(f.button(u"Vieil outil"_s)->isEnabled());
    click(f.window, f.button(u"Vieil outil"_s));
    // One job after two taps. Without the lock a second removal would be queued for the same unit.
    EXPECT_EQ(f.startup.jobs.size(), 1u);
    f.settle();
    EXPECT_EQ(f.startup.machine->gestures, (std::vector<std::string>{"removeAgent com.example.Vieil outil"}));
    // The mark that locks the row is taken off when the change is done; left behind, it would keep
    // the button disabled.
    EXPECT_TRUE(f.startup.model.working().isEmpty());
}

// One of three orphans is being removed when the batch is confirmed. The batch must start the
// other two and leave that one alone.
TEST(SecurityLumenoSpineView, TheBatchSkipsTheOrphanAlreadyUnderWay)
{
    SpineFixture f;
    f.scanSpine(V5SecurityTest::checks());
    SecurityLumenoContent* page = f.show({deadService("a"), deadService("b"), deadService("c")}, 1280);
    ASSERT_TRUE(page) << f.qml.errors().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.button(u"b"_s) != nullptr; }));
    // This change is queued and not yet run, so b counts as under way during the whole dialog.
    click(f.window, f.button(u"b"_s));
    ASSERT_EQ(f.startup.jobs.size(), 1u);

    ASSERT_TRUE(f.item(u"fixAllButton"_s));
    click(f.window, f.item(u"fixAllButton"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"dialogConfirm"_s) != nullptr; }));
    // The dialog still counts 3: b is not gone yet, it is just not started again on confirmation.
    EXPECT_TRUE(QmlHarness::showsText(f.window, u"Couper 3 restes au démarrage ?"_s));
    EXPECT_TRUE(QmlHarness::showsText(f.window, u"Tout corriger"_s));
    click(f.window, f.item(u"dialogConfirm"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->confirmFixAll(); }));
    // Two more changes, started at once; every orphan is under way.
    EXPECT_EQ(f.startup.jobs.size(), 3u);
    // The job from b's own button plus the two from the batch make the 3 above, and each id is
    // marked once.
    EXPECT_EQ(f.startup.model.working(), (QSet<QString>{u"a"_s, u"b"_s, u"c"_s}));
    f.settle();
    // A sorted copy is compared, so the test fixes which removals happened and not their order.
    // Here b was started first.
    std::vector<std::string> gestures = f.startup.machine->gestures;
    std::sort(gestures.begin(), gestures.end());
    // Each orphan appears once; a batch that ignored the change under way would show b twice.
    EXPECT_EQ(gestures, (std::vector<std::string>{"removeAgent com.example.a", "removeAgent com.example.b",
                                                  "removeAgent com.example.c"}));
    EXPECT_TRUE(f.warnings().isEmpty()) << f.warnings().toStdString();
}

// Cancelling the batch must leave nothing queued, nothing marked as under way and both orphans
// still offered.
TEST(SecurityLumenoSpineView, AnnulerChangesNothing)
{
    SpineFixture f;
    f.scanSpine(V5SecurityTest::checks());
    SecurityLumenoContent* page = f.show({deadService("a"), deadService("b")}, 1280);
    ASSERT_TRUE(page) << f.qml.errors().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"fixAllButton"_s) != nullptr; }));
    click(f.window, f.item(u"fixAllButton"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"dialogCancel"_s) != nullptr; }));
    EXPECT_TRUE(QmlHarness::showsText(f.window, u"Couper 2 restes au démarrage ?"_s));
    click(f.window, f.item(u"dialogCancel"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->confirmFixAll(); }));
    EXPECT_TRUE(f.startup.jobs.empty());
    EXPECT_TRUE(f.startup.model.working().isEmpty());
    // The queue is run before the gestures are read; reading them straight away would miss a
    // change that was queued but not yet carried out.
    f.settle();
    EXPECT_TRUE(f.startup.machine->gestures.empty());
    EXPECT_TRUE(f.item(u"fixAllButton"_s));
}

// A running scan blocks starting another, and nothing else: asking the assistant and removing
// orphans do not depend on its result.
TEST(SecurityLumenoSpineView, ScanDisabledWhileAskAndFixAllStayActive)
{
    SpineFixture f;
    f.scanSpine(V5SecurityTest::checks());
    ASSERT_TRUE(f.show({deadService("a")}, 1280)) << f.qml.errors().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"fixAllButton"_s) != nullptr; }));
    EXPECT_TRUE(f.item(u"scanButton"_s)->isEnabled());

    // Holding a probe keeps the scan running while the three buttons are examined.
    f.probes->hold("privacy");
    click(f.window, f.item(u"scanButton"_s));
    f.probes->waitUntilHeld();
    // The click reaches the model and comes back to the button through bindings and events, hence
    // the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.item(u"scanButton"_s)->isEnabled(); }));
    EXPECT_TRUE(f.item(u"askButton"_s)->isEnabled());
    EXPECT_TRUE(f.item(u"fixAllButton"_s)->isEnabled());
    f.probes->release();
    // Waits for the history as well, so the next check sees a model entirely at rest.
    f.finishSpine();
    EXPECT_TRUE(f.item(u"scanButton"_s)->isEnabled());
    // The popup is drawn over the page while it fades, so the presses below wait until it is gone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.window->findChild<QObject*>(u"popupScanLoader"_s); }));

    // Each press asks once.
    click(f.window, f.item(u"askButton"_s));
    click(f.window, f.item(u"askButton"_s));
    // Builds a list of two equal strings: each press sends its question, and the second is not
    // merged with the first.
    EXPECT_EQ(f.questions, QStringList(2, SecurityLumenoSpine::kHeroQuestion.toString()));
    EXPECT_EQ(SecurityLumenoSpine::kHeroQuestion,
              u"Ma sécurité Linux est-elle en ordre ? Qu'est-ce qui a changé récemment et qu'est-ce qui mérite mon "
              u"attention ?");
}

// The link leads to another page through a notification; the test checks the destination and that
// the visit changes nothing.
TEST(SecurityLumenoSpineView, TheDeepLinkOpensTheStartupPage)
{
    SpineFixture f;
    f.scanSpine(V5SecurityTest::checks());
    ASSERT_TRUE(f.show({deadService("a"), V5StartupTest::cuttable("b")}, 1280)) << f.qml.errors().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"startupDeepLink"_s) != nullptr; }));
    // One removable orphan and one ordinary entry give 2: the link counts everything that starts,
    // not the problems.
    EXPECT_EQ(f.item(u"deepLinkText"_s)->property("text").toString(), u"Gérer tout ce qui démarre (2)"_s);
    click(f.window, f.item(u"startupDeepLink"_s));
    EXPECT_EQ(f.destinations, QStringList{u"nav.startup"_s});
    // Following the link must not touch a startup entry.
    EXPECT_TRUE(f.startup.machine->gestures.empty());
}

TEST(SecurityLumenoSpineView, TheHeroInThreeStates)
{
    using S = HygieneCheck::State;
    using I = HygieneCheck::ID;
    // One set of checks for each state of the hero. A point to look at gives a counted sentence, a
    // critical one asks for action, and a clean set says that the computer is protected.
    const struct {
        const char* name;
        std::vector<HygieneCheck> checks;
        QString title;
    } cases[] = {
        {"protected", V5SecurityTest::checks(), u"Ton ordinateur est <b>protégé</b>"_s},
        {"review", V5SecurityTest::checks({{I::firewall, S::attention}}), u"1 point mérite <b>ton attention</b>"_s},
        {"action", V5SecurityTest::checks({{I::sip, S::critical}}), u"Un réglage demande <b>ton action</b>"_s},
    };
    for (const bool isDark : {false, true}) {
        for (const auto& c : cases) {
            SpineFixture f;
            f.scanSpine(c.checks);
            // No startup entries, so the hero's state comes from the checks alone and not from a
            // threat.
            SecurityLumenoContent* page = f.show({}, 1280, isDark);
            ASSERT_TRUE(page) << f.qml.errors().toStdString();
            ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"hero"_s) != nullptr; }));
            EXPECT_EQ(f.item(u"heroTitle"_s)->property("text").toString(), c.title) << c.name;
            // Compares the text on screen with the page's own sentence; the line after it makes
            // sure that the two do not agree by both being empty.
            EXPECT_EQ(f.item(u"heroVoice"_s)->property("text").toString(), page->heroVoice()) << c.name;
            EXPECT_FALSE(page->heroVoice().isEmpty()) << c.name;
            // No fixable orphan: the check button alone.
            EXPECT_TRUE(f.item(u"scanButton"_s));
            // The batch button appears when there is something to remove, and here there is no
            // entry at all.
            EXPECT_FALSE(f.item(u"fixAllButton"_s));
            EXPECT_TRUE(f.warnings().isEmpty()) << f.warnings().toStdString();
            saveShot(f.qml.render(f.window), std::string("security-hero-") + c.name + (isDark ? "-dark" : "") + ".png");
        }
    }
}

// Follows the card through the states of a history: none yet, a first record, and a second scan
// that differs from it. All three happen in one open page, so the transitions are tested too.
TEST(SecurityLumenoSpineView, TheChangesCardInThreeForms)
{
    using S = HygieneCheck::State;
    using I = HygieneCheck::ID;
    // Four protections need attention here and the other two are in order; the second set below is
    // the exact opposite.
    const std::vector<HygieneCheck> before = V5SecurityTest::checks({{I::gatekeeper, S::attention},
                                                                     {I::firewall, S::attention},
                                                                     {I::firewallStealth, S::attention},
                                                                     {I::automaticLogin, S::attention}});
    // Compared with the first set, fileVault and sip get worse while the four others recover: 2 +
    // 4 = 6 changes, which is more than the card draws.
    const std::vector<HygieneCheck> after =
        V5SecurityTest::checks({{I::fileVault, S::attention}, {I::sip, S::attention}});
    for (const bool isDark : {false, true}) {
        SpineFixture f;
        // The first check under way: its checks are known, nothing is remembered yet.
        f.probes->answer({.checks = before, .ports = {.readable = true}});
        // Held before the page opens, because opening starts the first scan. At this probe the
        // checks are already known while the scan has not ended, so no history exists.
        f.probes->hold("privacy");
        SecurityLumenoContent* page = f.show({}, 1280, isDark);
        ASSERT_TRUE(page) << f.qml.errors().toStdString();
        f.probes->waitUntilHeld();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"changesEmpty"_s) != nullptr; }));
        EXPECT_EQ(f.item(u"changesEmptySentence"_s)->property("text").toString(),
                  u"Premier contrôle — Orvanel commence à mémoriser ton état."_s);
        EXPECT_FALSE(f.item(u"changesBadge"_s));
        // Without changes there is nothing to explain, so the button stays away too.
        EXPECT_FALSE(f.item(u"understandButton"_s));
        saveShot(f.qml.render(f.window), isDark ? "security-changes-first-dark.png" : "security-changes-first.png");
        f.probes->release();
        f.finishSpine();

        // Checked once: nothing to compare with.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            // The item may be missing for a moment while the card changes form, so its existence
            // is tested before its text is read.
            return f.item(u"changesEmptySentence"_s) &&
                   f.item(u"changesEmptySentence"_s)->property("text").toString() ==
                       u"Rien n'a changé depuis ton dernier contrôle."_s;
        }));
        EXPECT_FALSE(f.item(u"changesBadge"_s));
        saveShot(f.qml.render(f.window), isDark ? "security-changes-none-dark.png" : "security-changes-none.png");

        // Two protections switched off, four back on: six changes, the two worse first, four drawn.
        f.scanSpine(after);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.window->findChild<QObject*>(u"popupScanLoader"_s); }));
        ASSERT_EQ(f.spine.changes().size(), 6u);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"changeList"_s) != nullptr; }));
        EXPECT_FALSE(f.item(u"changesEmpty"_s));
        // The badge gives the full number, while the list below it stops at four rows.
        EXPECT_EQ(f.item(u"changesCount"_s)->property("text").toString(), u"6"_s);
        // Counts the changes that have a row on screen, going through the model's list, so a row
        // hidden by the limit is not counted.
        int rows = 0;
        for (const SecurityChange& change : f.spine.changes())
            if (f.item(u"changeRow-"_s + change.id)) ++rows;
        EXPECT_EQ(rows, 4);
        // Checks the limit at its edge: indexes 0 and 3 are drawn and index 4 is not, so the first
        // four of the ordered list are shown and not some other four.
        EXPECT_TRUE(f.item(u"changeRow-"_s + f.spine.changes()[0].id));
        EXPECT_TRUE(f.item(u"changeRow-"_s + f.spine.changes()[3].id));
        EXPECT_FALSE(f.item(u"changeRow-"_s + f.spine.changes()[4].id));
        // The border between the two groups: indexes 0 and 1 are the protections that were lost,
        // with severity 1, and from index 2 on come those that recovered, with severity 0.
        EXPECT_EQ(f.spine.changes()[1].severity, 1);
        EXPECT_EQ(f.spine.changes()[2].severity, 0);
        // A severe change speaks in the hero.
        EXPECT_EQ(page->heroVoice(), f.spine.changes()[0].text + u" Le reste est calme."_s);

        ASSERT_TRUE(f.item(u"understandButton"_s));
        click(f.window, f.item(u"understandButton"_s));
        // A second press asks again, exactly as in the hero; the list below must hold the question
        // twice.
        click(f.window, f.item(u"understandButton"_s));
        EXPECT_EQ(f.questions, QStringList(2, SecurityLumenoSpine::kChangesQuestion.toString()));
        saveShot(f.qml.render(f.window), isDark ? "security-changes-six-dark.png" : "security-changes-six.png");
        EXPECT_TRUE(f.warnings().isEmpty()) << f.warnings().toStdString();
    }
}

// ---- the integrity card, the ports card and the inspection ----

std::vector<QuarantinedFile> marked(int count)
{
    // Makes the given number of downloads, named from facture-0.pdf upwards in a folder that does
    // not exist. Each id equals its path, and the row names on the page are built from it.
    std::vector<QuarantinedFile> files;
    for (int i = 0; i < count; ++i) {
        // The same name goes into the id and the path, so a test can spell out the row it expects,
        // such as the one ending in facture-2.pdf.
        const QString name = u"facture-%1.pdf"_s.arg(i);
        files.push_back({.id = u"/home/ana/Téléchargements/"_s + name,
                         .name = name,
                         .path = u"/home/ana/Téléchargements/"_s + name,
                         .agentName = u"https://banque.example/"_s,
                         .date = Date::fromUnix(1'772'366'400.0 + i * 86'400.0),
                         .sizeBytes = 120'000});
    }
    return files;
}

// The same open page is seen before and after a second scan, so the rows for protection, downloads
// and extensions must appear without reopening.
TEST(SecurityLumenoIntegrityView, TheCardEmptyAndFull)
{
    for (const bool isDark : {false, true}) {
        SpineFixture f;
        // Nothing marked and no mark readable: the card says so instead of the empty sentence.
        f.scanSpine(V5SecurityTest::checks());
        SecurityLumenoContent* page = f.show({}, 1280, isDark);
        ASSERT_TRUE(page) << f.qml.errors().toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"downloadsEmpty"_s) != nullptr; }));
        // The default integrity data does not claim that the downloads were readable. The card
        // must not present this as an absence of downloads.
        EXPECT_EQ(f.item(u"downloadsEmpty"_s)->property("text").toString(), u"base non lisible"_s);
        EXPECT_FALSE(f.item(u"protectionRow"_s));
        EXPECT_FALSE(f.item(u"extensionsRow"_s));
        EXPECT_FALSE(f.item(u"downloadsBadge"_s));
        // Inspecting a program needs none of the data that is missing, so its button stays.
        EXPECT_TRUE(f.item(u"inspectButton"_s));
        saveShot(f.qml.render(f.window), isDark ? "security-integrity-empty-dark.png" : "security-integrity-empty.png");

        // Starts from the empty report and fills in the extensions alone; they need the readable
        // flag as well as the list.
        VectorsReport vectors = VectorsReport::empty();
        vectors.extensionsReadable = true;
        vectors.extensions = {{.id = u"Firefox|a"_s, .browser = u"Firefox"_s, .name = u"uBlock"_s, .isNamed = true},
                              {.id = u"Firefox|b"_s, .browser = u"Firefox"_s, .name = u"Traduire"_s, .isNamed = true}};
        f.probes->answer({.checks = V5SecurityTest::checks(),
                          .integrity = {.xprotectVersion = u"27012"_s, .downloadsReadable = true},
                          .sweep = {.files = marked(5), .total = 5},
                          .vectors = vectors,
                          .ports = {.readable = true}});
        // The scan is started directly, since scanSpine would replace this answer by one that
        // carries checks and ports only.
        f.spine.scan();
        f.finishSpine();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"protectionRow"_s) != nullptr; }));
        EXPECT_EQ(named(f.item(u"protectionRow"_s), u"infoDetail"_s)->property("text").toString(),
                  u"Le système bloque les malwares connus (ClamAV v27012)."_s);
        EXPECT_EQ(f.item(u"downloadsCount"_s)->property("text").toString(), u"5"_s);
        // With five files the rows stop after the third: facture-2 is drawn and facture-3 is not.
        EXPECT_TRUE(f.item(u"downloadRow-/home/ana/Téléchargements/facture-2.pdf"_s));
        EXPECT_FALSE(f.item(u"downloadRow-/home/ana/Téléchargements/facture-3.pdf"_s));
        // The rest of the subtraction: 5 in total minus 3 drawn leaves 2, while the badge above
        // keeps the full 5.
        EXPECT_EQ(f.item(u"downloadsMore"_s)->property("text").toString(), u"+ 2 autres"_s);
        EXPECT_EQ(named(f.item(u"extensionsRow"_s), u"infoDetail"_s)->property("text").toString(), u"2 installées"_s);
        EXPECT_FALSE(f.item(u"downloadsEmpty"_s));
        // The second scan covered the page with its popup; the picture waits until it has gone.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.window->findChild<QObject*>(u"popupScanLoader"_s); }));
        saveShot(f.qml.render(f.window), isDark ? "security-integrity-full-dark.png" : "security-integrity-full.png");
        EXPECT_TRUE(f.warnings().isEmpty()) << f.warnings().toStdString();
    }
}

// Both gestures act at the first click. Neither opens a confirmation, unlike a reset or a process
// stop, and each must arrive exactly once with the path of its row.
TEST(SecurityLumenoIntegrityView, RevealAndTrashReachTheirGesturesOnceWithoutADialog)
{
    SpineFixture f;
    f.probes->answer({.checks = V5SecurityTest::checks(),
                      .integrity = {.downloadsReadable = true},
                      .sweep = {.files = marked(2), .total = 2},
                      .ports = {.readable = true}});
    f.spine.scan();
    f.finishSpine();
    ASSERT_TRUE(f.show({}, 1280)) << f.qml.errors().toStdString();
    const QString first = u"/home/ana/Téléchargements/facture-0.pdf"_s;
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"downloadRow-"_s + first) != nullptr; }));
    // The button is searched for inside the row, since the second download has one with the same
    // name.
    click(f.window, named(f.item(u"downloadRow-"_s + first), u"revealButton"_s));
    EXPECT_EQ(f.revealed, std::vector<QString>{first});
    click(f.window, named(f.item(u"downloadRow-"_s + first), u"trashButton"_s));
    EXPECT_EQ(f.trashed, std::vector<QString>{first});
    // Checks both dialog buttons, so neither a question nor an alert has opened.
    EXPECT_FALSE(f.item(u"dialogConfirm"_s));
    EXPECT_FALSE(f.item(u"dialogCancel"_s));
    // Checked once more after the trash: that click must not have revealed the file a second time.
    EXPECT_EQ(f.revealed.size(), 1u);
}

// A download's reveal is offered only where something on the desktop shows files; its trash stays.
TEST(SecurityLumenoIntegrityView, TheRevealIsOfferedOnlyWhereTheDesktopShowsFiles)
{
    // Runs the same page under each simulated desktop; the table itself says whether revealing is
    // offered there.
    for (const DesktopReveals::Desktop& desktop : DesktopReveals::kDesktops) {
        SCOPED_TRACE(desktop.name);
        // Set up before the fixture, so the simulated desktop is already in place when the page
        // decides what to offer, and stays until the fixture is gone.
        DesktopReveals::Offered offer(desktop);
        ASSERT_TRUE(offer.isReady());
        SpineFixture f;
        f.probes->answer({.checks = V5SecurityTest::checks(),
                          .integrity = {.downloadsReadable = true},
                          .sweep = {.files = marked(1), .total = 1},
                          .ports = {.readable = true}});
        f.spine.scan();
        f.finishSpine();
        ASSERT_TRUE(f.show({}, 1280)) << f.qml.errors().toStdString();
        const QString first = u"/home/ana/Téléchargements/facture-0.pdf"_s;
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"downloadRow-"_s + first) != nullptr; }));
        QQuickItem* row = f.item(u"downloadRow-"_s + first);
        // Compares the presence of the button with the table, so a button too many fails as well
        // as one too few.
        EXPECT_EQ(named(row, u"revealButton"_s) != nullptr, desktop.offered) << "found only when shown";
        // Expected on every desktop, since moving a file to the trash needs no program able to
        // show it.
        EXPECT_TRUE(named(row, u"trashButton"_s));
    }
}

// Shows a listening port, an outgoing connection and a system daemon together. The real guard
// decides which rows get a stop button, and the click must pass through the dialog before anything
// is recorded.
TEST(SecurityLumenoPortsView, BothKindsAndTheStopThroughTheConfirmation)
{
    for (const bool isDark : {false, true}) {
        SpineFixture f;
        // The guard reads a fixture process table: a root daemon and a program of the user.
        FakeProcTree tree;
        // The four numbers of a Uid line in proc are the real, effective, saved and filesystem
        // ids. All are 0 here, so the process belongs to root in every respect, and in the other
        // entry all are 1000.
        tree.write("proc/300/status", "Name:\tsshd\nUid:\t0\t0\t0\t0\n");
        tree.symlink("/usr/sbin/sshd", "proc/300/exe");
        tree.write("proc/812/status", "Name:\trelay\nUid:\t1000\t1000\t1000\t1000\n");
        tree.symlink("/home/ana/bin/relay", "proc/812/exe");
        // The real guard runs against the made-up process table, so the ids below are never looked
        // up among the machine's processes. Its own id is set to 3100, which is neither 300 nor
        // 812, so no refusal can come from that.
        f.guard = [&tree](std::int32_t pid, const QString& name) {
            return PortKillGuard::isKillable(pid, name, {.roots = tree.roots(), .ownPid = 3100});
        };
        // The ids combine process, kind and port, as in 812-L-5000, because two rows of the same
        // process must not share a name.
        const PortConnection listener{
            .id = u"812-L-5000"_s, .pid = 812, .processName = u"relay"_s, .proto = u"TCP"_s, .localPort = 5000};
        const PortConnection daemon{
            .id = u"300-L-22"_s, .pid = 300, .processName = u"sshd"_s, .proto = u"TCP"_s, .localPort = 22};
        // Belongs to the same process as the listener but is an established connection. It has a
        // remote address and no name for it, which is the case the "→ ?" text covers.
        const PortConnection out{.id = u"812-E-51000"_s,
                                 .pid = 812,
                                 .processName = u"relay"_s,
                                 .proto = u"TCP"_s,
                                 .kind = PortConnection::Kind::established,
                                 .localPort = 51000,
                                 .remoteIP = u"192.0.2.10"_s};
        f.probes->answer({.checks = V5SecurityTest::checks(),
                          .ports = {.connections = {daemon, listener, out}, .readable = true, .total = 3}});
        f.spine.scan();
        f.finishSpine();
        SecurityLumenoContent* page = f.show({}, 1280, isDark);
        ASSERT_TRUE(page) << f.qml.errors().toStdString();
        // The line with the process id exists in expert mode only, so the mode is set before the
        // rows are read.
        page->setExpertMode(true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"portRow-812-L-5000"_s) != nullptr; }));
        ASSERT_TRUE(f.item(u"portRow-300-L-22"_s));
        // The daemon is listed like the others, but the guard refuses it, so its row has no button
        // at all instead of a disabled one.
        EXPECT_FALSE(named(f.item(u"portRow-300-L-22"_s), u"stopButton"_s));
        EXPECT_EQ(named(f.item(u"portRow-812-L-5000"_s), u"portDetail"_s)->property("text").toString(),
                  u"écoute le port 5000 · TCP"_s);
        EXPECT_EQ(named(f.item(u"portRow-812-L-5000"_s), u"portExpertLine"_s)->property("text").toString(),
                  u"PID 812 · TCP"_s);
        // An outgoing connection whose other end has no name shows a question mark; the bare
        // address is not put in its place.
        EXPECT_EQ(named(f.item(u"portRow-812-E-51000"_s), u"portDetail"_s)->property("text").toString(), u"→ ?"_s);
        // Two rows of one process, each with its button.
        EXPECT_TRUE(named(f.item(u"portRow-812-E-51000"_s), u"stopButton"_s));
        saveShot(f.qml.render(f.window), isDark ? "security-ports-dark.png" : "security-ports.png");

        click(f.window, named(f.item(u"portRow-812-L-5000"_s), u"stopButton"_s));
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"dialogConfirm"_s) != nullptr; }));
        // The dialog is open and nothing has been stopped yet: the row's button merely asks.
        EXPECT_TRUE(f.cuts.empty());
        click(f.window, f.item(u"dialogConfirm"_s));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !page->hasCutTarget(); }));
        ASSERT_EQ(f.cuts.size(), 1u);
        // Process 812 owns two rows, yet the stop names it once.
        EXPECT_EQ(f.cuts[0], std::make_pair(std::vector<std::int32_t>{812}, u"relay"_s));
        EXPECT_TRUE(f.warnings().isEmpty()) << f.warnings().toStdString();
    }
}

// The card must tell "not yet looked at" from "looked at and empty"; the first text invites to a
// check and the second gives a result.
TEST(SecurityLumenoPortsView, TheEmptyCardBeforeAndAfterAScan)
{
    SpineFixture f;
    // Stops the scan that opening starts, so the page is read before any port is known.
    f.probes->hold("protections");
    SecurityLumenoContent* page = f.open(1000);
    ASSERT_TRUE(page) << f.qml.errors().toStdString();
    f.probes->waitUntilHeld();
    EXPECT_EQ(page->portsEmptyDetail(), u"Lance le contrôle pour examiner les ports."_s);
    f.probes->release();
    f.finishSpine();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"portsEmpty"_s) != nullptr; }));
    EXPECT_EQ(page->portsEmptyDetail(), u"Aucun port en écoute ni sortie active sous ta session."_s);
    // A zero is not shown as a badge; the sentence already says that there is none.
    EXPECT_FALSE(named(f.item(u"portsCard"_s), u"pillarCount"_s));
}

// Takes the inspection from the file picker to the sheet and back: a cancelled choice, an unsigned
// desktop entry, then an image with a good signature, and last the Return key.
TEST(SecurityLumenoInspectionView, PickedEntriesOpenTheSheetReturnClosesIt)
{
    for (const bool isDark : {false, true}) {
        SpineFixture f;
        f.scanSpine(V5SecurityTest::checks());
        const std::filesystem::path folder = f.applicationsFolder.path().toStdString();
        // Writes a small file and returns its path, so creating and naming it fit in one line. The
        // file is closed, and its content written out, when the local object goes out of scope
        // before the path is used.
        const auto write = [](const std::filesystem::path& path, const char* text) {
            QFile file(QString::fromStdString(path.string()));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(text);
            return path;
        };
        const std::filesystem::path entry =
            write(folder / "org.example.Notes.desktop", "[Desktop Entry]\nType=Application\nName=Notes\nExec=notes\n");
        // Its few bytes do not make a runnable program; the name and the fixture's verdict are
        // what the sheet is built from.
        const std::filesystem::path image = write(folder / "Outil-2.1.AppImage", "ELF");
        SecurityLumenoContent* page = f.show({V5StartupTest::cuttable("notes")}, 1280, isDark);
        ASSERT_TRUE(page) << f.qml.errors().toStdString();

        // A cancelled picker changes nothing.
        f.chooser.answer.reset();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"inspectButton"_s) != nullptr; }));
        click(f.window, f.item(u"inspectButton"_s));
        // The picker was really opened, so the absence of a report below comes from the
        // cancellation and not from a click that missed.
        ASSERT_EQ(f.chooser.askedFiles.size(), 1u);
        EXPECT_EQ(f.chooser.askedFiles[0].acceptLabel, u"Inspecter"_s);
        EXPECT_FALSE(page->hasInspectReport());

        f.chooser.answer = entry;
        click(f.window, f.item(u"inspectButton"_s));
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"sheetName"_s) != nullptr; }));
        // The name is the one given inside the desktop entry, not the file's own name,
        // org.example.Notes.
        EXPECT_EQ(f.item(u"sheetName"_s)->property("text").toString(), u"Notes"_s);
        // The startup entry "notes" is the same name in another case.
        EXPECT_EQ(named(f.item(u"trustRow-Démarrage"_s), u"trustValue"_s)->property("text").toString(),
                  u"se lance au démarrage"_s);
        EXPECT_EQ(named(f.item(u"trustRow-Garant"_s), u"trustValue"_s)->property("text").toString(),
                  page->inspectReport()->signature);
        saveShot(f.qml.render(f.window), isDark ? "security-sheet-unsigned-dark.png" : "security-sheet-unsigned.png");

        EXPECT_TRUE(QmlHarness::showsText(f.window, u"Demander l'avis d'Orvanel"_s));  // elided before the vowel
        click(f.window, f.item(u"sheetAskButton"_s));
        ASSERT_EQ(f.questions.size(), 1);
        // Checks the beginning alone, since the rest of the question depends on the findings of
        // the report.
        EXPECT_TRUE(f.questions[0].startsWith(u"Est-ce que je peux faire confiance à l'app « Notes » ?"_s));

        // A new pick replaces the report, here reassuring.
        f.verdict = CodeSignatureService::Verdict::apple();
        f.chooser.answer = image;
        // Called on the page and not through the button, because the open sheet lies over the
        // card.
        page->pickAndInspect();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return f.item(u"sheetName"_s)->property("text").toString() == u"Outil-2.1"_s; }));
        EXPECT_TRUE(page->inspectReport()->signatureOK);
        // No startup entry is called Outil, so the answer turns round: it was not carried over
        // from the first report.
        EXPECT_EQ(named(f.item(u"trustRow-Démarrage"_s), u"trustValue"_s)->property("text").toString(),
                  u"ne se lance pas au démarrage"_s);
        saveShot(f.qml.render(f.window), isDark ? "security-sheet-signed-dark.png" : "security-sheet-signed.png");

        QTest::keyClick(f.window, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !page->hasInspectReport(); }));
        // The report is cleared first and the sheet leaves the screen after it, so the two are
        // waited for separately.
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.item(u"sheetName"_s) == nullptr; }));
        EXPECT_TRUE(f.warnings().isEmpty()) << f.warnings().toStdString();
    }
}

// The list has no limit: each connection becomes a row, unlike the downloads, which stop at three.
// The page is built without a window, because the subject is its data and not its drawing.
TEST(SecurityLumenoPortsView, TwoHundredConnectionsAreTwoHundredRows)
{
    SpineFixture f;
    // The total equals the number of connections added below, so a shorter list could not be
    // explained by the report itself.
    PortsReport report{.readable = true, .total = 200};
    // Every connection differs: ids c0 to c199, processes 4000 to 4199 and ports 20000 to 20199.
    // Rows could therefore not be merged for being alike.
    for (int i = 0; i < 200; ++i)
        report.connections.push_back({.id = u"c%1"_s.arg(i),
                                      .pid = 4000 + i,
                                      .processName = u"serveur"_s,
                                      .proto = u"TCP"_s,
                                      .localPort = 20000 + i});
    f.probes->answer({.checks = V5SecurityTest::checks(), .ports = report});
    f.spine.scan();
    f.finishSpine();
    SecurityLumenoContent page;
    page.setHost(f.host.get());
    EXPECT_EQ(page.portRows().size(), 200u);
    // The last index is 199, so its port is 20000 + 199 = 20199; this shows that the end of the
    // list is reached in order.
    EXPECT_EQ(page.portRows().back().detail, u"écoute le port 20199 · TCP"_s);
    // The header at index 3 is that of the ports card; its badge must agree with the number of
    // rows.
    EXPECT_EQ(page.headers()[3].count, 200);
}

}  // namespace
