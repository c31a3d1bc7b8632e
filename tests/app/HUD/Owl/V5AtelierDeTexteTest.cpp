// The owl's workshop over fake dictation services and a temporary defaults file, the clipboard rule, and the
// texts, states and inks of the source bar and the result card.
#include "V5AtelierDeTexte.h"
#include "V5ChouetteVue.h"

#include "Defaults/Defaults.h"
#include "FakeSpeech.h"
#include "HUD/Pieces/V5EncreCoquille.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Cas = V5MatiereDeLaChouette::Cas;

namespace {

// Each test gets its own fakes and its own empty folder. Workshops made within one test share the
// same defaults, which is how a value kept by one is seen by the next.
class Workshop : public testing::Test {
protected:
    // Uses `folder` while building `defaults`. Members are initialised in the order of their
    // declaration, so `folder` must stay declared above `defaults`.
    Workshop() : defaults("essai", folder.path().toStdString()) {}
    // The workshop is handed pointers to the fixture's fakes, so it must not outlive the fixture.
    // Each call makes a new one over the same defaults and fakes.
    std::unique_ptr<V5AtelierDeTexte> atelier()
    {
        return std::make_unique<V5AtelierDeTexte>(
            defaults, V5DicteeLocale::Services{&microphone, &speech, &recognizers, &capture});
    }
    static void settle()
    {
        // Handling one event can post another, so a single pass might stop halfway through a
        // chain. Three rounds let short chains finish.
        for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
    }
    // Reads the key straight from the defaults, past the workshop, so a test can tell a removed
    // key from one the workshop merely ignores.
    std::optional<std::string> stored() const { return defaults.stringValue(V5AtelierDeTexte::kCleLangue); }

    QTemporaryDir folder;
    Defaults defaults;
    FakeMicrophoneAccess microphone;
    FakeSpeechAuthorization speech;
    FakeSpeechRecognizers recognizers;
    FakeAudioCaptureFactory capture;
    // Registered through `recognizers`, so it must be declared after it. French is the only locale
    // known at the start; a test that needs another adds it.
    std::shared_ptr<FakeSpeechRecognizer> french = recognizers.add(u"fr-FR"_s);
};

TEST_F(Workshop, TheDraftDecidesTheMaterialAndADocumentGivesWayToTheFirstKeystroke)
{
    const auto a = atelier();
    EXPECT_EQ(a->matiere().cas, Cas::aucune);
    a->setMatiere(V5MatiereDeLaChouette::fichier(QUrl::fromLocalFile(u"/tmp/rapport.pdf"_s)));
    // One keystroke is enough to replace the document by text. Emptying the draft afterwards
    // leaves no material at all, so a document that was given up must be chosen again.
    a->setBrouillon(u"x"_s);
    EXPECT_EQ(a->matiere(), V5MatiereDeLaChouette::deTexte(u"x"_s));
    a->setBrouillon(QString());
    EXPECT_EQ(a->matiere().cas, Cas::aucune);  // not the document again
    a->setBrouillon(u" \n\t \n"_s);
    // A draft of spaces, tabs and line ends counts as no material, although the draft itself is
    // not empty.
    EXPECT_EQ(a->matiere().cas, Cas::aucune);
    a->setBrouillon(u"  deux mots \n"_s);
    EXPECT_EQ(a->matiere(), V5MatiereDeLaChouette::deTexte(u"  deux mots \n"_s));  // as typed, ends included

    // Launching: a text goes to the text action with its origin; nothing does nothing; a file to the file action.
    QStringList appels;
    // The two callbacks write to the same list in different shapes, so the list shows which of
    // them ran, with which gesture and in what order.
    const auto surFichier = [&](V5GesteDeLaChouette g, const QUrl& url) {
        appels << V5GestesDeLaChouette::rawValue(g) + u" "_s + url.fileName();
    };
    const auto surTexte = [&](V5GesteDeLaChouette g, const QString& t, const QString& origine) {
        appels << V5GestesDeLaChouette::rawValue(g) + u" ["_s + t + u"] "_s + origine;
    };
    a->lancer(V5GesteDeLaChouette::traduire, surFichier, surTexte);
    // A blank draft leaves nothing to launch, so the next call must reach neither callback.
    a->setBrouillon(u"   "_s);
    a->lancer(V5GesteDeLaChouette::resumer, surFichier, surTexte);
    a->setMatiere(V5MatiereDeLaChouette::fichier(QUrl::fromLocalFile(u"/tmp/notes.docx"_s)));
    a->lancer(V5GesteDeLaChouette::resumer, surFichier, surTexte);
    // Three launches leave two entries. The text arrives with its spaces and line end and with
    // "Texte collé" as its origin.
    EXPECT_EQ(appels, (QStringList{u"traduire [  deux mots \n] Texte collé"_s, u"resumer notes.docx"_s}));
}

// A chosen document replaces the text typed before it and has its beginning read, or says why it cannot be.
TEST_F(Workshop, ADocumentEmptiesTheDraftAndShowsItsBeginning)
{
    // The file object is local, so it closes and flushes its bytes when the function returns,
    // before the workshop reads the path.
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return QUrl::fromLocalFile(file.fileName());
    };
    // Three times the preview's limit, so a cut is certain. The words are numbered and therefore
    // all different, which lets the check below place the cut exactly.
    QByteArray longText;
    for (int i = 0; longText.size() < 3 * V5AtelierDeTexte::kApercu; ++i)
        longText += "mot" + QByteArray::number(i) + ' ';
    const struct {
        const char* name;
        QUrl file;
        QString begins;  // the preview starts so
        bool cut;
    } cases[] = {
        {"a_short_text", write(u"rapport.txt"_s, "  Le rapport du trimestre.\n"), u"Le rapport du trimestre."_s, false},
        {"a_long_text_cut_at_a_word", write(u"long.txt"_s, longText), u"mot0 mot1 "_s, true},
        {"a_missing_file", QUrl::fromLocalFile(folder.filePath(u"absent.txt"_s)), u"absent.txt n’a pas pu être lu."_s,
         false},
        {"a_kind_not_read", write(u"image.png"_s, "x"),
         u"image.png n’est pas un document dont on sait tirer du texte."_s, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto a = atelier();
        a->setBrouillon(u"le texte du presse-papiers"_s);
        // Connected after the draft is set, so only the changes that come from choosing the
        // document are counted.
        int vues = 0;
        QObject::connect(a.get(), &V5AtelierDeTexte::vueChanged, [&] { ++vues; });
        a->setMatiere(V5MatiereDeLaChouette::fichier(c.file));
        EXPECT_EQ(a->brouillon(), QString()) << "the earlier text no longer stands for the document";
        EXPECT_EQ(a->matiere(), V5MatiereDeLaChouette::fichier(c.file));
        // The preview may arrive after `setMatiere` returns, so events are run until there is one,
        // for 5 seconds at most. The failure sentences come by the same way, so an unreadable file
        // ends the wait too.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !a->apercu().isEmpty(); }, 5000));
        EXPECT_GE(vues, 2);
        EXPECT_TRUE(a->apercu().startsWith(c.begins)) << a->apercu().left(60).toStdString();
        if (c.cut) {
            EXPECT_TRUE(a->apercu().endsWith(u"…"_s));
            // The limit applies to the text that is kept; the ellipsis is the one character
            // allowed beyond it.
            EXPECT_LE(a->apercu().size(), V5AtelierDeTexte::kApercu + 1);
            const QString kept = a->apercu().chopped(1);
            // The original must go on with a space right after what was kept. A cut inside "mot12"
            // would leave "mot1", which is followed by "2", and would fail here.
            EXPECT_TRUE(QString::fromLatin1(longText).startsWith(kept + u" "_s)) << "cut between two words";
        } else {
            // Uncut, the preview must match in full: the short text has lost its leading spaces
            // and its line end, and the two failures give their sentence and nothing else.
            EXPECT_EQ(a->apercu(), c.begins);
        }
        EXPECT_EQ(a->valeursDeLaVue().value(u"apercu"_s).toString(), a->apercu());
        // The first keystroke replaces the document, and its preview goes.
        a->setBrouillon(u"x"_s);
        EXPECT_EQ(a->apercu(), QString());
    }
}

// A reading that ends after another document was chosen is dropped: the later one's preview stands.
TEST_F(Workshop, OnlyTheLatestDocumentsPreviewStands)
{
    QFile first(folder.filePath(u"a.txt"_s)), second(folder.filePath(u"b.txt"_s));
    ASSERT_TRUE(first.open(QIODevice::WriteOnly) && second.open(QIODevice::WriteOnly));
    first.write("premier");
    second.write("second");
    // Closed before the workshop is given the paths, so that the bytes are on disk when it reads
    // them.
    first.close();
    second.close();
    const auto a = atelier();
    a->setMatiere(V5MatiereDeLaChouette::fichier(QUrl::fromLocalFile(first.fileName())));
    // Chosen without running events in between, so the first reading is overtaken before its
    // result can be taken in through the event loop.
    a->setMatiere(V5MatiereDeLaChouette::fichier(QUrl::fromLocalFile(second.fileName())));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !a->apercu().isEmpty(); }, 5000));
    // Seeing one preview isn't proof enough, as the first reading could still end later. Waiting
    // for the pool and then running events gives a late result its chance to overwrite "second".
    QThreadPool::globalInstance()->waitForDone();
    settle();
    EXPECT_EQ(a->apercu(), u"second"_s);
}

TEST_F(Workshop, TheTargetIsKeptAcrossInstancesAndAutomaticRemovesTheKey)
{
    {
        // The blocks destroy the first workshop before the second is made, so the Spanish read by
        // `b` can only come from the defaults.
        const auto a = atelier();
        EXPECT_FALSE(a->langueChoisie());
        a->setLangueChoisie(V5LangueCible::espagnol);
        EXPECT_EQ(stored(), std::optional<std::string>("espagnol"));
    }
    {
        const auto b = atelier();
        EXPECT_EQ(b->langueChoisie(), V5LangueCible::espagnol);
        EXPECT_EQ(b->langueChoisieBrute(), u"espagnol"_s);
        b->setLangueChoisie(std::nullopt);
        // Automatic is stored as the absence of the key, not as a value of its own.
        EXPECT_FALSE(stored());
    }
    // None of these is a stored language name: the match is exact, so "Anglais" with a capital
    // fails where "anglais" would be the name. An unknown value reads as automatic.
    for (const char* brute : {"Anglais", "3", "", "english"}) {
        defaults.setString(V5AtelierDeTexte::kCleLangue, brute);
        EXPECT_FALSE(atelier()->langueChoisie()) << brute;
    }
    // A value of another type under the same key must read as automatic too.
    defaults.setWholeNumber(V5AtelierDeTexte::kCleLangue, 3);
    EXPECT_FALSE(atelier()->langueChoisie());
}

TEST_F(Workshop, DictationJoinsTheDraftWithOneSpaceAndABlankTranscriptLeavesItAsItWas)
{
    struct Row {
        const char* name;
        QString avant;
        QString entendu;
        QString apres;
    };
    // A space is added only where the draft doesn't already end with one: "Bonjour" and "Bonjour "
    // give the same sentence. A draft of blanks is replaced instead of extended, and a blank
    // transcript adds not even the space.
    const Row rows[] = {
        {"after words", u"Bonjour"_s, u"le monde"_s, u"Bonjour le monde"_s},
        {"after a space", u"Bonjour "_s, u"le monde"_s, u"Bonjour le monde"_s},
        {"after nothing", QString(), u"le monde"_s, u"le monde"_s},
        {"after blanks", u"  \n"_s, u"le monde"_s, u"le monde"_s},
        {"a blank transcript", u"Bonjour"_s, u"   "_s, u"Bonjour"_s},
    };
    for (const Row& r : rows) {
        const auto a = atelier();
        a->setBrouillon(r.avant);
        a->basculerLaDictee();
        // The start may pass through queued events, so they are run before the recording state is
        // read. Without a recording the rest of the row would mean nothing, hence the assertion.
        settle();
        ASSERT_TRUE(a->dictee().isRecording()) << r.name;
        french->report(r.entendu, false);
        settle();
        a->basculerLaDictee();  // stop: the partial transcript is kept unless blank
        settle();
        EXPECT_FALSE(a->dictee().isRecording()) << r.name;
        EXPECT_EQ(a->brouillon(), r.apres) << r.name;
    }
    // A final result ends the dictation and writes the draft too.
    const auto a = atelier();
    a->setBrouillon(u"Note :"_s);
    a->basculerLaDictee();
    settle();
    // Marked final, unlike the reports above, so no second toggle is needed to end the dictation.
    // The draft "Note :" gains one space and the word.
    french->report(u"fin"_s, true);
    settle();
    EXPECT_EQ(a->brouillon(), u"Note : fin"_s);
    EXPECT_EQ(a->matiere().cas, Cas::texte);
}

TEST_F(Workshop, TheSpokenLanguageMovesTheDictationToItsLocale)
{
    const auto a = atelier();
    // The fixture knows only French, so the English recognizer is added before the language is
    // chosen.
    const auto anglais = recognizers.add(u"en-US"_s);
    a->choisirLaLangueParlee(V5LangueCible::anglais);
    EXPECT_EQ(a->langueParlee(), V5LangueCible::anglais);
    EXPECT_EQ(a->dictee().langue(), u"en-US"_s);
    a->basculerLaDictee();
    settle();
    EXPECT_TRUE(a->dictee().isRecording());
    // The task must have been started on the English recognizer; the recording state alone
    // wouldn't show which one is listening.
    EXPECT_EQ(anglais->tasks.size(), 1u);
    // Only the first element spells out `std::pair`: it fixes the type of the list, and the braces
    // after it convert to that type. The first element must keep it.
    for (const auto& [langue, locale] : {std::pair{V5LangueCible::francais, "fr-FR"},
                                         {V5LangueCible::espagnol, "es-ES"},
                                         {V5LangueCible::allemand, "de-DE"},
                                         {V5LangueCible::italien, "it-IT"},
                                         {V5LangueCible::portugais, "pt-PT"},
                                         {V5LangueCible::anglais, "en-US"}}) {
        EXPECT_EQ(V5AtelierDeTexte::localeDe(langue), QString::fromLatin1(locale));
    }
}

TEST_F(Workshop, WritersChangeNothingWithoutAnAnswerAndAClearDropsTheRestOfARequest)
{
    const auto a = atelier();
    int changements = 0;
    QObject::connect(a.get(), &V5AtelierDeTexte::reponseChanged, [&] { ++changements; });
    // None of the three writers may create an answer. With no request begun they change nothing
    // and send no signal, so the view isn't refreshed for nothing.
    a->ecrireEtat(V5EtatDeLaChouette::reflexion(u"Il"_s));
    a->ecrireCible(V5LangueCible::anglais);
    a->ecrireRognage(V5TexteDeLaChouette::Rognage{u"x"_s, true, 1, 2});
    EXPECT_FALSE(a->reponse());
    EXPECT_EQ(changements, 0);

    // A request starts in the reading state and without a target; the target is written once it is
    // known, and the streamed text after it.
    a->commencer(V5GesteDeLaChouette::traduire, u"Texte collé"_s);
    ASSERT_TRUE(a->reponse());
    EXPECT_EQ(a->reponse()->etat, V5EtatDeLaChouette::lecture());
    EXPECT_FALSE(a->reponse()->cible);
    a->ecrireCible(V5LangueCible::anglais);
    a->ecrireEtat(V5EtatDeLaChouette::reflexion(u"Il était"_s));
    EXPECT_EQ(a->reponse()->cible, V5LangueCible::anglais);
    EXPECT_EQ(a->reponse()->etat, V5EtatDeLaChouette::reflexion(u"Il était"_s));
    // Cleared while streaming: the rest of that request writes nothing.
    a->effacer();
    // Taken after the clear, so a signal sent by the clear itself isn't counted. What follows must
    // add none.
    const int avant = changements;
    // Even a finished answer is dropped here. Were it accepted, a result the user had just cleared
    // would come back by itself.
    a->ecrireEtat(V5EtatDeLaChouette::reflexion(u"Il était une fois"_s));
    a->ecrireEtat(V5EtatDeLaChouette::reponse(u"Il était une fois."_s));
    EXPECT_FALSE(a->reponse());
    EXPECT_EQ(changements, avant);
    // The next request starts a new answer.
    a->commencer(V5GesteDeLaChouette::resumer, u"rapport.pdf"_s);
    EXPECT_EQ(a->reponse()->origine, u"rapport.pdf"_s);
    EXPECT_EQ(a->reponse()->etat, V5EtatDeLaChouette::lecture());
}

TEST_F(Workshop, AStopKeepsStreamedTextAndFailsAnAnswerWithoutIt)
{
    const auto a = atelier();
    a->arreter();  // no answer: nothing
    EXPECT_FALSE(a->reponse());
    struct Row {
        V5EtatDeLaChouette avant, apres;
    };
    const Row rows[] = {
        {V5EtatDeLaChouette::reflexion(u"Il était"_s), V5EtatDeLaChouette::reponse(u"Il était"_s)},
        {V5EtatDeLaChouette::reflexion({}), V5EtatDeLaChouette::echec(u"Calcul arrêté."_s)},
        {V5EtatDeLaChouette::lecture(), V5EtatDeLaChouette::echec(u"Calcul arrêté."_s)},
        {V5EtatDeLaChouette::reponse(u"Fini."_s), V5EtatDeLaChouette::reponse(u"Fini."_s)},
        {V5EtatDeLaChouette::pasPret(), V5EtatDeLaChouette::pasPret()},
    };
    for (const Row& r : rows) {
        // Each row begins a new answer on the same workshop, so the state left by the row before
        // has no effect on it.
        a->commencer(V5GesteDeLaChouette::resumer, u"Texte collé"_s);
        a->ecrireEtat(r.avant);
        a->arreter();
        // Streamed text is promoted to an answer, and a request without text ends as a failure
        // that says so. A finished answer and the not-ready state must stay as they were, so a
        // late stop does no harm.
        EXPECT_EQ(a->reponse()->etat, r.apres);
    }
}

TEST(Clipboard, BlankTextIsNoneAndTextIsKeptWithItsSpaces)
{
    EXPECT_FALSE(V5PressePapiers::texteUtile(u"  \n\t "_s));
    EXPECT_FALSE(V5PressePapiers::texteUtile(QString()));
    // Trimming serves only to decide whether there is text. What comes back still has its spaces,
    // as the draft also keeps them.
    EXPECT_EQ(V5PressePapiers::texteUtile(u" mot "_s), u" mot "_s);

    // The application's clipboard.
    QClipboard* pressePapiers = QGuiApplication::clipboard();
    pressePapiers->setText(u" \n  "_s);
    EXPECT_FALSE(V5PressePapiers::texte());
    pressePapiers->setText(u" mot "_s);
    EXPECT_EQ(V5PressePapiers::texte(), u" mot "_s);
    // The clipboard takes ownership of the data in `setMimeData`, so it isn't deleted here.
    auto* image = new QMimeData;
    QImage carre(4, 4, QImage::Format_RGB32);
    carre.fill(Qt::red);
    image->setImageData(carre);
    pressePapiers->setMimeData(image);
    // The clipboard isn't empty, but it holds an image and no text, so the result is unset as it
    // is for blanks.
    EXPECT_FALSE(V5PressePapiers::texte());
}

// --- The source bar ---

const V5MatiereDeLaChouette kRapport = V5MatiereDeLaChouette::fichier(QUrl::fromLocalFile(u"/home/a/rapport.pdf"_s));

TEST(SourceBar, GesturesAreEnabledByASourceAndNameIt)
{
    // Each gesture has a longer help text, which adds that the work is done on this computer, and
    // a shorter accessible one. Both name the source: the file name with its spaces and extension,
    // or "Texte collé" for a text.
    struct Row {
        const char* name;
        V5MatiereDeLaChouette matiere;
        bool actif;
        const char* aideResumer;
        const char* accesResumer;
        const char* aideTraduire;
        const char* accesTraduire;
    };
    const Row rows[] = {
        {"nothing", V5MatiereDeLaChouette::aucune(), false, "Déposez un document ou collez un texte d’abord",
         "Résumer — rien à lire", "Déposez un document ou collez un texte d’abord", "Traduire — rien à lire"},
        {"rapport.pdf", kRapport, true, "Résumer rapport.pdf, sur cet ordinateur", "Résumer rapport.pdf",
         "Traduire rapport.pdf, sur cet ordinateur", "Traduire rapport.pdf"},
        {"a text", V5MatiereDeLaChouette::deTexte(u"bonjour"_s), true, "Résumer Texte collé, sur cet ordinateur",
         "Résumer Texte collé", "Traduire Texte collé, sur cet ordinateur", "Traduire Texte collé"},
        {"no extension", V5MatiereDeLaChouette::fichier(QUrl::fromLocalFile(u"/tmp/LISEZMOI"_s)), true,
         "Résumer LISEZMOI, sur cet ordinateur", "Résumer LISEZMOI", "Traduire LISEZMOI, sur cet ordinateur",
         "Traduire LISEZMOI"},
        {"spaces", V5MatiereDeLaChouette::fichier(QUrl::fromLocalFile(u"/tmp/mon rapport final.txt"_s)), true,
         "Résumer mon rapport final.txt, sur cet ordinateur", "Résumer mon rapport final.txt",
         "Traduire mon rapport final.txt, sur cet ordinateur", "Traduire mon rapport final.txt"},
    };
    for (const Row& r : rows) {
        // Built from the material and the chosen target alone. No workshop is needed, so its texts
        // and colours depend on these two values.
        const V5BarreDeLaMatiere barre{r.matiere, std::nullopt};
        EXPECT_EQ(barre.actif(), r.actif) << r.name;
        EXPECT_EQ(barre.aide(V5GesteDeLaChouette::resumer), QString::fromUtf8(r.aideResumer)) << r.name;
        EXPECT_EQ(barre.accessibilite(V5GesteDeLaChouette::resumer), QString::fromUtf8(r.accesResumer)) << r.name;
        EXPECT_EQ(barre.aide(V5GesteDeLaChouette::traduire), QString::fromUtf8(r.aideTraduire)) << r.name;
        EXPECT_EQ(barre.accessibilite(V5GesteDeLaChouette::traduire), QString::fromUtf8(r.accesTraduire)) << r.name;
        // Ink and ground change together: black on the strong ground when there is a source, the
        // faint ink on the raised ground otherwise. Changing one without the other would alter the
        // contrast.
        EXPECT_EQ(barre.encre(), r.actif ? QColor(Qt::black) : V5EncreCoquille::dansLEncoche(V5EncreCoquille::faible));
        EXPECT_EQ(barre.fond(),
                  V5EncreCoquille::dansLEncoche(r.actif ? V5EncreCoquille::forte : V5EncreCoquille::releve));
    }
}

TEST(SourceBar, TheTargetMenuReadsItsTargetAndListsEveryLanguage)
{
    const V5BarreDeLaMatiere automatique{V5MatiereDeLaChouette::aucune(), std::nullopt};
    // The trailing space belongs to the label and is part of the comparison, for a named language
    // too.
    EXPECT_EQ(automatique.libelleDuMenu(), u"→ Auto "_s);
    EXPECT_EQ(automatique.accessibiliteDuMenu(), u"Traduire vers : automatique"_s);
    const V5BarreDeLaMatiere espagnol{kRapport, V5LangueCible::espagnol};
    EXPECT_EQ(espagnol.libelleDuMenu(), u"→ ES "_s);
    EXPECT_EQ(espagnol.accessibiliteDuMenu(), u"Traduire vers : espagnol"_s);
    EXPECT_EQ(V5BarreDeLaMatiere::aideDuMenu(), u"Langue de la traduction"_s);
    const auto elements = V5BarreDeLaMatiere::elementsDuMenu();
    // Automatic and six languages. This is an assertion because the lines below index the list up
    // to 6.
    ASSERT_EQ(elements.size(), 7u);
    EXPECT_EQ(elements[0], (std::pair<std::optional<V5LangueCible>, QString>{std::nullopt, u"Automatique"_s}));
    const char* titres[] = {"Vers le français", "Vers le anglais", "Vers le espagnol",
                            "Vers le allemand", "Vers le italien", "Vers le portugais"};
    for (std::size_t i = 0; i < 6; ++i) {
        // The languages follow the order of `V5LanguesCibles::toutes`, one place further on since
        // automatic comes first.
        EXPECT_EQ(elements[i + 1].first, V5LanguesCibles::toutes[i]);
        EXPECT_EQ(elements[i + 1].second, QString::fromUtf8(titres[i]));
    }
}

// --- The result card ---

V5CarteDeLaChouette carte(V5GesteDeLaChouette geste, V5EtatDeLaChouette etat,
                          std::optional<V5LangueCible> cible = std::nullopt, bool rogne = false)
{
    std::optional<V5TexteDeLaChouette::Rognage> rognage;
    // 4000 of 10000 characters read is what the 40 % of the notice expected below comes from.
    if (rogne) rognage = V5TexteDeLaChouette::Rognage{u"début"_s, true, 4000, 10000};
    // The origin is the same for every card, so the finished labels can all expect "Résumé de
    // rapport.pdf".
    return {V5AtelierDeTexte::Reponse{geste, u"rapport.pdf"_s, cible, rognage, std::move(etat)}};
}

TEST(ResultCard, TitlesNameTheTaskAndItsTarget)
{
    EXPECT_EQ(carte(V5GesteDeLaChouette::resumer, V5EtatDeLaChouette::lecture()).titre(), u"Résumé"_s);
    EXPECT_EQ(carte(V5GesteDeLaChouette::traduire, V5EtatDeLaChouette::lecture()).titre(), u"Traduction"_s);
    // The target shows in the title only once it is known; before that the title is the bare word
    // "Traduction".
    EXPECT_EQ(carte(V5GesteDeLaChouette::traduire, V5EtatDeLaChouette::lecture(), V5LangueCible::espagnol).titre(),
              u"Traduction · vers ES"_s);
}

TEST(ResultCard, EachStateGivesItsBodyPillsNoticeAndFooter)
{
    using Corps = V5CarteDeLaChouette::Corps;
    const QString notice = u"Début du document seulement — 40 % lus"_s;
    struct Row {
        const char* name;
        // The fields after this one are filled by position, with several booleans and several
        // strings in a row. A swap within either group compiles, so keep the order of the
        // declarations when adding a row.
        V5CarteDeLaChouette carte;
        Corps corps;
        bool arret, copie, pied;
        // Set for a trimmed document while it is read, streamed or finished. A failed or not-ready
        // card shows none, even when the document was trimmed.
        std::optional<QString> avertissement;
        // Empty braces in a row mean an empty string here, but an unset optional for the notice
        // just above.
        QString texte, phrase, detail, etiquette;
        bool final;
    };
    const auto R = V5GesteDeLaChouette::resumer;
    const auto T = V5GesteDeLaChouette::traduire;
    const Row rows[] = {
        {"reading a summary",
         carte(R, V5EtatDeLaChouette::lecture(), {}, true),
         Corps::attente,
         true,
         false,
         true,
         notice,
         {},
         {},
         {},
         u"Résumé, en cours"_s,
         false},
        {"thinking, nothing yet",
         carte(T, V5EtatDeLaChouette::reflexion({}), V5LangueCible::anglais),
         Corps::attente,
         true,
         false,
         true,
         {},
         {},
         {},
         {},
         u"Traduction · vers EN, en cours"_s,
         false},
        {"streaming",
         carte(R, V5EtatDeLaChouette::reflexion(u"Le rapport"_s), {}, true),
         Corps::texte,
         true,
         false,
         true,
         notice,
         u"Le rapport"_s,
         {},
         {},
         u"Résumé, en cours"_s,
         false},
        {"finished",
         carte(R, V5EtatDeLaChouette::reponse(u"Le rapport dit <b>oui</b>."_s), {}, true),
         Corps::texte,
         false,
         true,
         true,
         notice,
         u"Le rapport dit <b>oui</b>."_s,
         {},
         {},
         u"Résumé de rapport.pdf. Le rapport dit <b>oui</b>."_s,
         true},
        {"finished empty",
         carte(R, V5EtatDeLaChouette::reponse({})),
         Corps::texte,
         false,
         false,
         true,
         {},
         {},
         {},
         {},
         u"Résumé de rapport.pdf. "_s,
         true},
        {"failed, trimmed",
         carte(R, V5EtatDeLaChouette::echec(u"Calcul arrêté."_s), {}, true),
         Corps::phrase,
         false,
         false,
         false,
         {},
         {},
         u"Calcul arrêté."_s,
         {},
         u"Calcul arrêté."_s,
         false},
        {"not ready, nothing known of the engine",
         carte(T, V5EtatDeLaChouette::pasPret(), {}, true),
         Corps::phrase,
         false,
         false,
         false,
         {},
         {},
         u"L'assistant se prépare…"_s,
         {},
         u"L'assistant se prépare…"_s,
         false},
        {"not ready, the load failed",
         carte(T, V5EtatDeLaChouette::pasPret(u"L’assistant ne peut pas répondre. https seulement"_s), {}, true),
         Corps::phrase,
         false,
         false,
         false,
         {},
         {},
         u"L’assistant ne peut pas répondre. https seulement"_s,
         {},
         u"L’assistant ne peut pas répondre. https seulement"_s,
         false},
    };
    // The rows hold each state to one body: waiting, text or a sentence. A thought without text is
    // still waiting and becomes text with its first characters.
    for (const Row& r : rows) {
        EXPECT_EQ(r.carte.corps(), r.corps) << r.name;
        EXPECT_EQ(r.carte.enCours(), r.arret) << r.name;
        // Only a finished answer with text can be copied: streaming text can't yet, and an empty
        // answer has nothing to give.
        EXPECT_EQ(r.carte.copiable(), r.copie) << r.name;
        EXPECT_EQ(r.carte.pied(), r.pied) << r.name;
        EXPECT_EQ(r.carte.avertissement(), r.avertissement) << r.name;
        EXPECT_EQ(r.carte.texte(), r.texte) << r.name;
        EXPECT_EQ(r.carte.phrase(), r.phrase) << r.name;
        EXPECT_EQ(r.carte.detail(), r.detail) << r.name;
        // While the work goes on the label is the title and "en cours". Once finished it holds the
        // whole answer, its markup kept as typed, and a failure gives just its sentence.
        EXPECT_EQ(r.carte.etiquette(), r.etiquette) << r.name;
        // True for a finished answer even when it is empty, so it can't stand in for `copiable`.
        EXPECT_EQ(r.carte.texteFinal(), r.final) << r.name;
    }
    // The waiting words depend on the gesture as well as on the state: both cards are in the
    // reading state, yet only the summary speaks of reading the document.
    EXPECT_EQ(carte(T, V5EtatDeLaChouette::lecture()).motDAttente(), u"Traduction…"_s);
    EXPECT_EQ(carte(R, V5EtatDeLaChouette::lecture()).motDAttente(), u"Lecture du document…"_s);
    EXPECT_EQ(V5CarteDeLaChouette::textePied(), u"Calculé sur cet ordinateur, rien n’est envoyé."_s);
}

}  // namespace
