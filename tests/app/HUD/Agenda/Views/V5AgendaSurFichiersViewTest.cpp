// The calendar and reminders modules over real iCalendar files, as a user would meet them: the files of the
// fixture read by the agenda source, drawn by the modules; a reminder ticked, written back completed, kept drawn
// done, then gone at the first re-read 90 s on. Pictures go to ORVANEL_SHOTS_DIR when it is set.

#include "V5ModeleDAgenda.h"
#include "V5SourceAgenda.h"

#include "Calendar/IcalCalendarStore.h"
#include "Design/OrvanelControls.h"
#include "ManualClock.h"
#include "QmlHarness.h"
#include "Threads/SerialQueue.h"
#include "V5QmlWarnings.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace Qt::StringLiterals;
namespace fs = std::filesystem;

namespace {

V5Calendrier parisFichiers()
{
    return V5Calendrier{.zone = QTimeZone("Europe/Paris"), .premierJourDeLaSemaine = 2, .locale = QLocale(u"fr_FR"_s)};
}

Date aParisFichiers(int annee, int mois, int jour, int heure = 0, int minute = 0)
{
    return V5Calendrier::depuis(QDateTime(QDate(annee, mois, jour), QTime(heure, minute), QTimeZone("Europe/Paris")));
}

// Collects depth first the text of the visible text items below racine, not of racine itself. The
// text property is read as it stands, so markup in a title comes out as typed.
void textes(QQuickItem* racine, QStringList& out)
{
    for (QQuickItem* enfant : racine->childItems()) {
        // Skips the item with all it contains, so a hidden part of the module adds nothing.
        if (!enfant->isVisible()) continue;
        // Matched by class name because QQuickText is declared in a private Qt header.
        if (enfant->inherits("QQuickText")) out << enfant->property("text").toString();
        textes(enfant, out);
    }
}

QStringList visibles(QObject* fenetre)
{
    QStringList tous;
    textes(qobject_cast<QQuickWindow*>(fenetre)->contentItem(), tous);
    return tous;
}

// A missing file gives an empty string; the search for the UID in the test then fails on it.
std::string lire(const fs::path& chemin)
{
    std::ifstream in(chemin, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class AgendaOnFiles : public testing::Test {
protected:
    void SetUp() override
    {
        V5Calendrier::remplacerCeluiDeLUtilisateur(parisFichiers());
        ASSERT_TRUE(dossier.isValid());
        racine = fs::path(dossier.path().toStdString());
        // The files are copied because a tick writes to them: each test works in its own temporary
        // folder and the fixture stays unchanged.
        fs::copy(fs::path(ORVANEL_FIXTURES_DIR) / "hud" / "agenda", racine, fs::copy_options::recursive);
        auto magasin = std::make_shared<IcalCalendarStore>(
            CalendarRoots{racine / "calendar", racine / "tasks", racine / "sources"});
        source = std::make_unique<V5SourceAgenda>(magasin, horloge, [](const QString&) {});
        source->demarrer();
        settle();
    }
    void TearDown() override
    {
        // Also reached when SetUp stops at its ASSERT; source is then still null and reset does
        // nothing.
        source.reset();
        settle();
        V5Calendrier::remplacerCeluiDeLUtilisateur(std::nullopt);
    }
    static void settle()
    {
        for (int round = 0; round < 6; ++round) {
            QCoreApplication::processEvents();
            V5SourceAgenda::fileDeLecture().drain();
        }
        QCoreApplication::processEvents();
    }
    // What the surface hands each module, from the source as it stands.
    void publier()
    {
        // Nothing here links the source to the two models: they hold the last state handed over,
        // so a test must call publier after a change it wants to see drawn.
        calendrier.setEtat({.acces = source->accesEvenements(),
                            .demandeEnCours = source->demandeEnCours(),
                            .evenements = source->evenements()});
        taches.setEtat({.acces = source->accesRappels(),
                        .demandeEnCours = source->demandeEnCours(),
                        .taches = source->taches(),
                        .cocheesEnAttente = source->cocheesEnAttente()});
        QCoreApplication::processEvents();
    }
    std::unique_ptr<QObject> ouvrir(const QByteArray& module)
    {
        QQmlComponent composant(&qml.engine());
        // The module text is pasted inside the Window, so it can refer to fenetre.etat and
        // fenetre.horloge, and may also end with extra properties of the window, as the reminders
        // test does with coche.
        composant.setData("import QtQuick\nimport Orvanel\nWindow {\n    id: fenetre\n"
                          "    required property V5ModeleDAgenda etat\n"
                          "    required property OrvanelClockHandle horloge\n"
                          "    width: 680; height: 220; color: \"black\"\n    V5Env.v5IsDark: true\n" +
                              module + "\n}\n",
                          QUrl(u"panneau.qml"_s));
        // Required properties must be given at creation. The model is chosen by the word
        // Calendrier in the module text; any other text gets the reminders' model.
        std::unique_ptr<QObject> fenetre(composant.createWithInitialProperties(
            {{u"etat"_s, QVariant::fromValue(module.contains("Calendrier") ? &calendrier : &taches)},
             {u"horloge"_s, QVariant::fromValue(&poignee)}}));
        // EXPECT and not ASSERT, which only works in a function returning void. The callers assert
        // on the returned pointer instead.
        EXPECT_TRUE(fenetre) << composant.errorString().toStdString();
        if (fenetre) {
            qobject_cast<QQuickWindow*>(fenetre.get())->show();
            QCoreApplication::processEvents();
        }
        return fenetre;
    }
    void photo(QObject* fenetre, const std::string& nom)
    {
        const QByteArray dossierDesPhotos = qgetenv("ORVANEL_SHOTS_DIR");
        // Rendered even without ORVANEL_SHOTS_DIR, so the check for a null image holds in every
        // run; only the file depends on the variable.
        const QImage image = qml.render(fenetre);
        EXPECT_FALSE(image.isNull());
        if (!dossierDesPhotos.isEmpty())
            QmlHarness::writePng(image, fs::path(dossierDesPhotos.toStdString()) / ("fichiers-" + nom + ".png"));
    }

    QmlHarness qml;
    // Declared before source, so the folder is removed only after the source that works in it is
    // gone.
    QTemporaryDir dossier;
    fs::path racine;
    // Friday 18 December 2026, 10:00 in Paris.
    ManualClock horloge{aParisFichiers(2026, 12, 18, 10)};
    OrvanelClockHandle poignee{horloge};
    std::unique_ptr<V5SourceAgenda> source;
    V5ModeleDAgenda calendrier;
    V5ModeleDAgenda taches;
};

}  // namespace

TEST_F(AgendaOnFiles, TheCalendarModuleShowsTheFilesEvents)
{
    EXPECT_EQ(source->accesEvenements(), V5AccesAgenda::accorde);
    publier();
    const auto fenetre = ouvrir("V5ModuleCalendrier { x: 16; y: 10; width: 648; height: 200; etat: fenetre.etat; "
                                "horloge: fenetre.horloge }");
    ASSERT_TRUE(fenetre);
    const QStringList montres = visibles(fenetre.get());
    // contains compares whole texts: "demain" must stand alone, as for an all-day event, and
    // "demain 09:00" would not do. The wording follows the distance from 10:00 on the 18th:
    // minutes left, the hour, the next day, then day and hour.
    for (const QString& attendu : {u"Décembre 2026"_s, u"Point d’équipe"_s, u"Salle Vénus"_s, u"encore 30 min"_s,
                                   u"Revue de code <b>urgente</b>"_s, u"14:00"_s, u"Marché de Noël"_s, u"demain"_s,
                                   u"Galette des rois"_s, u"ven. 8 janv. · 18:00"_s})
        EXPECT_TRUE(montres.contains(attendu)) << attendu.toStdString();
    photo(fenetre.get(), "calendrier");
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << qml.errors().toStdString();
}

TEST_F(AgendaOnFiles, ATickedReminderIsWrittenKeptDoneThenGone)
{
    EXPECT_EQ(source->accesRappels(), V5AccesAgenda::accorde);
    publier();
    const auto fenetre = ouvrir("V5ModuleTaches { x: 16; y: 10; width: 648; height: 200; etat: fenetre.etat; "
                                "maintenant: V5HudLooks.secondes(fenetre.horloge); "
                                "onSurCocher: (id) => fenetre.coche = id }\n    property string coche");
    ASSERT_TRUE(fenetre);
    QStringList montres = visibles(fenetre.get());
    for (const QString& attendu : {u"Renouveler le passeport"_s, u"en retard"_s, u"Appeler le plombier"_s,
                                   u"aujourd’hui"_s, u"Emballer les cadeaux"_s, u"demain"_s, u"Lire <i>Germinal</i>"_s})
        EXPECT_TRUE(montres.contains(attendu)) << attendu.toStdString();
    photo(fenetre.get(), "taches");

    // The check calls back; the controller hands the reminder to the source, which writes the file.
    const auto plombier = std::find_if(source->taches().begin(), source->taches().end(),
                                       [](const V5TacheDAgenda& t) { return t.id == u"plombier"_s; });
    ASSERT_NE(plombier, source->taches().end());
    // The test plays the controller's part; surCocher is bound but no click is sent.
    source->basculer(*plombier);
    settle();
    const std::string fichier = lire(racine / "tasks" / "perso" / "tasks.ics");
    const auto debut = fichier.find("UID:plombier");
    ASSERT_NE(debut, std::string::npos);
    // Only the part from the UID to the end of its own VTODO is searched, so another completed
    // task in the file cannot satisfy the check. Were the end marker absent, the length would run
    // past the file and substr would stop at its end.
    const std::string bloc = fichier.substr(debut, fichier.find("END:VTODO", debut) - debut);
    EXPECT_NE(bloc.find("STATUS:COMPLETED"), std::string::npos) << bloc;

    publier();
    montres = visibles(fenetre.get());
    EXPECT_TRUE(montres.contains(u"Appeler le plombier"_s));
    EXPECT_TRUE(montres.contains(u"faite"_s));
    photo(fenetre.get(), "taches-cochee");

    // A re-read 90 s on drops the kept identifier: the row leaves the to-do tab.
    horloge.advance(std::chrono::seconds(91));
    source->relire();
    settle();
    publier();
    montres = visibles(fenetre.get());
    EXPECT_FALSE(montres.contains(u"Appeler le plombier"_s));
    // Shows that only the ticked row left, rather than the whole tab being empty.
    EXPECT_TRUE(montres.contains(u"Renouveler le passeport"_s));
    photo(fenetre.get(), "taches-apres");
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << qml.errors().toStdString();
}
