// The notifications module on the offscreen window: its states, the summary and rows of fixture digests (this
// desktop keeps no notification history, so in use only the empty digest comes), icons and placeholders, hovering
// from one row into the next, the open action and the expand control. Pictures go to ORVANEL_SHOTS_DIR when set.

#include "V5ModeleDeNotifications.h"

#include "ManualClock.h"
#include "V5ModuleScenes.h"

#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QByteArray kNotificationsScene = R"(
import QtQuick
import Orvanel
Window {
    id: fenetre
    required property V5ModeleDeNotifications notifications
    property var appels: []
    width: 792; height: 256; color: "black"
    V5ModuleNotifications {
        objectName: "module"
        x: 16; y: 10; width: 760; height: 236
        notifications: fenetre.notifications
        onSurOuvrirLApplication: (id) => fenetre.appels = fenetre.appels.concat(["ouvrir " + id])
        onSurOuvrirConfidentialite: fenetre.appels = fenetre.appels.concat(["confidentialite"])
    }
}
)";

const Date kMaintenant = Date::fromUnix(1'750'000'000);

V5Notification notification(const QString& application, const QString& titre, double ilYA,
                            std::optional<QString> corps = std::nullopt)
{
    return {application, titre, std::nullopt, std::move(corps), Date::fromUnix(kMaintenant.toUnix() - ilYA)};
}

// Three lines from `applications`, then `reste` older ones.
V5ReleveDesNotifications moduleReleve(const QStringList& applications, std::int64_t reste)
{
    std::vector<V5Notification> toutes;
    int i = 0;
    for (const QString& a : applications) {
        ++i;
        toutes.push_back(notification(a, u"Message <b>%1</b>"_s.arg(i), 60.0 * i, u"Corps du message %1"_s.arg(i)));
    }
    for (std::int64_t k = 0; k < reste; ++k)
        toutes.push_back(notification(u"org.example.Agenda"_s, u"Rappel %1"_s.arg(k), 7200.0 + k));
    return V5ReleveDesNotifications::depuis(toutes, std::int64_t(applications.size()));
}

class NotificationsModule : public V5SceneDeModule {
protected:
    void SetUp() override
    {
        modele.setHorloge(horloge);
        QImage icone(64, 64, QImage::Format_ARGB32);
        icone.fill(Qt::red);
        modele.setIconeDeLApplication([icone](const QString& id) -> std::optional<QImage> {
            if (id == u"org.example.Courrier"_s) return icone;
            return std::nullopt;
        });
        // This desktop has every application but one.
        modele.setOuvrable([this](const QString& id) {
            ++demandesDOuverture;
            return id != u"org.example.Absente"_s;
        });
    }
    void creer(V5EtatDesNotifications etat)
    {
        modele.setEtat(std::move(etat));
        ouvrirLaScene(kNotificationsScene, u"scene.qml"_s, {{u"notifications"_s, QVariant::fromValue(&modele)}});
        qml.render(fenetre.get());
    }
    QStringList appels() { return fenetre->property("appels").toStringList(); }
    QQuickItem* item(const QString& nom) { return trouverDansLaScene(module, nom); }
    QList<QQuickItem*> rangees()
    {
        QList<QQuickItem*> r;
        const std::function<void(QQuickItem*)> parcourir = [&](QQuickItem* i) {
            for (QQuickItem* e : i->childItems()) {
                if (e->objectName().startsWith(u"notification_"_s) && e->isVisible()) r << e;
                parcourir(e);
            }
        };
        parcourir(module);
        return r;
    }
    void survoler(QQuickItem* i)
    {
        QTest::mouseMove(quick, i->mapToScene(QPointF(i->width() / 3, i->height() / 2)).toPoint());
        QCoreApplication::processEvents();
    }
    QString texte(const QString& nom) { return item(nom)->property("text").toString(); }

    ManualClock horloge{kMaintenant};
    V5ModeleDeNotifications modele;
    int demandesDOuverture = 0;
};

}  // namespace

TEST_F(NotificationsModule, EachStateShowsItsWords)
{
    struct Cas {
        const char* nom;
        V5EtatDesNotifications etat;
        const char* mot;
        bool enCours;
    } const cas[] = {
        {"waiting", V5EtatDesNotifications::enAttente(), "Relevé en cours…", true},
        {"refused", V5EtatDesNotifications::accesRefuse(), "Les fichiers de ce relevé ne peuvent pas être lus.", false},
        {"empty", V5EtatDesNotifications::avecReleve(V5ReleveDesNotifications::vide()),
         "Aucune notification en attente.", false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        creer(c.etat);
        EXPECT_TRUE(item(u"vide"_s)->isVisible());
        EXPECT_FALSE(item(u"liste"_s)->isVisible());
        EXPECT_TRUE(textesVisibles(module).contains(QString::fromUtf8(c.mot)));
        EXPECT_EQ(item(u"enCours"_s)->isVisible(), c.enCours);
        EXPECT_FALSE(item(u"gestes"_s)->isVisible());
        for (const QString& t : textesVisibles(module)) {
            EXPECT_FALSE(t.contains(u"macOS"_s)) << t.toStdString();
            EXPECT_FALSE(t.contains(u" Mac"_s)) << t.toStdString();
        }
        photo(std::string("notifications-") + c.nom);
    }
    sansAvertissement();
}

TEST_F(NotificationsModule, OneNotificationHasNoControl)
{
    creer(V5EtatDesNotifications::avecReleve(moduleReleve({u"org.example.Courrier"_s}, 0)));
    EXPECT_EQ(trouverDansLaScene(item(u"figure"_s), u"valeur"_s)
                  ? trouverDansLaScene(item(u"figure"_s), u"valeur"_s)->property("text").toString()
                  : QString(),
              u"1"_s);
    EXPECT_EQ(texte(u"legende"_s), u"1 application"_s);
    EXPECT_FALSE(item(u"controle"_s)->isVisible());
    ASSERT_EQ(rangees().size(), 1);
    QQuickItem* r = rangees()[0];
    EXPECT_TRUE(trouverDansLaScene(r, u"icone"_s)->isVisible());
    EXPECT_FALSE(trouverDansLaScene(r, u"carre"_s)->isVisible());
    EXPECT_EQ(trouverDansLaScene(r, u"nom"_s)->property("text").toString(), u"Courrier"_s);
    EXPECT_EQ(trouverDansLaScene(r, u"titre"_s)->property("text").toString(), u"Message <b>1</b>"_s);
    EXPECT_EQ(trouverDansLaScene(r, u"titre"_s)->property("textFormat").toInt(), int(Qt::PlainText));
    EXPECT_EQ(trouverDansLaScene(r, u"ecoule"_s)->property("text").toString(), u"à l’instant"_s);
    photo("notifications-one");
    sansAvertissement();
}

TEST_F(NotificationsModule, ControlExpandsAndFoldsWithoutAnimation)
{
    creer(V5EtatDesNotifications::avecReleve(
        moduleReleve({u"org.example.Courrier"_s, u"org.example.Courrier"_s, u"org.example.Courrier"_s}, 9)));
    EXPECT_EQ(texte(u"legende"_s), u"1 application parmi les plus récentes"_s);
    EXPECT_EQ(texte(u"motDuControle"_s), u"et 9 autres"_s);
    EXPECT_EQ(item(u"controle"_s)->property("mot").toString(), u"Voir les 9 autres notifications"_s);
    EXPECT_EQ(rangees().size(), 3);
    photo("notifications-folded");

    cliquer(item(u"controle"_s));
    EXPECT_TRUE(module->property("deploye").toBool());
    EXPECT_EQ(rangees().size(), 12);
    EXPECT_EQ(texte(u"motDuControle"_s), u"Réduire"_s);
    EXPECT_EQ(item(u"chevron"_s)->property("nom").toString(), u"chevron.up"_s);
    // Every row shown, of two applications: the caption counts them.
    EXPECT_EQ(texte(u"legende"_s), u"2 applications"_s);
    // Rows of an application no program has: the fallback name and the placeholder square.
    QQuickItem* agenda = rangees().last();
    EXPECT_EQ(trouverDansLaScene(agenda, u"nom"_s)->property("text").toString(), u"Agenda"_s);
    EXPECT_TRUE(trouverDansLaScene(agenda, u"carre"_s)->isVisible());
    photo("notifications-expanded");

    cliquer(item(u"controle"_s));
    EXPECT_EQ(rangees().size(), 3);
    EXPECT_EQ(item(u"chevron"_s)->property("nom").toString(), u"chevron.down"_s);
    EXPECT_TRUE(appels().isEmpty());
    sansAvertissement();
}

TEST_F(NotificationsModule, AReadingLeavingNoRestWhileExpandedKeepsReduceOnce)
{
    creer(V5EtatDesNotifications::avecReleve(moduleReleve({u"a.b.Un"_s, u"a.b.Deux"_s, u"a.b.Un"_s}, 1)));
    EXPECT_EQ(texte(u"legende"_s), u"2 applications parmi les plus récentes"_s);
    EXPECT_EQ(texte(u"motDuControle"_s), u"et une autre"_s);
    cliquer(item(u"controle"_s));
    EXPECT_EQ(rangees().size(), 4);

    modele.setEtat(V5EtatDesNotifications::avecReleve(moduleReleve({u"a.b.Un"_s, u"a.b.Deux"_s}, 0)));
    qml.render(fenetre.get());
    EXPECT_TRUE(item(u"controle"_s)->isVisible());
    EXPECT_EQ(texte(u"motDuControle"_s), u"Réduire"_s);
    EXPECT_EQ(rangees().size(), 2);
    cliquer(item(u"controle"_s));
    EXPECT_FALSE(item(u"controle"_s)->isVisible());
    sansAvertissement();
}

TEST_F(NotificationsModule, HoverMovesStraightToTheNextRowAndOpenSendsTheIdentifier)
{
    creer(V5EtatDesNotifications::avecReleve(
        moduleReleve({u"org.example.Courrier"_s, u"org.example.Discussion"_s, u"org.example.Courrier"_s}, 0)));
    const QList<QQuickItem*> r = rangees();
    ASSERT_EQ(r.size(), 3);
    const QString premier = r[0]->objectName().mid(13), second = r[1]->objectName().mid(13);
    survoler(r[0]);
    EXPECT_EQ(module->property("survolee").toString(), premier);
    EXPECT_EQ(trouverDansLaScene(r[0], u"actions"_s)->property("survolee").toBool(), true);
    survoler(r[1]);
    EXPECT_EQ(module->property("survolee").toString(), second);
    EXPECT_FALSE(trouverDansLaScene(r[0], u"actions"_s)->property("survolee").toBool());
    EXPECT_TRUE(trouverDansLaScene(r[1], u"actions"_s)->property("survolee").toBool());
    photo("notifications-hovered");

    cliquer(trouverDansLaScene(r[1], u"action_ouvrir"_s));
    EXPECT_EQ(appels(), QStringList{u"ouvrir org.example.Discussion"_s});
    sansAvertissement();
}

// A notification from an application this desktop does not have offers nothing to open; the others do, and the
// launcher is asked once per application, not at every drawing.
TEST_F(NotificationsModule, OnlyAnApplicationThisDesktopHasCanBeOpened)
{
    creer(V5EtatDesNotifications::avecReleve(
        moduleReleve({u"org.example.Absente"_s, u"org.example.Discussion"_s, u"org.example.Absente"_s}, 0)));
    const QList<QQuickItem*> r = rangees();
    ASSERT_EQ(r.size(), 3);
    for (int i = 0; i < 3; ++i) {
        survoler(r[i]);
        qml.render(fenetre.get());
        QQuickItem* ouvrir = trouverDansLaScene(r[i], u"action_ouvrir"_s);
        EXPECT_EQ(ouvrir != nullptr && ouvrir->isVisible(), i == 1) << i;
        if (i != 1 && ouvrir) cliquer(ouvrir);
    }
    EXPECT_TRUE(appels().isEmpty());
    EXPECT_EQ(demandesDOuverture, 2);
    sansAvertissement();
}
