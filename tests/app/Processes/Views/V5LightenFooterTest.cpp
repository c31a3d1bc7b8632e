/*
 * Runs the lighten footer's free functions on hand-built phases, selection counts and close
 * reports, and compares what comes back: buttons, key acts, the phase to go back to, and the
 * report's headline, cards and rows. Nothing is drawn and no process is touched, so each
 * expectation depends on its arguments alone. Most tests loop over a table and stream the phase's
 * name, so that a failure tells which row broke. Sizes and the mixed headline are taken from
 * V5LightenPresentation rather than spelled out, which leaves their formatting to that module's
 * own tests.
 */
#include "Processes/Views/V5LightenFooter.h"
#include "Processes/Views/V5LightenPresentation.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {
using Kind = V5LightenPhase::Kind;
using V5LightenFooter::Act;

// Keeps the order of the buttons, so comparing the lists checks position as well as words. Role,
// accent and enabled state are lost here and need checks of their own.
QStringList labels(const std::vector<V5LightenFooter::Button>& buttons)
{
    QStringList result;
    for (const V5LightenFooter::Button& b : buttons) result << b.label;
    return result;
}
}  // namespace

TEST(LightenFooter, ButtonsOfEachPhase)
{
    // The phase and the number ticked go in; the labels are expected in the order buttons()
    // returns them.
    struct Case {
        V5LightenPhase phase;
        std::size_t selected;
        QStringList labels;
    };
    // The count shows in the words of the results phase alone: 0 gives the general label, 1 the
    // singular with its figure, 3 the plural. While closing, 2 ticked programs still leave the
    // single cancel button.
    for (const Case& c : std::vector<Case>{
             {V5LightenPhase::of(Kind::idle), 0, {u"Annuler"_s}},
             {V5LightenPhase::scanning(V5LightenStep::observation), 0, {u"Annuler"_s}},
             {V5LightenPhase::of(Kind::closing), 2, {u"Annuler"_s}},
             {V5LightenPhase::of(Kind::results), 0, {u"Fermer la fenêtre"_s, u"Fermer la sélection"_s}},
             {V5LightenPhase::of(Kind::results), 1, {u"Fermer la fenêtre"_s, u"Fermer 1 programme"_s}},
             {V5LightenPhase::of(Kind::results), 3, {u"Fermer la fenêtre"_s, u"Fermer 3 programmes"_s}},
             {V5LightenPhase::of(Kind::confirming), 3, {u"Revenir"_s, u"Fermer maintenant"_s}},
             {V5LightenPhase::of(Kind::report), 3, {u"Terminé"_s}},
         })
        EXPECT_EQ(labels(V5LightenFooter::buttons(c.phase, c.selected)), c.labels)
            << toString(c.phase.kind).toStdString();

    // With nothing ticked the closing button stays in place at index 1, still primary, but
    // disabled, so the footer keeps two buttons whatever the count.
    const auto results = V5LightenFooter::buttons(V5LightenPhase::of(Kind::results), 0);
    EXPECT_FALSE(results[1].isEnabled);
    EXPECT_EQ(results[1].role, V5LightenFooter::Role::primary);
    EXPECT_EQ(results[1].accent, V5LightenFooter::Accent::flow);
    // The button at index 1 is now the one that really closes, hence a role and accent other than
    // those of the results phase.
    const auto confirming = V5LightenFooter::buttons(V5LightenPhase::of(Kind::confirming), 1);
    EXPECT_EQ(confirming[1].role, V5LightenFooter::Role::destructive);
    EXPECT_EQ(confirming[1].accent, V5LightenFooter::Accent::amber);
}

TEST(LightenFooter, ReturnAndEscapeInEachPhase)
{
    // An empty optional means that the key does nothing in that phase.
    struct Case {
        V5LightenPhase phase;
        std::size_t selected;
        std::optional<Act> onReturn;
        std::optional<Act> onEscape;
    };
    for (const Case& c : std::vector<Case>{
             {V5LightenPhase::scanning(V5LightenStep::inventory), 0, std::nullopt, Act::close},
             {V5LightenPhase::of(Kind::closing), 1, std::nullopt, Act::close},  // "Annuler" while closing
             {V5LightenPhase::of(Kind::results), 0, std::nullopt, Act::close},  // disabled: Return does nothing
             {V5LightenPhase::of(Kind::results), 2, Act::askConfirmation, Act::close},
             {V5LightenPhase::of(Kind::confirming), 2, Act::closeNow, Act::back},
             {V5LightenPhase::of(Kind::report), 2, Act::close, Act::close},  // no cancel button: as "Terminé"
         }) {
        SCOPED_TRACE(toString(c.phase.kind).toStdString());
        // The last argument picks the key: true asks for Return, false for Escape.
        EXPECT_EQ(V5LightenFooter::keyAct(c.phase, c.selected, true), c.onReturn);
        EXPECT_EQ(V5LightenFooter::keyAct(c.phase, c.selected, false), c.onEscape);
    }
}

TEST(LightenFooter, BackLeadsToResultsOnlyFromTheConfirmation)
{
    // back() returns an optional phase, and an empty one means there is nowhere to go back to. The
    // scanning phase in the loop below is built without a step, since its kind is enough here.
    EXPECT_EQ(V5LightenFooter::back(V5LightenPhase::of(Kind::confirming)), V5LightenPhase::of(Kind::results));
    for (const Kind kind : {Kind::idle, Kind::results, Kind::closing, Kind::report, Kind::scanning})
        EXPECT_FALSE(V5LightenFooter::back(V5LightenPhase::of(kind)).has_value()) << toString(kind).toStdString();
}

TEST(LightenReport, FourReports)
{
    // A default report has three empty lists: no card is made, and the headline is the one for
    // nothing done.
    const V5LightenFooter::Report nothing = V5LightenFooter::report(CloseReport{});
    EXPECT_EQ(nothing.headline, u"Rien n’a été fermé"_s);
    EXPECT_FALSE(nothing.isSuccess);
    EXPECT_TRUE(nothing.cards.empty());

    // The vanished failure must not count as a failure in the headline either: for 2 already gone
    // and 1 failed, reportHeadline() would say that no process could be closed.
    const V5LightenFooter::Report gone = V5LightenFooter::report(
        CloseReport{.closed = {}, .failed = {{u"x"_s, CloseFailureReason::vanished}}, .alreadyGone = {u"a"_s, u"b"_s}});
    EXPECT_EQ(gone.headline, u"Ils étaient déjà partis"_s);
    ASSERT_EQ(gone.cards.size(), 1u);  // a vanished failure is listed nowhere
    EXPECT_EQ(gone.cards[0].title, u"Déjà partis"_s);
    // Programs that had already left carry a name and no detail, with the neutral status.
    EXPECT_EQ(gone.cards[0].rows,
              (std::vector<V5LightenFooter::ReportRow>{{u"a"_s, {}, V5Status::info}, {u"b"_s, {}, V5Status::info}}));

    // One failure per reason, named p to s: the rows must keep the order of the failures, and each
    // reason must bring its own phrase.
    const V5LightenFooter::Report failures =
        V5LightenFooter::report(CloseReport{.closed = {},
                                            .failed = {{u"p"_s, CloseFailureReason::identityChanged},
                                                       {u"q"_s, CloseFailureReason::becameActive},
                                                       {u"r"_s, CloseFailureReason::permissionDenied},
                                                       {u"s"_s, CloseFailureReason::stillAlive}},
                                            .alreadyGone = {}});
    EXPECT_EQ(failures.headline, u"Aucun processus n’a pu être fermé"_s);
    EXPECT_FALSE(failures.isSuccess);
    ASSERT_EQ(failures.cards.size(), 1u);
    EXPECT_EQ(failures.cards[0].title, u"Pas fermés"_s);
    EXPECT_EQ(failures.cards[0].rows, (std::vector<V5LightenFooter::ReportRow>{
                                          {u"p"_s, u"n’est plus le même programme"_s, V5Status::warning},
                                          {u"q"_s, u"s’est remis à travailler"_s, V5Status::warning},
                                          {u"r"_s, u"a refusé la fermeture"_s, V5Status::warning},
                                          {u"s"_s, u"n’a pas répondu, tourne encore"_s, V5Status::warning}}));

    // A mixed outcome: one closed program is enough for success, even beside a failure. The
    // headline gets the sum of the closed sizes, 100,000,000 + 50,000,000 = 150,000,000, then 1
    // gone and 1 failed.
    const V5LightenFooter::Report closed =
        V5LightenFooter::report(CloseReport{.closed = {{u"a"_s, 100'000'000}, {u"b"_s, 50'000'000}},
                                            .failed = {{u"s"_s, CloseFailureReason::stillAlive}},
                                            .alreadyGone = {u"g"_s}});
    EXPECT_TRUE(closed.isSuccess);
    EXPECT_EQ(closed.headline, V5LightenPresentation::reportHeadline(2, 150'000'000, 1, 1));
    // Three filled lists give three cards, in a fixed order: closed, already gone, not closed.
    ASSERT_EQ(closed.cards.size(), 3u);
    EXPECT_EQ(closed.cards[0].title, u"Fermés"_s);
    EXPECT_EQ(closed.cards[0].rows[0],
              (V5LightenFooter::ReportRow{u"a"_s, V5LightenPresentation::memorySize(100'000'000), V5Status::ok}));
    EXPECT_EQ(closed.cards[1].title, u"Déjà partis"_s);
    EXPECT_EQ(closed.cards[2].title, u"Pas fermés"_s);
}

// Every reason to spare a program says itself: a spared row names its own reason, never the one of another.
TEST(V5LightenFooterReport, EachSpareReasonHasItsOwnWords)
{
    // The expected words are written out here, not asked of the code, so that a changed or swapped
    // phrase fails.
    const std::vector<std::pair<SpareReason, QString>> phrases{
        {SpareReason::working, u"s’est remis à travailler"_s},
        {SpareReason::protectedName, u"est protégé"_s},
        {SpareReason::declaredNormal, u"vous l’avez déclaré normal"_s},
        {SpareReason::frontmost, u"est au premier plan"_s},
        {SpareReason::openApplication, u"est une application ouverte"_s},
        {SpareReason::aliveByName, u"un programme de sa famille tourne encore"_s},
        {SpareReason::systemNow, u"appartient désormais au système"_s},
        {SpareReason::terminal, u"est lié à un terminal"_s},
        {SpareReason::script, u"est une étape d’un script en cours"_s},
        {SpareReason::window, u"a une fenêtre ouverte"_s},
        {SpareReason::selection, u"garde ce que vous avez copié"_s},
        {SpareReason::player, u"est un lecteur multimédia ouvert"_s},
        {SpareReason::product, u"Orvanel en a besoin"_s},
        {SpareReason::otherSession, u"appartient à une autre session"_s},
        {SpareReason::otherUser, u"appartient à un autre utilisateur"_s},
        {SpareReason::descendant, u"a lancé un programme qui tourne encore"_s},
        {SpareReason::unknownFact, u"n’a pas pu être vérifié"_s},
    };
    // Works as long as unknownFact is the last enumerator and the values run from 0 without gaps.
    // A reason added before it raises the expected size, and the test stops here until its phrase
    // is listed above.
    ASSERT_EQ(phrases.size(), static_cast<std::size_t>(SpareReason::unknownFact) + 1) << "every reason listed";
    CloseReport spared;
    std::vector<V5LightenFooter::ReportRow> rows;
    // Each pass checks the phrase by itself, then adds one failure to the report and the row it
    // should become, so the loop also prepares the comparison made after it.
    for (const auto& [reason, phrase] : phrases) {
        EXPECT_EQ(V5LightenFooter::sparePhrase(reason), phrase);
        // The reason's number makes the name unique, so a row paired with another reason's phrase
        // cannot pass unseen.
        const QString name = u"programme "_s + QString::number(static_cast<int>(reason));
        spared.failed.push_back({name, CloseFailureReason::becameActive, reason});
        rows.push_back({name, phrase, V5Status::warning});
    }
    const V5LightenFooter::Report report = V5LightenFooter::report(spared);
    ASSERT_EQ(report.cards.size(), 1u);
    EXPECT_EQ(report.cards[0].rows, rows);
    // Built with two fields, the failure keeps its default spare reason. The words then fall back
    // to the general phrase for a program that became active, the same as for
    // SpareReason::working.
    EXPECT_EQ(V5LightenFooter::failurePhrase(CloseReport::Failed{u"x"_s, CloseFailureReason::becameActive}),
              u"s’est remis à travailler"_s)
        << "a spare whose reason is not known";
}
