#pragma once
// The storage explorer's position and what it lists: the disk (its measured families), a family (its measured
// roots) or a folder (the engine's listing of it), the entries as last arranged, the selection, the ticks, and the
// rules of opening, going up, the breadcrumb's jumps, the keyboard and the list's column widths. Main thread; it
// observes the engine and never waits for it: a folder is listed by the engine and shows when its listing lands.

#include "Clock.h"
#include "Design/V5/V5Color.h"
#include "Design/V5/V5LoadProgress.h"
#include "Storage/StorageRecords.h"
#include "Storage/StorageScanEngine.h"
#include "V5BrowseNode.h"
#include "V5StorageBrowse.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One measured family of the disk level.
struct V5FamilyEntry {
    std::string key;
    QString name;
    std::int64_t bytes = 0;
    friend bool operator==(const V5FamilyEntry&, const V5FamilyEntry&) = default;
};

// Widths of the level list's columns; a gauge of 0 is not drawn.
struct V5Colonne {
    double pastille = 124;
    double jauge = 88;
    double taille = 82;
    double vignette = 44;
    double espacement = 12;
    double chevron = 20;
    friend bool operator==(const V5Colonne&, const V5Colonne&) = default;
};

// One link of the breadcrumb; the current level's is the title, not a button.
struct V5LienDeFil {
    enum class Vers { disque, famille, dossier };
    QString texte;
    bool dernier = false;
    Vers vers = Vers::disque;
    int position = -1;  // the folder's place on the trail, for a folder's link
    friend bool operator==(const V5LienDeFil&, const V5LienDeFil&) = default;
};

class V5StorageExplorerState : public QObject {
    Q_OBJECT
public:
    // The families in the order that keeps equal sizes apart.
    static constexpr std::array<std::string_view, 7> familyOrder{"home-other", "library", "tools",    "media",
                                                                 "apps",       "docs",    "downloads"};
    static constexpr V5Tone kTone{0x6F6A21, 0xB5AD4C};

    // Receives the entries the user hands over; the page confirms and moves them.
    using TrashHandler = std::function<void(std::vector<StorageItem>)>;

    struct Inputs {
        V5Tone tone = kTone;
        double gap = 16;
        std::optional<std::int64_t> usedBytes;
        std::optional<std::int64_t> totalBytes;
        TrashHandler onTrash;
    };

    V5StorageExplorerState(StorageScanEngine& engine, Inputs inputs, const Clock& clock = systemClock(),
                           QObject* parent = nullptr);

    // The path under which the engine keys a folder's listing: the folder's path without a final "/".
    static std::string fileUrlPath(const QString& path);
    // One device pixel: 1 / the screen's ratio, 0.5 without a screen.
    static double hairline(std::optional<double> devicePixelRatio);

    const Inputs& inputs() const { return m_inputs; }
    Date now() const { return m_clock.wallNow(); }
    const Clock& clock() const { return m_clock; }
    // The engine's measured roots by family; empty without an engine.
    const std::map<std::string, std::vector<StorageFamilyPart>>& familyParts() const;

    // The first show arranges the level once; later arranging follows the level key.
    void show();

    // --- State -------------------------------------------------------------------------------------------------
    const std::vector<V5BrowseNode>& trail() const { return m_trail; }
    const std::optional<std::string>& famKey() const { return m_famKey; }
    const QString& search() const { return m_search; }
    V5BrowseSort sort() const { return m_sort; }
    const std::optional<V5BrowseNode>& selection() const { return m_selection; }
    const std::optional<V5BrowseNode>& cleaning() const { return m_cleaning; }
    const std::optional<QString>& survoleFil() const { return m_survoleFil; }
    const std::map<QString, V5BrowseNode>& coches() const { return m_coches; }
    const std::vector<V5BrowseNode>& rows() const { return m_rows; }
    double largeurListe() const { return m_largeurListe; }

    void setSearch(const QString& search);
    void setSort(V5BrowseSort sort);
    void setSelection(std::optional<V5BrowseNode> node);
    void setCleaning(std::optional<V5BrowseNode> node);
    // Ticks or unticks one entry, keyed by its path.
    void setCoche(const V5BrowseNode& node, bool ticked);
    // The level column's measured width; ignored within half a point of the kept one.
    void reportListWidth(double width);
    // Whether entries can be moved out of a folder: the system's answer unless another test is given. The level
    // is arranged again at once.
    void setWritabilityTest(V5StorageBrowse::WritabilityTest test);

    // --- Derived values ----------------------------------------------------------------------------------------
    std::vector<V5FamilyEntry> families() const;
    std::vector<V5BrowseNode> familyLevel() const;
    std::vector<V5BrowseNode> level() const;
    std::vector<V5BrowseNode> shown() const;
    bool atDisk() const { return !m_famKey && m_trail.empty(); }
    QString levelName() const;
    std::int64_t levelBytes() const;
    QString dossierKey() const;
    QString levelKey() const;
    bool isReading() const;
    std::optional<QString> readFailure() const;
    std::optional<V5LoadProgress> browseProgress() const;
    V5Colonne colonne() const;

    // While no family is measured above 0 bytes, a loading card stands in for both columns.
    bool showsLoadingCard() const { return families().empty(); }
    // The loading card's title: the family being measured when there is one.
    QString loadingTitle() const;
    static QString loadingDetail();

    // --- Moves -------------------------------------------------------------------------------------------------
    // Opens a folder and asks the engine to list it; nothing waits for the listing.
    void ouvrir(const V5BrowseNode& folder);
    void remonter();
    void entrerFamille(const std::string& key);
    void deplacerSelection(int step);
    // The breadcrumb's jumps; they keep the selection.
    void allerAuDisque();
    void allerALaFamille();
    void allerAuDossier(int position);
    void suivre(const V5LienDeFil& lien);

    // Keys while the list has the focus: the arrows, Return and Ctrl+Backspace.
    void toucheHaut() { deplacerSelection(-1); }
    void toucheBas() { deplacerSelection(+1); }
    void toucheGauche();
    void toucheDroite();
    void toucheRetour() { toucheDroite(); }
    void toucheEffacer() { toucheGauche(); }

    // --- Rows and ticks ----------------------------------------------------------------------------------------
    // The row under the pointer: an entry's path or a family's key.
    const std::optional<QString>& survolee() const { return m_survolee; }
    void entrerLigne(const QString& key);
    void quitterLigne(const QString& key);
    // The selection is followed by path, whatever the node's other fields.
    bool estSelectionne(const V5BrowseNode& node) const { return m_selection && m_selection->path == node.path; }
    bool estCoche(const V5BrowseNode& node) const { return m_coches.contains(node.path); }
    // The rows that can be ticked: every unlocked one.
    std::vector<V5BrowseNode> cochables() const;
    bool toutEstCoche() const;
    // The measured ticked entries' bytes, as they were when ticked.
    std::int64_t poidsCoche() const;
    void toutDecocher();
    // Ticks every given node in order, storing it anew; other ticks stay.
    void cocherTous(const std::vector<V5BrowseNode>& nodes);
    // The tick menu's first entry: with every tickable row ticked, empties the ticks (those a search hides too);
    // else ticks every tickable row.
    void basculerTout();
    // Ticks the level's safe, unlocked rows.
    void cocherGroupeSur();
    // Hands every tick to the page as a measured, undated item, once, then drops the ticks.
    void mettreALaCorbeille();

    // --- The level inspector and the selection card ---------------------------------------------------------
    // Ticks the level's recoverable entries, stored anew; earlier ticks stay.
    void cocherRecuperables();
    // The open folder's clean-up sheet; nothing without an open folder.
    void faireLeMenage();
    // The folder the level inspector shows in the file manager.
    QString cheminAOuvrir() const;
    double hauteurSelection() const { return m_hauteurSelection; }
    // The inspector content's measured height; a height of 0 or less keeps the last one.
    void reportSelectionHeight(double height);

    // --- The question for the assistant ----------------------------------------------------------------------
    // Measured facts about the node, in the user's voice, and the closing instruction; names and the parent folder
    // each on one bounded line.
    QString questionPour(const V5BrowseNode& node) const;
    // The question as the user reads it in the assistant's field: "À quoi sert « notes », et que puis-je supprimer
    // sans rien casser ?"
    static QString questionVue(const V5BrowseNode& node);
    // The same from the folder's listing (none when not read yet), the time and the home folder.
    static QString question(const V5BrowseNode& node, const std::vector<StorageItem>* listing, Date now,
                            const QString& home);

    // --- Back button and breadcrumb ----------------------------------------------------------------------------
    QString nomDuParent() const;
    bool retourActif() const { return !atDisk(); }
    double retourOpacite() const { return atDisk() ? 0.45 : 1; }
    double chevronOpacite() const { return atDisk() ? 0.4 : 1; }
    QString retourAide() const;
    QString retourLibelle() const;
    std::vector<V5LienDeFil> liens() const;
    void entrerLien(const QString& texte);
    void quitterLien(const QString& texte);

signals:
    void positionChanged();
    void searchChanged();
    void sortChanged();
    void selectionChanged();
    void cleaningChanged();
    void cochesChanged();
    void rowsChanged();
    void largeurListeChanged();
    void survoleFilChanged();
    void survoleeChanged();
    void hauteurSelectionChanged();
    // Any published value of the engine this explorer reads.
    void engineChanged();

private:
    void positionMoved();
    void refresh();
    void reconcileAfterGesture();
    const std::vector<StorageItem>* openListing() const;
    const std::vector<StorageFamilyPart>* openFamilyParts() const;

    QPointer<StorageScanEngine> m_engine;
    Inputs m_inputs;
    V5StorageBrowse::WritabilityTest m_isWritable = V5StorageBrowse::parentIsWritable;
    const Clock& m_clock;

    std::vector<V5BrowseNode> m_trail;
    std::optional<std::string> m_famKey;
    QString m_search;
    V5BrowseSort m_sort = V5BrowseSort::size;
    std::optional<V5BrowseNode> m_cleaning;
    std::optional<V5BrowseNode> m_selection;
    std::optional<QString> m_survoleFil;
    std::optional<QString> m_survolee;
    std::map<QString, V5BrowseNode> m_coches;
    std::vector<V5BrowseNode> m_rows;
    double m_largeurListe = 0;
    double m_hauteurSelection = 0;

    bool m_shown = false;
    QString m_rowsKey;                                 // the level key `rows` was arranged for
    std::vector<StorageFamilyPart> m_rowsFamilyParts;  // the open family's roots `rows` was arranged from
    QString m_dossierKey = QStringLiteral("disque");   // the position the ticks belong to
};
