// The overview's heavy-process card: its rules on fixture groups, its quit flow against a recording process list,
// and the card on the offscreen window (hover, the quit button, the sheet, the leader's dashes).

#include "Defaults/Defaults.h"
#include "Design/V5/State/OrvanelModule.h"
#include "Design/V5/V5MotionValues.h"
#include "Notifications/UiNotificationCenter.h"
#include "Overview/Views/OverviewGourmands.h"
#include "Overview/Views/OverviewLumenoPage.h"
#include "Processes/ProcessGrouper.h"
#include "Processes/ProcessViewModel.h"
#include "Processes/Views/ProcessLumenoFrame.h"
#include "Processes/Views/ProcessLumenoState.h"
#include "ManualClock.h"
#include "QmlHarness.h"
#include "SteppedAnimations.h"
#include "V5InlineQml.h"
#include "V5QmlWarnings.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Builds a group whose children carry only processor percent and memory, given as pairs in that
// order, so a group's totals are the sums over its pairs. The memory is a double so that a test
// can write 1.4e9.
ProcessGroup group(const char* id, const char* name, std::vector<std::pair<double, double>> children)
{
    ProcessGroup g;
    g.id = QString::fromUtf8(id);
    g.displayName = QString::fromUtf8(name);
    // Numbering restarts at 100 for each group, so pids repeat from one group to the next. Tests
    // must tell groups apart by id.
    std::int32_t pid = 100;
    for (const auto& [cpu, ram] : children) {
        SystemProcess p;
        p.pid = pid++;
        p.name = name;
        p.cpuPercent = cpu;
        p.ramBytes = std::uint64_t(ram);
        g.children.push_back(p);
    }
    return g;
}

// The quit rule for tests that look at something else: each group may be quit.
const auto always = [](const ProcessGroup&) { return true; };

// Searches depth first and gives back the first match, the root included, or null. It walks the
// visual children, because rows made by a QML view are not necessarily QObject children of the
// item that shows them.
QQuickItem* itemNamed(QQuickItem* root, const QString& name)
{
    if (root->objectName() == name) return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = itemNamed(child, name)) return found;
    return nullptr;
}
// The middle of the item in scene coordinates, which the simulated mouse events take as window
// positions. The item must not be null.
QPoint centreOf(const QQuickItem* item) { return item->mapToScene({item->width() / 2, item->height() / 2}).toPoint(); }
}  // namespace

TEST(OverviewGourmands, RowsFromTheRegionsHeightInTheModelsOrder)
{
    // The pairs straddle the steps: a row takes 54 points, so 647 still gives 11 rows and 648,
    // which is 12 × 54, gives 12. The count stays between 1 and 12, even for a height of 0.
    const std::pair<double, int> heights[] = {{53, 1}, {54, 1}, {600, 11}, {647, 11}, {648, 12}, {2000, 12}, {0, 1}};
    for (const auto& [height, n] : heights) EXPECT_EQ(OverviewGourmands::rowCount(height), n) << height;

    // Fourteen groups are more than a height of 600 can show, so the height sets the size of the
    // first list. With three groups the list itself is the limit.
    std::vector<ProcessGroup> groups;
    for (int i = 0; i < 14; ++i) groups.push_back(group(("g" + std::to_string(i)).c_str(), "Appli", {{0, 1e8}}));
    EXPECT_EQ(OverviewGourmands::rows(groups, 600, always).size(), 11u);
    const std::vector<ProcessGroup> three(groups.begin(), groups.begin() + 3);
    const auto listed = OverviewGourmands::rows(three, 600, always);
    ASSERT_EQ(listed.size(), 3u);  // no placeholder rows
    EXPECT_EQ(listed[2].id, u"g2"_s);

    // Light first, as a model sorted by another key may give them: never re-sorted, the heaviest listed is full.
    const std::vector<ProcessGroup> mixed = {group("small", "Petit", {{0, 1e7}}), group("big", "Gros", {{40, 2e9}}),
                                             group("none", "Vide", {{0, 0}})};
    // Bars are measured against the heaviest group of the list, wherever it stands, here the
    // second one with 2e9 bytes. A lower bound of 0.02 keeps a bar visible even for a group
    // without memory.
    const auto bars = OverviewGourmands::rows(mixed, 600, always);
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_EQ(bars[0].id, u"small"_s);
    EXPECT_DOUBLE_EQ(bars[1].barFraction, 1);
    EXPECT_DOUBLE_EQ(bars[0].barFraction, 0.02);  // 0.25 % of the heaviest
    EXPECT_DOUBLE_EQ(bars[2].barFraction, 0.02);  // no memory
    EXPECT_TRUE(OverviewGourmands::rows({}, 600, always).empty());
    // The predicate's answer goes into the row's canQuit. A refused group is still listed, which
    // is why the first row can be read here.
    EXPECT_FALSE(OverviewGourmands::rows(mixed, 600, [](const ProcessGroup&) { return false; })[0].canQuit);
}

TEST(OverviewGourmands, FiguresAndTheFooter)
{
    // Children are added up before rounding: 2.6 + 0.5 = 3.1 gives 3 %, whereas rounding each
    // child first would give 3 + 1 = 4 %. A height of 60 leaves room for one row.
    EXPECT_EQ(OverviewGourmands::rows({group("a", "A", {{2.6, 0}, {0.5, 0}})}, 60, always)[0].cpuText, u"3 %"_s);
    EXPECT_EQ(OverviewGourmands::cpuText(0.4), u"0 %"_s);
    EXPECT_EQ(OverviewGourmands::cpuText(2.5), u"3 %"_s);  // halves away from zero
    // The unit is 1024³ bytes: 1.4e9 / 1,073,741,824 = 1.30, shown with a decimal comma. Powers of
    // ten would have given 1,4.
    EXPECT_EQ(OverviewGourmands::ramText(1'400'000'000), u"1,3 Go"_s);
    // The stored choice is an index into 7, 30 and 90 days. An index out of range goes to the
    // nearest end: -1 gives 7 and 5 gives 90.
    const std::pair<std::int64_t, int> retention[] = {{-1, 7}, {0, 7}, {1, 30}, {2, 90}, {5, 90}};
    for (const auto& [index, days] : retention) EXPECT_EQ(OverviewGourmands::retentionDays(index), days) << index;

    // A part with nothing to say is left out together with its separator: no processes and no
    // aggregate leave the history alone. The last argument is the retention index, so 1 reads as
    // 30 days.
    EXPECT_EQ(OverviewGourmands::systemLine(0, std::nullopt, 1), u"historique 30 j"_s);
    DailyMetricAggregate today;
    today.sampleCount = 1380;
    EXPECT_EQ(OverviewGourmands::systemLine(412, today, 1),
              u"412 processus · 1380 mesures aujourd'hui · historique 30 j"_s);
    // An aggregate without samples counts as no aggregate, so the line never announces zero
    // measures.
    today.sampleCount = 0;
    EXPECT_EQ(OverviewGourmands::systemLine(412, today, 0), u"412 processus · historique 7 j"_s);
    EXPECT_EQ(OverviewGourmands::quitTitle(u"Firefox"_s), u"Fermer Firefox ?"_s);
}

// The overview lists the user's programs (system processes hidden) but counts the machine's processes, the count
// the process page and the assistant give for the same reading.
TEST(OverviewGourmands, TheFooterCountsTheMachinesProcessesAsTheProcessPageDoes)
{
    // Two tests make a program the user's: its owner and its path. A program owned by 1000 still
    // counts as the system's when it lives under /usr/lib/.
    const SystemProcessRule rule{.userUid = 1000, .userAppPathPrefixes = {}, .systemPathPrefixes = {"/usr/lib/"}};
    const auto process = [](std::int32_t pid, const char* name, std::uint32_t uid, const char* path,
                            bool kernelThread = false) {
        return SystemProcess{.pid = pid,
                             .name = name,
                             .path = path,
                             .ramBytes = 10'000'000,
                             .ownerUID = uid,
                             .parentPID = 1,
                             .isKernelThread = kernelThread};
    };
    // Only the first two pass the rule. gvfsd has the user's uid but a system path, and the last
    // three belong to other accounts, so the list holds 2 processes while the machine has 6.
    const std::vector<SystemProcess> reading{
        process(10, "editeur", 1000, "/home/ana/bin/editeur"),
        process(11, "bash", 1000, "/usr/bin/bash"),
        process(12, "gvfsd", 1000, "/usr/lib/gvfs/gvfsd"),
        process(13, "systemd", 0, "/usr/lib/systemd/systemd"),
        process(14, "kworker/0:1", 0, "", true),
        process(15, "postgres", 104, "/usr/lib/postgresql/15/bin/postgres"),
    };
    ManualClock clock;
    // The reader owns a copy of the processes and returns the same reading at each poll, so the
    // counts below cannot drift between two polls.
    ProcessViewModel model(ProcessViewSources{.read =
                                                  [reading] {
                                                      return ProcessReading{reading, {}, 1};
                                                  },
                                              .purge = {},
                                              .readGrants = {}},
                           clock, rule);
    model.startPolling();
    // The reading arrives through the model's work queues, so each turn of the wait drains them
    // before asking whether it is there.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            model.drainWorkQueues();
            return model.hasReading();
        },
        5000));
    model.stopPolling();
    // A precondition of the count below: with system processes shown, the list and the machine
    // would give the same number and the test would prove nothing.
    ASSERT_FALSE(model.showSystemProcesses());
    std::size_t listed = 0;
    // Counts children rather than groups, since one group may gather several processes.
    for (const ProcessGroup& g : model.sortedGroups()) listed += g.children.size();
    ASSERT_EQ(listed, 2u) << "the list holds the user's programs only";

    QTemporaryDir folder;
    Defaults defaults{Defaults::kStandardSuite, folder.path().toStdString()};
    UiNotificationCenter center;
    // Without a connection there is no aggregate for today, so the footer has no part about
    // measures. The defaults start in an empty folder, which gives the 30-day history expected
    // below.
    OverviewLumenoHost host{{.connection = nullptr,
                             .defaults = &defaults,
                             .processes = OverviewLumenoHost::processesOf(&model),
                             .notifications = &center}};
    OverviewLumenoPage page;
    page.setHost(&host);
    EXPECT_EQ(page.systemLine(), u"6 processus · historique 30 j"_s);

    // The process page's headline is worked out by its own path, grouping and classifying the
    // model's full process list again. It must arrive at the same 6 as the footer.
    const ClassifiedSnapshot snapshot = ProcessLumenoState::classify(
        ProcessGrouper::group(model.processes(), model.runningApplications()), std::nullopt, {}, rule);
    EXPECT_EQ(ProcessLumenoFrame::headlineCount(snapshot), u"6 PROCESSUS, EN CE MOMENT"_s);
    EXPECT_EQ(model.processCount(), 6u);
    model.shutdown();
}

namespace {
// A recording process list of three groups, the second one not quittable.
struct RecordingProcesses {
    // Firefox's two children are there to be added up: 12.4 + 3 = 15.4 shows as 15 %, and 1.4e9 +
    // 3e8 = 1.7e9 bytes shows as 1,6 Go.
    std::vector<ProcessGroup> groups = {group("firefox", "Firefox", {{12.4, 1.4e9}, {3, 3e8}}),
                                        group("orphan_Xorg", "Xorg", {{2, 2e8}}), group("code", "Code", {{0.4, 6e8}})};
    std::size_t machineProcesses = 4;  // the model's count of the machine's processes
    // The quit calls in the order received, so a test can check both what was asked and in which
    // order.
    std::vector<std::string> calls;
    std::function<void()> changed;  // the page's watch: a new capture
    // The callbacks hold a pointer to this object, so it must stay in place and outlive the host
    // that receives them. The groups are returned by value: a change to them shows only once the
    // page asks again.
    OverviewLumenoHost::Setup::Processes seam()
    {
        return {.sortedGroups = [this] { return groups; },
                .processCount = [this] { return machineProcesses; },
                .watch = [this](QObject*, std::function<void()> watch) { changed = std::move(watch); },
                .requestQuit = [this](const ProcessGroup& g) { calls.push_back("request " + g.id.toStdString()); },
                .confirmQuit = [this] { calls.push_back("confirm"); },
                .canQuit = [](const ProcessGroup& g) { return g.id != u"orphan_Xorg"; }};
    }
};

// The host takes pointers to the members declared above it. Keep it last, so that it is built
// after them and destroyed before them.
class GourmandsCard : public testing::Test {
protected:
    // The motion setting belongs to a shared instance. Resetting it here also covers a test that
    // stops early on a failed assertion, which would otherwise leave reduced motion on for the
    // next one.
    void TearDown() override { V5MotionValues::instance()->setReduce(false); }
    RecordingProcesses processes;
    UiNotificationCenter center;
    QTemporaryDir folder;
    Defaults defaults{Defaults::kStandardSuite, folder.path().toStdString()};
    ManualClock clock;
    OverviewLumenoHost host{{.connection = nullptr,
                             .defaults = &defaults,
                             .processes = processes.seam(),
                             .notifications = &center,
                             .clock = &clock}};
    // The card and its sheet in their window, shown; null (and a failure) when it cannot be.
    QQuickWindow* showCard(QmlHarness& qml, std::unique_ptr<QObject>& created, bool isDark = false)
    {
        // The caller's pointer owns the window, so the raw pointer returned below is valid only as
        // long as that owner lives.
        created = qml.create(u"file://" ORVANEL_SOURCE_DIR "/tests/app/Overview/Views/GourmandsHost.qml"_s,
                             {{"host", QVariant::fromValue<QObject*>(&host)}, {"isDark", isDark}});
        auto* window = qobject_cast<QQuickWindow*>(created.get());
        if (!window) {
            ADD_FAILURE() << qml.errors().toStdString();
            return nullptr;
        }
        window->show();
        // A window that never gets exposed gives null without a failure of its own, so callers
        // must assert on the result.
        return QTest::qWaitForWindowExposed(window) ? window : nullptr;
    }
};
}  // namespace

TEST_F(GourmandsCard, TheQuitFlowAndTheProcessPage)
{
    OverviewLumenoPage page;
    page.setHost(&host);
    page.setRowsHeight(300);
    ASSERT_EQ(page.gourmands().size(), 3);
    // Asking only records the target. Nothing reaches the process list until the confirmation, as
    // the empty call list below shows.
    page.askQuit(u"firefox"_s);
    ASSERT_TRUE(page.hasQuitTarget());
    EXPECT_EQ(page.quitTitle(), u"Fermer Firefox ?"_s);
    EXPECT_EQ(page.quitConfirmText(), u"Fermer Firefox"_s);
    page.clearQuitTarget();  // "Annuler" and a dismissal alike
    EXPECT_FALSE(page.hasQuitTarget());
    EXPECT_TRUE(processes.calls.empty());

    page.askQuit(u"firefox"_s);
    processes.groups.erase(processes.groups.begin());  // gone before the confirmation: handed over all the same
    page.confirmQuitTarget();
    // The request names the group and must come before the confirmation, which carries no group of
    // its own.
    EXPECT_EQ(processes.calls, (std::vector<std::string>{"request firefox", "confirm"}));
    EXPECT_FALSE(page.hasQuitTarget());
    page.confirmQuitTarget();  // nothing left to confirm
    EXPECT_EQ(processes.calls.size(), 2u);

    QString asked;
    center.addObserver(orvanelOuvrirDestination, nullptr, [&](const QVariant& object) { asked = object.toString(); });
    page.openProcesses();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !asked.isEmpty(); }, 2000));
    EXPECT_EQ(asked, u"nav.processes"_s);
}

TEST_F(GourmandsCard, ANewCaptureKeepsTheRowsOfTheGroupsThatStay)
{
    QmlHarness qml;
    std::unique_ptr<QObject> created;
    QQuickWindow* window = showCard(qml, created);
    ASSERT_TRUE(window);
    QQuickItem* root = window->contentItem();
    // These pointers turn null when their item is destroyed, which tells a row that was kept from
    // one that was made again under the same name.
    const QPointer<QQuickItem> firefox = itemNamed(root, u"gourmand:firefox"_s);
    const QPointer<QQuickItem> code = itemNamed(root, u"gourmand:code"_s);
    const QPointer<QQuickItem> xorg = itemNamed(root, u"gourmand:orphan_Xorg"_s);
    ASSERT_TRUE(firefox && code && xorg);
    auto* model = created->findChild<OverviewLumenoPage*>()->gourmandsModel();
    // Figures may change only through dataChanged. A reset would make the view rebuild its rows,
    // and a change is counted by the rows it spans, so one signal covering three rows counts as
    // three.
    int resets = 0, changedRows = 0;
    QObject::connect(model, &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(model, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& from, const QModelIndex& to) { changedRows += to.row() - from.row() + 1; });

    // Code climbs with new figures, Firefox stays as it was, Xorg leaves and a new group comes in.
    processes.groups = {group("code", "Code", {{30, 6e8}}), processes.groups[0], group("gimp", "Gimp", {{1, 1e8}})};
    // Checks that the page has registered its watch, since calling an empty function would throw.
    ASSERT_TRUE(processes.changed);
    processes.changed();
    QCoreApplication::processEvents();
    EXPECT_FALSE(xorg.isNull()) << "a new capture is shown on the next whole second";
    EXPECT_EQ(changedRows, 0);
    // The manual clock moves only here, so the checks above see the card before the next second
    // and those below see it after.
    clock.advance(std::chrono::seconds(1));
    QCoreApplication::processEvents();

    EXPECT_EQ(resets, 0);
    EXPECT_EQ(changedRows, 1) << "only Code's figures changed";
    EXPECT_TRUE(QTest::qWaitFor([&] { return xorg.isNull(); }, 2000)) << "the group that left takes its row along";
    ASSERT_TRUE(firefox && code) << "the rows of the groups that stay are kept, not made again";
    EXPECT_EQ(itemNamed(root, u"gourmand:code"_s), code.data());
    EXPECT_EQ(itemNamed(root, u"gourmand:firefox"_s), firefox.data());
    QQuickItem* gimp = itemNamed(root, u"gourmand:gimp"_s);
    ASSERT_TRUE(gimp);
    // The column lays its rows out at its next polish, and a moved row may glide to its place.
    EXPECT_TRUE(QTest::qWaitFor([&] { return code->y() < firefox->y() && firefox->y() < gimp->y(); }, 2000))
        << "Code, Firefox, Gimp from the top: " << code->y() << ", " << firefox->y() << ", " << gimp->y();
    EXPECT_TRUE(QmlHarness::showsText(window, u"30 %"_s));
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}

TEST_F(GourmandsCard, HoverOffersFermerOnlyWhereTheGroupCanBeQuit)
{
    for (const bool reduce : {false, true}) {
        V5MotionValues::instance()->setReduce(reduce);
        // Hides the fixture's clock within the loop: this one steps the animations by hand, so a
        // tint can be read halfway without depending on the machine's speed.
        SteppedAnimations clock;
        QmlHarness qml;
        std::unique_ptr<QObject> created;
        QQuickWindow* window = showCard(qml, created);
        ASSERT_TRUE(window);
        QQuickItem* root = window->contentItem();
        QQuickItem* firefox = itemNamed(root, u"gourmand:firefox"_s);
        QQuickItem* xorg = itemNamed(root, u"gourmand:orphan_Xorg"_s);
        ASSERT_TRUE(firefox && xorg);
        EXPECT_FALSE(itemNamed(root, u"gourmand:code"_s) == nullptr);

        QTest::mouseMove(window, centreOf(itemNamed(firefox, u"name"_s)));
        // Early enough to catch the tint between 0 and 1. With reduced motion it must already have
        // reached its end value.
        clock.step(60);
        if (reduce) {
            EXPECT_EQ(firefox->property("tint").toDouble(), 1);
        } else {
            EXPECT_GT(firefox->property("tint").toDouble(), 0);
            EXPECT_LT(firefox->property("tint").toDouble(), 1);
        }
        clock.step(200);
        EXPECT_EQ(itemNamed(firefox, u"quit"_s)->opacity(), 1);

        // The protected group is tinted without the button, and a click where it would be does nothing.
        QQuickItem* xorgQuit = itemNamed(xorg, u"quit"_s);
        QTest::mouseMove(window, centreOf(xorgQuit));
        clock.step(300);
        EXPECT_EQ(xorg->property("tint").toDouble(), 1);
        EXPECT_EQ(xorgQuit->opacity(), 0);
        EXPECT_EQ(itemNamed(firefox, u"quit"_s)->opacity(), 0);
        // The button's item exists even when it is transparent, so it has a centre to click. The
        // click must not open the sheet.
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(xorgQuit));
        QCoreApplication::processEvents();
        EXPECT_FALSE(created->property("sheetShown").toBool());

        // Hover back on the quittable row and open its sheet.
        QTest::mouseMove(window, centreOf(itemNamed(firefox, u"name"_s)));
        clock.step(300);
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(itemNamed(firefox, u"quit"_s)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return created->property("sheetShown").toBool(); }, 2000));
        // Opening the sheet sends nothing to the process list.
        EXPECT_TRUE(processes.calls.empty());
        created->setProperty("sheetShown", false);  // the host clears the target
        EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
    }
}

TEST_F(GourmandsCard, TheCardAndTheLeaderInBothAppearances)
{
    for (const bool isDark : {false, true}) {
        QmlHarness qml;
        std::unique_ptr<QObject> created;
        QQuickWindow* window = showCard(qml, created, isDark);
        ASSERT_TRUE(window);
        QQuickItem* root = window->contentItem();
        EXPECT_TRUE(QmlHarness::showsText(window, u"GOURMANDS — EN CE MOMENT"_s));
        EXPECT_TRUE(QmlHarness::showsText(window, u"15 %"_s));
        EXPECT_TRUE(QmlHarness::showsText(window, u"1,6 Go"_s));
        EXPECT_TRUE(QmlHarness::showsText(window, u"4 processus · historique 30 j"_s));

        // The leader: dashes of 1.4 on and 3.5 off from the left edge, 3 points above its bottom.
        QQuickItem* leader = itemNamed(root, u"leader"_s);
        ASSERT_TRUE(leader);
        const QImage image = window->grabWindow().convertToFormat(QImage::Format_ARGB32);
        // The grabbed image is in device pixels while item positions are in points, so each
        // position is multiplied by this ratio before a pixel is read.
        const double dpr = image.width() / double(window->width());
        const QPointF origin = leader->mapToScene({0, leader->height() - 3});
        // The background colour, taken 4 points above the dashes. Comparing against it lets the
        // same check serve the light and the dark appearance.
        const QColor page = image.pixelColor(int(origin.x() * dpr + 2), int((origin.y() - 4) * dpr));
        // Adds up the differences of the three colour channels. The threshold of 6 lets a slight
        // rendering difference pass as background.
        const auto inked = [&](double x) {
            const QColor c = image.pixelColor(int((origin.x() + x) * dpr), int(origin.y() * dpr));
            return std::abs(c.red() - page.red()) + std::abs(c.green() - page.green()) +
                       std::abs(c.blue() - page.blue()) >
                   6;
        };
        // One period is 1.4 + 3.5 = 4.9 points. The samples sit near the middle of each part, 0.7
        // in the dash and 3.1 in the gap, away from the blended edges.
        EXPECT_TRUE(inked(0.7));        // the first dash
        EXPECT_FALSE(inked(3.1));       // the first gap
        EXPECT_TRUE(inked(4.9 + 0.7));  // the second dash starts at 4.9
        EXPECT_FALSE(inked(4.9 + 3.1));
        EXPECT_FALSE(itemNamed(root, u"leader"_s)->height() != 10);

        created->setProperty("sheetShown", true);
        QCoreApplication::processEvents();
        EXPECT_TRUE(QmlHarness::showsText(window, u"Fermer Firefox ?"_s));
        EXPECT_TRUE(QmlHarness::showsText(
            window, u"Orvanel ferme l'app proprement (comme Ctrl+Q) — les documents non enregistrés te seront demandés "
                    u"par l'app elle-même."_s));
        EXPECT_FALSE(qml.render(window).isNull());
        created->setProperty("sheetShown", false);
        EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
    }
}
