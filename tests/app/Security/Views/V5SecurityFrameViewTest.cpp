// The security page's frame on the offscreen window, light and dark: the analysis scene in its four states, closed
// by Escape, the scrim and its buttons while the scan goes on, and the three outcome alerts; without a QML warning.

#include "Design/V5/V5Status.h"
#include "V5SecurityViewSupport.h"

#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace V5SecurityTest;
using V5ControlTest::centreOf;

namespace {

// Each case runs once per bool parameter, which goes to open() to choose the appearance and to
// appearance() to name the pictures. Scans are steered through the fixture's probes: a held probe
// keeps a scan under way, so a running state can be inspected without a race, and release() lets
// it end. The cases drive the window with real mouse and key events, settle the views, then
// compare what is shown with the state of the page and the model.
class FrameView : public testing::TestWithParam<bool>, public ViewFixture {
protected:
    // The ASSERT leaves only this helper, so after a missing name the calling test goes on with
    // its next line. Settling here lets callers check the result at once.
    void click(const QString& name)
    {
        QQuickItem* target = named(name);
        ASSERT_TRUE(target) << name.toStdString();
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(target));
        settleViews();
    }
    // The scene's title item must already exist, since the lookup is dereferenced unchecked.
    QString sceneTitle() const { return named(u"sceneTitle"_s)->property("text").toString(); }
};

}  // namespace

TEST_P(FrameView, SceneInItsFourStates)
{
    open(GetParam());
    finishAndSettle();  // the first appearance's check
    V5SecurityContent* page = this->page();
    ASSERT_TRUE(page);
    EXPECT_FALSE(named(u"analysisScene"_s)->isVisible());

    page->openAnalysis(false);
    settleViews();
    EXPECT_TRUE(named(u"analysisScene"_s)->isVisible());
    EXPECT_EQ(sceneTitle(), u"Prêt à contrôler cet ordinateur"_s);
    EXPECT_FALSE(named(u"sceneProgress"_s)->isVisible());
    EXPECT_FALSE(named(u"sceneBadge"_s)->isVisible());
    // Absent altogether, where the progress and the badge above exist but are hidden.
    EXPECT_FALSE(named(u"sceneButton-report"_s));  // not offered before a scan is asked
    EXPECT_TRUE(named(u"marker-waiting"_s)->isVisible());
    picture(std::string("scene-ready-") + appearance(GetParam()));

    // Held before the click: a scan started first could run past this probe before the running
    // state is looked at.
    probes->hold("vectors");
    click(u"sceneButton-scan"_s);
    probes->waitUntilHeld();
    settleViews();
    EXPECT_EQ(sceneTitle(), u"Contrôle en cours"_s);
    EXPECT_TRUE(named(u"sceneProgress"_s)->isVisible());
    EXPECT_TRUE(shows(u"4 contrôles sur 7"_s));
    EXPECT_TRUE(named(u"sceneButton-interrupt"_s)->isVisible());
    picture(std::string("scene-running-") + appearance(GetParam()));

    // Interrupted while the probe is still held, then released: in the other order the scan could
    // reach its end first and the title would read as finished.
    click(u"sceneButton-interrupt"_s);
    probes->release();
    finishAndSettle();
    EXPECT_EQ(sceneTitle(), u"Contrôle interrompu"_s);
    EXPECT_TRUE(named(u"sceneBadge"_s)->isVisible());
    EXPECT_EQ(named(u"sceneBadge"_s)->property("status").toInt(), int(V5Status::warning));
    EXPECT_TRUE(named(u"sceneButton-restart"_s)->isVisible());
    EXPECT_TRUE(named(u"sceneButton-report"_s)->isEnabled());
    picture(std::string("scene-interrupted-") + appearance(GetParam()));

    click(u"sceneButton-restart"_s);
    // The probe is no longer held, so this second scan runs through and the count goes from 4 to 7
    // of 7.
    finishAndSettle();
    EXPECT_EQ(sceneTitle(), u"Contrôle terminé"_s);
    EXPECT_EQ(named(u"sceneBadge"_s)->property("status").toInt(), int(V5Status::ok));
    EXPECT_TRUE(shows(u"7 contrôles sur 7"_s));
    picture(std::string("scene-finished-") + appearance(GetParam()));

    click(u"sceneButton-report"_s);
    EXPECT_FALSE(named(u"analysisScene"_s)->isVisible());
    EXPECT_TRUE(page->showingReport());
    EXPECT_THAT(qml.warnings(), testing::IsEmpty());
}

TEST_P(FrameView, EscapeScrimAndLetRunHideTheSceneWhileTheScanGoesOn)
{
    // Set before open(), which starts the check that has to be caught.
    probes->hold("ports");  // the first appearance's check stays under way
    open(GetParam());
    probes->waitUntilHeld();
    V5SecurityContent* page = this->page();
    page->openAnalysis(true);
    settleViews();
    EXPECT_EQ(sceneTitle(), u"Contrôle en cours"_s);

    QTest::keyClick(window, Qt::Key_Escape);
    settleViews();
    EXPECT_FALSE(page->showingAnalysis());
    // Each way out closes the scene, so it is opened again before the next one is tried.
    page->openAnalysis(true);
    settleViews();
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(5, 5));  // the scrim, outside the card
    settleViews();
    EXPECT_FALSE(page->showingAnalysis());
    page->openAnalysis(true);
    settleViews();
    click(u"sceneButton-letRun"_s);
    EXPECT_FALSE(page->showingAnalysis());
    // Still loading after three dismissals: hiding the scene did not end the scan.
    EXPECT_TRUE(model.isLoading());
    probes->release();
    finishAndSettle();
    EXPECT_THAT(qml.warnings(), testing::IsEmpty());
}

TEST_P(FrameView, ThreeAlertsEachClearedByItsAnswer)
{
    open(GetParam());
    finishAndSettle();
    model.resetAccess(u"org.absent"_s, std::nullopt);
    settleViews();
    EXPECT_TRUE(shows(u"Accès réinitialisé"_s));
    EXPECT_TRUE(popupShown(u"alert"_s));
    picture(std::string("alert-notice-") + appearance(GetParam()));
    click(u"alertButton-understood"_s);
    // The answer must clear the model's value, not merely hide the popup.
    EXPECT_FALSE(model.resetNotice());

    // A refused reset: the tool does not exist on this system.
    probes->answer({.checks = checks(),
                    .ledger = {.grants = {TCCGrant{.client = u"org.app"_s,
                                                   .accesses = {{TCCService::camera, TCCAuthValue::granted}}}},
                               .isReadable = true}});
    // The model has to read the new ledger before the reset, so that the camera grant is known to
    // it.
    scanToEnd();
    model.resetAccess(u"org.app"_s, TCCService::camera);
    // The loop tests the value before waiting, so an error already set when the spy is created
    // does not cost a ten-second timeout.
    QSignalSpy error(&model, &SecurityLumenoViewModel::resetErrorChanged);
    while (!model.resetError()) ASSERT_TRUE(error.wait(10'000));
    settleViews();
    EXPECT_TRUE(shows(u"Le système a refusé la réinitialisation"_s));
    picture(std::string("alert-refused-") + appearance(GetParam()));
    QTest::keyClick(window, Qt::Key_Escape);  // dismissed otherwise: the same value goes
    settleViews();
    EXPECT_FALSE(model.resetError());
    EXPECT_TRUE(opened.empty());

    // A gesture's outcome: here the move of a file that is not there.
    model.trashDownload(QuarantinedFile{.id = u"/absent/a.zip"_s, .name = u"a.zip"_s, .path = u"/absent/a.zip"_s});
    QSignalSpy gesture(&model, &SecurityLumenoViewModel::gestureChanged);
    while (!model.gesture()) ASSERT_TRUE(gesture.wait(10'000));
    settleViews();
    EXPECT_TRUE(popupShown(u"alert"_s));
    // Compared with the model's own title, so the wording of the outcome is not fixed here.
    EXPECT_TRUE(shows(model.gesture()->title));
    picture(std::string("alert-gesture-") + appearance(GetParam()));
    click(u"alertButton-understood"_s);
    EXPECT_FALSE(model.gesture());
    EXPECT_FALSE(popupShown(u"alert"_s));
    EXPECT_THAT(qml.warnings(), testing::IsEmpty());
}

// Two parameters over three cases give six tests; the generator's text ends each test's name, so
// it must differ between the two values.
INSTANTIATE_TEST_SUITE_P(Appearances, FrameView, testing::Values(false, true),
                         [](const auto& info) { return std::string(appearance(info.param)); });
