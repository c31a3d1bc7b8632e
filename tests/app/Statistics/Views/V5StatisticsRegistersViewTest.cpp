// The workload card and register, the crash card and the incident register on the offscreen window, light and dark:
// records and summaries fed directly, then the page over the real model, whose top processes come from a scripted
// agent and whose stability comes from a folder of core dumps. Pictures go to ORVANEL_SHOTS_DIR when it is set.

#include "V5ControlViewsSupport.h"
#include "Statistics/Views/V5StatisticsRecords.h"
#include "V5StatisticsTestSupport.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QTemporaryDir>

#include <fstream>

using namespace Qt::StringLiterals;
using namespace V5ControlTest;

namespace {

constexpr double kMiB = 1024.0 * 1024;

// Seven records, two more than the card has room for, in descending order of average processor
// share. Several values sit on an edge of the formatting: 12.5 rounds to 13 %, 99.6 to 100 %, and
// 1.5 * 1024 MiB moves up to 1,5 Go.
std::vector<TopProcessRecord> sevenRecords()
{
    return {
        {"Navigateur", 31.6, 1.5 * 1024 * kMiB, 99.6, 812},
        {"Compilateur", 22.4, 820 * kMiB, 100, 402},
        {"Messagerie", 12.5, 310 * kMiB, 48, 640},
        {"Lecteur de musique", 8.2, 96 * kMiB, 21, 377},
        {"Terminal", 4.4, 42 * kMiB, 63, 120},
        {"Éditeur de texte", 2.1, 180 * kMiB, 17, 88},
        {"Sauvegarde", 1.2, 12 * kMiB, 94, 9},
    };
}

// The culprit counts add up to the crash count, 3 + 1 + 1 = 5. Hangs are at zero so that both
// tally colours appear together, and the last panic is 0 days old, which must still read as a
// restart.
CrashReportReader::Summary severalCulprits()
{
    return {.windowDays = 30,
            .crashCount = 5,
            .hangCount = 0,
            .culprits = {{u"Navigateur"_s, 3, localDate(2024, 6, 1, 9, 5)},
                         {u"Terminal"_s, 1, localDate(2024, 6, 12, 18, 30)},
                         {u"Visionneuse"_s, 1, localDate(2024, 5, 20, 7, 45)}},
            .daysSinceLastPanic = 0};
}

// Visible items named `name` below `root`, top to bottom.
QList<QQuickItem*> visibleNamed(QQuickItem* root, const QString& name)
{
    QList<QQuickItem*> found;
    // isVisible covers the ancestors too, so a hidden branch is cut off here with everything below
    // it.
    if (!root || !root->isVisible()) return found;
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == name && child->isVisible()) found << child;
        // The search goes on below a match as well, so nested items of the same name are all
        // returned.
        found << visibleNamed(child, name);
    }
    // childItems follows the order of the item tree, not the place on screen. Sorting on scene
    // coordinates lets callers index the result as rows; items at the same height have no
    // guaranteed order between them.
    std::sort(found.begin(), found.end(), [](QQuickItem* a, QQuickItem* b) {
        return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y();
    });
    return found;
}

// True when a visible item at or below `root` shows `text`.
bool showsVisibleText(QQuickItem* root, const QString& text)
{
    if (!root || !root->isVisible()) return false;
    // The whole text must match, not a part of it. An item without a text property yields an empty
    // string, so this helper cannot be used to look for an empty text.
    if (root->property("text").toString() == text) return true;
    const auto children = root->childItems();
    return std::any_of(children.begin(), children.end(),
                       [&](QQuickItem* child) { return showsVisibleText(child, text); });
}

// Walks the accessibility tree parent first and fills both lists in step: the name and the object
// at one index belong to the same node. The depth limit of 60 ends the walk if the tree is
// unexpectedly deep or loops.
void collectAccessible(QAccessibleInterface* node, QStringList& names, QList<QObject*>& objects, int depth = 0)
{
    if (!node || depth > 60) return;
    names << node->text(QAccessible::Name);
    objects << node->object();
    for (int i = 0; i < node->childCount(); ++i) collectAccessible(node->child(i), names, objects, depth + 1);
}

// Taken in scene coordinates, so that items with different parents, such as a title and a figure,
// can be compared.
double rightEdge(const QQuickItem* item) { return item->mapToScene({item->width(), 0}).x(); }

// One window with the cards in it, fed through `records`. The QML side holds only a pointer to
// `records`, so that member is declared first and outlives the host. Fill it before calling open,
// as the tests do, to have the first frame show the data.
struct Cards {
    V5StatisticsRecords records;
    QmlHarness qml;
    std::unique_ptr<QObject> host;
    // Points at the host object itself and owns nothing; it is null until open succeeds.
    QQuickWindow* window = nullptr;

    // Returns false when the QML does not load or its root is not a window. Callers assert on it
    // and print the QML errors, because the other helpers rely on a valid window.
    bool open(bool isDark, double registerWidth = 500)
    {
        host = qml.create(
            QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Statistics/Views/StatisticsRegistersHost.qml"),
            {{"records", QVariant::fromValue<QObject*>(&records)},
             {"isDark", isDark},
             {"registerWidth", registerWidth}});
        window = qobject_cast<QQuickWindow*>(host.get());
        if (window) settle();
        return window != nullptr;
    }
    // The window goes first, while the records and the QML engine it uses still exist, whatever
    // the order of the members.
    ~Cards() { host.reset(); }
    void settle()
    {
        // Handling one event can post others, such as delayed layout, hence several rounds.
        // Grabbing the window then forces a frame, which applies pending polish, so the sizes read
        // afterwards are final.
        for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
        window->grabWindow();
    }
    QQuickItem* named(const char* name) const { return item(window, QString::fromLatin1(name)); }
    // Looks inside one card only. Names such as crashTally, culprit or summary would be ambiguous
    // over the whole window, as the card and the register share several of them.
    QQuickItem* in(const char* card, const char* name) const { return item(named(card), QString::fromLatin1(name)); }
    void picture(const std::string& name)
    {
        const QByteArray folder = qgetenv("ORVANEL_SHOTS_DIR");
        // Without the variable nothing is rendered or written, so the checks do not depend on it.
        if (folder.isEmpty()) return;
        QmlHarness::writePng(qml.render(host.get()), std::filesystem::path(folder.toStdString()) / name);
    }
};

std::string suffix(bool isDark) { return isDark ? "-dark.png" : "-light.png"; }

}  // namespace

// The parameter is the appearance, true for dark. The zone is a member so that it is already set
// when the test body builds its dates, and stays set while the view formats them.
class StatisticsRegistersView : public testing::TestWithParam<bool> {
protected:
    ScopedTimeZone zone{"Europe/Paris"};
    MotionSetting motion{true};
};

TEST_P(StatisticsRegistersView, SevenRecordsFiveInTheCardSevenRankedInTheRegister)
{
    Cards cards;
    // Kept in a local variable because the rows are compared with it further down.
    const auto records = sevenRecords();
    cards.records.showWorkload(records, 30, false, false);
    cards.records.showStability(severalCulprits());
    ASSERT_TRUE(cards.open(GetParam())) << cards.qml.errors().toStdString();

    const auto items = visibleNamed(cards.named("workloadCard"), u"workloadItem"_s);
    // The card stops at five, so its last item is Terminal, the fifth record.
    ASSERT_EQ(items.size(), 5);
    EXPECT_TRUE(showsVisibleText(cards.named("workloadCard"), u"sur 30 jours"_s));
    EXPECT_TRUE(showsVisibleText(items[0], u"Navigateur"_s));
    EXPECT_TRUE(showsVisibleText(items[0], u"1,5 Go en moyenne \u00B7 pic à 100 %"_s));
    EXPECT_TRUE(showsVisibleText(items[0], u"32 %"_s));
    EXPECT_TRUE(showsVisibleText(items[2], u"13 %"_s));  // 12.5
    EXPECT_TRUE(showsVisibleText(items[4], u"Terminal"_s));

    QQuickItem* reg = cards.named("workloadRegister");
    EXPECT_EQ(item(reg, u"summary"_s)->property("text").toString(), u"7 applications \u00B7 30 jours"_s);
    const auto rows = visibleNamed(reg, u"workloadRow"_s);
    ASSERT_EQ(rows.size(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_TRUE(showsVisibleText(rows[i], QString::number(i + 1)));
        EXPECT_TRUE(showsVisibleText(rows[i], QString::fromStdString(records[std::size_t(i)].name)));
        EXPECT_DOUBLE_EQ(rows[i]->height(), 34);
        // 34 of row height plus the gap of 12 gives the step of 46.
        if (i > 0) { EXPECT_DOUBLE_EQ(rows[i]->y() - rows[i - 1]->y(), 46) << "rows 12 apart"; }
    }
    EXPECT_TRUE(showsVisibleText(rows[1], u"820 Mo"_s));
    // 402 samples at one every 2 s are 804 s, cut down to 13 min.
    EXPECT_TRUE(showsVisibleText(rows[1], u"13 min"_s));
    cards.picture("statistics-registers-records" + suffix(GetParam()));
    expectNoWarnings(cards.qml);
}

// One state without records: the flags that produce it, then the item expected in the card and in
// the register, with their heights and texts.
struct EmptyCase {
    const char* name;
    bool isLoading, isUnreadable;
    const char* cardItem;
    double cardHeight;  // at least
    const char* registerItem;
    double registerHeight;
    const char16_t* cardText;
    const char16_t* registerText;
    const char16_t* summary;
};
// The loading item has the same name in both places, while the other two states use emptyText in
// the card and emptyState in the register. Only the empty state words them differently: the card
// gives the whole explanation, the register is checked on its title.
const EmptyCase kEmptyCases[] = {
    {"loading", true, false, "loading", 120, "loading", 160, u"Cumul des applications sur la période.",
     u"Cumul des applications sur la période.", u"aucun relevé"},
    {"empty", false, false, "emptyText", 100, "emptyState", 160,
     u"Aucun relevé d’application sur la période. Le collecteur les enregistre au fil des jours.",
     u"Aucun relevé d’application", u"aucun relevé"},
    {"unreadable", false, true, "emptyText", 100, "emptyState", 160,
     u"Relevé illisible : le collecteur n’a pas répondu.", u"Relevé illisible : le collecteur n’a pas répondu.",
     u"relevé illisible"},
};
// No time zone is set here, since these cases show no summary and so no dates.
class StatisticsRegistersEmpty : public testing::TestWithParam<std::tuple<EmptyCase, bool>> {
protected:
    MotionSetting motion{true};
};
TEST_P(StatisticsRegistersEmpty, BlockInPlaceOfTheRows)
{
    const auto& [c, isDark] = GetParam();
    Cards cards;
    cards.records.showWorkload({}, 30, c.isLoading, c.isUnreadable);
    ASSERT_TRUE(cards.open(isDark)) << cards.qml.errors().toStdString();
    QQuickItem* inCard = cards.in("workloadCard", c.cardItem);
    QQuickItem* inRegister = cards.in("workloadRegister", c.registerItem);
    ASSERT_TRUE(inCard && inRegister);
    EXPECT_TRUE(inCard->isVisible());
    EXPECT_TRUE(inRegister->isVisible());
    EXPECT_GE(inCard->height(), c.cardHeight);
    EXPECT_GE(inRegister->height(), c.registerHeight);
    // The loading blocks have a fixed height, so equality is required. The text blocks may grow
    // when their sentence wraps, and are only held to the minimum above.
    if (c.isLoading) {
        EXPECT_DOUBLE_EQ(inCard->height(), c.cardHeight);
        EXPECT_DOUBLE_EQ(inRegister->height(), c.registerHeight);
    }
    EXPECT_TRUE(showsVisibleText(inCard, QString::fromUtf16(c.cardText)));
    EXPECT_TRUE(showsVisibleText(inRegister, QString::fromUtf16(c.registerText)));
    EXPECT_EQ(cards.in("workloadRegister", "summary")->property("text").toString(), QString::fromUtf16(c.summary));
    // The column titles go away with the rows, but the summary line stays and names the state.
    EXPECT_FALSE(cards.in("workloadRegister", "registerHeader")->isVisible());
    EXPECT_TRUE(visibleNamed(cards.named("workloadCard"), u"workloadItem"_s).isEmpty());
    cards.picture(std::string("statistics-registers-") + c.name + suffix(isDark));
    expectNoWarnings(cards.qml);
}
// Three states times two appearances make six tests, named like loading_dark. The underscore is
// needed because GoogleTest accepts no hyphen in a test name, unlike the picture files.
INSTANTIATE_TEST_SUITE_P(States, StatisticsRegistersEmpty,
                         testing::Combine(testing::ValuesIn(kEmptyCases), testing::Bool()), [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_dark" : "_light");
                         });

TEST_P(StatisticsRegistersView, LongAndMarkupNamesStayPlainAndKeepTheFiguresUnderTheirTitles)
{
    Cards cards;
    const std::string longName = "Outil de synchronisation des photothèques partagées avec les appareils voisins";
    // The second record has markup and an ampersand in its name, which a text item left on
    // automatic format could interpret.
    cards.records.showWorkload({{longName, 40, 2 * kMiB, 80, 12}, {"<b>Gras</b> & <i>co</i>", 3, 4096, 9, 5}}, 7, false,
                               false);
    cards.records.showStability(
        CrashReportReader::Summary{.windowDays = 30,
                                   .crashCount = 1,
                                   .culprits = {{QString::fromStdString(longName), 1, localDate(2024, 6, 3, 8)}}});
    ASSERT_TRUE(cards.open(GetParam(), 460)) << cards.qml.errors().toStdString();

    const auto rows = visibleNamed(cards.named("workloadRegister"), u"workloadRow"_s);
    ASSERT_EQ(rows.size(), 2);
    QQuickItem* header = cards.in("workloadRegister", "registerHeader");
    // In the order of the figure items, so title i belongs to figure i.
    const char16_t* titles[] = {u"Moyenne", u"Pic", u"Mémoire", u"Relevés"};
    for (const auto& row : rows)
        for (int i = 0; i < 4; ++i) {
            QQuickItem* title = textItem(header, QString::fromUtf16(titles[i]));
            QQuickItem* figure = item(row, u"figure"_s + QString::number(i));
            ASSERT_TRUE(title && figure);
            // Equal right edges and equal widths together mean that title and figure fill the same
            // column, however long the name beside them is.
            EXPECT_DOUBLE_EQ(rightEdge(figure), rightEdge(title)) << i;
            EXPECT_DOUBLE_EQ(figure->width(), title->width()) << i;
        }
    QQuickItem* longInRegister = item(rows[0], u"name"_s);
    EXPECT_TRUE(longInRegister->property("truncated").toBool());
    // A single line shows that the name was elided; wrapping it would change the row height and
    // upset the rows' regular spacing.
    EXPECT_EQ(longInRegister->property("lineCount").toInt(), 1);
    QQuickItem* longInCard = visibleNamed(cards.named("workloadCard"), u"name"_s).at(0);
    EXPECT_TRUE(longInCard->property("truncated").toBool());
    EXPECT_EQ(longInCard->property("lineCount").toInt(), 1);

    // The markup is drawn as its characters: as wide as the plain text, tags included.
    QQuickItem* markup = item(rows[1], u"name"_s);
    // Measured with the item's own font, otherwise size or weight would falsify the comparison.
    const QFontMetricsF metrics(markup->property("font").value<QFont>());
    // The implicit width is what the text would need without the column's limit. Interpreted tags
    // would vanish and make it clearly narrower; the 1.5 only absorbs differences in text
    // measurement.
    EXPECT_NEAR(markup->property("implicitWidth").toDouble(), metrics.horizontalAdvance(u"<b>Gras</b> & <i>co</i>"_s),
                1.5);
    QQuickItem* culprit = item(visibleNamed(cards.named("incidentRegister"), u"culpritRow"_s).at(0), u"app"_s);
    EXPECT_TRUE(culprit->property("truncated").toBool());
    EXPECT_TRUE(item(cards.named("crashCard"), u"app"_s)->property("truncated").toBool());
    cards.picture("statistics-registers-long-names" + suffix(GetParam()));
    expectNoWarnings(cards.qml);
}

TEST_P(StatisticsRegistersView, NarrowRegisterShrinksOnlyTheNameColumn)
{
    // Looking up a double key is exact here, because the same whole numbers are used to store and
    // to read.
    std::map<double, std::pair<double, std::vector<double>>> measured;  // width: name column, figure widths
    for (double width : {640.0, 420.0}) {
        // A fresh window for each width, so the second measurement owes nothing to a resize of the
        // first.
        Cards cards;
        cards.records.showWorkload(sevenRecords(), 30, false, false);
        ASSERT_TRUE(cards.open(GetParam(), width)) << cards.qml.errors().toStdString();
        QQuickItem* row = visibleNamed(cards.named("workloadRegister"), u"workloadRow"_s).at(0);
        std::vector<double> figures;
        for (int i = 0; i < 4; ++i) {
            QQuickItem* figure = item(row, u"figure"_s + QString::number(i));
            figures.push_back(figure->width());
            // The last column ends 8 points before the row's trailing edge, the others 8 points apart.
            if (i == 3) { EXPECT_DOUBLE_EQ(rightEdge(figure), rightEdge(row) - 8); }
        }
        measured[width] = {item(row, u"application"_s)->width(), figures};
        if (width == 420) cards.picture("statistics-registers-narrow" + suffix(GetParam()));
        expectNoWarnings(cards.qml);
    }
    // 640 - 420 = 220: the name column absorbs the whole difference, and the next two checks show
    // that the figures gave up nothing.
    EXPECT_DOUBLE_EQ(measured[640].first - measured[420].first, 220);
    EXPECT_EQ(measured[640].second, measured[420].second);
    EXPECT_EQ(measured[420].second, (std::vector<double>{72, 56, 82, 72}));
}

TEST_P(StatisticsRegistersView, CrashCardShowsTheFirstCulpritAndTheRegisterEveryOne)
{
    Cards cards;
    cards.records.showWorkload(sevenRecords(), 30, false, false);
    cards.records.showStability(severalCulprits());
    ASSERT_TRUE(cards.open(GetParam())) << cards.qml.errors().toStdString();
    const bool isDark = GetParam();

    for (const char* card : {"crashCard", "incidentRegister"}) {
        QQuickItem* crash = cards.in(card, "crashTally");
        QQuickItem* hang = cards.in(card, "hangTally");
        ASSERT_TRUE(crash && hang);
        EXPECT_TRUE(crash->isVisible());
        // The expected ink comes from the same function the text tests check, resolved for the
        // appearance. Five crashes give the warning ink and zero hangs the ok ink, in both places.
        EXPECT_EQ(item(crash, u"value"_s)->property("color").value<QColor>(),
                  V5StatisticsRegisters::tallyColour(V5Status::warning).resolved(isDark));
        EXPECT_EQ(item(hang, u"value"_s)->property("color").value<QColor>(),
                  V5StatisticsRegisters::tallyColour(V5Status::ok).resolved(isDark));
        EXPECT_TRUE(showsVisibleText(crash, u"5"_s));
        EXPECT_TRUE(showsVisibleText(hang, u"blocages"_s));
    }
    QQuickItem* first = cards.in("crashCard", "culprit");
    ASSERT_TRUE(first->isVisible());
    EXPECT_TRUE(showsVisibleText(first, u"Navigateur"_s));
    EXPECT_TRUE(showsVisibleText(first, u"3\u00D7"_s));
    // Searched in the crash card alone, since Terminal is also an application of the workload card
    // and a row of the incident register.
    EXPECT_FALSE(showsVisibleText(cards.named("crashCard"), u"Terminal"_s));

    QQuickItem* reg = cards.named("incidentRegister");
    EXPECT_EQ(item(reg, u"window"_s)->property("text").toString(), u"fenêtre de 30 jours"_s);
    EXPECT_TRUE(showsVisibleText(reg, u"Applications en cause"_s));
    const auto rows = visibleNamed(reg, u"culpritRow"_s);
    // The rows keep the order of the summary, so Terminal comes second.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(showsVisibleText(rows[0], u"dernier le 1er juin, 09:05"_s));
    EXPECT_TRUE(showsVisibleText(rows[1], u"Terminal"_s));
    EXPECT_TRUE(showsVisibleText(rows[1], u"dernier le 12 juin, 18:30"_s));
    EXPECT_TRUE(showsVisibleText(rows[2], u"1\u00D7"_s));
    EXPECT_TRUE(showsVisibleText(reg, u"Dernier redémarrage forcé de l’ordinateur il y a 0 jours."_s));
    // The sentence for an empty list exists in the tree at all times and is only hidden, which is
    // why it can be looked up here.
    EXPECT_FALSE(item(reg, u"noCulprit"_s)->isVisible());
    cards.picture("statistics-registers-culprits" + suffix(GetParam()));
    expectNoWarnings(cards.qml);
}

TEST_P(StatisticsRegistersView, NoSummaryShowsNoCount)
{
    Cards cards;
    cards.records.showWorkload(sevenRecords(), 30, false, false);
    // No summary at all, which differs from a summary with zero crashes: the reports could not be
    // read, so nothing may be claimed about them.
    cards.records.showStability(std::nullopt);
    ASSERT_TRUE(cards.open(GetParam())) << cards.qml.errors().toStdString();
    QQuickItem* crash = cards.named("crashCard");
    EXPECT_TRUE(showsVisibleText(crash, u"Rapports illisibles"_s));
    EXPECT_TRUE(showsVisibleText(crash, u"Pourquoi rien ici"_s));
    QQuickItem* reg = cards.named("incidentRegister");
    EXPECT_FALSE(item(reg, u"window"_s)->isVisible());
    EXPECT_TRUE(item(reg, u"emptyState"_s)->isVisible());
    EXPECT_GE(item(reg, u"emptyState"_s)->height(), 140);
    EXPECT_TRUE(showsVisibleText(reg, u"Rapports illisibles"_s));
    // Neither view may suggest a clean record: no tally, no zero and no sentence about the absence
    // of restarts. The text match is exact, so "0" here means the figure standing alone.
    for (QQuickItem* card : {crash, reg}) {
        EXPECT_FALSE(item(card, u"counts"_s)->isVisible());
        EXPECT_FALSE(showsVisibleText(card, u"plantages"_s));
        EXPECT_FALSE(showsVisibleText(card, u"0"_s));
        EXPECT_FALSE(showsVisibleText(card, u"Aucun redémarrage forcé dans l’historique lisible."_s));
    }
    cards.picture("statistics-registers-unreadable-reports" + suffix(GetParam()));
    expectNoWarnings(cards.qml);
}

// Runs the tests of this fixture once in light and once in dark; the empty states have their own
// instantiation above.
INSTANTIATE_TEST_SUITE_P(Appearances, StatisticsRegistersView, testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "dark" : "light"); });

TEST(StatisticsRegistersAccess, RowsReadAsOneLabelAndTheHeaderIsNeverReached)
{
    ScopedTimeZone zone("Europe/Paris");
    MotionSetting motion(true);
    Cards cards;
    cards.records.showWorkload(sevenRecords(), 30, false, false);
    // A readable summary without incidents, so the tallies must be announced as zeros rather than
    // left out.
    cards.records.showStability(CrashReportReader::Summary{.windowDays = 30});
    ASSERT_TRUE(cards.open(false)) << cards.qml.errors().toStdString();
    QStringList names;
    QList<QObject*> objects;
    collectAccessible(QAccessible::queryAccessibleInterface(cards.window), names, objects);
    // 31.6 rounds to 32 %, and 812 samples are 1624 s, cut down to 27 min.
    EXPECT_TRUE(names.contains(u"Navigateur, 32 % en moyenne, pic à 100 %, 1,5 Go de mémoire, 27 min en tête"_s));
    EXPECT_TRUE(names.contains(u"Navigateur, 1,5 Go en moyenne \u00B7 pic à 100 %, 32 %"_s)) << "the card item";
    // List membership compares whole entries, so "Navigateur" alone is not found inside the longer
    // labels. A hit would mean that a title or a figure is read a second time on its own.
    for (const QString& text : {u"Application"_s, u"Moyenne"_s, u"Pic"_s, u"Mémoire"_s, u"Relevés"_s, u"Navigateur"_s,
                                u"27 min"_s, u"820 Mo"_s})
        EXPECT_FALSE(names.contains(text)) << text.toStdString();
    EXPECT_TRUE(names.contains(u"0 plantages"_s));
    EXPECT_TRUE(names.contains(u"0 blocages"_s));
    EXPECT_FALSE(names.contains(u"plantages"_s));
    QQuickItem* header = cards.in("workloadRegister", "registerHeader");
    // The header has to be visible first; a hidden one would be absent from the accessibility tree
    // for the wrong reason.
    ASSERT_TRUE(header && header->isVisible());
    EXPECT_FALSE(objects.contains(header));
    for (QQuickItem* title : header->childItems()) EXPECT_FALSE(objects.contains(title));
    for (QQuickItem* row : visibleNamed(cards.named("workloadRegister"), u"workloadRow"_s)) {
        // Stops the test if the row is missing, before its interface is queried and dereferenced.
        ASSERT_TRUE(objects.contains(row));
        EXPECT_EQ(QAccessible::queryAccessibleInterface(row)->childCount(), 0) << "no column text of its own";
    }
    // 0 crashes: no culprit in the card, the register's sentence instead of its list.
    EXPECT_FALSE(cards.in("crashCard", "culprit")->isVisible());
    EXPECT_TRUE(cards.in("incidentRegister", "noCulprit")->isVisible());
    EXPECT_TRUE(
        showsVisibleText(cards.named("incidentRegister"), u"Aucun redémarrage forcé dans l’historique lisible."_s));
    expectNoWarnings(cards.qml);
}

TEST(StatisticsRegistersDisclosure, ExplanationOpensFromItsClosedRow)
{
    ScopedTimeZone zone("Europe/Paris");
    MotionSetting motion(true);
    // Both forms of the crash card have a disclosure, under different item names: the sources when
    // there is a summary, the reason for the blank when there is none.
    for (const bool hasSummary : {true, false}) {
        Cards cards;
        cards.records.showWorkload({}, 30, false, false);
        cards.records.showStability(hasSummary ? std::optional(severalCulprits()) : std::nullopt);
        ASSERT_TRUE(cards.open(false)) << cards.qml.errors().toStdString();
        QQuickItem* disclosure = cards.in("crashCard", hasSummary ? "sources" : "whyNothing");
        ASSERT_TRUE(disclosure && disclosure->isVisible());
        const QString note =
            hasSummary ? V5StatisticsRegisters::crashExplanation(severalCulprits())
                       : u"Les rapports d’incident de cet ordinateur ne sont pas lisibles par Orvanel. Plutôt "
                         u"qu’un zéro rassurant mais faux, la carte ne montre rien."_s;
        // A closed note may well exist as an item; the helper ignores hidden ones, so this checks
        // what the user sees.
        EXPECT_FALSE(showsVisibleText(cards.named("crashCard"), note)) << "closed at first";
        const double closedHeight = cards.named("crashCard")->height();
        // A real click in the middle of the row, so the input handling is tested along with the
        // content. The card must settle before its new height is read.
        QTest::mouseClick(cards.window, Qt::LeftButton, {}, centreOf(item(disclosure, u"toggleRow"_s)));
        cards.settle();
        EXPECT_TRUE(showsVisibleText(cards.named("crashCard"), note));
        EXPECT_GT(cards.named("crashCard")->height(), closedHeight) << "the card grows with its note";
        if (hasSummary) cards.picture("statistics-registers-explanation-open-light.png");
        expectNoWarnings(cards.qml);
    }
}

// The page itself: the slots hold the cards, over the model's own top processes and stability.
TEST(StatisticsRegistersPage, CardsReadTheModelThroughTheAgentAndTheReportFolder)
{
    MotionSetting motion(true);
    StatisticsFixture fixture;
    // Declared before the model, so the folder is still there for as long as the model may read
    // it.
    QTemporaryDir dumps;
    // Three crashes of the browser and one of the terminal inside the window, dated by their names.
    const auto dump = [&](const char* comm, Date at) {
        // Follows the naming of systemd-coredump: command, user, boot, process, then the time in
        // microseconds. Only command and time vary here, so two dumps of one program need
        // different times or they would share a file.
        const std::string name = std::string("core.") + comm + ".1000.0123456789abcdef0123456789abcdef.4242." +
                                 std::to_string(static_cast<long long>(at.toUnix() * 1e6)) + ".zst";
        std::ofstream(dumps.filePath(QString::fromStdString(name)).toStdString()) << "x";
    };
    for (int day : {3, 5, 9}) dump("navigateur", localDate(2024, 6, day, 10));
    dump("terminal", localDate(2024, 6, 14, 22, 15));
    // The model gets the temporary folder as its only report source and a volume reader that
    // returns nothing, so neither the machine's own crashes nor its disk space reach the page.
    StatisticsViewModel model(
        fixture.client, fixture.clock,
        {.reportFolders = {{dumps.path().toStdString(), CrashReportReader::ReportFolder::Layout::coredump}},
         .readVolume = [] { return std::optional<HostFacts::VolumeSpace>(); }});
    ASSERT_TRUE(fixture.connectAgent());
    // The replies are set before the page exists, because the page asks for them as soon as it
    // starts.
    fixture.service.setBytesReply(AgentSelector::topProcesses, *StrictJson::encode(sevenRecords()));
    fixture.service.setBytesReply(
        AgentSelector::metricsAggregate,
        *StrictJson::encode(std::vector{aggregateBefore(fixture.today, 1, {.scoreAvg = 80})}));

    // The shell settings get their own temporary folder, so turning on expert mode below does not
    // depend on settings left by another run.
    QTemporaryDir shellFolder;
    Defaults shellDefaults{Defaults::kStandardSuite, shellFolder.path().toStdString()};
    V5ShellState shell{V5Destination::statistics, shellDefaults};
    QmlHarness qml;
    auto host =
        qml.create(QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Statistics/Views/StatisticsHost.qml"),
                   {{"statistics", QVariant::fromValue<QObject*>(&model)},
                    {"connection", QVariant::fromValue<QObject*>(&fixture.client)},
                    {"shell", QVariant::fromValue<QObject*>(&shell)},
                    {"defaults", QVariant::fromValue<QObject*>(&fixture.defaults)}});
    auto* window = qobject_cast<QQuickWindow*>(host.get());
    ASSERT_TRUE(window) << qml.errors().toStdString();
    window->resize(1100, 1400);
    // The page's start task loads the history, the top processes and the reports.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.topProcesses().size() == 7 && model.stability(); }, 10000));
    for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();

    const auto items = visibleNamed(item(window, u"workloadCard"_s), u"workloadItem"_s);
    EXPECT_EQ(items.size(), 5);
    QQuickItem* crash = item(window, u"crashCard"_s);
    ASSERT_TRUE(crash);
    // Three dumps of navigateur and one of terminal make 4 crashes, with navigateur as the most
    // frequent culprit.
    EXPECT_TRUE(showsVisibleText(item(crash, u"crashTally"_s), u"4"_s));
    EXPECT_TRUE(showsVisibleText(item(crash, u"culprit"_s), u"navigateur"_s));

    // The registers are looked up only after expert mode is on; the cards above were checked
    // without it.
    shell.setExpertMode(true);
    for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
    // processEvents leaves deferred deletions pending when called outside an event loop.
    // Delivering them here removes the items that the mode change discarded, so they cannot be
    // found or counted below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(visibleNamed(item(window, u"workloadRegister"_s), u"workloadRow"_s).size(), 7);
    EXPECT_EQ(item(item(window, u"workloadRegister"_s), u"summary"_s)->property("text").toString(),
              u"7 applications \u00B7 7 jours"_s);
    const auto culprits = visibleNamed(item(window, u"incidentRegister"_s), u"culpritRow"_s);
    // The four files are grouped by program into two rows, and the single terminal crash comes
    // last with the hour taken from its file name.
    ASSERT_EQ(culprits.size(), 2);
    EXPECT_TRUE(showsVisibleText(culprits[1], u"dernier le 14 juin, 22:15"_s));
    if (const QByteArray folder = qgetenv("ORVANEL_SHOTS_DIR"); !folder.isEmpty())
        QmlHarness::writePng(qml.render(host.get()),
                             std::filesystem::path(folder.toStdString()) / "statistics-registers-page-complete.png");
    expectNoWarnings(qml);
    // Closes the page while the model, the shell and the fixture it points to are still alive;
    // `window` must not be used after this.
    host.reset();
}
