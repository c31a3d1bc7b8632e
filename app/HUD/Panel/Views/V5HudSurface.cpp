/*
 * Feeds the notch's QML view: it holds the last value placed and turns it into sizes, colours,
 * easing curves and maps that QML can read. Control enters through placer, which replaces that
 * value whole and then signals; the getters recompute from it on each call and cache nothing. The
 * portrait draws on two sources, the placed profile and the view state object, so changes in
 * either are funnelled into portraitChanged. Optional values cross into QML as -1 or as a missing
 * key, and dynamic colours are resolved to their dark half first.
 */
#include "V5HudSurface.h"

#include "HUD/Panel/V5ActionsDeLEncoche.h"
#include "HUD/Panel/V5EtiquettesDeLEncoche.h"
#include "HUD/Panel/V5ProfilOrvanel.h"
#include "HUD/Panel/Views/V5BandeauDIdentite.h"
#include "HUD/Panel/Views/V5CarteMac.h"
#include "Design/V5/V5Icon.h"
#include "Design/V5/V5QmlValues.h"
#include "Design/V5/V5Type.h"
#include "Settings/V5FeatureFlag.h"

#include <QMimeDatabase>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <cmath>

V5HudSurface::V5HudSurface(const Defaults& reglages, QObject* parent, const Clock& horloge)
    : QObject(parent), m_reglages(reglages), m_coquilleActive(V5FeatureFlag::coquilleEstActive(reglages)),
      m_etat(new V5EtatDeLaSurface(reglages, this))
{
    // The callback looks the profile up when it runs, not when it is built, so a photo dropped
    // after a new placement goes to the profile placed last.
    m_depotDePhoto = new V5DepotDePhoto(
        *m_etat,
        [this](const std::filesystem::path& fichier, std::function<void(bool)> reponse) {
            if (m_valeur.profil) m_valeur.profil->changerLaPhoto(fichier, std::move(reponse));
        },
        horloge, this);
    // portrait() reads the drop flags held by the view state, so a change there has to be
    // announced as a portrait change too.
    connect(m_etat, &V5EtatDeLaSurface::changed, this, &V5HudSurface::portraitChanged);
}

V5HudSurface::~V5HudSurface() = default;

void V5HudSurface::placer(V5HudSurfaceView valeur)
{
    // Connections are touched only when the profile differs. Connecting again at each placement
    // would stack duplicates, and one renamed profile would then emit portraitChanged several
    // times. The old profile must be disconnected before m_valeur is overwritten, since that
    // member is what still points to it.
    if (m_valeur.profil != valeur.profil) {
        if (m_valeur.profil) disconnect(m_valeur.profil, nullptr, this, nullptr);
        if (valeur.profil) {
            connect(valeur.profil, &V5ProfilOrvanel::nomChanged, this, &V5HudSurface::portraitChanged);
            connect(valeur.profil, &V5ProfilOrvanel::photoChanged, this, &V5HudSurface::portraitChanged);
        }
    }
    m_valeur = std::move(valeur);
    // The flag is read again here, so a changed setting takes effect at the next placement and not
    // before.
    m_coquilleActive = V5FeatureFlag::coquilleEstActive(m_reglages);
    // Both signals leave last: a slot that runs at once already reads the new value and the new
    // flag.
    emit placee();
    emit portraitChanged();
}

// Creates the view once. Later calls return the same item, whatever window or engine they pass;
// after a failure m_vue stays unset, so another call tries again.
QQuickItem* V5HudSurface::installerDans(QQuickWindow& fenetre, QQmlEngine& moteur)
{
    if (m_vue) return m_vue;
    QQmlComponent composant(&moteur, QUrl(QStringLiteral("qrc:/Orvanel/HUD/Panel/Views/V5HudView.qml")));
    // Passing the surface as an initial property sets it before the view's bindings are first
    // evaluated, so they don't start on a null surface.
    QObject* objet = composant.createWithInitialProperties({{QStringLiteral("surface"), QVariant::fromValue(this)}});
    auto* vue = qobject_cast<QQuickItem*>(objet);
    // Null covers two cases: creation failed, or the root object is not a QQuickItem. In the
    // second the object exists and must be deleted; in the first the delete does nothing.
    if (!vue) {
        for (const QQmlError& erreur : composant.errors()) qWarning("%s", qPrintable(erreur.toString()));
        delete objet;
        return nullptr;
    }
    // Two separate parents: the QObject parent owns and deletes the view, while the parent item
    // only decides where it is drawn.
    vue->setParent(this);
    vue->setParentItem(fenetre.contentItem());
    // The current size is copied first because the two connections below report later changes
    // only. The view is their context object, so they end with it.
    vue->setSize(fenetre.contentItem()->size());
    QObject::connect(fenetre.contentItem(), &QQuickItem::widthChanged, vue,
                     [vue, contenu = fenetre.contentItem()] { vue->setWidth(contenu->width()); });
    QObject::connect(fenetre.contentItem(), &QQuickItem::heightChanged, vue,
                     [vue, contenu = fenetre.contentItem()] { vue->setHeight(contenu->height()); });
    m_vue = vue;
    return m_vue;
}

// The flare sticks out on both sides of the body, hence twice kEvasement; it adds nothing to the
// height.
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
    // The strength multiplies the tint's own opacity instead of replacing it: a tint at 0.8 with a
    // strength of 0.5 glows at 0.4.
    couleur.setAlphaF(float(couleur.alphaF() * V5HudView::forceDeLaLueur(m_valeur.presentation)));
    return couleur;
}

bool V5HudSurface::reflet() const { return m_valeur.presentation.etat() != V5HudEtat::repos; }

// The strings are the contract with QML, so renaming one here means renaming it there; an empty
// string means nothing is unfolded.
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

// The first control point sits on the start and the second at (0.58, 1), so the width moves off at
// full pace and slows into its end.
QEasingCurve V5HudSurface::courbeDeLaLargeur()
{
    QEasingCurve courbe(QEasingCurve::BezierSpline);
    courbe.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return courbe;
}

// Constants are in seconds and QML wants whole milliseconds. Rounding matters because a product
// can land just under the integer: 1.005 * 1000 is 1004.999... in a double, which a bare int()
// would cut to 1004.
int V5HudSurface::dureeDeLaLargeur() { return int(std::lround(V5HudView::kDureeDeLaLargeur * 1000)); }

// QEasingCurve takes a plain function pointer here, so the spring's shape cannot depend on this
// object's state.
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

namespace {
QVariantMap enCarte(const V5BandeauDIdentite::Flux& flux)
{
    return {{QStringLiteral("chiffre"), flux.chiffre}, {QStringLiteral("unite"), flux.unite}};
}
}  // namespace

// A negative half width is raised to 0, and ecart is -1 when there is no exact gap. The keys
// descente, montee and libelleDuDebit exist only while a throughput is known; QML reads undefined
// for them otherwise.
QVariantMap V5HudSurface::bandeau() const
{
    const V5BandeauDIdentite::Mesures m = V5BandeauDIdentite::mesures(m_valeur);
    QVariantMap carte{{QStringLiteral("demi"), std::max(m.demi, 0.0)},
                      {QStringLiteral("ecart"), m.ecartExact.value_or(-1)},
                      {QStringLiteral("ecartMinimal"), V5BandeauDIdentite::kCreuxSansEncoche},
                      {QStringLiteral("montreLeNom"), m.montreLeNom},
                      {QStringLiteral("montreLeDebit"), m.montreLeDebit}};
    if (m_valeur.reseau) {
        carte.insert(QStringLiteral("descente"),
                     enCarte(V5BandeauDIdentite::flux(V5DebitReseau::mots(m_valeur.reseau->descente))));
        carte.insert(QStringLiteral("montee"),
                     enCarte(V5BandeauDIdentite::flux(V5DebitReseau::mots(m_valeur.reseau->montee))));
        carte.insert(QStringLiteral("libelleDuDebit"), V5BandeauDIdentite::libelleDuDebit(*m_valeur.reseau));
    }
    return carte;
}

// Works without a profile: the name is then empty and aUnePhoto false, the null test coming before
// the photo is read.
QVariantMap V5HudSurface::portrait() const
{
    using namespace V5BandeauDIdentite;
    const EtatDuPortrait etat = etatDuPortrait(m_etat->depotDePhoto, m_etat->photoRefusee);
    const QString nom = m_valeur.profil ? m_valeur.profil->nom() : QString();
    return {{QStringLiteral("etat"), int(etat)},
            {QStringLiteral("anneau"), anneau(etat)},
            {QStringLiteral("epaisseur"), epaisseurDeLAnneau(etat)},
            {QStringLiteral("aide"), aideDuPortrait(etat)},
            {QStringLiteral("libelle"), libelleDuPortrait(etat, nom)},
            {QStringLiteral("profil"), QStringLiteral("Profil de ") + nom},
            {QStringLiteral("aUnePhoto"), m_valeur.profil && !m_valeur.profil->photo().isNull()}};
}

QObject* V5HudSurface::profil() const { return m_valeur.profil.data(); }

// The meter's values are copied into a QVariantList, which QML can index like an array. A largeur
// of -1 means the card gives no width.
QVariantMap V5HudSurface::carteMac() const
{
    const V5CarteMac::Carte c = V5CarteMac::carte(m_valeur);
    QVariantList metre;
    for (double f : c.metre) metre.append(f);
    return {{QStringLiteral("score"), c.score},
            {QStringLiteral("metre"), metre},
            {QStringLiteral("point"), c.pointDeFraicheur},
            {QStringLiteral("motDuPoint"), c.motDuPoint},
            {QStringLiteral("couleurDuPoint"), V5Color::dyn(0xDD8A13, 0xF3A627).resolved(true)},
            {QStringLiteral("largeur"), c.largeur.value_or(-1)},
            {QStringLiteral("teinte"), V5HudView::teinte(c.niveau).resolved(true)}};
}

// One map per vital, in the order placed. An arc of -1 stands for no arc, which keeps it distinct
// from an arc at 0.
QVariantList V5HudSurface::instruments() const
{
    QVariantList liste;
    for (const V5HudVital& vital : m_valeur.vitaux) {
        const V5CarteMac::Instrument i = V5CarteMac::instrument(vital);
        liste.append(QVariantMap{{QStringLiteral("titre"), i.titre},
                                 {QStringLiteral("valeur"), i.valeur},
                                 {QStringLiteral("unite"), i.unite},
                                 {QStringLiteral("arc"), i.arc.value_or(-1)},
                                 {QStringLiteral("couleurArc"), i.couleurArc.resolved(true)},
                                 {QStringLiteral("teinteDeLIcone"), i.teinteDeLIcone.resolved(true)},
                                 {QStringLiteral("icone"), int(i.icone)},
                                 {QStringLiteral("valeurAccessible"), i.valeurAccessible}});
    }
    return liste;
}

// poseLe crosses as Unix seconds, so a JavaScript Date needs it multiplied by 1000.
QVariantMap V5HudSurface::etagere() const
{
    const V5CarteMac::Etagere e = V5CarteMac::etagere(m_valeur);
    QVariantList tuiles;
    for (const V5FichierPose& f : e.tuiles)
        tuiles.append(QVariantMap{{QStringLiteral("chemin"), f.chemin}, {QStringLiteral("poseLe"), f.poseLe.toUnix()}});
    return {{QStringLiteral("vide"), e.vide},
            {QStringLiteral("tuiles"), tuiles},
            {QStringLiteral("boutonRetirer"), e.boutonRetirer},
            {QStringLiteral("vif"), e.vif}};
}

QString V5HudSurface::etiquetteVoirLApercu()
{
    return V5EtiquettesDeLEncoche::texte(V5EtiquettesDeLEncoche::kVoirLApercu);
}

QString V5HudSurface::etiquetteToutRetirer()
{
    return V5EtiquettesDeLEncoche::texte(V5EtiquettesDeLEncoche::kToutRetirer);
}

bool V5HudSurface::recevoirUnePhoto(const QList<QUrl>& urls, bool aDesDonnees)
{
    return m_depotDePhoto->recevoir(urls, aDesDonnees);
}

// Image data in the drop is enough by itself. Otherwise only the first URL counts, and it must be
// a local file: photo.png followed by notes.txt passes, the reverse order does not.
bool V5HudSurfaceLooks::estUneImageStatique(const QList<QUrl>& urls, bool aDesDonneesImage)
{
    if (aDesDonneesImage) return true;
    if (urls.isEmpty()) return false;
    const QUrl& premier = urls.first();
    if (!premier.isLocalFile()) return false;
    return QMimeDatabase().mimeTypeForFile(premier.toLocalFile()).name().startsWith(QStringLiteral("image/"));
}

// The weight arrives as an int from QML and must be on Qt's own scale, such as 400 for normal or
// 600 for demi-bold.
QFont V5HudSurfaceLooks::police(double points, int poids) const
{
    return v5FontAtPixels(QString::fromLatin1(V5Type::kTextFamily), points, QFont::Weight(poids));
}

// The 1.2 factor undoes that margin: asked for 15, the font gets an em of 18, whose glyphs then
// measure about 15.
QFont V5HudSurfaceLooks::symboles(double points) const
{
    // The icon font's glyphs fill about five sixths of their em.
    return v5FontAtPixels(QString::fromLatin1(V5Symbols::kFamily), points * 1.2, QFont::Normal);
}

QString V5HudSurfaceLooks::symbole(const QString& nom) const { return V5Symbols::text(nom); }

bool V5HudSurfaceLooks::estUneImage(const QList<QUrl>& urls, bool aDesDonneesImage) const
{
    return estUneImageStatique(urls, aDesDonneesImage);
}

// The guard keeps repeated calls with the same value silent. A real change travels through the
// state's changed signal to portraitChanged, by the constructor's connection.
void V5HudSurface::viserLePortrait(bool vise)
{
    if (m_etat->depotDePhoto == vise) return;
    m_etat->depotDePhoto = vise;
    emit m_etat->changed();
}

#include "moc_V5HudSurface.cpp"
