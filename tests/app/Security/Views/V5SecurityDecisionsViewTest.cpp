// The security page's decisions on the offscreen window, light and dark: decision desks of the five standings,
// folded and unfolded (Reduce Motion forced, so that every fold lands at once), a cut's consent sheet, and an
// application's inspection sheet; without a QML warning.

#include "DesktopReveals.h"
#include "Design/V5/V5MotionValues.h"
#include "V5SecurityViewSupport.h"

#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace V5SecurityTest;
using V5ControlTest::centreOf;

namespace {

// Drives the security page in a real window through mouse clicks and keys, then reads back what
// the page shows and what its state holds. Desks reach the window in two ways: hand-made findings
// turned into maps, or a desk taken from the page after a scan. Both are set on the host's "desks"
// property. Each test opens the page, waits for it to settle, acts, settles again and then checks,
// because the QML items follow property changes with a delay. The boolean parameter picks the
// appearance, and each test ends by requiring that QML gave no warning.
class DecisionsView : public testing::TestWithParam<bool>, public ViewFixture {
protected:
    // The complete perspective draws no desk of its own: the host's are the only ones.
    DecisionsView()
    {
        // The motion values are a shared instance, so this setting reaches beyond the fixture and
        // has to be undone in the destructor. Without it a height read just after a change could
        // be that of a fold still in progress.
        V5MotionValues::instance()->setReduce(true);
        shell.setExpertMode(true);
    }
    // Switches the shared setting back off so that later tests in the same process do not inherit
    // it.
    ~DecisionsView() override { V5MotionValues::instance()->setReduce(false); }

    // Clicks the middle of an item and lets the window catch up. The assertion stops a null item
    // before its centre is computed, but it leaves just this helper: the calling test goes on with
    // a recorded failure.
    void click(QQuickItem* target)
    {
        ASSERT_TRUE(target);
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(target));
        settleViews();
    }
    // Looks a part up inside one desk, since every desk has parts of the same names. It returns
    // null when the desk is absent, so a caller that dereferences the result relies on the desk
    // having been drawn.
    QQuickItem* inDesk(const QString& id, const QString& name) const
    {
        QQuickItem* desk = named(u"desk-"_s + id);
        return desk ? V5ControlTest::item(desk, name) : nullptr;
    }
};

// Builds a desk's finding with texts long enough to wrap, so that the pictures show the layout
// under strain. withFacts decides whether the desk can unfold; the action, if there is one, gives
// it a button.
V5SecurityFinding deskFinding(const QString& id, V5SecurityStanding standing, bool withFacts,
                              std::optional<V5SecurityAction> action)
{
    V5SecurityFinding finding{.id = id,
                              .name = u"Signalement "_s + toString(standing),
                              .standing = standing,
                              .why = u"Ce que le contrôle a vu, en une phrase qui peut passer à la ligne quand la "
                                     u"carte est étroite."_s,
                              .action = std::move(action)};
    if (withFacts)
        finding.facts = {V5SecurityFact{u"Où corriger"_s, u"Paramètres ▸ Sécurité"_s, std::nullopt},
                         V5SecurityFact{u"Chemin"_s, u"/usr/lib/exemple/un/chemin/assez/long/pour/passer/à/la/ligne"_s,
                                        std::nullopt}};
    return finding;
}

}  // namespace

TEST_P(DecisionsView, DesksOfTheFiveStandingsFoldedAndOpen)
{
    open(GetParam(), {1180, 900});
    finishAndSettle();
    // Facts and actions are combined on purpose: both, facts alone, neither, and an action alone.
    // That way the chevron and the button are checked independently of each other.
    const std::vector<V5SecurityFinding> findings{
        deskFinding(u"check:sip"_s, V5SecurityStanding::exposed, true,
                    V5SecurityAction::openSettings(std::nullopt, u"Paramètres"_s)),
        deskFinding(u"port:7"_s, V5SecurityStanding::review, true,
                    V5SecurityAction::cutProcess({7, 8, 9}, u"serveur"_s)),
        deskFinding(u"check:gatekeeper"_s, V5SecurityStanding::unknown, true, std::nullopt),
        deskFinding(u"check:firewall"_s, V5SecurityStanding::conform, false, std::nullopt),
        deskFinding(u"tcc:org.app"_s, V5SecurityStanding::listed, false,
                    V5SecurityAction::resetAccess(u"org.app"_s, std::nullopt, u"App"_s)),
    };
    QVariantList desks;
    // The host draws from plain maps, so each finding goes through the same conversion the page
    // uses.
    for (const V5SecurityFinding& finding : findings) desks.append(V5SecurityContent::deskMap(finding));
    host->setProperty("desks", desks);
    settleViews();

    for (const V5SecurityFinding& finding : findings) {
        SCOPED_TRACE(finding.id.toStdString());
        EXPECT_EQ(inDesk(finding.id, u"deskChevron"_s)->isVisible(), !finding.facts.empty());
        // A folded desk keeps its facts item and gives it no height, so the test reads the height
        // and not the item's presence.
        EXPECT_EQ(inDesk(finding.id, u"deskFacts"_s)->height(), 0);
        EXPECT_EQ(inDesk(finding.id, u"deskAction"_s)->isVisible(), finding.action.has_value());
    }
    // The count comes from the three process ids, and the ellipsis tells that the button leads to
    // a further step.
    EXPECT_TRUE(shows(u"Fermer ces 3 programmes…"_s));
    picture(std::string("desks-folded-") + appearance(GetParam()));

    // Opens the desk through the page's state and not through a click, which also shows that the
    // drawing follows that state.
    page()->setOpenDecision(u"port:7"_s);
    settleViews();
    EXPECT_GT(inDesk(u"port:7"_s, u"deskFacts"_s)->height(), 0);  // at once: Reduce Motion
    EXPECT_TRUE(shows(u"Paramètres ▸ Sécurité"_s));
    // This desk has facts as well, so its zero height shows that one desk alone is unfolded.
    EXPECT_EQ(inDesk(u"check:sip"_s, u"deskFacts"_s)->height(), 0);
    picture(std::string("desks-open-") + appearance(GetParam()));

    // The gesture of an unfolded desk asks for consent; Escape cancels.
    click(inDesk(u"port:7"_s, u"deskAction"_s));
    EXPECT_FALSE(page()->pending());  // not a finding of the presentation: nothing to trigger
    EXPECT_THAT(qml.warnings(), testing::IsEmpty());
}

// A desk's reveal is offered only where something on the desktop shows files; its other gestures stay.
TEST_P(DecisionsView, ADesksRevealIsOfferedOnlyWhereTheDesktopShowsFiles)
{
    open(GetParam(), {1180, 900});
    finishAndSettle();
    const V5SecurityFinding file = deskFinding(u"file:1"_s, V5SecurityStanding::listed, true,
                                               V5SecurityAction::reveal(u"/home/ana/Téléchargements/a.pdf"_s));
    const V5SecurityFinding settings = deskFinding(u"check:sip"_s, V5SecurityStanding::exposed, false,
                                                   V5SecurityAction::openSettings(std::nullopt, u"Paramètres"_s));
    host->setProperty("desks", QVariantList{V5SecurityContent::deskMap(file), V5SecurityContent::deskMap(settings)});
    settleViews();
    for (const DesktopReveals::Desktop& desktop : DesktopReveals::kDesktops) {
        SCOPED_TRACE(desktop.name);
        // A new offer is made for each desktop and lives for one round of the loop. isReady is
        // asserted first, because the visibility read afterwards means nothing if the desktop was
        // not set up.
        DesktopReveals::Offered offer(desktop);
        ASSERT_TRUE(offer.isReady());
        // The desks are not rebuilt between rounds. The button already drawn has to follow the
        // change, hence the wait before looking it up.
        settleViews();
        ASSERT_TRUE(inDesk(u"file:1"_s, u"deskAction"_s));
        EXPECT_EQ(inDesk(u"file:1"_s, u"deskAction"_s)->isVisible(), desktop.offered);
        // Opening the settings does not depend on a file manager, so this button must stay visible
        // on every desktop of the list.
        EXPECT_TRUE(inDesk(u"check:sip"_s, u"deskAction"_s)->isVisible());
    }
    EXPECT_THAT(qml.warnings(), testing::IsEmpty());
}

TEST_P(DecisionsView, DesksOfTheScanUnfoldAndAreAccepted)
{
    // The answer has to be in place before the page opens and the scan is awaited. One check
    // needing attention gives one desk, and the ports are marked readable with none listed.
    probes->answer({.checks = checks({{HygieneCheck::ID::firewall, HygieneCheck::State::attention}}),
                    .ports = {.readable = true}});
    open(GetParam());
    finishAndSettle();
    V5SecurityContent* page = this->page();
    // The desk comes from the page itself this time, so its id belongs to a known finding and its
    // gestures can be triggered.
    host->setProperty("desks", QVariantList{page->desk(u"check:firewall"_s)});
    settleViews();

    click(inDesk(u"check:firewall"_s, u"deskMain"_s));
    EXPECT_EQ(page->openDecision(), u"check:firewall"_s);
    EXPECT_GT(inDesk(u"check:firewall"_s, u"deskFacts"_s)->height(), 0);
    click(inDesk(u"check:firewall"_s, u"deskAction"_s));
    EXPECT_TRUE(popupShown(u"confirmationSheet"_s));
    EXPECT_TRUE(shows(u"Ouvrir les Paramètres de l’ordinateur ?"_s));
    // Escape must drop the waiting gesture as well as close the sheet. The empty list below shows
    // that the settings were not opened in the meantime.
    QTest::keyClick(window, Qt::Key_Escape);
    settleViews();
    EXPECT_FALSE(page->pending());
    EXPECT_TRUE(opened.empty());

    // Accepting also folds the desk that was open. The stored key is the finding's id followed by
    // "#" and the check's state, here "attention", so it records what was accepted and in which
    // state.
    click(inDesk(u"check:firewall"_s, u"deskAccept"_s));
    EXPECT_FALSE(page->openDecision());
    EXPECT_THAT(assumed().ids(), testing::ElementsAre(u"check:firewall#attention"_s));
    EXPECT_THAT(qml.warnings(), testing::IsEmpty());
}

TEST_P(DecisionsView, ACutsConsentSheet)
{
    open(GetParam());
    finishAndSettle();
    // trigger receives the whole finding, so this one need not come from a scan. A cut waits for
    // consent, and the sheet appears without any process being touched.
    page()->trigger(V5SecurityFinding{.id = u"port:7"_s,
                                      .name = u"serveur-local"_s,
                                      .standing = V5SecurityStanding::review,
                                      .action = V5SecurityAction::cutProcess({7, 8, 9}, u"serveur-local"_s)});
    settleViews();
    EXPECT_TRUE(popupShown(u"confirmationSheet"_s));
    EXPECT_TRUE(shows(u"Fermer ces 3 programmes ?"_s));
    EXPECT_TRUE(shows(u"Fermer ces 3 programmes"_s));
    picture(std::string("confirmation-cut-") + appearance(GetParam()));
    QTest::keyClick(window, Qt::Key_Escape);
    settleViews();
    EXPECT_FALSE(popupShown(u"confirmationSheet"_s));
    // After the cancellation the model must hold no gesture: closing the sheet is not a form of
    // consent.
    EXPECT_FALSE(model.gesture());
    EXPECT_THAT(qml.warnings(), testing::IsEmpty());
}

TEST_P(DecisionsView, AnApplicationsInspectionSheet)
{
    open(GetParam());
    finishAndSettle();
    // signatureOK and accessesReadable keep their defaults, and the checks below expect what
    // follows from them: the badge "à vérifier" and a closed register.
    page()->setInspectReport(SecurityLumenoViewModel::AppTrustReport{
        .id = u"/home/ana/Applications/Outils Photo.AppImage"_s,
        .name = u"Outils Photo"_s,
        .path = u"/home/ana/Applications/Outils Photo.AppImage"_s,
        .signature = u"Aucun paquet de la distribution ne fournit ce fichier."_s,
        .origin = u"Firefox"_s,
        .launchesAtStartup = true});
    settleViews();
    EXPECT_TRUE(popupShown(u"inspectSheet"_s));
    EXPECT_TRUE(shows(u"Outils Photo"_s));
    EXPECT_TRUE(shows(u"à vérifier"_s));
    EXPECT_TRUE(shows(u"registre fermé — non lisible"_s));
    EXPECT_TRUE(shows(u"arrivée d’ailleurs, via Firefox"_s));
    picture(std::string("inspection-") + appearance(GetParam()));
    // Closing by the button must clear the report too, since setting the report is what brought
    // the sheet up.
    click(named(u"inspectClose"_s));
    EXPECT_FALSE(page()->inspectReport());
    EXPECT_FALSE(popupShown(u"inspectSheet"_s));
    EXPECT_THAT(qml.warnings(), testing::IsEmpty());
}

// Runs each test once per appearance. The same word names the test and ends the picture's name, so
// the two runs do not overwrite each other's images.
INSTANTIATE_TEST_SUITE_P(Appearances, DecisionsView, testing::Values(false, true),
                         [](const auto& info) { return std::string(appearance(info.param)); });
