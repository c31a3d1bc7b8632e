// The owl window's source bar and result card on the offscreen window: what they show per source and state, the
// copy pill's confirmation on a timer the test drives, the stop pill, and pictures of them.
#include "V5AtelierDeTexte.h"
#include "V5ChouetteVue.h"

#include "QmlHarness.h"
#include "V5ChouetteLooks.h"
#include "SteppedAnimations.h"

#include <QFontMetricsF>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <filesystem>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Searches the whole subtree by objectName and gives null for a null root or an unknown name. Many
// callers use the result at once, so an objectName renamed in the QML must be renamed here too.
QQuickItem* trouver(QObject* racine, const char* nom)
{
    return racine ? racine->findChild<QQuickItem*>(QString::fromLatin1(nom)) : nullptr;
}

class OwlViews : public testing::Test {
protected:
    // The values go in as the initial property `valeurs`, so the view never exists without them. A
    // failed creation comes back as null, since the cast of a null object is null too; the tests
    // assert on it and print the harness's errors.
    std::unique_ptr<QObject> creer(const char* vue, const QVariantMap& valeurs, QSizeF taille)
    {
        auto objet = qml.create(u"qrc:/Orvanel/HUD/Owl/Views/"_s + QString::fromLatin1(vue), {{u"valeurs"_s, valeurs}});
        if (auto* item = qobject_cast<QQuickItem*>(objet.get())) item->setSize(taille);
        return objet;
    }
    // Shows the view in a window of its size, for clicks and pictures.
    QQuickWindow* montrer(QObject* vue)
    {
        auto* item = qobject_cast<QQuickItem*>(vue);
        // The assignment destroys the window shown before, so a pointer from an earlier call must
        // not be used again. The view gets a visual parent only: the caller's unique_ptr keeps
        // owning it.
        m_fenetre = std::make_unique<QQuickWindow>();
        m_fenetre->setColor(Qt::black);
        m_fenetre->resize(int(item->width()), int(item->height()));
        item->setParentItem(m_fenetre->contentItem());
        m_fenetre->show();
        // An EXPECT and not an ASSERT: the fatal form returns without a value, which a function
        // returning a pointer cannot do.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_fenetre.get()));
        return m_fenetre.get();
    }
    // Goes through montrer, so it replaces the current window. The view is rendered and checked on
    // each call; the environment variable only decides whether the picture is written too.
    void photographier(QObject* vue, const std::string& nom)
    {
        QQuickWindow* f = montrer(vue);
        const QImage image = qml.render(f);
        EXPECT_FALSE(image.isNull());
        const QByteArray dossier = qgetenv("ORVANEL_SHOTS_DIR");
        if (!dossier.isEmpty()) QmlHarness::writePng(image, std::filesystem::path(dossier.toStdString()) / nom);
    }
    void expectNoWarning() { EXPECT_TRUE(qml.warnings().isEmpty()) << qml.errors().toStdString(); }
    static QPoint centre(QQuickItem* item, QQuickWindow* f)
    {
        // Mouse events take window coordinates, hence the mapping to the content item. It holds
        // only once montrer has given the view its place in that window.
        return item->mapToItem(f->contentItem(), QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }

    // Members go in reverse order: the window first, the harness last.
    QmlHarness qml;
    SteppedAnimations animations;
    std::unique_ptr<QQuickWindow> m_fenetre;
};

const V5MatiereDeLaChouette kRapport = V5MatiereDeLaChouette::fichier(QUrl::fromLocalFile(u"/tmp/rapport.pdf"_s));

TEST_F(OwlViews, TheBarEnablesItsGesturesWithASourceAndReportsThem)
{
    const auto sans = creer("V5BarreDeLaMatiere.qml", V5BarreDeLaMatiere{}.enValeurs(), {420, 26});
    ASSERT_TRUE(sans) << qml.errors().toStdString();
    EXPECT_FALSE(trouver(sans.get(), "resumer")->isEnabled());
    EXPECT_FALSE(trouver(sans.get(), "traduire")->isEnabled());
    EXPECT_EQ(qml.evaluate(trouver(sans.get(), "resumer"), u"Accessible.name"_s).toString(),
              u"Résumer — rien à lire"_s);
    // The label's trailing space is part of the compared text, as in the Spanish case below.
    EXPECT_EQ(trouver(sans.get(), "libelleDuMenu")->property("text").toString(), u"→ Auto "_s);
    EXPECT_TRUE(trouver(sans.get(), "menuDeLangue")->isEnabled());  // the menu works without a source
    photographier(sans.get(), "barre-sans-source.png");

    const auto avec =
        creer("V5BarreDeLaMatiere.qml", V5BarreDeLaMatiere{kRapport, V5LangueCible::espagnol}.enValeurs(), {420, 26});
    ASSERT_TRUE(avec);
    // The signal is declared in QML and has no C++ member to point to, so the spy takes it by its
    // text signature.
    QSignalSpy gestes(avec.get(), SIGNAL(geste(QString)));
    QQuickWindow* f = montrer(avec.get());
    EXPECT_TRUE(trouver(avec.get(), "resumer")->isEnabled());
    EXPECT_EQ(qml.evaluate(trouver(avec.get(), "resumer"), u"Accessible.name"_s).toString(), u"Résumer rapport.pdf"_s);
    EXPECT_EQ(trouver(avec.get(), "libelleDuMenu")->property("text").toString(), u"→ ES "_s);
    EXPECT_EQ(qml.evaluate(trouver(avec.get(), "menuDeLangue"), u"Accessible.name"_s).toString(),
              u"Traduire vers : espagnol"_s);
    QTest::mouseClick(f, Qt::LeftButton, {}, centre(trouver(avec.get(), "traduire"), f));
    // Fatal, because front() on an empty spy below would be undefined.
    ASSERT_EQ(gestes.size(), 1);
    EXPECT_EQ(gestes.front().front().toString(), u"traduire"_s);
    // This opens a new window for the same view, so `f` is stale from here on.
    photographier(avec.get(), "barre-rapport.png");
    expectNoWarning();
}

// Builds a card's content for the same document name. With `rogne` it also carries a Rognage,
// which the cards show as a warning in some states only.
V5AtelierDeTexte::Reponse reponse(V5GesteDeLaChouette geste, V5EtatDeLaChouette etat, bool rogne = false)
{
    std::optional<V5TexteDeLaChouette::Rognage> rognage;
    if (rogne) rognage = V5TexteDeLaChouette::Rognage{u"début"_s, true, 4000, 10000};
    return {geste, u"rapport.pdf"_s, std::nullopt, rognage, std::move(etat)};
}

TEST_F(OwlViews, ACopyShowsCopieForOneAndAHalfSecondsAndTheStopPillActsOnce)
{
    const auto fini =
        creer("V5ChouetteVue.qml",
              V5CarteDeLaChouette{reponse(V5GesteDeLaChouette::resumer, V5EtatDeLaChouette::reponse(u"Court."_s))}
                  .enValeurs(),
              {360, 220});
    ASSERT_TRUE(fini) << qml.errors().toStdString();
    QSignalSpy copies(fini.get(), SIGNAL(copier()));
    QQuickWindow* f = montrer(fini.get());
    QQuickItem* copie = trouver(fini.get(), "copie");
    EXPECT_TRUE(copie->isEnabled());
    EXPECT_FALSE(trouver(fini.get(), "arret")->isVisible());
    // Nothing but the spy listens to the signal, so the change of label that follows comes from
    // the view alone.
    QTest::mouseClick(f, Qt::LeftButton, {}, centre(copie, f));
    EXPECT_EQ(copies.size(), 1);
    EXPECT_TRUE(QmlHarness::showsText(fini.get(), u"Copié"_s));
    // The return is armed for 1.2 s; the test fires it.
    QObject* retour = fini->findChild<QObject*>(u"retourDeCopie"_s);
    // A QML Timer is a QObject but not an item, so trouver, which looks for QQuickItem, would not
    // find it.
    ASSERT_TRUE(retour);
    EXPECT_TRUE(retour->property("running").toBool());
    EXPECT_EQ(retour->property("interval").toInt(), 1200);
    EXPECT_FALSE(retour->property("repeat").toBool());
    // Emitting the signal by hand runs the timer's handler at once, without 1200 ms of waiting.
    QMetaObject::invokeMethod(retour, "triggered");
    EXPECT_TRUE(QmlHarness::showsText(fini.get(), u"Copier"_s));
    EXPECT_FALSE(QmlHarness::showsText(fini.get(), u"Copié"_s));
    EXPECT_FALSE(trouver(fini.get(), "fondu")->isVisible());  // a short answer: no fade

    const auto enCours = creer(
        "V5ChouetteVue.qml",
        V5CarteDeLaChouette{reponse(V5GesteDeLaChouette::resumer, V5EtatDeLaChouette::reflexion(u"Le"_s))}.enValeurs(),
        {360, 220});
    QSignalSpy arrets(enCours.get(), SIGNAL(arreter()));
    // Showing the second card destroys the first one's window, so `f` has to be taken again before
    // the click.
    f = montrer(enCours.get());
    QQuickItem* arret = trouver(enCours.get(), "arret");
    ASSERT_TRUE(arret->isVisible());
    // Part of the answer, "Le", is already there, yet copying stays off while the state is
    // reflexion.
    EXPECT_FALSE(trouver(enCours.get(), "copie")->isEnabled());
    QTest::mouseClick(f, Qt::LeftButton, {}, centre(arret, f));
    EXPECT_EQ(arrets.size(), 1);
    expectNoWarning();
}

TEST_F(OwlViews, TheCardDrawsEachStateAndFadesALongAnswer)
{
    QString long_;
    // 40 sentences of 60 characters make 2,400, far more than a card of 360 by 220 can show at
    // once.
    for (int i = 0; i < 40; ++i) long_ += u"Une phrase du résumé, assez longue pour revenir à la ligne. "_s;
    // `nom` is both the failure message and the picture's file name; `corps` is the objectName of
    // the item that must be visible in that state.
    struct Cas {
        const char* nom;
        V5AtelierDeTexte::Reponse r;
        const char* corps;
    };
    const Cas cas[] = {
        {"carte-lecture", reponse(V5GesteDeLaChouette::resumer, V5EtatDeLaChouette::lecture(), true), "attente"},
        {"carte-flux", reponse(V5GesteDeLaChouette::traduire, V5EtatDeLaChouette::reflexion(u"Once upon"_s)),
         "corpsDuTexte"},
        {"carte-longue", reponse(V5GesteDeLaChouette::resumer, V5EtatDeLaChouette::reponse(long_), true),
         "corpsDuTexte"},
        {"carte-courte", reponse(V5GesteDeLaChouette::resumer, V5EtatDeLaChouette::reponse(u"<b>Oui</b> *non*"_s)),
         "corpsDuTexte"},
        {"carte-echec", reponse(V5GesteDeLaChouette::resumer, V5EtatDeLaChouette::echec(u"Calcul arrêté."_s), true),
         "phrase"},
        {"carte-pas-pret", reponse(V5GesteDeLaChouette::traduire, V5EtatDeLaChouette::pasPret()), "phrase"},
    };
    for (const Cas& c : cas) {
        const auto carte = creer("V5ChouetteVue.qml", V5CarteDeLaChouette{c.r}.enValeurs(), {360, 220});
        ASSERT_TRUE(carte) << qml.errors().toStdString();
        // The picture comes before the checks, so the card has been shown and rendered when its
        // sizes are read below.
        photographier(carte.get(), std::string(c.nom) + ".png");
        EXPECT_TRUE(trouver(carte.get(), c.corps)->isVisible()) << c.nom;
        const bool longue = std::string(c.nom) == "carte-longue";
        EXPECT_EQ(trouver(carte.get(), "fondu")->isVisible(), longue) << c.nom;
        if (longue) {
            auto* flick = trouver(carte.get(), "corpsDuTexte");
            // Shows that the fade stands for a real overflow: the content is taller than the area
            // it scrolls in.
            EXPECT_GT(flick->property("contentHeight").toDouble(), flick->height());
        }
        // carte-echec carries a Rognage as well and must still hide the warning, so the Rognage
        // alone does not decide it.
        EXPECT_EQ(trouver(carte.get(), "avertissement")->isVisible(), std::string(c.nom) == "carte-lecture" || longue)
            << c.nom;
    }
    // Model text is shown as typed, never as markup.
    const auto courte =
        creer("V5ChouetteVue.qml",
              V5CarteDeLaChouette{reponse(V5GesteDeLaChouette::resumer, V5EtatDeLaChouette::reponse(u"<b>Oui</b>"_s))}
                  .enValeurs(),
              {360, 220});
    QQuickItem* texte = trouver(courte.get(), "texte");
    EXPECT_EQ(texte->property("text").toString(), u"<b>Oui</b>"_s);
    // The tags count: 3 + 3 + 4 characters for `<b>`, `Oui` and `</b>`. Read as markup, the text
    // would have a length of 3.
    EXPECT_EQ(texte->property("length").toInt(), 10);
    // The lines stand 5.85 points apart: each line is the face's height and that space.
    const auto uneLigne = creer(
        "V5ChouetteVue.qml",
        V5CarteDeLaChouette{reponse(V5GesteDeLaChouette::resumer, V5EtatDeLaChouette::reponse(u"Une"_s))}.enValeurs(),
        {360, 220});
    const auto deuxLignes =
        creer("V5ChouetteVue.qml",
              V5CarteDeLaChouette{reponse(V5GesteDeLaChouette::resumer, V5EtatDeLaChouette::reponse(u"Une\nDeux"_s))}
                  .enValeurs(),
              {360, 220});
    const double h1 = trouver(uneLigne.get(), "texte")->property("contentHeight").toDouble();
    const double h2 = trouver(deuxLignes.get(), "texte")->property("contentHeight").toDouble();
    // Two lines are twice one line only if the last line carries the extra space too. With the
    // space between lines alone, h2 would exceed 2 * h1 by about 5.85, well over the 0.5 allowed.
    EXPECT_NEAR(h2, 2 * h1, 0.5);
    // The tolerance of 1.0 accepts a space from 4.85 to 6.85, which leaves room for the rounding
    // of font metrics.
    EXPECT_NEAR(h1 - QFontMetricsF(V5ChouetteLooks().corps()).lineSpacing(), 5.85, 1.0) << h1;
    expectNoWarning();
}

}  // namespace
