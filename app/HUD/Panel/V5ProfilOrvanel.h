#pragma once
// The user's profile as the notch panel shows it: a display name and a square 128 x 128 portrait, the name's
// initials standing in when there is no portrait. Seeded once per account from the system account (full name,
// account picture). The name lives in the standard settings, the portrait in "profil.png" in the product's data
// folder (0700), written atomically and 0600.
//
// Main thread. Image reads, crops, PNG encodings and writes run on a worker, one after another, so the file and
// `photo` both end as the last request; their results come back queued.

#include <QDBusConnection>
#include <QImage>
#include <QObject>
#include <QThreadPool>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

class Defaults;

class V5ProfilOrvanel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString nom READ nom NOTIFY nomChanged)
    Q_PROPERTY(QString initiales READ initiales NOTIFY nomChanged)
    Q_PROPERTY(QImage photo READ photo NOTIFY photoChanged)
public:
    static constexpr const char* kCleNom = "orvanel.profil.nom";
    static constexpr const char* kCleAmorce = "orvanel.profil.amorce";
    static constexpr const char* kFichier = "profil.png";
    static constexpr int kCote = 128;

    // Where the one-time seeding reads the system account.
    struct Compte {
        std::uint32_t uid = 0;
        std::function<std::optional<QString>()> nomComplet;      // may block: called off the main thread
        std::function<std::optional<QString>()> nomDeConnexion;  // may block: called off the main thread
        QDBusConnection busSysteme{QString()};                   // where AccountsService answers
        std::filesystem::path dossierPersonnel;                  // holds ".face"
    };

    // dossier: where "profil.png" lives. Loads the name at once and the portrait on the worker, then seeds when
    // the flag is not set yet.
    V5ProfilOrvanel(Defaults& defaults, std::filesystem::path dossier, Compte compte, QObject* parent = nullptr);
    ~V5ProfilOrvanel() override;

    // The program's profile, on first use (main thread).
    static V5ProfilOrvanel& partage();

    const QString& nom() const { return m_nom; }
    const QImage& photo() const { return m_photo; }  // null when none
    QString initiales() const { return initiales(m_nom); }
    std::filesystem::path fichier() const { return m_dossier / kFichier; }

    // The first grapheme of each of the first two words, upper-cased; "?" without a word.
    static QString initiales(const QString& nom);

    // Trims spaces and line breaks; an empty result changes nothing.
    void changerLeNom(const QString& nom);

    // Makes the image file the portrait. Anything but a regular file answers false at once without being opened;
    // otherwise `reponse` comes later on the main thread: true once the new portrait is written and shown.
    void changerLaPhoto(const std::filesystem::path& fichier, std::function<void(bool)> reponse = {});

    // The centred square of the shorter side, scaled smoothly into a cote x cote image, alpha kept.
    static QImage recadrerAuCarre(const QImage& image, int cote);

signals:
    void nomChanged();
    void photoChanged();
    // The portrait file was read and, on a first launch, the seeding has done all it will do.
    void pret();

private:
    void demanderLaPhotoDuCompte();
    void appliquerLaPhotoDuCompte(std::optional<QString> iconFile);
    void terminer();

    Defaults& m_defaults;
    std::filesystem::path m_dossier;
    Compte m_compte;
    QString m_nom;
    QImage m_photo;
    bool m_pret = false;
    QThreadPool m_fichiers;  // one worker: image files in request order
};
