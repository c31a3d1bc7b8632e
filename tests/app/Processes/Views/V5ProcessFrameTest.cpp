/*
 * Checks the V5ProcessFrame functions that turn plain values into the quit sheet, banner,
 * countdown and lighten entries. They are called without an instance, and the current time is
 * passed in as an argument, so nothing here waits or needs a page. Two builders supply groups with
 * and without a running application, the difference that selects the quit wording. French texts
 * are compared literally, so rewording one breaks its test.
 */
#include "Processes/Views/V5ProcessFrame.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {
// Leaves runningApp unset, which leads to the wording that counts processes. A count of 7 gives
// children with pids 100 to 106.
ProcessGroup nameGroup(const QString& name, int processes)
{
    ProcessGroup group{.id = u"orphan_"_s + name, .displayName = name};
    for (int i = 0; i < processes; ++i) group.children.push_back(SystemProcess{.pid = 100 + i, .name = "x"});
    return group;
}

// The display name and the localized name are separate arguments so that a test can tell which one
// a text uses.
ProcessGroup application(const QString& name, std::optional<QString> localizedName)
{
    RunningApplication app{.processIdentifier = 42, .bundleIdentifier = u"org.example.Notes.desktop"_s};
    app.localizedName = std::move(localizedName);
    return ProcessGroup{.id = u"org.example.Notes.desktop"_s,
                        .displayName = name,
                        .runningApp = app,
                        .children = {SystemProcess{.pid = 42, .name = "notes"}}};
}
}  // namespace

TEST(ProcessFrameQuitSheet, SaysWhatEachKindOfProgramReceives)
{
    const V5ConfirmationSheet names = V5ProcessFrame::quitConfirmation(nameGroup(u"rsync"_s, 7));
    EXPECT_EQ(names.title, u"Fermer rsync ?"_s);
    EXPECT_EQ(names.subject, u"rsync"_s);
    // Only the start and the end of this sentence are pinned; the middle may change without
    // failing here.
    EXPECT_TRUE(names.consequence.startsWith(u"Ses 7 processus recevront l’ordre de s’arrêter proprement"_s))
        << names.consequence.toStdString();
    EXPECT_TRUE(names.consequence.endsWith(u"continue de tourner, et Orvanel le dit."_s));
    // One process is told in the singular.
    EXPECT_TRUE(V5ProcessFrame::quitConfirmation(nameGroup(u"rsync"_s, 1))
                    .consequence.startsWith(u"Son processus recevra l’ordre de s’arrêter proprement dans cinq "_s));
    EXPECT_EQ(names.confirmLabel, u"Fermer"_s);
    EXPECT_TRUE(names.isDestructive);

    // An application is asked as its own quit shortcut would; it then asks about unsaved documents itself.
    const V5ConfirmationSheet app = V5ProcessFrame::quitConfirmation(application(u"Notes"_s, u"Bloc-notes"_s));
    // The title takes the group's display name, while the consequence below prefers the
    // application's localized name.
    EXPECT_EQ(app.title, u"Fermer Notes ?"_s);
    EXPECT_EQ(app.consequence,
              u"Bloc-notes recevra une demande de fermeture normale — comme un Ctrl+Q — dans cinq secondes, le temps "
              u"d’annuler. Les documents non enregistrés vous seront redemandés par l’application elle-même."_s);
    // Without a French name the group's own name stands in.
    EXPECT_TRUE(V5ProcessFrame::quitConfirmation(application(u"Notes"_s, std::nullopt))
                    .consequence.startsWith(u"Notes recevra"_s));
}

TEST(ProcessFrameQuitSheet, IsEmptyWithoutAGroup)
{
    EXPECT_EQ(V5ProcessFrame::quitConfirmation(std::nullopt), V5ConfirmationSheet{});
}

TEST(ProcessFrameBanner, UndoWinsOverTheOutcome)
{
    struct Case {
        bool pending;
        bool outcome;
        V5ProcessFrame::Banner expected;
    };
    using B = V5ProcessFrame::Banner;
    // The four rows cover every combination of the two flags; the first, with both set, is the one
    // that fixes the priority.
    for (const Case& c : std::vector<Case>{
             {true, true, B::undo}, {true, false, B::undo}, {false, true, B::outcome}, {false, false, B::none}})
        EXPECT_EQ(V5ProcessFrame::banner(c.pending, c.outcome), c.expected) << c.pending << c.outcome;
    EXPECT_EQ(V5ProcessFrame::undoMessage(nameGroup(u"rsync"_s, 1)), u"Fermeture de rsync"_s);
}

TEST(ProcessFrameBanner, CountdownDropsFractionsAndNeverGoesNegative)
{
    struct Case {
        double elapsed;
        std::int64_t expected;
    };
    const Date start(1000);
    // Whole elapsed seconds are taken from five and the result is held between 0 and 5. At 4.9 s,
    // four seconds count and 1 remains; 7.5 s would give -2 and shows 0; -2 s would give 7 and
    // shows 5.
    for (const Case& c : std::vector<Case>{
             {0, 5}, {0.999, 5}, {1.0, 4}, {4.9, 1}, {5.0, 0}, {7.5, 0}, {3600, 0}, {-2, 5}})  // a start after now
        EXPECT_EQ(V5ProcessFrame::undoSecondsRemaining(start, Date(1000 + c.elapsed)), c.expected) << c.elapsed;
}

TEST(ProcessFrameLighten, EntriesFollowThePhase)
{
    using Kind = V5LightenPhase::Kind;
    struct Case {
        V5LightenPhase phase;
        bool enabled;
        QString cardLabel;
        bool sheet;
    };
    const QString search = u"Chercher à alléger"_s;
    const QString busy = u"Analyse en cours…"_s;
    // The entry is disabled, with the busy label, just while scanning or closing. The sheet shows
    // in every phase but idle, so an open sheet does not imply a disabled entry. Scanning is
    // listed once per step because the step must not alter the answers.
    for (const Case& c : std::vector<Case>{
             {V5LightenPhase::of(Kind::idle), true, search, false},
             {V5LightenPhase::scanning(V5LightenStep::inventory), false, busy, true},
             {V5LightenPhase::scanning(V5LightenStep::observation), false, busy, true},
             {V5LightenPhase::scanning(V5LightenStep::crosscheck), false, busy, true},
             {V5LightenPhase::of(Kind::results), true, search, true},
             {V5LightenPhase::of(Kind::confirming), true, search, true},
             {V5LightenPhase::of(Kind::closing), false, busy, true},
             {V5LightenPhase::of(Kind::report), true, search, true},
         }) {
        // The step number tells the three scanning rows apart, since they share one kind.
        SCOPED_TRACE(toString(c.phase.kind).toStdString() + " " + std::to_string(static_cast<int>(c.phase.step)));
        EXPECT_EQ(V5ProcessFrame::lightenEnabled(c.phase), c.enabled);
        EXPECT_EQ(V5ProcessFrame::lightenCardLabel(c.phase), c.cardLabel);
        EXPECT_EQ(V5ProcessFrame::showsLightenSheet(c.phase), c.sheet);
    }
    // The button label takes no phase, so unlike the card's it keeps the search text during a
    // scan.
    EXPECT_EQ(V5ProcessFrame::lightenButtonLabel(), search);
    EXPECT_EQ(V5ProcessFrame::lightenHelp(), u"Cherche les programmes d’arrière-plan qui tournent pour rien. Vos "
                                             u"applications ouvertes ne sont jamais proposées."_s);
}
