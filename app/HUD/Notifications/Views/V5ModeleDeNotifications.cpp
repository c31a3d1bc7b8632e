/*
 * Holds the last notifications state and turns it into the nested value maps a QML view reads.
 * Setters replace the state, a lookup or the clock, and those that affect the computed values
 * raise the revision and emit changed, since presentation is a plain invokable with no notify
 * signal of its own. It then computes everything afresh through V5ModuleNotifications, apart from
 * the remembered answers on which applications can be opened.
 */
#include "V5ModeleDeNotifications.h"

#include "Clock.h"

using namespace Qt::StringLiterals;
namespace N = V5ModuleNotifications;

V5ModeleDeNotifications::V5ModeleDeNotifications(QObject* parent)
    : QObject(parent), m_nom(V5NomDApplication::repli), m_icones(new V5FournisseurDIcones(this)),
      m_horloge(&systemClock())
{}

void V5ModeleDeNotifications::setEtat(V5EtatDesNotifications etat)
{
    // An equal state stops here, so the remembered answers stay and the view is not told to
    // recompute.
    if (etat == m_etat) return;
    m_etat = std::move(etat);
    m_ouvrables.clear();  // an application may have been installed or removed since the last reading
    ++m_revision;
    emit changed();
}

void V5ModeleDeNotifications::setNomDeLApplication(std::function<QString(const QString&)> nom)
{
    m_nom = std::move(nom);
    ++m_revision;
    emit changed();
}

void V5ModeleDeNotifications::setIconeDeLApplication(std::function<std::optional<QImage>(const QString&)> icone)
{
    // Leaves the revision alone: presentation carries no icon, and the provider has its own
    // changed signal.
    m_icones->setRecherche(std::move(icone));
}

void V5ModeleDeNotifications::setOuvrable(std::function<bool(const QString&)> ouvrable)
{
    m_ouvrable = std::move(ouvrable);
    m_ouvrables.clear();
    ++m_revision;
    emit changed();
}

void V5ModeleDeNotifications::setHorloge(const Clock& horloge)
{
    // Only the address is kept, so the clock must outlive this model or be replaced first.
    m_horloge = &horloge;
    ++m_revision;
    emit changed();
}

QVariantMap V5ModeleDeNotifications::presentation(bool deploye) const
{
    // Indexed by the value of Vue, so the order must stay that of the enumeration: Vue::vide is 2
    // and gives "vide".
    static const QString kVues[] = {u"attente"_s, u"refus"_s, u"vide"_s, u"liste"_s};
    QVariantMap p{{u"vue"_s, kVues[int(N::vue(m_etat))]}, {u"glyphe"_s, int(V5Icon::surfaceNotification)}};
    if (const std::optional<N::EtatVide> v = N::etatVide(m_etat)) {
        QVariantList gestes;
        for (const N::Geste& g : v->gestes)
            gestes << QVariantMap{{u"id"_s, g.id}, {u"titre"_s, g.titre}, {u"secondaire"_s, g.secondaire}};
        p.insert(u"vide"_s, QVariantMap{{u"glyphe"_s, int(v->glyphe)},
                                        {u"mot"_s, v->mot},
                                        {u"precision"_s, v->precision},
                                        {u"gestes"_s, gestes},
                                        {u"enCours"_s, v->enCours}});
        // An empty state ends here: the map then has no figure, legende, controle or lignes, just
        // as a list has no vide.
        return p;
    }
    const V5ReleveDesNotifications& r = m_etat.releve;
    p.insert(u"figure"_s, QString::number(N::nombre(r)));
    p.insert(u"legende"_s, N::legende(r, deploye).value_or(QString()));
    if (const std::optional<N::Controle> c = N::controle(r, deploye))
        p.insert(u"controle"_s, QVariantMap{{u"mot"_s, c->mot}, {u"aide"_s, c->aide}, {u"chevron"_s, c->chevron}});
    else
        p.insert(u"controle"_s, QVariant());
    const Date maintenant = m_horloge->wallNow();
    // Five notifications of one application ask m_ouvrable once; the answer holds until a
    // different state or a new lookup clears the map.
    const auto ouvrable = [this](const QString& application) {
        if (!m_ouvrable) return false;
        const auto connu = m_ouvrables.find(application);
        if (connu != m_ouvrables.end()) return connu->second;
        return m_ouvrables.emplace(application, m_ouvrable(application)).first->second;
    };
    QVariantList lignes;
    for (const V5Notification& n : N::montrees(r, deploye)) {
        const N::Ligne l = N::ligne(n, m_nom, maintenant, ouvrable);
        lignes << QVariantMap{{u"id"_s, l.id},       {u"application"_s, l.application},
                              {u"nom"_s, l.nom},     {u"ecoule"_s, l.ecoule},
                              {u"titre"_s, l.titre}, {u"corps"_s, l.corps.value_or(QString())},
                              {u"aide"_s, l.aide},   {u"ouvrable"_s, l.ouvrable}};
    }
    p.insert(u"lignes"_s, lignes);
    return p;
}

QVariant V5ModeleDeNotifications::apresSortie(const QVariant& survolee, const QString& id) const
{
    // If the pointer enters row b before the leaving of a is reported, survolee is already "b" and
    // is kept; clearing it regardless would lose the new row.
    if (survolee.isValid() && !survolee.isNull() && survolee.toString() == id) return {};
    return survolee;
}
