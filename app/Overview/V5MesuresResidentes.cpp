/*
 * Turns a system sample into what a small tray item shows for one measure, with its text, status,
 * tooltip and text colour. The activated measures come from settings read under keys built on each
 * raw value. affichage does the main work: it refuses an old or unusable sample, formats the
 * value, then passes the percentages and the temperature through hysteresis. No state is kept
 * here, so the caller must hand back the previous status each time. valeurCourte and
 * libelleAccessible work on the finished Affichage, and couleurDuTexte on its status.
 */
#include "V5MesuresResidentes.h"

#include "Overview/OverviewInstruments.h"

#include "Defaults/Defaults.h"
#include "Design/V5/V5Color.h"
#include "Design/V5/V5Format.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace V5MesuresResidentes {

QString rawValue(Mesure mesure)
{
    switch (mesure) {
    case Mesure::processeur: return u"processeur"_s;
    case Mesure::memoire: return u"memoire"_s;
    case Mesure::temperature: return u"temperature"_s;
    case Mesure::reseau: return u"reseau"_s;
    }
    return {};
}

// Tries each measure's raw value in turn, so the two directions cannot drift apart. The match is
// case-sensitive: "memoire" is found, "Memoire" is not.
std::optional<Mesure> depuis(const QString& raw)
{
    for (Mesure mesure : kToutes)
        if (rawValue(mesure) == raw) return mesure;
    return std::nullopt;
}

// The raw value is part of the settings key, so renaming one makes activees look under a different
// key and miss the switch already stored.
std::string cle(Mesure mesure) { return "orvanel.barre.resident." + rawValue(mesure).toStdString(); }
std::string nomDAutosauvegarde(Mesure mesure) { return "orvanel.resident." + rawValue(mesure).toStdString(); }
std::string cleDePosition(Mesure mesure) { return "NSStatusItem Preferred Position " + nomDAutosauvegarde(mesure); }
// The enum's order sets the seeds 0.2, 0.4, 0.6 and 0.8; reordering the enum moves them.
double positionSemee(Mesure mesure) { return 0.2 * (static_cast<int>(mesure) + 1); }

QString nom(Mesure mesure)
{
    switch (mesure) {
    case Mesure::processeur: return u"Processeur"_s;
    case Mesure::memoire: return u"Mémoire"_s;
    case Mesure::temperature: return u"Température"_s;
    case Mesure::reseau: return u"Réseau"_s;
    }
    return {};
}

V5Icon icone(Mesure mesure)
{
    switch (mesure) {
    case Mesure::processeur: return V5Icon::measureCPU;
    case Mesure::memoire: return V5Icon::measureMemory;
    case Mesure::temperature: return V5Icon::measureTemperature;
    case Mesure::reseau: return V5Icon::measureNetwork;
    }
    return V5Icon::measureCPU;
}

std::vector<Mesure> activees(const Defaults& reglages)
{
    std::vector<Mesure> on;
    for (Mesure mesure : kToutes)
        if (reglages.boolReading(cle(mesure))) on.push_back(mesure);
    return on;
}

namespace {

// The first two levels are for entering a status, the two "Tenu" ones for keeping it; they sit
// lower, so a value hovering at a limit does not make the status flicker.
struct Seuils {
    double avertissement, critique, avertissementTenu, critiqueTenu;
};

Seuils seuils(Mesure mesure)
{
    switch (mesure) {
    case Mesure::processeur: return {70, 90, 65, 85};
    case Mesure::memoire: return {82, 92, 79, 89};
    case Mesure::temperature: return {80, 95, 77, 92};
    case Mesure::reseau: break;
    }
    // No finite value reaches infinity, so a measure without limits would stay ok.
    return {INFINITY, INFINITY, INFINITY, INFINITY};
}

V5Status avecHysteresis(Mesure mesure, double valeur, std::optional<V5Status> precedente)
{
    const Seuils s = seuils(mesure);
    const V5Status base = valeur >= s.critique        ? V5Status::critical
                          : valeur >= s.avertissement ? V5Status::warning
                                                      : V5Status::ok;
    // A critical status is held down to its lower level. For the processor, 86 after critical
    // stays critical although entering takes 90; 84 falls to warning.
    if (precedente == V5Status::critical && valeur >= s.critiqueTenu) return V5Status::critical;
    if (precedente == V5Status::warning || precedente == V5Status::critical) {
        // Coming from critical also counts, so a drop steps through warning: the processor at 66
        // gives warning after either status, but ok with no previous one. At 64 it is ok in every
        // case.
        if (base == V5Status::ok && valeur >= s.avertissementTenu) return V5Status::warning;
    }
    return base;
}

Affichage enAttente(Mesure mesure) { return {u"—"_s, V5Status::unknown, nom(mesure) + u" — en attente d’un relevé"_s}; }

QString debit(double octets)
{
    // The clamp comes before the cast because converting a double outside the 64-bit range is
    // undefined. It also turns a negative rate into 0. NaN would pass through it, so the caller
    // tests for finite values first.
    const V5Format::SizeText texte =
        V5Format::size(static_cast<std::int64_t>(std::clamp(std::trunc(octets), 0.0, 9.0e18)));
    return texte.value + u' ' + texte.unit + u"/s"_s;
}

}  // namespace

Affichage affichage(Mesure mesure, const std::optional<SystemMetrics>& echantillon, std::optional<V5Status> precedente,
                    Date maintenant)
{
    // The limit is strict: a sample exactly 10 s old is still shown. One dated in the future gives
    // a negative age and passes too.
    if (!echantillon || maintenant.secondsSinceReference() - echantillon->timestamp.secondsSinceReference() > 10)
        return enAttente(mesure);
    const SystemMetrics& m = *echantillon;
    switch (mesure) {
    case Mesure::processeur: {
        const double v = m.cpu.overallPercent;
        if (!std::isfinite(v)) return enAttente(mesure);
        const QString texte = V5Format::wholeNumber(v) + u" %"_s;
        // The status is judged on the value itself, not on the text printed beside it.
        return {texte, avecHysteresis(mesure, v, precedente), u"Processeur — "_s + texte};
    }
    case Mesure::memoire: {
        // A total of zero bytes reads as 0 % instead of dividing by zero.
        const double v =
            m.memory.totalBytes == 0 ? 0.0 : double(m.memory.usedBytes) / double(m.memory.totalBytes) * 100;
        const QString texte = V5Format::wholeNumber(v) + u" %"_s;
        return {texte, avecHysteresis(mesure, v, precedente), u"Mémoire utilisée — "_s + texte};
    }
    case Mesure::temperature: {
        const double v = m.thermal.tempMaxC;
        if (std::isinf(v) && v > 0) return enAttente(mesure);
        // Written as a negation so that NaN lands here with zero and negative values; positive
        // infinity has already left with the waiting dash.
        if (!(v > 0)) {
            // A machine without any temperature sensor has none to read: that is said, as the overview says it.
            if (OverviewInstruments::hasTemperatureSensors(m, std::nullopt) == false)
                return {u"—"_s, V5Status::unknown, u"Température — aucun capteur"_s};
            return {u"—"_s, V5Status::unknown, u"Température indisponible"_s};
        }
        const QString texte = V5Format::wholeNumber(v) + u" °C"_s;
        return {texte, avecHysteresis(mesure, v, precedente), u"Température la plus haute — "_s + texte};
    }
    case Mesure::reseau: {
        const double recu = m.network.downloadBytesPerSec;
        const double envoye = m.network.uploadBytesPerSec;
        if (!std::isfinite(recu) || !std::isfinite(envoye)) return enAttente(mesure);
        // The unknown status is deliberate for a rate, which has no limits to cross;
        // couleurDuTexte then gives no colour of its own.
        return {u"↓ "_s + debit(recu), V5Status::unknown,
                u"Réseau — réception "_s + debit(recu) + u", envoi "_s + debit(envoye)};
    }
    }
    return enAttente(mesure);
}

QString libelleAccessible(Mesure mesure, const Affichage& affichage) { return nom(mesure) + u", "_s + affichage.texte; }

QString valeurCourte(Mesure mesure, const Affichage& affichage)
{
    QString texte = affichage.texte;
    switch (mesure) {
    case Mesure::processeur:
    case Mesure::memoire: return texte.remove(u' ');  // "42%": the unit stays, so the figure reads alone
    case Mesure::temperature: return texte.replace(u" °C"_s, u"°"_s);
    // "↓ 120 Ko/s" loses its arrow, then "/s", then its spaces, leaving "120Ko". The waiting dash
    // contains none of these and comes through unchanged.
    case Mesure::reseau: {
        // The whole unit symbol: "0K" would read as "OK".
        texte.remove(u"↓ "_s);
        texte.remove(u"/s"_s);
        return texte.remove(u' ');
    }
    }
    return texte;
}

std::optional<std::uint32_t> couleurDuTexte(V5Status severite, bool barreSombre)
{
    std::uint32_t teinte = 0;
    if (severite == V5Status::warning)
        teinte = barreSombre ? 0xF3A627 : 0xDD8A13;
    else if (severite == V5Status::critical)
        teinte = barreSombre ? 0xFF6C61 : 0xB22622;
    else
        return std::nullopt;
    // The tint is only a starting point: it is adjusted against the bar's background, which must
    // match the bar the tint was picked for.
    return V5Color::readableAsText(teinte, barreSombre ? 0x1E1E1E : 0xF2F2F2, 4.5);
}

}  // namespace V5MesuresResidentes
