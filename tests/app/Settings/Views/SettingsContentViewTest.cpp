// The first-generation settings page on the offscreen window, light and dark, wide and narrow: the cards in the
// grid and the column, the learned-processes sheet empty and with rows, the alerts, the link rows, and what each
// showing reads. Pictures for review go to ORVANEL_SHOTS_DIR when it is set.

#include "Defaults/Defaults.h"
#include "Outgoing/V5SortiesDeclarees.h"
#include "ManualClock.h"
#include "Design/LumenoViews.h"
#include "Desktop/LoginServices.h"
#include "Processes/ProcessLearningStore.h"
#include "QmlHarness.h"
#include "ScriptedAIEngine.h"
#include "Settings/Views/SettingsContentLooks.h"
#include "TempHome.h"
#include "V5ControlViewsSupport.h"

#include <QFontMetricsF>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTextLayout>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace V5ControlTest;

namespace {

// The source directory is a macro joined to the literals at compile time, so the test reads the
// host QML from the source tree and needs that tree in place when it runs.
QString hostUrl()
{
    return QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Settings/Views/SettingsContentHost.qml");
}

// Stands in for the system's login service with a status held in memory. An empty result means
// success; once `refusal` is set, both calls return it and leave `current` alone, which lets a
// test play a system that says no without touching the real one.
class FakeLoginService final : public LoginService {
public:
    LoginServiceStatus status() const override
    {
        ++statusReads;
        return current;
    }
    std::optional<QString> registerService() override
    {
        // The refusal is checked before the status is written, so a refused call leaves the status
        // as it was, and the switch has nothing new to show.
        if (refusal) return refusal;
        current = LoginServiceStatus::enabled;
        return std::nullopt;
    }
    std::optional<QString> unregisterService() override
    {
        if (refusal) return refusal;
        current = LoginServiceStatus::notRegistered;
        return std::nullopt;
    }
    LoginServiceStatus current = LoginServiceStatus::notRegistered;
    std::optional<QString> refusal;
    mutable int statusReads = 0;
};

// Everything a settings page needs, on a temporary home. The member order matters: each member
// points at or is built from earlier ones, and C++ destroys them in reverse, so the stores outlive
// the models that use them. The lambdas capture `this`, so a Page has to stay where it was built.
struct Page {
    TempHome home;
    Defaults defaults{Defaults::kStandardSuite, home.configHome() / "Orvanel"};
    Defaults outgoing{Defaults::kOutgoingSuite, home.configHome() / "Orvanel"};
    // A fixed time, so whatever the page derives from the clock does not depend on the day the
    // test runs.
    ManualClock clock{Date::fromUnix(1'781'500'000)};
    V5SortiesDeclarees ledger{&outgoing, clock};  // empty: nothing left this computer
    FakeLoginService login;
    ScriptedAIEngine engine;
    std::vector<QUrl> opened;
    int updateChecks = 0;
    // The sources are handed over as pointers to this Page's own members. Opening a link and
    // checking for updates are replaced by recorders, so a test can tell which of the two a click
    // reached, and no browser is started.
    SettingsContentModels models{[this] {
        return SettingsContentState::Sources{
            .defaults = &defaults,
            .model = {.defaults = &defaults, .loginItem = &login, .version = u"1.4.2"_s, .build = u"87"_s},
            .engine = &engine,
            .site = u"https://orvanel.example"_s,
            .open = [this](const QUrl& url) { opened.push_back(url); },
            .ledger = &ledger,
            .clock = &clock,
            .checkForUpdates = [this] { ++updateChecks; },
        };
    }};
    QmlHarness qml;
    std::unique_ptr<QObject> host;
    QQuickWindow* window = nullptr;

    // Destroys the QML window before any other member goes, because its items still refer to the
    // models and the engine.
    ~Page() { host.reset(); }

    // May be called again on the same Page: the old window goes first, while the stores and models
    // stay, so settings carry over from one opening to the next. If loading fails, `window` is
    // null and no size is applied, so callers assert on it straight after.
    void open(bool isDark, QSize size)
    {
        host.reset();
        host = qml.create(hostUrl(), {{"models", QVariant::fromValue<QObject*>(&models)}, {"isDark", isDark}});
        window = qobject_cast<QQuickWindow*>(host.get());
        if (!window) return;
        window->resize(size);
        settle();
    }
    // The ledger notes a download of the model today: the privacy card's longer title and lead.
    void noteADownload()
    {
        V5SortiesDeclarees::declarer(V5MotifDeSortie::moteur, "huggingface.co", false, &ledger);
        // Delivers the calls already queued for the ledger now and not at some later turn of the
        // event loop, so a page opened next finds the entry.
        QCoreApplication::sendPostedEvents(&ledger, QEvent::MetaCall);
    }
    // Handling one event can post others, hence several rounds. The grab then makes the window
    // polish and draw, which brings the layouts up to date before anything is measured. It needs
    // an open window.
    void settle()
    {
        for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
        window->grabWindow();
    }
    // Looked up through the page item on each call, not stored, because `open` replaces the
    // window. The cast gives null if the property holds something else.
    SettingsContentState* state() const
    {
        return qobject_cast<SettingsContentState*>(item(window, u"page"_s)->property("pageState").value<QObject*>());
    }
    // The assertion returns from this helper alone: a missing target is recorded as a fatal
    // failure, but the calling test goes on to its next line. Tests that go on to use the target
    // themselves assert on it separately.
    void click(QQuickItem* target)
    {
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(target));
        settle();
    }
    // False both for an object that is hidden and for one that does not exist. It looks for any
    // QObject and not just an item, since sheets and alerts need not be items.
    bool visible(const QString& name) const
    {
        QObject* found = find(window, name);
        return found && found->property("visible").toBool();
    }
    void shoot(const QString& name) const
    {
        const QByteArray folder = qgetenv("ORVANEL_SHOTS_DIR");
        if (!folder.isEmpty())
            QmlHarness::writePng(grab(window), (folder + "/" + name.toUtf8() + ".png").toStdString());
    }
};

// The slot holding a card, as the page placed it.
QRectF placed(QQuickWindow* window, const QString& card)
{
    QQuickItem* slot = item(window, u"slot-"_s + card);
    // A missing slot gives an empty rectangle, so the test fails on a size of 0 instead of
    // crashing on a null item.
    if (!slot) return {};
    return slot->mapRectToScene(QRectF(0, 0, slot->width(), slot->height()));
}

TEST(SettingsContentView, EveryCardInTheGridAndTheColumnInBothAppearances)
{
    Page page;
    // Learned before the page opens, which is where the count of 1 in the expected sentence comes
    // from.
    ProcessLearningStore(page.defaults).markNormal(u"make"_s);
    page.login.current = LoginServiceStatus::enabled;
    for (const bool isDark : {false, true}) {
        // One width on each side of the 980 breakpoint, so both arrangements are built in both
        // appearances.
        for (const int width : {1000, 800}) {
            SCOPED_TRACE(testing::Message() << (isDark ? "dark " : "light ") << width);
            page.open(isDark, QSize(width, 2000));
            ASSERT_NE(page.window, nullptr) << page.qml.errors().toStdString();
            const bool grid = width >= 980;
            EXPECT_NE(item(page.window, grid ? u"grid"_s : u"column"_s), nullptr);
            // Several of these lines come from the Page's setup: version 1.4.2 with build 87 gives
            // "v1.4.2 (87)", and the empty ledger gives the sentences saying that nothing left the
            // computer. Changing those members changes the texts.
            for (const QString& text : {u"Réglages"_s,
                                        u"VIE PRIVÉE"_s,
                                        u"APPARENCE"_s,
                                        u"ASSISTANT LOCAL"_s,
                                        u"PRÉSENCE & DÉMARRAGE"_s,
                                        u"NOTIFICATIONS"_s,
                                        u"DONNÉES"_s,
                                        u"À PROPOS"_s,
                                        u"Rien n'est sorti de ton ordinateur."_s,
                                        u"L'IA, les scans, l'historique — tout reste local. Le registre des sorties "
                                        u"n'a rien noté sur trente jours."_s,
                                        u"0 réseau — 100 % local"_s,
                                        u"1 process marqué « normal » — Orvanel ne te les re-signale plus."_s,
                                        u"Gérer"_s,
                                        u"Français"_s,
                                        u"Qwen3-4B · local"_s,
                                        u"Prêt · tourne sur ton ordinateur · aucune donnée ne sort"_s,
                                        u"v1.4.2 (87)"_s,
                                        u"Aucune adresse de mises à jour n’est réglée."_s,
                                        u"Un résumé clair de la journée de ton ordinateur, une fois par jour."_s,
                                        u"L'instrument est à toi"_s,
                                        u"100 % LOCAL · RIEN N'EST SORTI"_s})
                EXPECT_TRUE(QmlHarness::showsText(page.window, text)) << text.toStdString();
            EXPECT_EQ(item(page.window, u"launchSwitch"_s)->property("isOn").toBool(), true);

            const QRectF privacy = placed(page.window, u"privacy"_s);
            const QRectF appearance = placed(page.window, u"appearance"_s);
            const QRectF about = placed(page.window, u"about"_s);
            const QRectF presence = placed(page.window, u"presence"_s);
            const QRectF data = placed(page.window, u"data"_s);
            QQuickItem* aboutCard = item(page.window, u"aboutCard"_s);
            if (grid) {
                // The page keeps 26 on each side: 1000 - 52 = 948. Three columns of 304 with gaps
                // of 18 fill that, 3 x 304 + 2 x 18 = 948, and the privacy card spans two of them:
                // 2 x 304 + 18 = 626.
                EXPECT_DOUBLE_EQ(privacy.width(), 626);
                EXPECT_DOUBLE_EQ(appearance.width(), 304);
                EXPECT_DOUBLE_EQ(about.width(), 948);
                EXPECT_DOUBLE_EQ(privacy.left(), 26);
                // Rows 1 and 3 are as tall as their tallest card.
                EXPECT_DOUBLE_EQ(privacy.height(), appearance.height());
                EXPECT_DOUBLE_EQ(presence.height(), data.height());
                EXPECT_DOUBLE_EQ(appearance.top(), privacy.top());
            } else {
                // In one column each card takes the full inner width: 800 - 52 = 748.
                for (const QRectF& card : {privacy, appearance, about}) EXPECT_DOUBLE_EQ(card.width(), width - 52);
                EXPECT_GT(appearance.top(), privacy.bottom());
                // In the column a slot keeps its card's natural height. In the grid the same slot
                // is stretched to match its neighbour, so this check belongs to this branch.
                EXPECT_DOUBLE_EQ(appearance.height(), item(page.window, u"appearanceCard"_s)->implicitHeight());
            }
            // Holds in both arrangements: the card spans the full width even in the grid, so it
            // has no neighbour in its row to be stretched to.
            EXPECT_DOUBLE_EQ(about.height(), aboutCard->implicitHeight());
            expectNoWarnings(page.qml);
            page.shoot(u"settings-"_s + (isDark ? u"dark-"_s : u"light-"_s) + QString::number(width));
        }
    }
}

TEST(SettingsContentView, TheStateLineForEachEngineStateAndTheRefusalLine)
{
    for (const bool isDark : {false, true}) {
        SCOPED_TRACE(isDark ? "dark" : "light");
        Page page;
        page.open(isDark, QSize(1000, 1600));
        ASSERT_NE(page.window, nullptr) << page.qml.errors().toStdString();
        const auto palette = LumenoPalette::of(isDark);
        using Kind = AIEngineState::Kind;
        struct Case {
            Kind kind;
            QColor dot;
        };
        // Two pairs share a colour, the lack of space with the error and the download with the
        // pause, so the dot alone does not tell them apart and the text is compared as well.
        for (const Case& c :
             {Case{Kind::insufficientSpace, palette.signalHot}, Case{Kind::downloading, palette.ochre},
              Case{Kind::paused, palette.ochre}, Case{Kind::error, palette.signalHot},
              Case{Kind::checkingSetup, palette.benchInkFaint}, Case{Kind::ready, palette.signalGood}}) {
            page.engine.setState(c.kind);
            page.settle();
            EXPECT_EQ(item(page.window, u"stateDot"_s)->property("color").value<QColor>(), c.dot);
            // Compared with the state object's own sentence, so this checks that the page shows
            // the current one; the wording itself is not tested here.
            EXPECT_EQ(item(page.window, u"stateText"_s)->property("text").toString(), page.state()->stateText());
        }
        EXPECT_FALSE(page.visible(u"launchError"_s));
        // The reason holds markup on purpose. Read as rich text, it would turn into an image
        // element naming a local file; the line must show the characters as they are, which the
        // PlainText check confirms.
        page.login.refusal = u"<img src=\"file:///etc/hosts\"> non"_s;
        // The click asks the fake service to register, which returns the refusal, and that text
        // then appears behind the page's own prefix.
        page.click(item(page.window, u"launchSwitch"_s));
        ASSERT_TRUE(page.visible(u"launchError"_s));
        QQuickItem* line = item(page.window, u"launchError"_s);
        EXPECT_EQ(line->property("text").toString(), u"Linux a refusé : <img src=\"file:///etc/hosts\"> non"_s);
        EXPECT_EQ(line->property("textFormat").toInt(), int(Qt::PlainText));
        // "Recharger" is always there to press.
        page.engine.setState(Kind::error);
        page.click(item(page.window, u"reloadButton"_s));
        EXPECT_EQ(page.engine.resumes, 1);
        expectNoWarnings(page.qml);
        page.shoot(u"settings-refusal-"_s + (isDark ? u"dark"_s : u"light"_s));
    }
}

TEST(SettingsContentView, TheSheetEmptyAndWithRows)
{
    for (const bool isDark : {false, true}) {
        SCOPED_TRACE(isDark ? "dark" : "light");
        Page page;
        page.open(isDark, QSize(1000, 900));
        ASSERT_NE(page.window, nullptr) << page.qml.errors().toStdString();
        // Nothing learned: the row says so and its button cannot open the sheet.
        QQuickItem* manage = item(page.window, u"learnedButton"_s);
        ASSERT_NE(manage, nullptr);
        EXPECT_EQ(manage->property("text").toString(), u"Aucun"_s);
        EXPECT_FALSE(manage->property("enabled").toBool());
        EXPECT_TRUE(QmlHarness::showsText(page.window,
                                          u"Rien encore — quand tu marques un process « normal », il apparaît ici."_s));
        EXPECT_TRUE(QmlHarness::showsText(page.window, u"Ce qu'Orvanel a appris"_s));  // elided before the vowel
        // The button is disabled while nothing is learned, so the empty sheet is opened through
        // the state object instead.
        page.state()->openLearned();
        page.settle();
        ASSERT_TRUE(page.visible(u"learnedSheet"_s));
        EXPECT_TRUE(QmlHarness::showsText(page.window, u"Rien appris pour l'instant."_s));
        EXPECT_TRUE(QmlHarness::showsText(page.window, u"Les process que tu as marqués « normaux ». Retire-en un pour "
                                                       u"qu'Orvanel puisse de nouveau te le signaler."_s));
        EXPECT_FALSE(page.visible(u"sheetFooter"_s));
        page.click(item(page.window, u"sheetClose"_s));
        // Closing through the sheet's own button must also clear the state's flag; otherwise the
        // later call to open it would change nothing.
        EXPECT_FALSE(page.state()->showLearned());

        ProcessLearningStore store(page.defaults);
        // Written through a second store over the same defaults while the page is already open, so
        // opening the sheet has to read the names afresh.
        for (const char* name : {"backup agent", "make", "<b>x</b>"}) store.markNormal(QString::fromUtf8(name));
        page.state()->openLearned();
        page.settle();
        QObject* sheet = find(page.window, u"learnedSheet"_s);
        ASSERT_TRUE(sheet && sheet->property("visible").toBool());
        EXPECT_DOUBLE_EQ(sheet->property("width").toDouble(), 460);
        EXPECT_DOUBLE_EQ(sheet->property("height").toDouble(), 440);
        EXPECT_TRUE(page.visible(u"sheetFooter"_s));
        // Sorted: "<" comes before the letters; shown as typed, markup and all.
        QQuickItem* list = item(page.window, u"sheetList"_s);
        QQuickItem* first = textItem(list, u"<b>x</b>"_s);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->property("textFormat").toInt(), int(Qt::PlainText));
        std::vector<bool> separators;
        // A std::function and not a plain lambda, because it calls itself for the children. It
        // walks depth first, so the flags come out in the order of the rows.
        std::function<void(QQuickItem*)> collect = [&](QQuickItem* at) {
            for (QQuickItem* child : at->childItems()) {
                if (child->objectName() == u"rowSeparator"_s) separators.push_back(child->isVisible());
                collect(child);
            }
        };
        collect(list);
        // Three rows, and the first has no line above it: a separator lies between rows, not at
        // the top of the list.
        EXPECT_EQ(separators, (std::vector<bool>{false, true, true}));
        page.shoot(u"sheet-"_s + (isDark ? u"dark"_s : u"light"_s));

        // Forgetting "Backup Agent" through its button: the stored lower-case name goes.
        QQuickItem* agent = textItem(list, u"Backup Agent"_s);
        ASSERT_NE(agent, nullptr);
        QQuickItem* forget = nullptr;
        // Each row has its own button under the same object name, so the right one is found among
        // the siblings of the row's text.
        for (QQuickItem* sibling : agent->parentItem()->childItems())
            if (sibling->objectName() == u"forgetButton"_s) forget = sibling;
        ASSERT_NE(forget, nullptr);
        EXPECT_EQ(forget->property("tooltip").toString(), u"Oublier « Backup Agent »"_s);
        // Names come from other programs: the tooltip shows its text as typed too.
        QObject* tip = find(forget, u"aideTip"_s);
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->property("text").toString(), u"Oublier « Backup Agent »"_s);
        // The format is read from the tooltip's content item, the one that draws the text;
        // matching text on the tooltip itself would not show whether markup is interpreted.
        EXPECT_EQ(tip->property("contentItem").value<QQuickItem*>()->property("textFormat").toInt(),
                  int(Qt::PlainText));
        page.click(forget);
        // The row shows "Backup Agent", but the store is asked for the lower-case name: forgetting
        // has to go by the stored form, not the displayed one.
        EXPECT_FALSE(store.knownNormal().contains(u"backup agent"_s));
        page.click(item(page.window, u"forgetAll"_s));
        EXPECT_TRUE(QmlHarness::showsText(page.window, u"Rien appris pour l'instant."_s));
        // After the last name goes, the key itself must be gone, not left behind holding an empty
        // list.
        EXPECT_FALSE(page.defaults.contains(ProcessLearningStore::kKey));
        QTest::keyClick(page.window, Qt::Key_Escape);
        page.settle();
        EXPECT_FALSE(page.state()->showLearned());
        EXPECT_EQ(page.state()->learnedCount(), 0);
        expectNoWarnings(page.qml);
    }
}

TEST(SettingsContentView, ProofManageResetAndLinksAnswerThePointer)
{
    Page page;
    ProcessLearningStore(page.defaults).markNormal(u"make"_s);
    page.open(false, QSize(1000, 1600));
    ASSERT_NE(page.window, nullptr) << page.qml.errors().toStdString();

    // A second round shows that dismissing the alert really resets it: a flag left set would keep
    // the next press from bringing it up.
    for (int round = 0; round < 2; ++round) {
        page.click(item(page.window, u"proofButton"_s));
        ASSERT_TRUE(page.visible(u"comingSoonAlert"_s)) << round;
        EXPECT_TRUE(QmlHarness::showsText(page.window, SettingsContentState::proofNotice()));
        // The cancel button is looked for inside this alert, because the reset alert has a button
        // with the same object name.
        page.click(qobject_cast<QQuickItem*>(find(find(page.window, u"comingSoonAlert"_s), u"alertButton-cancel"_s)));
        EXPECT_FALSE(page.visible(u"comingSoonAlert"_s));
    }

    page.click(item(page.window, u"learnedButton"_s));
    EXPECT_TRUE(page.visible(u"learnedSheet"_s));
    page.click(item(page.window, u"sheetClose"_s));
    EXPECT_FALSE(page.visible(u"learnedSheet"_s));

    // Searched inside the theme control, as segment names repeat from one segmented control to the
    // next. The third segment writes 2, a value that differs from the default 0 and so makes the
    // reset visible.
    page.click(qobject_cast<QQuickItem*>(find(item(page.window, u"themeControl"_s), u"segment2"_s)));
    ASSERT_EQ(page.defaults.wholeNumberValue("orvanel.theme"), 2);
    page.click(item(page.window, u"resetButton"_s));
    ASSERT_TRUE(page.visible(u"resetAlert"_s));
    // Pressing the button only opens the alert: the stored theme must still be 2 until the
    // confirmation is pressed.
    EXPECT_EQ(page.defaults.wholeNumberValue("orvanel.theme"), 2);
    page.shoot(u"settings-reset-alert"_s);
    QObject* alert = find(page.window, u"resetAlert"_s);
    QQuickItem* confirm = qobject_cast<QQuickItem*>(find(alert, u"alertButton-reset"_s));
    QQuickItem* cancel = qobject_cast<QQuickItem*>(find(alert, u"alertButton-cancel"_s));
    ASSERT_TRUE(confirm && cancel);
    page.click(cancel);
    EXPECT_FALSE(page.visible(u"resetAlert"_s));
    EXPECT_EQ(page.defaults.wholeNumberValue("orvanel.theme"), 2);
    // No key alone confirms it.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        page.click(item(page.window, u"resetButton"_s));
        ASSERT_TRUE(page.visible(u"resetAlert"_s));
        // Return and Escape both close the alert and keep the setting, so Return must not be wired
        // to the destructive button.
        QTest::keyClick(page.window, key);
        page.settle();
        EXPECT_FALSE(page.visible(u"resetAlert"_s));
        EXPECT_EQ(page.defaults.wholeNumberValue("orvanel.theme"), 2);
    }
    page.click(item(page.window, u"resetButton"_s));
    ASSERT_TRUE(page.visible(u"resetAlert"_s));
    // `confirm` was found when the alert first opened, and the alert has been closed and reopened
    // since. The pointer still serves only as long as the alert keeps the same button items
    // between showings.
    page.click(confirm);
    EXPECT_FALSE(page.defaults.contains("orvanel.theme"));
    // With the key removed, the control falls back to the first option without the page being
    // reopened.
    EXPECT_EQ(item(page.window, u"themeControl"_s)->property("selection").toInt(), 0);
    // The reset covers preferences: the process learned at the start of the test is still there.
    EXPECT_TRUE(page.defaults.contains(ProcessLearningStore::kKey));

    // The updates link runs the application's own check; only the site link reaches the browser.
    page.click(item(page.window, u"updatesLink"_s));
    EXPECT_EQ(page.updateChecks, 1);
    page.click(item(page.window, u"siteLink"_s));
    // One address in all, so neither the updates link nor any earlier click reached the browser.
    // The expected address ends in a slash that the configured one lacks.
    EXPECT_EQ(page.opened, (std::vector<QUrl>{QUrl(u"https://orvanel.example/"_s)}));
    expectNoWarnings(page.qml);
}

TEST(SettingsContentView, ResizingAcrossTheBreakpointSwitchesAtOnceAndKeepsTheSettings)
{
    Page page;
    // Stored before the page opens and different from 0, so a control that came back with a
    // default after the switch would be noticed.
    page.defaults.setWholeNumber("orvanel.historyRange", 2);
    page.open(false, QSize(980, 1600));
    ASSERT_NE(page.window, nullptr) << page.qml.errors().toStdString();
    EXPECT_NE(item(page.window, u"grid"_s), nullptr);
    // 980 is the first width with the grid and 979 the last with the column. Resizing the open
    // window, instead of opening a new one, is what exercises the switch itself.
    page.window->resize(979, 1600);
    page.settle();
    EXPECT_NE(item(page.window, u"column"_s), nullptr);
    // Read in the column that has just replaced the grid: the choice must come from the settings
    // and not from the control that was on screen before.
    EXPECT_EQ(item(page.window, u"historyControl"_s)->property("selection").toInt(), 2);
    page.window->resize(980, 1600);
    page.settle();
    EXPECT_NE(item(page.window, u"grid"_s), nullptr);
    expectNoWarnings(page.qml);
}

TEST(SettingsContentView, ANarrowLinkRowPutsItsSymbolUnderItsTextFlushLeft)
{
    Page page;
    // At this width the updates row no longer fits its text and symbol side by side, while the
    // shorter site row still does, so one window shows both arrangements.
    page.open(false, QSize(340, 2400));
    ASSERT_NE(page.window, nullptr) << page.qml.errors().toStdString();
    QQuickItem* link = item(page.window, u"updatesLink"_s);
    ASSERT_NE(link, nullptr);
    EXPECT_FALSE(link->property("wide").toBool());
    QQuickItem* label = item(link, u"rowLabel"_s);
    QQuickItem* symbol = item(link, u"rowControl"_s);
    ASSERT_TRUE(label && symbol);
    EXPECT_DOUBLE_EQ(symbol->x(), 0);
    EXPECT_GE(symbol->y(), label->y() + label->height());
    // The short one keeps its symbol at the end.
    EXPECT_TRUE(item(page.window, u"siteLink"_s)->property("wide").toBool());
    expectNoWarnings(page.qml);
}

// Every item named `name` below `root`, each once.
void collect(QQuickItem* root, const QString& name, std::vector<QQuickItem*>& found)
{
    // A null root is accepted and adds nothing. The root itself is tested before its children, so
    // the matches come out parents first.
    if (!root) return;
    if (root->objectName() == name) found.push_back(root);
    for (QQuickItem* child : root->childItems()) collect(child, name, found);
}

// The narrowest page the window allows: its least width with the assistant panel open. Each row's title and tag
// stay inside the row, whatever the length of the title.
TEST(SettingsContentView, AtTheNarrowestPageEveryRowsTitleAndTagStayInsideTheRow)
{
    Page page;
    page.open(false, QSize(310, 2600));
    ASSERT_NE(page.window, nullptr) << page.qml.errors().toStdString();
    std::vector<QQuickItem*> titles;
    collect(page.window->contentItem(), u"rowTitle"_s, titles);
    // The exact count keeps the loop from passing on an empty or partial list. Adding or removing
    // a settings row means updating it.
    ASSERT_EQ(titles.size(), 16u);
    int wrapped = 0;
    for (QQuickItem* title : titles) {
        SCOPED_TRACE(title->property("text").toString().toStdString());
        QQuickItem* row = title->parentItem()->parentItem()->parentItem();  // its line, the label column, the row
        const double rowRight = row->mapToScene(QPointF(row->width(), 0)).x();
        EXPECT_LE(title->mapToScene(QPointF(title->width(), 0)).x(), rowRight);
        // The tag is taken by position, as the second child of the title's line. `value(1)` gives
        // null when there is none, where indexing would run past the end.
        QQuickItem* tag = title->parentItem()->childItems().value(1);
        if (tag && tag->isVisible()) { EXPECT_LE(tag->mapToScene(QPointF(tag->width(), 0)).x(), rowRight); }
        if (title->property("lineCount").toInt() > 1) ++wrapped;
    }
    EXPECT_GE(wrapped, 1);  // "Icône dans la zone de notification" is wider than its row here
    page.shoot(u"settings-narrowest"_s);
    expectNoWarnings(page.qml);
}

// Every visible text below `root`.
void collectTexts(QQuickItem* root, std::vector<QQuickItem*>& found)
{
    for (QQuickItem* child : root->childItems()) {
        // A hidden item is skipped together with all that lies below it, so texts in a closed part
        // of the page are not measured. The root itself is not looked at.
        if (!child->isVisible()) continue;
        // The type is matched by its class name, which needs none of Qt Quick's private headers.
        // Icons drawn as font glyphs are texts too, and the caller sorts them out.
        if (child->inherits("QQuickText")) found.push_back(child);
        collectTexts(child, found);
    }
}

// In window coordinates, so items under different parents can be compared directly.
QRectF sceneRect(const QQuickItem* at) { return at->mapRectToScene(QRectF(0, 0, at->width(), at->height())); }

// The widest of a text's words in its font: the least width at which it wraps between words only.
double widestWord(const QQuickItem* text)
{
    const QFontMetricsF metrics(text->property("font").value<QFont>());
    double widest = 0;
    // Splits at the ordinary space only: words joined by a no-break space count as one, which is
    // right here because a line does not break there. Empty pieces from doubled spaces are
    // dropped, and an empty text gives 0.
    for (const QString& word : text->property("text").toString().split(u' ', Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest;
}

// The privacy card's proof panel and the assistant card's model block at page widths from the narrowest the
// window allows to the single column's wide ones, the ledger silent and not: every text inside its block, the
// block inside its card, no text under the block's button, and each text at least as wide as its widest word, so
// it wraps between words only. Where they do not fit side by side, the button sits under the texts, flush with
// the text column; at 800 it stays beside them. The model's button stays put from one engine state to the next.
TEST(SettingsContentView, TheProofPanelAndTheModelBlockKeepTheirTextsWholeAtEveryWidth)
{
    for (const bool noted : {false, true}) {
        // A fresh Page for each case, so the entry noted in the second does not depend on the
        // first. The entry is made before the page opens.
        Page page;
        if (noted) page.noteADownload();
        for (const int width : {310, 360, 420, 520, 800}) {
            SCOPED_TRACE(testing::Message() << (noted ? "noted " : "silent ") << width);
            page.open(false, QSize(width, 2600));
            ASSERT_NE(page.window, nullptr) << page.qml.errors().toStdString();
            struct Block {
                QString name, card, button, first;
            };
            for (const Block& block :
                 {Block{u"proofPanel"_s, u"privacyCard"_s, u"proofButton"_s, u"privacyTitle"_s},
                  Block{u"modelBlock"_s, u"assistantCard"_s, u"reloadButton"_s, u"modelTitle"_s}}) {
                SCOPED_TRACE(block.name.toStdString());
                // Each lookup depends on the panel having been found, so a missing panel ends in
                // the assertion below and not in a search under a null item.
                QQuickItem* area = item(page.window, block.name);
                QQuickItem* body = area ? item(item(page.window, block.card), u"cardBody"_s) : nullptr;
                QQuickItem* button = area ? item(area, block.button) : nullptr;
                QQuickItem* first = area ? item(area, block.first) : nullptr;
                ASSERT_TRUE(area && body && button && first);
                const QRectF inside = sceneRect(area);
                const QRectF card = sceneRect(body);
                const QRectF pressed = sceneRect(button);
                EXPECT_GE(inside.left(), card.left());
                EXPECT_LE(inside.right(), card.right());
                EXPECT_LE(pressed.right(), inside.right());
                std::vector<QQuickItem*> texts;
                collectTexts(area, texts);
                // The button's own label lies inside the button and would always overlap it, so it
                // is taken out before the overlap check.
                std::erase_if(texts, [&](QQuickItem* text) { return button->isAncestorOf(text); });
                // Keeps the loop below from passing just because too few texts were found.
                ASSERT_GE(texts.size(), 3u);
                double textsRight = 0;
                double textsBottom = 0;
                for (QQuickItem* text : texts) {
                    SCOPED_TRACE(text->property("text").toString().toStdString());
                    const QRectF shown = sceneRect(text);
                    EXPECT_GE(shown.left(), inside.left());
                    EXPECT_LE(shown.right(), inside.right());
                    EXPECT_FALSE(shown.intersects(pressed));
                    // The small allowance absorbs rounding, since the item's width and the
                    // measured word come from separate floating-point sums.
                    EXPECT_GE(text->width() + 1e-6, widestWord(text));
                    // Icon glyphs still have to stay inside the block and off the button, but they
                    // do not count towards the extent of the texts that the button is placed
                    // against.
                    if (text->property("font").value<QFont>().family() != u"Material Icons"_s) {
                        textsRight = std::max(textsRight, shown.right());
                        textsBottom = std::max(textsBottom, shown.bottom());
                    }
                }
                // Only the two extremes fix where the button goes. The widths between them are
                // held to the general rules alone, so the exact switching point is left open.
                if (width == 310) {
                    EXPECT_GE(pressed.top(), textsBottom);
                    EXPECT_DOUBLE_EQ(pressed.left(), sceneRect(first).left());
                } else if (width == 800) {
                    EXPECT_GT(pressed.left(), textsRight);
                    // Together with the line above, this means beside and not below: the button
                    // starts right of the longest text and above the end of the lowest one.
                    EXPECT_LT(pressed.top(), textsBottom);
                }
            }
            // Whatever the engine says, "Recharger" stays where it is: pressing it never moves it.
            QQuickItem* reload = item(page.window, u"reloadButton"_s);
            // Taken in whatever state the engine is in at this point. It keeps its last state from
            // one width to the next, so from the second width on this is `ready`.
            const QRectF before = sceneRect(reload);
            using Kind = AIEngineState::Kind;
            // The sentences differ in length from state to state, so a button placed after the
            // text would shift as they change; both coordinates must stay the same through all
            // six.
            for (const Kind kind : {Kind::insufficientSpace, Kind::downloading, Kind::paused, Kind::error,
                                    Kind::checkingSetup, Kind::ready}) {
                page.engine.setState(kind);
                page.settle();
                SCOPED_TRACE(page.state()->stateText().toStdString());
                EXPECT_DOUBLE_EQ(sceneRect(reload).x(), before.x());
                EXPECT_DOUBLE_EQ(sceneRect(reload).y(), before.y());
            }
            expectNoWarnings(page.qml);
            page.shoot(u"settings-blocks-"_s + (noted ? u"noted-"_s : u"silent-"_s) + QString::number(width));
        }
    }
}

// The privacy card's title and lead once the ledger has noted a connection, each with a colon: laid out at every
// width from its widest word to its one line, no line of either begins with that colon.
TEST(SettingsContentView, NoLineOfThePrivacyTextsBeginsWithItsColon)
{
    Page page;
    // The entry must exist before the page opens: the texts with a colon are the ones shown once a
    // connection is noted, and the assertion on ':' below depends on them.
    page.noteADownload();
    page.open(false, QSize(800, 1600));
    ASSERT_NE(page.window, nullptr) << page.qml.errors().toStdString();
    for (const QString& name : {u"privacyTitle"_s, u"privacyLead"_s}) {
        QQuickItem* text = item(page.window, name);
        ASSERT_NE(text, nullptr) << name.toStdString();
        const QString shown = text->property("text").toString();
        ASSERT_TRUE(shown.contains(u':')) << shown.toStdString();
        const QFont font = text->property("font").value<QFont>();
        QTextLayout layout(shown, font);
        QTextOption option;
        // This mode breaks inside a word only when the word does not fit the line. The widths
        // start at the widest word, so the breaks fall at word boundaries.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        std::vector<int> colonFirst;
        // Tries each whole width from the widest word, rounded up, to the text on one line. With a
        // widest word of 80.4 and a line of 300.7, that is 81 to 300.
        for (int width = int(std::ceil(widestWord(text))); width <= int(QFontMetricsF(font).horizontalAdvance(shown));
             ++width) {
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                // The width has to be set before the line's start and length are read, because
                // that call decides how much text goes on the line.
                line.setLineWidth(width);
                if (shown.mid(line.textStart(), line.textLength()).trimmed().startsWith(u':'))
                    colonFirst.push_back(width);
            }
            layout.endLayout();
        }
        // The failing widths are gathered and compared with an empty list, so one failure names
        // all of them instead of stopping at the first.
        EXPECT_EQ(colonFirst, std::vector<int>{}) << shown.toStdString();
    }
    expectNoWarnings(page.qml);
}

}  // namespace
