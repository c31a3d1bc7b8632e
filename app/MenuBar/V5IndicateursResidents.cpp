#include "V5IndicateursResidents.h"

#include "Defaults/Defaults.h"
#include "Design/V5/V5Icon.h"
#include "Design/V5/V5Type.h"
#include "XPC/AgentConnection.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

using namespace Qt::StringLiterals;

V5IndicateursResidents::V5IndicateursResidents(StatusArea& zone, Defaults& reglages, std::function<bool()> barreSombre,
                                               const Clock& horloge, QObject* parent)
    : QObject(parent), m_zone(zone), m_reglages(reglages), m_barreSombre(std::move(barreSombre)), m_horloge(horloge)
{
    // Coarse: a late tick only delays the waiting dash a little.
    m_veille.setTimerType(Qt::CoarseTimer);
    m_veille.setInterval(kRythme);
    connect(&m_veille, &QTimer::timeout, this, [this] { dessiner(echantillonCourant()); });
}

V5IndicateursResidents::~V5IndicateursResidents() = default;

std::optional<SystemMetrics> V5IndicateursResidents::echantillonCourant() const
{
    return m_agent ? m_agent->metrics() : std::nullopt;
}

std::vector<V5IndicateursResidents::Mesure> V5IndicateursResidents::mesuresAffichees() const
{
    std::vector<Mesure> mesures;
    for (const auto& [mesure, item] : m_items) mesures.push_back(mesure);
    return mesures;
}

void V5IndicateursResidents::appliquer(AgentConnection* agent)
{
    m_agent = agent;
    const std::vector<Mesure> voulues = V5MesuresResidentes::activees(m_reglages);
    const auto voulue = [&](Mesure m) { return std::find(voulues.begin(), voulues.end(), m) != voulues.end(); };
    for (auto it = m_items.begin(); it != m_items.end();) {
        if (voulue(it->first)) {
            ++it;
            continue;
        }
        m_derniers.erase(it->first);  // its held status stays
        it = m_items.erase(it);
    }
    for (Mesure mesure : voulues) {
        if (m_items.count(mesure)) continue;
        // Seeded as the other platform keeps it; tray hosts place items themselves, so nothing reads it.
        const std::string position = V5MesuresResidentes::cleDePosition(mesure);
        if (!m_reglages.contains(position)) m_reglages.setNumber(position, V5MesuresResidentes::positionSemee(mesure));
        std::unique_ptr<StatusItem> item = m_zone.createItem();
        if (item) m_items.emplace(mesure, std::move(item));
    }
    if (m_items.empty()) {
        QObject::disconnect(m_abonnement);
        m_abonnement = {};
        m_veille.stop();
        return;
    }
    if (!m_veille.isActive()) m_veille.start();
    if (!m_abonnement && agent) {
        m_abonnement =
            connect(agent, &AgentConnection::metricsChanged, this, [this] { dessiner(echantillonCourant()); });
    }
    dessiner(echantillonCourant());
}

void V5IndicateursResidents::retirer()
{
    QObject::disconnect(m_abonnement);
    m_abonnement = {};
    m_veille.stop();
    m_tenues.clear();
    m_items.clear();
    m_derniers.clear();
}

void V5IndicateursResidents::dessiner(const std::optional<SystemMetrics>& echantillon)
{
    const Date maintenant = m_horloge.wallNow();
    const bool sombre = m_barreSombre && m_barreSombre();
    for (auto& [mesure, item] : m_items) {
        const auto tenue = m_tenues.find(mesure);
        const std::optional<V5Status> precedente =
            tenue == m_tenues.end() ? std::nullopt : std::optional<V5Status>(tenue->second);
        const V5MesuresResidentes::Affichage a =
            V5MesuresResidentes::affichage(mesure, echantillon, precedente, maintenant);
        if (a.severite == V5Status::unknown)
            m_tenues.erase(mesure);
        else
            m_tenues[mesure] = a.severite;
        const QString signature = a.texte + u'|' + toString(a.severite) + (sombre ? u"|sombre"_s : u"|clair"_s);
        if (m_derniers[mesure] == signature) continue;
        m_derniers[mesure] = signature;
        item->setImage(image(mesure, a.texte, V5MesuresResidentes::couleurDuTexte(a.severite, sombre), sombre, 2));
        // The spoken label has no carrier on a tray item; the tooltip carries the value too.
        item->setToolTip(a.infobulle);
    }
}

QImage V5IndicateursResidents::image(Mesure mesure, const QString& texte, std::optional<std::uint32_t> couleur,
                                     bool barreSombre, double echelle)
{
    QFont glyphe(QString::fromLatin1(V5Symbols::kFamily));
    glyphe.setPixelSize(11);
    glyphe.setWeight(QFont::Medium);
    const QFont valeur = V5Type::hud(V5Type::Hud::pt12, QFont::DemiBold);
    const QString symbole = glyphText(V5MesuresResidentes::icone(mesure));
    const QString affiche = u' ' + texte;
    const double largeur =
        std::ceil(QFontMetricsF(glyphe).horizontalAdvance(symbole) + QFontMetricsF(valeur).horizontalAdvance(affiche)) +
        2;
    constexpr double kHauteur = 22;
    QImage image(QSize(int(std::ceil(largeur * echelle)), int(std::ceil(kHauteur * echelle))),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(echelle);
    image.fill(Qt::transparent);
    const QColor etiquette = barreSombre ? QColor(Qt::white) : QColor(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(etiquette);
    p.setFont(glyphe);
    const QRectF cadre(0, 0, largeur, kHauteur);
    p.drawText(cadre, Qt::AlignLeft | Qt::AlignVCenter, symbole);
    p.setPen(couleur ? QColor::fromRgb(QRgb(*couleur | 0xFF000000u)) : etiquette);
    p.setFont(valeur);
    p.drawText(cadre.adjusted(QFontMetricsF(glyphe).horizontalAdvance(symbole), 0, 0, 0),
               Qt::AlignLeft | Qt::AlignVCenter, affiche);
    return image;
}
