#pragma once
// Everything a view inside the notch panel can ask for, as some fifty callbacks the controller fills once. Each has a
// default, so a view draws without a controller. QML reaches them through the invokable methods, which turn the
// views' plain values (raw case names, numbers, maps) into the records; an unknown name does nothing. Main thread.

#include "HUD/Agenda/V5Agenda.h"
#include "HUD/Drop/V5ActionDeDepot.h"
#include "HUD/Owl/V5Chouette.h"
#include "HUD/Panel/V5BandeReduite.h"
#include "HUD/State/V5ModuleDeLEncoche.h"
#include "HUD/Shelf/V5Etagere.h"
#include "HUD/Snapping/V5Accrochage.h"
#include "HUD/Timers/V5BienEtre.h"
#include "HUD/Timers/V5DepartDeConcentration.h"
#include "HUD/Timers/V5Pomodoro.h"
#include "HUD/Weather/V5Meteo.h"
#include "V5AppareilAirPlay.h"
#include "V5MediaGeste.h"
#include "Dialogs/FileChooser.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class V5ActionsDeLEncoche : public QObject {
    Q_OBJECT
public:
    explicit V5ActionsDeLEncoche(QObject* parent = nullptr);

    std::function<void(std::optional<double>)> surMinuteur = [](std::optional<double>) {};
    std::function<void(const V5DepartDeConcentration&)> surDepartDeConcentration = [](const V5DepartDeConcentration&) {
    };
    std::function<void()> surPause = [] {};
    std::function<void(bool)> surSaisie = [](bool) {};
    std::function<void(bool)> surRetourPossible = [](bool) {};
    std::function<void()> surOuvrirLEncoche = [] {};
    std::function<void(V5ModuleDeLEncoche)> surModule = [](V5ModuleDeLEncoche) {};
    // A blank image of side x side.
    std::function<QImage(const V5FichierPose&, double)> icone = [](const V5FichierPose&, double cote) {
        return V5ActionsDeLEncoche::imageVide(cote);
    };
    std::function<std::int64_t(const QList<V5FichierPose>&)> poidsDeLEtagere = [](const QList<V5FichierPose>&) {
        return std::int64_t(0);
    };
    // Whether this desktop can show a file in a file manager.
    std::function<bool()> revelable = [] { return false; };
    std::function<void()> surProcessus = [] {};
    std::function<void(const QString&)> surAction = [](const QString&) {};
    std::function<void(V5MediaGeste)> surMedia = [](V5MediaGeste) {};
    std::function<void(V5PomodoroGeste)> surPomodoro = [](V5PomodoroGeste) {};
    std::function<void(V5MethodeDeConcentration)> surMethodeDeConcentration = [](V5MethodeDeConcentration) {};
    std::function<void(const V5PomodoroReglage&)> surReglagePersoDeConcentration = [](const V5PomodoroReglage&) {};
    std::function<void()> surSuiteDeConcentration = [] {};
    std::function<void(bool)> surSonDeConcentration = [](bool) {};
    std::function<void(V5BienEtreGeste)> surBienEtre = [](V5BienEtreGeste) {};
    std::function<void()> surAutoriserAgenda = [] {};
    std::function<void(V5DomaineDAgenda)> surAgendaReglages = [](V5DomaineDAgenda) {};
    std::function<void(V5DomaineDAgenda)> surAgendaApplication = [](V5DomaineDAgenda) {};
    std::function<void(const V5TacheDAgenda&)> surCocherTache = [](const V5TacheDAgenda&) {};
    std::function<void(const QList<QUrl>&)> surDepot = [](const QList<QUrl>&) {};
    // `depuis`: the drop zone's item the destination was chosen on, where its menus open; may be null.
    std::function<void(V5ActionDeDepot, const QList<QUrl>&, QObject* depuis)> surDestination =
        [](V5ActionDeDepot, const QList<QUrl>&, QObject*) {};
    std::function<void()> surOuvrirOrvanel = [] {};
    std::function<void(std::optional<V5BandeReduite::Activite>)> surEpinglerDansLaBande =
        [](std::optional<V5BandeReduite::Activite>) {};
    std::function<void(V5GesteDeLaChouette)> surChouette = [](V5GesteDeLaChouette) {};
    std::function<std::optional<QString>()> lirePressePapiers = [] { return std::optional<QString>(); };
    // The owl module's document chooser and its way into the text window; without a chooser nothing is chosen.
    std::function<void(const OpenFileRequest&, FileChooser::Handler)> choisirUnDocument =
        [](const OpenFileRequest&, FileChooser::Handler fin) { fin(std::nullopt); };
    std::function<void()> surFenetreDeTexte = [] {};
    std::function<void()> surMeteoActiver = [] {};
    std::function<void()> surMeteoEteindre = [] {};
    std::function<void(const QString&)> surMeteoChercher = [](const QString&) {};
    std::function<void(const V5VilleMeteo&)> surMeteoChoisir = [](const V5VilleMeteo&) {};
    std::function<void()> surMeteoChangerDeVille = [] {};
    std::function<void()> surMeteoReessayer = [] {};
    std::function<QString(const QString&)> nomDeLApplication = [](const QString& identifiant) { return identifiant; };
    std::function<std::optional<QImage>(const QString&)> iconeDeLApplication = [](const QString&) {
        return std::optional<QImage>();
    };
    std::function<void()> surOuvrirConfidentialite = [] {};
    std::function<void(V5ZoneDAccrochage)> surAccrocher = [](V5ZoneDAccrochage) {};
    std::function<void()> surDemanderAccessibilite = [] {};
    std::function<void(V5ZoneDAccrochage, std::int32_t)> surAccrocherApplication = [](V5ZoneDAccrochage, std::int32_t) {
    };
    std::function<void()> surDevelopper = [] {};
    std::function<void(bool)> surCible = [](bool) {};
    std::function<void(const V5FichierPose&, V5FichierGeste)> surFichier = [](const V5FichierPose&, V5FichierGeste) {};
    std::function<void(double)> surVolume = [](double) {};
    std::function<void()> surSource = [] {};
    std::function<void(double)> surPosition = [](double) {};
    std::function<void(double)> surRallongeDuMinuteur = [](double) {};
    std::function<void()> surRepetition = [] {};
    std::function<void()> surAleatoire = [] {};
    std::function<void(const V5AppareilAirPlay&)> surAppareil = [](const V5AppareilAirPlay&) {};

    // Not a view's callback: the reminders the views show, where `cocherTache` finds one by its id.
    std::function<std::vector<V5TacheDAgenda>()> tachesConnues = [] { return std::vector<V5TacheDAgenda>(); };

    static QImage imageVide(double cote);

    // --- What QML calls. Gestures, modules, zones and domains by their case names; a shelf entry as
    // {chemin, poseLe (seconds since 1970)}; a city as {nom, region, latitude, longitude}; a device as
    // {nom, sorte, choisi, disponible}; a reminder by its id.
    Q_INVOKABLE void minuteur(const QVariant& secondes);                // a number, or nothing to stop
    Q_INVOKABLE void departDeConcentration(const QVariantMap& depart);  // {sorte, methode | duree}
    Q_INVOKABLE void pause() { surPause(); }
    Q_INVOKABLE void saisie(bool actif) { surSaisie(actif); }
    Q_INVOKABLE void retourPossible(bool possible) { surRetourPossible(possible); }
    Q_INVOKABLE void ouvrirLEncoche() { surOuvrirLEncoche(); }
    Q_INVOKABLE void module(const QString& module);
    Q_INVOKABLE QImage iconeDuFichier(const QVariantMap& fichier, double cote);
    Q_INVOKABLE qint64 poidsDesFichiers(const QVariantList& fichiers);
    Q_INVOKABLE bool fichiersRevelables() { return revelable(); }
    Q_INVOKABLE void processus() { surProcessus(); }
    Q_INVOKABLE void action(const QString& etiquette) { surAction(etiquette); }
    Q_INVOKABLE void media(const QString& geste);
    Q_INVOKABLE void pomodoro(const QString& geste);
    Q_INVOKABLE void methodeDeConcentration(const QString& methode);
    Q_INVOKABLE void reglagePersoDeConcentration(double travail, double pauseCourte, double pauseLongue,
                                                 int avantLaLongue);
    Q_INVOKABLE void suiteDeConcentration() { surSuiteDeConcentration(); }
    Q_INVOKABLE void sonDeConcentration(bool actif) { surSonDeConcentration(actif); }
    Q_INVOKABLE void bienEtre(const QString& geste);
    Q_INVOKABLE void autoriserAgenda() { surAutoriserAgenda(); }
    Q_INVOKABLE void agendaReglages(const QString& domaine);
    Q_INVOKABLE void agendaApplication(const QString& domaine);
    Q_INVOKABLE void cocherTache(const QString& id);
    Q_INVOKABLE void depot(const QList<QUrl>& urls) { surDepot(urls); }
    Q_INVOKABLE void destination(const QString& action, const QList<QUrl>& urls, QObject* depuis = nullptr);
    Q_INVOKABLE void ouvrirOrvanel() { surOuvrirOrvanel(); }
    Q_INVOKABLE void epinglerDansLaBande(const QString& activite);  // "" unpins
    Q_INVOKABLE void chouette(const QString& geste);
    Q_INVOKABLE QVariant pressePapiers();  // the text, or undefined
    Q_INVOKABLE void meteoActiver() { surMeteoActiver(); }
    Q_INVOKABLE void meteoEteindre() { surMeteoEteindre(); }
    Q_INVOKABLE void meteoChercher(const QString& texte) { surMeteoChercher(texte); }
    Q_INVOKABLE void meteoChoisir(const QVariantMap& ville);
    Q_INVOKABLE void meteoChangerDeVille() { surMeteoChangerDeVille(); }
    Q_INVOKABLE void meteoReessayer() { surMeteoReessayer(); }
    Q_INVOKABLE QString nomDApplication(const QString& identifiant) { return nomDeLApplication(identifiant); }
    Q_INVOKABLE QVariant iconeDApplication(const QString& identifiant);  // an image, or undefined
    Q_INVOKABLE void ouvrirConfidentialite() { surOuvrirConfidentialite(); }
    Q_INVOKABLE void accrocher(const QString& zone);
    Q_INVOKABLE void demanderAccessibilite() { surDemanderAccessibilite(); }
    Q_INVOKABLE void accrocherApplication(const QString& zone, int pid);
    Q_INVOKABLE void developper() { surDevelopper(); }
    Q_INVOKABLE void cible(bool entre) { surCible(entre); }
    Q_INVOKABLE void fichier(const QVariantMap& fichier, const QString& geste);
    Q_INVOKABLE void volume(double valeur) { surVolume(valeur); }
    Q_INVOKABLE void source() { surSource(); }
    Q_INVOKABLE void position(double secondes) { surPosition(secondes); }
    Q_INVOKABLE void rallongeDuMinuteur(double secondes) { surRallongeDuMinuteur(secondes); }
    Q_INVOKABLE void repetition() { surRepetition(); }
    Q_INVOKABLE void aleatoire() { surAleatoire(); }
    Q_INVOKABLE void appareil(const QVariantMap& appareil);

    // The records as QML hands them; nothing when a required entry is missing.
    static std::optional<V5FichierPose> fichierDepuis(const QVariantMap& carte);
    static std::optional<V5VilleMeteo> villeDepuis(const QVariantMap& carte);
    static std::optional<V5AppareilAirPlay> appareilDepuis(const QVariantMap& carte);
};
