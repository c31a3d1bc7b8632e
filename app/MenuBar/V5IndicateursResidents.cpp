/*
 * Keeps one tray item per switched-on measure and paints the measure's value into its picture.
 * appliquer matches m_items to the settings; dessiner then runs from there, from the agent's
 * signal and from the timer, and gives each changed item a closure that calls image for the size
 * and panel the host reports. The two side maps live differently: m_derniers loses its entry with
 * the item, while m_tenues keeps a status through a switch-off, until the status becomes unknown
 * or retirer clears everything.
 */
#include "V5IndicateursResidents.h"

#include "Defaults/Defaults.h"
#include "Design/V5/V5Icon.h"
#include "Design/V5/V5Type.h"
#include "XPC/AgentConnection.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include <cmath>

using namespace Qt::StringLiterals;

V5IndicateursResidents::V5IndicateursResidents(StatusArea& zone, Defaults& reglages, std::function<bool()> barreSombre,
                                               const Clock& horloge, QObject* parent)
    : QObject(parent), m_zone(zone), m_reglages(reglages), m_barreSombre(std::move(barreSombre)), m_horloge(horloge)
{
    // Coarse: a late tick only delays the waiting dash a little.
    m_veille.setTimerType(Qt::CoarseTimer);
    m_veille.setInterval(kRythme);
    // Redraws even without a new sample: affichage also receives the current time, so the same
    // sample can give a different text later.
    connect(&m_veille, &QTimer::timeout, this, [this] { dessiner(echantillonCourant()); });
}

V5IndicateursResidents::~V5IndicateursResidents() = default;

std::optional<SystemMetrics> V5IndicateursResidents::echantillonCourant() const
{
    // m_agent is a QPointer: once the agent is destroyed this yields no sample instead of reading
    // a dead object.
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
    // erase returns the next element, so the iterator is advanced by hand only when the item is
    // kept.
    for (auto it = m_items.begin(); it != m_items.end();) {
        if (voulue(it->first)) {
            ++it;
            continue;
        }
        // Without this, an item made again later with the same text and status would match its old
        // signature and never receive a drawing.
        m_derniers.erase(it->first);  // its held status stays
        it = m_items.erase(it);
    }
    for (Mesure mesure : voulues) {
        if (m_items.count(mesure)) continue;
        // Seeded as the other platform keeps it; tray hosts place items themselves, so nothing reads it.
        const std::string position = V5MesuresResidentes::cleDePosition(mesure);
        // Written only when the key is missing, so a stored position is never overwritten.
        if (!m_reglages.contains(position)) m_reglages.setNumber(position, V5MesuresResidentes::positionSemee(mesure));
        std::unique_ptr<StatusItem> item = m_zone.createItem();
        // When no item could be made, the measure stays out of m_items and the next call tries
        // again.
        if (item) m_items.emplace(mesure, std::move(item));
    }
    if (m_items.empty()) {
        QObject::disconnect(m_abonnement);
        // Emptying the handle lets a later call, with measures switched on again, subscribe anew.
        m_abonnement = {};
        m_veille.stop();
        return;
    }
    // Starting a running QTimer would restart its interval, so repeated calls leave it alone.
    if (!m_veille.isActive()) m_veille.start();
    // Subscribing only while the handle is empty keeps repeated calls from drawing several times
    // per sample.
    if (!m_abonnement && agent) {
        m_abonnement =
            connect(agent, &AgentConnection::metricsChanged, this, [this] { dessiner(echantillonCourant()); });
    }
    // Gives new items their picture at once instead of at the next sample or tick.
    dessiner(echantillonCourant());
}

void V5IndicateursResidents::retirer()
{
    QObject::disconnect(m_abonnement);
    m_abonnement = {};
    m_veille.stop();
    // Unlike a switch-off in appliquer, this also forgets the held statuses, so the next start
    // judges without a previous one.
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
        // An unknown status is not held: the next real reading is judged as if it were the first.
        if (a.severite == V5Status::unknown)
            m_tenues.erase(mesure);
        else
            m_tenues[mesure] = a.severite;
        // The closure below does not use the desktop's shade; having it in the signature only
        // makes a change of appearance hand the item a fresh drawing.
        const QString signature = a.texte + u'|' + toString(a.severite) + (sombre ? u"|sombre"_s : u"|clair"_s);
        // The spoken label has no carrier on a tray item; the tooltip carries the value and its unit, and follows
        // on its own when the same dash changes its reason (waiting, then no sensor at all).
        item->setToolTip(a.infobulle);
        // For a new item operator[] creates an empty string, which no signature equals since each
        // contains separators, so the first pass always draws.
        if (m_derniers[mesure] == signature) continue;
        m_derniers[mesure] = signature;
        const QString valeur = V5MesuresResidentes::valeurCourte(mesure, a);
        // The host may call this long after the pass, for another size or panel, so it captures
        // values only and nothing of this object.
        item->setDrawing([mesure, valeur, severite = a.severite](int cote, std::optional<bool> panneau) {
            // A panel of unknown shade gets the badge, drawn for the dark ground it brings.
            return image(mesure, valeur, V5MesuresResidentes::couleurDuTexte(severite, panneau.value_or(true)), panneau,
                         cote);
        });
    }
}

void V5IndicateursResidents::ecrireAuPlusGrand(QPainter& p, const QRectF& dans, const QString& texte, QFont police,
                                               int plafond)
{
    // Tries sizes from plafond down, one pixel at a time. Six is the floor and is not measured: a
    // text too wide even at 6 is drawn anyway and overflows the box.
    int taille = std::max(6, plafond);
    for (; taille > 6; --taille) {
        police.setPixelSize(taille);
        const QFontMetricsF mesure(police);
        if (mesure.horizontalAdvance(texte) <= dans.width() && mesure.capHeight() <= dans.height()) break;
    }
    police.setPixelSize(taille);
    const QFontMetricsF mesure(police);
    // Centred on the digits' height, not the line's: the figures sit in the middle of the square.
    const double x = dans.left() + (dans.width() - mesure.horizontalAdvance(texte)) / 2;
    // y is the baseline. In a box from 1 to 21 with a cap height of 10 it is 1 + (20 + 10) / 2 =
    // 16, so the digits span 6 to 16 with 5 pixels free on both sides.
    const double y = dans.top() + (dans.height() + mesure.capHeight()) / 2;
    p.setFont(police);
    p.drawText(QPointF(x, y), texte);
}

void V5IndicateursResidents::poserLeBadge(QPainter& p, int cote)
{
    // A side of 20 gives a radius of 4; under 10 the minimum of 2 applies.
    const double rayon = std::max(2.0, cote * 0.2);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255, 150), 1));
    p.setBrush(QColor::fromRgb(QRgb(kFondDuBadge | 0xFF000000u)));
    p.drawRoundedRect(QRectF(0.5, 0.5, cote - 1, cote - 1), rayon, rayon);
    p.restore();
}

QImage V5IndicateursResidents::image(Mesure mesure, const QString& valeur, std::optional<std::uint32_t> couleur,
                                     std::optional<bool> panneauSombre, int cote)
{
    QImage image(QSize(cote, cote), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it must be cleared before painting.
    image.fill(Qt::transparent);
    const QColor encre = panneauSombre.value_or(true) ? QColor(Qt::white) : QColor(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::Antialiasing);
    if (!panneauSombre) {
        poserLeBadge(p, cote);
    } else {
        // A faint rim: side by side, each square's value reads alone.
        QColor trait = encre;
        trait.setAlpha(90);
        p.setPen(QPen(trait, 1));
        p.setBrush(Qt::NoBrush);
        const double rayon = std::max(2.0, cote * 0.2);
        p.drawRoundedRect(QRectF(0.5, 0.5, cote - 1, cote - 1), rayon, rayon);
    }
    const QFont chiffres = V5Type::hud(V5Type::Hud::pt12, QFont::Bold);
    QRectF zoneDeLaValeur(1, 1, cote - 2, cote - 2);
    // At 32 the glyph gets the top 16 pixels, at a pixel size of 14, and the value a box 28 wide
    // and 14 high starting at y = 16. At 22 there is no glyph and the value has a 20 by 20 box.
    if (cote >= 32) {
        const double haut = std::round(cote * 0.5);
        QFont glyphe(QString::fromLatin1(V5Symbols::kFamily));
        glyphe.setPixelSize(int(haut) - 2);
        p.setPen(encre);
        p.setFont(glyphe);
        p.drawText(QRectF(0, 1, cote, haut), Qt::AlignCenter, glyphText(V5MesuresResidentes::icone(mesure)));
        zoneDeLaValeur = QRectF(2, haut, cote - 4, cote - haut - 2);
    }
    p.setPen(couleur ? QColor::fromRgb(QRgb(*couleur | 0xFF000000u)) : encre);
    ecrireAuPlusGrand(p, zoneDeLaValeur, valeur, chiffres, int(zoneDeLaValeur.height()));
    return image;
}
