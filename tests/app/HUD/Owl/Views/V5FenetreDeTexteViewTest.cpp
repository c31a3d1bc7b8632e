// The owl text window's content on a real panel of the headless platform and the owl module on the offscreen
// window: typing and asking, Escape, focus on showing, the impediment, the module per source and under a drag,
// and pictures of them.
#include "V5FenetreDeTexte.h"
#include "V5ModuleChouette.h"

#include "Defaults/Defaults.h"
#include "Dialogs/FileChooser.h"
#include "FakeFloatingPanels.h"
#include "FakeSpeech.h"
#include "V5ModuleScenes.h"
#include "Screens/QuickFloatingPanels.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A null root gives null, so searches can be nested: a missing outer item shows as a null inner
// one instead of a crash in the search.
QQuickItem* trouver(QObject* racine, const char* nom)
{
    return racine ? racine->findChild<QQuickItem*>(QString::fromLatin1(nom)) : nullptr;
}

// Answers a request with no choice before the call returns, so no dialog opens and no handler is
// left waiting.
class NoChooser final : public FileChooser {
public:
    void chooseFile(const OpenFileRequest&, Handler done) override { done(std::nullopt); }
    void chooseFolder(const OpenFolderRequest&, Handler done) override { done(std::nullopt); }
};

// Holds what a text window needs: settings in a temporary folder, fake speech services and the
// atelier. The atelier is declared last and so destroyed first, before the fakes whose addresses
// it was given.
class OwlWindowViews : public testing::Test {
protected:
    OwlWindowViews()
        : defaults("essai", folder.path().toStdString()),
          atelier(defaults, V5DicteeLocale::Services{&microphone, &speech, &recognizers, &capture})
    {
        // The fake screen takes the size of the platform's own primary screen, so a window placed
        // by the fake's geometry falls on the screen that really shows it.
        const QRect ecran = QGuiApplication::primaryScreen()->geometry();
        screens.attached = {
            DesktopScreen{QRectF(0, 0, ecran.width(), ecran.height()), QRectF(0, 0, ecran.width(), ecran.height())}};
    }
    static void settle()
    {
        // Several rounds, because an event handled in one round may post another that only a later
        // round delivers.
        for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
    }
    void photographier(QQuickWindow* f, const std::string& nom)
    {
        // The window is already shown here; settling first lets pending changes reach the picture.
        settle();
        const QImage image = qml.render(f);
        EXPECT_FALSE(image.isNull());
        const QByteArray dossier = qgetenv("ORVANEL_SHOTS_DIR");
        if (!dossier.isEmpty()) QmlHarness::writePng(image, std::filesystem::path(dossier.toStdString()) / nom);
    }

    QmlHarness qml;
    QTemporaryDir folder;
    Defaults defaults;
    FakeDesktopScreens screens;
    QuickFloatingPanels panels;
    FakeMicrophoneAccess microphone;
    FakeSpeechAuthorization speech;
    FakeSpeechRecognizers recognizers;
    FakeAudioCaptureFactory capture;
    // The one recogniser the tests register. It lets a French dictation start and leaves Italian
    // without one, which the impediment test relies on. It must follow `recognizers`, which its
    // initialiser uses.
    std::shared_ptr<FakeSpeechRecognizer> french = recognizers.add(u"fr-FR"_s);
    V5AtelierDeTexte atelier;
};

TEST_F(OwlWindowViews, TypeAskEscapeAndReopenAsANewUserWould)
{
    V5FenetreDeTexte fenetre(defaults, screens, panels, atelier);
    QStringList appels;
    int arrets = 0;
    // Gesture, text and origin are joined in one string, so a single comparison checks all three.
    fenetre.surTexte = [&](V5GesteDeLaChouette g, const QString& t, const QString& origine) {
        appels << V5GestesDeLaChouette::rawValue(g) + u":"_s + t + u":"_s + origine;
    };
    fenetre.surArreter = [&] { ++arrets; };
    fenetre.afficher();
    settle();
    QQuickView* v = vueVisible();
    ASSERT_TRUE(v && v->rootObject());
    QObject* racine = v->rootObject();
    QQuickItem* editeur = trouver(racine, "editeur");
    ASSERT_TRUE(editeur);
    // hasFocus asks for the focus within the item's scope. Unlike hasActiveFocus it does not need
    // the window to be the active one.
    EXPECT_TRUE(editeur->hasFocus());
    EXPECT_TRUE(trouver(racine, "placeholder")->isVisible());
    EXPECT_EQ(trouver(racine, "codeParle")->property("text").toString(), u"FR"_s);
    photographier(v, "texte-vide.png");

    editeur->setProperty("text", u"Un texte à résumer"_s);
    // Read with no settling in between: the editor's text must reach the atelier's draft directly.
    EXPECT_EQ(atelier.brouillon(), u"Un texte à résumer"_s);
    EXPECT_FALSE(trouver(racine, "placeholder")->isVisible());
    // The four words are Un, texte, à and résumer; the one-letter word counts.
    EXPECT_EQ(trouver(racine, "compte")->property("text").toString(), u"4 mots"_s);
    // Searched under `barre`, so that an item of the same name elsewhere in the window cannot be
    // taken for it.
    QQuickItem* resumer = trouver(trouver(racine, "barre"), "resumer");
    ASSERT_TRUE(resumer && resumer->isEnabled());
    QTest::mouseClick(
        v, Qt::LeftButton, {},
        resumer->mapToItem(v->contentItem(), QPointF(resumer->width() / 2, resumer->height() / 2)).toPoint());
    // Comparing the whole list also proves that one click makes one call.
    EXPECT_EQ(appels, QStringList{u"resumer:Un texte à résumer:Texte collé"_s});
    photographier(v, "texte-texte.png");

    // Escape in the editor while dictating: the dictation stops, the request is asked to stop once, the window
    // hides; reopened, the draft is there and the editor has the focus again.
    atelier.basculerLaDictee();
    settle();
    // Fatal, because without a running dictation the check that Escape stops it would pass for
    // nothing.
    ASSERT_TRUE(atelier.dictee().isRecording());
    QKeyEvent echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Sent straight to the editor, which skips the window's focus routing. sendEvent returns after
    // the handling, so the effects are checked without settling.
    QCoreApplication::sendEvent(editeur, &echap);
    EXPECT_FALSE(atelier.dictee().isRecording());
    EXPECT_EQ(arrets, 1);
    EXPECT_FALSE(fenetre.panneau()->isVisible());
    // The focus is taken away by hand: had it survived the hiding, the last focus check would pass
    // even if showing again did nothing.
    editeur->setFocus(false);
    fenetre.afficher();
    settle();
    EXPECT_TRUE(fenetre.panneau()->isVisible());
    // The editor's pointer dates from before the hiding, so this also needs the view to keep its
    // objects while hidden.
    EXPECT_EQ(editeur->property("text").toString(), u"Un texte à résumer"_s);
    EXPECT_TRUE(editeur->hasFocus());
    sansAvertissementSaufRaise(qml);
}

TEST_F(OwlWindowViews, RendersADocumentAnAnswerAndAnImpediment)
{
    V5FenetreDeTexte fenetre(defaults, screens, panels, atelier);
    // The name holds guillemets of its own; the placeholder must quote it unchanged inside its own
    // pair.
    atelier.setMatiere(V5MatiereDeLaChouette::fichier(QUrl::fromLocalFile(u"/tmp/rapport « final ».pdf"_s)));
    fenetre.afficher();
    settle();
    QQuickView* v = vueVisible();
    ASSERT_TRUE(v && v->rootObject());
    QObject* racine = v->rootObject();
    EXPECT_EQ(trouver(racine, "placeholder")->property("text").toString(),
              u"Le document « rapport « final ».pdf » sera lu. Écrivez ici pour le remplacer par un texte."_s);
    EXPECT_FALSE(trouver(racine, "carte")->isVisible());
    photographier(v, "texte-document.png");

    atelier.commencer(V5GesteDeLaChouette::resumer, u"rapport « final ».pdf"_s);
    // The answer is written on the atelier, and no call is made on the window: the card must
    // appear from the shared state alone.
    atelier.ecrireEtat(V5EtatDeLaChouette::reponse(u"Le rapport conclut que tout va bien."_s));
    settle();
    EXPECT_TRUE(trouver(racine, "carte")->isVisible());
    photographier(v, "texte-reponse.png");

    // A spoken language this machine cannot recognise: its sentence shows under the editor.
    atelier.choisirLaLangueParleeBrute(u"italien"_s);
    atelier.basculerLaDictee();
    settle();
    EXPECT_TRUE(trouver(racine, "empechement")->isVisible());
    // The refused language stays the chosen one: the code reads IT and does not fall back to FR.
    EXPECT_EQ(trouver(racine, "codeParle")->property("text").toString(), u"IT"_s);
    photographier(v, "texte-empechement.png");
    sansAvertissementSaufRaise(qml);
}

// After the clipboard's text, a document is chosen: the window shows at once its name and its beginning, not the
// earlier text.
TEST_F(OwlWindowViews, AChosenDocumentShowsItsNameAndTextInsteadOfTheEarlierText)
{
    QFile document(folder.filePath(u"rapport.txt"_s));
    ASSERT_TRUE(document.open(QIODevice::WriteOnly));
    document.write("Les ventes ont doublé au deuxième trimestre.");
    // Closed before the window hears of it, so the text is on disk when the preview is read.
    document.close();
    V5FenetreDeTexte fenetre(defaults, screens, panels, atelier);
    atelier.setBrouillon(u"Un texte copié plus tôt"_s);
    fenetre.afficher();
    settle();
    QQuickView* v = vueVisible();
    ASSERT_TRUE(v && v->rootObject());
    QObject* racine = v->rootObject();
    // Checks the starting point: without the earlier text in the editor, finding it empty later
    // would prove nothing.
    EXPECT_EQ(trouver(racine, "editeur")->property("text").toString(), u"Un texte copié plus tôt"_s);

    atelier.setMatiere(V5MatiereDeLaChouette::fichier(QUrl::fromLocalFile(document.fileName())));
    QQuickItem* apercu = trouver(racine, "apercu");
    ASSERT_TRUE(apercu);
    // The preview may arrive later than the source's name, so the test waits for it, at most 5
    // seconds, and goes on as soon as it shows.
    EXPECT_TRUE(QTest::qWaitFor([&] { return apercu->isVisible(); }, 5000));
    // The document's text belongs to the preview; the editor stays empty, which keeps the
    // placeholder visible.
    EXPECT_EQ(trouver(racine, "editeur")->property("text").toString(), QString());
    EXPECT_TRUE(trouver(racine, "placeholder")->isVisible());
    EXPECT_EQ(trouver(racine, "placeholder")->property("text").toString(),
              u"Le document « rapport.txt » sera lu. Écrivez ici pour le remplacer par un texte."_s);
    EXPECT_EQ(apercu->property("text").toString(), u"Les ventes ont doublé au deuxième trimestre."_s);
    // An item can be visible and still have no height, so the flag alone would not show that the
    // text takes up room.
    EXPECT_GT(apercu->height(), 0);
    photographier(v, "texte-apercu.png");
    sansAvertissementSaufRaise(qml);
}

TEST_F(OwlWindowViews, TheModuleFollowsTheSourceAndADrag)
{
    NoChooser choix;
    int ouvertures = 0;
    // The first callback counts its calls and the second answers with no text; drawing the module
    // must not need either to do more.
    V5ModuleChouette module(
        atelier, choix, [&] { ++ouvertures; }, [] { return std::optional<QString>(); });
    struct Cas {
        const char* nom;
        V5MatiereDeLaChouette matiere;
        bool survol;
        const char* titre;
    };
    // The first and last cases share a source and differ only in `survol`: the title must stay and
    // only the drop sentence change.
    const Cas cas[] = {
        {"module-aucune", V5MatiereDeLaChouette::aucune(), false, "Écrire ou dicter un texte"},
        {"module-fichier", V5MatiereDeLaChouette::fichier(QUrl::fromLocalFile(u"/tmp/rapport.pdf"_s)), false,
         "Reprendre le texte"},
        {"module-texte", V5MatiereDeLaChouette::deTexte(u"deux mots"_s), false, "Reprendre le texte"},
        {"module-survol", V5MatiereDeLaChouette::aucune(), true, "Écrire ou dicter un texte"},
    };
    for (const Cas& c : cas) {
        // Set before the view is created, so the view's first values already come from this
        // source.
        atelier.setMatiere(c.matiere);
        auto vueDuModule = qml.create(u"qrc:/Orvanel/HUD/Owl/Views/V5ModuleChouette.qml"_s,
                                      {{u"atelier"_s, QVariant::fromValue<QObject*>(&atelier)},
                                       {u"module"_s, QVariant::fromValue<QObject*>(&module)},
                                       {u"surLaCible"_s, c.survol}});
        ASSERT_TRUE(vueDuModule) << qml.errors().toStdString();
        auto* item = qobject_cast<QQuickItem*>(vueDuModule.get());
        item->setSize(QSizeF(560, 150));
        // On the notch's black, as the panel shows it.
        QQuickWindow fond;
        fond.setColor(Qt::black);
        fond.resize(560, 150);
        item->setParentItem(fond.contentItem());
        fond.show();
        EXPECT_TRUE(QmlHarness::showsText(item, QString::fromUtf8(c.titre))) << c.nom;
        EXPECT_TRUE(QmlHarness::showsText(item, c.survol ? u"Lâchez ici."_s : u"Déposez un document."_s)) << c.nom;
        EXPECT_TRUE(QmlHarness::showsText(item, u".csv · .json · .log · .md · .pdf · .rtf · .txt"_s));
        const QImage image = qml.render(&fond);
        EXPECT_FALSE(image.isNull());
        // Detached while both exist: `fond` is declared after the view and destroyed before it,
        // and the view's unique_ptr still owns the item.
        item->setParentItem(nullptr);
        const QByteArray dossier = qgetenv("ORVANEL_SHOTS_DIR");
        if (!dossier.isEmpty())
            QmlHarness::writePng(image, std::filesystem::path(dossier.toStdString()) / (std::string(c.nom) + ".png"));
    }
    // Nothing was clicked, so creating and drawing the four views must not have called the opening
    // callback.
    EXPECT_EQ(ouvertures, 0);
    sansAvertissementSaufRaise(qml);
}

}  // namespace
