/*
 * Chooses a screen by turning the port's list into candidates, ranking them, and mapping the
 * winning index back to a screen. The index is the only link between these steps, so candidats
 * must keep the port's order.
 */
#include "V5EcranPorteur.h"

#include "Defaults/Defaults.h"

#include <QCryptographicHash>

namespace V5EcranPorteur {

std::optional<std::size_t> rangRetenu(const std::vector<Candidat>& parmi, const std::optional<QString>& voulu)
{
    if (parmi.empty()) return std::nullopt;
    // Gives the lowest index that satisfies a rule, so ties go to the earlier screen. With nothing
    // saved, a main screen at 0 and the bar's screen at 1, the answer is 1, because the bar's rule
    // is tried first.
    const auto premier = [&parmi](auto&& regle) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < parmi.size(); ++i)
            if (regle(parmi[i])) return i;
        return std::nullopt;
    };
    if (voulu) {
        if (auto rang = premier([&voulu](const Candidat& c) { return c.identite && *c.identite == *voulu; }))
            return rang;
    }
    if (auto rang = premier([](const Candidat& c) { return c.porteLaBarre; })) return rang;
    if (auto rang = premier([](const Candidat& c) { return c.aUneEncoche; })) return rang;
    if (auto rang = premier([](const Candidat& c) { return c.estPrincipal; })) return rang;
    return 0;
}

std::optional<QString> identifiant(const DesktopScreenOutput& sortie)
{
    // Hashing four empty fields would give every such output the same identifier, and a saved
    // choice could then match the wrong one.
    if (sortie.manufacturer.isEmpty() && sortie.model.isEmpty() && sortie.serialNumber.isEmpty() &&
        sortie.name.isEmpty())
        return std::nullopt;
    // The unit separator keeps ("ab", "c") and ("a", "bc") apart.
    const QString joint = sortie.manufacturer + QChar(0x1F) + sortie.model + QChar(0x1F) + sortie.serialNumber +
                          QChar(0x1F) + sortie.name;
    // Sixteen bytes make 32 hex digits, cut as 8-4-4-4-12. Field order, separator, hash and letter
    // case all shape the saved text: changing one makes earlier choices stop matching.
    const QByteArray hex =
        QCryptographicHash::hash(joint.toUtf8(), QCryptographicHash::Sha256).left(16).toHex().toUpper();
    return QString::fromLatin1(hex.mid(0, 8) + '-' + hex.mid(8, 4) + '-' + hex.mid(12, 4) + '-' + hex.mid(16, 4) + '-' +
                               hex.mid(20, 12));
}

std::vector<Candidat> candidats(const DesktopScreens& ecrans)
{
    const std::vector<DesktopScreen> liste = ecrans.screens();
    const std::vector<DesktopScreenOutput> sorties = ecrans.outputs();
    const std::optional<DesktopScreen> principal = ecrans.mainScreen();
    std::vector<Candidat> resultat;
    resultat.reserve(liste.size());
    for (std::size_t i = 0; i < liste.size(); ++i) {
        Candidat c;
        // Outputs and screens are paired by index. When the counts differ the pairing means
        // nothing, so no candidate gets an identity and the choice falls to the other rules.
        if (sorties.size() == liste.size()) c.identite = identifiant(sorties[i]);
        c.porteLaBarre = liste[i].frame.topLeft() == QPointF(0, 0);
        c.estPrincipal = principal && *principal == liste[i];
        resultat.push_back(c);
    }
    return resultat;
}

std::optional<DesktopScreen> choisir(const DesktopScreens& ecrans, const Defaults& reglages)
{
    const std::vector<DesktopScreen> liste = ecrans.screens();
    std::optional<QString> voulu;
    if (const auto texte = reglages.stringValue(kCle)) voulu = QString::fromStdString(*texte);
    const std::optional<std::size_t> rang = rangRetenu(candidats(ecrans), voulu);
    // candidats read the screens separately, so the rank is checked against this list before it is
    // used.
    if (!rang || *rang >= liste.size()) return std::nullopt;
    return liste[*rang];
}

}  // namespace V5EcranPorteur
