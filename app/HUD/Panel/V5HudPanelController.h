#pragma once
// The notch panel's one controller: it owns the panel's model, its observers and timers, and shows, hides and
// re-places the panel. Created once by the application and kept for the life of the process. Main thread only.

#include "Clock.h"
#include "HUD/Alerts/V5DetecteurDAlerte.h"
#include "HUD/Alerts/V5DureeDeSilence.h"
#include "Design/V5/State/OrvanelModule.h"
#include "HUD/Panel/V5BandeReduite.h"
#include "HUD/Panel/V5FabriqueDeLEncoche.h"
#include "HUD/Panel/V5HudGeometrie.h"
#include "HUD/Panel/V5HudModele.h"
#include "HUD/State/V5ModuleDeLEncoche.h"
#include "HUD/Panel/V5PleinEcran.h"
#include "HUD/Panel/AppPresences.h"
#include "HUD/Panel/V5HudSurfaceView.h"
#include "SystemMetrics.h"
#include "AI/AIEngine.h"
#include "AI/MLXEngine.h"
#include "Desktop/ApplicationLauncher.h"
#include "Desktop/DesktopEntry.h"
#include "HUD/Notifications/V5SourceNotifications.h"
#include "HUD/Timers/V5BienEtre.h"
#include "HUD/Weather/V5SourceMeteo.h"
#include "HUD/Timers/V5DepartDeConcentration.h"
#include "HUD/Timers/V5Pomodoro.h"

#include <QObject>
#include <QPointer>
#include <QPointF>
#include <QRectF>
#include <QStringList>
#include <QUrl>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stop_token>
#include <string_view>

class AgentConnection;
class ApplicationLauncher;
class AudioDevices;
class Defaults;
class FileChooser;
class IconTheme;
class LanguageIdentification;
class NotificationBusWatch;
class V5FenetreDeTexte;
class QMimeData;
class QThreadPool;
class QWindow;
class SessionPresence;
class V5ActionsDeLEncoche;
class V5ExecuteurDeDepot;
class V5MediaScript;
class V5SourceAccrochage;
class V5SourceAppareils;
class V5AgentObserve;
class V5CollecteurDEcran;
class V5Etagere;
class V5MediaRemote;
class V5SourceAgenda;
class V5VeilleDuVolume;
class V5ConcentrationFenetre;
class V5MinuteurFenetre;
class V5Sonnerie;
class V5SortiesDeclarees;
class WallClockWatch;
struct SystemMetrics;
struct V5FichierPose;
enum class V5FichierGeste;
enum class V5MediaGeste;

class V5HudPanelController final : public QObject, public V5HudPanelControllerPort {
    Q_OBJECT
public:
    // `reglages`: the standard settings; `fabrique`: the panel's sources and windows. Shows nothing yet.
    V5HudPanelController(Defaults& reglages, const Clock& horloge, V5FabriqueDeLEncoche& fabrique,
                         QObject* parent = nullptr);
    ~V5HudPanelController() override;

    // Starts or restarts the panel; any number of times, each observer armed once.
    void afficher(AgentConnection& connection) override;
    // Hides the panel and stops everything it watches; harmless before any showing.
    void cacher() override;
    // Stops every timer and observer of the panel.
    void desarmer();
    void setSurMinuteurTermine(std::function<void()> callback) override { m_surMinuteurTermine = std::move(callback); }
    void setSurReleve(std::function<void()> callback) override { m_surReleve = std::move(callback); }
    // Called with the break's length in whole seconds when an eye break of the rhythm starts, the panel open or
    // not, so the user hears of it.
    void setSurPauseDesYeux(std::function<void(int secondes)> callback) { m_surPauseDesYeux = std::move(callback); }
    bool bienEtreArme() const { return m_veilleDuBienEtre != nullptr; }
    // Debug staging: "orvanel.debug.hudState" ("detail", "ouvert", "alerte") applied at each show; the staged alert
    // skips the detector; "orvanel.debug.hudMedia" gives a staged track while the media source has none.
    void appliquerEtatDeControle();
    bool alerteDeControle() const;
    std::optional<V5Media> mediaDeControle() const;
    // "orvanel.debug.chouette", once per controller: "etat:<pasPret|lecture|…>" shows the text window in that state
    // and writes its focus report 1.5 s later; "resumer:" or "traduire:" with a path or "presse-papiers" runs that
    // request once the model is in memory (1-s rounds, at most 90).
    void appliquerLaChouetteDeControle();
    // The window's verdict and the vitals.
    V5ApercuDeLaCoquille apercuDeLaCoquille() const override;
    // The window's verdict, which the monitor, the computer card and the monitor's header show; held weakly.
    // Without one the notch has no score to show.
    void setVerdict(V5VerdictPartage* verdict);
    V5VerdictDuScore verdictDeLaFenetre() const;

    // The media source's current item.
    std::optional<V5Media> mediaCourant() const;
    // Re-reads the module choice, the timer presets and the second-figure switch; writes and re-places only when
    // one of them changed.
    void relireLesChoixDeLEncoche();
    // Reads the notch settings once, then again at every change of the settings; once.
    void observerLesReglages();
    void observerLesEcrans();
    void observerLesEspaces();
    void observerLePremierPlan();
    // The module the expanded panel shows now.
    V5ModuleDeLEncoche moduleAffiche() const;
    // What the owl's stop button does: the running request cancelled, the answer settled.
    void arreterLaChouette();
    // Asks for a placement; `raison` names the caller for the trace. Dropped while hidden; placed at once while
    // no window exists, else every request of one event-loop turn gives one placement.
    void demanderUnePose(const QString& raison);
    // Computes and applies a placement now.
    void replacerMaintenant(const QString& origine);
    // Applies a placement to the window: a larger frame at once, a smaller one 0.42 s later.
    void poser(const V5HudPlacement& placement, const QSizeF& tailleRepos, const V5HudEcran& ecran);

    // Whether a window covers `ecran`; the answer, and the full-screen window it found, kept 2 seconds.
    V5PleinEcran::Couverture estEnPleinEcran(const DesktopScreen& ecran);
    // The height of the first screen, which turns the placement space (y up) into the windows' (y down).
    double hauteurDuPrincipal() const;
    // After a restack: the panel brought back to the front when another program's window came over it.
    void garderAuPremierPlan();
    // While the panel is hidden by the full-screen policy: a placement every 1.2 s until one shows it. Once.
    void demarrerLaVeilleDePleinEcran();

    // Starts a re-read of the top bar's menus; once it changes what was read, the free room beside the notch is
    // measured again on the chosen screen and a placement is asked for.
    void relireLesMenus();
    // The snapping state and the applications that can be snapped (read off the main thread), the menus and the
    // peripherals' batteries, each written into the model when it changed.
    void relireLAccrochage();
    // The room from the screen's centre to the top bar's nearest obstacle; none until measured.
    std::optional<double> demiLargeurDeLaBarre() const { return m_demiLargeurDeLaBarre; }

    // The rest band. Its poster now, tight when the top bar leaves too little room beside the housing.
    V5BandeReduite::Affiche bandeCourante(const V5HudPresentation& presentation) const;
    // A band measure as written: its value, then a narrow no-break space and its unit when it has one.
    static QString mesureEcriteBande(const V5HudMesure& mesure);
    static double besoinDuFlanc(const V5BandeReduite::Affiche& affiche, bool serre);
    bool serrerLaBande(const V5BandeReduite::Affiche& affiche) const;
    // No flank at all: even the tight poster does not fit beside the housing.
    bool effacerLaBande(const V5HudPresentation& presentation) const;
    double flancDemande(const V5HudPresentation& presentation, bool gauche) const;
    double motMaximal(const V5BandeReduite::Affiche& affiche) const;
    // Both flanks of a rest placement: 0 when the band is cleared, else the larger demand and at least 58.
    double flancDuRepos(const V5HudPresentation& presentation) const;
    // The housing's width on the chosen screen; 0 without one.
    double largeurDeLEncoche() const;
    // A beat on every whole second while armed: a silent agent, the top bar's room every fifth beat, and a
    // placement when the flanks no longer fit the poster. Arming an armed heartbeat does nothing.
    void armerLeBattementDeLaBande();
    bool battementArme() const { return m_veilleDeLaBande != nullptr; }
    void battreLaBande();
    std::int64_t battementsDeLaBande() const { return m_battementsDeLaBande; }
    // The monitor's processor, memory, disk, temperature and battery from the latest sample; five placeholders
    // without one or once it is more than 10 s old.
    QList<V5HudVital> vitaux() const;

    // The surface's input for a placement: `tailleRepos` is the rest placement's content, `ecran` the chosen screen.
    V5HudSurfaceView vue(const V5HudPlacement& placement, const QSizeF& tailleRepos, const V5HudEcran& ecran);
    // The expanded surface on `ecran`: 212 to 820 wide, as high as the expanded frame of the snapshot's state, or
    // of the expanded panel at rest.
    QSizeF tailleDeploye(const V5HudPresentation& presentation, const V5HudEcran& ecran) const;

    // One line of the notch trace, while its switch is on.
    static void trace(std::string_view message);

    V5HudModele& modele() { return *m_modele; }
    const V5HudModele& modele() const { return *m_modele; }
    V5DetecteurDAlerte& detecteur() { return m_detecteur; }
    bool eteint() const { return m_eteint; }
    // Placements asked for and not yet made, oldest first.
    const QStringList& demandesDePose() const { return m_demandesDePose; }
    // The window once the first placement made it.
    V5FabriqueDeLEncoche::Fenetre* panneau() const { return m_panneau.get(); }
    // The rest band's frame and the drawn shape's, from the last placement.
    std::optional<QRectF> bandeAuRepos() const { return m_bandeAuRepos; }
    std::optional<QRectF> formeDessinee() const { return m_formeDessinee; }
    // The owl request running now; the text workshop starts it.
    void setTacheDeLaChouette(std::optional<std::stop_source> tache) { m_tacheDeLaChouette = std::move(tache); }

    // What the panel watches while shown, besides the agent; any may be absent.
    struct SourcesObservees {
        V5CollecteurDEcran* collecteurDEcran = nullptr;
        V5SourceAgenda* agenda = nullptr;
        V5Etagere* etagere = nullptr;
        V5VeilleDuVolume* veilleDuVolume = nullptr;
        V5MediaRemote* media = nullptr;
    };
    // Before the first showing.
    void setSourcesObservees(SourcesObservees sources) { m_sources = sources; }
    // Subscribes the model to the agent and the sources, unless it already is; each change is handled on a later
    // turn of the event loop, in order, starting with every source's current value.
    void observer(AgentConnection& connexion);
    void observer(V5AgentObserve& agent);
    bool observe() const { return m_abonnements != nullptr; }
    // The three handlers of what the subscriptions deliver.
    void recevoirLeReleve(const std::optional<SystemMetrics>& releve);
    void recevoirLaConnexion(bool connecte);
    void recevoirLeMedia(const std::optional<V5Media>& media);
    // Re-reads the player's repeat, shuffle and outputs; called when the player comes or goes. Tests replace it;
    // by default relireLesReglagesDuLecteur().
    void setRelireLesReglages(std::function<void()> relire) { m_relireLesReglages = std::move(relire); }
    // The player's repeat and shuffle, the audio outputs and the network outputs, read off the main thread; each
    // model field written only when it changed.
    void relireLesReglagesDuLecteur();
    std::optional<Date> dernierReleveA() const { return m_dernierReleveA; }
    // The severity each measure holds across samples, by key ("processeur", "memoire", "disque", "temperature").
    std::map<QString, V5Status>& severitesTenues() { return m_severitesTenues; }

    // Alerts. Each measure's held severity rises at its threshold and falls back only below a lower one.
    void tenirLesSeverites(const SystemMetrics& releve);
    // The processor, memory, disk and temperature subjects of a sample, in this order.
    std::vector<V5DetecteurDAlerte::Sujet> sujetsDAlerte(const SystemMetrics& releve) const;
    // The detector's verdict on a sample, applied to the model, and its memory written when it changed.
    void etapeDAlerte(const SystemMetrics& releve, Date maintenant);
    void ecrireLaMemoireDAlerte();
    // The stored silences, counts and levels, read at the first showing only.
    void relireLaMemoireDAlerte();
    // Dismisses the alert shown for `pendant` (the detector's suggestion when absent).
    void ecarterLAlerte(std::optional<V5DureeDeSilence> pendant, bool compter);
    // The silence menu's durations, the suggested one first.
    std::vector<V5DureeDeSilence> choixDeSilence() const;
    // Pops the silence menu in the panel's window; without one, or where no menu opens, the suggestion is taken.
    void choisirLeSilence();
    // The temperature the panel shows: the sample's, else the last positive one for 10 s, else 0.
    double temperatureMontree(const SystemMetrics& releve) const;

    // A button's French label turned into its effect: the alert's buttons, the modules' page links ("Voir
    // Stockage"...), the shelf's "Tout retirer". Any other label brings the main window forward.
    void action(const QString& etiquette, const V5HudPresentation& presentation);
    // Brings the main window forward (showing it again when it was closed), then, a turn later, asks it for
    // `page` through the in-process notifications.
    static void ramenerLaFenetre(std::optional<OrvanelModule> page);
    // The program's first top-level window that is not a tool window; null when there is none.
    static QWindow* fenetrePrincipale();
    // The notch's own window as Qt knows it; null while there is none.
    QWindow* fenetreDeQt() const;
    // Starts the application of that desktop-file id (or a name standing for one); nothing for anything else.
    static void ouvrirApplication(const QString& identifiant);
    // The calendar and the reminders are one application here, asked by the name of the desktop's default for
    // calendar files: the launcher finds the desktop's own.
    static inline const QString kApplicationDuCalendrier =
        QString::fromUtf16(ApplicationIdentifiers::kDefaultCalendarApplication);
    static inline const QString kApplicationDesRappels = kApplicationDuCalendrier;
    // The desktop has no full-disk access pane (nor such a gate): nothing starts.
    static void ouvrirLaConfidentialite();

    // Keyboard mode. The hot key's in-process notification, observed while the panel shows.
    static constexpr QStringView kEncocheAuClavier = u"com.orvanel.ui.encocheClavier";
    void armerLeClavier();
    void desarmerLeClavier();
    bool clavierArme() const { return m_surLeRaccourci != 0; }
    // Opens the panel and gives it the keyboard a turn later, or leaves keyboard mode when it is on.
    void ouvrirAuClavier();
    // Leaves keyboard mode and folds the panel.
    void fermerLeClavier();
    // One keyboard command of the window.
    void touche(V5ToucheDeLEncoche commande);

    // Gestures over the notch. The pointer is the screens' pointer (placement space); the rest band and the shape
    // are those of the last placement.
    void survol(bool entre);
    void verifierLaSortie();
    void clic(bool pourNous, bool gauche);
    void refermerLePanneau();
    // Left and right presses inside the program and, on an X display, anywhere else.
    void armerLeVerrou();
    void desarmerLeVerrou();
    bool verrouArme() const { return m_verrouLocal != nullptr; }
    // A drag entered (with its data) or ended or left the notch's drop area.
    void cible(bool entre, const QMimeData* drag = nullptr);
    void developper();
    void finDuDepot();
    void geste(V5MediaGeste geste);
    void geste(const V5FichierPose& fichier, V5FichierGeste geste);
    // Re-places the band once 8.2 s after the agent stopped answering, so its waiting word can change.
    void armerLaGrace(bool armer);
    bool graceArmee() const { return m_veilleDeLaGrace != nullptr; }
    bool surLaBande(const QPointF& point) const;
    bool surLaForme(const QPointF& point) const;
    bool surLePanneau(const QPointF& point) const;
    // How a shelf gesture reaches the desktop; tests replace it.
    struct Bureau {
        std::function<void(const QUrl&)> ouvrir;
        // `echec` runs when nothing could show the file.
        std::function<void(const QString& chemin, std::function<void()> echec)> reveler;
        std::function<bool()> revelable;                // whether `reveler` can show a file on this desktop
        std::function<void(V5MediaGeste)> toucheMedia;  // the system's media key
        std::function<void(V5MediaGeste)> commander;    // through the now-playing source
    };
    void setBureau(Bureau bureau) { m_bureau = std::move(bureau); }

    // What the module views' actions reach of the system; each may be absent, and what needs it does nothing.
    struct OutilsDesModules {
        V5SourceAccrochage* accrochage = nullptr;
        V5ExecuteurDeDepot* depot = nullptr;
        V5MediaScript* lecteurs = nullptr;
        ApplicationLauncher* applications = nullptr;
        V5SourceAppareils* appareils = nullptr;
        AudioDevices* sortiesAudio = nullptr;  // the volume and the outputs
        FileChooser* documents = nullptr;      // the owl module's document chooser
        QThreadPool* pool = nullptr;           // where blocking reads run; the global pool when none
    };
    // Before the actions are first used.
    void setOutilsDesModules(OutilsDesModules outils) { m_outils = outils; }

    // The countdown's and the focus session's floating windows, the end sounds' player with the folder of its
    // recordings, and what tells of a wake from sleep and of a step of the wall clock; any may be absent.
    struct Horloges {
        V5MinuteurFenetre* fenetreDuMinuteur = nullptr;
        V5ConcentrationFenetre* fenetreDeConcentration = nullptr;
        V5Sonnerie* sonnerie = nullptr;
        QString ressources = QStringLiteral(":/");
        SessionPresence* presence = nullptr;  // the panel's own: a presence has one watcher
        WallClockWatch* horlogeMurale = nullptr;
    };
    // Once, before the first showing.
    void setHorloges(Horloges horloges);

    // The countdown, the focus session and the eye-rest rhythm. Each gesture on a missing one does nothing.
    void lancer(const V5DepartDeConcentration& depart);
    // A countdown of `secondes` from now; none stops it.
    void demarrerLeMinuteur(std::optional<double> secondes);
    // Shows the countdown's window, and arms its end or announces an end that passed unannounced.
    void armerLeMinuteur();
    void arreterLeMinuteur();
    void basculerLaPause();
    void prolongerLeMinuteur(double secondes);
    void annoncerLeMinuteur();
    bool minuteurArme() const { return m_veilleDuMinuteur != nullptr; }
    void pomodoro(V5PomodoroGeste geste);
    void choisirLaMethode(V5MethodeDeConcentration methode);
    // The custom settings, floored and capped, stored; a running session keeps its own.
    void reglerLaMethode(const V5PomodoroReglage& reglage);
    void reglerLeSonDeConcentration(bool actif);
    void passerLaPhase();
    // The session's window and its one-second look, while a session exists.
    void armerLaSeance();
    void regarderLaSeance();
    void annoncer(const V5TransitionDePhase& transition);
    bool seanceArmee() const { return m_veilleDeLaSeance != nullptr; }
    std::optional<Date> derniereVueDeLaSeance() const { return m_derniereVueDeLaSeance; }
    void bienEtre(V5BienEtreGeste geste);

    // Weather. Before the first use: the service, authorities and clock of the controller's one source (the built-in
    // service and the controller's clock by default), and the ledger its calls go into (the shared one when null).
    void setMeteo(V5SourceMeteo::Session session, V5SortiesDeclarees* sorties = nullptr);
    void allumerLaMeteo();
    void eteindreLaMeteo();
    void chercherUneVille(const QString& texte);
    void choisirLaVille(const V5VilleMeteo& ville);
    void changerDeVille();
    // At most one in flight; an automatic one no sooner than 1800 s after the last attempt.
    void releverLaMeteo(bool surDemande);
    // Reads now and every 1800 s while the weather is on with a city.
    void armerLaMeteo();
    // Stops the timer and cancels the calls; a cancelled reading still writes its row and ends its flight, but
    // leaves the state shown alone.
    void arreterLaMeteo();
    const V5ReglageMeteo& reglageMeteo() const { return m_reglageMeteo; }
    bool releveMeteoEnVol() const { return m_releveMeteoEnVol; }
    bool meteoArmee() const { return m_veilleMeteo != nullptr; }

    // Notifications and application identity. Each member may be left empty: the controller's own source over
    // this desktop, this session's application entries, the pinned icon theme.
    struct Notifications {
        std::function<void(int maximum, QObject* contexte, std::function<void(V5SourceNotifications::Issue)> fin)> lire;
        // The session bus's watch the controller's own source answers from; it outlives the controller.
        NotificationBusWatch* veille = nullptr;
        std::function<std::optional<DesktopEntry>(const QString& id)> trouver;  // an installed entry by its id
        const IconTheme* theme = nullptr;
    };
    // Before the first showing.
    void setNotifications(Notifications notifications);
    // A reading now, every 60 s and whenever the watched bus carries a notification; once.
    void observerLesNotifications();
    void releverLesNotifications();
    bool notificationsArmees() const { return m_veilleNotifications != nullptr; }
    int echecsDesNotifications() const { return m_echecsDesNotifications; }
    // An identifier from a notification or a player, looked up only among the installed entries' ids, cached as
    // asked (prefix included).
    QString nomDApplication(const QString& identifiant);
    std::optional<QImage> iconeDApplication(const QString& identifiant);
    // Starts the installed application the current media's player names; nothing otherwise.
    void ouvrirLaSource();

    // The owl. What it asks of the language model: whether one is in memory or can come back, and a streamed
    // completion that stops at `cancel`; replies may come on any thread.
    class MoteurDeLaChouette {
    public:
        virtual ~MoteurDeLaChouette() = default;
        virtual void facts(std::function<void(MLXEngineFacts)> reponse) = 0;
        virtual void complete(QString prompt, int maxTokens, float temperature, MLXEngine::ChunkFunction onChunk,
                              std::stop_token cancel, MLXEngine::Reply<QString> done) = 0;
    };
    // A runtime as the owl asks it; the process's one by default.
    class MoteurDuRuntime final : public MoteurDeLaChouette {
    public:
        explicit MoteurDuRuntime(MLXEngine& runtime) : m_runtime(runtime) {}
        void facts(std::function<void(MLXEngineFacts)> reponse) override;
        void complete(QString prompt, int maxTokens, float temperature, MLXEngine::ChunkFunction onChunk,
                      std::stop_token cancel, MLXEngine::Reply<QString> done) override;

    private:
        MLXEngine& m_runtime;
    };
    // Each may be left empty: the process's engine, the shared text window, the global pool for reading
    // documents, this system's language recogniser, where the window's assistant engine stands (read when the
    // model is not in memory, so the owl gives the command bar's reason).
    struct Chouette {
        MoteurDeLaChouette* moteur = nullptr;
        V5FenetreDeTexte* fenetre = nullptr;
        QThreadPool* pool = nullptr;
        const LanguageIdentification* identification = nullptr;
        std::function<std::optional<AIEngineState>()> etatDuMoteur;
    };
    // Before the first request.
    void setChouette(Chouette chouette);
    // A document, a text with its source label, or the clipboard's text (the given one first), summarised or
    // translated into the text window's answer; a new request replaces the running one.
    void chouette(V5GesteDeLaChouette geste, const QUrl& fichier);
    void chouette(V5GesteDeLaChouette geste, const QString& texte, const QString& origine);
    void chouette(V5GesteDeLaChouette geste, std::optional<QString> pressePapiers);

    // The views' one bundle of callbacks, made on the first call. It may outlive the controller: its callbacks
    // then do nothing, the name answers the identifier and the icon none.
    std::shared_ptr<V5ActionsDeLEncoche> lesActions();
    // Whether the open module view can go back one step.
    bool vueAUnRetour() const { return m_vueAUnRetour; }
    enum class Reglage { repetition, aleatoire };
    // Toggles the playing player's repeat or shuffle off the main thread, then reads both back into the model;
    // nothing without a player.
    void basculer(Reglage reglage);

private:
    std::shared_ptr<V5ActionsDeLEncoche> construireLesActions();
    // Runs `travail` on the pool, then `retour` with its result on the main thread while the controller exists.
    template <class Travail, class Retour> void enArrierePlan(Travail travail, Retour retour);
    std::int64_t fichiersSurLEtagere() const;
    void ecransChanges();
    void appliquerLeRepli();
    V5HudEcran ecranPorteur() const;
    // What the frames need besides the snapshot: the module shell's expanded height; the flanks are the caller's.
    V5HudCadrage cadrage(const V5HudEcran& ecran) const;

    Defaults& m_reglages;
    const Clock& m_horloge;
    V5FabriqueDeLEncoche& m_fabrique;
    QPointer<AgentConnection> m_connection;
    QPointer<V5VerdictPartage> m_verdict;
    std::unique_ptr<V5HudModele> m_modele;
    V5DetecteurDAlerte m_detecteur;
    bool m_eteint = false;
    // Each observer lives as long as its context; deleting the context removes it.
    std::unique_ptr<QObject> m_surLesEcrans;
    std::unique_ptr<QObject> m_surLesEspaces;
    std::unique_ptr<QObject> m_surLesReglages;
    // The active-window watch cannot be removed: it is installed once and answers only while armed.
    bool m_surLePremierPlan = false;
    bool m_premierPlanBranche = false;
    std::optional<std::stop_source> m_tacheDeLaChouette;
    std::optional<V5ModuleDeLEncoche> m_moduleDeLaCoquille;
    std::function<void()> m_surMinuteurTermine;
    std::function<void(int)> m_surPauseDesYeux;
    std::function<void()> m_surReleve;
    QStringList m_demandesDePose;
    bool m_poseProgrammee = false;
    std::unique_ptr<V5FabriqueDeLEncoche::Fenetre> m_panneau;
    std::optional<QRectF> m_bandeAuRepos;
    std::optional<QRectF> m_formeDessinee;
    V5NotchShape m_formeVoulue{15, 11};
    std::optional<std::pair<double, double>> m_flancsPoses;
    // The pending shrink: its target, and the context its timer dies with when it is cancelled.
    std::optional<QRectF> m_repliAttendu;
    std::unique_ptr<QObject> m_retrecissement;
    bool m_repliParSortie = false;
    struct PleinEcranConnu {
        V5PleinEcran::Couverture couverture = V5PleinEcran::Couverture::aucune;
        std::uint32_t fenetre = 0;  // the full-screen window, when one covers the screen
        std::chrono::steady_clock::time_point lu;
    };
    std::optional<PleinEcranConnu> m_pleinEcranConnu;
    // The stack the panel was last brought to the front over: asked once per stack, so a manager that keeps the
    // other window above (in a layer of its own) is not asked again and again.
    std::optional<std::vector<ClientWindow>> m_pileDuRelevement;
    std::unique_ptr<QObject> m_veilleDePleinEcran;  // the watch's timer dies with it
    std::shared_ptr<std::function<void()>> m_ticDePleinEcran;

    // Agent observation: the subscriptions live as long as this context; deleting it drops their queued
    // deliveries.
    void abonnerA(V5AgentObserve& agent);
    void recevoirLAgenda();
    SourcesObservees m_sources;
    std::unique_ptr<QObject> m_abonnements;
    std::optional<Date> m_dernierReleveA;
    std::optional<QString> m_dernierTitre;
    bool m_reglagesDejaLus = false;
    std::function<void()> m_relireLesReglages;
    std::map<QString, V5Status> m_severitesTenues;
    std::optional<V5Status> severiteTenue(const QString& cle) const;
    std::optional<std::pair<double, Date>> m_derniereTemperature;
    V5DetecteurDAlerte::Memoire m_memoireDAlerteEcrite;
    QString m_dernierVuDuDetecteur;
    bool m_silencesRelus = false;
    std::unique_ptr<QObject> m_choixDeSilence;  // the open silence menu's target

    // Gestures: each pending work item dies with its context.
    QPointF pointeur() const;
    void programmerLIntention();
    void brancherLeGlisser();
    Bureau bureau() const;
    std::unique_ptr<QObject> m_intention;
    std::unique_ptr<QObject> m_fermeture;
    std::unique_ptr<QObject> m_repliDiffere;
    std::unique_ptr<QObject> m_verrouLocal;
    std::unique_ptr<QObject> m_verrouGlobal;
    std::unique_ptr<QObject> m_veilleDeLaGrace;
    Bureau m_bureau;
    std::optional<double> m_demiLargeurDeLaBarre;
    std::optional<double> demiLargeurSurLEcranChoisi() const;
    void programmerLeBattement();
    std::unique_ptr<QObject> m_veilleDeLaBande;  // the heartbeat's timer dies with it
    double m_prochainBattement = 0;              // seconds since 1970
    std::int64_t m_battementsDeLaBande = 0;
    std::optional<SystemMetrics> m_dernierReleve;

    std::uint64_t m_surLeRaccourci = 0;  // the hot key's observer, 0 when none

    OutilsDesModules m_outils;
    std::shared_ptr<V5ActionsDeLEncoche> m_actions;

    // The clocks: each timer dies with its context.
    void desarmerLesHorloges();
    void suivreLaSeance();
    Horloges m_horloges;

    // Weather: every call has a number, and an answer whose number is no longer the current one was cancelled.
    V5SourceMeteo& sourceMeteo();
    const V5ServiceMeteo& serviceMeteo() const;
    void declarerLaMeteo(const QString& hote, bool aAbouti);
    V5EtatMeteo etatDeDepartDeLaMeteo() const;
    void montrerLaMeteo();
    void suivreLaMeteo();
    std::optional<V5SourceMeteo::Session> m_sessionMeteo;
    std::unique_ptr<V5SourceMeteo> m_sourceMeteo;
    V5SortiesDeclarees* m_sortiesMeteo = nullptr;
    V5ReglageMeteo m_reglageMeteo;
    std::unique_ptr<QObject> m_veilleMeteo;
    std::optional<V5SourceMeteo::Demande> m_releveMeteo;
    std::optional<V5SourceMeteo::Demande> m_rechercheMeteo;
    std::uint64_t m_numeroDeReleve = 0;
    std::uint64_t m_numeroDeRecherche = 0;
    std::optional<Date> m_dernierAppelMeteo;
    bool m_releveMeteoEnVol = false;

    // The owl: each request has a number, and a write from one that is no longer the current one is dropped.
    using OperationDeLaChouette = std::function<void(V5HudPanelController&, std::uint64_t, std::stop_token)>;
    V5FenetreDeTexte* fenetreDeLaChouette() const;
    MoteurDeLaChouette& moteurDeLaChouette();
    void brancherLaFenetreDeTexte();
    bool demandeCourante(std::uint64_t numero) const;
    void ecrireLaChouette(std::uint64_t numero, const V5EtatDeLaChouette& etat);
    std::uint64_t ouvrirLaReponse(V5GesteDeLaChouette geste, const QString& origine);
    void lancerLaChouette(std::uint64_t numero, OperationDeLaChouette operation);
    void interroger(std::uint64_t numero, std::stop_token arret, V5GesteDeLaChouette geste, const QString& texte,
                    const QString& origine);
    void repondre(std::uint64_t numero, std::stop_token arret, V5GesteDeLaChouette geste, const QString& origine,
                  std::optional<V5LangueCible> cible, const V5TexteDeLaChouette::Rognage& rognage);
    Chouette m_chouette;
    std::uint64_t m_numeroDeLaChouette = 0;
    bool m_chouetteDeControleFaite = false;
    void attendreLeModele(int tour, V5GesteDeLaChouette geste, QString argument);

    // Notifications and identity.
    void suivreLesNotifications();
    void recevoirLesNotifications(V5SourceNotifications::Issue issue);
    std::optional<DesktopEntry> entreeDApplication(const QString& identifiant);
    Notifications m_notifications;
    std::unique_ptr<V5SourceNotifications> m_sourceNotifications;
    std::unique_ptr<DesktopEntries> m_entrees;
    std::unique_ptr<QObject> m_veilleNotifications;
    int m_echecsDesNotifications = 0;
    std::map<QString, QString> m_nomsDApplications;
    std::map<QString, std::optional<QImage>> m_iconesDApplications;
    std::unique_ptr<QObject> m_veilleDuMinuteur;
    std::unique_ptr<QObject> m_veilleDuBienEtre;  // until the rhythm's next turn
    std::int64_t m_pausesAnnoncees = 0;           // of the running rhythm
    void armerLeBienEtre();
    std::unique_ptr<QObject> m_veilleDeLaSeance;
    std::optional<Date> m_derniereVueDeLaSeance;
    bool m_vueAUnRetour = false;
};
