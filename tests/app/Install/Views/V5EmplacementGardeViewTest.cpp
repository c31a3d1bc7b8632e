// The install-location guard on the offscreen window, light and dark: the three causes in the normal, installing
// and failure states with their texts, Return as the install's key, the failure state's buttons, and "J’ai déplacé
// l’application" classifying again. The install itself is a recorded job the test runs when it chooses. Pictures
// for review go to ORVANEL_SHOTS_DIR when it is set.

#include "V5ControlViewsSupport.h"
#include "Install/Views/V5EmplacementGardeModel.h"

#include <QAccessible>

#include <gmock/gmock.h>

using namespace Qt::StringLiterals;
using namespace V5ControlTest;
using Etat = V5Installation::Aboutissement::Etat;

namespace {
// The source folder is a string literal set at compile time and joined to its neighbours, so the
// host page is loaded straight from the source tree.
QString hostUrl() { return QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Install/Views/GuardHost.qml"); }

// Depth-first search for an item whose text property equals the text exactly. An invisible item
// ends the search of its whole subtree. Items without that property read as an empty text, so an
// empty search would match the first visible item.
bool showsVisibleText(QQuickItem* root, const QString& text)
{
    if (!root || !root->isVisible()) return false;
    if (root->property("text").toString() == text) return true;
    const auto children = root->childItems();
    return std::any_of(children.begin(), children.end(),
                       [&](QQuickItem* child) { return showsVisibleText(child, text); });
}

// Starts with a space because it is appended to the cause, and the two are shown as one text.
const QString kCorps = u" Le service qui relève les mesures ne peut pas démarrer depuis cet emplacement : "
                       u"l’application resterait vide, sans processeur, sans mémoire, sans disque."_s;
// Only a copy run from an ordinary folder promises that the current one goes to the Trash; the
// disk image and the protected copy use the shorter text below.
const QString kCopieAilleurs =
    u"Orvanel se copie dans le dossier des applications et se rouvre depuis là. L’exemplaire actuel part à la Corbeille."_s;
const QString kCopieImage = u"Orvanel se copie dans le dossier des applications et se rouvre depuis là."_s;

struct Guard {
    // The callbacks use members declared after the model, so they may run only once the whole
    // Guard is built. reclassified starts as the same place, so classifying again changes nothing
    // until a test alters it.
    explicit Guard(V5Emplacement emplacement)
        : model(V5EmplacementGardeModel::Setup{
              .emplacement = emplacement,
              .tone = {0xDD8A13, 0xF3A627},
              .onRevoir =
                  [this] {
                      ++revoirs;
                      // Hands the new classification back to the model that is calling, as an
                      // application would after looking at its location again.
                      model.setEmplacement(reclassified);
                  },
              .installer =
                  [this](const V5Emplacement& where) {
                      // Counted when the queued job runs and not when the button is pressed, which
                      // is how the tests tell the installing state from a finished attempt.
                      ++installs;
                      installedFrom = where;
                      return outcome;
                  },
              .enArrierePlan = [this](std::function<void()> job) { jobs.push_back(std::move(job)); },
              .quitter = [this] { ++quits; },
              .ouvrirApplications = [this] { ++opens; },
              .montrerOuJeSuis = [this] { ++reveals; },
          }),
          reclassified(emplacement)
    {}
    ~Guard() { host.reset(); }  // the view goes before the model it binds

    void open(bool isDark)
    {
        host = qml.create(hostUrl(), {{"garde", QVariant::fromValue<QObject*>(&model)}, {"isDark", isDark}});
        // Stays null when the page fails to load. Each test asserts on it first, because settling,
        // clicking and pressing keys all use the window.
        window = qobject_cast<QQuickWindow*>(host.get());
        if (window) settle();
    }
    // A picture for review in ORVANEL_SHOTS_DIR, when it is set.
    void shoot(const std::string& name)
    {
        if (const char* folder = std::getenv("ORVANEL_SHOTS_DIR"))
            QmlHarness::writePng(qml.render(window), std::filesystem::path(folder) / (name + ".png"));
    }
    // Several rounds, since handling one event can queue another; grabbing the window then forces
    // a frame, so layout and visibility are up to date for the checks.
    void settle()
    {
        for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
        window->grabWindow();
    }
    void runJobs()
    {
        std::vector<std::function<void()>> pending;
        // Takes the jobs out before running them, so a job that queues another does not disturb
        // the loop; the new one waits for the next call.
        pending.swap(jobs);
        for (auto& job : pending) job();
        settle();  // the outcome comes back through the event loop
    }
    QQuickItem* view() { return item(host.get(), u"guard"_s); }
    bool shows(const QString& text) { return showsVisibleText(view(), text); }
    // Sends a real mouse click to the middle of the item, so a disabled button refuses it as it
    // would for a user.
    void click(const char* name)
    {
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(item(host.get(), QString::fromLatin1(name))));
        settle();
    }
    // The key goes to the window and not to a button, so the page itself decides what Return does
    // in its current state.
    void pressReturn()
    {
        QTest::keyClick(window, Qt::Key_Return);
        settle();
    }

    V5EmplacementGardeModel model;
    V5Emplacement reclassified;
    // A failure without a code by default, so the description is what the screen shows. It is read
    // when a job runs, and a test may replace it until then.
    V5Installation::Aboutissement outcome{
        .etat = Etat::echouee,
        .probleme = V5Installation::Probleme{.echec = std::nullopt, .description = u"Aucun espace disponible"_s}};
    // The place the install was asked for, empty until a job has run.
    std::optional<V5Emplacement> installedFrom;
    std::vector<std::function<void()>> jobs;
    int installs = 0, revoirs = 0, quits = 0, opens = 0, reveals = 0;
    QmlHarness qml;
    std::unique_ptr<QObject> host;
    QQuickWindow* window = nullptr;
};

// One cause with the two texts that depend on it; the name goes into both the test's name and the
// picture's.
struct CauseCase {
    const char* name;
    V5Emplacement emplacement;
    QString cause;
    QString copie;
};
const CauseCase kCauses[] = {
    {"ailleurs", V5Emplacement::ailleurs(u"le dossier « Téléchargements »"_s),
     u"Orvanel tourne depuis le dossier « Téléchargements », et non depuis le dossier des applications."_s,
     kCopieAilleurs},
    {"image", V5Emplacement::depuisImageDisque(),
     u"Orvanel tourne depuis l’image disque téléchargée, qui est en lecture seule."_s, kCopieImage},
    {"translocated", V5Emplacement::translocatee(),
     u"Le système exécute une copie protégée d’Orvanel, à un emplacement temporaire."_s, kCopieImage},
};
class GuardStates : public testing::TestWithParam<std::tuple<CauseCase, bool>> {};
}  // namespace

// Each cause, light and dark, through its three states: normal, installing (the attempt still running), failure.
TEST_P(GuardStates, NormalInstallingAndFailure)
{
    const auto& [c, isDark] = GetParam();
    Guard guard(c.emplacement);
    guard.open(isDark);
    ASSERT_NE(guard.window, nullptr) << guard.qml.errors().toStdString();

    EXPECT_TRUE(guard.shows(u"Orvanel"_s));
    EXPECT_TRUE(guard.shows(u"Avant de commencer"_s));
    EXPECT_TRUE(guard.shows(u"Orvanel doit vivre\ndans le dossier des applications."_s));
    // The match is exact, so the cause and its explanation have to be a single text item.
    EXPECT_TRUE(guard.shows(c.cause + kCorps));
    EXPECT_TRUE(guard.shows(c.copie));
    EXPECT_TRUE(guard.shows(u"Installer dans le dossier des applications"_s));
    // The manual steps belong to the failure state and must not show before an attempt has failed.
    EXPECT_FALSE(guard.shows(u"Glissez Orvanel dans le dossier des applications."_s));
    // A point near the corner, where nothing covers the background. The mask drops the alpha byte:
    // 0xFFECEBE7 becomes 0xECEBE7 in light mode.
    const QColor canvas = pixelAt(grab(guard.window), QPointF(4, 4));
    EXPECT_EQ(canvas.rgb() & 0xFFFFFF, isDark ? 0x090A0Du : 0xECEBE7u);

    const std::string shot = std::string("guard-") + c.name + (isDark ? "-dark" : "-light");
    guard.shoot(shot + "-normal");
    // Only queues the job, so the installing state holds still for the checks until runJobs.
    guard.click("installer");
    EXPECT_TRUE(guard.shows(u"Installation…"_s));
    guard.shoot(shot + "-installing");
    EXPECT_FALSE(item(guard.host.get(), u"installer"_s)->isEnabled());
    EXPECT_EQ(guard.installs, 0);  // still running off the main thread
    guard.runJobs();
    EXPECT_EQ(guard.installs, 1);
    // The install receives the place the guard was opened with, which decides whether the source
    // is removed.
    EXPECT_EQ(guard.installedFrom, c.emplacement);

    // The sentence ends with the description of the default outcome, passed through unchanged.
    EXPECT_TRUE(guard.shows(u"L’installation n’a pas abouti : Aucun espace disponible"_s));
    EXPECT_TRUE(guard.shows(u"Glissez Orvanel dans le dossier des applications."_s));
    EXPECT_TRUE(guard.shows(u"Ouvrez-le depuis le dossier des applications."_s));
    EXPECT_TRUE(guard.shows(u"Ouvrir le dossier des applications"_s));
    EXPECT_TRUE(guard.shows(u"Montrer où je suis"_s));
    EXPECT_TRUE(guard.shows(u"J’ai déplacé l’application"_s));
    EXPECT_FALSE(guard.shows(u"Installer dans le dossier des applications"_s));
    EXPECT_FALSE(guard.shows(c.copie));
    EXPECT_EQ(guard.quits, 0);
    guard.shoot(shot + "-failure");
    // Comes last, so warnings raised by the page in any of the three states are caught.
    EXPECT_THAT(v5QmlWarnings(guard.qml), testing::IsEmpty());
}
// Three causes times two themes make six tests, named for instance "ailleurs_dark".
INSTANTIATE_TEST_SUITE_P(Causes, GuardStates, testing::Combine(testing::ValuesIn(kCauses), testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_dark" : "_light");
                         });

TEST(V5EmplacementGardeView, ReturnStartsTheInstallOnceAndASuccessQuits)
{
    Guard guard(V5Emplacement::depuisImageDisque());
    // Set before the first job runs, since the installer callback hands out whatever outcome holds
    // at that moment.
    guard.outcome = {.etat = Etat::relancee, .probleme = std::nullopt};
    guard.open(false);
    ASSERT_NE(guard.window, nullptr) << guard.qml.errors().toStdString();
    guard.pressReturn();
    guard.pressReturn();  // the attempt runs: nothing more starts
    guard.click("installer");
    // Two presses of Return and a click leave one job: the first press disables the rest until the
    // attempt has ended.
    EXPECT_EQ(guard.jobs.size(), 1u);
    guard.runJobs();
    EXPECT_EQ(guard.installs, 1);
    EXPECT_EQ(guard.quits, 1);
    EXPECT_TRUE(guard.shows(u"Installation…"_s));  // the process ends; the screen changes nothing more
}

TEST(V5EmplacementGardeView, AfterAFailureReturnStartsNothingAndTheButtonsReachTheirActions)
{
    Guard guard(V5Emplacement::ailleurs(u"le dossier « Téléchargements »"_s));
    guard.open(true);
    ASSERT_NE(guard.window, nullptr) << guard.qml.errors().toStdString();
    guard.pressReturn();
    guard.runJobs();
    ASSERT_TRUE(guard.shows(u"L’installation n’a pas abouti : Aucun espace disponible"_s));
    guard.pressReturn();
    // In the failure state Return no longer installs; runJobs emptied the queue, so a new attempt
    // would show up here.
    EXPECT_TRUE(guard.jobs.empty());
    guard.click("ouvrirApplications");
    guard.click("montrerOuJeSuis");
    EXPECT_EQ(guard.opens, 1);
    EXPECT_EQ(guard.reveals, 1);
    EXPECT_EQ(guard.installs, 1);
    // The quiet button keeps to the right edge of the column, at least 12 apart from the others.
    QQuickItem* montrer = item(guard.host.get(), u"montrerOuJeSuis"_s);
    QQuickItem* revoir = item(guard.host.get(), u"jAiDeplace"_s);
    // The gap runs from the right edge of one button to the left edge of the other: with montrer
    // at x 100 and 80 wide, revoir must start at 192 or later. Both x values are relative to the
    // parent item, so the buttons have to share one.
    EXPECT_GE(revoir->x() - (montrer->x() + montrer->width()), 12.0);
    EXPECT_THAT(v5QmlWarnings(guard.qml), testing::IsEmpty());
}

TEST(V5EmplacementGardeView, MovedButStillInThePlaceKeepsTheScreen)
{
    Guard guard(V5Emplacement::ailleurs(u"le dossier « Téléchargements »"_s));
    guard.open(false);
    ASSERT_NE(guard.window, nullptr) << guard.qml.errors().toStdString();
    guard.click("installer");
    guard.runJobs();
    // Keeps the whole presentation, so the comparison after the click covers each part of the
    // screen and not just the texts looked up.
    const V5EmplacementGardePresentation before = guard.model.presentation();
    guard.click("jAiDeplace");
    EXPECT_EQ(guard.revoirs, 1);
    EXPECT_EQ(guard.model.presentation(), before);
    EXPECT_TRUE(guard.shows(u"L’installation n’a pas abouti : Aucun espace disponible"_s));
    // Moved elsewhere, still not installed: the new cause, the failure kept.
    guard.reclassified = V5Emplacement::ailleurs(u"le dossier « Bureau »"_s);
    // The callback now returns another place: setEmplacement has to replace the cause without
    // putting the model back in its normal state.
    guard.click("jAiDeplace");
    EXPECT_TRUE(guard.shows(
        u"Orvanel tourne depuis le dossier « Bureau », et non depuis le dossier des applications."_s + kCorps));
    EXPECT_TRUE(guard.shows(u"Glissez Orvanel dans le dossier des applications."_s));
}

TEST(V5EmplacementGardeView, EachStepIsOneAccessibleElement)
{
    Guard guard(V5Emplacement::translocatee());
    guard.open(false);
    ASSERT_NE(guard.window, nullptr) << guard.qml.errors().toStdString();
    // The steps are shown only after a failed attempt, and the default outcome provides one.
    guard.click("installer");
    guard.runJobs();
    for (const auto& [name, label] :
         {std::pair{"etape1", u"Étape 1 : Glissez Orvanel dans le dossier des applications."_s},
          std::pair{"etape2", u"Étape 2 : Ouvrez-le depuis le dossier des applications."_s}}) {
        // The label has a spoken "Étape 1 : " that the visible text of the step lacks, so it has
        // to be set on the step itself.
        QQuickItem* step = item(guard.host.get(), QString::fromLatin1(name));
        ASSERT_NE(step, nullptr);
        QAccessibleInterface* element = QAccessible::queryAccessibleInterface(step);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->text(QAccessible::Name), label);
        // Without children, a screen reader reads the step in one go instead of stopping on its
        // number and its text separately.
        EXPECT_EQ(element->childCount(), 0) << name;
    }
}
