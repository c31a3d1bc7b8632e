#pragma once
// The notch surface as QML sees it: the placement's value, replaced at each placement, and the view state, kept
// for as long as this object lives, with what the body draws worked out from them. One per installed surface.

#include "HUD/Panel/Views/Modules/V5ContenuDuModule.h"
#include "HUD/Panel/Views/Modules/V5CoquilleDeLaSurface.h"
#include "HUD/Panel/Views/Notch/V5HudView.h"

#include "Clock.h"
#include "Design/OrvanelControls.h"

#include <QColor>
#include <QFont>
#include <QEasingCurve>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class ApplicationLauncher;
class Defaults;
class FileChooser;
class V5ModuleChouette;
class V5DepotDePhoto;
class V5ModeleDAccrochage;
class V5ModeleDAgenda;
class V5ModeleDAppareils;
class V5ModeleDeMeteo;
class V5ModeleDeNotifications;
class V5ModeleDeSeance;
class V5ModeleDeTempsDEcran;
class V5ModeleDuBureau;
class QQmlEngine;
class QQuickWindow;

class V5HudSurface : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by whoever installs the surface")
    Q_PROPERTY(int etat READ etat NOTIFY placee)
    Q_PROPERTY(double largeur READ largeur NOTIFY placee)  // the silhouette, flares included
    Q_PROPERTY(double hauteur READ hauteur NOTIFY placee)
    Q_PROPERTY(double hauteurBarre READ hauteurBarre NOTIFY placee)
    Q_PROPERTY(double rayonBas READ rayonBas NOTIFY placee)
    Q_PROPERTY(QColor lueur READ lueur NOTIFY placee)
    Q_PROPERTY(bool reflet READ reflet NOTIFY placee)
    Q_PROPERTY(QString deplie READ deplie NOTIFY placee)  // the expanded slot's name, empty at rest
    Q_PROPERTY(QObject* actions READ actions NOTIFY placee)
    Q_PROPERTY(QObject* etatDeVue READ etatDeVue CONSTANT)
    Q_PROPERTY(QEasingCurve courbeDeLaLargeur READ courbeDeLaLargeur CONSTANT)
    Q_PROPERTY(int dureeDeLaLargeur READ dureeDeLaLargeur CONSTANT)
    Q_PROPERTY(QEasingCurve courbeDuRessort READ courbeDuRessort CONSTANT)
    Q_PROPERTY(int dureeDuRessort READ dureeDuRessort CONSTANT)
    Q_PROPERTY(int attenteDuDeplie READ attenteDuDeplie CONSTANT)
    Q_PROPERTY(int fonduDuDeplie READ fonduDuDeplie CONSTANT)
    // The expanded panel's pieces: the identity strip, the computer card, its instruments and the shelf strip.
    Q_PROPERTY(QVariantMap bandeau READ bandeau NOTIFY placee)
    Q_PROPERTY(QVariantMap portrait READ portrait NOTIFY portraitChanged)
    Q_PROPERTY(QObject* profil READ profil NOTIFY placee)
    Q_PROPERTY(QVariantMap carteMac READ carteMac NOTIFY placee)
    Q_PROPERTY(QVariantList instruments READ instruments NOTIFY placee)
    Q_PROPERTY(QVariantMap etagere READ etagere NOTIFY placee)
    Q_PROPERTY(QString etiquetteVoirLApercu READ etiquetteVoirLApercu CONSTANT)
    Q_PROPERTY(QString etiquetteToutRetirer READ etiquetteToutRetirer CONSTANT)
    // The rest content: the band shown, its framing and both flanks, redrawn at each tick of the activity band.
    Q_PROPERTY(QVariantMap repos READ repos NOTIFY reposChanged)
    // The history column, the alert card and its signal, the media card's record and the countdown face, which
    // `tic` renews each second while a countdown exists.
    Q_PROPERTY(QVariantMap colonne READ colonne NOTIFY placee)
    Q_PROPERTY(QVariantMap carteDAlerte READ carteDAlerte NOTIFY placee)
    Q_PROPERTY(QVariantMap signalDAlerte READ signalDAlerte NOTIFY placee)
    Q_PROPERTY(QVariantMap carteMedia READ carteMedia NOTIFY placee)
    Q_PROPERTY(QVariantMap faceDuMinuteur READ faceDuMinuteur NOTIFY ticChanged)
    Q_PROPERTY(QVariantList preselections READ preselections NOTIFY placee)
    Q_PROPERTY(QString titreDuMinuteur READ titreDuMinuteur NOTIFY placee)  // empty while the shell is on
    Q_PROPERTY(bool coquilleActive READ coquilleActive NOTIFY placee)
    // The open module's content is re-read from `contenuDe` whenever this changes: at each placement and each
    // change of the view state.
    Q_PROPERTY(int revisionDuContenu READ revisionDuContenu NOTIFY contenuChanged)
    // The focus module's face at the last tick: "seance", "depart", "enCours" or "termine".
    Q_PROPERTY(QString faceDeConcentration READ faceDeConcentrationVue NOTIFY ticChanged)
    Q_PROPERTY(OrvanelClockHandle* horloge READ horloge CONSTANT)
    // The module shell: {modules, sansContenu, courant, glyphe, titre, contexte, action ({titre, plein} or
    // undefined), retour, replie, hauteurDuContenu, epinglee}; modules by their enumeration values.
    // Read again at each placement, change of the view state and tick.
    Q_PROPERTY(QVariantMap coquille READ coquille NOTIFY coquilleChanged)
    // The drop zone: {rangees (rows of destination numbers, none unless a drag is on), contexte, aUneSuite, reste}.
    Q_PROPERTY(QVariantMap depot READ depot NOTIFY placee)

public:
    // `reglages` holds the desk's composition and the module shell's switch; it outlives this object.
    // `horloge` times the portrait's refusal.
    // `reglages` also takes the desk's edits.
    explicit V5HudSurface(Defaults& reglages, QObject* parent = nullptr, const Clock& horloge = systemClock());
    ~V5HudSurface() override;

    // The next placement's value; the view state stays.
    void placer(V5HudSurfaceView valeur);
    const V5HudSurfaceView& valeur() const { return m_valeur; }
    V5EtatDeLaSurface& etatDeLaSurface() { return *m_etat; }

    // Creates the surface's view once, filling `fenetre`, owned by this object; later calls give the same item.
    QQuickItem* installerDans(QQuickWindow& fenetre, QQmlEngine& moteur);

    int etat() const { return static_cast<int>(m_valeur.presentation.etat()); }
    double largeur() const;
    double hauteur() const;
    double hauteurBarre() const { return m_valeur.hauteurBarre; }
    double rayonBas() const;
    QColor lueur() const;
    bool reflet() const;
    QString deplie() const;
    QObject* actions() const;
    QObject* etatDeVue() const;
    static QEasingCurve courbeDeLaLargeur();
    static int dureeDeLaLargeur();
    static QEasingCurve courbeDuRessort();
    static int dureeDuRessort();
    static int attenteDuDeplie();  // the view waits none under Reduce Motion
    static int fonduDuDeplie();

    QVariantMap bandeau() const;
    QVariantMap portrait() const;
    QObject* profil() const;
    QVariantMap carteMac() const;
    QVariantList instruments() const;
    QVariantMap etagere() const;
    static QString etiquetteVoirLApercu();
    static QString etiquetteToutRetirer();
    QVariantMap colonne() const;
    QVariantMap carteDAlerte() const;
    QVariantMap signalDAlerte() const;
    QVariantMap carteMedia() const;
    QVariantMap faceDuMinuteur() const;
    QVariantList preselections() const;
    QString titreDuMinuteur() const;
    bool coquilleActive() const { return m_coquilleActive; }

    // The module content's wiring on this placement and view state, at the clock's present.
    V5CablageDuModule cablage(V5ModuleDeLEncoche module) const;
    V5DonneesDuBureau donneesDuBureau() const;
    // {module, vue, membres} of a module given by its enumeration value; empty for any other number.
    Q_INVOKABLE QVariantMap contenuDe(int module) const;
    // A module view's callback by its field name; undefined when it gives nothing or the module has no such one.
    Q_INVOKABLE QVariant rappeler(int module, const QString& nom, const QVariantList& arguments = {});
    int revisionDuContenu() const { return m_revisionDuContenu; }
    V5ContenuDuModule::FaceDeConcentration faceDeConcentration() const;
    QString faceDeConcentrationVue() const;
    OrvanelClockHandle* horloge() const { return m_poigneeDHorloge; }
    QVariantMap coquille() const;
    QVariantMap depot() const;
    V5NavigationDeLaCoquille& navigation() { return m_navigation; }
    // The dock's choice: back to the module's list, then the controller hears the module.
    Q_INVOKABLE void choisirLeModule(int module);
    // The header's back control.
    Q_INVOKABLE void revenirALaListe() { m_navigation.retour(); }
    // The header's button for the open module.
    Q_INVOKABLE void actionDeLEnTete();
    // A drop on a destination tile: its local files and the destination to the controller.
    Q_INVOKABLE bool lacherSur(int destination, const QList<QUrl>& urls, QObject* depuis = nullptr);
    Q_INVOKABLE void developperLeDepot();
    Q_INVOKABLE void ouvrirOrvanel();
    Q_INVOKABLE void epingler(const QString& activite);

    // Where applications are started from; the system's by default. It outlives this object.
    void setLanceur(ApplicationLauncher& lanceur);

    // The pointer entering (true) or leaving (false) the body; replaces the earlier callback.
    void setSurSurvol(std::function<void(bool entre)> surSurvol) { m_surSurvol = std::move(surSurvol); }
    Q_INVOKABLE void survoler(bool entre);

    QVariantMap repos() const;
    // The activity band's date: the last tick's, else the placement's.
    Date dateDeLaBande() const { return m_dateDeLaBande; }
    bool bandeArmee() const { return m_ticDeLaBande != nullptr; }
    // The rest content's action: asks the controller to open the panel.
    Q_INVOKABLE void ouvrirLEncoche();

    // A drop on the surface: its local files go to the controller's drop callback.
    Q_INVOKABLE bool recevoir(const QList<QUrl>& urls);
    // A drop on the portrait: its first item only, a local file made the profile's photo.
    Q_INVOKABLE bool recevoirUnePhoto(const QList<QUrl>& urls, bool aDesDonnees);
    // The portrait is targeted by a drag, or no longer.
    Q_INVOKABLE void viserLePortrait(bool vise);

signals:
    void placee();
    void portraitChanged();
    void reposChanged();
    void ticChanged();
    void contenuChanged();
    void coquilleChanged();

private:
    void armerLeTic();
    bool aBesoinDuTic() const;
    void nourrirLesModeles();
    V5ModelesDuContenu modeles() const;
    V5ModuleChouette* moduleChouette() const;
    const V5CablageDuModule& cablageEnCache(V5ModuleDeLEncoche module) const;

    Defaults& m_reglages;
    const Clock& m_horloge;
    bool m_ticArme = false;
    V5HudSurfaceView m_valeur;
    bool m_coquilleActive = true;
    V5EtatDeLaSurface* m_etat;
    V5DepotDePhoto* m_depotDePhoto;
    ApplicationLauncher* m_lanceur;
    int m_revisionDuContenu = 0;
    mutable std::array<std::optional<std::pair<int, V5CablageDuModule>>, V5ModulesDeLEncoche::tous.size()> m_cablages;
    OrvanelClockHandle* m_poigneeDHorloge;
    V5ModeleDuBureau* m_bureau;
    V5ModeleDAgenda* m_calendrier;
    V5ModeleDAgenda* m_taches;
    V5ModeleDeMeteo* m_meteo;
    V5ModeleDeNotifications* m_notifications;
    V5ModeleDeTempsDEcran* m_tempsDEcran;
    V5ModeleDAppareils* m_appareils;
    V5ModeleDAccrochage* m_accrochage;
    V5ModeleDeSeance* m_seance;
    // The owl module's gestures, made at its first showing over the shared workshop.
    mutable std::unique_ptr<FileChooser> m_choixDeDocument;
    mutable V5ModuleChouette* m_chouette = nullptr;
    V5NavigationDeLaCoquille m_navigation;
    // Ticks 50 ms after each whole second while the activity band shows; dropping the context stops it.
    void armerLaBande();
    void battreLaBande(Date tic);

    QPointer<QQuickItem> m_vue;
    std::function<void(bool)> m_surSurvol;
    std::unique_ptr<QObject> m_ticDeLaBande;
    Date m_dateDeLaBande{0};
};

// What the surface's pieces draw with, for QML.
class V5HudSurfaceLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    // The text face at `points` and a QFont weight, tabular digits; the symbol face whose glyphs read as text of
    // `points`; a catalogue symbol's text.
    Q_INVOKABLE QFont police(double points, int poids) const;
    Q_INVOKABLE QFont symboles(double points) const;
    Q_INVOKABLE QString symbole(const QString& nom) const;
    // The portrait takes a drag of image files (by their content type) or of image data.
    Q_INVOKABLE bool estUneImage(const QList<QUrl>& urls, bool aDesDonneesImage) const;
    static bool estUneImageStatique(const QList<QUrl>& urls, bool aDesDonneesImage);
};
