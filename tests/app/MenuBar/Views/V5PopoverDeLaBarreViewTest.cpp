// The menu-bar popover on the offscreen window, dark: its header named for this system, no score and no rows, six
// rows, an unfolded row with and without its page button, an empty unit; pressing rows, Reduce Motion, and the two
// routes, each closing first. Set ORVANEL_SHOTS_DIR to keep the pictures.

#include "ManualClock.h"
#include "V5ControlViewsSupport.h"
#include "V5ModuleScenes.h"
#include "V5PopoverBranche.h"
#include "VerdictDeTest.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Draws the popover's card from QML and checks what is seen and what a press does. vue turns a
// score and a sample into the property map the view takes, by way of V5PopoverBranche::contenu and
// pourLaVue. carte creates the scene from that map, shows it and fits the window to it; the tests
// then find items by object name, press them with mouse events and read the state back. The last
// test loads the branch's own component instead, with closures that record the calls its buttons
// lead to.
const Date kMaintenant = Date::fromUnix(1'700'000'000);

ProcessGroup groupe(const char* nom, double cpu, std::uint64_t ram)
{
    ProcessGroup g;
    g.displayName = QString::fromUtf8(nom);
    SystemProcess p;
    p.cpuPercent = cpu;
    p.ramBytes = ram;
    g.children.push_back(p);
    return g;
}

// The figures put the rows in different states: the processor at 72 %, the disk at 90 % used, a
// temperature of 0 that reads as a dash, and no upload rate set, which reads 0 Ko/s. The flag
// decides between six rows and five.
SystemMetrics echantillon(bool batterie)
{
    SystemMetrics m;
    m.timestamp = kMaintenant;
    m.cpu.overallPercent = 72;
    m.memory.totalBytes = 16ull << 30;
    m.memory.usedBytes = 9ull << 30;
    m.disk = {500'000'000'000, 450'000'000'000, 50'000'000'000, 0, 0};
    m.network.downloadBytesPerSec = 2'400'000;
    m.thermal.tempMaxC = 0;
    m.battery.isPresent = batterie;
    m.battery.chargePercent = 64;
    m.battery.healthPercent = 91;
    return m;
}

QVariantMap vue(std::optional<std::int64_t> note, bool avecMesures, bool batterie = true)
{
    std::optional<HealthScore> score;
    // Without a figure the score stays an empty optional, which is not the same as a score of 0:
    // the header then says that a measurement is under way.
    if (note) {
        score.emplace();
        score->overall = *note;
        score->cpuScore = score->memoryScore = score->diskScore = score->thermalScore = 90;
    }
    const std::optional<SystemMetrics> mesures = avecMesures ? std::optional(echantillon(batterie)) : std::nullopt;
    // The header is the window's verdict on them, as the overview's engine states it.
    return V5PopoverDeLaBarre::pourLaVue(V5PopoverBranche::contenu(
        verdictDe(score, mesures, kMaintenant), mesures,
        {groupe("Navigateur", 31, 2'000'000'000), groupe("<b>Éditeur</b>", 4, 600'000'000)}, kMaintenant, 1));
}

QQuickItem* trouver(QObject* racine, const char* nom) { return trouverDansLaScene(racine, QString::fromLatin1(nom)); }

// Only direct children of the container whose name starts with rangee- count, since a QML
// container can also hold helper items such as a repeater. The scene must contain an item named
// rangees.
QList<QQuickItem*> rangeesVisibles(QObject* racine)
{
    QList<QQuickItem*> trouvees;
    QQuickItem* rangees = trouver(racine, "rangees");
    for (QQuickItem* enfant : rangees->childItems())
        if (enfant->isVisible() && enfant->objectName().startsWith(u"rangee-"_s)) trouvees << enfant;
    return trouvees;
}

QStringList deplies(QObject* racine)
{
    QStringList ids;
    // mid(7) drops the seven characters of "rangee-" and leaves the row's id: rangee-disque gives
    // disque.
    for (QQuickItem* rangee : rangeesVisibles(racine))
        if (rangee->property("deplie").toBool()) ids << rangee->objectName().mid(7);
    return ids;
}

class Popover : public V5SceneDePiece {
protected:
    // The scene may come back null, so callers assert on it before using it. The default
    // ouvertInitial is an invalid QVariant and leaves the rows folded; a row's id unfolds that row
    // from the start.
    std::unique_ptr<QObject> carte(const QVariantMap& contenu, const QVariant& ouvertInitial = {})
    {
        auto scene = creer("V5PopoverDeLaBarre {}", {{u"contenu"_s, contenu}, {u"ouvertInitial"_s, ouvertInitial}});
        if (scene) ajuster(scene.get());
        return scene;
    }
    // Shown, then the window fitted to the laid-out card.
    void ajuster(QObject* scene)
    {
        montrer(scene);
        // The card's height is known only after a first layout, so it is rendered once, the window
        // takes its size, and it is rendered again at that size. Rounding the height up keeps a
        // fractional last row of pixels inside the window.
        qml.render(fenetre.get());
        auto* item = qobject_cast<QQuickItem*>(scene);
        fenetre->resize(int(item->width()), int(std::ceil(item->height())));
        qml.render(fenetre.get());
    }
    // Renders first, so that the click lands where the item is now and not where it stood before
    // the last change. A failed assertion leaves only this helper: the calling test goes on,
    // without its click.
    void toucher(QQuickItem* item)
    {
        ASSERT_NE(item, nullptr);
        qml.render(fenetre.get());
        QTest::mouseClick(fenetre.get(), Qt::LeftButton, {},
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }
    QQuickItem* bouton(QObject* racine, const char* id)
    {
        // The rows use the same name, bouton, for their button, so the search has to start from
        // the row. The temporary string lives until the end of the whole expression, long enough
        // for trouver to copy it into a QString.
        return trouverDansLaScene(trouver(racine, (std::string("rangee-") + id).c_str()), u"bouton"_s);
    }
};

TEST_F(Popover, TheHeaderNamesThisSystem)
{
    const auto scene = carte(vue(87, true));
    ASSERT_TRUE(scene);
    const QStringList textes = textesVisibles(qobject_cast<QQuickItem*>(scene.get()));
    EXPECT_TRUE(textes.contains(u"Santé de l’ordinateur"_s));
    EXPECT_TRUE(textes.contains(u"Calculé sur cet ordinateur"_s));
    for (const QString& t : textes) EXPECT_FALSE(t.contains(u"Mac"_s)) << t.toStdString();
    EXPECT_EQ(trouver(scene.get(), "note")->property("text").toString(), u"87"_s);
    EXPECT_EQ(qobject_cast<QQuickItem*>(scene.get())->width(), 300);
    // A group's name shows as typed.
    EXPECT_EQ(trouver(scene.get(), "rangee-cpu")->property("modelData").toMap().value(u"lignes"_s).toList().size(), 2);
    garder(u"popover-six-rangees"_s);
    sansAvertissement();
}

TEST_F(Popover, NoScoreNoRows)
{
    const auto scene = carte(vue(std::nullopt, false));
    ASSERT_TRUE(scene);
    QQuickItem* note = trouver(scene.get(), "note");
    EXPECT_EQ(note->property("text").toString(), u"—"_s);
    // Compared as #AARRGGBB text so that the opacity counts too: white at 48 %. Both sides are
    // reduced to eight bits per channel, which keeps small rounding differences out of the
    // comparison.
    EXPECT_EQ(note->property("color").value<QColor>().name(QColor::HexArgb),
              QColor::fromRgbF(1, 1, 1, 0.48f).name(QColor::HexArgb));
    EXPECT_EQ(trouver(scene.get(), "surCent")->property("text").toString(), u"/100"_s);
    EXPECT_TRUE(rangeesVisibles(scene.get()).isEmpty());
    EXPECT_EQ(trouver(scene.get(), "verdict")->property("text").toString(), u"Mesure en cours"_s);
    // The footer does not depend on a measurement: it has to be there even when the card has no
    // rows.
    EXPECT_NE(trouver(scene.get(), "pied"), nullptr);
    garder(u"popover-vide"_s);
    sansAvertissement();
}

// Each scene lives in its own block and is destroyed at the end of it, before the next one is
// created in the same fixture.
TEST_F(Popover, RowsUnfoldedWithAndWithoutAPageAndAnEmptyUnit)
{
    {
        const auto scene = carte(vue(90, true));
        ASSERT_TRUE(scene);
        EXPECT_EQ(rangeesVisibles(scene.get()).size(), 6);
    }
    {
        const auto scene = carte(vue(90, true, false), u"disque"_s);
        ASSERT_TRUE(scene);
        EXPECT_EQ(rangeesVisibles(scene.get()).size(), 5);
        EXPECT_EQ(deplies(scene.get()), QStringList{u"disque"_s});
        QQuickItem* page = trouverDansLaScene(trouver(scene.get(), "rangee-disque"), u"page"_s);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->isVisible());
        EXPECT_EQ(textesVisibles(page), QStringList{u"Ouvrir Stockage"_s});
        garder(u"popover-disque-deplie"_s);
    }
    {
        const auto scene = carte(vue(90, true), u"reseau"_s);
        ASSERT_TRUE(scene);
        QQuickItem* rangee = trouver(scene.get(), "rangee-reseau");
        // The page item exists in this row as well but is hidden, because the network row carries
        // no page.
        EXPECT_FALSE(trouverDansLaScene(rangee, u"page"_s)->isVisible());
        EXPECT_EQ(textesVisibles(trouverDansLaScene(rangee, u"detail"_s)),
                  (QStringList{u"Réception"_s, u"2 Mo/s"_s, u"Envoi"_s, u"0 Ko/s"_s}));
        // The temperature's "—" has no unit and no gap for one.
        QQuickItem* temp = trouver(scene.get(), "rangee-temp");
        QQuickItem* unite = trouverDansLaScene(temp, u"unite"_s);
        QQuickItem* valeur = trouverDansLaScene(temp, u"valeur"_s);
        EXPECT_FALSE(unite->isVisible());
        EXPECT_DOUBLE_EQ(valeur->parentItem()->width(), valeur->width());
        EXPECT_EQ(valeur->property("text").toString(), u"—"_s);
        garder(u"popover-reseau-deplie"_s);
    }
    sansAvertissement();
}

// Pressing a folded row unfolds it and folds the one that was open; pressing the open row folds it
// again. The state is read both from the rows and from the value the button exposes.
TEST_F(Popover, PressingRowsKeepsOneUnfoldedAtMost)
{
    const auto scene = carte(vue(90, true));
    ASSERT_TRUE(scene);
    EXPECT_TRUE(deplies(scene.get()).isEmpty());
    toucher(bouton(scene.get(), "cpu"));
    EXPECT_EQ(deplies(scene.get()), QStringList{u"cpu"_s});
    EXPECT_EQ(bouton(scene.get(), "cpu")->property("value").toString(), u"déplié"_s);
    // Accessible is an attached property, which property() does not reach by name, so the
    // expression is evaluated in the button's own context.
    EXPECT_EQ(qml.evaluate(bouton(scene.get(), "cpu"), u"Accessible.name"_s).toString(), u"Processeur, 72 %"_s);
    toucher(bouton(scene.get(), "mem"));
    EXPECT_EQ(deplies(scene.get()), QStringList{u"mem"_s});
    toucher(bouton(scene.get(), "mem"));
    EXPECT_TRUE(deplies(scene.get()).isEmpty());
    EXPECT_EQ(bouton(scene.get(), "mem")->property("value").toString(), u"replié"_s);

    // New content keeps the unfolded row.
    toucher(bouton(scene.get(), "disque"));
    // The whole map is replaced, here with another score on the same sample. The unfolded row has
    // to survive that, or each new sample would close the row someone is reading.
    scene->setProperty("contenu", vue(40, true));
    EXPECT_EQ(deplies(scene.get()), QStringList{u"disque"_s});
    sansAvertissement();
}

TEST_F(Popover, UnfoldingAnimatesUnlessMotionIsReduced)
{
    for (const bool reduit : {false, true}) {
        // Set before the scene is created, and declared first so that it outlives the scene.
        V5ControlTest::MotionSetting mouvement(reduit);
        const auto scene = carte(vue(90, true));
        ASSERT_TRUE(scene);
        toucher(bouton(scene.get(), "cpu"));
        QQuickItem* detail = trouverDansLaScene(trouver(scene.get(), "rangee-cpu"), u"detail"_s);
        // Read straight after the press, without waiting: the detail is still moving in the normal
        // case, while with reduced motion it is already at rest and fully opaque.
        EXPECT_EQ(detail->property("enMouvement").toBool(), !reduit) << reduit;
        if (reduit) { EXPECT_EQ(trouverDansLaScene(trouver(scene.get(), "rangee-cpu"), u"detail"_s)->opacity(), 1.0); }
    }
    sansAvertissement();
}

// The scene holds a plain pointer to branche, and the closures of branche write to appels, so each
// has to outlive what uses it. The order of declaration sees to that, since the scene comes last
// and is destroyed first.
TEST_F(Popover, TheRoutesCloseFirst)
{
    ManualClock horloge(kMaintenant);
    V5ConsommateursDuPopover consommateurs([] { return V5ConsommateursDuPopover::Releve{}; },
                                           [](std::function<void()>) {}, horloge);
    QStringList appels;
    V5PopoverBranche branche(
        nullptr, nullptr, consommateurs, [&] { appels << u"fermer"_s; },
        [&](std::optional<OrvanelModule> page) { appels << (page ? OrvanelModules::rawValue(*page) : u"aucune"_s); },
        horloge);
    // creer is used instead of carte because the content has to be in place before ajuster
    // measures the card; a card measured without rows would leave the buttons outside the window.
    auto scene = creer("V5PopoverBranche {}",
                       {{u"branche"_s, QVariant::fromValue<QObject*>(&branche)}, {u"ouvertInitial"_s, u"disque"_s}});
    ASSERT_TRUE(scene);
    // The branch has no agent here: the test hands the content a live sample would give.
    scene->setProperty("contenu", vue(90, true));
    ajuster(scene.get());
    toucher(trouverDansLaScene(trouver(scene.get(), "rangee-disque"), u"boutonDePage"_s));
    EXPECT_EQ(appels, (QStringList{u"fermer"_s, OrvanelModules::rawValue(OrvanelModule::storage)}));
    appels.clear();
    toucher(trouver(scene.get(), "ouvrirOrvanel"));
    EXPECT_EQ(appels, (QStringList{u"fermer"_s, u"aucune"_s}));
    // The last way out once the window is closed: the popover's quit, named for screen readers as it reads.
    appels.clear();
    branche.setQuitter([&] { appels << u"quitter"_s; });
    QQuickItem* quitter = trouver(scene.get(), "quitterOrvanel");
    ASSERT_NE(quitter, nullptr);
    EXPECT_TRUE(quitter->isVisible());
    EXPECT_TRUE(QmlHarness::showsText(quitter, u"Quitter Orvanel"_s));
    QAccessibleInterface* lu = QAccessible::queryAccessibleInterface(quitter);
    ASSERT_TRUE(lu && lu->actionInterface());
    EXPECT_EQ(lu->role(), QAccessible::Button);
    EXPECT_EQ(lu->text(QAccessible::Name), u"Quitter Orvanel"_s);
    toucher(quitter);
    EXPECT_EQ(appels, (QStringList{u"fermer"_s, u"quitter"_s}));
    appels.clear();
    // Assistive technology presses through this action and not with a mouse, so it has to lead to
    // the same two calls in the same order.
    lu->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(appels, (QStringList{u"fermer"_s, u"quitter"_s}));
    sansAvertissement();
}

}  // namespace
