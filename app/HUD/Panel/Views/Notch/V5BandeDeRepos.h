#pragma once
// The notch's rest content: which band it shows and its framing, the history band's flanks, and the activity
// band's inputs, tick, figures and words. Pure values read from the surface's value; the views draw them.
// Main thread (widths are measured in the bundled text face).

#include "Date.h"
#include "Design/V5/V5Color.h"
#include "Design/V5/V5Icon.h"
#include "Design/V5/V5Status.h"
#include "HUD/Panel/V5BandeReduite.h"
#include "HUD/Panel/Views/Notch/V5HudView.h"

#include <QFont>
#include <QString>

#include <optional>

namespace V5BandeDeRepos {

inline constexpr char16_t kIndice[] = u"Ouvre le panneau de l’encoche";

// Space kept before and after a flank's content, in reading order.
struct Marges {
    double avant = 0;
    double apres = 0;
    friend bool operator==(const Marges&, const Marges&) = default;
};

// What the rest content shows: only the housing's width when the band is cleared on a screen with a housing,
// else the activity band while the module shell is on, else the history band.
enum class Repos { effacee, activites, historique };
Repos repos(const V5HudSurfaceView& vue, bool coquilleActive);

// With a housing the content is the bar's height, at the top; without one its height is free, centred.
struct Cadrage {
    std::optional<double> hauteur;
    bool enHaut = false;
    friend bool operator==(const Cadrage&, const Cadrage&) = default;
};
Cadrage cadrage(const V5HudSurfaceView& vue);

// One flank of the history band, the first rule that applies: a playing track (artwork and title, level bars),
// the memory readout on the left when there is room, the processor readout on the right, a charging or low
// battery on the right, the waiting loader, nothing.
struct FlancHistorique {
    enum class Cas { media, visualiseur, memoire, processeur, batterie, attente, vide };
    Cas cas = Cas::vide;
    QString titre;                        // media
    std::optional<V5HudMesure> mesure;    // memoire, processeur
    V5Icon icone = V5Icon::measureCPU;    // memoire, processeur, batterie
    V5Status niveau = V5Status::unknown;  // batterie
    QString texte;                        // batterie: "18 %"
    QString etiquette;                    // attente: the loader's accessible label
    Marges marges;
    friend bool operator==(const FlancHistorique&, const FlancHistorique&) = default;
};
inline constexpr double kPlaceDeLaMemoire = 118;
inline constexpr double kTitreMaximal = 108;
FlancHistorique flanc(const V5HudSurfaceView& vue, bool gauche);
// The readout's figure keeps at least the width of "100" at 17 points semibold.
double largeurMinimaleDeMesure();

// The activity band's next redraw strictly after `maintenant`: 50 ms past a whole second. Every one-second reading
// of the panel (module headers and bodies, the countdown's faces and floating windows) is made at these dates, so
// that all of them show the same second.
inline constexpr double kDecalageDuTic = 0.05;
Date prochainTic(Date maintenant);
// The band model's inputs at `a`.
V5BandeReduite::Etat etatDeLaBande(const V5HudSurfaceView& vue, Date a);
// The poster at `a`, tight as the controller says.
V5BandeReduite::Affiche afficheDeLaBande(const V5HudSurfaceView& vue, Date a);
// The value, then a narrow no-break space and the unit when there is one.
QString mesureEcrite(const V5HudMesure& mesure);

// A measure's figure with its icon on one flank.
struct Paire {
    QString texte;
    double taille = 17;
    double largeur = 0;  // shared by both flanks: the wider template, rounded up
    double espacement = 7;
    bool figureDAbord = false;  // mirrored: figure, then icon
    double opacite = 1;
    V5Status severite = V5Status::unknown;
    V5BandeReduite::Ornement ornement;
    double coteDeLOrgane = 15;
    Marges marges;
    friend bool operator==(const Paire&, const Paire&) = default;
};
Paire paireDeMesure(const V5BandeReduite::Affiche& affiche, bool gauche, bool miroir, V5Status severite);

// An ornament drawn as a measure icon: a `cote` box with a glyph one point smaller and a glow of a third of it.
struct Organe {
    bool icone = false;  // otherwise a clear square
    QString etiquette;
    double cote = 15;
    double glyphe = 14;
    double lueur = 5;
    friend bool operator==(const Organe&, const Organe&) = default;
};
Organe organeDeMesure(const V5BandeReduite::Ornement& ornement, double cote);

// A flank's text: a figure (metric face, semibold, at least its template's width) or a plain word (system face,
// regular), scrolling when wider than its bound.
struct Mot {
    QString texte;
    V5DynColor teinte;
    double opacite = 1;
    double taille = 17;
    QFont::Weight poids = QFont::DemiBold;
    bool chiffre = false;         // the metric face with tabular digits
    std::optional<double> borne;  // none: unbounded
    double largeurDuTexte = 0;    // rendered
    bool defile = false;          // wider than its bound
    double largeurMinimale = 0;
    friend bool operator==(const Mot&, const Mot&) = default;
};
Mot signeDeBande(const QString& texte, V5DynColor teinte, std::optional<double> borne, bool serre,
                 const QString& gabarit);
Mot motDeBande(const QString& texte, V5DynColor teinte, std::optional<double> borne, bool serre);

// A flank for any content but a measure.
struct ContenuDeFlanc {
    bool barresSeules = false;  // the right flank's level bars alone, pushed to its far end
    V5BandeReduite::Ornement ornement;
    std::optional<Mot> mot;  // none for an empty text
    Marges marges;
    friend bool operator==(const ContenuDeFlanc&, const ContenuDeFlanc&) = default;
};
ContenuDeFlanc contenuDeBande(const V5HudSurfaceView& vue, const V5BandeReduite::Affiche& affiche, bool gauche);
// The colour of a flank's figure.
V5DynColor teinteDeBande(const V5HudSurfaceView& vue, const V5BandeReduite::Contenu& contenu, bool gauche);

}  // namespace V5BandeDeRepos
