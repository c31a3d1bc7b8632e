#include "V5Notifications.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <set>

namespace {
std::optional<QString> nonVide(const std::optional<QString>& texte)
{
    if (!texte || texte->isEmpty()) return std::nullopt;
    return texte;
}
}  // namespace

std::optional<V5Notification> V5Notification::depuis(const QString& application, const std::optional<QString>& titre,
                                                     const std::optional<QString>& sousTitre,
                                                     const std::optional<QString>& corps, Date quand)
{
    std::optional<QString> premier;
    for (const auto* texte : {&titre, &corps, &sousTitre}) {
        if (!*texte) continue;
        const QString nettoye = (*texte)->trimmed();
        if (!nettoye.isEmpty()) {
            premier = nettoye;
            break;
        }
    }
    if (!premier) return std::nullopt;
    return V5Notification{application, *premier, nonVide(sousTitre), nonVide(corps), quand};
}

QString V5Notification::id() const
{
    // Plain notation, the fewest digits that read back as the same double.
    std::array<char, 400> tampon{};
    const auto fin =
        std::to_chars(tampon.data(), tampon.data() + tampon.size(), quand.toUnix(), std::chars_format::fixed);
    QString secondes = QString::fromLatin1(tampon.data(), fin.ptr - tampon.data());
    if (!secondes.contains(u'.')) secondes += QStringLiteral(".0");
    return application + u'|' + secondes + u'|' + titre;
}

V5ReleveDesNotifications V5ReleveDesNotifications::depuis(std::vector<V5Notification> notifications,
                                                          std::int64_t maximum)
{
    std::stable_sort(notifications.begin(), notifications.end(),
                     [](const V5Notification& a, const V5Notification& b) { return a.quand > b.quand; });
    V5ReleveDesNotifications releve;
    std::set<QString> vues;
    for (V5Notification& n : notifications)
        if (vues.insert(n.application + u'|' + n.titre).second) releve.toutes.push_back(std::move(n));
    const auto nombre =
        std::min<std::size_t>(releve.toutes.size(), static_cast<std::size_t>(std::max<std::int64_t>(maximum, 0)));
    releve.lignes.assign(releve.toutes.begin(), releve.toutes.begin() + static_cast<std::ptrdiff_t>(nombre));
    releve.reste = static_cast<std::int64_t>(releve.toutes.size() - releve.lignes.size());
    return releve;
}

QString V5NomDApplication::repli(const QString& identifiant)
{
    static const QString kPrefixe = QStringLiteral("_system_center_:");
    const QString reste = identifiant.startsWith(kPrefixe) ? identifiant.mid(kPrefixe.size()) : identifiant;
    const QStringList morceaux = reste.split(u'.', Qt::SkipEmptyParts);
    const QString nom = morceaux.isEmpty() ? reste : morceaux.last();
    if (nom.isEmpty()) return identifiant;
    // The whole first code point, upper-cased by Unicode's rules ("é" gives "É").
    const qsizetype longueur = nom.front().isHighSurrogate() && nom.size() > 1 ? 2 : 1;
    return nom.left(longueur).toUpper() + nom.mid(longueur);
}
