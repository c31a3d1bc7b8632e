/*
 * Computes a countdown's time left and its changes, stores and restores it, and normalises the
 * three preset durations. Each change returns a new V5Minuteur and leaves the old one as it was,
 * so a caller has to keep the result and pass it to ecrire for it to last. While enPause is set it
 * alone gives the time left, and the deadline is out of date until the countdown resumes. Presets
 * go through one constructor, whether they come from stored text, an edit or the defaults.
 */
#include "V5Minuteur.h"

#include "Defaults/Defaults.h"
#include "HUD/Pieces/V5EntiersSatures.h"

#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace {

constexpr double kOubli = 3600;  // a running countdown this far past its end is not restored
constexpr std::array<double, 3> kParDefaut = {300, 600, 1500};

// NaN fails the comparison too and gives 0.
double positif(double valeur) { return valeur > 0 ? valeur : 0; }
QString deuxChiffres(std::int64_t n) { return QString::number(n).rightJustified(2, u'0'); }

// The whole piece as a decimal number, point as separator, whatever the user's locale.
std::optional<double> nombre(const QString& morceau)
{
    std::string texte = morceau.trimmed().toStdString();
    // from_chars refuses a leading plus, so one is removed: "+5" reads as 5, while "+-5" keeps its
    // plus and is rejected.
    if (texte.size() > 1 && texte[0] == '+' && texte[1] != '-') texte.erase(0, 1);
    if (texte.empty()) return std::nullopt;
    double valeur = 0;
    const char* fin = texte.data() + texte.size();
    const auto [ou, erreur] = std::from_chars(texte.data(), fin, valeur, std::chars_format::general);
    // Refuses a piece with trailing text, such as "5 min".
    if (ou != fin) return std::nullopt;
    // Beyond the range of a double: the number is infinite, which the presets then drop.
    if (erreur == std::errc::result_out_of_range) return texte[0] == '-' ? -INFINITY : INFINITY;
    if (erreur != std::errc()) return std::nullopt;
    return valeur;
}

}  // namespace

double V5Minuteur::restant(Date a) const
{
    return positif(enPause ? *enPause : echeance.secondsSinceReference() - a.secondsSinceReference());
}

QString V5Minuteur::texte(Date a) const
{
    // The form is chosen after rounding up, so 3599.4 seconds shows "1:00:00" and not "60:00".
    const std::int64_t s = std::max<std::int64_t>(0, V5EntiersSatures::arrondiHaut(restant(a)));
    if (s < 3600) return QString::number(s / 60) + u':' + deuxChiffres(s % 60);
    return QString::number(s / 3600) + u':' + deuxChiffres(s % 3600 / 60) + u':' + deuxChiffres(s % 60);
}

V5Minuteur V5Minuteur::demarrer(double secondes, Date maintenant)
{
    return V5Minuteur{Date(maintenant.secondsSinceReference() + secondes), secondes, std::nullopt};
}

V5Minuteur V5Minuteur::basculerLaPause(Date maintenant) const
{
    // Resuming sets a new deadline from the time that was left: paused with 60 seconds to go and
    // resumed at 2000, the countdown ends at 2060.
    if (enPause) return V5Minuteur{Date(maintenant.secondsSinceReference() + positif(*enPause)), duree, std::nullopt};
    if (echeance <= maintenant) return *this;
    return V5Minuteur{echeance, duree, positif(echeance.secondsSinceReference() - maintenant.secondsSinceReference())};
}

V5Minuteur V5Minuteur::prolonger(double secondes) const
{
    std::optional<double> pause = enPause;
    if (pause) *pause += secondes;
    // Length and time left grow together: 300 seconds with 60 left, extended by 60, becomes 360
    // with 120 left. The deadline moves from where it stood, so one passed 10 seconds ago ends up
    // 50 seconds ahead.
    return V5Minuteur{Date(echeance.secondsSinceReference() + secondes), duree + secondes, pause};
}

std::optional<V5Minuteur> V5Minuteur::prolonger(const std::optional<V5Minuteur>& minuteur, double secondes)
{
    if (!minuteur) return std::nullopt;
    return minuteur->prolonger(secondes);
}

namespace V5MinuteurPersistance {

std::optional<V5Minuteur> lire(const Defaults& defaults, Date maintenant)
{
    const double echeance = defaults.numberValue(kCleEcheance).value_or(0);
    // Written as a negation so that NaN is refused along with zero, which also stands for an
    // absent key.
    if (!(echeance > 0)) return std::nullopt;
    const double duree = positif(defaults.numberValue(kCleDuree).value_or(0));
    const double pause = defaults.numberValue(kClePause).value_or(0);
    const Date fin = UnixSeconds{echeance}.toDate();
    // Checked before the age of the deadline, because a paused countdown may be resumed long after
    // its old deadline.
    if (pause > 0) return V5Minuteur{fin, duree, pause};
    if (maintenant.secondsSinceReference() - fin.secondsSinceReference() >= kOubli) return std::nullopt;
    return V5Minuteur{fin, duree, std::nullopt};
}

void ecrire(const std::optional<V5Minuteur>& minuteur, Defaults& defaults)
{
    defaults.remove(kCleAnnonce);
    if (!minuteur) {
        for (const char* cle : {kCleEcheance, kCleDuree, kClePause}) defaults.remove(cle);
        return;
    }
    defaults.setNumber(kCleEcheance, UnixSeconds::fromDate(minuteur->echeance).value);
    defaults.setNumber(kCleDuree, minuteur->duree);
    // A running countdown has to clear kClePause, or lire would bring it back as paused.
    if (minuteur->enPause)
        defaults.setNumber(kClePause, *minuteur->enPause);
    else
        defaults.remove(kClePause);
}

}  // namespace V5MinuteurPersistance

const V5MinuteurDurees V5MinuteurDurees::parDefaut{kParDefaut};

V5MinuteurDurees::V5MinuteurDurees(std::span<const double> valeurs)
{
    std::size_t place = 0;
    for (const double valeur : valeurs) {
        if (place == m_valeurs.size()) break;
        if (!std::isfinite(valeur) || !(valeur > 0)) continue;
        // The place advances only for a kept value: NaN, 90, 20 gives 90, then 60 after the clamp,
        // and the third place takes its default, 1500.
        m_valeurs[place++] = std::clamp(std::round(valeur), kMinimum, kMaximum);
    }
    for (; place < m_valeurs.size(); ++place) m_valeurs[place] = kParDefaut[place];
}

V5MinuteurDurees V5MinuteurDurees::remplacant(int index, double secondes) const
{
    if (index < 0 || index >= int(m_valeurs.size())) return *this;
    std::array<double, 3> valeurs = m_valeurs;
    valeurs[std::size_t(index)] = secondes;
    // Going back through the constructor keeps the limits: a replacement of 100000 becomes 43200.
    return V5MinuteurDurees(valeurs);
}

QString V5MinuteurDurees::texte() const
{
    QStringList minutes;
    for (const double valeur : m_valeurs) minutes << QString::number(V5EntiersSatures::arrondi(valeur / 60));
    return minutes.join(u',');
}

void V5MinuteurDurees::ecrire(Defaults& defaults) const { defaults.setString(kCle, texte().toStdString()); }

V5MinuteurDurees V5MinuteurDurees::depuis(const QString& texte)
{
    std::vector<double> valeurs;
    // A piece that does not read leaves no gap: "5,x,90" gives 300 and 5400, then the default 1500
    // in third place.
    for (const QString& morceau : texte.split(u',', Qt::SkipEmptyParts))
        if (const std::optional<double> minutes = nombre(morceau)) valeurs.push_back(*minutes * 60);
    if (valeurs.empty()) return parDefaut;
    return V5MinuteurDurees(valeurs);
}

V5MinuteurDurees V5MinuteurDurees::lire(const Defaults& defaults)
{
    const std::optional<std::string> texte = defaults.stringValue(kCle);
    return texte ? depuis(QString::fromStdString(*texte)) : parDefaut;
}

QString V5MinuteurDurees::libelle(double secondes)
{
    const std::int64_t m = V5EntiersSatures::arrondi(secondes / 60);
    if (m < 60) return QString::number(m) + QStringLiteral(" min");
    const std::int64_t h = m / 60;
    // Minutes past the hour are not padded: 3900 seconds is 65 minutes, shown as "1 h 5".
    const std::int64_t r = m % 60;
    if (r == 0) return QString::number(h) + QStringLiteral(" h");
    return QString::number(h) + QStringLiteral(" h ") + QString::number(r);
}
