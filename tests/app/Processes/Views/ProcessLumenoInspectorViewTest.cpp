// The first-generation process page's inspector column on the offscreen window, light and dark, over the page
// state and the real process model: an application in Complet with its permissions, a name group in Essentiel,
// the empty column, a long sentence kept whole, and the chips' actions with the note's 1.6 s on a clock moved by
// hand.

#include "ProcessLumenoFixture.h"

#include "DesktopReveals.h"
#include "Design/LumenoViews.h"
#include "Processes/Views/ProcessLumenoInspectorLooks.h"
#include "Processes/Views/ProcessLumenoSignatureFetch.h"
#include "V5ControlViewsSupport.h"

#include <QQuickWindow>

using namespace V5ControlTest;

namespace {
void saveShot(const QImage& image, const std::string& name)
{
    if (const QByteArray folder = qgetenv("ORVANEL_SHOTS_DIR"); !folder.isEmpty())
        QmlHarness::writePng(image, std::filesystem::path(folder.toStdString()) / name);
}

class LumenoInspector : public ProcessLumeno {
protected:
    LumenoInspector() { ProcessLumenoSignatureFetch::useService(&m_service); }
    ~LumenoInspector() override
    {
        m_hosts.clear();
        QThreadPool::globalInstance()->waitForDone();
        ProcessLumenoSignatureFetch::useService(nullptr);
    }
    QObject* show(bool isDark)
    {
        m_hosts.push_back(m_qml.create(
            QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Processes/Views/LumenoInspectorHost.qml"),
            {{"isDark", isDark}}));
        EXPECT_TRUE(m_hosts.back()) << m_qml.errors().toStdString();
        return m_hosts.back().get();
    }
    void refresh(QObject* host, const QVariantMap& look)
    {
        host->setProperty("look", look);
        QCoreApplication::processEvents();
        // Rows of the earlier look go now, so that a name finds only the shown one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A drawn frame lays the new chips out before a click aims at them.
        if (auto* window = qobject_cast<QQuickWindow*>(host)) (void)window->grabWindow();
    }
    QVariantMap column() { return ProcessLumenoInspectorLooks::column(state(), u"/home/ana"_s); }
    static QString textOf(QObject* host, const QString& name) { return item(host, name)->property("text").toString(); }
    void startWith(std::vector<SystemProcess> processes, std::vector<RunningApplication> applications = {})
    {
        read(std::move(processes), std::move(applications));
        m_model.startPolling();
        settle();
        state().appear();
        settle();
    }

    CodeSignatureService m_service{[](const std::string&) { return CodeSignatureService::Verdict::unsignedCode(); }};
    QmlHarness m_qml;
    std::vector<std::unique_ptr<QObject>> m_hosts;
};
}  // namespace

TEST_F(LumenoInspector, EmptyColumnApplicationInCompletAndNameGroupInEssentiel)
{
    for (const bool dark : {false, true}) {
        QObject* host = show(dark);
        refresh(host, column());
        EXPECT_TRUE(item(host, u"inspectorEmpty"_s)->isVisible());
        EXPECT_EQ(textOf(host, u"inspectorEmpty"_s), u"Clique une app —\nsa fiche s'ouvre ici."_s);
        saveShot(m_qml.render(host), dark ? "inspector-empty-dark.png" : "inspector-empty.png");
    }

    SystemProcess recorder = worker(901, "atelier", 2);
    recorder.isMicActive = true;
    startWith({recorder, worker(902, "atelier aide", 1, 901), worker(801, "calcul", 0)},
              {application(901, u"org.exemple.Atelier.desktop"_s)});
    state().setExpertMode(true);
    state().setSelectedID(u"org.exemple.Atelier.desktop"_s);
    QVariantMap look = column();
    ASSERT_FALSE(look[u"empty"_s].toBool());
    EXPECT_FALSE(look.contains(u"permissions"_s)) << "no store answered: the block is absent";
    // The store read: microphone in use now, no grant recorded.
    TCCPermissionReader::Result tcc{.micGranted = {}, .cameraGranted = {}, .isReadable = true};
    QVariantList permissions;
    const auto lines = ProcessLumenoInspector::tccLines(state().live(state().snapshot().apps.front()), tcc);
    ASSERT_TRUE(lines.has_value());
    for (const auto& line : *lines)
        permissions.append(QVariantMap{{u"label"_s, line.label}, {u"state"_s, line.state}, {u"inUse"_s, line.inUse}});
    look[u"permissions"_s] = permissions;
    for (const bool dark : {false, true}) {
        QObject* host = show(dark);
        refresh(host, look);
        EXPECT_FALSE(item(host, u"inspectorEmpty"_s)->isVisible());
        EXPECT_TRUE(item(host, u"identityDetails"_s)->isVisible());
        EXPECT_TRUE(item(host, u"permissions"_s)->isVisible());
        EXPECT_EQ(item(item(host, u"permission:Micro"_s), u"dotValue"_s)->property("color").value<QColor>(),
                  LumenoPalette::of(dark).amberDeep);
        EXPECT_TRUE(QmlHarness::showsText(host, u"LES SIENS — 2"_s));
        EXPECT_TRUE(item(host, u"chip:reveal"_s)) << "Révéler in Complet";
        saveShot(m_qml.render(host), dark ? "inspector-app-complet-dark.png" : "inspector-app-complet.png");
    }

    // A name group in Essentiel: no identity details, no permissions, no Révéler.
    state().setExpertMode(false);
    state().setSelectedID(u"orphan_calcul"_s);
    QObject* host = show(false);
    refresh(host, column());
    EXPECT_TRUE(QmlHarness::showsText(host, u"calcul"_s));
    EXPECT_FALSE(item(host, u"identityDetails"_s)->isVisible());
    EXPECT_FALSE(item(host, u"permissions"_s)->isVisible());
    EXPECT_TRUE(item(host, u"chip:normal"_s));
    EXPECT_FALSE(item(host, u"chip:reveal"_s));
    EXPECT_TRUE(QmlHarness::showsText(host, u"Tranquille — il ne coûte presque rien."_s));
    saveShot(m_qml.render(host), "inspector-name-essentiel.png");
    expectNoWarnings(m_qml);
}

TEST_F(LumenoInspector, ALongSentenceIsShownWhole)
{
    startWith({worker(801, "pipewire", 3)});
    state().setSelectedID(u"orphan_pipewire"_s);
    QObject* host = show(true);
    refresh(host, column());
    QQuickItem* sentence = item(host, u"regardSentence"_s);
    ASSERT_TRUE(sentence);
    EXPECT_GT(sentence->property("lineCount").toInt(), 1);
    EXPECT_FALSE(sentence->property("truncated").toBool());
    EXPECT_GE(sentence->height(), sentence->implicitHeight());
    saveShot(m_qml.render(host), "inspector-long-regard.png");
    expectNoWarnings(m_qml);
}

// A new reading changes the inspected group's figures: each line that stays keeps its item, and its value, trend and
// leader stand where they belong as soon as they are set. A line made again, or a piece moved later while a frame
// lays the window out, would make that frame ask for a second one.
TEST_F(LumenoInspector, ANewFigureKeepsItsLineAndIsPlacedAsItIsSet)
{
    startWith({worker(801, "calcul", 3)});
    state().setSelectedID(u"orphan_calcul"_s);
    QObject* host = show(false);
    QVariantMap look = column();
    QVariantList cost = look[u"cost"_s].toList();
    ASSERT_FALSE(cost.isEmpty());
    const QString label = cost.front().toMap()[u"label"_s].toString();
    refresh(host, look);
    QQuickItem* line = item(host, u"cost:"_s + label);
    ASSERT_TRUE(line);
    const struct {
        QString value, trend, hint;
    } steps[] = {{u"138 %"_s, u"up"_s, {}},
                 {u"9 %"_s, u"down"_s, u"moyenne"_s},
                 {u"1 234,5 Mo · un texte bien plus long que la place"_s, {}, {}},
                 {u"12 %"_s, u"flat"_s, {}}};
    for (const auto& step : steps) {
        QVariantMap first = cost.front().toMap();
        first[u"value"_s] = step.value;
        first[u"trend"_s] = step.trend;
        first[u"hint"_s] = step.hint;
        cost.front() = first;
        look[u"cost"_s] = cost;
        host->setProperty("look", look);  // no event, no frame in between
        const std::string context = step.value.toStdString();
        ASSERT_EQ(item(host, u"cost:"_s + label), line) << "the same line: " << context;
        QQuickItem* value = item(line, u"dotValue"_s);
        QQuickItem* trend = item(line, u"dotTrend"_s);
        QQuickItem* hint = item(line, u"dotHint"_s);
        QQuickItem* leader = item(line, u"leaderRoom"_s);
        QQuickItem* name = item(line, u"dotLabel"_s);
        ASSERT_TRUE(value && trend && hint && leader && name);
        EXPECT_EQ(value->property("text").toString(), step.value);
        EXPECT_NEAR(value->width(), std::min(value->implicitWidth(), 200.0), 0.5) << context;
        const double end = step.trend.isEmpty() ? line->width() : trend->x() - 6;
        EXPECT_NEAR(value->x() + value->width(), end, 0.5) << context;
        if (!step.trend.isEmpty()) { EXPECT_NEAR(trend->x() + trend->width(), line->width(), 0.5) << context; }
        const double room = step.hint.isEmpty() ? value->x() : hint->x();
        if (!step.hint.isEmpty()) { EXPECT_NEAR(hint->x() + hint->width() + 6, value->x(), 0.5) << context; }
        EXPECT_NEAR(leader->x() + leader->width() + 6, room, 0.5) << context;
        EXPECT_NEAR(leader->x(), name->x() + name->width() + 6, 0.5) << context;
        EXPECT_NEAR(value->y() + value->baselineOffset(), name->y() + name->baselineOffset(), 0.5)
            << "one baseline: " << context;
    }
    expectNoWarnings(m_qml);
}

TEST_F(LumenoInspector, TheChipsNoteQuitAndRevealThroughThePage)
{
    startWith({worker(801, "calcul", 0)});
    state().setSelectedID(u"orphan_calcul"_s);
    state().setExpertMode(true);
    QObject* host = show(false);
    auto* window = qobject_cast<QQuickWindow*>(host);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    refresh(host, column());
    QObject::connect(&state(), &ProcessLumenoState::pageChanged, host, [&] { refresh(host, column()); });

    // "C'est normal": noted through the page, "✓ Noté" and disabled for 1.6 s.
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(item(host, u"chip:normal"_s)));
    const QStringList noted = host->property("normals").toStringList();
    ASSERT_EQ(noted, QStringList{u"orphan_calcul"_s});
    state().noteNormal(state().live(state().snapshot().background.front()));
    QQuickItem* chip = item(host, u"chip:normal"_s);
    EXPECT_EQ(chip->property("text").toString(), u"✓ Noté"_s);
    EXPECT_FALSE(chip->isEnabled());
    advance(1.5s);
    EXPECT_EQ(item(host, u"chip:normal"_s)->property("text").toString(), u"✓ Noté"_s);
    advance(0.1s);
    EXPECT_EQ(item(host, u"chip:normal"_s)->property("text").toString(), u"C'est normal"_s);
    EXPECT_TRUE(item(host, u"chip:normal"_s)->isEnabled());

    // "Fermer" asks the model's confirmation once; "Révéler" hands over its one path.
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(item(host, u"chip:quit"_s)));
    EXPECT_EQ(host->property("quits").toStringList(), QStringList{u"orphan_calcul"_s});
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(item(host, u"chip:reveal"_s)));
    EXPECT_EQ(host->property("reveals").toStringList(), QStringList{u"/home/ana/bin/outil"_s});
    expectNoWarnings(m_qml);
}

// "Révéler" is offered only where something on the desktop shows files; the other chips stay.
TEST_F(LumenoInspector, RevealIsOfferedOnlyWhereTheDesktopShowsFiles)
{
    startWith({worker(801, "calcul", 0)});
    state().setSelectedID(u"orphan_calcul"_s);
    state().setExpertMode(true);
    for (const DesktopReveals::Desktop& desktop : DesktopReveals::kDesktops) {
        SCOPED_TRACE(desktop.name);
        DesktopReveals::Offered offer(desktop);
        ASSERT_TRUE(offer.isReady());
        QObject* host = show(false);
        refresh(host, column());
        QQuickItem* reveal = item(host, u"chip:reveal"_s);
        ASSERT_TRUE(reveal);
        EXPECT_EQ(reveal->isVisible(), desktop.offered);
        EXPECT_TRUE(item(host, u"chip:quit"_s)->isVisible());
        m_hosts.clear();
    }
    expectNoWarnings(m_qml);
}
