#include "V5HudSurface.h"

#include "HUD/Panel/V5ActionsDeLEncoche.h"
#include "Settings/V5FeatureFlag.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <cmath>

V5HudSurface::V5HudSurface(const Defaults& reglages, QObject* parent)
    : QObject(parent), m_reglages(reglages), m_coquilleActive(V5FeatureFlag::coquilleEstActive(reglages)),
      m_etat(new V5EtatDeLaSurface(reglages, this))
{}

void V5HudSurface::placer(V5HudSurfaceView valeur)
{
    m_valeur = std::move(valeur);
    m_coquilleActive = V5FeatureFlag::coquilleEstActive(m_reglages);
    emit placee();
}

QQuickItem* V5HudSurface::installerDans(QQuickWindow& fenetre, QQmlEngine& moteur)
{
    if (m_vue) return m_vue;
    QQmlComponent composant(&moteur, QUrl(QStringLiteral("qrc:/Orvanel/HUD/Panel/Views/V5HudView.qml")));
    QObject* objet = composant.createWithInitialProperties({{QStringLiteral("surface"), QVariant::fromValue(this)}});
    auto* vue = qobject_cast<QQuickItem*>(objet);
    if (!vue) {
        for (const QQmlError& erreur : composant.errors()) qWarning("%s", qPrintable(erreur.toString()));
        delete objet;
        return nullptr;
    }
    vue->setParent(this);
    vue->setParentItem(fenetre.contentItem());
    vue->setSize(fenetre.contentItem()->size());
    QObject::connect(fenetre.contentItem(), &QQuickItem::widthChanged, vue,
                     [vue, contenu = fenetre.contentItem()] { vue->setWidth(contenu->width()); });
    QObject::connect(fenetre.contentItem(), &QQuickItem::heightChanged, vue,
                     [vue, contenu = fenetre.contentItem()] { vue->setHeight(contenu->height()); });
    m_vue = vue;
    return m_vue;
}

double V5HudSurface::largeur() const
{
    const V5HudEtat e = m_valeur.presentation.etat();
    return V5HudView::tailleCourante(e, m_valeur.tailleRepos, m_valeur.tailleDeploye).width() +
           2 * V5HudView::kEvasement;
}

double V5HudSurface::hauteur() const
{
    const V5HudEtat e = m_valeur.presentation.etat();
    return V5HudView::tailleCourante(e, m_valeur.tailleRepos, m_valeur.tailleDeploye).height();
}

double V5HudSurface::rayonBas() const { return V5HudView::rayonBas(m_valeur.presentation.etat()); }

QColor V5HudSurface::lueur() const
{
    if (m_valeur.presentation.etat() == V5HudEtat::repos) return Qt::transparent;
    // The panel is dark whatever the desktop's appearance.
    QColor couleur = V5HudView::teinte(m_valeur.presentation.severite()).resolved(true);
    couleur.setAlphaF(float(couleur.alphaF() * V5HudView::forceDeLaLueur(m_valeur.presentation)));
    return couleur;
}

bool V5HudSurface::reflet() const { return m_valeur.presentation.etat() != V5HudEtat::repos; }

QString V5HudSurface::deplie() const
{
    switch (V5HudView::deplie(m_valeur.presentation.etat(), m_coquilleActive)) {
    case V5DeplieDeLaSurface::aucun: return {};
    case V5DeplieDeLaSurface::alerteDansLaCoquille: return QStringLiteral("alerteDansLaCoquille");
    case V5DeplieDeLaSurface::pileHistorique: return QStringLiteral("pileHistorique");
    case V5DeplieDeLaSurface::panneauDeDepot: return QStringLiteral("panneauDeDepot");
    case V5DeplieDeLaSurface::coquille: return QStringLiteral("coquille");
    }
    return {};
}

QObject* V5HudSurface::actions() const { return m_valeur.actions.data(); }

QObject* V5HudSurface::etatDeVue() const { return m_etat; }

QEasingCurve V5HudSurface::courbeDeLaLargeur()
{
    QEasingCurve courbe(QEasingCurve::BezierSpline);
    courbe.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return courbe;
}

int V5HudSurface::dureeDeLaLargeur() { return int(std::lround(V5HudView::kDureeDeLaLargeur * 1000)); }

QEasingCurve V5HudSurface::courbeDuRessort()
{
    QEasingCurve courbe;
    courbe.setCustomType(&V5HudView::courbeDuRessort);
    return courbe;
}

int V5HudSurface::dureeDuRessort() { return int(std::lround(V5HudView::kDureeDuRessort * 1000)); }

int V5HudSurface::attenteDuDeplie() { return int(std::lround(V5HudView::kAttenteDuDeplie * 1000)); }

int V5HudSurface::fonduDuDeplie() { return int(std::lround(V5HudView::kFonduDuDeplie * 1000)); }

bool V5HudSurface::recevoir(const QList<QUrl>& urls)
{
    return V5HudView::recevoir(urls, [actions = m_valeur.actions](const QList<QUrl>& fichiers) {
        if (actions) actions->surDepot(fichiers);
    });
}

#include "moc_V5HudSurface.cpp"
