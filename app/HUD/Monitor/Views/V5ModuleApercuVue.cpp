#include "V5ModuleApercuVue.h"

#include "Clock.h"
#include "Design/OrvanelControls.h"
#include "Design/V5/V5Type.h"

#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;

namespace {
std::optional<V5HudAttente> attenteDe(const QString& nom)
{
    if (nom == u"premiereMesure"_s) return V5HudAttente::premiereMesure;
    if (nom == u"aucuneReponse"_s) return V5HudAttente::aucuneReponse;
    return std::nullopt;
}

V5Status statusDe(int valeur)
{
    for (const V5Status status : kAllV5Statuses)
        if (int(status) == valeur) return status;
    return V5Status::unknown;
}
}  // namespace

V5ModuleApercuVue::V5ModuleApercuVue(QObject* parent) : QObject(parent) { rebatir(); }

void V5ModuleApercuVue::setModule(V5ModuleApercu module)
{
    m_module = std::move(module);
    emit changed();
}

void V5ModuleApercuVue::rebatir()
{
    const auto* poignee = qobject_cast<OrvanelClockHandle*>(m_horloge.data());
    const Clock& horloge = poignee ? poignee->clock() : systemClock();
    m_module.maintenant = horloge.wallNow();
    emit changed();
}

void V5ModuleApercuVue::setSante(const QVariant& sante)
{
    m_module.sante = V5ModuleApercu::santeDeLaCarte(sante);
    rebatir();
}

void V5ModuleApercuVue::setAvis(const QVariant& avis)
{
    m_module.avis = V5ModuleApercu::avisDeLaCarte(avis);
    rebatir();
}

void V5ModuleApercuVue::setSeverite(int severite)
{
    m_module.severite = statusDe(severite);
    rebatir();
}

QVariantList V5ModuleApercuVue::vitaux() const
{
    QVariantList liste;
    for (const V5HudVital& vital : m_module.vitaux) {
        QVariantMap carte{{u"titre"_s, vital.titre},
                          {u"valeur"_s, vital.valeur},
                          {u"unite"_s, vital.unite},
                          {u"severite"_s, int(vital.severite)},
                          {u"icone"_s, int(vital.icone)}};
        if (vital.fraction) carte.insert(u"fraction"_s, *vital.fraction);
        liste << carte;
    }
    return liste;
}

void V5ModuleApercuVue::setVitaux(const QVariantList& vitaux)
{
    QList<V5HudVital> lus;
    for (const QVariant& element : vitaux) {
        const QVariantMap carte = element.toMap();
        V5HudVital vital{.titre = carte.value(u"titre"_s).toString(),
                         .valeur = carte.value(u"valeur"_s).toString(),
                         .unite = carte.value(u"unite"_s).toString(),
                         .severite = statusDe(carte.value(u"severite"_s, int(V5Status::unknown)).toInt())};
        const QVariant fraction = carte.value(u"fraction"_s);
        // Absent, null or undefined: not measured. A number, NaN included, is kept as given.
        if (fraction.isValid() && !fraction.isNull() && fraction.canConvert<double>())
            vital.fraction = fraction.toDouble();
        bool lue = false;
        const int icone = carte.value(u"icone"_s).toInt(&lue);
        if (lue && icone >= 0 && icone < int(allV5Icons().size())) vital.icone = V5Icon(icone);
        lus << vital;
    }
    m_module.vitaux = lus;
    rebatir();
}

QString V5ModuleApercuVue::pourquoiRien() const
{
    return m_module.pourquoiRien == V5HudAttente::aucuneReponse ? u"aucuneReponse"_s : u"premiereMesure"_s;
}

void V5ModuleApercuVue::setPourquoiRien(const QString& pourquoiRien)
{
    m_module.pourquoiRien = attenteDe(pourquoiRien).value_or(V5HudAttente::premiereMesure);
    rebatir();
}

void V5ModuleApercuVue::setHorloge(QObject* horloge)
{
    m_horloge = horloge;
    rebatir();
}

void V5ModuleApercuVue::setSombre(bool sombre)
{
    if (sombre == m_sombre) return;
    m_sombre = sombre;
    emit changed();
}

QColor V5ModuleApercuVue::teinte() const { return V5ModuleApercu::teinte(m_module.severite).resolved(m_sombre); }

QVariantMap V5ModuleApercuVue::ligneDePesee(bool compact) const
{
    const V5ApercuVue::LigneDePesee ligne = V5ApercuVue::ligneDePesee(m_module, compact);
    return {{u"glyphe"_s, int(ligne.icone)},
            {u"couleur"_s, ligne.couleur.resolved(m_sombre)},
            {u"texte"_s, ligne.texte},
            {u"police"_s, V5Type::hud(compact ? V5Type::Hud::pt12 : V5Type::Hud::pt14, QFont::DemiBold)},
            {u"cote"_s, compact ? 12 : 15},
            {u"taille"_s, compact ? 11 : 13}};
}

QVariantList V5ModuleApercuVue::mesures() const
{
    QVariantList lignes;
    for (const V5HudVital& vital : m_module.vitaux) {
        const V5ApercuVue::LigneDeMesure ligne = V5ApercuVue::ligneDeMesure(vital);
        lignes << QVariantMap{{u"titre"_s, ligne.titre},
                              {u"valeur"_s, ligne.valeur},
                              {u"couleurValeur"_s, ligne.couleurValeur.resolved(m_sombre)},
                              {u"unite"_s, ligne.unite},
                              {u"legende"_s, ligne.legende},
                              {u"barre"_s, ligne.barre.value_or(0.0)},
                              {u"aUneBarre"_s, ligne.barre.has_value()},
                              {u"couleurBarre"_s, ligne.couleurBarre.resolved(m_sombre)}};
    }
    return lignes;
}

QVariantList V5ModuleApercuVue::cadrans(bool avecLegende) const
{
    QVariantList cadrans;
    for (const V5HudVital& vital : m_module.vitaux) {
        const V5ApercuVue::Cadran cadran = V5ApercuVue::cadran(vital, avecLegende);
        cadrans << QVariantMap{{u"titre"_s, cadran.titre},
                               {u"valeur"_s, cadran.valeur},
                               {u"unite"_s, cadran.unite},
                               {u"glyphe"_s, int(cadran.icone)},
                               {u"arc"_s, cadran.arc.value_or(-1.0)},
                               {u"couleurArc"_s, cadran.couleurArc.resolved(m_sombre)},
                               {u"couleurTitre"_s, cadran.couleurTitre.resolved(m_sombre)},
                               {u"legende"_s, cadran.legende},
                               {u"valeurAccessible"_s, cadran.valeurAccessible}};
    }
    return cadrans;
}

QString V5ModuleApercuVue::fraicheur() const
{
    const auto f = V5ApercuVue::fraicheur(m_module);
    return f ? f->texte : QString();
}

QString V5ModuleApercuVue::fraicheurAccessible() const
{
    const auto f = V5ApercuVue::fraicheur(m_module);
    return f ? f->accessible : QString();
}

int V5ModuleApercuVue::glypheDeFraicheur() { return int(V5Icon::statusStale); }

QFont V5ModuleApercuVue::etiquette()
{
    QFont font = V5Type::label();
    font.setCapitalization(QFont::AllUppercase);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.1);
    return font;
}

QFont V5ModuleApercuVue::titreDeMesure() { return V5Type::hud(V5Type::Hud::pt11, QFont::Normal); }
QFont V5ModuleApercuVue::uniteDeMesure() { return V5Type::hud(V5Type::Hud::pt11, QFont::Medium); }
QFont V5ModuleApercuVue::valeurDeMesure() { return V5Type::metric(V5Type::Metric::dense, QFont::DemiBold); }
QFont V5ModuleApercuVue::valeurDeCadran() { return V5Type::metric(V5Type::Metric::readout, QFont::DemiBold); }
QFont V5ModuleApercuVue::motDuBouton() { return V5Type::hud(V5Type::Hud::pt11, QFont::DemiBold); }
QFont V5ModuleApercuVue::texteDeFraicheur() { return V5Type::hud(V5Type::Hud::pt11, QFont::Medium); }

QFont V5ModuleApercuVue::scoreAuCran(bool ample)
{
    return V5Type::metric(ample ? V5Type::Metric::page : V5Type::Metric::card, QFont::DemiBold);
}
