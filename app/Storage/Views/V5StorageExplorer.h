#pragma once
// The storage explorer as its view binds to it: made over the page's engine, it holds the explorer's position and
// hands the view what the loading card, the back button and the breadcrumb show, and the moves the keys, the back
// button and the links ask for. The entries the user hands over leave through `trash`. Main thread only.

#include "Design/V5/V5Format.h"
#include "Storage/StorageRecords.h"
#include "Storage/StorageScanEngine.h"
#include "V5StorageCleanupSheet.h"
#include "V5StorageExplorerInspecteur.h"
#include "V5StorageExplorerLecture.h"
#include "Storage/Views/V5GrandApercuLooks.h"
#include "V5StorageExplorerLevel.h"
#include "V5StorageExplorerList.h"
#include "V5StorageExplorerState.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQmlIntegration>

#include <memory>
#include <vector>

class UiNotificationCenter;

class V5StorageExplorer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(StorageScanEngine* engine READ engine WRITE setEngine NOTIFY engineChanged)
    // The loading card, while no family is measured above 0 bytes.
    Q_PROPERTY(bool showsLoadingCard READ showsLoadingCard NOTIFY changed)
    Q_PROPERTY(bool hasFamiliesProgress READ hasFamiliesProgress NOTIFY changed)
    Q_PROPERTY(QVariant familiesProgress READ familiesProgress NOTIFY changed)
    Q_PROPERTY(QString loadingTitle READ loadingTitle NOTIFY changed)
    Q_PROPERTY(QString loadingDetail READ loadingDetail CONSTANT)
    // The level.
    Q_PROPERTY(bool atDisk READ atDisk NOTIFY changed)
    Q_PROPERTY(QString levelName READ levelName NOTIFY changed)
    // The back button.
    Q_PROPERTY(bool retourActif READ retourActif NOTIFY changed)
    Q_PROPERTY(double retourOpacite READ retourOpacite NOTIFY changed)
    Q_PROPERTY(double chevronOpacite READ chevronOpacite NOTIFY changed)
    Q_PROPERTY(QString retourAide READ retourAide NOTIFY changed)
    Q_PROPERTY(QString retourLibelle READ retourLibelle NOTIFY changed)
    Q_PROPERTY(QString chevronRetour READ chevronRetour CONSTANT)
    // The breadcrumb: {texte, dernier} per link, in order.
    Q_PROPERTY(QVariantList liens READ liens NOTIFY changed)
    Q_PROPERTY(QString survoleFil READ survoleFil NOTIFY changed)
    Q_PROPERTY(QString chevronDeFil READ chevronDeFil CONSTANT)
    Q_PROPERTY(double largeurListe READ largeurListe NOTIFY changed)
    // The list, the columns' widths and the selection bar.
    Q_PROPERTY(QAbstractItemModel* liste READ liste CONSTANT)
    Q_PROPERTY(QVariantMap colonne READ colonne NOTIFY changed)
    Q_PROPERTY(bool hasTicks READ hasTicks NOTIFY ticksChanged)
    Q_PROPERTY(QString selectionCount READ selectionCount NOTIFY ticksChanged)
    Q_PROPERTY(QString selectionDetail READ selectionDetail CONSTANT)
    Q_PROPERTY(QString untickAll READ untickAll CONSTANT)
    Q_PROPERTY(QString trashButton READ trashButton NOTIFY ticksChanged)
    Q_PROPERTY(QString lockHelp READ lockHelp CONSTANT)
    Q_PROPERTY(QString chevronGlyph READ chevronDeFil CONSTANT)
    // The level header, its breakdown, the toolbar and the list's state; computed when their inputs change.
    Q_PROPERTY(int iconeDuNiveau READ iconeDuNiveau NOTIFY niveauChanged)
    // The disk's used bytes from the page; 0 or less while it has no figure.
    Q_PROPERTY(double octetsUtilises READ octetsUtilises WRITE setOctetsUtilises NOTIFY niveauChanged)
    Q_PROPERTY(bool afficheTaille READ afficheTaille NOTIFY niveauChanged)
    Q_PROPERTY(QString tailleValeur READ tailleValeur NOTIFY niveauChanged)
    Q_PROPERTY(QString tailleUnite READ tailleUnite NOTIFY niveauChanged)
    Q_PROPERTY(QString compte READ compte NOTIFY niveauChanged)
    Q_PROPERTY(bool afficheLecture READ afficheLecture NOTIFY niveauChanged)
    Q_PROPERTY(QString lectureTitre READ lectureTitre NOTIFY niveauChanged)
    Q_PROPERTY(QString lectureDetail READ lectureDetail CONSTANT)
    Q_PROPERTY(QVariant lectureProgression READ lectureProgression NOTIFY niveauChanged)
    // {id, nom, x, largeur, clair, sombre, aide} per segment.
    Q_PROPERTY(QVariantList tranches READ tranches NOTIFY niveauChanged)
    Q_PROPERTY(QString repartitionLabel READ repartitionLabel NOTIFY niveauChanged)
    Q_PROPERTY(QString repartitionValue READ repartitionValue NOTIFY niveauChanged)
    Q_PROPERTY(bool afficheBarreDOutils READ afficheBarreDOutils NOTIFY niveauChanged)
    Q_PROPERTY(bool menuDeCoches READ menuDeCoches NOTIFY niveauChanged)
    Q_PROPERTY(QString toutLibelle READ toutLibelle NOTIFY niveauChanged)
    Q_PROPERTY(QString surLibelle READ surLibelle NOTIFY niveauChanged)
    Q_PROPERTY(QString recherche READ recherche WRITE setRecherche NOTIFY niveauChanged)
    Q_PROPERTY(QString rechercheLabel READ rechercheLabel NOTIFY niveauChanged)
    Q_PROPERTY(QStringList triLibelles READ triLibelles CONSTANT)
    Q_PROPERTY(int triIndex READ triIndex WRITE setTriIndex NOTIFY niveauChanged)
    Q_PROPERTY(bool triActif READ triActif NOTIFY niveauChanged)
    Q_PROPERTY(QString triAide READ triAide NOTIFY niveauChanged)
    // "disque", "echec", "lecture", "rangees" or "vide".
    Q_PROPERTY(QString etatDeListe READ etatDeListe NOTIFY niveauChanged)
    Q_PROPERTY(QString videTitre READ videTitre NOTIFY niveauChanged)
    Q_PROPERTY(QString videMessage READ videMessage NOTIFY niveauChanged)
    Q_PROPERTY(QString echecTitre READ echecTitre CONSTANT)
    Q_PROPERTY(QString echecMessage READ echecMessage NOTIFY niveauChanged)
    Q_PROPERTY(QString lectureDeListe READ lectureDeListe NOTIFY niveauChanged)
    Q_PROPERTY(int iconeVide READ iconeVide CONSTANT)
    Q_PROPERTY(int iconeEchec READ iconeEchec CONSTANT)
    Q_PROPERTY(int iconeCocher READ iconeCocher CONSTANT)
    Q_PROPERTY(QFont tailleFont READ tailleFont CONSTANT)
    Q_PROPERTY(QFont uniteFont READ uniteFont CONSTANT)
    // Faces: the open level's title, the other links, the back button's and the separator's glyphs.
    Q_PROPERTY(QFont titreFont READ titreFont CONSTANT)
    Q_PROPERTY(QFont lienFont READ lienFont CONSTANT)
    Q_PROPERTY(QFont lienSurvoleFont READ lienSurvoleFont CONSTANT)
    Q_PROPERTY(QFont retourFont READ retourFont CONSTANT)
    Q_PROPERTY(QFont filFont READ filFont CONSTANT)
    Q_PROPERTY(QFont chevronFont READ chevronFont CONSTANT)
    // The clean-up sheet of the folder being cleaned; null while none is.
    Q_PROPERTY(QObject* cleanupSheet READ cleanupSheetObject NOTIFY cleaningChanged)
    Q_PROPERTY(bool cleaningOpen READ cleaningOpen NOTIFY cleaningChanged)
    // The window's assistant engine; the selection's reading asks its model.
    Q_PROPERTY(QObject* ia READ iaObject WRITE setIaObject NOTIFY iaChanged)
    // The selection inspector: the header, the knowledge note, the reading card, the gestures and the details.
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY inspecteurChanged)
    Q_PROPERTY(QString selectionNom READ selectionNom NOTIFY inspecteurChanged)
    Q_PROPERTY(QString selectionChemin READ selectionChemin NOTIFY inspecteurChanged)
    Q_PROPERTY(QString selectionSurete READ selectionSurete NOTIFY inspecteurChanged)
    Q_PROPERTY(bool selectionVerrouillee READ selectionVerrouillee NOTIFY inspecteurChanged)
    // Why the selection stays where it is: a StorageLock's raw value, empty when it can be moved.
    Q_PROPERTY(QString selectionVerrou READ selectionVerrou NOTIFY inspecteurChanged)
    Q_PROPERTY(QString noteDeSavoir READ noteDeSavoir NOTIFY inspecteurChanged)
    Q_PROPERTY(QString carteCorps READ carteCorps NOTIFY inspecteurChanged)
    Q_PROPERTY(bool carteEnCours READ carteEnCours NOTIFY inspecteurChanged)
    Q_PROPERTY(bool carteReponse READ carteReponse NOTIFY inspecteurChanged)
    Q_PROPERTY(QString carteMethode READ carteMethode NOTIFY inspecteurChanged)
    Q_PROPERTY(bool gesteOuvrir READ gesteOuvrir NOTIFY inspecteurChanged)
    Q_PROPERTY(bool gesteMenage READ gesteMenage NOTIFY inspecteurChanged)
    // {label, value} per row.
    Q_PROPERTY(QVariantList details READ details NOTIFY inspecteurChanged)
    Q_PROPERTY(QColor moteurLocalClair READ moteurLocalClair CONSTANT)
    Q_PROPERTY(QColor moteurLocalSombre READ moteurLocalSombre CONSTANT)
    Q_PROPERTY(QFont selectionNomFont READ selectionNomFont CONSTANT)
    Q_PROPERTY(QFont methodeFont READ methodeFont CONSTANT)
    Q_PROPERTY(V5BrowseNodeValue selectionNode READ selectionNode NOTIFY inspecteurChanged)
    // The level inspector, while nothing is selected.
    Q_PROPERTY(bool niveauAFaire READ niveauAFaire NOTIFY changed)
    Q_PROPERTY(QString niveauEnTete READ niveauEnTete NOTIFY changed)
    Q_PROPERTY(QString niveauTitre READ niveauTitre NOTIFY changed)
    Q_PROPERTY(QString niveauExplication READ niveauExplication NOTIFY changed)
    Q_PROPERTY(bool niveauBoutonDossier READ niveauBoutonDossier NOTIFY changed)
    Q_PROPERTY(QString niveauBouton READ niveauBouton NOTIFY changed)
    // {name, size} of the three heaviest recoverable entries.
    Q_PROPERTY(QVariantList niveauListe READ niveauListe NOTIFY changed)
    Q_PROPERTY(QString niveauEtAutres READ niveauEtAutres NOTIFY changed)
    Q_PROPERTY(int niveauIcone READ niveauIcone NOTIFY changed)
    Q_PROPERTY(QColor niveauTeinteClair READ niveauTeinteClair NOTIFY changed)
    Q_PROPERTY(QColor niveauTeinteSombre READ niveauTeinteSombre NOTIFY changed)
    Q_PROPERTY(double hauteurSelection READ hauteurSelection NOTIFY hauteurSelectionChanged)
    Q_PROPERTY(QFont niveauTitreFont READ selectionNomFont CONSTANT)
    Q_PROPERTY(int protectionIcon READ protectionIcon CONSTANT)

public:
    explicit V5StorageExplorer(QObject* parent = nullptr);
    ~V5StorageExplorer() override;

    StorageScanEngine* engine() const { return m_engine; }
    void setEngine(StorageScanEngine* engine);
    // Null until an engine is set.
    V5StorageExplorerState* state() const { return m_state.get(); }

    bool showsLoadingCard() const { return !m_state || m_state->showsLoadingCard(); }
    bool hasFamiliesProgress() const { return m_engine && m_engine->familiesProgress().has_value(); }
    QVariant familiesProgress() const;
    QString loadingTitle() const;
    static QString loadingDetail() { return V5StorageExplorerState::loadingDetail(); }

    bool atDisk() const { return !m_state || m_state->atDisk(); }
    QString levelName() const;
    bool retourActif() const { return m_state && m_state->retourActif(); }
    double retourOpacite() const { return m_state ? m_state->retourOpacite() : 0.45; }
    double chevronOpacite() const { return m_state ? m_state->chevronOpacite() : 0.4; }
    QString retourAide() const;
    QString retourLibelle() const;
    static QString chevronRetour();
    static QString chevronDeFil();
    QVariantList liens() const;
    QString survoleFil() const;
    double largeurListe() const { return m_state ? m_state->largeurListe() : 0; }
    static QFont titreFont();        // 24, bold, tracking -0.74
    static QFont lienFont();         // the body text
    static QFont lienSurvoleFont();  // the body text, underlined
    static QFont retourFont();       // the symbol face at 12, semibold
    static QFont filFont();          // the symbol face at 10, semibold
    static QFont chevronFont();      // a row's open chevron: the symbol face at 11, semibold

    int iconeDuNiveau() const;
    double octetsUtilises() const { return m_octetsUtilises; }
    void setOctetsUtilises(double bytes);
    bool afficheTaille() const { return m_niveau.taille.has_value(); }
    QString tailleValeur() const { return m_niveau.taille ? m_niveau.taille->value : QString(); }
    QString tailleUnite() const { return m_niveau.taille ? m_niveau.taille->unit : QString(); }
    QString compte() const { return m_niveau.compte; }
    bool afficheLecture() const { return m_niveau.progression.has_value(); }
    QString lectureTitre() const;
    static QString lectureDetail();
    QVariant lectureProgression() const;
    QVariantList tranches() const { return m_niveau.tranches; }
    QString repartitionLabel() const;
    QString repartitionValue() const { return m_niveau.repartitionValue; }
    bool afficheBarreDOutils() const { return !atDisk(); }
    bool menuDeCoches() const { return m_niveau.menu.has_value(); }
    QString toutLibelle() const { return m_niveau.menu ? m_niveau.menu->toutLibelle : QString(); }
    QString surLibelle() const { return m_niveau.menu ? m_niveau.menu->surLibelle.value_or(QString()) : QString(); }
    QString recherche() const { return m_state ? m_state->search() : QString(); }
    void setRecherche(const QString& search);
    QString rechercheLabel() const;
    static QStringList triLibelles();
    int triIndex() const;
    void setTriIndex(int index);
    bool triActif() const { return m_niveau.triActif; }
    QString triAide() const;
    QString etatDeListe() const { return m_niveau.etat; }
    QString videTitre() const;
    QString videMessage() const;
    static QString echecTitre();
    QString echecMessage() const;
    QString lectureDeListe() const;
    static int iconeVide();
    static int iconeEchec();
    static int iconeCocher();
    static QFont tailleFont();  // 24, semibold
    static QFont uniteFont();

    // The breakdown's width as laid out; segments are placed again only when it moves.
    Q_INVOKABLE void reportBarWidth(double width);
    // The tick menu's entries.
    Q_INVOKABLE void basculerTout();
    Q_INVOKABLE void cocherGroupeSur();

    QAbstractItemModel* liste() const { return m_list; }
    QVariantMap colonne() const;
    bool hasTicks() const { return m_state && !m_state->coches().empty(); }
    QString selectionCount() const;
    static QString selectionDetail();
    static QString untickAll();
    QString trashButton() const;
    static QString lockHelp();

    // The rows' gestures, by their place in the list.
    Q_INVOKABLE void selectionner(int index);
    // A family opens its level; an openable folder opens; anything else does nothing.
    Q_INVOKABLE void ouvrirLigne(int index);
    Q_INVOKABLE void cocher(int index, bool ticked);
    // A row's action for assistive technologies: a family opens; an entry is selected, then opened when it is an
    // openable folder.
    Q_INVOKABLE void activerLigne(int index);
    // "Ouvrir " + the name: the open button's word and help, a family row's help.
    Q_INVOKABLE static QString ouvrirAide(const QString& name);
    Q_INVOKABLE void entrerLigne(const QString& key);
    Q_INVOKABLE void quitterLigne(const QString& key);
    Q_INVOKABLE void toutDecocher();
    Q_INVOKABLE void mettreALaCorbeille();

    // One device pixel of the window's screen.
    Q_INVOKABLE static double hairline(double devicePixelRatio);

    Q_INVOKABLE void remonter();
    Q_INVOKABLE void suivre(int index);
    Q_INVOKABLE void entrerLien(const QString& texte);
    Q_INVOKABLE void quitterLien(const QString& texte);
    Q_INVOKABLE void reportListWidth(double width);
    // The list's keys: "up", "down", "left", "right", "return", "delete".
    Q_INVOKABLE void touche(const QString& key);

    // Where questions for the assistant are posted: the application's centre unless another is given.
    void setNotifications(UiNotificationCenter* center) { m_notifications = center; }
    // Posts the question about `node` for the assistant; nothing comes back here.
    void parlerALAssistant(const V5BrowseNode& node);
    Q_INVOKABLE void parlerDeLaSelection();

    // How an entry is shown in the desktop's file manager; nothing is shown without one.
    void setReveal(std::function<void(const QString& path)> reveal) { m_reveal = std::move(reveal); }
    // The reading of the selection; made with the explorer, its setup replaceable before any reading.
    V5StorageExplorerLecture* lecture() const { return m_lecture; }
    void setLectureSetup(V5StorageExplorerLecture::Setup setup);

    AIEngine* ia() const { return m_lecture->engine(); }
    void setIa(AIEngine* engine);
    QObject* iaObject() const { return ia(); }
    void setIaObject(QObject* engine);

    bool hasSelection() const { return m_state && m_state->selection(); }
    QString selectionNom() const;
    QString selectionChemin() const;
    QString selectionSurete() const;
    bool selectionVerrouillee() const;
    QString selectionVerrou() const;
    QString noteDeSavoir() const;
    QString carteCorps() const { return carte().corps; }
    bool carteEnCours() const { return carte().enCours; }
    bool carteReponse() const { return carte().reponse; }
    QString carteMethode() const { return carte().methode; }
    bool gesteOuvrir() const;
    bool gesteMenage() const;
    QVariantList details() const;
    static QColor moteurLocalClair();
    static QColor moteurLocalSombre();
    static QFont selectionNomFont();  // 21, bold, tracking -0.5
    static QFont methodeFont();       // 12, semibold, monospaced digits

    V5BrowseNodeValue selectionNode() const;
    V5ExplorerInspecteur::Niveau niveau() const;
    bool niveauAFaire() const { return niveau().aFaire; }
    QString niveauEnTete() const { return niveau().enTete; }
    QString niveauTitre() const { return niveau().titre; }
    QString niveauExplication() const { return niveau().explication; }
    bool niveauBoutonDossier() const { return niveau().boutonDossier; }
    QString niveauBouton() const { return niveau().bouton; }
    QVariantList niveauListe() const;
    QString niveauEtAutres() const;
    int niveauIcone() const;
    QColor niveauTeinteClair() const;
    QColor niveauTeinteSombre() const;
    double hauteurSelection() const { return m_state ? m_state->hauteurSelection() : 0; }
    static int protectionIcon();
    // The large preview's height in a card `card` high under content last measured `content` high.
    Q_INVOKABLE static double placeLibre(double card, double content);
    Q_INVOKABLE void reportSelectionHeight(double height);
    // The level inspector's primary button: the clean-up sheet of the open folder, else the recoverable ticks.
    Q_INVOKABLE void boutonDuNiveau();
    // Shows the level's folder in the desktop's file manager.
    Q_INVOKABLE void revelerDossier();

    // The selection's gestures.
    Q_INVOKABLE void ouvrirSelection();
    Q_INVOKABLE void nettoyerSelection();
    Q_INVOKABLE void revelerSelection();

    V5StorageCleanupSheet* cleanupSheet() const { return m_cleanup; }
    QObject* cleanupSheetObject() const;
    bool cleaningOpen() const { return m_cleanup != nullptr; }

signals:
    void engineChanged();
    void changed();
    void ticksChanged();
    void niveauChanged();
    void cleaningChanged();
    void iaChanged();
    void inspecteurChanged();
    void hauteurSelectionChanged();
    // The entries the user asked to move to the Trash; the page confirms them.
    void trash(const std::vector<StorageItem>& items);

private:
    // What the level column shows, kept between its inputs' changes.
    struct Niveau {
        std::optional<V5Format::SizeText> taille;
        QString compte;
        std::optional<V5LoadProgress> progression;
        std::vector<V5ExplorerLevel::Tranche> rangeesTranches;
        QVariantList tranches;
        QString repartitionValue;
        std::optional<V5ExplorerLevel::MenuDeCoches> menu;
        bool triActif = true;
        QString etat = QStringLiteral("disque");
    };
    void recalculerNiveau();
    void placerTranches();
    void cleaningMoved();
    void selectionMoved();
    V5StorageExplorerLecture::Carte carte() const;

    QPointer<StorageScanEngine> m_engine;
    Niveau m_niveau;
    double m_largeurBarre = 0;
    double m_octetsUtilises = 0;
    std::unique_ptr<V5StorageExplorerState> m_state;
    V5StorageExplorerList* m_list = nullptr;
    V5StorageCleanupSheet* m_cleanup = nullptr;  // a child while a folder is being cleaned
    UiNotificationCenter* m_notifications = nullptr;
    std::function<void(const QString& path)> m_reveal;
    V5StorageExplorerLecture* m_lecture = nullptr;
    V5StorageExplorerLecture::Annulation m_annulation;  // the reading of the selection shown
    QString m_luChemin;                                 // the selection the reading was started for
};
