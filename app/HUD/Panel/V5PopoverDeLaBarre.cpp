#include "V5PopoverDeLaBarre.h"

#include "Design/V5/V5Color.h"
#include "HUD/Pieces/V5EncreCoquille.h"

using namespace Qt::StringLiterals;

namespace V5PopoverDeLaBarre {

QColor teinte(V5Status severite)
{
    // The popover is always dark: the second value of each pair shows.
    switch (severite) {
    case V5Status::ok:
    case V5Status::unknown: return V5EncreCoquille::dansLEncoche(V5EncreCoquille::forte);
    case V5Status::warning:
    case V5Status::locked: return V5Color::dyn(0xDD8A13, 0xF3A627).resolved(true);
    case V5Status::critical: return V5Color::dyn(0xB22622, 0xFF6C61).resolved(true);
    case V5Status::info:
    case V5Status::progress: return V5Color::dyn(0x229BC2, 0x48C4EB).resolved(true);
    case V5Status::partial: return V5Color::dyn(0x6D58CE, 0x8D79F2).resolved(true);
    case V5Status::stale:
    case V5Status::suspended: return V5Color::dyn(0x5E636C, 0xB0B5BF).resolved(true);
    }
    return V5EncreCoquille::dansLEncoche(V5EncreCoquille::forte);
}

QColor couleurDeLaNote(V5Status severite)
{
    // The window's tone of its status, as it reads on a dark ground: the score has one colour on every surface.
    return QColor::fromRgb(tone(severite).dark);
}

QString libelleAccessible(const V5ModuleDuPopover& module)
{
    return module.titre + u", "_s + module.valeur + u' ' + module.unite;
}

QString valeurAccessible(bool deplie) { return deplie ? u"déplié"_s : u"replié"_s; }

std::optional<QString> apresPression(const std::optional<QString>& ouvert, const QString& id)
{
    if (ouvert == id) return std::nullopt;
    return id;
}

std::optional<QString> aLApparition(const std::optional<QString>& ouvert, const std::optional<QString>& initial)
{
    return ouvert ? ouvert : initial;
}

QVariantMap pourLaVue(const V5ContenuDuPopover& contenu)
{
    QVariantList modules;
    for (const V5ModuleDuPopover& module : contenu.modules) {
        QVariantList lignes;
        for (const V5LigneDuPopover& ligne : module.lignes)
            lignes.push_back(QVariantMap{{u"nom"_s, ligne.nom}, {u"valeur"_s, ligne.valeur}});
        modules.push_back(QVariantMap{{u"id"_s, module.id},
                                      {u"titre"_s, module.titre},
                                      {u"glyphe"_s, glyphText(module.icone)},
                                      {u"valeur"_s, module.valeur},
                                      {u"unite"_s, module.unite},
                                      {u"couleur"_s, teinte(module.severite)},
                                      {u"libelle"_s, libelleAccessible(module)},
                                      {u"lignes"_s, lignes},
                                      {u"page"_s, module.pageOuVide()}});
    }
    const QColor faible = V5EncreCoquille::dansLEncoche(V5EncreCoquille::faible);
    return {{u"note"_s, contenu.note ? QVariant(*contenu.note) : QVariant()},
            {u"couleurDeLaNote"_s, contenu.note ? couleurDeLaNote(contenu.severite) : faible},
            {u"verdict"_s, contenu.verdict},
            {u"modules"_s, modules}};
}

}  // namespace V5PopoverDeLaBarre
