#pragma once
// The application's main tray item: the owl, winking now and then, with the health score the window shows, drawn
// for each size the host asks, the owl in an ink that reads on its panel and the score in the window's colour of
// its status, and the popover it opens with the health summary and the top consumers. It installs the resident
// measures with the item (the tidying has nothing to install here). Without a tray host nothing shows until one
// arrives: the item is made then. Main thread only.

#include "AppPresences.h"
#include "Clock.h"
#include "Defaults/Defaults.h"
#include "StatusArea/StatusArea.h"
#include "V5IndicateursResidents.h"
#include "V5PopoverBranche.h"
#include "V5RangementDeLaBarre.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>
#include <map>
#include <memory>
#include <vector>

// The popover's window, as the manager drives it.
class V5PopoverPort {
public:
    virtual ~V5PopoverPort() = default;
    // Builds the content over the agent, the window's verdict and the sampler; `surFermer` closes the popover.
    virtual void preparer(AgentConnection* agent, V5VerdictPartage* verdict, V5ConsommateursDuPopover& consommateurs,
                          std::function<void()> surFermer) = 0;
    virtual bool estOuvert() const = 0;
    // Shows it by the item (at the pointer when the host gives no geometry) and gives it the keyboard.
    virtual void ouvrir(const QRect& item) = 0;
    virtual void fermer() = 0;
    // Every close, whatever closed it.
    std::function<void()> surFermeture;
};

// Where the popover goes, in Qt's screen space (y down): on the side of the item away from the screen edge nearest
// to it (under an item of a top panel, above one of a bottom panel, beside one of a side panel), on the other side
// when that one has no room for it, centred along the item; at the pointer by the same rule when the host gives no
// geometry. Always inside the available area (the screen less the panels that reserve room).
QPoint placerLePopover(const QRect& item, const QPoint& pointeur, const QRect& ecran, const QRect& disponible,
                       const QSize& taille);

class MenuBarManager final : public QObject, public MenuBarManagerPort {
    Q_OBJECT
public:
    struct Images {
        std::vector<QImage> images;  // 22 × 22 each
        std::vector<double> delais;  // seconds, one per image
    };

    struct Environnement {
        StatusArea* zone = nullptr;
        Defaults* reglages = nullptr;
        V5PopoverPort* popover = nullptr;
        std::function<bool()> sombre;    // the desktop's dark choice
        const Clock* horloge = nullptr;  // the system's when none
        std::function<double()> pause;   // the wink's pause, in [11, 19] s; uniform when none
        QString gif = QStringLiteral(":/mascot/orvanel-animated-dark-44.gif");
        QString chouetteImmobile = QStringLiteral(":/mascot/orvanel-mono-22.png");
        // The sampler's reading; this machine's when none.
        std::unique_ptr<V5ConsommateursDuPopover> consommateurs;
        // The window's verdict, which the item's score follows; none: the item shows "—".
        V5VerdictPartage* verdict = nullptr;
        // Told each time the item appears, a tray host having come after the application.
        std::function<void()> surApparition;
        // Ends the application, the item's menu's one entry; Qt's quit, after the current event, when none.
        std::function<void()> quitter;
    };

    explicit MenuBarManager(Environnement environnement, QObject* parent = nullptr);
    ~MenuBarManager() override;

    void setup(AgentConnection& connection) override;
    void teardown() override;
    // Shows the window's verdict: its score and the colour of its status.
    void update(const V5VerdictDuScore& verdict);
    bool isShown() const override { return m_item != nullptr; }
    // The item's activation, at the point the host gives (the popover's anchor) when it gives one.
    void togglePopover(std::optional<QPoint> ou = std::nullopt);
    void popoverDidClose();

    // Frames and delays: missing delays read 0.1 s, none below 0.05 s; undecodable frames are skipped with theirs.
    static Images lireLesImages(const QString& chemin);
    // The item's picture on a clear square of `cote` pixels, the text trimmed: below 32 the score alone, as large
    // as it fits (the owl when there is none); from 32 the owl above the score. The text in `encre`.
    // `badge`: the panel's shade is unknown, so the picture sits on the residents' dark badge (encre then white).
    static QImage dessiner(const QImage& chouette, const QString& texte, const QColor& encre, int cote,
                           bool badge = false);

    bool installe() const { return m_item != nullptr; }
    const Images& images() const { return m_images; }
    int lectures() const { return m_lectures; }  // how many times the frames were read
    bool clinEnAttente() const { return m_clinEnAttente; }
    int imageCourante() const { return m_imageCourante; }
    QString texte() const { return m_texte; }
    QColor couleur() const { return m_couleur; }  // the owl's ink
    // The score's colour on a dark panel or badge, and on a light one; the ink without a score.
    QColor couleurDuScore(bool panneauSombre) const;
    // Waiting for a tray host to arrive: set up, but no host was there.
    bool attendUnHote() const { return m_attenteDHote != nullptr; }
    V5ConsommateursDuPopover& consommateurs() { return *m_consommateurs; }
    V5IndicateursResidents& residents() { return m_residents; }

private:
    void appliquerLImage();
    void installerLItem();
    void attendreUnHote();
    void programmerUnClinDoeil();
    void jouerLaSalve();
    void apres(double secondes, void (MenuBarManager::*etape)());
    QImage chouetteImmobile(const QColor& encre) const;
    // Frame `image` of the owl, or the still owl in `encre` when no frame was read.
    QImage chouettePour(int image, const QColor& encre) const;

    StatusArea& m_zone;
    Defaults& m_reglages;
    V5PopoverPort* m_popover;
    std::function<bool()> m_sombre;
    const Clock& m_horloge;
    std::function<double()> m_pause;
    std::function<void()> m_quitter;
    QString m_gif;
    QString m_cheminImmobile;
    std::unique_ptr<V5ConsommateursDuPopover> m_consommateurs;
    V5RangementDeLaBarre m_rangement;
    V5IndicateursResidents m_residents;
    QPointer<AgentConnection> m_agent;
    QPointer<V5VerdictPartage> m_verdict;
    std::function<void()> m_surApparition;
    std::unique_ptr<StatusItem> m_item;
    std::unique_ptr<QObject> m_attenteDHote;  // the watch for a host's arrival, while one is awaited
    Images m_images;
    int m_lectures = 0;
    std::map<std::pair<int, int>, QImage> m_bande;  // drawn per frame and side for one text and ink
    QString m_clefDeLaBande;
    int m_imageCourante = 0;
    QString m_texte = QStringLiteral(" —");
    QColor m_couleur = Qt::black;
    V5VerdictDuScore m_dernierVerdict;
    std::uint64_t m_jeton = 0;  // the one pending timer's
    bool m_clinEnAttente = false;
};
