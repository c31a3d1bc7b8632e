// The first-generation Applications page's bulk uninstall as rules: the batch the ticks stand for, in ticking order
// and without the ids gone from the list, its 64-bit total, the bar's texts, the record's equality and the texts
// and progress of the three cards.

#include "Applications/Views/ApplicationsLumenoBulk.h"
#include "Design/OrvanelFormat.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
namespace A = ApplicationsLumeno;
using A::AppEntry;
using Phase = A::BulkFlow::Phase;

namespace {

// The path is derived from the name and serves as the entry's id, which is what the ticks hold.
AppEntry app(const QString& name, std::int64_t size)
{
    return AppEntry{.name = name, .bundleID = name, .path = u"/h/Applications/"_s + name, .size = size};
}

std::vector<QString> names(const std::vector<AppEntry>& apps)
{
    std::vector<QString> out;
    for (const AppEntry& a : apps) out.push_back(a.name);
    return out;
}

}  // namespace

TEST(ApplicationsLumenoBulkRules, TheBatchFollowsTheTicksInOrderAndSkipsWhatIsGone)
{
    // The first two sizes add up to 5'500'000'000, more than a 32-bit integer can hold, so a
    // narrower sum would show in the total.
    const std::vector<AppEntry> list{app(u"Atlas"_s, 3'000'000'000), app(u"Brume"_s, 2'500'000'000),
                                     app(u"Cirrus"_s, 700)};
    // One set of ticks with the batch expected from it. The separator carries the singular or
    // plural: zero and one take "app", two takes "apps".
    struct Case {
        const char* what;
        A::Ticks ticks;
        std::vector<QString> names;
        std::int64_t total;
        A::BulkBarTexts bar;
    };
    // Sizes are written in decimal units with a comma: 5'500'000'000 bytes give "5,5 Go", and
    // 3'000'000'700 give "3,0 Go". A vanished tick adds neither to the count nor to the total.
    const Case cases[] = {
        {"one", {list[2].id()}, {u"Cirrus"_s}, 700, {u"1"_s, u" app · "_s, u"700 o"_s}},
        {"two, as ticked",
         {list[1].id(), list[0].id()},
         {u"Brume"_s, u"Atlas"_s},
         5'500'000'000,
         {u"2"_s, u" apps · "_s, u"5,5 Go"_s}},
        {"a tick gone from the list",
         {list[2].id(), u"/h/Applications/Gone"_s, list[0].id()},
         {u"Cirrus"_s, u"Atlas"_s},
         3'000'000'700,
         {u"2"_s, u" apps · "_s, u"3,0 Go"_s}},
        {"only ticks gone", {u"/gone"_s}, {}, 0, {u"0"_s, u" app · "_s, OrvanelFormat::bytes(0)}},
        {"nothing ticked", {}, {}, 0, {u"0"_s, u" app · "_s, OrvanelFormat::bytes(0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const A::Batch batch = A::batch(c.ticks, list);
        EXPECT_EQ(names(batch.apps), c.names);
        EXPECT_EQ(batch.total, c.total) << "summed on 64 bits";
        EXPECT_EQ(A::bulkBarTexts(batch), c.bar);
    }
    // The first listed entry of a path listed twice.
    std::vector<AppEntry> twice = list;
    // Has the same id as Atlas but another name and size. The batch must take one entry for the
    // tick, and the earlier one.
    twice.push_back(AppEntry{.name = u"Atlas bis"_s, .path = list[0].id(), .size = 1});
    EXPECT_EQ(names(A::batch({list[0].id()}, twice).apps), std::vector<QString>{u"Atlas"_s});
}

TEST(ApplicationsLumenoBulkRules, FlowsAreEqualByPhaseCountAndDone)
{
    // The baseline has two applications and one done; the comparisons below change one compared
    // property at a time.
    const A::BulkFlow flow{.phase = Phase::running, .apps = {app(u"A"_s, 1), app(u"B"_s, 2)}, .done = 1};
    EXPECT_EQ(flow, (A::BulkFlow{.phase = Phase::running, .apps = {app(u"X"_s, 9), app(u"Y"_s, 9)}, .done = 1}))
        << "the applications themselves are not compared";
    // Equality matters to whoever decides whether a flow has changed: phase, count or done must
    // differ, while new names or sizes under the same three values go unnoticed.
    EXPECT_NE(flow, flow.withProgress(Phase::done, 1));
    EXPECT_NE(flow, flow.withProgress(Phase::running, 2));
    EXPECT_NE(flow, (A::BulkFlow{.phase = Phase::running, .apps = {app(u"A"_s, 1)}, .done = 1}));
    // withProgress() returns a new flow that keeps the applications and leaves the original as it
    // was, hence the last check that `flow` is still incomplete. Complete means that `done` has
    // reached the number of applications: 2 of 2 here, against 1 of 2.
    const A::BulkFlow moved = flow.withProgress(Phase::done, 2);
    EXPECT_EQ(names(moved.apps), (std::vector<QString>{u"A"_s, u"B"_s}));
    EXPECT_EQ(moved.done, 2);
    EXPECT_TRUE(moved.complete());
    EXPECT_FALSE(flow.complete());
}

TEST(ApplicationsLumenoBulkRules, CardTextsAndProgress)
{
    const std::vector<AppEntry> three{app(u"A"_s, 2'000'000), app(u"B"_s, 1'000'000), app(u"C"_s, 500'000)};
    // `refused` says whether a refusal text is expected, and `width` how far the progress bar is
    // filled.
    struct Case {
        const char* what;
        A::BulkFlow flow;
        QString confirmTitle, confirmButton, runningCount, doneTitle;
        bool refused;
        double width;
    };
    // The texts follow from the counts and not from the phase: the first case is still at
    // confirmation, yet it already has a refusal text because 0 of 1 is incomplete. The full bar
    // is 240 wide, so 2 of 3 gives 160. With no application at all the flow is complete and the
    // width must be 0, not the result of a division by zero.
    const Case cases[] = {
        {"one, plural all the same",
         {.phase = Phase::confirm, .apps = {three[0]}, .done = 0},
         u"Désinstaller 1 apps totalement ?"_s,
         u"Désinstaller les 1"_s,
         u"0 / 1"_s,
         u"0 / 1 retirées"_s,
         true,
         0},
        {"one refusal among three",
         {.phase = Phase::done, .apps = three, .done = 2},
         u"Désinstaller 3 apps totalement ?"_s,
         u"Désinstaller les 3"_s,
         u"2 / 3"_s,
         u"2 / 3 retirées"_s,
         true,
         160},
        {"all of them",
         {.phase = Phase::done, .apps = three, .done = 3},
         u"Désinstaller 3 apps totalement ?"_s,
         u"Désinstaller les 3"_s,
         u"3 / 3"_s,
         u"3 apps retirées entièrement"_s,
         false,
         240},
        {"none, complete",
         {.phase = Phase::done, .apps = {}, .done = 0},
         u"Désinstaller 0 apps totalement ?"_s,
         u"Désinstaller les 0"_s,
         u"0 / 0"_s,
         u"0 apps retirées entièrement"_s,
         false,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const A::BulkTexts texts = A::bulkTexts(c.flow);
        EXPECT_EQ(texts.badge, QString::number(c.flow.apps.size()));
        EXPECT_EQ(texts.confirmTitle, c.confirmTitle);
        EXPECT_EQ(texts.confirmButton, c.confirmButton);
        EXPECT_EQ(texts.runningCount, c.runningCount);
        EXPECT_EQ(texts.doneTitle, c.doneTitle);
        EXPECT_EQ(texts.refusal.isEmpty(), !c.refused);
        // The total covers the whole batch, whether or not its applications were removed.
        EXPECT_EQ(texts.total, OrvanelFormat::bytes(A::totalSize(c.flow.apps)));
        EXPECT_DOUBLE_EQ(A::bulkProgressWidth(c.flow, A::kBulkProgressBarWidth), c.width);
    }
    // The sizes add up to 3'500'000 bytes, shown as "4 Mo" without decimals, and the total is the
    // same although one removal of three is done.
    const A::BulkTexts texts = A::bulkTexts({.phase = Phase::done, .apps = three, .done = 1});
    EXPECT_EQ(texts.total, u"4 Mo"_s);
    EXPECT_EQ(texts.introLead + texts.introBold + texts.introTail,
              u"Chacune part totalement — app, fichiers, réglages, caches, services au démarrage et processus :"_s);
    EXPECT_EQ(texts.introBold, u"totalement"_s);
    EXPECT_EQ(texts.rowTag, u"app + reliquats"_s);
    EXPECT_EQ(texts.runningTitle, u"Je retire tes apps…"_s);
    EXPECT_EQ(texts.runningHint, u"fichiers, réglages, caches, services"_s);
    EXPECT_EQ(texts.refusal, u"certaines ont été refusées par le système — rien d'autre n'a bougé."_s);
    EXPECT_EQ(texts.cancel, u"Annuler"_s);
    EXPECT_EQ(texts.close, u"Fermer"_s);
}
