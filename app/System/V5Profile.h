#pragma once
// The user's local profile: first name, last name, e-mail address (in the user's settings) and a portrait, a
// 256 x 256 PNG in the data folder. It never leaves this machine. On creation it takes over, once per settings
// store, the single full name the notch panel's profile keeps. Main thread only; nothing here reports an error or
// logs: what cannot be read is empty or absent.

#include <QImage>
#include <QObject>
#include <QString>

#include <cstddef>
#include <filesystem>
#include <optional>

class Defaults;
class FileChooser;

class V5Profile : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString firstName READ firstName WRITE setFirstName NOTIFY firstNameChanged)
    Q_PROPERTY(QString lastName READ lastName WRITE setLastName NOTIFY lastNameChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QImage avatar READ avatar WRITE setDisplayedAvatar NOTIFY avatarChanged)
    Q_PROPERTY(QString displayName READ displayName NOTIFY displayNameChanged)
public:
    static constexpr const char* kFirstNameKey = "orvanel.profil.prenom";
    static constexpr const char* kLastNameKey = "orvanel.profil.nomFamille";
    static constexpr const char* kEmailKey = "orvanel.profil.email";
    static constexpr const char* kMigratedKey = "orvanel.profil.migre.v2";
    static constexpr const char* kLegacyNameKey = "orvanel.profil.nom";
    static constexpr const char* kAvatarFileName = "profil-avatar.png";
    static constexpr int kAvatarSide = 256;
    // A photo chosen as the portrait, read whole before it is decoded.
    static constexpr std::size_t kMaxPictureBytes = 64 * 1024 * 1024;

    // Reads the texts, runs the name take-over, loads the portrait. `chooser` serves chooseAvatar(); both must
    // outlive the profile.
    V5Profile(Defaults& defaults, FileChooser& chooser, QObject* parent = nullptr);

    // The application's one profile on the standard settings and the desktop's file chooser; created on first use,
    // never destroyed.
    static V5Profile& shared();

    const QString& firstName() const { return m_firstName; }
    const QString& lastName() const { return m_lastName; }
    const QString& email() const { return m_email; }
    const QImage& avatar() const { return m_avatar; }
    // Every assignment writes its key, also for an unchanged value; the signal comes only for a change.
    void setFirstName(const QString& value);
    void setLastName(const QString& value);
    void setEmail(const QString& value);
    // Changes what is displayed only; the file is left alone.
    void setDisplayedAvatar(const QImage& image);

    // First and last name trimmed of spaces and tabs and joined; else the account's full name; else "Votre profil".
    QString displayName() const;
    static QString displayName(const QString& firstName, const QString& lastName,
                               const std::optional<QString>& accountFullName);

    // Asks for a picture ("Choisissez une photo. Elle reste sur cet ordinateur.", "Choisir") and makes it the portrait.
    // Cancelling, or a file that is not a readable image, changes nothing. Returns at once.
    Q_INVOKABLE void chooseAvatar();
    // Stores the centre square of `image` as the portrait file (atomically, 0600) and displays the stored square.
    // An empty image or no data folder changes nothing; a failed write clears the display and keeps the old file.
    void setAvatar(const QImage& image);
    // Clears the display and deletes the file, ignoring any failure.
    Q_INVOKABLE void removeAvatar();

    // The image scaled to fill a side x side square, centred, the overflow cut evenly, encoded as an RGBA PNG;
    // nothing for an empty image.
    static std::optional<QByteArray> squarePNG(const QImage& image, int side);
    // The image of a file, with the allocation limit and the orientation the file declares; a null image when it
    // does not read.
    static QImage loadImage(const std::filesystem::path& file);
    // Writes `bytes` to `target` through a private (0600) temporary file in the same folder, synced, then renamed
    // over the target in one step: a failed or interrupted write leaves the previous file whole.
    static bool writeAtomically(const std::filesystem::path& target, const QByteArray& bytes);

signals:
    void firstNameChanged();
    void lastNameChanged();
    void emailChanged();
    void avatarChanged();
    void displayNameChanged();

private:
    void setText(QString& field, const QString& value, const char* key, void (V5Profile::*changed)());
    void migrateLegacyNameIfNeeded();
    QImage loadAvatar() const;
    std::optional<std::filesystem::path> avatarPath() const;

    Defaults& m_defaults;
    FileChooser& m_chooser;
    QString m_firstName;
    QString m_lastName;
    QString m_email;
    QImage m_avatar;
};
