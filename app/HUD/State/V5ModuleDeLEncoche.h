#pragma once
// The notch's modules and what the user chooses about them: the fifteen modules in their fixed order with title,
// symbol and explanation; the removed set with its stored text and the modules the dock offers; the fold state of a
// module's content; the navigation step inside an open module; and which module the expanded panel shows, as a pure
// function of the choice, of what has content and of the user's wish. Plain values; any thread.

#include "Design/V5/V5Icon.h"

#include <QString>

#include <array>
#include <optional>
#include <set>
#include <vector>

class Defaults;

enum class V5ModuleDeLEncoche {
    tableauDeBord,
    moniteur,
    medias,
    calendrier,
    taches,
    concentration,
    notifications,
    meteo,
    etagere,
    minuteur,
    tempsDEcran,
    bienEtre,
    appareils,
    chouette,
    accrochage,
};

namespace V5ModulesDeLEncoche {

inline constexpr std::array<V5ModuleDeLEncoche, 15> tous = {
    V5ModuleDeLEncoche::tableauDeBord, V5ModuleDeLEncoche::moniteur,    V5ModuleDeLEncoche::medias,
    V5ModuleDeLEncoche::calendrier,    V5ModuleDeLEncoche::taches,      V5ModuleDeLEncoche::concentration,
    V5ModuleDeLEncoche::notifications, V5ModuleDeLEncoche::meteo,       V5ModuleDeLEncoche::etagere,
    V5ModuleDeLEncoche::minuteur,      V5ModuleDeLEncoche::tempsDEcran, V5ModuleDeLEncoche::bienEtre,
    V5ModuleDeLEncoche::appareils,     V5ModuleDeLEncoche::chouette,    V5ModuleDeLEncoche::accrochage,
};

QString rawValue(V5ModuleDeLEncoche module);
// Exactly the fifteen case names, case-sensitive; the former name "pomodoro" is not one.
std::optional<V5ModuleDeLEncoche> fromRawValue(const QString& raw);
QString titre(V5ModuleDeLEncoche module);
V5Icon glyphe(V5ModuleDeLEncoche module);
QString explication(V5ModuleDeLEncoche module);

}  // namespace V5ModulesDeLEncoche

// The modules the user removed from the notch; the desk can never be one of them.
class V5ChoixDesModules {
public:
    static constexpr const char* kCle = "orvanel.hud.modules.retires";

    V5ChoixDesModules() = default;
    explicit V5ChoixDesModules(std::set<V5ModuleDeLEncoche> retires);
    static V5ChoixDesModules parDefaut() { return {}; }

    // The stored choice: pieces split on ",", empty ones dropped, spaces and tabs trimmed, "pomodoro" read as
    // concentration, unknown names skipped. An absent key, or a value that is not text, reads as the default.
    static V5ChoixDesModules lire(const Defaults& defaults);
    // Raw values in table order joined by ","; nothing removed removes the key rather than storing "".
    void ecrire(Defaults& defaults) const;
    // Removes the module from the set when there, adds it otherwise; the desk stays.
    void basculer(V5ModuleDeLEncoche module);
    // What the dock offers, in table order: neither removed modules nor the timer.
    std::vector<V5ModuleDeLEncoche> actifs() const;

    const std::set<V5ModuleDeLEncoche>& retires() const { return m_retires; }
    friend bool operator==(const V5ChoixDesModules&, const V5ChoixDesModules&) = default;

private:
    std::set<V5ModuleDeLEncoche> m_retires;
};

// The fold state of a module's content: 132 points folded, 236 full.
enum class V5AmpleurDuModule { replie, deploye };

struct V5AmpleursDesModules {
    std::set<V5ModuleDeLEncoche> replies;
    static V5AmpleursDesModules parDefaut() { return {}; }
    V5AmpleurDuModule ampleur(V5ModuleDeLEncoche module) const
    {
        return replies.count(module) ? V5AmpleurDuModule::replie : V5AmpleurDuModule::deploye;
    }
    friend bool operator==(const V5AmpleursDesModules&, const V5AmpleursDesModules&) = default;
};

// The step an open module shows: its list, or the detail of one item.
struct V5EtapeDeNavigation {
    enum class Cas { liste, detail };
    Cas cas = Cas::liste;
    QString id;  // detail only

    static V5EtapeDeNavigation liste() { return {}; }
    static V5EtapeDeNavigation detail(QString id) { return {Cas::detail, std::move(id)}; }
    friend bool operator==(const V5EtapeDeNavigation& a, const V5EtapeDeNavigation& b)
    {
        return a.cas == b.cas && (a.cas == Cas::liste || a.id == b.id);
    }
};

struct V5PileDeNavigation {
    V5EtapeDeNavigation etape;
    friend bool operator==(const V5PileDeNavigation&, const V5PileDeNavigation&) = default;
};

namespace V5ModulesDeLEncoche {

// What has something to show now: the media module while an item plays, the shelf while it holds a file, the timer
// while a countdown exists.
std::set<V5ModuleDeLEncoche> avecContenu(bool mediaCourant, int fichiersSurLEtagere, bool minuteurExiste);

// The module the expanded panel shows: the shell's current module among the offered ones, for the user's wish.
V5ModuleDeLEncoche moduleAffiche(const V5ChoixDesModules& modules, const std::set<V5ModuleDeLEncoche>& contenu,
                                 const std::optional<V5ModuleDeLEncoche>& souhaite);

}  // namespace V5ModulesDeLEncoche
