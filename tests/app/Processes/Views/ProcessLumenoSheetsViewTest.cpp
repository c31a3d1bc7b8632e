// The first-generation process page's scan results and close report sheets on the offscreen window, light and
// dark: ticking rows, the close handing exactly the ticked ids, each button once, Return and Escape pressing
// nothing, a list longer than its area, and the card whole from its first frame under Reduce Motion.

#include "Design/V5/V5MotionValues.h"
#include "Processes/Views/ProcessLumenoSheetLooks.h"
#include "V5ControlViewsSupport.h"

#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace V5ControlTest;

namespace {
// The id is "orphan_" plus the name, so the row of candidate "b" is found as row:orphan_b and its
// close reports orphan_b. The reason and the 80 MiB are the same for each candidate: only name,
// category and pre-check vary.
SafeToCloseCandidate candidate(const QString& name, SafeToCloseCategory category, bool preChecked)
{
    return SafeToCloseCandidate{.group = ProcessGroup{.id = u"orphan_"_s + name, .displayName = name},
                                .reason = u"personne ne l'utilise"_s,
                                .ramBytes = 80ULL << 20,
                                .category = category,
                                .preChecked = preChecked};
}

// The parameter is the appearance, true for dark, and reaches the host as isDark, so each test
// runs once per appearance.
class LumenoSheets : public testing::TestWithParam<bool> {
protected:
    // Builds a fresh host showing both sheets, whichever one the test looks at. A second call in
    // the same test replaces host and window, so item pointers taken before it must not be used
    // after. It returns void because the ASSERT macros leave with a plain return.
    void open(const ScanResult& result, const CloseReport& report, const QStringList& forceable)
    {
        // ORVANEL_SOURCE_DIR has to be a string literal, since it is joined to its neighbours at
        // compile time.
        host =
            qml.create(QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Processes/Views/LumenoSheetsHost.qml"),
                       {{"isDark", GetParam()},
                        {"result", ProcessLumenoSheetLooks::resultForView(result)},
                        {"report", ProcessLumenoSheetLooks::reportForView(report)},
                        {"forceableNames", forceable}});
        ASSERT_TRUE(host) << qml.errors().toStdString();
        window = qobject_cast<QQuickWindow*>(host.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    void click(const QString& name)
    {
        QQuickItem* target = item(host.get(), name);
        ASSERT_TRUE(target) << name.toStdString();
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(target));
    }
    // The named item must exist, as it is dereferenced without a check; an item without a text
    // property reads as an empty string.
    QString text(const QString& name) { return item(host.get(), name)->property("text").toString(); }

    // Declared before host so that it is destroyed after it: members go in reverse order.
    QmlHarness qml;
    std::unique_ptr<QObject> host;
    // Points at the same object as host, which owns it; open sets both together.
    QQuickWindow* window = nullptr;
};
}  // namespace

TEST_P(LumenoSheets, RowsTickAndTheCloseHandsExactlyTheTickedIds)
{
    // One row starts ticked and the other not, with the network measured so that the pre-check is
    // honoured.
    open(ScanResult{.candidates = {candidate(u"a"_s, SafeToCloseCategory::orphan, true),
                                   candidate(u"b"_s, SafeToCloseCategory::updater, false)},
                    .networkMeasured = true},
         CloseReport{}, {});
    EXPECT_EQ(text(u"closeChecked"_s), u"Fermer 1"_s) << "the pre-checked one";
    // Ticking b and then unticking a takes the count from 1 to 2 and back to 1, and leaves the
    // opposite of the starting choice. The ids handed over below can then only come from the
    // clicks, not from preChecked.
    click(u"row:orphan_b"_s);
    EXPECT_EQ(text(u"closeChecked"_s), u"Fermer 2"_s);
    click(u"row:orphan_a"_s);
    EXPECT_EQ(text(u"closeChecked"_s), u"Fermer 1"_s);
    // The keys are sent while a row is ticked and the close button can act, so the zero counts
    // below are not due to a disabled button.
    QTest::keyClick(window, Qt::Key_Return);
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_EQ(host->property("closes").toInt(), 0);
    EXPECT_EQ(host->property("laters").toInt(), 0);
    EXPECT_EQ(host->property("dismisses").toInt(), 0);
    click(u"closeChecked"_s);
    EXPECT_EQ(host->property("closes").toInt(), 1);
    EXPECT_EQ(host->property("closedWith").toStringList(), QStringList{u"orphan_b"_s});
    EXPECT_EQ(text(u"closeChecked"_s), u"Fermer 1"_s) << "the card stays as it is";
    click(u"later"_s);
    EXPECT_EQ(host->property("laters").toInt(), 1);
    expectNoWarnings(qml);
}

TEST_P(LumenoSheets, UnmeasuredNetworkTicksNothingAndTheEmptyResultHasNoFooter)
{
    // The candidate is pre-checked as in the test above, but with networkMeasured false the sheet
    // drops the tick: the count reads 0 instead of 1.
    open(ScanResult{.candidates = {candidate(u"a"_s, SafeToCloseCategory::orphan, true)}, .networkMeasured = false},
         CloseReport{}, {});
    EXPECT_TRUE(item(host.get(), u"cautionBanner"_s)->isVisible());
    EXPECT_EQ(text(u"closeChecked"_s), u"Fermer 0"_s);
    EXPECT_FALSE(item(host.get(), u"closeChecked"_s)->isEnabled());
    // A real click on the disabled button, to check that no close gets through with an empty list
    // of ids.
    click(u"closeChecked"_s);
    EXPECT_EQ(host->property("closes").toInt(), 0);
    expectNoWarnings(qml);

    // The warnings of the first host are checked before this call replaces it.
    open(ScanResult{}, CloseReport{}, {});
    EXPECT_TRUE(item(host.get(), u"emptyState"_s)->isVisible());
    EXPECT_FALSE(item(host.get(), u"resultsList"_s)->isVisible());
    EXPECT_FALSE(item(host.get(), u"closeChecked"_s)->isVisible());
    // French keeps the singular for zero, hence no final s.
    EXPECT_EQ(text(u"candidateCount"_s), u"0 candidat"_s);
    EXPECT_TRUE(QmlHarness::showsText(window, u"Rien à fermer — ton ordinateur est déjà léger."_s));
    expectNoWarnings(qml);
}

TEST_P(LumenoSheets, TheReportOffersTheForceAndEachButtonActsOnce)
{
    // 2 << 20 is 2,097,152 bytes, which the status line shows as 2 Mo.
    CloseReport report{.closed = {{u"A"_s, 2 << 20}}, .failed = {}, .alreadyGone = {u"C"_s}};
    // Thirty lines are there to overflow the list's 300 pixel limit; with only a few, the content
    // would fit and the scrolling check below would fail.
    for (int i = 0; i < 30; ++i)
        report.failed.push_back(
            {u"Programme au nom très long qui ne tient pas sur une ligne %1"_s.arg(i), CloseFailureReason::stillAlive});
    // "B" is in none of the report's lines: the force notice follows the forceable names, which
    // are passed separately.
    open(ScanResult{}, report, {u"B"_s});
    EXPECT_EQ(text(u"status"_s), u"re-vérifié à l'instant · 2 Mo libérés"_s);
    EXPECT_TRUE(item(host.get(), u"forceNotice"_s)->isVisible());
    EXPECT_EQ(text(u"dismiss"_s), u"Laisser"_s);
    auto* list = item(host.get(), u"reportList"_s);
    EXPECT_LE(list->height(), 300);
    EXPECT_GT(list->property("contentHeight").toDouble(), list->height()) << "the lines scroll";
    QQuickItem* line = item(host.get(), u"line:2"_s);
    EXPECT_LT(line->height(), 30) << "a long name stays on one line";

    QTest::keyClick(window, Qt::Key_Return);
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_EQ(host->property("forces").toInt() + host->property("dismisses").toInt(), 0);
    click(u"force"_s);
    click(u"dismiss"_s);
    EXPECT_EQ(host->property("forces").toInt(), 1);
    EXPECT_EQ(host->property("dismisses").toInt(), 1);
    expectNoWarnings(qml);

    // With nothing freed the status loses its second half, and with nothing to force the dismiss
    // button reads "Fermer" instead of "Laisser".
    open(ScanResult{}, CloseReport{}, {});
    EXPECT_EQ(text(u"status"_s), u"re-vérifié à l'instant"_s);
    EXPECT_EQ(text(u"dismiss"_s), u"Fermer"_s);
    EXPECT_FALSE(item(host.get(), u"force"_s)->isVisible());
}

// A spared program's line says its own reason, carried through the sheet's value.
TEST_P(LumenoSheets, TheReportSaysWhyEachProgramWasSpared)
{
    // The three failures share becameActive and differ only in their SpareReason besides the name,
    // so the three different sentences must come from that reason.
    const CloseReport report{.closed = {},
                             .failed = {{u"xclip"_s, CloseFailureReason::becameActive, SpareReason::selection},
                                        {u"mpv"_s, CloseFailureReason::becameActive, SpareReason::player},
                                        {u"busy"_s, CloseFailureReason::becameActive, SpareReason::working}},
                             .alreadyGone = {}};
    // A round trip through the view's value must give back equal failures, reasons included; the
    // other two lists are empty here and are not compared.
    EXPECT_EQ(ProcessLumenoSheetLooks::reportFromView(ProcessLumenoSheetLooks::reportForView(report)).failed,
              report.failed);
    open(ScanResult{}, report, {});
    EXPECT_TRUE(QmlHarness::showsText(window, u"garde ce que tu as copié — non touché"_s));
    EXPECT_TRUE(QmlHarness::showsText(window, u"lecteur multimédia ouvert — non touché"_s));
    EXPECT_TRUE(QmlHarness::showsText(window, u"redevenu actif — non touché"_s));
    expectNoWarnings(qml);
}

TEST_P(LumenoSheets, UnderReduceMotionTheCardsAreWholeFromTheirFirstFrame)
{
    // Has to exist before open, because the cards must find the setting at their first frame, and
    // stays in place until the test ends.
    MotionSetting reduced(true);
    open(ScanResult{}, CloseReport{}, {});
    // No time is given for an animation after open returns, so an entrance still running would
    // show as a value below 1.
    EXPECT_DOUBLE_EQ(item(host.get(), u"resultsCard"_s)->opacity(), 1);
    EXPECT_DOUBLE_EQ(item(host.get(), u"resultsCard"_s)->scale(), 1);
    EXPECT_DOUBLE_EQ(item(host.get(), u"reportCard"_s)->opacity(), 1);
}

// The suffix makes the appearance readable in a failing test's name, Light for false and Dark for
// true.
INSTANTIATE_TEST_SUITE_P(Appearances, LumenoSheets, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Dark" : "Light"; });
