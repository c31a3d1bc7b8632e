#include "V5ProfilOrvanel.h"

#include "Defaults/Defaults.h"
#include "Files/FileContents.h"
#include "System/MacIdentityCard.h"
#include "Paths/ProductPaths.h"
#include "System/UserAccounts.h"
#include "System/V5Profile.h"

#include <QBuffer>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QDir>
#include <QImageReader>
#include <QPainter>
#include <QPointer>
#include <QTextBoundaryFinder>

#include <system_error>

#include <unistd.h>

namespace {

constexpr int kAttenteDuBus = 2000;  // ms

// The image of a regular file (followed through links), with #24's allocation limit and orientation; null for
// anything else. A FIFO or a device is never opened.
// Through the bounded reader: a FIFO or a giant dropped as a photo gives no picture and never blocks.
QImage lireUneImage(const std::filesystem::path& fichier)
{
    constexpr std::size_t kPhotoMaximale = std::size_t(64) << 20;
    const std::optional<std::string> octets = smallFileBytes(fichier, kPhotoMaximale);
    if (!octets) return {};
    QByteArray donnees = QByteArray::fromStdString(*octets);
    QBuffer tampon(&donnees);
    tampon.open(QIODevice::ReadOnly);
    QImageReader lecteur(&tampon);
    lecteur.setAutoTransform(true);
    return lecteur.read();  // null when not an image, or over the allocation limit
}

std::optional<QByteArray> enPng(const QImage& image)
{
    QByteArray octets;
    QBuffer tampon(&octets);
    if (image.isNull() || !tampon.open(QIODevice::WriteOnly) || !image.save(&tampon, "PNG") || octets.isEmpty())
        return std::nullopt;
    return octets;
}

// Crops, encodes and stores the portrait; the square shown, or null when any step failed (the previous file then
// stays whole).
QImage enregistrer(const QImage& source, const std::filesystem::path& dossier)
{
    const QImage carre = V5ProfilOrvanel::recadrerAuCarre(source, V5ProfilOrvanel::kCote);
    const auto png = enPng(carre);
    if (!png) return {};
    if (!ProductPaths::ensurePrivateFolder(dossier)) return {};
    if (!V5Profile::writeAtomically(dossier / V5ProfilOrvanel::kFichier, *png)) return {};
    return carre;
}

}  // namespace

V5ProfilOrvanel::V5ProfilOrvanel(Defaults& defaults, std::filesystem::path dossier, Compte compte, QObject* parent)
    : QObject(parent), m_defaults(defaults), m_dossier(std::move(dossier)), m_compte(std::move(compte))
{
    m_fichiers.setMaxThreadCount(1);
    m_nom = QString::fromStdString(m_defaults.stringValue(kCleNom).value_or(std::string()));
    const bool aAmorcer = !m_defaults.boolValue(kCleAmorce).value_or(false);
    // The flag goes first, so that seeding runs once per account even when it finds nothing or fails.
    if (aAmorcer) m_defaults.setBool(kCleAmorce, true);
    const bool nomVide = m_nom.isEmpty();

    QPointer<V5ProfilOrvanel> moi(this);
    const std::filesystem::path portrait = fichier();
    m_fichiers.start([this, moi, portrait, aAmorcer, nomVide, nomComplet = m_compte.nomComplet,
                      nomDeConnexion = m_compte.nomDeConnexion] {
        const QImage image = lireUneImage(portrait);
        std::optional<QString> nomPropose;
        if (aAmorcer && nomVide) {
            if (nomComplet) nomPropose = nomComplet();
            if ((!nomPropose || nomPropose->trimmed().isEmpty()) && nomDeConnexion) nomPropose = nomDeConnexion();
        }
        QMetaObject::invokeMethod(
            this,
            [moi, image, nomPropose, aAmorcer] {
                if (!moi) return;
                if (!image.isNull() && moi->m_photo.isNull()) {
                    moi->m_photo = image;
                    emit moi->photoChanged();
                }
                if (nomPropose && moi->m_nom.isEmpty()) moi->changerLeNom(*nomPropose);
                if (aAmorcer && moi->m_photo.isNull())
                    moi->demanderLaPhotoDuCompte();
                else
                    moi->terminer();
            },
            Qt::QueuedConnection);
    });
}

V5ProfilOrvanel::~V5ProfilOrvanel()
{
    // Results posted by the worker go with this object's events.
    m_fichiers.waitForDone();
}

V5ProfilOrvanel& V5ProfilOrvanel::partage()
{
    // Never destroyed, like the settings it reads.
    static V5ProfilOrvanel* const instance = [] {
        auto* defaults = new Defaults();
        Compte compte{.uid = static_cast<std::uint32_t>(::getuid()),
                      .nomComplet = [] { return MacIdentityCard::accountFullName(); },
                      .nomDeConnexion = []() -> std::optional<QString> {
                          const auto nom = UserAccounts::accountName(static_cast<std::uint32_t>(::getuid()));
                          if (!nom) return std::nullopt;
                          return QString::fromStdString(*nom);
                      },
                      .busSysteme = QDBusConnection::systemBus(),
                      .dossierPersonnel = std::filesystem::path(QDir::homePath().toStdString())};
        return new V5ProfilOrvanel(*defaults, ProductPaths::dataFolder(), std::move(compte));
    }();
    return *instance;
}

QString V5ProfilOrvanel::initiales(const QString& nom)
{
    QString resultat;
    int mots = 0;
    for (const QString& mot : nom.split(u' ', Qt::SkipEmptyParts)) {
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, mot);
        const qsizetype fin = graphemes.toNextBoundary();
        resultat += mot.left(fin > 0 ? fin : 1).toUpper();
        if (++mots == 2) break;
    }
    return resultat.isEmpty() ? QStringLiteral("?") : resultat;
}

void V5ProfilOrvanel::changerLeNom(const QString& nom)
{
    const QString propre = nom.trimmed();
    if (propre.isEmpty()) return;
    m_defaults.setString(kCleNom, propre.toStdString());
    if (propre == m_nom) return;
    m_nom = propre;
    emit nomChanged();
}

void V5ProfilOrvanel::changerLaPhoto(const std::filesystem::path& source, std::function<void(bool)> reponse)
{
    std::error_code erreur;
    if (!std::filesystem::is_regular_file(source, erreur)) {
        if (reponse) reponse(false);
        return;
    }
    QPointer<V5ProfilOrvanel> moi(this);
    const std::filesystem::path dossier = m_dossier;
    m_fichiers.start([this, moi, source, dossier, reponse = std::move(reponse)] {
        const QImage carre = enregistrer(lireUneImage(source), dossier);
        QMetaObject::invokeMethod(
            this,
            [moi, carre, reponse] {
                if (moi && !carre.isNull()) {
                    moi->m_photo = carre;
                    emit moi->photoChanged();
                }
                if (reponse) reponse(moi && !carre.isNull());
            },
            Qt::QueuedConnection);
    });
}

QImage V5ProfilOrvanel::recadrerAuCarre(const QImage& image, int cote)
{
    if (image.isNull() || cote <= 0) return {};
    const int petit = std::min(image.width(), image.height());
    // The square is cut out first, so smooth scaling never reaches the pixels outside it.
    const QImage carre = image.copy((image.width() - petit) / 2, (image.height() - petit) / 2, petit, petit)
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage resultat(cote, cote, QImage::Format_ARGB32);
    resultat.fill(Qt::transparent);
    QPainter peintre(&resultat);
    peintre.setRenderHint(QPainter::SmoothPixmapTransform);
    peintre.setCompositionMode(QPainter::CompositionMode_Source);
    peintre.drawImage(QRect(0, 0, cote, cote), carre);
    peintre.end();
    return resultat;
}

void V5ProfilOrvanel::demanderLaPhotoDuCompte()
{
    QDBusMessage trouver = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Accounts"), QStringLiteral("/org/freedesktop/Accounts"),
        QStringLiteral("org.freedesktop.Accounts"), QStringLiteral("FindUserById"));
    trouver << static_cast<qint64>(m_compte.uid);
    if (!m_compte.busSysteme.isConnected()) {
        appliquerLaPhotoDuCompte(std::nullopt);
        return;
    }
    auto* attente = new QDBusPendingCallWatcher(m_compte.busSysteme.asyncCall(trouver, kAttenteDuBus), this);
    connect(attente, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* fini) {
        fini->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> utilisateur = *fini;
        if (utilisateur.isError()) {
            appliquerLaPhotoDuCompte(std::nullopt);
            return;
        }
        QDBusMessage lire =
            QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.Accounts"), utilisateur.value().path(),
                                           QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        lire << QStringLiteral("org.freedesktop.Accounts.User") << QStringLiteral("IconFile");
        auto* suite = new QDBusPendingCallWatcher(m_compte.busSysteme.asyncCall(lire, kAttenteDuBus), this);
        connect(suite, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* lu) {
            lu->deleteLater();
            const QDBusPendingReply<QDBusVariant> icone = *lu;
            const QString chemin = icone.isError() ? QString() : icone.value().variant().toString();
            appliquerLaPhotoDuCompte(chemin.isEmpty() ? std::nullopt : std::optional(chemin));
        });
    });
}

void V5ProfilOrvanel::appliquerLaPhotoDuCompte(std::optional<QString> iconFile)
{
    QPointer<V5ProfilOrvanel> moi(this);
    const std::filesystem::path dossier = m_dossier;
    const std::filesystem::path face = m_compte.dossierPersonnel / ".face";
    m_fichiers.start([this, moi, iconFile, dossier, face] {
        // Queued behind any photo change: a portrait that exists by now is the user's and stays.
        std::error_code erreur;
        QImage carre;
        if (!std::filesystem::exists(dossier / kFichier, erreur)) {
            QImage image = iconFile ? lireUneImage(iconFile->toStdString()) : QImage();
            if (image.isNull()) image = lireUneImage(face);
            if (!image.isNull()) {
                // A failed encoding or write still shows the picture for this run.
                carre = enregistrer(image, dossier);
                if (carre.isNull()) carre = recadrerAuCarre(image, kCote);
            }
        }
        QMetaObject::invokeMethod(
            this,
            [moi, carre] {
                if (!moi) return;
                if (!carre.isNull() && moi->m_photo.isNull()) {
                    moi->m_photo = carre;
                    emit moi->photoChanged();
                }
                moi->terminer();
            },
            Qt::QueuedConnection);
    });
}

void V5ProfilOrvanel::terminer()
{
    if (m_pret) return;
    m_pret = true;
    emit pret();
}
