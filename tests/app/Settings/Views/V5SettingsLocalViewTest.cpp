// The local data card on the offscreen window, light and dark, beside the alerts card and below it: the proof
// with its ledger sentence, the retention picker, the permissions' summary row, the engine block in each standing
// and its sheet. Pictures for review go to ORVANEL_SHOTS_DIR when set.

#include "V5SettingsPageFixture.h"

#include <QAccessible>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace V5ControlTest;
using namespace SettingsViewTest;
using Kind = AIEngineState::Kind;

namespace {

// Runs once per theme, false for light and true for dark; both widths are tried inside each run.
class V5SettingsLocalCardView : public testing::TestWithParam<bool> {};

TEST_P(V5SettingsLocalCardView, BesideTheAlertsCardAndBelowIt)
{
    MotionSetting motion(true);
    for (const int width : {1280, 800}) {
        SCOPED_TRACE(width);
        SettingsPageFixture view(NotificationSystemStatus::authorized);
        // Set before the page opens. With no connection counted and nothing added to the ledger,
        // the proof must read 0 and its sentence must say that nothing left the computer.
        view.connections = 0;
        QQuickWindow* window = view.open("SettingsHost.qml", {{"systemDark", GetParam()}}, {width, 1400});
        ASSERT_TRUE(window) << view.qml.errors().toStdString();
        QQuickItem* card = view.named(u"engineBlock"_s);
        ASSERT_TRUE(card);
        QQuickItem* content = window->contentItem();
        // The 30 days come from an untouched store, and the two granted accesses depend on the
        // authorized status given to the fixture above.
        for (const QString& text :
             {u"SUR CET ORDINATEUR"_s, u"L’IA ne sort jamais d’ici"_s, u"0"_s, u"donnée personnelle envoyée"_s,
              u"Rien n’est sorti de cet ordinateur."_s, u"Les relevés et les conversations, eux, ne sortent jamais."_s,
              u"Historique local"_s, u"Les mesures plus anciennes sont effacées de cet ordinateur"_s, u"30 jours"_s,
              u"2 accès accordés"_s, u"MOTEUR DE RÉPONSES"_s, u"Qwen3-4B · processeur · aucun serveur"_s,
              u"pas encore téléchargé"_s})
            EXPECT_TRUE(visibleText(content, text)) << text.toStdString();
        // One tile stands for the alerts card and the proof row for the local one. They sit in
        // different parents, so their corners are mapped to the scene before being compared.
        QQuickItem* alerts = view.named(u"channel_critical"_s);
        QQuickItem* proof = view.named(u"proofRow"_s);
        ASSERT_TRUE(alerts && proof);
        const QPointF alertsAt = alerts->mapToScene({0, 0});
        const QPointF proofAt = proof->mapToScene({0, 0});
        // At 1280 the proof must start to the right of the tile's right edge; at 800 it must start
        // under the tile's bottom edge. Moving the layout's breakpoint across either width would
        // break this.
        if (width == 1280) {
            EXPECT_GT(proofAt.x(), alertsAt.x() + alerts->width());  // beside
        } else {
            EXPECT_GT(proofAt.y(), alertsAt.y() + alerts->height());  // below
        }
        view.picture("reglages-local-" + std::to_string(width) + (GetParam() ? "-dark" : "-light") + ".png");
        expectNoWarnings(view.qml);
    }
}

INSTANTIATE_TEST_SUITE_P(LightAndDark, V5SettingsLocalCardView, testing::Bool());

// A narrow card (beside the alerts card in a window of default size) puts the picker and the button below their
// sentences rather than breaking the sentences inside their words.
TEST(V5SettingsLocalCard, SentencesKeepAReadableWidthBesideTheirControls)
{
    for (const int width : {1280, 940, 800}) {
        SCOPED_TRACE(width);
        SettingsPageFixture view(NotificationSystemStatus::authorized);
        ASSERT_TRUE(view.open("SettingsHost.qml", {}, {width, 1400})) << view.qml.errors().toStdString();
        // Each pair is a block of sentences and the control that belongs to it; both must hold at
        // all three widths.
        for (const auto& [textsName, controlName] : {std::pair{u"retentionTexts"_s, u"retentionPicker"_s},
                                                     std::pair{u"permissionsTexts"_s, u"manageAccess"_s}}) {
            SCOPED_TRACE(textsName.toStdString());
            QQuickItem* texts = view.named(textsName);
            QQuickItem* control = view.named(controlName);
            ASSERT_TRUE(texts && control);
            // The floor for a readable column: a control that squeezes its sentences under 160 px
            // has to move below them instead.
            EXPECT_GE(texts->width(), 160);
            // Uses the implicit height, which is what the wrapped text needs, so text spilling out
            // of a too short item still counts as overlapping the control. Edges that merely touch
            // do not count as an intersection.
            const QRectF textsRect = texts->mapRectToScene({0, 0, texts->width(), texts->implicitHeight()});
            const QRectF controlRect = control->mapRectToScene({0, 0, control->width(), control->height()});
            EXPECT_FALSE(textsRect.intersects(controlRect));
        }
        expectNoWarnings(view.qml);
    }
}

TEST(V5SettingsLocalCard, ALongLedgerSentenceWrapsWhileTheFigureKeepsOneLine)
{
    SettingsPageFixture view;
    // The figure follows this count and not the number of ledger entries: 12 connections against
    // three entries makes a mix-up visible.
    view.connections = 12;
    // Long purposes are used so that the sentence built from the ledger cannot fit on one line;
    // the number at the end keeps the three entries distinct.
    for (int i = 0; i < 3; ++i)
        view.ledger.ajouter("Téléchargement du modèle de langue depuis le dépôt public numéro " + std::to_string(i),
                            "huggingface.co", true);
    ASSERT_TRUE(view.open("SettingsHost.qml", {}, {1280, 1400})) << view.qml.errors().toStdString();
    QQuickItem* figure = view.named(u"proofValue"_s);
    QQuickItem* sentence = view.named(u"ledgerSentence"_s);
    ASSERT_TRUE(figure && sentence);
    // The figure may not read 12 as soon as the page opens, so its text is awaited before its
    // lines are counted.
    EXPECT_TRUE(QTest::qWaitFor([&] { return figure->property("text").toString() == u"12"_s; }, 5000));
    EXPECT_EQ(figure->property("lineCount").toInt(), 1);
    EXPECT_GT(sentence->property("lineCount").toInt(), 1) << sentence->property("text").toString().toStdString();
    // The permissions row serves as the card's right limit: the sentence has to wrap before
    // passing that row's right edge, measured in scene coordinates.
    EXPECT_LE(sentence->mapToScene({sentence->width(), 0}).x(),
              view.named(u"permissionsSummary"_s)->mapToScene({view.named(u"permissionsSummary"_s)->width(), 0}).x());
    expectNoWarnings(view.qml);
}

// Each standing of the engine: the badge, the bar only while downloading, the detail as plain text.
class V5SettingsEngineBlockView : public testing::TestWithParam<bool> {};

TEST_P(V5SettingsEngineBlockView, EachStanding)
{
    MotionSetting motion(true);
    // badge and bar are the expected display for the state; name labels the trace and the picture.
    struct Case {
        const char* name;
        AIEngineState state;
        QString badge;
        bool bar;
    };
    AIEngineState downloading{.kind = Kind::downloading, .progress = 0.42};
    // The tags are deliberate: they let the test check that an error's text is kept as written and
    // not treated as markup.
    AIEngineState error{.kind = Kind::error, .text = u"Le dépôt a répondu <b>503</b>."_s};
    for (const Case& c : {Case{"downloading", downloading, u"téléchargement"_s, true},
                          Case{"checking", {.kind = Kind::checkingSetup}, u"vérification"_s, false},
                          Case{"ready", {.kind = Kind::ready}, u"actif"_s, false},
                          Case{"paused", {.kind = Kind::paused}, u"en pause"_s, false},
                          Case{"missing", error, u"indisponible"_s, false}}) {
        SCOPED_TRACE(c.name);
        SettingsPageFixture view;
        // State and size are set before the page opens, so its first display already uses them.
        view.engine.setState(c.state);
        // A size is given for the ready state alone; the others get nullopt, as for a model that
        // is not on the disk.
        view.modelBytes = c.state.kind == Kind::ready ? std::optional<std::int64_t>(2'400'000'000) : std::nullopt;
        ASSERT_TRUE(view.open("SettingsHost.qml", {{"systemDark", GetParam()}}, {1280, 1400}))
            << view.qml.errors().toStdString();
        QQuickItem* block = view.named(u"engineBlock"_s);
        ASSERT_TRUE(block);
        EXPECT_EQ(item(block, u"engineBadge"_s)->property("text").toString(), c.badge);
        QQuickItem* bar = item(block, u"engineProgress"_s);
        // The bar is found in every standing and merely hidden outside the download, so visibility
        // is what gets compared.
        EXPECT_EQ(bar->isVisible(), c.bar);
        if (c.bar) { EXPECT_DOUBLE_EQ(bar->property("fraction").toDouble(), 0.42); }
        QQuickItem* detail = item(block, u"engineDetail"_s);
        // The text property returns the raw string whatever the format, so finding the tags in it
        // would not prove they are shown literally. The plain text format does.
        EXPECT_EQ(detail->property("textFormat").toInt(), Qt::PlainText);
        if (c.state.kind == Kind::ready) {
            // The size is counted in decimal gigabytes with a French comma: 2,400,000,000 bytes
            // divided by 10^9 gives 2,4, where dividing by 1024^3 would give about 2,2. It may
            // arrive after the page opens, hence the wait.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return item(block, u"sizeValue"_s)->property("text").toString() == u"2,4"_s; }, 5000));
            EXPECT_TRUE(visibleText(block, u"Go sur cet ordinateur"_s));
            EXPECT_EQ(detail->property("text").toString(), u"Tout est calculé ici"_s);
        }
        if (c.state.kind == Kind::error) { EXPECT_TRUE(detail->property("text").toString().contains(u"<b>503</b>"_s)); }
        view.picture(std::string("reglages-moteur-") + c.name + (GetParam() ? "-dark" : "-light") + ".png");
        expectNoWarnings(view.qml);
    }
}

INSTANTIATE_TEST_SUITE_P(LightAndDark, V5SettingsEngineBlockView, testing::Bool());

TEST(V5SettingsLocalCard, DetailsAndManageOpenTheirSheetsAndCloseCloses)
{
    SettingsPageFixture view;
    ASSERT_TRUE(view.open("SettingsHost.qml", {}, {1280, 1400})) << view.qml.errors().toStdString();
    // The page's own state object: its flags tell which sheet was asked for, apart from what is
    // already drawn.
    V5SettingsContent* state = view.named(u"page"_s)->property("pageState").value<V5SettingsContent*>();
    ASSERT_TRUE(state);

    view.click(view.named(u"engineDetails"_s), {5, 5});
    EXPECT_TRUE(state->showingEngineDetails());
    QQuickItem* close = view.named(u"closeEngine"_s);
    ASSERT_TRUE(close);
    // The flag is set by the click, but the sheet may appear later. Its close button has to be
    // visible before it can take a click.
    EXPECT_TRUE(QTest::qWaitFor([&] { return close->isVisible(); }, 2000));
    // The sheet's text may sit outside the content item's tree, so the sentence is also searched
    // from the window object; finding it by either route is enough.
    EXPECT_TRUE(
        visibleText(view.quick()->contentItem(), u"Les réponses n’utilisent que les relevés de cet ordinateur."_s) ||
        QmlHarness::showsText(view.window.get(), u"Les réponses n’utilisent que les relevés de cet ordinateur."_s));
    view.click(close, {5, 5});
    EXPECT_FALSE(state->showingEngineDetails());

    // The engine sheet is closed by now, so this click reaches the page, and the second flag is
    // checked on its own.
    view.click(view.named(u"manageAccess"_s), {5, 5});
    EXPECT_TRUE(state->showingPermissions());
    QQuickItem* closePermissions = view.named(u"closePermissions"_s);
    ASSERT_TRUE(closePermissions);
    EXPECT_TRUE(QTest::qWaitFor([&] { return closePermissions->isVisible(); }, 2000));
    view.click(closePermissions, {5, 5});
    EXPECT_FALSE(state->showingPermissions());
    expectNoWarnings(view.qml);
}

TEST(V5SettingsLocalCard, ThePickerShowsTheStoredChoiceAndChoosingSevenDaysStoresZero)
{
    SettingsPageFixture view;
    ASSERT_TRUE(view.open("SettingsHost.qml", {}, {1280, 1400})) << view.qml.errors().toStdString();
    QQuickItem* picker = view.named(u"retentionPicker"_s);
    ASSERT_TRUE(picker);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(picker)->text(QAccessible::Name), u"Durée de conservation"_s);
    // Index 1 is the 30 days entry, the default while nothing has been stored.
    EXPECT_EQ(picker->property("currentIndex").toInt(), 1);

    // Written straight to the store: 5 matches no entry, so the picker must select nothing (-1)
    // and not fall back to a neighbour. It also means that the 0 read at the end has to come from
    // the click.
    view.defaults.setWholeNumber("orvanel.historyRange", 5);
    view.settle();
    EXPECT_EQ(picker->property("currentIndex").toInt(), -1);

    view.click(picker, {picker->width() / 2, picker->height() / 2});
    QQuickItem* seven = nullptr;
    // Opening the list may take a moment, so the entry is searched again on each try and the last
    // one found is kept. The picker's own chosenText can carry the same words; clicking that would
    // not choose an entry, so it is excluded.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            seven = textItem(view.quick()->contentItem(), u"7 jours"_s);
            return seven && seven->isVisible() && seven != item(picker, u"chosenText"_s);
        },
        3000));
    view.click(seven, {seven->width() / 2, seven->height() / 2});
    // What is stored is the entry's position and not its number of days: 7 jours comes first, so
    // it is written as 0 and the picker then shows index 0.
    EXPECT_EQ(view.defaults.wholeNumberValue("orvanel.historyRange"), 0);
    EXPECT_EQ(picker->property("currentIndex").toInt(), 0);
    expectNoWarnings(view.qml);
}

}  // namespace
