#pragma once
// The identity strip of the expanded notch: how the bar's two halves share the width around the camera hollow,
// whether the name and the throughput fit, a throughput figure split from its unit, the portrait's three states,
// and the portrait's photo drop with its refusal that clears itself 4 s after the latest one. Main thread.

#include "HUD/Panel/Views/Notch/V5HudView.h"
#include "HUD/V5DebitReseau.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <filesystem>
#include <functional>
#include <optional>

class Clock;

namespace V5BandeauDIdentite {

inline constexpr double kCreuxSansEncoche = 24;
inline constexpr double kDemiPourLeNom = 190;
inline constexpr double kDemiPourLeDebit = 150;
inline constexpr double kDebitVisible = 1000;  // bytes per second, either way

struct Mesures {
    double largeur = 0;                // the panel's width in its state
    double creux = 0;                  // the hollow the halves are measured around
    double demi = 0;                   // each half's width
    std::optional<double> ecartExact;  // the halves end at the hollow's edges; none: a flexible gap of 24 or more
    bool montreLeNom = false;
    bool montreLeDebit = false;
    friend bool operator==(const Mesures&, const Mesures&) = default;
};
Mesures mesures(const V5HudSurfaceView& surface);

// "12 Mo/s" gives "12" and "Mo/s"; a text without a space is the figure alone.
struct Flux {
    QString chiffre;
    QString unite;  // empty: not shown
    friend bool operator==(const Flux&, const Flux&) = default;
};
Flux flux(const QString& mots);
// "Réseau, reçu …, envoyé …".
QString libelleDuDebit(const V5DebitReseau& debit);

enum class EtatDuPortrait { repos, vise, refuse };
EtatDuPortrait etatDuPortrait(bool depotDePhoto, bool photoRefusee);
QColor anneau(EtatDuPortrait etat);  // read dark, as the panel is
double epaisseurDeLAnneau(EtatDuPortrait etat);
QString aideDuPortrait(EtatDuPortrait etat);
QString libelleDuPortrait(EtatDuPortrait etat, const QString& nom);

}  // namespace V5BandeauDIdentite

// The portrait's photo drop: the first dropped item only; a local file goes to the profile, whose answer bumps the
// generation and sets or clears the refusal; a refusal clears itself 4 s later on the steady clock unless a newer
// answer came since. Links and image data are taken and change nothing.
class V5DepotDePhoto : public QObject {
    Q_OBJECT
public:
    using Changer = std::function<void(const std::filesystem::path& fichier, std::function<void(bool)> reponse)>;
    static constexpr std::chrono::milliseconds kDureeDuRefus{4000};

    V5DepotDePhoto(V5EtatDeLaSurface& etat, Changer changer, const Clock& horloge, QObject* parent = nullptr);

    // False for a drop of no item; true otherwise.
    bool recevoir(const QList<QUrl>& urls, bool aDesDonnees);

private:
    void repondre(bool reussi);

    V5EtatDeLaSurface& m_etat;
    Changer m_changer;
    const Clock& m_horloge;
};
