// The account page on the offscreen window, light and dark, wide and narrow: the header, the profile card with an
// initial and with a portrait, the profile sheet and its buttons. Pictures for review go to ORVANEL_SHOTS_DIR when
// it is set.

#include "Account/Views/V5CompteCartes.h"
#include "Account/Views/V5CompteLooks.h"
#include "Account/Views/V5CompteState.h"
#include "Defaults/Defaults.h"
#include "FakeFileChooser.h"
#include "Outgoing/V5SortiesDeclarees.h"
#include "ManualClock.h"
#include "QmlHarness.h"
#include "System/V5Profile.h"
#include "TempHome.h"
#include "V5ControlViewsSupport.h"

#include <QDateTime>
#include <QPainter>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>

using namespace Qt::StringLiterals;
using namespace V5ControlTest;

namespace {

QString hostUrl() { return QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Account/Views/CompteHost.qml"); }

// A fixed count that needs no conversation store; the "4" on the cards and "4 conversations" in
// the confirmation come from it.
class Counted final : public ConversationCounter {
public:
    std::optional<std::int64_t> sessionCount() const override { return 4; }
};

QImage portrait()
{
    // Wider than it is high, with a band over the middle third, so stretching or an off-centre
    // crop can be seen in the saved pictures.
    QImage image(300, 200, QImage::Format_ARGB32);
    image.fill(QColor(0x2a, 0x6f, 0xd0));
    QPainter painter(&image);
    painter.fillRect(QRect(100, 0, 100, 200), QColor(0xf0, 0xc0, 0x30));
    return image;
}

// Everything the sources point to is declared before models, and the view after it. The anonymous
// namespace keeps this type apart from others named Page elsewhere in the tests.
struct Page {
    TempHome home;
    Defaults defaults{Defaults::kStandardSuite, home.configHome() / "Orvanel"};
    FakeFileChooser chooser;
    V5Profile profile{defaults, chooser};
    // Built from a local date and time, so it is 4 May 2026, 10:00 in whatever time zone the tests
    // run.
    ManualClock clock{Date::fromUnix(QDateTime(QDate(2026, 5, 4), QTime(10, 0)).toSecsSinceEpoch())};
    Defaults ledgerDefaults{"com.orvanel.sorties", home.configHome() / "Orvanel"};
    V5SortiesDeclarees ledger{&ledgerDefaults, clock};
    // Has to be set before open() to count for the page shown.
    bool figures = true;  // false: nothing measured, no conversation, no machine fact
    V5CompteModels models{[this] {
        // Copied by value so that the callbacks of one set of sources all agree; changing figures
        // afterwards does not reach them.
        const bool measured = figures;
        // Sizes on disk are shown in decimal units: 12'000'000 bytes read "12" with "Mo", and
        // 999'999, one byte short of a million, reads "moins d'1 Mo". Without figures the counter
        // looks for a store that does not exist. The first branch names its shared_ptr type
        // because the two branches would otherwise have no common type.
        return V5CompteState::Sources{
            .defaults = &defaults,
            .clock = &clock,
            .profile = &profile,
            .historyBytes = [measured] { return measured ? std::optional<std::int64_t>(12'000'000) : std::nullopt; },
            .modelBytes = [measured] { return measured ? std::optional<std::int64_t>(999'999) : std::nullopt; },
            .counter = measured ? std::shared_ptr<const ConversationCounter>(std::make_shared<Counted>())
                                : std::make_shared<ConversationStoreCounter>(home.root() / "absent/ai.sqlite"),
            .accountFullName = [] { return std::optional<QString>(u"Jeanne Martin"_s); },
            .region = u"France"_s,
            .pool = nullptr,
            .machine =
                [measured] {
                    // Fields left out keep their defaults, which the page turns into "Processeur"
                    // for the chip and a dash for the language.
                    if (!measured)
                        return V5CompteCartes::Machine{
                            .modelName = u"Ordinateur"_s, .osVersion = u"Linux"_s, .timeZoneId = u"Europe/Paris"_s};
                    // Memory is shown in binary units, unlike the sizes on disk: 17'179'869'184 is
                    // 16 × 2^30 and reads "16 Go". Of the time zone, the last part is shown with
                    // its underscore as a space, "Buenos Aires".
                    return V5CompteCartes::Machine{.modelName = u"ThinkPad X1 Carbon Gen 9"_s,
                                                   .processorBrand = u"11th Gen Intel(R) Core(TM) i7-1165G7"_s,
                                                   .physicalCores = 4,
                                                   .memoryBytes = 17'179'869'184,
                                                   .diskGB = 512,
                                                   .osVersion = u"Debian GNU/Linux 12 bookworm"_s,
                                                   .uptime = u"3 heures"_s,
                                                   .language = u"Français"_s,
                                                   .timeZoneId = u"America/Argentina/Buenos_Aires"_s,
                                                   .serialNumber = std::nullopt};
                },
            .hostName = [] { return u"atelier"_s; },
            .connection = nullptr,
            .storePath = [this] { return home.root() / "absent/ai.sqlite"; },
            .eraseAnswerBound = std::chrono::milliseconds(60'000),
            .sorties = &ledger,
            .appVersion = u"1.4.0"_s,
        };
    }};
    QmlHarness qml;
    std::unique_ptr<QObject> host;
    QQuickWindow* window = nullptr;

    // Written before a view exists, so the page finds a first launch on 14 March 2025 and shows
    // "mars 2025" instead of a date taken from the clock.
    Page()
    {
        defaults.setNumber(V5CompteRules::kFirstLaunchKey,
                           static_cast<double>(QDateTime(QDate(2025, 3, 14), QTime(9, 0)).toSecsSinceEpoch()));
    }
    ~Page() { host.reset(); }  // the view goes before what it binds

    // On a second call the new view is created before the old one is destroyed, since the
    // assignment deletes the old host once create() has returned. Without withSettings the host
    // gives the page no way to open the settings, and the "ouvrirReglages" button stays hidden. A
    // failed load leaves window null, which tests check before going on.
    void open(bool isDark, QSize size, bool withSettings = false)
    {
        host = qml.create(
            hostUrl(),
            {{"models", QVariant::fromValue<QObject*>(&models)}, {"isDark", isDark}, {"withSettings", withSettings}});
        window = qobject_cast<QQuickWindow*>(host.get());
        if (!window) return;
        window->resize(size);
        settle();
    }
    // Several rounds, as one event may post the next, then a rendered frame so that the layout is
    // up to date. It needs a window, so it must not be called after a failed open().
    void settle()
    {
        for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
        window->grabWindow();
    }
    QQuickItem* named(const char* name) const { return item(window, QString::fromLatin1(name)); }
    // Reads the property through QObject, so it works whether or not the sheet is itself an item
    // in the window's tree.
    bool sheetShown() const { return find(window, u"ficheProfil"_s)->property("visible").toBool(); }
    V5CompteState* state() const { return named("page")->property("pageState").value<V5CompteState*>(); }
    bool showsVisible(const QString& text) const { return visibleText(window->contentItem(), text); }
    // A hidden item ends the search below it, and the text must be equal as a whole; this is why a
    // test can look for the lone initial "J" while "Jeanne" is on the page.
    static bool visibleText(QQuickItem* root, const QString& text)
    {
        if (!root || !root->isVisible()) return false;
        if (root->property("text").toString() == text) return true;
        const auto children = root->childItems();
        return std::any_of(children.begin(), children.end(), [&](QQuickItem* c) { return visibleText(c, text); });
    }
    // Visibility is checked first because a hidden item still has a position, and the press would
    // land on whatever is drawn there. A failed ASSERT leaves only this function, so tests check
    // the resulting state themselves.
    void click(const char* name)
    {
        QQuickItem* target = named(name);
        ASSERT_TRUE(target) << name;
        ASSERT_TRUE(target->isVisible()) << name;
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centreOf(target));
        settle();
    }
    // Does nothing unless the folder is named in the environment, so ordinary runs write no
    // pictures.
    void picture(const std::string& name)
    {
        const QByteArray folder = qgetenv("ORVANEL_SHOTS_DIR");
        if (folder.isEmpty()) return;
        QmlHarness::writePng(qml.render(host.get()), std::filesystem::path(folder.toStdString()) / name);
    }
};

const char* appearance(bool isDark) { return isDark ? "dark" : "light"; }

class V5CompteViewAppearance : public testing::TestWithParam<bool> {};

TEST_P(V5CompteViewAppearance, PageWithInitialWideAndNarrow)
{
    MotionSetting motion(true);
    Page page;
    // The three values probe the card's rules: a small "é" must give the initial "É", a name with
    // tags must stay plain text, and an e-mail made of spaces counts as no address.
    page.profile.setFirstName(u"élise"_s);
    page.profile.setLastName(u"<b>Martin</b>"_s);
    page.profile.setEmail(u"  "_s);
    // Less the 64 px of insets, these leave 1136, 928 and 636; the first alone reaches the 1100
    // needed to set the two cards side by side.
    for (const int width : {1200, 992, 700}) {
        SCOPED_TRACE(width);
        page.open(GetParam(), {width, 820});
        ASSERT_TRUE(page.window) << page.qml.errors().toStdString();
        // The count arrives after the page is shown, so the test waits for it and then renders
        // again before reading the texts.
        ASSERT_TRUE(QTest::qWaitFor([&] { return page.state()->conversations().has_value(); }, 20000));
        page.settle();
        EXPECT_TRUE(page.showsVisible(u"Compte"_s));
        EXPECT_TRUE(page.showsVisible(V5CompteRules::subtitle()));
        EXPECT_TRUE(page.showsVisible(u"élise <b>Martin</b>"_s));  // as typed, not as markup
        EXPECT_TRUE(page.showsVisible(u"É"_s));
        EXPECT_TRUE(page.showsVisible(u"Aucune adresse enregistrée"_s));
        EXPECT_TRUE(page.showsVisible(u"mars 2025"_s));
        EXPECT_TRUE(page.showsVisible(u"France"_s));
        EXPECT_TRUE(page.showsVisible(u"1"_s));  // the first day of use, recorded on appearing
        EXPECT_FALSE(page.named("portrait")->isVisible());
        const QQuickItem* card = page.named("carteVous");
        // Beside the machine's card where both fit, else across the whole width: never a hole beside either.
        const bool sideBySide = width - 64 >= 1100;
        EXPECT_DOUBLE_EQ(card->width(), sideBySide ? V5CompteRules::cardWidth(width - 64, 5, 2) : width - 64);
        const QQuickItem* machine = page.named("carteMac");
        // Position relative to the profile card: y = 0 means the same top edge, and x plus width
        // equal to 1136 means the machine's card ends exactly at the right edge of the content.
        const QPointF machineAt = machine->mapToItem(card, QPointF(0, 0));
        if (sideBySide) {
            EXPECT_DOUBLE_EQ(machineAt.y(), 0);
            EXPECT_DOUBLE_EQ(machine->height(), card->height());
            EXPECT_DOUBLE_EQ(machineAt.x() + machine->width(), width - 64);
        } else {
            // Stacked, the machine's card starts at the same left edge and takes the full 928 or
            // 636.
            EXPECT_DOUBLE_EQ(machineAt.x(), 0);
            EXPECT_DOUBLE_EQ(machine->width(), width - 64);
        }
        EXPECT_GT(card->height(), 100);
        // The card's content lies inside it.
        const QQuickItem* edit = page.named("modifierProfil");
        // The button's far corner in the card's coordinates, so a long name that pushes it out of
        // the card makes the check fail.
        const QPointF editEnd = edit->mapToItem(card, QPointF(edit->width(), edit->height()));
        EXPECT_LE(editEnd.x(), card->width() - 23);
        page.picture("compte-" + std::to_string(width) + "-" + appearance(GetParam()) + ".png");
        expectNoWarnings(page.qml);
    }
}

TEST_P(V5CompteViewAppearance, CardWithPortraitAndTheSheet)
{
    MotionSetting motion(true);
    Page page;
    page.profile.setFirstName(u"Jeanne"_s);
    page.profile.setEmail(u"jeanne@exemple.example"_s);
    // Set before open(), so the first frame must already show the picture in place of the initial.
    page.profile.setAvatar(portrait());
    page.open(GetParam(), {1200, 820});
    ASSERT_TRUE(page.window) << page.qml.errors().toStdString();
    EXPECT_TRUE(page.named("portrait")->isVisible());
    EXPECT_FALSE(page.showsVisible(u"J"_s));
    EXPECT_TRUE(page.showsVisible(u"jeanne@exemple.example"_s));
    page.picture(std::string("compte-portrait-") + appearance(GetParam()) + ".png");

    page.click("modifierProfil");
    // An ASSERT, since the checks on the sheet mean nothing if the click did not open it.
    ASSERT_TRUE(page.state()->editingProfile());
    EXPECT_TRUE(page.sheetShown());
    EXPECT_TRUE(page.showsVisible(V5CompteRules::sheetPromise()));
    EXPECT_TRUE(page.showsVisible(u"Choisir une photo…"_s));
    EXPECT_TRUE(page.named("retirerPhoto")->isVisible());
    EXPECT_EQ(find(page.window, u"ficheProfil"_s)->property("width").toDouble(), 520);
    page.picture(std::string("compte-fiche-") + appearance(GetParam()) + ".png");
    expectNoWarnings(page.qml);
}

TEST_P(V5CompteViewAppearance, TheFourCardsWithFigures)
{
    MotionSetting motion(true);
    Page page;
    // Recorded before the page opens. This single success gives the singular sentence "Une sortie
    // aujourd’hui : météo."
    page.ledger.ajouter("meteo", "api.exemple.example", true);
    page.open(GetParam(), {1200, 980}, true);
    ASSERT_TRUE(page.window) << page.qml.errors().toStdString();
    // The count and the host name come in separately, so each has its own wait; one being there
    // says nothing about the other.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.state()->conversations().has_value(); }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.state()->hostName().isEmpty(); }, 20000));
    page.settle();
    for (const QString& text :
         {u"CET ORDINATEUR"_s, u"atelier"_s, u"ThinkPad X1 Carbon Gen 9"_s,
          u"11th Gen Intel(R) Core(TM) i7-1165G7 · 4 cœurs"_s, u"16 Go"_s, u"Debian GNU/Linux 12 bookworm"_s,
          u"Français · Buenos Aires"_s, u"12"_s, u"Mo d’historique local"_s, u"30 jours"_s, u"4"_s,
          u"CE QUI SORT DE CET ORDINATEUR"_s, u"L’IA ne sort jamais de cet ordinateur : le modèle tourne en local"_s,
          u"Une sortie aujourd’hui : météo."_s, u"Orvanel 1.4.0"_s, u"Qwen3-4B · processeur"_s, u"moins d'1 Mo"_s})
        EXPECT_TRUE(page.showsVisible(text)) << text.toStdString();
    EXPECT_TRUE(page.named("effacer")->isEnabled());
    EXPECT_FALSE(page.named("echecEffacement")->isVisible());
    page.click("ouvrirReglages");
    // The host counts the calls, so 1 shows that the click got through and did so once.
    EXPECT_EQ(page.host->property("settingsOpened").toInt(), 1);
    // The third row's cards share one height and sit side by side.
    const QQuickItem* data = page.named("carteDonnees");
    const QQuickItem* flows = page.named("carteSortie");
    EXPECT_EQ(data->height(), flows->height());
    // 1136 is the window's 1200 less 64 of insets. The machine's card must end at that same value,
    // flush with the right edge.
    EXPECT_DOUBLE_EQ(data->width(), V5CompteRules::cardWidth(1136, 4, 3));
    EXPECT_DOUBLE_EQ(page.named("carteMac")->x() + page.named("carteMac")->width(), 1136);  // trailing
    page.picture(std::string("compte-cartes-") + appearance(GetParam()) + ".png");

    // The confirmation, then a failed erase (no agent, no store).
    page.click("effacer");
    // The button only opens the confirmation; the erase itself starts with confirmerEffacement(),
    // called here on the state and not through the dialog.
    ASSERT_TRUE(page.state()->confirmingErase());
    EXPECT_TRUE(page.showsVisible(u"12 Mo · 4 conversations"_s));
    EXPECT_TRUE(page.showsVisible(V5CompteCartes::consequenceEffacement()));
    page.picture(std::string("compte-confirmation-") + appearance(GetParam()) + ".png");
    page.state()->confirmerEffacement();
    // The wait is shorter than the 60 s given in eraseAnswerBound, so the failure has to arrive
    // well before that bound runs out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.state()->eraseFailures().empty(); }, 20000));
    page.settle();
    EXPECT_TRUE(page.showsVisible(u"Rien n’a été effacé pour l’historique de mesures ni les conversations."_s));
    page.picture(std::string("compte-echec-") + appearance(GetParam()) + ".png");
    expectNoWarnings(page.qml);
}

TEST_P(V5CompteViewAppearance, TheFourCardsWithoutFigures)
{
    MotionSetting motion(true);
    Page page;
    // Before open(), because the sources copy this value.
    page.figures = false;
    page.open(GetParam(), {1200, 980});
    ASSERT_TRUE(page.window) << page.qml.errors().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.state()->hostName().isEmpty(); }, 20000));
    // A null size alone would not show that the page has drawn its text for it, so the wait is for
    // both.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return page.state()->modelBytesValue().isNull() && page.showsVisible(u"pas encore téléchargé"_s); },
        20000));
    page.settle();
    for (const QString& text : {u"Ordinateur"_s, u"Processeur"_s, u"Rien de mesuré pour l’instant."_s,
                                u"Rien n’est sorti de cet ordinateur."_s, u"— · Paris"_s})
        EXPECT_TRUE(page.showsVisible(text)) << text.toStdString();
    // With no history and no conversation there is nothing to erase, so the button is disabled but
    // still on the page.
    EXPECT_FALSE(page.named("effacer")->isEnabled());
    EXPECT_FALSE(page.named("ouvrirReglages")->isVisible());  // no callback, no "Ouvrir"
    page.picture(std::string("compte-cartes-vides-") + appearance(GetParam()) + ".png");
    expectNoWarnings(page.qml);
}

INSTANTIATE_TEST_SUITE_P(Appearances, V5CompteViewAppearance, testing::Bool(),
                         [](const auto& info) { return std::string(appearance(info.param)); });

TEST(V5CompteView, CancelSavesNothingAndSaveWritesTheThreeKeys)
{
    Page page;
    page.open(false, {1200, 820});
    ASSERT_TRUE(page.window) << page.qml.errors().toStdString();
    page.click("modifierProfil");
    ASSERT_TRUE(page.state()->editingProfile());
    // No first name is stored, so the draft takes "Jeanne" from the account's full name "Jeanne
    // Martin".
    EXPECT_EQ(page.state()->brouillonPrenom(), u"Jeanne"_s);  // the account's first word
    page.state()->setBrouillonEmail(u"j@exemple.example"_s);
    page.click("annuler");
    EXPECT_FALSE(page.state()->editingProfile());
    EXPECT_FALSE(page.sheetShown());
    // Looks for the key itself and not its value: cancelling must not store even the first name
    // that was filled in from the account.
    EXPECT_FALSE(page.defaults.contains(V5Profile::kFirstNameKey));
    EXPECT_FALSE(page.defaults.contains(V5Profile::kEmailKey));

    page.click("modifierProfil");
    EXPECT_EQ(page.state()->brouillonEmail(), u""_s);  // drafts made afresh
    // Typed into the family-name field.
    QQuickItem* field = page.named("champ:Nom");
    ASSERT_TRUE(field);
    // Key events go to the item with focus. The field must start empty for the typed "Martin" to
    // be the whole draft, so the family name is not filled in from the account.
    field->forceActiveFocus();
    for (const char c : std::string("Martin")) QTest::keyClick(page.window, c);
    page.settle();
    EXPECT_EQ(page.state()->brouillonNom(), u"Martin"_s);
    page.state()->setBrouillonEmail(u" j@exemple.example "_s);
    page.click("enregistrer");
    EXPECT_FALSE(page.state()->editingProfile());
    // The first name was never touched in the sheet, yet saving stores the suggested value. The
    // e-mail keeps its outer spaces.
    EXPECT_EQ(page.defaults.stringValue(V5Profile::kFirstNameKey), "Jeanne");
    EXPECT_EQ(page.defaults.stringValue(V5Profile::kLastNameKey), "Martin");
    EXPECT_EQ(page.defaults.stringValue(V5Profile::kEmailKey), " j@exemple.example ");
    EXPECT_TRUE(page.showsVisible(u"Jeanne Martin"_s));
    expectNoWarnings(page.qml);
}

TEST(V5CompteView, EscapeDismissesWithoutSaving)
{
    Page page;
    page.open(false, {1200, 820});
    ASSERT_TRUE(page.window) << page.qml.errors().toStdString();
    page.click("modifierProfil");
    // A changed draft comes first, so that a sheet which saved on closing would leave the key
    // behind and be caught below.
    page.state()->setBrouillonPrenom(u"Zoé"_s);
    QTest::keyClick(page.window, Qt::Key_Escape);
    page.settle();
    EXPECT_FALSE(page.state()->editingProfile());
    EXPECT_FALSE(page.defaults.contains(V5Profile::kFirstNameKey));
}

TEST(V5CompteView, RemoveShowsOnlyWithAPortrait)
{
    Page page;
    page.open(false, {1200, 820});
    ASSERT_TRUE(page.window) << page.qml.errors().toStdString();
    page.click("modifierProfil");
    EXPECT_FALSE(page.named("retirerPhoto")->isVisible());
    // The portrait changes while the sheet is open, and both the sheet and the card behind it must
    // follow without being reopened.
    page.profile.setAvatar(portrait());
    page.settle();
    EXPECT_TRUE(page.named("retirerPhoto")->isVisible());
    EXPECT_TRUE(page.named("portrait")->isVisible());
    // Removing acts on the profile at once; the sheet's "enregistrer" button is not needed for it.
    page.click("retirerPhoto");
    EXPECT_FALSE(page.named("retirerPhoto")->isVisible());
    EXPECT_TRUE(page.profile.avatar().isNull());
}

TEST(V5CompteView, RetentionFollowsTheSettingsWhileShown)
{
    Page page;
    page.open(false, {1200, 980});
    ASSERT_TRUE(page.window) << page.qml.errors().toStdString();
    EXPECT_TRUE(page.showsVisible(u"30 jours"_s));  // absent reads 1
    // The stored number picks the period: 0 gives 7 days, 1 gives 30 and 5 gives 90. The page
    // stays open throughout, so it must follow each change in the settings.
    page.defaults.setWholeNumber(V5CompteRules::kHistoryRangeKey, 0);
    page.settle();
    EXPECT_TRUE(page.showsVisible(u"7 jours"_s));
    page.defaults.setWholeNumber(V5CompteRules::kHistoryRangeKey, 5);
    page.settle();
    EXPECT_TRUE(page.showsVisible(u"90 jours"_s));
}

TEST(V5CompteView, ChosenFileThatIsNoImageChangesNothing)
{
    Page page;
    const std::filesystem::path notAnImage = page.home.root() / "notes.png";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the chooser hands out the path. The name ends in .png, but the content is no picture.
    std::ofstream(notAnImage) << "not a picture";
    page.chooser.answer = notAnImage;
    page.open(false, {1200, 820});
    ASSERT_TRUE(page.window) << page.qml.errors().toStdString();
    page.click("modifierProfil");
    page.click("choisirPhoto");
    // Proves that the chooser was really asked; otherwise an unchanged profile could simply mean
    // that the click missed.
    ASSERT_TRUE(page.chooser.asked.has_value());
    EXPECT_TRUE(page.profile.avatar().isNull());
    EXPECT_FALSE(page.named("retirerPhoto")->isVisible());
    EXPECT_TRUE(page.sheetShown());  // the gesture acts on the profile only

    // Second half of the rule: a failed choice must not clear a portrait that is already set.
    page.profile.setAvatar(portrait());
    page.settle();
    page.click("choisirPhoto");
    EXPECT_FALSE(page.profile.avatar().isNull());  // the portrait already there stays
}

TEST(V5CompteView, NarrowerThanItsInsets)
{
    Page page;
    // 40 less the 64 of insets would be -24; the card's width must stop at 0 and the layout must
    // give no QML warning.
    page.open(false, {40, 400});
    ASSERT_TRUE(page.window) << page.qml.errors().toStdString();
    EXPECT_EQ(page.named("carteVous")->width(), 0);
    expectNoWarnings(page.qml);
}

}  // namespace
