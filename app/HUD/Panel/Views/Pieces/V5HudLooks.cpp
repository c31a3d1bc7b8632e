/*
 * Answers the panel's QML bindings with inks, fonts, sizes and small drawing rules, nearly all of
 * them taken from the shared design and notch helpers so that QML holds no constants of its own.
 * Nothing is stored between calls: a getter works out its value anew. What is added here is mostly
 * the translation of what QML can pass, such as a missing clock or a number that is not finite,
 * into what those helpers accept. The picture check is the one costly path, since it reads and
 * decodes a whole image before giving its URL back.
 */
#include "V5HudLooks.h"

#include "HUD/Panel/Views/Notch/V5BandeDeRepos.h"

#include "V5DefilementDeTexte.h"
#include "HUD/Pieces/V5EncreCoquille.h"
#include "HUD/Panel/Views/Notch/V5HudView.h"
#include "HUD/Pieces/V5PetitesVuesDeLEncoche.h"
#include "Design/V5/V5QmlValues.h"
#include "Design/V5/V5Type.h"

#include "Design/OrvanelControls.h"
#include "Files/FileContents.h"
#include "Paths/ExactLocalPaths.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <cmath>

namespace {
// Works on its own copy of the font. MixedCase draws the text exactly as given, replacing whatever
// capitalisation the face carried.
QFont sansCasse(QFont font)
{
    font.setCapitalization(QFont::MixedCase);
    return font;
}
}  // namespace

QColor V5HudLooks::forte() const { return V5EncreCoquille::dansLEncoche(V5EncreCoquille::forte); }
QColor V5HudLooks::moyenne() const { return V5EncreCoquille::dansLEncoche(V5EncreCoquille::moyenne); }
QColor V5HudLooks::faible() const { return V5EncreCoquille::dansLEncoche(V5EncreCoquille::faible); }
QColor V5HudLooks::muette() const { return V5EncreCoquille::dansLEncoche(V5EncreCoquille::muette); }
QColor V5HudLooks::caseChoisie() const { return V5EncreCoquille::dansLEncoche(V5EncreCoquille::caseChoisie); }
QColor V5HudLooks::releve() const { return V5EncreCoquille::dansLEncoche(V5EncreCoquille::releve); }
QColor V5HudLooks::fondDuDock() const { return V5EncreCoquille::dansLEncoche(V5EncreCoquille::fondDuDock); }
QColor V5HudLooks::releveDoux() const { return V5EncreCoquille::dansLEncoche(V5EncreCoquille::releveDoux); }
QColor V5HudLooks::donnee() const { return V5EncreCoquille::dansLEncoche(V5EncreCoquille::donnee); }
QColor V5HudLooks::travail() const { return V5EncreCoquille::dansLEncoche(V5EncreCoquille::travail); }
QColor V5HudLooks::respiration() const { return V5EncreCoquille::dansLEncoche(V5EncreCoquille::respiration); }

// Blends each channel as pane × a + ground × (1 − a) and leaves the result's alpha at its default
// of 1. Over black the second term is zero, so a white pane at 10 % would come out as an opaque
// grey of 0.1. Use it where a translucent fill would let something other than the panel show
// through, as the menu's window does for its ground.
QColor V5HudLooks::tuileSurPanneau() const
{
    const QColor pane = releveDoux();
    const QColor ground = fondDuPanneau();
    const double a = pane.alphaF();
    return QColor::fromRgbF(float(pane.redF() * a + ground.redF() * (1 - a)),
                            float(pane.greenF() * a + ground.greenF() * (1 - a)),
                            float(pane.blueF() * a + ground.blueF() * (1 - a)));
}

QFont V5HudLooks::enTete() const { return sansCasse(V5Type::label()); }
QFont V5HudLooks::herosValeur() const { return V5Type::metric(V5Type::Metric::page, QFont::DemiBold); }
QFont V5HudLooks::herosUnite() const { return V5Type::hud(V5Type::Hud::pt13, QFont::Medium); }
// Rounded up because a whole number is needed and truncating could fall under the 60 % floor: a
// size of 24 would give 14.4, hence 15.
int V5HudLooks::herosTailleMinimale() const { return int(std::ceil(V5Type::size(V5Type::Metric::page) * 0.6)); }
QFont V5HudLooks::donneeValeur() const { return V5Type::metric(V5Type::Metric::dense, QFont::DemiBold); }
QFont V5HudLooks::donneeUnite() const { return V5Type::hud(V5Type::Hud::pt11, QFont::Medium); }
int V5HudLooks::donneeTailleMinimale() const { return int(std::ceil(V5Type::size(V5Type::Metric::dense) * 0.7)); }
QFont V5HudLooks::legende() const { return V5Type::hud(V5Type::Hud::pt10, QFont::Normal); }
QFont V5HudLooks::texteDeMenu() const { return V5Type::hud(V5Type::Hud::pt12, QFont::Medium); }

double V5HudLooks::ecartDuDefilement() const { return V5DefilementDeTexte::kEcart; }

bool V5HudLooks::defile(bool anime, double largeurDuTexte, double largeur) const
{
    return V5DefilementDeTexte::defile(anime, largeurDuTexte, largeur);
}

double V5HudLooks::dureeDuCycle(double largeurDuTexte) const
{
    return V5DefilementDeTexte::dureeDuCycle(largeurDuTexte);
}

QColor V5HudLooks::materiau() const { return QColor::fromRgbF(0.11f, 0.11f, 0.12f, 0.82f); }

QFont V5HudLooks::symboleDeCommande() const
{
    // The icon font's glyphs fill about five sixths of their em: 12 pixels draw a symbol as tall as 10-point text.
    return v5FontAtPixels(QString::fromLatin1(V5Symbols::kFamily), 12, QFont::Normal);
}

QString V5HudLooks::symbole(const QString& nom) const { return V5Symbols::text(nom); }

int V5HudLooks::intervalleDImage() const { return V5PetitesVues::kIntervalleMs; }

double V5HudLooks::secondes(QObject* horloge) const
{
    // The cast gives null both for no object and for an object of another type, so either case
    // falls back to the system clock.
    const auto* poignee = qobject_cast<OrvanelClockHandle*>(horloge);
    const Clock& clock = poignee ? poignee->clock() : systemClock();
    return clock.wallNow().secondsSinceReference();
}

int V5HudLooks::attenteDuTic(QObject* horloge) const
{
    const auto* poignee = qobject_cast<OrvanelClockHandle*>(horloge);
    const Clock& clock = poignee ? poignee->clock() : systemClock();
    // Read once and used on both sides of the subtraction: a second reading would be slightly
    // later and shorten the wait.
    const Date maintenant = clock.wallNow();
    const double attente =
        V5BandeDeRepos::prochainTic(maintenant).secondsSinceReference() - maintenant.secondsSinceReference();
    // Rounded up so that the timer does not fire just before the tick: 0.2503 s becomes 251 ms,
    // not 250. The floor of 1 keeps a wait of zero or less from giving a timer that fires on every
    // turn of the event loop.
    return std::max(1, static_cast<int>(std::ceil(attente * 1000)));
}

double V5HudLooks::opaciteDuPoint(int indice, double t, bool anime) const
{
    return V5PetitesVues::opaciteDuPoint(indice, t, anime);
}

double V5HudLooks::hauteurDeBarre(int indice, double h, double t, bool anime) const
{
    // A level that is NaN or infinite counts as silence, so it cannot reach the drawing as a
    // height.
    return V5PetitesVues::hauteurDeBarre(indice, std::isfinite(h) ? h : 0, t, anime);
}

int V5HudLooks::colonnesDeFiche(int colonnes) const { return V5PetitesVues::colonnesDeFiche(colonnes); }

QString V5HudLooks::libelleDeChamp(const QString& etiquette, const QString& valeur, const QString& precision) const
{
    return V5ChampDeDetail{.etiquette = etiquette, .valeur = valeur, .precision = precision}.libelle();
}

QFont V5HudLooks::etiquetteDeChamp() const
{
    QFont font = V5Type::hud(V5Type::Hud::pt10, QFont::DemiBold);
    font.setCapitalization(QFont::AllUppercase);
    // Absolute spacing is added in pixels between letters, so it does not grow with the font size
    // as a percentage would.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    return font;
}

QFont V5HudLooks::valeurDeChamp() const { return V5Type::bodyStrong(); }

double V5HudLooks::opaciteDesActions(bool survolee) const { return V5PetitesVues::opaciteDesActions(survolee); }

QColor V5HudLooks::teinteDAction(bool destructeur) const
{
    return V5EncreCoquille::dansLEncoche(V5PetitesVues::teinteDAction(destructeur));
}

double V5HudLooks::margeHorizontale(double dessin) const { return V5PetitesVues::margeHorizontale(dessin); }

double V5HudLooks::margeVerticale(double dessin, double verticale) const
{
    // QML has no optional to pass, so NaN or an infinity stands for "not given". Zero is finite
    // and therefore stays a margin that was asked for.
    return V5PetitesVues::margeVerticale(dessin, std::isfinite(verticale) ? std::optional(verticale) : std::nullopt);
}

QFont V5HudLooks::motDuVide() const { return V5Type::hud(V5Type::Hud::pt19, QFont::DemiBold); }
QFont V5HudLooks::precisionDuVide() const { return V5Type::hud(V5Type::Hud::pt13, QFont::Medium); }
QFont V5HudLooks::titreDeGeste() const { return V5Type::hud(V5Type::Hud::pt11, QFont::DemiBold); }

QColor V5HudLooks::encreDeGeste(bool secondaire, bool aTeinte) const
{
    return V5EncreCoquille::dansLEncoche(V5PetitesVues::encreDeGeste(secondaire, aTeinte));
}

QColor V5HudLooks::teinteDeTemperature(double degres) const { return V5TeinteDeTemperature::teinte(degres); }

QString V5HudLooks::enClair(double secondes) const { return V5HudSurfaceView::enClair(secondes); }

QUrl V5HudLooks::imageLisible(const QUrl& url) const { return verifierImage(url); }

// Local files go through a memory buffer and resources through their path, then both meet in one
// image reader. Any step that fails returns an empty URL, which callers must take as "show
// nothing". Each call repeats the read and the decode, as no result is cached.
QUrl V5HudLooks::verifierImage(const QUrl& url)
{
    // The program's own resources and local files only: a remote address is never fetched. A local file is read
    // here, on the main thread, through the bounded reader: a FIFO, a device or a giant gives no picture at once;
    // and only under a name whose text gives back its bytes, which the player then opens.
    constexpr std::size_t kImageMaximale = std::size_t(64) << 20;
    // Declared before the reader, which keeps a plain pointer to it: locals are destroyed in
    // reverse order, so the buffer outlives its user.
    QBuffer tampon;
    QString chemin;
    if (url.isLocalFile()) {
        if (!ExactLocalPaths::textOfUrl(url)) return {};
        const std::optional<std::string> octets = smallFileBytes(*ExactLocalPaths::ofUrl(url), kImageMaximale);
        if (!octets) return {};
        tampon.setData(QByteArray::fromStdString(*octets));
        tampon.open(QIODevice::ReadOnly);
    } else if (url.scheme() == QLatin1String("qrc")) {
        // Turns a resource URL into the path form Qt's file classes take: qrc:/a/b.png becomes
        // :/a/b.png.
        chemin = QLatin1Char(':') + url.path();
        if (chemin.isEmpty() || !QFile::exists(chemin)) return {};
    } else {
        return {};
    }

    QImageReader lecteur;
    // Only the local branch opens the buffer, so its being open tells which source was chosen. An
    // empty file still opens it and is then refused by canRead().
    if (tampon.isOpen())
        lecteur.setDevice(&tampon);
    else
        lecteur.setFileName(chemin);
    // The bytes decide the format, not the extension, so a picture with a misleading name is still
    // recognised.
    lecteur.setDecideFormatFromContent(true);
    if (!lecteur.canRead()) return {};
    // The declared size, against the reader's own limit (which the movie player also keeps): a small file that
    // claims a huge picture is turned away before any pixel is allocated.
    const QSize taille = lecteur.size();
    // A format that does not announce its size is refused too, because the limit below could not
    // be checked.
    if (!taille.isValid() || taille.isEmpty()) return {};
    // Four bytes per pixel, counted in doubles: 50000 × 50000 × 4 is ten billion, which would
    // overflow an int.
    const double octets = double(taille.width()) * double(taille.height()) * 4.0;
    const int limite = QImageReader::allocationLimit();
    // The limit is in megabytes, and 0 means none. With a limit of 256, 8192 × 8192 pixels make
    // exactly 256 MiB and pass; one more column is refused.
    if (limite > 0 && octets > double(limite) * 1024.0 * 1024.0) return {};
    // A readable header does not prove the pixels are whole, so the first frame is really decoded,
    // then dropped.
    if (lecteur.read().isNull()) return {};
    return url;
}

#include "moc_V5HudLooks.cpp"
