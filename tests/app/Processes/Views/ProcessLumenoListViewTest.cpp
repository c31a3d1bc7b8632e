// The first-generation process page's rows and lists on the offscreen window, light and dark, over a fake
// signature service: the signature dot and trust line, the simple and complete lists full, empty and without
// applications, a row with every mark, and the gestures (select, open, close, hover, tick) with the weight bar's one
// grow-in, kept across a new capture by the rows' model, keyed by group.

#include "Design/Lumeno.h"
#include "Design/LumenoViews.h"
#include "Design/V5/V5MotionValues.h"
#include "Processes/Views/ProcessLumenoList.h"
#include "Processes/Views/ProcessLumenoListLooks.h"
#include "Processes/Views/ProcessLumenoRowModel.h"
#include "Processes/Views/ProcessLumenoSignatureFetch.h"
#include "Startup/Views/StartupLumenoPage.h"
#include "V5ControlViewsSupport.h"
#include "V5InlineQml.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace Qt::StringLiterals;
using namespace V5ControlTest;
using Verdict = CodeSignatureService::Verdict;

namespace {
// Without ORVANEL_SHOTS_DIR in the environment this writes nothing, so the pictures are an
// optional by-product and no check depends on them.
void saveShot(const QImage& image, const std::string& name)
{
    if (const QByteArray folder = qgetenv("ORVANEL_SHOTS_DIR"); !folder.isEmpty())
        QmlHarness::writePng(image, std::filesystem::path(folder.toStdString()) / name);
}

// Unlike a bare SystemProcess, this one has a path, memory and uid 1000. The default path lies
// outside kRule's system prefix, so the process counts as the user's own unless a test says
// otherwise.
SystemProcess process(std::int32_t pid, std::string name, double cpu, std::string path = "/home/ana/bin/outil")
{
    return SystemProcess{.pid = pid,
                         .name = std::move(name),
                         .path = std::move(path),
                         .cpuPercent = cpu,
                         .ramBytes = 120'000'000,
                         .ownerUID = 1000,
                         .ownerName = "ana"};
}

// The id is derived from the name, so two groups built with the same name stand for the same row
// across captures.
ProcessGroup group(const QString& name, std::vector<SystemProcess> children)
{
    return ProcessGroup{.id = u"orphan_"_s + name, .displayName = name, .children = std::move(children)};
}

// The system prefix is /usr/lib/ and not /usr/, so /usr/bin/calcul is not covered by it while
// /usr/lib/verrou is.
const SystemProcessRule kRule{.userUid = 1000, .userAppPathPrefixes = {}, .systemPathPrefixes = {"/usr/lib/"}};

// Builds the map a QML row reads, through the same function the page uses for its looks. The group
// is passed by address, so it must live at least until the call returns.
QVariantMap rowOf(const ProcessGroup& live, std::vector<ProcessAnomaly> anomalies = {}, double weight = 0.5,
                  ProcessLumenoVerdict::Trend trend = ProcessLumenoVerdict::Trend::flat)
{
    return ProcessLumenoListLooks::row({.live = &live,
                                        .trend = trend,
                                        .anomalies = std::move(anomalies),
                                        .weightFraction = weight,
                                        .subtitle = u"%1 processus · démarré il y a 3 min"_s.arg(live.children.size()),
                                        .owner = u"ana"_s,
                                        .rule = kRule});
}

// The parameter is the appearance, true for dark. The groups are members, so each test gets fresh
// copies, with one signature service behind both lists.
class LumenoList : public testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        // The service is set before the window is created, so that rows which ask for a verdict as
        // they appear already reach the fake one.
        ProcessLumenoSignatureFetch::useService(&service);
        // The motion values are one shared instance for the whole process, so the setting is put
        // in a known state here and restored in TearDown.
        V5MotionValues::instance()->setReduce(false);
        host = qml.create(QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Processes/Views/LumenoListHost.qml"),
                          {{"isDark", GetParam()}});
        ASSERT_TRUE(host) << qml.errors().toStdString();
        // The window belongs to host; this is a borrowed pointer that is no longer valid once host
        // is reset.
        window = qobject_cast<QQuickWindow*>(host.get());
        // Mouse events and rendering need an exposed window, so no test body starts before it is.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    void TearDown() override
    {
        // The order matters. The window goes first so that no row asks for another verdict, then
        // the pool is drained so that no running lookup still uses the fake service, and last the
        // service is detached, before the fixture destroys it.
        host.reset();
        QThreadPool::globalInstance()->waitForDone();
        ProcessLumenoSignatureFetch::useService(nullptr);
        V5MotionValues::instance()->setReduce(false);
    }
    // Gives both lists their content: three groups in the complete list, and in the simple one
    // calcul watched, atelier pinned and outil listed by cost. Their weights differ (0.9, 1 and 0)
    // so that the bars do too.
    void fill()
    {
        QVariantList complete{rowOf(outil), rowOf(calcul), rowOf(verrou)};
        host->setProperty("rows", complete);
        // Process lines are given for calcul and outil, the two groups the tests unfold.
        host->setProperty("linesByID", QVariantMap{{calcul.id, ProcessLumenoListLooks::processLines(calcul)},
                                                   {outil.id, ProcessLumenoListLooks::processLines(outil)}});
        host->setProperty("sections",
                          QVariantMap{{u"watched"_s, rowOf(calcul, {}, 0.9, ProcessLumenoVerdict::Trend::up)},
                                      {u"pinned"_s, QVariantList{rowOf(atelier, everyMark, 1)}},
                                      {u"byCost"_s, QVariantList{rowOf(outil, {}, 0)}},
                                      {u"waits"_s, false}});
        // The pin is matched by id, and atelier's is a desktop entry's id, not an "orphan_" one.
        host->setProperty("pins", QStringList{atelier.id});
        // Lets the window take in the new properties before a test looks for rows.
        QCoreApplication::processEvents();
    }
    // Waits for every pending verdict to land.
    void settleVerdicts()
    {
        // Workers must finish first, so that their results are already queued when the next two
        // lines deliver them and let the bindings follow. The other way round, a late verdict
        // would still be pending.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    // The search starts from the named list, because the same group can have a row in both lists
    // under the same object name. The result is null when that list has no such row.
    QQuickItem* rowIn(const char* list, const QString& id)
    {
        return item(item(host.get(), QString::fromLatin1(list)), u"row:"_s + id);
    }
    // Finds the row anew for each click, since opening a group may move the rows below it. The
    // click lands on the name, away from the tick box, which has an action of its own.
    void tapRow(const QString& id) { QTest::mouseClick(window, Qt::LeftButton, {}, nameOf(rowIn("completeList", id))); }
    // Gives the middle of the name in scene coordinates, which are what the simulated mouse events
    // take.
    QPoint nameOf(QQuickItem* row)
    {
        QQuickItem* name = item(row, u"rowName"_s);
        return name->mapToScene(QPointF(name->width() / 2, name->height() / 2)).toPoint();
    }

    // Declared before the service, whose function reads this map, so it is built earlier and
    // destroyed later. No test changes it, so lookups from the pool need no lock.
    std::map<std::string, Verdict> verdicts{{"/home/ana/bin/outil", Verdict::unsignedCode()},
                                            {"/usr/bin/modifie", Verdict::unsignedCode()},
                                            {"/opt/atelier/atelier", Verdict::developerID(u"Atelier Tiers"_s)},
                                            {"/usr/bin/calcul", Verdict::apple()}};
    // A path that is not in the map, such as verrou's, gives the unknown verdict and not an
    // unsigned one.
    CodeSignatureService service{[this](const std::string& path) {
        const auto found = verdicts.find(path);
        return found == verdicts.end() ? Verdict::unknown() : found->second;
    }};
    const std::vector<ProcessAnomaly> everyMark{ProcessAnomaly::mic, ProcessAnomaly::camera,
                                                ProcessAnomaly::sleepBlocker, ProcessAnomaly::crashLoop,
                                                ProcessAnomaly::ramLeak};
    // A single process, so its count cell reads "pid 42", and its unfolded line is found as
    // "line:42".
    ProcessGroup outil = group(u"outil"_s, {process(42, "outil", 0.4)});
    // Twelve processes with pids 100 to 111 and loads 0 to 11. The load rises with the pid, so the
    // eight busiest are 104 to 111.
    ProcessGroup calcul = group(u"calcul"_s, [] {
        std::vector<SystemProcess> many;
        for (int i = 0; i < 12; ++i) many.push_back(process(100 + i, "calcul", i, "/usr/bin/calcul"));
        return many;
    }());
    // The load of 137.6 is above one hundred and has to be shown as 138. The id is replaced after
    // construction so that one group is not an "orphan_" one.
    ProcessGroup atelier = [] {
        ProcessGroup g = group(u"Atelier"_s, {process(7, "atelier", 137.6, "/opt/atelier/atelier")});
        g.id = u"org.exemple.Atelier.desktop"_s;
        return g;
    }();
    // Owned by uid 0 and under the system prefix, so it holds no process of the user; its row
    // shows the padlock.
    ProcessGroup verrou = [] {
        SystemProcess root = process(1, "verrou", 0, "/usr/lib/verrou");
        root.ownerUID = 0;
        return group(u"verrou"_s, {root});
    }();

    // Declared before host, so the window is destroyed before the harness that created it, even if
    // a test ends early.
    QmlHarness qml;
    std::unique_ptr<QObject> host;
    QQuickWindow* window = nullptr;
};
}  // namespace

TEST_P(LumenoList, BothListsEmptyThenFullWithEveryMarkAndTheSignatureVerdicts)
{
    // Nothing has been filled in yet, so this is the state before a first capture.
    EXPECT_TRUE(item(host.get(), u"waiting"_s)->isVisible()) << "the shimmer before any capture";
    EXPECT_TRUE(QmlHarness::showsText(window, u"Rien dans cette famille pour l'instant."_s));
    host->setProperty("query", u" zz "_s);
    // The query's own spaces are kept, next to those of the sentence.
    EXPECT_TRUE(QmlHarness::showsText(window, u"Rien ne s'appelle «  zz  » ici."_s));
    EXPECT_TRUE(item(host.get(), u"clearSearch"_s)->isVisible());
    saveShot(qml.render(window), GetParam() ? "process-lists-empty-dark.png" : "process-lists-empty.png");

    // The query is cleared before the rows arrive, so the empty text and the clear button must
    // both go away.
    host->setProperty("query", QString());
    fill();
    // Verdicts come back from worker threads; without this wait the dots and the trust line below
    // could be read before their answer.
    settleVerdicts();
    EXPECT_FALSE(item(host.get(), u"waiting"_s)->isVisible());
    EXPECT_FALSE(item(host.get(), u"emptyText"_s)->isVisible());
    EXPECT_FALSE(item(host.get(), u"clearSearch"_s)->isVisible());
    EXPECT_EQ(item(host.get(), u"searchField"_s)->property("placeholderText").toString(),
              u"Chercher parmi les 12 processus…"_s);

    // The pinned row: its pin, the five marks in order, 138 %, no dot for a vouched publisher.
    QQuickItem* pinned = rowIn("simpleList", atelier.id);
    ASSERT_TRUE(pinned);
    EXPECT_TRUE(item(pinned, u"pinMark"_s)->isVisible());
    QStringList symbols;
    // Reads the marks by position, so a wrong order fails as well as a missing mark.
    for (int i = 0; i < 5; ++i) symbols << item(pinned, u"mark:%1"_s.arg(i))->property("symbolName").toString();
    EXPECT_EQ(symbols, (QStringList{u"mic.fill"_s, u"video.fill"_s, u"moon.fill"_s, u"arrow.triangle.2.circlepath"_s,
                                    u"arrow.up.right"_s}));
    // The figure alone: the unit is an item of its own, so no "%" is expected here.
    EXPECT_EQ(item(pinned, u"rowCpu"_s)->property("text").toString(), u"138"_s);
    const LumenoPalette palette = LumenoPalette::of(GetParam());
    // Mark 3 is the crash loop, in the alert tone, and mark 0 the microphone, in amber; each is
    // compared with the palette of the appearance under test.
    EXPECT_EQ(item(pinned, u"mark:3"_s)->property("color").value<QColor>(), palette.alertWash);
    EXPECT_EQ(item(pinned, u"mark:0"_s)->property("color").value<QColor>(), palette.amberWash);

    // The unowned home program gets the dot; the system's and the publisher's do not.
    const auto dotShown = [](QQuickItem* row) {
        // The dot is recognised by having both a "shown" and a "path" property. A row without such
        // an item answers false, the same as a hidden dot.
        for (QQuickItem* child : row->findChildren<QQuickItem*>())
            if (child->property("shown").isValid() && child->property("path").isValid())
                return child->property("shown").toBool();
        return false;
    };
    EXPECT_TRUE(dotShown(rowIn("simpleList", outil.id)));
    EXPECT_TRUE(dotShown(rowIn("completeList", outil.id)));
    EXPECT_FALSE(dotShown(pinned));
    EXPECT_FALSE(dotShown(rowIn("completeList", calcul.id)));
    // The name in the sentence is the one carried by the fake developer verdict for
    // /opt/atelier/atelier.
    EXPECT_EQ(item(host.get(), u"trustLabel"_s)->property("text").toString(), u"Éditeur vérifié — Atelier Tiers."_s);
    EXPECT_EQ(item(host.get(), u"trustShield"_s)->property("color").value<QColor>(), palette.good);

    // The complete list's cells: "pid 42", "×12", a padlock and no tick where nothing can be quit.
    EXPECT_EQ(item(rowIn("completeList", outil.id), u"rowCount"_s)->property("text").toString(), u"pid 42"_s);
    EXPECT_EQ(item(rowIn("completeList", calcul.id), u"rowCount"_s)->property("text").toString(), u"×12"_s);
    // The padlock and the tick box exclude each other, so the locked row is checked for both and
    // an ordinary row for its tick.
    QQuickItem* locked = rowIn("completeList", verrou.id);
    EXPECT_TRUE(item(locked, u"padlock"_s)->isVisible());
    EXPECT_FALSE(item(locked, u"tickBox"_s)->isVisible());
    EXPECT_TRUE(item(rowIn("completeList", outil.id), u"tickBox"_s)->isVisible());

    // Hovered and selected rows, the opened group with its 8 busiest processes.
    host->setProperty("hoveredID", outil.id);
    host->setProperty("selectedID", atelier.id);
    host->setProperty("expandedID", calcul.id);
    QCoreApplication::processEvents();
    int lines = 0;
    // Tries all twelve pids and counts the lines that exist, so the limit of eight is checked in
    // the drawn list too. With loads 0 to 11, pid 111 must be there and pid 100 must not.
    for (int pid = 100; pid < 112; ++pid) lines += item(host.get(), u"line:%1"_s.arg(pid)) ? 1 : 0;
    EXPECT_EQ(lines, 8);
    EXPECT_TRUE(item(host.get(), u"line:111"_s)) << "the busiest first";
    EXPECT_FALSE(item(host.get(), u"line:100"_s));
    EXPECT_EQ(item(item(host.get(), u"line:111"_s), u"childCpu"_s)->property("text").toString(), u"11,0 %"_s);
    // The actions follow the hover and not the selection: outil is hovered and shows them, while
    // atelier is selected and does not.
    EXPECT_DOUBLE_EQ(item(rowIn("simpleList", outil.id), u"actionCluster"_s)->opacity(), 1);
    EXPECT_DOUBLE_EQ(item(pinned, u"actionCluster"_s)->opacity(), 0) << "hidden, keeping its width";
    // Both clusters have the same width, so the cells beside them do not shift when the pointer
    // comes in.
    EXPECT_EQ(item(pinned, u"actionCluster"_s)->width(),
              item(rowIn("simpleList", outil.id), u"actionCluster"_s)->width());
    saveShot(qml.render(window), GetParam() ? "process-lists-full-dark.png" : "process-lists-full.png");
    // A binding error in QML does not fail a check by itself, so the collected warnings are
    // examined at the end.
    expectNoWarnings(qml);
}

TEST_P(LumenoList, ThreeTapsSelectOpenAndCloseAndATickTogglesAtOnce)
{
    fill();
    tapRow(outil.id);
    EXPECT_EQ(host->property("selectedID").toString(), outil.id);
    // On the host, an empty string means that no group is opened.
    EXPECT_EQ(host->property("expandedID").toString(), QString());
    tapRow(outil.id);
    EXPECT_EQ(host->property("expandedID").toString(), outil.id);
    EXPECT_TRUE(item(host.get(), u"line:42"_s)) << "its process line";
    tapRow(calcul.id);
    EXPECT_EQ(host->property("selectedID").toString(), calcul.id);
    EXPECT_EQ(host->property("expandedID").toString(), outil.id) << "another row leaves the opened one open";
    // calcul is already selected, so this tap opens it in place of outil, and the next one closes
    // it, leaving nothing opened.
    tapRow(calcul.id);
    tapRow(calcul.id);
    EXPECT_EQ(host->property("expandedID").toString(), QString());

    QQuickItem* tick = item(rowIn("completeList", outil.id), u"tickBox"_s);
    // The tick has its own click, which changes the "checked" list.
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(tick));
    EXPECT_EQ(host->property("checked").toStringList(), QStringList{outil.id});
    // Read straight after the click with no wait, so a fade towards full opacity would fail here.
    EXPECT_EQ(tick->opacity(), 1);
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(tick));
    EXPECT_TRUE(host->property("checked").toStringList().isEmpty());
    expectNoWarnings(qml);
}

TEST_P(LumenoList, EnteringTheNextRowBeforeLeavingTheLastKeepsTheNewerHover)
{
    fill();
    QTest::mouseMove(window, nameOf(rowIn("completeList", outil.id)));
    EXPECT_EQ(host->property("hoveredID").toString(), outil.id);
    QTest::mouseMove(window, nameOf(rowIn("completeList", calcul.id)));
    EXPECT_EQ(host->property("hoveredID").toString(), calcul.id);
    // A point near the bottom left corner, away from the rows, so the last hovered row reports a
    // leave and no other row an enter.
    QTest::mouseMove(window, QPoint(5, window->height() - 5));
    EXPECT_EQ(host->property("hoveredID").toString(), QString());

    // The order of the two handlers' reports does not matter: a late leave of the last row keeps the new one.
    host->setProperty("hoveredID", calcul.id);
    // Sends the leave of the previous row by hand, since real mouse moves would not let the test
    // choose the order of the two reports.
    QMetaObject::invokeMethod(item(host.get(), u"completeList"_s), "pointerLeft", Q_ARG(QString, outil.id));
    EXPECT_EQ(host->property("hoveredID").toString(), calcul.id);
}

TEST_P(LumenoList, TheWeightBarGrowsInOnceAndNothingAnimatesUnderReduceMotion)
{
    fill();
    QQuickItem* fillBar = item(rowIn("simpleList", atelier.id), u"weightFill"_s);
    QQuickItem* bar = item(rowIn("simpleList", atelier.id), u"weightBar"_s);
    ASSERT_TRUE(fillBar && bar);
    // Read right after filling. The weight is 1, so the fill ends at the full width and anything
    // less shows that it is still growing.
    EXPECT_LT(fillBar->width(), bar->width()) << "growing in from 3 points";
    EXPECT_TRUE(QTest::qWaitFor([&] { return fillBar->width() == bar->width(); }, 3000));

    // A new figure slides the fill; the grow-in is not replayed from 3 points.
    QVariantMap sections = host->property("sections").toMap();
    // Going from 1 to 0.5 crosses from the last quarter of the bar to the third, so the change
    // slides and has to be waited for. The half point of tolerance allows for the fill being
    // rounded to whole points.
    sections[u"pinned"_s] = QVariantList{rowOf(atelier, everyMark, 0.5)};
    host->setProperty("sections", sections);
    QQuickItem* again = item(rowIn("simpleList", atelier.id), u"weightFill"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::abs(again->width() - bar->width() * 0.5) < 0.5; }, 3000));
    // A weight that stays within the same quarter of the bar, as the readings' figures do, is drawn at once.
    sections[u"pinned"_s] = QVariantList{rowOf(atelier, everyMark, 0.55)};
    host->setProperty("sections", sections);
    // 0.5 and 0.55 are both in the third quarter, so there is no slide. The width is read without
    // waiting, and a running animation would fail the check.
    EXPECT_DOUBLE_EQ(again->width(), std::round(bar->width() * 0.55));

    V5MotionValues::instance()->setReduce(true);
    // calcul had no row in the cost section until now, so its bar would normally grow in; with
    // motion reduced it must have its final width on the first reading.
    host->setProperty("sections", QVariantMap{{u"watched"_s, QVariant()},
                                              {u"pinned"_s, QVariantList{}},
                                              {u"byCost"_s, QVariantList{rowOf(calcul, {}, 0.75)}},
                                              {u"waits"_s, false}});
    QQuickItem* still = item(rowIn("simpleList", calcul.id), u"weightFill"_s);
    QQuickItem* stillBar = item(rowIn("simpleList", calcul.id), u"weightBar"_s);
    EXPECT_DOUBLE_EQ(still->width(), std::round(stillBar->width() * 0.75)) << "at once under Reduce Motion";
}

// A new capture orders the groups anew, drops one and finds one: the rows that stay keep their delegates and
// their grown bars, and only the new group's bar grows in.
TEST_P(LumenoList, ANewCaptureKeepsTheRowsOfTheGroupsThatStayAndGrowsOnlyTheNewOne)
{
    // Replaces the whole sections map, as a new capture does, and lets the window settle. Only the
    // cost list varies here.
    const auto show = [&](const QVariantList& byCost) {
        host->setProperty("sections", QVariantMap{{u"watched"_s, QVariant()},
                                                  {u"pinned"_s, QVariantList{}},
                                                  {u"byCost"_s, byCost},
                                                  {u"waits"_s, false}});
        QCoreApplication::processEvents();
    };
    show({rowOf(outil, {}, 1), rowOf(calcul, {}, 1), rowOf(atelier, {}, 1)});
    // These pointers are kept to compare identity after the next capture: the same address means
    // that the delegate was reused.
    QQuickItem* outilRow = rowIn("simpleList", outil.id);
    QQuickItem* calculRow = rowIn("simpleList", calcul.id);
    ASSERT_TRUE(outilRow && calculRow);
    QQuickItem* bar = item(outilRow, u"weightBar"_s);
    // Both bars must be fully grown before the second capture, otherwise a bar found full
    // afterwards would not prove that it was left alone.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return item(outilRow, u"weightFill"_s)->width() == bar->width() &&
                   item(calculRow, u"weightFill"_s)->width() == bar->width();
        },
        3000));

    // outil goes from first to last, atelier disappears and verrou arrives between the two that
    // stay, so one update covers a move, a removal and an insertion.
    show({rowOf(calcul, {}, 1), rowOf(verrou, {}, 1), rowOf(outil, {}, 1)});
    EXPECT_EQ(rowIn("simpleList", outil.id), outilRow) << "the same delegate";
    EXPECT_EQ(rowIn("simpleList", calcul.id), calculRow);
    EXPECT_EQ(item(outilRow, u"weightFill"_s)->width(), bar->width()) << "not grown in again";
    EXPECT_EQ(item(calculRow, u"weightFill"_s)->width(), bar->width());
    // The dropped group's row must be gone from the list, not just hidden.
    EXPECT_EQ(rowIn("simpleList", atelier.id), nullptr);
    QQuickItem* verrouRow = rowIn("simpleList", verrou.id);
    ASSERT_TRUE(verrouRow);
    EXPECT_LT(item(verrouRow, u"weightFill"_s)->width(), bar->width()) << "the new row grows in";
    // Positions are polled, since the view may place its rows some time after the model has
    // changed.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return calculRow->y() < verrouRow->y() && verrouRow->y() < outilRow->y(); }, 3000))
        << "laid out in the new order: " << calculRow->y() << " " << verrouRow->y() << " " << outilRow->y();
}

// A capture with no application but other families: the simple list is the "PAR COÛT" heading alone (with the
// watched program's section when there is one), no row and no waiting text, which is only for an empty capture.
TEST_P(LumenoList, WithoutApplicationsTheByCostHeadingStandsAloneWithoutTheWaitingText)
{
    ClassifiedSnapshot noApps;
    noApps.background = {calcul};
    noApps.system = {verrou};
    ClassifiedSnapshot someApps = noApps;
    someApps.apps = {outil};
    // A default snapshot has no family filled in, which is the state that counts as nothing
    // captured.
    const ClassifiedSnapshot nothing;
    struct Case {
        const char* name;
        const ClassifiedSnapshot* snapshot;
        std::optional<ProcessWatchCandidate> watch;
        bool watched, waits;
        QStringList rows;  // the ids listed by cost
    };
    // The first and last cases both list no row and differ in the waiting text alone, so they show
    // that it depends on the capture and not on the length of the list.
    const Case cases[] = {
        {"no_application", &noApps, std::nullopt, false, false, {}},
        {"no_application_a_watched_program", &noApps, ProcessWatchCandidate{calcul, 40}, true, false, {}},
        {"one_application", &someApps, std::nullopt, false, false, {outil.id}},
        {"nothing_captured", &nothing, std::nullopt, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sections come from the real rule and not from hand-written maps, so the rule and its
        // display are checked together.
        const ProcessLumenoList::SimpleSections sections =
            ProcessLumenoList::simpleSections(*c.snapshot, {}, c.watch, kRule);
        QVariantList byCost;
        for (const ProcessGroup& g : sections.byCost) byCost.append(rowOf(g));
        // Without a watch an invalid QVariant is passed, which hides the watch heading and its
        // row.
        host->setProperty(
            "sections", QVariantMap{{u"watched"_s, sections.watched ? QVariant(rowOf(*sections.watched)) : QVariant()},
                                    {u"pinned"_s, QVariantList{}},
                                    {u"byCost"_s, byCost},
                                    {u"waits"_s, sections.waitsForCapture}});
        QCoreApplication::processEvents();
        QQuickItem* list = item(host.get(), u"simpleList"_s);
        EXPECT_TRUE(item(list, u"byCostHeading"_s)->isVisible());
        EXPECT_EQ(item(list, u"watchHeading"_s)->isVisible(), c.watched);
        QQuickItem* watchRow = item(list, u"watchRow"_s);
        // The watch row may not exist at all when nothing is watched, so a missing item counts the
        // same as a hidden one.
        EXPECT_EQ(watchRow && watchRow->isVisible(), c.watched);
        EXPECT_FALSE(item(list, u"pinnedHeading"_s)->isVisible());
        EXPECT_EQ(item(list, u"waiting"_s)->isVisible(), c.waits);
        QStringList listed;
        // Rows are probed in a fixed order of ids, so this shows which groups are listed and not
        // how they are placed; a row that exists but is hidden is left out.
        for (const QString& id : {outil.id, calcul.id, verrou.id, atelier.id})
            if (QQuickItem* row = rowIn("simpleList", id); row && row->isVisible()) listed << id;
        EXPECT_EQ(listed, c.rows);
    }
}

// A row's processor figure, its unit and its trend sit against the right of their cell as soon as they change:
// placed later, while a frame lays the window out, they would make that frame ask for a second one.
TEST_P(LumenoList, ANewProcessorFigureOrTrendIsPlacedAsItIsSet)
{
    // Sets the sections without processing events, so that the checks in the loop see what the
    // assignment alone has done.
    const auto show = [&](double cpu, ProcessLumenoVerdict::Trend trend) {
        // The name is that of the fixture's outil, so the id is the same and the model updates the
        // existing row.
        const ProcessGroup live = group(u"outil"_s, {process(42, "outil", cpu)});
        host->setProperty("sections", QVariantMap{{u"watched"_s, QVariant()},
                                                  {u"pinned"_s, QVariantList{}},
                                                  {u"byCost"_s, QVariantList{rowOf(live, {}, 1, trend)}},
                                                  {u"waits"_s, false}});
    };
    using Trend = ProcessLumenoVerdict::Trend;
    show(3, Trend::flat);
    QCoreApplication::processEvents();
    QQuickItem* row = rowIn("simpleList", outil.id);
    ASSERT_TRUE(row);
    QQuickItem* cell = item(row, u"rowCpuCell"_s);
    QQuickItem* figure = item(row, u"rowCpu"_s);
    QQuickItem* unit = item(row, u"rowCpuUnit"_s);
    QQuickItem* trend = item(row, u"rowTrend"_s);
    ASSERT_TRUE(cell && figure && unit && trend);
    // The cell must have its final width first, because every position below is measured from its
    // right edge.
    ASSERT_TRUE(QTest::qWaitFor([&] { return cell->width() == 64; }, 3000));
    // The figures go from three digits to one, two and four, and the trend changes at each step,
    // so the items have to both widen and shrink.
    const struct {
        double cpu;
        Trend trend;
    } steps[] = {{138, Trend::up}, {9, Trend::down}, {12, Trend::flat}, {1200, Trend::up}};
    for (const auto& step : steps) {
        // No event processing follows on purpose: a position corrected at the next layout would
        // still be the old one when read here.
        show(step.cpu, step.trend);
        const std::string context = std::to_string(step.cpu);
        // If the row were rebuilt, the pointers taken before the loop would no longer be the items
        // on screen, so the test stops here.
        ASSERT_EQ(item(rowIn("simpleList", outil.id), u"rowCpu"_s), figure) << "the same row";
        EXPECT_EQ(figure->property("text").toString(), QString::number(std::llround(step.cpu))) << context;
        // The cell is filled from the right: the trend touches the edge, then the unit and the
        // figure follow with gaps of 3. If the trend were 10 wide in the 64-point cell, it would
        // start at 54 and the unit would end at 51.
        EXPECT_NEAR(trend->x() + trend->width(), cell->width(), 0.5) << context;
        // The width must already follow the new text; one left from the previous glyph would shift
        // everything to its left.
        EXPECT_NEAR(trend->width(), trend->implicitWidth(), 0.5) << context;
        EXPECT_NEAR(unit->x() + unit->width() + 3, trend->x(), 0.5) << context;
        EXPECT_NEAR(figure->x() + figure->width() + 3, unit->x(), 0.5) << context;
        EXPECT_NEAR(figure->width(), figure->implicitWidth(), 0.5) << context;
    }
}

namespace {
// The smallest useful row: the id tells which group it is, and the figure is the content whose
// change must be announced.
QVariantMap keyed(const QString& id, const QString& cpu = u"1"_s) { return {{u"id"_s, id}, {u"cpuWhole"_s, cpu}}; }

struct KeyedCase {
    const char* name;
    QVariantList before;
    QVariantList after;
    QStringList shown;     // the ids listed afterwards
    QList<int> announced;  // the rows announced as changed
    // These count signals and not rows, so two rows inserted one after the other count as 2.
    int removed, inserted, moved;
};
// GoogleTest finds this function by its name and prints the case's name with it instead of the raw
// bytes of the structure.
void PrintTo(const KeyedCase& c, std::ostream* os) { *os << c.name; }
// In "recaptured", a b c becomes c d a: b is removed, c moves ahead of a and d is inserted between
// them, one signal each. Only c has a new figure, so only row 0 is announced. In "a_group_twice"
// the second a is dropped, because an id may have one row.
const KeyedCase kKeyedCases[] = {
    {"same", {keyed(u"a"_s), keyed(u"b"_s)}, {keyed(u"a"_s), keyed(u"b"_s)}, {u"a"_s, u"b"_s}, {}, 0, 0, 0},
    {"one_figure",
     {keyed(u"a"_s), keyed(u"b"_s), keyed(u"c"_s)},
     {keyed(u"a"_s), keyed(u"b"_s, u"7"_s), keyed(u"c"_s)},
     {u"a"_s, u"b"_s, u"c"_s},
     {1},
     0,
     0,
     0},
    {"recaptured",
     {keyed(u"a"_s), keyed(u"b"_s), keyed(u"c"_s)},
     {keyed(u"c"_s, u"9"_s), keyed(u"d"_s), keyed(u"a"_s)},
     {u"c"_s, u"d"_s, u"a"_s},
     {0},
     1,
     1,
     1},
    {"emptied", {keyed(u"a"_s)}, {}, {}, {}, 1, 0, 0},
    {"a_group_twice", {}, {keyed(u"a"_s), keyed(u"b"_s), keyed(u"a"_s, u"5"_s)}, {u"a"_s, u"b"_s}, {}, 0, 2, 0},
};
class LumenoRowModelChange : public testing::TestWithParam<KeyedCase> {};
}  // namespace

TEST_P(LumenoRowModelChange, ReachesTheNewListWithoutAResetAndAnnouncesOnlyChangedRows)
{
    const KeyedCase& c = GetParam();
    ProcessLumenoRowModel model;
    // The first list is set before the spies exist, so they record the second change alone.
    model.setRows(c.before);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.setRows(c.after);

    QStringList shown;
    for (int at = 0; at < model.rowCount(); ++at)
        shown << model.data(model.index(at), ProcessLumenoRowModel::idRole).toString();
    EXPECT_EQ(shown, c.shown);
    QList<int> announced;
    // One dataChanged signal can cover a range, from its first index to its second, so each range
    // is spread into single rows before comparing.
    for (const QList<QVariant>& signal : changed)
        for (int at = signal.at(0).toModelIndex().row(); at <= signal.at(1).toModelIndex().row(); ++at) announced << at;
    EXPECT_EQ(announced, c.announced);
    // A reset would make a view drop all its delegates and lose the grown bars, even if the final
    // list were right.
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(removed.count(), c.removed);
    EXPECT_EQ(inserted.count(), c.inserted);
    EXPECT_EQ(moved.count(), c.moved);
    // The id is available both through its own role and inside the row's map; the two must name
    // the same group at each position.
    for (int at = 0; at < model.rowCount(); ++at)
        EXPECT_EQ(model.data(model.index(at), ProcessLumenoRowModel::rowRole).toMap().value(u"id"_s).toString(),
                  c.shown[at]);
}
INSTANTIATE_TEST_SUITE_P(Lists, LumenoRowModelChange, testing::ValuesIn(kKeyedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The figures a kept row shows are the new list's.
TEST(LumenoRowModel, AKeptRowShowsItsNewFigures)
{
    ProcessLumenoRowModel model;
    model.setRows({keyed(u"a"_s), keyed(u"b"_s)});
    // The two groups change places and figures at once, so a row that moves must take its new
    // figure along and not keep the one of its old position.
    model.setRows({keyed(u"b"_s, u"12"_s), keyed(u"a"_s, u"3"_s)});
    EXPECT_EQ(model.data(model.index(0), ProcessLumenoRowModel::rowRole).toMap().value(u"cpuWhole"_s), u"12"_s);
    EXPECT_EQ(model.data(model.index(1), ProcessLumenoRowModel::rowRole).toMap().value(u"cpuWhole"_s), u"3"_s);
    EXPECT_EQ(model.count(), 2);
}

TEST(LumenoLine, TheSegmentRunsFromItsOwnZeroWhateverTheRectanglesOrigin)
{
    // The segment starts at 0 although the rectangle starts at 30, and keeps its length of 100.
    // Its height is the middle of the rectangle: 4 + 10 / 2 = 9.
    EXPECT_EQ(DotLineX::path(QRectF(30, 4, 100, 10)), QLineF(0, 9, 100, 9));
    const QPen rule = DotLineX::pen(Qt::black, 1, 3, 3);
    EXPECT_EQ(rule.widthF(), 1);
    // Qt measures dashes in pen widths. With a pen 1 wide, the lengths 3 and 3 stay as they are.
    EXPECT_EQ(rule.dashPattern(), (QList<qreal>{3, 3}));
}

// Runs every test of the fixture twice, and the suffix tells in the report which appearance
// failed.
INSTANTIATE_TEST_SUITE_P(Appearances, LumenoList, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Dark" : "Light"; });

// An opened group's process line keeps a long name whole while the line has room, and cuts it at its end only when
// the figures need the room, never over its pid.
TEST(LumenoChildRow, ALongNameIsWholeWhileThereIsRoom)
{
    QmlHarness qml;
    // The row is created alone, without the fixture or the lists, since only the sharing of its
    // width is under test.
    const auto window = createInline(qml, R"(
        Window {
            width: 900; height: 60; visible: true
            ProcessLumenoChildRow {
                objectName: "row"
                width: parent.width
                line: ({name: "kworker/14:1H-kblockd", detail: "pid 212 · root", cpu: "0,0 %", ram: "0 Mo"})
            }
        })");
    ASSERT_TRUE(window) << qml.errors().toStdString();
    auto* view = qobject_cast<QQuickWindow*>(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    QQuickItem* row = V5ControlTest::item(view, u"row"_s);
    QQuickItem* name = V5ControlTest::item(view, u"childName"_s);
    QQuickItem* detail = V5ControlTest::item(view, u"childDetail"_s);
    ASSERT_TRUE(row && name && detail);
    // The long name fits at 900 and 420 and has to be cut at 260, so both sides of the limit are
    // covered with the same text.
    for (const double width : {900.0, 420.0, 260.0}) {
        SCOPED_TRACE(width);
        view->resize(int(width), 60);
        // The width is also set on the row itself, so the check does not depend on when the
        // window's resize takes effect.
        row->setWidth(width);
        QCoreApplication::processEvents();
        // Grabbing the window forces a frame, which completes the pending layout before the
        // positions are read.
        view->grabWindow();
        const bool roomy = width >= 420;
        EXPECT_EQ(name->property("truncated").toBool(), !roomy);
        // Holds at every width, cut or not: the name ends before the detail with the pid begins.
        EXPECT_LE(name->x() + name->width(), detail->x());
    }
    EXPECT_TRUE(qml.warnings().isEmpty()) << qml.errors().toStdString();
}
