#pragma once
// The floating countdown window: the notch's one countdown in a small panel that floats above other windows, free
// (a rounded square) or pinned into a screen corner (a triangle filling it), and the celebration that replaces both
// when the countdown ends. The window keeps the countdown and the drawn picture; its view reads one tick a second
// through a bridge (V5PontDuWidget). Main thread only.

#include "Date.h"
#include "V5CoinPlein.h"
#include "V5FenetreVolante.h"
#include "V5MemeDeFin.h"
#include "V5Minuteur.h"
#include "V5PontDuWidget.h"

#include <QLocale>
#include <QTimeZone>
#include <QVariantMap>

#include <filesystem>
#include <functional>
#include <optional>

class Clock;

// What the countdown view draws at one tick.
struct V5MinuteurTic {
    QString texte;        // remaining time, "0:00" without a countdown
    bool arrete = false;  // paused
    bool fini = false;    // running and at its deadline
    double part = 1;      // remaining share of the length, for the ring
    QString statut;       // the free layout's line: "EN PAUSE" or "FIN 14:05", upper case
    QString legende;      // the pinned layout's total length: "25 MIN", empty without a length
    friend bool operator==(const V5MinuteurTic&, const V5MinuteurTic&) = default;
};

namespace V5MinuteurAffichage {
// The tick at `t`; the end time in the locale's hour and minutes, in `zone`.
V5MinuteurTic lire(const std::optional<V5Minuteur>& minuteur, Date t, const QLocale& locale, const QTimeZone& zone);
// The end time alone: "fin " and the deadline's "jmm" form; empty without a countdown.
QString finA(const std::optional<V5Minuteur>& minuteur, const QLocale& locale, const QTimeZone& zone);
// The values the view binds to, texts of the corner buttons included.
QVariantMap enValeurs(const V5MinuteurTic& tic);
// The confetti of an end: it starts at the deadline (the tick's date without a countdown) and its seed is the
// deadline's whole seconds since 1970, so one end always bursts alike.
double departDesConfettis(const std::optional<V5Minuteur>& minuteur, Date t);  // seconds since 2001
quint64 graineDesConfettis(const std::optional<V5Minuteur>& minuteur);
}  // namespace V5MinuteurAffichage

// What the celebration shows of the drawn picture.
struct V5SceneDeFete {
    enum class Genre { invitee, image, chouette };
    Genre genre = Genre::chouette;
    QUrl url;             // the guest resource or the user's file; empty when the guest resource is missing
    QString humeur;       // the owl's mood: "normal", "calm" or "wide"
    QString badge;        // the symbol beside the owl, empty for none
    QString legende;      // the caption, or "Terminé"
    bool termine = true;  // the caption is the plain "Terminé"
    friend bool operator==(const V5SceneDeFete&, const V5SceneDeFete&) = default;
};

namespace V5FeteDeFin {
inline constexpr double kLargeur = 264;
inline constexpr double kHauteur = 282;
inline constexpr double kDuree = 0.42;  // seconds of the move to the middle

// The scene of a picture: a guest picture first, then the user's image, else the owl (wide-eyed without a
// picture). `ressourceExiste` answers for a resource path such as ":/Memes/name.png".
V5SceneDeFete scene(const std::optional<V5Meme>& meme, const std::function<bool(const QString&)>& ressourceExiste);
QVariantMap enValeurs(const V5SceneDeFete& scene);
// The celebration frame: 264 x 282 centred in the screen below its top bar (its docks included), in the placement
// space; without a screen, centred on the origin of an empty area.
QRectF cadre(const std::optional<DesktopScreen>& ecran);
}  // namespace V5FeteDeFin

class V5MinuteurFenetre : public V5FenetreVolante {
public:
    static constexpr const char* kCleCadre = "orvanel.hud.minuteur.widget.cadre";
    static constexpr const char* kCleCoin = "orvanel.hud.minuteur.widget.coin";

    V5MinuteurFenetre(Defaults& defaults, DesktopScreens& ecrans, FloatingPanels& panneaux, const Clock& horloge,
                      QObject* parent = nullptr);

    // The end picture of the current celebration, and whether the window celebrates.
    const std::optional<V5Meme>& meme() const { return m_meme; }
    bool enFete() const { return m_enFete; }

    // Stored as given; drawn at the next refresh.
    std::optional<V5Minuteur> minuteur;
    // Where the user's own end pictures are looked for; none: the default folder.
    std::optional<std::filesystem::path> dossier;
    // A number in [0, 1) for each draw of a picture.
    std::function<double()> tirage;
    // Bound by the notch controller; nothing until then.
    std::function<void()> surArret;
    std::function<void()> surPause;

    QUrl contenu() const override;
    bool suitLesEcrans() const override { return !m_enFete; }
    // Orders the panel out (kept, at its frame) and ends the celebration state.
    void cacher() override;
    // Starts the celebration when the countdown has just ended (or ends it when a new countdown runs), then sets
    // the hosted view's values in place; nothing without a panel.
    void rafraichir() override;
    // While celebrating, a drop only keeps the window inside the screen: no corner, nothing saved.
    void lacherEnFete();

    // The view's actions, each holding the window by a guarded pointer.
    V5PontDuWidget::Actions actions();
    // What the view draws now, and as the view receives it (with the confetti's start and seed).
    V5MinuteurTic ticMaintenant() const;
    QVariantMap valeursMaintenant() const;

private:
    void verifierLaFete();
    void tirerLaVignette();

    Defaults& m_defaults;
    DesktopScreens& m_ecrans;
    const Clock& m_horloge;
    std::optional<V5Meme> m_meme;
    bool m_enFete = false;
};
