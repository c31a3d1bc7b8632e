// The first-generation account page on the offscreen window, themes light and dark, wide and narrow: the layout
// switch and the centred column, the proof band in each measurement, the identity fields over the settings, the
// country menu, "Copier" and "Actualiser". Pictures for review go to ORVANEL_SHOTS_DIR when it is set.

#include "Account/Views/AccountContentLooks.h"
#include "Account/Views/AccountContentRules.h"
#include "Defaults/Defaults.h"
#include "Outgoing/V5SortiesDeclarees.h"
#include "ManualClock.h"
#include "QmlHarness.h"
#include "TempHome.h"
#include "V5ControlViewsSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJSValue>
#include <QMimeData>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>

using namespace Qt::StringLiterals;
using namespace V5ControlTest;

namespace {

QString hostUrl()
{
    // The macro has to be a string literal, since it is joined to its neighbours at compile time;
    // the QML host is then read from the source tree.
    return QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Account/Views/AccountContentHost.qml");
}

// Passing {} for state gives an empty string, and the page's line for it then ends in "TCP " with
// the space kept.
OrvanelConnection conn(QString remote, QString state = u"ESTABLISHED"_s)
{
    return {u"Orvanel"_s, u"TCP"_s, std::move(remote), std::move(state)};
}

// Member order matters here: home comes first because the settings live under it, and models comes
// after the objects its sources point to. The sources capture this, so a Page must stay where it
// was built.
struct Page {
    TempHome home;
    Defaults defaults{Defaults::kStandardSuite, home.configHome() / "Orvanel"};
    Defaults outgoing{Defaults::kOutgoingSuite, home.configHome() / "Orvanel"};
    // A fixed instant, 15 June 2026 at 05:06:40 UTC, so that "aujourd’hui" does not depend on the
    // day the tests run.
    ManualClock clock{Date::fromUnix(1'781'500'000)};
    // Today's failed model download and an update check: what the flows block lists.
    V5SortiesDeclarees ledger{&outgoing, clock};
    // Runs as a member initialiser, after ledger exists and before models is built, so the first
    // view already finds both entries. The one added with false is the one the page lists as
    // "échouée".
    bool seeded = [this] {
        ledger.ajouter("orvanel", "orvanel.app", true);
        ledger.ajouter("moteur", "huggingface.co", false);
        return true;
    }();
    // Measurements asked for and not yet answered, oldest first. The QPointer turns null when the
    // asking object is destroyed, which lets finish() skip its callback.
    std::deque<std::pair<QPointer<QObject>, AccountContentState::Done>> pending;
    // Counts the requests over the whole life of the Page; open() empties pending but leaves this
    // number alone.
    int started = 0;
    QString chip = u"AMD Ryzen 7 5800U with Radeon Graphics"_s;
    AccountContentModels models{[this] {
        return AccountContentState::Sources{
            .defaults = &defaults,
            .sample =
                [this](QObject* context, AccountContentState::Done done) {
                    // Nothing is answered here: the callback is only stored, so the page stays in
                    // its measuring state until a test calls finish().
                    ++started;
                    pending.emplace_back(context, std::move(done));
                },
            .modelName = [] { return u"ThinkPad X1 Carbon Gen 9"_s; },
            .chip = [this] { return chip; },
            .osVersion = [] { return u"Debian GNU/Linux 12"_s; },
            .feedHost = [] { return u"orvanel.app"_s; },
            .ledger = &ledger,
            .clock = &clock,
        };
    }};
    QmlHarness qml;
    std::unique_ptr<QObject> host;
    QQuickWindow* window = nullptr;

    // The body runs before the members are destroyed, so the view goes while the models and
    // settings it uses still exist.
    ~Page() { host.reset(); }

    // The old view goes first, then its leftover requests, and only then is the new view made.
    // Clearing later could throw away the new page's own first request. If the QML fails to load,
    // window is null, so tests assert on it straight after this call.
    void open(bool isDark, QSize size)
    {
        host.reset();
        pending.clear();
        host = qml.create(hostUrl(), {{"models", QVariant::fromValue<QObject*>(&models)}, {"isDark", isDark}});
        window = qobject_cast<QQuickWindow*>(host.get());
        if (!window) return;
        window->resize(size);
        settle();
    }
    // Handling one event can post another, hence several rounds; the grab then renders a frame, so
    // that sizes and positions read afterwards are laid out.
    void settle()
    {
        for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
        window->grabWindow();
    }
    // Answers the oldest request. It is taken off the queue before its callback runs, so a new
    // request made inside that callback is queued behind and not popped by mistake. An ASSERT here
    // leaves finish() but not the test that called it.
    void finish(OrvanelConnectionsResult result)
    {
        ASSERT_FALSE(pending.empty());
        auto [context, done] = std::move(pending.front());
        pending.pop_front();
        if (context) done(std::move(result));
        settle();
    }
    QQuickItem* named(const char* name) const
    {
        QQuickItem* found = item(window, QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    AccountContentState* state() const { return named("page")->property("pageState").value<AccountContentState*>(); }
    bool showsVisible(const QString& text) const { return visibleText(window->contentItem(), text); }
    // Goes down the item tree and stops at a hidden item, so text under a hidden parent does not
    // count. The whole string must match: "2" is not found inside "12". An elided text still
    // matches, as its property keeps the full string.
    static bool visibleText(QQuickItem* root, const QString& text)
    {
        if (!root || !root->isVisible()) return false;
        if (root->property("text").toString() == text) return true;
        const auto children = root->childItems();
        return std::any_of(children.begin(), children.end(), [&](QQuickItem* c) { return visibleText(c, text); });
    }
    // Scene coordinates let items with different parents be compared directly.
    QRectF rectOf(const QQuickItem* it) const
    {
        return QRectF(it->mapToScene(QPointF(0, 0)), QSizeF(it->width(), it->height()));
    }
    // The press is sent to a point of the window, not to the item, so the target must lie inside
    // the window with nothing over it.
    void click(QQuickItem* target)
    {
        ASSERT_TRUE(target);
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centreOf(target));
        settle();
    }
    void picture(const std::string& name)
    {
        const QByteArray folder = qgetenv("ORVANEL_SHOTS_DIR");
        if (folder.isEmpty()) return;
        QmlHarness::writePng(qml.render(host.get()), std::filesystem::path(folder.toStdString()) / name);
    }
};

// Also serves as the suffix of the parameterised test names, where GoogleTest takes only letters,
// digits and underscores.
const char* theme(bool isDark) { return isDark ? "dark" : "light"; }

}  // namespace

class AccountContentViewTheme : public testing::TestWithParam<bool> {};

TEST_P(AccountContentViewTheme, WideFrom860CardsOfEqualHeightAndNarrowStacked)
{
    MotionSetting motion(true);
    Page page;
    // 860 is the first wide width and 859 the last narrow one; 2000 checks the column on a very
    // wide window.
    for (const int width : {2000, 860, 859}) {
        SCOPED_TRACE(width);
        page.open(GetParam(), {width, 1100});
        ASSERT_TRUE(page.window) << page.qml.errors().toStdString();
        // An empty list is a completed measurement, unlike unavailable(); it ends the sampling
        // begun by open().
        page.finish({{}, true});
        const QRectF column = page.rectOf(page.named("column"));
        // The expected values come from the same rules the page is meant to follow, so this checks
        // that the QML applies them, not the numbers themselves.
        EXPECT_DOUBLE_EQ(column.width(), AccountContent::columnWidth(width));
        EXPECT_DOUBLE_EQ(column.x(), AccountContent::columnX(width));
        const QRectF left = page.rectOf(page.named("proofLeft"));
        const QRectF right = page.rectOf(page.named("proofRight"));
        const QRectF identity = page.rectOf(page.named("identityCard"));
        const QRectF devices = page.rectOf(page.named("devicesCard"));
        if (width >= 860) {
            EXPECT_DOUBLE_EQ(left.top(), right.top());
            EXPECT_LT(left.right(), right.left());
            EXPECT_DOUBLE_EQ(identity.top(), devices.top());
            EXPECT_DOUBLE_EQ(identity.height(), devices.height());
            // The footnote sits at the foot of its card.
            const QRectF foot = page.rectOf(page.named("footnote"));
            EXPECT_NEAR(identity.bottom() - foot.bottom(), 20, 1.5);
        } else {
            EXPECT_GT(right.top(), left.bottom());
            EXPECT_GT(devices.top(), identity.bottom());
        }
        EXPECT_TRUE(page.showsVisible(u"IDENTITÉ"_s));
        EXPECT_TRUE(page.showsVisible(u"APPAREILS"_s));
        EXPECT_TRUE(page.showsVisible(u"orvanel.app"_s));
        EXPECT_TRUE(page.showsVisible(u"Moteur de réponses"_s));
        EXPECT_TRUE(page.showsVisible(u"échouée"_s));
        EXPECT_TRUE(page.showsVisible(u"CE QUI EST SORTI — 30 JOURS"_s));
        // The failed download counts too: two entries in the ledger, one of them failed, give 2.
        EXPECT_TRUE(page.showsVisible(u"2 sorties aujourd’hui : moteur de réponses, mises à jour d’Orvanel."_s));
        page.picture("account-" + std::to_string(width) + "-" + theme(GetParam()) + ".png");
        expectNoWarnings(page.qml);
    }
}

TEST_P(AccountContentViewTheme, EachWellStateALongRemoteWrapsTheCommandShrinksTheChipElides)
{
    MotionSetting motion(true);
    Page page;
    // Set before open(), since the sources read this member when the page asks for the chip.
    page.chip = u"Intel(R) Xeon(R) Platinum 8480+ Sapphire Rapids 56-core processor with a very long marketing name"_s;
    page.open(GetParam(), {900, 1400});
    ASSERT_TRUE(page.window) << page.qml.errors().toStdString();
    // Before the first result: the zero verdict and the spinner.
    EXPECT_TRUE(page.showsVisible(u"0"_s));
    EXPECT_TRUE(page.showsVisible(u"connexion sortante en ce moment"_s));
    EXPECT_TRUE(page.named("spinner")->isVisible());
    EXPECT_TRUE(page.showsVisible(u"EN DIRECT"_s));
    page.picture(std::string("account-sampling-") + theme(GetParam()) + ".png");

    // 44 characters three times over make 132 without a space, so the line has to break inside the
    // address to stay within the well.
    const QString longRemote = u"[2001:db8:aaaa:bbbb:cccc:dddd:eeee:ffff]:443"_s.repeated(3);
    page.finish({{conn(longRemote), conn(u"1.2.3.4:53"_s, {})}, true});
    EXPECT_FALSE(page.named("spinner")->isVisible());
    EXPECT_TRUE(page.showsVisible(u"2"_s));
    EXPECT_TRUE(page.showsVisible(u"connexion(s) sortante(s)"_s));
    EXPECT_TRUE(page.showsVisible(u"Orvanel → 1.2.3.4:53  ·  TCP "_s));
    const QRectF well = page.rectOf(page.named("connsBox"));
    const QQuickItem* longLine =
        textItem(page.window->contentItem(), u"Orvanel → "_s + longRemote + u"  ·  TCP ESTABLISHED"_s);
    ASSERT_TRUE(longLine);
    const QQuickItem* shortLine = textItem(page.window->contentItem(), u"Orvanel → 1.2.3.4:53  ·  TCP "_s);
    ASSERT_TRUE(shortLine);
    // A single line would be as high as the short one; half as much again is enough to prove a
    // second line without relying on exact font metrics.
    EXPECT_GT(longLine->height(), 1.5 * shortLine->height());  // wrapped
    EXPECT_LE(page.rectOf(longLine).right(), well.right());
    page.picture(std::string("account-long-remote-") + theme(GetParam()) + ".png");

    // Asks for a new measurement, which finish() then answers with a failure. The page must show a
    // dash and not "0", which would claim that nothing is connected.
    page.state()->sample();
    page.finish(OrvanelConnectionsResult::unavailable());
    EXPECT_TRUE(page.showsVisible(u"—"_s));
    EXPECT_TRUE(page.showsVisible(u"mesure indisponible"_s));
    EXPECT_TRUE(page.showsVisible(u"Mesure réseau indisponible sur cet ordinateur."_s));
    EXPECT_TRUE(page.showsVisible(u"EN DIRECT"_s));
    page.picture(std::string("account-unavailable-") + theme(GetParam()) + ".png");

    // The chip stays on one line, cut at the end.
    const QQuickItem* chip = textItem(page.window->contentItem(), page.chip);
    ASSERT_TRUE(chip);
    EXPECT_EQ(chip->property("lineCount").toInt(), 1);
    EXPECT_TRUE(chip->property("truncated").toBool());
    EXPECT_LE(page.rectOf(chip).right(), page.rectOf(page.named("devicesCard")).right() - 20);

    // A narrow column: the command shrinks, never wraps, never below 70 %.
    const QQuickItem* command = page.named("command");
    // Read while the column is still wide, as the reference for both shrinking checks below; after
    // the resize the value would already be reduced.
    const double fullWidth = command->property("contentWidth").toDouble();
    // A lambda, so that the font size is read again after each resize. A size of 12 gives 12 × 1.5
    // + 8 = 26, room for one line but not for two at usual spacing.
    const auto lineHeight = [&] {
        return command->property("fontInfo").value<QJSValue>().property(u"pixelSize"_s).toNumber() * 1.5 + 8;
    };
    // Short of space: shrunk to fit, on one line.
    page.window->resize(345, 1800);
    page.settle();
    // Shows that space really is short at this width; otherwise the fit checked next would prove
    // nothing.
    EXPECT_LT(command->width(), fullWidth);
    EXPECT_LE(command->property("contentWidth").toDouble(), command->width() + 0.5);
    EXPECT_LT(command->property("contentHeight").toDouble(), lineHeight());
    // Shorter still: never below 70 %, still one line.
    page.window->resize(300, 1800);
    page.settle();
    // Just under 0.70 to leave room for rounded glyph widths. At this width the text is no longer
    // required to fit its item.
    EXPECT_GE(command->property("contentWidth").toDouble(), 0.69 * fullWidth);
    EXPECT_LT(command->property("contentHeight").toDouble(), lineHeight());
    page.picture(std::string("account-narrow-") + theme(GetParam()) + ".png");
    expectNoWarnings(page.qml);
}

INSTANTIATE_TEST_SUITE_P(Themes, AccountContentViewTheme, testing::Bool(),
                         [](const auto& info) { return std::string(theme(info.param)); });

TEST(AccountContentView, TypedTextIsInTheSettingsAfterAReloadAndAutreIsStored)
{
    MotionSetting motion(true);
    Page page;
    page.open(false, {1200, 900});
    ASSERT_TRUE(page.window) << page.qml.errors().toStdString();
    EXPECT_EQ(page.named("countryLabel")->property("text").toString(), u"France"_s);
    // Evaluated in the page's own context, so the label is compared with the palette in use and
    // not with a fixed colour.
    const auto colourOf = [&](const char* expression) {
        return page.qml.evaluate(page.named("page"), QString::fromLatin1(expression)).value<QColor>();
    };
    EXPECT_EQ(page.named("countryLabel")->property("color").value<QColor>(), colourOf("palette.benchInk"));
    EXPECT_EQ(page.named("firstName")->property("text").toString(), QString());
    EXPECT_TRUE(page.named("firstName")->property("placeholderText").toString() == u"Prénom"_s);

    page.click(page.named("email"));
    // Keys go to the item with focus, hence the click before. The outer spaces must reach the
    // settings untrimmed, and with no save step.
    for (const char typed : std::string(" a@b ")) QTest::keyClick(page.window, typed);
    page.settle();
    EXPECT_EQ(page.defaults.stringValue(AccountContent::kEmailKey), " a@b ");

    page.click(page.named("countryMenu"));
    QObject* menu = find(page.window, u"countries"_s);
    ASSERT_TRUE(menu);
    // The entry is clicked once the menu reports itself open, as it may not take presses before
    // that.
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->property("opened").toBool(); }));
    QQuickItem* autre = page.named("country-Autre");
    ASSERT_TRUE(autre);
    page.click(autre);
    EXPECT_EQ(page.defaults.stringValue(AccountContent::kCountryKey), "Autre");
    EXPECT_FALSE(page.named("countryMenu")->hasActiveFocus());

    page.open(false, {1200, 900});
    EXPECT_EQ(page.named("email")->property("text").toString(), u" a@b "_s);
    EXPECT_EQ(page.named("countryLabel")->property("text").toString(), u"Autre"_s);
    // An empty stored country is not the same as an absent one: absent showed "France" in full
    // ink, empty shows the faint "Pays". The page is not reopened, so it must follow the change by
    // itself.
    page.defaults.setString(AccountContent::kCountryKey, "");
    page.settle();
    EXPECT_EQ(page.named("countryLabel")->property("text").toString(), u"Pays"_s);
    EXPECT_EQ(page.named("countryLabel")->property("color").value<QColor>(), colourOf("palette.benchInkFaint"));
    page.defaults.setString(AccountContent::kCountryKey, "Groenland");
    page.settle();
    EXPECT_EQ(page.named("countryLabel")->property("text").toString(), u"Groenland"_s);
    expectNoWarnings(page.qml);
}

TEST(AccountContentView, CopierReplacesTheClipboardAndActualiserTakesNoFocusAndSamplesPerPress)
{
    MotionSetting motion(true);
    Page page;
    page.open(false, {1200, 900});
    ASSERT_TRUE(page.window) << page.qml.errors().toStdString();
    EXPECT_EQ(page.started, 1);  // coming into view

    // The clipboard takes ownership of this object, so it is not deleted here. Starting from HTML
    // shows that the copy replaces the old content and does not merely add text to it.
    auto* before = new QMimeData;
    before->setHtml(u"<b>avant</b>"_s);
    QGuiApplication::clipboard()->setMimeData(before);
    page.click(page.named("copy"));
    const QMimeData* after = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->text(), u"lsof -i -nP -a -c Orvanel"_s);
    EXPECT_FALSE(after->hasHtml());

    page.click(page.named("firstName"));
    ASSERT_TRUE(page.named("firstName")->hasActiveFocus());
    page.click(page.named("refresh"));
    page.click(page.named("refresh"));
    // One request from opening plus one for each press. None has been answered, so a press counts
    // even while a measurement is running, and the spinner stays.
    EXPECT_EQ(page.started, 3);
    EXPECT_TRUE(page.named("firstName")->hasActiveFocus());  // the button took no focus
    EXPECT_TRUE(page.named("spinner")->isVisible());
    expectNoWarnings(page.qml);
}
