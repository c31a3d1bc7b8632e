#include "MenuBarManager.h"

#include "Design/ProductCommands.h"
#include "Design/V5/V5Type.h"
#include "XPC/AgentConnection.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <iterator>

using namespace Qt::StringLiterals;

QPoint placerLePopover(const QRect& item, const QPoint& pointeur, const QRect& ecran, const QRect& disponible,
                       const QSize& taille)
{
    const QRect repere = item.isValid() && !item.isEmpty() ? item : QRect(pointeur, QSize(1, 1));
    const QPoint centre(repere.x() + repere.width() / 2, repere.y() + repere.height() / 2);
    // The panel's edge: the one whose reserved band holds the item, else the nearest, a top or bottom one unless
    // the item lies clear of both (a corner belongs to the top or bottom panel, the common kind).
    enum Bord { haut, bas, gauche, droite };
    Bord bord = haut;
    if (repere.bottom() < disponible.top()) {
        bord = haut;
    } else if (repere.top() > disponible.bottom()) {
        bord = bas;
    } else if (repere.right() < disponible.left()) {
        bord = gauche;
    } else if (repere.left() > disponible.right()) {
        bord = droite;
    } else {
        const int versLeHaut = centre.y() - ecran.top(), versLeBas = ecran.bottom() - centre.y();
        const int versLaGauche = centre.x() - ecran.left(), versLaDroite = ecran.right() - centre.x();
        const int vertical = std::min(versLeHaut, versLeBas), horizontal = std::min(versLaGauche, versLaDroite);
        if (horizontal < vertical && vertical > repere.height())
            bord = versLaGauche <= versLaDroite ? gauche : droite;
        else
            bord = versLeHaut <= versLeBas ? haut : bas;
    }
    // Room on each side of the item, inside the available area.
    const int dessous = disponible.bottom() - repere.bottom(), dessus = repere.top() - disponible.top();
    const int aDroite = disponible.right() - repere.right(), aGauche = repere.left() - disponible.left();
    int x = centre.x() - taille.width() / 2;
    int y = centre.y() - taille.height() / 2;
    const auto sous = [&] { y = repere.bottom() + 1; };
    const auto sur = [&] { y = repere.top() - taille.height(); };
    const auto aDroiteDe = [&] { x = repere.right() + 1; };
    const auto aGaucheDe = [&] { x = repere.left() - taille.width(); };
    switch (bord) {
    case haut: dessous >= taille.height() || dessous >= dessus ? sous() : sur(); break;
    case bas: dessus >= taille.height() || dessus >= dessous ? sur() : sous(); break;
    case gauche: aDroite >= taille.width() || aDroite >= aGauche ? aDroiteDe() : aGaucheDe(); break;
    case droite: aGauche >= taille.width() || aGauche >= aDroite ? aGaucheDe() : aDroiteDe(); break;
    }
    x = std::clamp(x, disponible.left(), std::max(disponible.left(), disponible.right() + 1 - taille.width()));
    y = std::clamp(y, disponible.top(), std::max(disponible.top(), disponible.bottom() + 1 - taille.height()));
    return {x, y};
}

MenuBarManager::MenuBarManager(Environnement e, QObject* parent)
    : QObject(parent), m_zone(*e.zone), m_reglages(*e.reglages), m_popover(e.popover),
      m_sombre(e.sombre ? e.sombre : [] { return false; }), m_horloge(e.horloge ? *e.horloge : systemClock()),
      m_pause(e.pause ? e.pause : [] { return QRandomGenerator::global()->bounded(8.0) + 11.0; }),
      m_quitter(e.quitter ? e.quitter
                          : [] {
                                QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                                          Qt::QueuedConnection);
                            }),
      m_gif(e.gif),
      m_cheminImmobile(e.chouetteImmobile),
      m_consommateurs(e.consommateurs ? std::move(e.consommateurs) : std::make_unique<V5ConsommateursDuPopover>()),
      m_residents(m_zone, m_reglages, m_sombre, m_horloge), m_verdict(e.verdict),
      m_surApparition(std::move(e.surApparition))
{
    if (m_popover) m_popover->surFermeture = [this] { popoverDidClose(); };
    if (m_verdict) {
        m_dernierVerdict = m_verdict->verdict();
        connect(m_verdict, &V5VerdictPartage::verdictChanged, this, [this] {
            if (m_verdict) update(m_verdict->verdict());
        });
    }
}

MenuBarManager::~MenuBarManager()
{
    if (m_popover) m_popover->surFermeture = nullptr;
}

void MenuBarManager::setup(AgentConnection& connection)
{
    m_agent = &connection;
    if (m_item) {
        if (V5RangementDeLaBarre::estActif(m_reglages))
            m_rangement.installer();
        else
            m_rangement.retirer();
        m_residents.appliquer(&connection);
        return;
    }
    installerLItem();
    if (!m_item) attendreUnHote();
}

void MenuBarManager::installerLItem()
{
    if (!m_agent) return;
    std::unique_ptr<StatusItem> item = m_zone.createItem();
    if (!item) return;  // no tray host: nothing shows until one comes
    // The watch may be what calls here: it goes once its call has returned.
    if (m_attenteDHote) m_attenteDHote.release()->deleteLater();
    m_item = std::move(item);
    m_item->onActivated = [this](std::optional<QPoint> ou) { togglePopover(ou); };
    // Once the window is closed, the application lives on for its item: the item's menu ends it.
    m_item->setMenu({{ProductCommands::quitTitle(), [this] { m_quitter(); }}});
    m_texte = u" —"_s;
    if (V5RangementDeLaBarre::estActif(m_reglages))
        m_rangement.installer();
    else
        m_rangement.retirer();
    m_residents.appliquer(m_agent);
    if (m_popover)
        m_popover->preparer(m_agent, m_verdict, *m_consommateurs, [moi = QPointer<MenuBarManager>(this)] {
            if (moi && moi->m_popover) moi->m_popover->fermer();
        });
    m_images = lireLesImages(m_gif);
    ++m_lectures;
    m_imageCourante = 0;
    m_bande.clear();
    m_clefDeLaBande.clear();
    update(m_verdict ? m_verdict->verdict() : m_dernierVerdict);
    if (m_images.images.size() > 1) programmerUnClinDoeil();
}

void MenuBarManager::attendreUnHote()
{
    if (m_attenteDHote) return;
    m_attenteDHote = m_zone.guetterUnHote([moi = QPointer<MenuBarManager>(this)] {
        if (!moi || moi->m_item || !moi->m_agent) return;
        moi->installerLItem();
        if (moi && moi->m_item && moi->m_surApparition) moi->m_surApparition();
    });
}

void MenuBarManager::teardown()
{
    m_attenteDHote.reset();  // switched off: a host that comes later gets nothing
    ++m_jeton;
    m_clinEnAttente = false;
    m_rangement.retirer();
    m_residents.retirer();
    m_item.reset();
    if (m_popover && m_popover->estOuvert()) m_popover->fermer();
}

void MenuBarManager::update(const V5VerdictDuScore& verdict)
{
    m_dernierVerdict = verdict;
    if (!m_item) return;
    const std::optional<std::int64_t> note = verdict.note();
    m_texte = note ? u" "_s + QString::number(*note) : u" —"_s;
    appliquerLImage();
}

QColor MenuBarManager::couleurDuScore(bool panneauSombre) const
{
    if (!m_dernierVerdict.score) return panneauSombre ? QColor(Qt::white) : QColor(Qt::black);
    // The window's colour of its status, in the variant that reads on that panel.
    return m_dernierVerdict.couleur().resolved(panneauSombre);
}

void MenuBarManager::togglePopover(std::optional<QPoint> ou)
{
    if (!m_item || !m_popover) return;
    if (m_popover->estOuvert()) {
        m_popover->fermer();
        return;
    }
    m_consommateurs->demarrer();
    // Where the host says it was clicked, else where it shows the item.
    m_popover->ouvrir(ou ? QRect(*ou, QSize(1, 1)) : m_item->geometry());
}

void MenuBarManager::popoverDidClose() { m_consommateurs->arreter(); }

void MenuBarManager::appliquerLImage()
{
    if (!m_item) return;
    // The panel's own darkness where the desktop tells it, else the desktop's choice.
    const bool sombre = m_item->panelIsDark().value_or(m_sombre());
    m_couleur = sombre ? QColor(Qt::white) : QColor(Qt::black);
    const QString clef =
        m_texte + u'|' + QString::number(int(m_dernierVerdict.statut)) + u'|' + (sombre ? u"clair"_s : u"sombre"_s);
    if (clef != m_clefDeLaBande) {
        m_clefDeLaBande = clef;
        m_bande.clear();
    }
    const int image = m_imageCourante;
    m_item->setDrawing([this, image, sombre](int cote, std::optional<bool> panneau) {
        // A host that gives no colours (a StatusNotifierItem host) may put the item on any panel: a badge of its own
        // reads on all of them.
        if (!panneau) return dessiner(chouettePour(image, Qt::white), m_texte, couleurDuScore(true), cote, true);
        const bool fonce = *panneau;
        const QColor encre = fonce ? QColor(Qt::white) : QColor(Qt::black);
        if (fonce != sombre) return dessiner(chouettePour(image, encre), m_texte, couleurDuScore(fonce), cote);
        auto trouvee = m_bande.find({image, cote});
        if (trouvee == m_bande.end())
            trouvee = m_bande
                          .emplace(std::pair(image, cote),
                                   dessiner(chouettePour(image, encre), m_texte, couleurDuScore(fonce), cote))
                          .first;
        return trouvee->second;
    });
    // Hosts that draw items as squares leave no room for the whole text: the tooltip carries the score too, and
    // the window's verdict on it.
    QString bulle = u"Orvanel — "_s + m_texte.trimmed();
    if (m_dernierVerdict.score && !m_dernierVerdict.titre.isEmpty()) bulle += u" · "_s + m_dernierVerdict.titre;
    m_item->setToolTip(bulle);
}

QImage MenuBarManager::chouettePour(int image, const QColor& encre) const
{
    return m_images.images.empty() ? chouetteImmobile(encre) : m_images.images[std::size_t(image)];
}

void MenuBarManager::apres(double secondes, void (MenuBarManager::*etape)())
{
    const std::uint64_t jeton = ++m_jeton;
    const auto ms = std::chrono::milliseconds(std::llround(secondes * 1000));
    m_horloge.callAfter(ms, this, [this, jeton, etape] {
        if (jeton == m_jeton) (this->*etape)();
    });
}

void MenuBarManager::programmerUnClinDoeil()
{
    m_clinEnAttente = true;
    apres(std::clamp(m_pause(), 11.0, 19.0), &MenuBarManager::jouerLaSalve);
}

void MenuBarManager::jouerLaSalve()
{
    m_clinEnAttente = false;
    if (m_images.images.empty()) return;
    m_imageCourante = (m_imageCourante + 1) % int(m_images.images.size());
    appliquerLImage();
    if (m_imageCourante == 0) {
        programmerUnClinDoeil();
        return;
    }
    const std::size_t i = std::size_t(m_imageCourante);
    apres(i < m_images.delais.size() ? m_images.delais[i] : 0.1, &MenuBarManager::jouerLaSalve);
}

namespace {

// Each image's delay as the file writes it, in hundredths of a second, or none without a graphic control extension.
// The reader cannot tell a missing delay (it repeats the previous one), so the blocks are walked here. Empty when
// the file is not a GIF it can walk.
std::vector<std::optional<int>> delaisEcrits(const QByteArray& gif)
{
    std::vector<std::optional<int>> delais;
    const auto octet = [&](qsizetype i) { return i < gif.size() ? int(std::uint8_t(gif[i])) : -1; };
    if (!gif.startsWith("GIF") || gif.size() < 13) return {};
    qsizetype i = 13;
    if (octet(10) & 0x80) i += 3 * (1 << ((octet(10) & 0x07) + 1));
    const auto sauterLesSousBlocs = [&] {
        while (i < gif.size()) {
            const int taille = octet(i++);
            if (taille <= 0) return;
            i += taille;
        }
    };
    std::optional<int> enAttente;
    while (i < gif.size()) {
        const int bloc = octet(i++);
        if (bloc == 0x3B) break;
        if (bloc == 0x21) {
            const int etiquette = octet(i++);
            if (etiquette == 0xF9 && octet(i) >= 4) enAttente = octet(i + 2) | (octet(i + 3) << 8);
            sauterLesSousBlocs();
        } else if (bloc == 0x2C) {
            const int drapeaux = octet(i + 8);
            i += 9;
            if (drapeaux & 0x80) i += 3 * (1 << ((drapeaux & 0x07) + 1));
            ++i;  // the code size
            sauterLesSousBlocs();
            delais.push_back(enAttente);
            enAttente.reset();
        } else {
            return {};
        }
    }
    return delais;
}

}  // namespace

MenuBarManager::Images MenuBarManager::lireLesImages(const QString& chemin)
{
    Images lues;
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly)) return lues;
    const QByteArray octets = fichier.readAll();
    const std::vector<std::optional<int>> ecrits = delaisEcrits(octets);
    QBuffer tampon;
    tampon.setData(octets);
    tampon.open(QIODevice::ReadOnly);
    QImageReader lecteur(&tampon, "gif");
    // Read in order: the GIF reader cannot jump to a frame. A bounded loop, whatever the file claims.
    for (std::size_t i = 0; i < 1000 && lecteur.canRead(); ++i) {
        const QImage image = lecteur.read();
        const int delaiLu = lecteur.nextImageDelay();
        if (image.isNull()) continue;  // skipped with its delay
        std::optional<double> delai;
        if (i < ecrits.size()) {
            if (ecrits[i]) delai = *ecrits[i] / 100.0;
        } else if (delaiLu > 0) {
            delai = delaiLu / 1000.0;
        }
        // 22 points, drawn sharp on a doubled tray.
        QImage cadre = image.scaled(44, 44, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        cadre.setDevicePixelRatio(2);
        lues.images.push_back(cadre);
        lues.delais.push_back(delai ? std::max(*delai, 0.05) : 0.1);
    }
    return lues;
}

QImage MenuBarManager::chouetteImmobile(const QColor& encre) const
{
    QImage immobile = QImage(m_cheminImmobile).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (immobile.isNull()) {
        immobile = QImage(44, 44, QImage::Format_ARGB32_Premultiplied);
        immobile.fill(Qt::transparent);
        return immobile;
    }
    // One ink, tinted like a symbol: the score's colour.
    QPainter p(&immobile);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(immobile.rect(), encre);
    return immobile;
}

QImage MenuBarManager::dessiner(const QImage& chouette, const QString& texte, const QColor& encre, int cote, bool badge)
{
    QImage image(QSize(cote, cote), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::Antialiasing);
    if (badge) V5IndicateursResidents::poserLeBadge(p, cote);
    const QString coupe = texte.trimmed();
    const bool sansNote = coupe.isEmpty() || coupe == u"—"_s;
    const QFont chiffres = V5Type::hud(V5Type::Hud::pt13, QFont::Bold);
    p.setPen(encre);
    if (cote >= 32) {
        const double haut = std::round(cote * 0.55);
        p.drawImage(QRectF((cote - haut) / 2, 0, haut, haut), chouette);
        V5IndicateursResidents::ecrireAuPlusGrand(p, QRectF(1, haut, cote - 2, cote - haut - 1), coupe, chiffres,
                                                  int(cote - haut - 1));
    } else if (sansNote) {
        p.drawImage(QRectF(1, 1, cote - 2, cote - 2), chouette);
    } else {
        V5IndicateursResidents::ecrireAuPlusGrand(p, QRectF(1, 1, cote - 2, cote - 2), coupe, chiffres, cote - 2);
    }
    return image;
}
