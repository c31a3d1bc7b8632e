// The owl's text window on fake screens and panels, its content's texts, and the owl module's gestures and texts
// over fake dictation, a fake file chooser and the application's clipboard.
#include "V5FenetreDeTexte.h"
#include "V5ModuleChouette.h"

#include "Defaults/Defaults.h"
#include "Dialogs/FileChooser.h"
#include "FakeFileChooser.h"
#include "FakeFloatingPanels.h"
#include "FakeSpeech.h"
#include "TempHome.h"
#include "HUD/Pieces/V5EncreCoquille.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Cas = V5MatiereDeLaChouette::Cas;

namespace {

// Both rectangles start at y 0 and y grows upwards, so the 25 points between 875 and 900 lie along
// the top edge, outside the visible area.
const DesktopScreen kPrimary{QRectF(0, 0, 1440, 900), QRectF(0, 0, 1440, 875)};

// Member order matters here: members are built from top to bottom and destroyed in reverse.
// Defaults needs the folder's path, the panels need the screens, and the workshop keeps the
// addresses of the four fakes.
class OwlWindow : public testing::Test {
protected:
    OwlWindow()
        : defaults("essai", folder.path().toStdString()), panels(screens),
          atelier(defaults, V5DicteeLocale::Services{&microphone, &speech, &recognizers, &capture})
    {
        screens.attached = {kPrimary};
        screens.mouse = QPointF(700, 400);
    }
    // The window shares the fixture's defaults, panels and workshop, so two windows made in one
    // test see the same stored values and the same draft.
    std::unique_ptr<V5FenetreDeTexte> fenetre()
    {
        return std::make_unique<V5FenetreDeTexte>(defaults, screens, panels, atelier);
    }
    // Runs what is already queued, with further rounds for work that the first one queues. It does
    // not wait: a timer that is not yet due stays pending.
    static void settle()
    {
        for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
    }

    QTemporaryDir folder;
    Defaults defaults;
    FakeDesktopScreens screens;
    FakeFloatingPanels panels;
    FakeMicrophoneAccess microphone;
    FakeSpeechAuthorization speech;
    FakeSpeechRecognizers recognizers;
    FakeAudioCaptureFactory capture;
    // French is the one recogniser registered, so dictating in another language meets an
    // impediment. It has to come after recognizers, which it is added to.
    std::shared_ptr<FakeSpeechRecognizer> french = recognizers.add(u"fr-FR"_s);
    // Last on purpose: it is destroyed before the fakes it points to.
    V5AtelierDeTexte atelier;
};

// Default placement, worked out: x is (1440 - 560) / 2 = 440. A bottom edge 100 above the middle
// would be 437.5 + 100 = 537.5, and 560 more passes 875, so the window comes down to 315. With a
// height of 1400, 700 + 100 = 800 fits and stands.
TEST_F(OwlWindow, OpensAboveTheMiddleResizableNeverPinnedAndTakesTheKeyboardEachTime)
{
    auto f = fenetre();
    f->afficher();
    // This reference stays good for the whole test because showing the window again reuses the
    // panel, as the count of created panels confirms below.
    FakeFloatingPanel& panneau = *panels.last;
    EXPECT_TRUE(panels.lastResizable);
    EXPECT_EQ(panneau.minimum, QSizeF(380, 320));
    // 560 high on a 875-point area: against the top, centred horizontally.
    EXPECT_EQ(panneau.frame(), QRectF(440, 875 - 560, 560, 560));
    EXPECT_EQ(panneau.activations, 1);
    // Shown again: same frame, the keyboard asked for again.
    f->afficher();
    EXPECT_EQ(panneau.frame(), QRectF(440, 315, 560, 560));
    EXPECT_EQ(panneau.activations, 2);
    EXPECT_EQ(panels.created, 1);

    // On a tall screen the bottom edge sits 100 above the middle.
    EXPECT_EQ(f->origineParDefaut(QRectF(0, 0, 2000, 1400), QSizeF(560, 560)), QPointF(720, 800));

    // Dropped near a corner: clamped and pulled to the edges, never pinned.
    f->deplacer();
    // The first call to deplacer takes the starting point, the second follows the mouse.
    // Unclamped, the frame would land at (1440, 1315), wholly off the screen.
    screens.mouse = QPointF(700 + 1000, 400 + 1000);
    f->deplacer();
    f->lacher();
    EXPECT_FALSE(f->coin());
    // The corner must be absent from the stored settings too, or a later window could start
    // pinned.
    EXPECT_FALSE(defaults.stringValue(V5FenetreDeTexte::kCleCoin));
    // A resize ends: the new size is saved.
    panneau.setFrame(QRectF(100, 100, 400, 330));
    // The frame is set before the signal because the handler saves the frame as it stands then, as
    // x,y,width,height. 400 by 330 is above the 380 by 320 minimum, so the minimum plays no part.
    panels.resizeEnded();
    EXPECT_EQ(defaults.stringValue(V5FenetreDeTexte::kCleCadre), std::optional<std::string>("100,100,400,330"));
}

// The notch's band lies inside the visible area here: the first frame opens below it, on the band's screen only.
TEST_F(OwlWindow, OpensBelowTheNotchsBand)
{
    // With the band over the top, the window's top edge is 12 below the band's bottom: 867 - 12 =
    // 855, so y is 295. The third band starts at x 2091, past this screen's right edge at 1440,
    // and must not lower the window.
    const struct {
        const char* name;
        std::optional<QRectF> band;  // y up: y is its bottom edge
        QRectF frame;
    } cases[] = {
        {"no_band_known", std::nullopt, QRectF(440, 875 - 560, 560, 560)},
        {"band_over_the_top", QRectF(651, 867, 138, 33), QRectF(440, 867 - 12 - 560, 560, 560)},
        {"band_on_another_screen", QRectF(2091, 867, 138, 33), QRectF(440, 875 - 560, 560, 560)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh window for each row, since the default place is for a first opening. The rows
        // share one Defaults, so showing a window must leave nothing there that moves the next
        // one.
        auto f = fenetre();
        // Set before afficher, which is when the band's position counts.
        f->bande = [&] { return c.band; };
        f->afficher();
        EXPECT_EQ(panels.last->frame(), c.frame);
    }
}

TEST_F(OwlWindow, TheStateIsReadingWithoutAnAnswerAndPreciserNeedsOne)
{
    auto f = fenetre();
    EXPECT_EQ(f->etat(), V5EtatDeLaChouette::lecture());
    // Without an answer there is nothing to refine: the call must be ignored and must not create
    // one.
    f->preciser(V5LangueCible::anglais, V5TexteDeLaChouette::Rognage{u"x"_s, true, 1, 3});
    EXPECT_FALSE(atelier.reponse());
    atelier.commencer(V5GesteDeLaChouette::traduire, u"Texte collé"_s);
    int changements = 0;
    // Connected after commencer, so the signals of the new answer itself are not counted.
    QObject::connect(&atelier, &V5AtelierDeTexte::reponseChanged, [&] { ++changements; });
    f->preciser(V5LangueCible::anglais, V5TexteDeLaChouette::Rognage{u"x"_s, true, 1, 3});
    // One call to preciser emits twice; a listener must therefore cope with a first notice that
    // another follows at once.
    EXPECT_EQ(changements, 2);
    EXPECT_EQ(atelier.reponse()->cible, V5LangueCible::anglais);
    ASSERT_TRUE(atelier.reponse()->rognage);
    EXPECT_TRUE(atelier.reponse()->rognage->rogne);
    atelier.ecrireEtat(V5EtatDeLaChouette::reflexion(u"Hello"_s));
    EXPECT_EQ(f->etat(), V5EtatDeLaChouette::reflexion(u"Hello"_s));
    atelier.effacer();
    EXPECT_EQ(f->etat(), V5EtatDeLaChouette::lecture());
}

TEST_F(OwlWindow, AsANewUserWould)
{
    auto f = fenetre();
    QStringList appels;
    int arrets = 0;
    // Requests are noted as gesture:text:origin. File requests go to the same list, so a text sent
    // down the wrong path would show up in the comparison.
    f->surTexte = [&](V5GesteDeLaChouette g, const QString& t, const QString& origine) {
        appels << V5GestesDeLaChouette::rawValue(g) + u":"_s + t + u":"_s + origine;
    };
    f->surFichier = [&](V5GesteDeLaChouette g, const QUrl& url) {
        appels << V5GestesDeLaChouette::rawValue(g) + u":"_s + url.fileName();
    };
    f->surArreter = [&] { ++arrets; };
    f->afficher();
    // The bridge is given a bare pointer and is meant to outlive the window; the end of this test
    // relies on that.
    auto pont = std::make_unique<V5PontDeLaFenetreDeTexte>(f.get());

    // Type a text and press "Résumer".
    atelier.setBrouillon(u"Bonjour à tous"_s);
    // The bridge passes just the gesture's name; the text comes from the workshop's draft.
    pont->geste(u"resumer"_s);
    EXPECT_EQ(appels, QStringList{u"resumer:Bonjour à tous:Texte collé"_s});

    // Dictating, then Escape: the dictation stops, the request is asked to stop once, the window hides, and the
    // draft is back when it reopens.
    atelier.basculerLaDictee();
    settle();
    // Checked first, because closing could not be shown to stop a dictation that had never
    // started.
    ASSERT_TRUE(atelier.dictee().isRecording());
    pont->fermer();
    EXPECT_FALSE(atelier.dictee().isRecording());
    EXPECT_EQ(arrets, 1);
    EXPECT_FALSE(panels.last->isVisible());
    f->afficher();
    EXPECT_EQ(atelier.brouillon(), u"Bonjour à tous"_s);

    // Copy after a failure leaves the clipboard as it was; a streamed text is copied as plain text.
    QClipboard* pressePapiers = QGuiApplication::clipboard();
    // A known text tells "nothing copied" apart from "an empty text copied".
    pressePapiers->setText(u"avant"_s);
    atelier.commencer(V5GesteDeLaChouette::resumer, u"Texte collé"_s);
    atelier.ecrireEtat(V5EtatDeLaChouette::echec(u"Le modèle n’a pas pu répondre."_s));
    pont->copier();
    EXPECT_EQ(pressePapiers->text(), u"avant"_s);
    // The tags are part of the text here: they must come out as typed, with no HTML version beside
    // them.
    atelier.ecrireEtat(V5EtatDeLaChouette::reflexion(u"<b>Il</b> était"_s));
    pont->copier();
    EXPECT_EQ(pressePapiers->text(), u"<b>Il</b> était"_s);
    EXPECT_FALSE(pressePapiers->mimeData()->hasHtml());
    // A finished but empty answer has nothing to copy either, so the clipboard keeps its text.
    atelier.ecrireEtat(V5EtatDeLaChouette::reponse({}));
    pressePapiers->setText(u"avant"_s);
    pont->copier();
    EXPECT_EQ(pressePapiers->text(), u"avant"_s);

    // Once the window is gone, the content's calls do nothing.
    f.reset();
    pont->geste(u"traduire"_s);
    pont->fermer();
    pont->copier();
    // These are totals for the whole test: the one summary and the one stop both date from before
    // the window was destroyed.
    EXPECT_EQ(appels.size(), 1);
    EXPECT_EQ(arrets, 1);
}

TEST(OwlWindowTexts, PlaceholdersCountsAndTheDictationButton)
{
    EXPECT_EQ(V5VueDeTexte::placeholder(V5MatiereDeLaChouette::aucune()),
              u"Collez, écrivez ou dictez votre texte ici."_s);
    EXPECT_EQ(V5VueDeTexte::placeholder(V5MatiereDeLaChouette::deTexte(u"x"_s)),
              u"Collez, écrivez ou dictez votre texte ici."_s);
    EXPECT_EQ(
        V5VueDeTexte::placeholder(V5MatiereDeLaChouette::fichier(QUrl::fromLocalFile(u"/tmp/«rapport»\nfinal.pdf"_s))),
        u"Le document « «rapport»\nfinal.pdf » sera lu. Écrivez ici pour le remplacer par un texte."_s);
    struct Row {
        const char* texte;
        const char* compte;
    };
    // Runs of spaces and line feeds separate words, and blanks at either end add none: "  espacés
    // encore  " counts 2. One word takes the singular.
    for (const Row& r : {Row{"mot", "1 mot"}, Row{"deux mots", "2 mots"}, Row{"un\ndeux\ntrois", "3 mots"},
                         Row{"  espacés   encore  ", "2 mots"}}) {
        EXPECT_EQ(V5VueDeTexte::compte(V5MatiereDeLaChouette::deTexte(QString::fromUtf8(r.texte))),
                  QString::fromUtf8(r.compte))
            << r.texte;
    }
    // No source gives an empty label, not a count of zero.
    EXPECT_EQ(V5VueDeTexte::compte(V5MatiereDeLaChouette::aucune()), QString());

    const V5VueDeTexte::Micro repos = V5VueDeTexte::micro(false);
    EXPECT_EQ(repos.symbole, u"mic.fill"_s);
    EXPECT_EQ(repos.aide, u"Dicter le texte au micro"_s);
    EXPECT_EQ(repos.acces, u"Dicter le texte"_s);
    EXPECT_EQ(repos.fond, V5EncreCoquille::dansLEncoche(V5EncreCoquille::releve));
    const V5VueDeTexte::Micro dictee = V5VueDeTexte::micro(true);
    EXPECT_EQ(dictee.symbole, u"stop.fill"_s);
    EXPECT_EQ(dictee.aide, u"Arrêter la dictée"_s);
    EXPECT_EQ(dictee.acces, u"Arrêter la dictée"_s);
    // rgb() ignores transparency, so the alpha is compared separately, with a tolerance because
    // QColor rounds it to 16 bits.
    EXPECT_EQ(dictee.fond.rgb(), QColor(0xFF6C61).rgb());
    EXPECT_NEAR(dictee.fond.alphaF(), 0.85, 1e-4);

    QStringList noms;
    for (const V5LangueCible l : V5LanguesCibles::toutes) noms << V5VueDeTexte::nomCapitalise(l);
    // The order is checked as well as the names. The extra parentheses keep the macro from
    // splitting the list at its commas.
    EXPECT_EQ(noms,
              (QStringList{u"Français"_s, u"Anglais"_s, u"Espagnol"_s, u"Allemand"_s, u"Italien"_s, u"Portugais"_s}));
    EXPECT_EQ(V5VueDeTexte::accesDeLaLangueParlee(V5LangueCible::francais), u"Langue parlée : français"_s);
}

TEST_F(OwlWindow, TheContentValuesStartWithFrenchAndFollowTheDictation)
{
    QVariantMap v = atelier.valeursDeLaVue();
    EXPECT_EQ(v.value(u"codeParle"_s).toString(), u"FR"_s);
    EXPECT_EQ(v.value(u"symboleMicro"_s).toString(), u"mic.fill"_s);
    EXPECT_EQ(v.value(u"langues"_s).toList().size(), 6);
    int changements = 0;
    QObject::connect(&atelier, &V5AtelierDeTexte::vueChanged, [&] { ++changements; });
    atelier.basculerLaDictee();
    settle();
    // At least one notice is required, not an exact number, as starting may pass through several
    // states.
    EXPECT_GE(changements, 1);
    EXPECT_EQ(atelier.valeursDeLaVue().value(u"symboleMicro"_s).toString(), u"stop.fill"_s);
    // A spoken language without a recogniser here: its impediment sentence shows.
    atelier.choisirLaLangueParleeBrute(u"allemand"_s);
    // Two toggles ensure an attempt to start in German: if the French dictation is still running,
    // the first stops it and the second starts; otherwise the first already starts.
    atelier.basculerLaDictee();
    settle();
    atelier.basculerLaDictee();
    settle();
    EXPECT_EQ(atelier.valeursDeLaVue().value(u"codeParle"_s).toString(), u"DE"_s);
    EXPECT_FALSE(atelier.valeursDeLaVue().value(u"empechement"_s).toString().isEmpty());
}

// --- The owl module ---

TEST(OwlModuleTexts, FormatsEntriesAndTheChooserFilter)
{
    EXPECT_EQ(V5ModuleChouetteTextes::formatsLisibles(), u".csv · .json · .log · .md · .pdf · .rtf · .txt"_s);
    EXPECT_EQ(V5ModuleChouetteTextes::fenetre(V5MatiereDeLaChouette::aucune()).titre, u"Écrire ou dicter un texte"_s);
    struct Row {
        V5MatiereDeLaChouette matiere;
        const char* detail;
    };
    // A file without an extension, such as LISEZMOI, simply loses the middle part of its detail,
    // leaving no empty separator.
    const Row rows[] = {
        {V5MatiereDeLaChouette::fichier(QUrl::fromLocalFile(u"/tmp/rapport.pdf"_s)), "rapport.pdf · PDF · prêt à lire"},
        {V5MatiereDeLaChouette::deTexte(u"un deux trois quatre cinq six sept huit neuf dix onze douze"_s),
         "Texte collé · 12 mots"},
        {V5MatiereDeLaChouette::fichier(QUrl::fromLocalFile(u"/tmp/LISEZMOI"_s)), "LISEZMOI · prêt à lire"},
    };
    for (const Row& r : rows) {
        const V5ModuleChouetteTextes::Entree e = V5ModuleChouetteTextes::fenetre(r.matiere);
        EXPECT_EQ(e.titre, u"Reprendre le texte"_s);
        EXPECT_EQ(e.detail, QString::fromUtf8(r.detail));
        EXPECT_EQ(e.mot, u"Ouvrir la fenêtre de texte"_s);
    }
    struct Filtre {
        const char* chemin;
        bool dossier;
        bool accepte;
    };
    // Extensions are compared without regard to case, and a file without one is refused. Folders
    // pass whatever their name, even "archives.2024", so that the user can go into them.
    for (const Filtre& c : {Filtre{"/d/Rapport.PDF", false, true}, Filtre{"/d/journal.log", false, true},
                            Filtre{"/d/notes.markdown", false, true}, Filtre{"/d/photo.heic", false, false},
                            Filtre{"/d/LISEZMOI", false, false}, Filtre{"/d/Documents", true, true},
                            Filtre{"/d/archives.2024", true, true}}) {
        EXPECT_EQ(V5FiltreDeDocument::accepte(c.chemin, c.dossier), c.accepte) << c.chemin;
    }
    const OpenFileRequest demande = V5FiltreDeDocument::demande();
    EXPECT_EQ(demande.title, u"Choisir un document à lire"_s);
    EXPECT_EQ(demande.acceptLabel, u"Choisir"_s);
    EXPECT_EQ(demande.filterName, u"Documents texte, PDF et RTF"_s) << "the kinds, not the patterns";
    EXPECT_TRUE(demande.globPatterns.contains(u"*.[pP][dD][fF]"_s));
    // One more than the seven formats in the displayed list, which does not mention .markdown
    // although the filter accepts it.
    EXPECT_EQ(demande.globPatterns.size(), 8);
    EXPECT_TRUE(demande.mimePatterns.isEmpty());
}

TEST_F(OwlWindow, TheModuleSetsTheSourceAndOpensTheWindow)
{
    int ouvertures = 0;
    FakeFileChooser choix;
    // Empty stands for a clipboard without text. The module reads it through a lambda at each
    // paste, so changing it between calls is enough.
    std::optional<QString> pressePapiers;
    V5ModuleChouette module(
        atelier, choix, [&] { ++ouvertures; }, [&] { return pressePapiers; });

    // Paste: the text as copied becomes the source; an image-only clipboard keeps the previous one.
    pressePapiers = u" mot "_s;
    module.coller();
    EXPECT_EQ(atelier.matiere(), V5MatiereDeLaChouette::deTexte(u" mot "_s));
    pressePapiers.reset();
    module.coller();
    EXPECT_EQ(atelier.matiere(), V5MatiereDeLaChouette::deTexte(u" mot "_s));
    // Both pastes opened the window, including the one that found no text.
    EXPECT_EQ(ouvertures, 2);

    // Drops: the first local file of three; a web address first changes nothing.
    const QList<QUrl> trois{QUrl::fromLocalFile(u"/tmp/notes.docx"_s), QUrl::fromLocalFile(u"/tmp/b.pdf"_s),
                            QUrl::fromLocalFile(u"/tmp/c.txt"_s)};
    // The drop is not sorted by format: .docx is not among the displayed formats, yet it wins over
    // the PDF behind it because it comes first.
    EXPECT_TRUE(module.recevoir(trois));
    EXPECT_EQ(atelier.matiere(), V5MatiereDeLaChouette::fichier(QUrl::fromLocalFile(u"/tmp/notes.docx"_s)));
    // The first address decides alone; the local PDF after it is not used as a fallback.
    EXPECT_FALSE(module.recevoir({QUrl(u"https://example.org/a.pdf"_s), QUrl::fromLocalFile(u"/tmp/b.pdf"_s)}));
    EXPECT_FALSE(module.recevoir({}));
    EXPECT_EQ(atelier.matiere().fichierUrl.fileName(), u"notes.docx"_s);
    EXPECT_EQ(ouvertures, 3);

    // The chooser: cancelled or a folder changes nothing; a regular file becomes the source.
    TempHome home;
    // A real file on disk, since the chooser's answer is accepted only when it is a regular file.
    const std::filesystem::path rapport = home.write("rapport.pdf", "%PDF-1.4");
    choix.answer.reset();
    module.choisirUnDocument();
    // Without this, an unchanged source could just mean that the chooser was never opened.
    ASSERT_TRUE(choix.asked);
    EXPECT_EQ(atelier.matiere().fichierUrl.fileName(), u"notes.docx"_s);
    // The chooser's filter lets folders through, so the module has to turn them down itself.
    choix.answer = home.root();
    module.choisirUnDocument();
    EXPECT_EQ(atelier.matiere().fichierUrl.fileName(), u"notes.docx"_s);
    EXPECT_EQ(ouvertures, 3);
    choix.answer = rapport;
    module.choisirUnDocument();
    EXPECT_EQ(atelier.matiere(),
              V5MatiereDeLaChouette::fichier(QUrl::fromLocalFile(QString::fromStdString(rapport.string()))));
    // Two pastes, one accepted drop and one chosen file: refusals and cancellations never open the
    // window.
    EXPECT_EQ(ouvertures, 4);
}

}  // namespace
