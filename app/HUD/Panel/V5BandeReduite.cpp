#include "V5BandeReduite.h"

#include "Defaults/Defaults.h"

namespace V5BandeReduite {

QString rawValue(Activite activite)
{
    switch (activite) {
    case Activite::evenement: return QStringLiteral("evenement");
    case Activite::minuteur: return QStringLiteral("minuteur");
    case Activite::media: return QStringLiteral("media");
    case Activite::etagere: return QStringLiteral("etagere");
    }
    return {};
}

std::optional<Activite> activiteDepuis(const QString& raw)
{
    for (const Activite activite : activites)
        if (raw == rawValue(activite)) return activite;
    return std::nullopt;
}

Rotation Rotation::figee(Date a) const
{
    if (figeeA) return *this;
    Rotation copie = *this;
    copie.figeeA = a;
    return copie;
}

std::optional<Activite> Rotation::lireLEpingle(const Defaults& defaults)
{
    const std::optional<std::string> texte = defaults.stringValue(kCleEpinglee);
    if (!texte) return std::nullopt;
    return activiteDepuis(QString::fromStdString(*texte));
}

void Rotation::ecrireLEpingle(std::optional<Activite> activite, Defaults& defaults)
{
    if (activite)
        defaults.setString(kCleEpinglee, rawValue(*activite).toStdString());
    else
        defaults.remove(kCleEpinglee);
}

}  // namespace V5BandeReduite
