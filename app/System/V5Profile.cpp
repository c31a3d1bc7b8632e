/*
 * Keeps three texts and a square portrait in memory, with the texts mirrored in the settings store
 * and the portrait in one PNG in the data folder. Construction reads the texts, runs the name
 * take-over through the ordinary setters, then loads the portrait. Text edits go through setText,
 * which writes the store before it signals. A chosen picture passes through loadImage, squarePNG
 * and writeAtomically, and only then reaches the display, so what is shown matches what was
 * stored.
 */
#include "V5Profile.h"

#include "Defaults/Defaults.h"
#include "Files/FileContents.h"
#include "Dialogs/PortalFileChooser.h"
#include "LocalFootprint.h"
#include "MacIdentityCard.h"
#include "Paths/ProductPaths.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QPointer>
#include <QTemporaryFile>

#include <cstdio>
#include <optional>
#include <string>
#include <system_error>

#include <unistd.h>

namespace {
using namespace Qt::StringLiterals;

// Spaces and tabs only: a line break inside a name is kept.
QString trimmedOfSpacesAndTabs(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && (text[first] == u' ' || text[first] == u'\t')) ++first;
    while (last > first && (text[last - 1] == u' ' || text[last - 1] == u'\t')) --last;
    return text.mid(first, last - first);
}

}  // namespace

bool V5Profile::writeAtomically(const std::filesystem::path& target, const QByteArray& bytes)
{
    // The suffix extends the full target path, so both names lie on one file system; a rename
    // across two would fail.
    QTemporaryFile temporary(QString::fromStdString(target.string()) + QStringLiteral(".XXXXXX"));  // created 0600
    if (!temporary.open()) return false;
    // flush hands Qt's buffer to the kernel, and fsync then puts it on disk; the other way round,
    // fsync would miss the buffered bytes. On any early return the temporary deletes itself.
    if (temporary.write(bytes) != bytes.size() || !temporary.flush() || ::fsync(temporary.handle()) != 0) return false;
    temporary.close();
    if (std::rename(temporary.fileName().toLocal8Bit().constData(), target.c_str()) != 0) return false;
    temporary.setAutoRemove(false);  // it is the target now
    return true;
}

V5Profile::V5Profile(Defaults& defaults, FileChooser& chooser, QObject* parent)
    : QObject(parent), m_defaults(defaults), m_chooser(chooser)
{
    m_firstName = QString::fromStdString(m_defaults.stringValue(kFirstNameKey).value_or(std::string()));
    m_lastName = QString::fromStdString(m_defaults.stringValue(kLastNameKey).value_or(std::string()));
    m_email = QString::fromStdString(m_defaults.stringValue(kEmailKey).value_or(std::string()));
    // Must follow the reads above, because it takes over the old name only while both name fields
    // are empty.
    migrateLegacyNameIfNeeded();
    m_avatar = loadAvatar();
}

V5Profile& V5Profile::shared()
{
    // Never destroyed: the profile lives as long as the process, and its settings and chooser with it.
    static Defaults* const defaults = new Defaults();
    static PortalFileChooser* const chooser = new PortalFileChooser();
    static V5Profile* const profile = new V5Profile(*defaults, *chooser);
    return *profile;
}

void V5Profile::setText(QString& field, const QString& value, const char* key, void (V5Profile::*changed)())
{
    m_defaults.setString(key, value.toStdString());
    if (field == value) return;
    // Taken before the assignment, because `field` may be one of the two names displayName reads.
    // Changing the first name from "Ana" to "Ana " signals firstNameChanged, but the trimmed
    // display name is the same and stays silent.
    const QString before = displayName();
    field = value;
    emit(this->*changed)();
    if (displayName() != before) emit displayNameChanged();
}

void V5Profile::setFirstName(const QString& value)
{
    setText(m_firstName, value, kFirstNameKey, &V5Profile::firstNameChanged);
}
void V5Profile::setLastName(const QString& value)
{
    setText(m_lastName, value, kLastNameKey, &V5Profile::lastNameChanged);
}
void V5Profile::setEmail(const QString& value) { setText(m_email, value, kEmailKey, &V5Profile::emailChanged); }

void V5Profile::setDisplayedAvatar(const QImage& image)
{
    // QImage compares contents, so a second decoding of the same picture raises no signal.
    if (image == m_avatar) return;
    m_avatar = image;
    emit avatarChanged();
}

QString V5Profile::displayName() const
{
    return displayName(m_firstName, m_lastName, MacIdentityCard::accountFullName());
}

QString V5Profile::displayName(const QString& firstName, const QString& lastName,
                               const std::optional<QString>& accountFullName)
{
    // Blank parts are dropped before joining, so no stray space appears: " Ana " with a tab as
    // last name gives "Ana".
    QStringList parts;
    for (const QString& part : {trimmedOfSpacesAndTabs(firstName), trimmedOfSpacesAndTabs(lastName)})
        if (!part.isEmpty()) parts << part;
    if (!parts.isEmpty()) return parts.join(u' ');
    return accountFullName.value_or(u"Votre profil"_s);
}

void V5Profile::migrateLegacyNameIfNeeded()
{
    // An absent key and a stored false both go on; only a stored true stops here.
    if (m_defaults.boolValue(kMigratedKey) == true) return;
    // Written before anything else: the take-over is tried once per store, whatever follows.
    m_defaults.setBool(kMigratedKey, true);
    // One name already entered is enough to leave the old one unused.
    if (!m_firstName.isEmpty() || !m_lastName.isEmpty()) return;
    const auto legacy = m_defaults.stringValue(kLegacyNameKey);
    if (!legacy) return;
    const QString name = trimmedOfSpacesAndTabs(QString::fromStdString(*legacy));
    if (name.isEmpty()) return;
    // Splits at the first space: "Ana Maria Roy" gives "Ana" and "Maria Roy", while "Ana" alone
    // gives an empty last name. The name is already trimmed, so the space is never at position 0
    // and the first name is never empty.
    const qsizetype space = name.indexOf(u' ');
    setFirstName(space < 0 ? name : name.left(space));
    setLastName(space < 0 ? QString() : name.mid(space + 1));
}

std::optional<std::filesystem::path> V5Profile::avatarPath() const
{
    const auto data = LocalFootprint::dataDirectory();
    if (!data) return std::nullopt;
    return *data / kAvatarFileName;
}

QImage V5Profile::loadImage(const std::filesystem::path& file)
{
    // The picture may be any file the user points at, a download among them: read through the bounded reader, so a
    // FIFO or a device named as a photo never holds the window.
    const std::optional<std::string> read = smallFileBytes(file, kMaxPictureBytes);
    if (!read) return {};
    // QBuffer keeps a pointer to this array, so it must outlive both the buffer and the reader.
    QByteArray bytes = QByteArray::fromStdString(*read);
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly)) return {};
    // The extension is the hint a reader by name would take; the contents decide when it does not fit.
    std::string extension = file.extension().string();
    // extension() includes the dot: ".JPG" becomes "JPG" here and "jpg" as the hint. A name
    // without extension gives an empty hint.
    if (!extension.empty()) extension.erase(0, 1);
    QImageReader reader(&buffer, QByteArray::fromStdString(extension).toLower());
    // Turns the picture as its metadata asks, so squarePNG measures and crops it as it is seen.
    reader.setAutoTransform(true);
    return reader.read();  // null when unreadable, not an image, or over the allocation limit
}

QImage V5Profile::loadAvatar() const
{
    const auto path = avatarPath();
    std::error_code ec;
    // With an error code, exists answers false on failure instead of throwing, and the portrait is
    // then simply absent.
    if (!path || !std::filesystem::exists(*path, ec)) return {};
    return loadImage(*path);
}

std::optional<QByteArray> V5Profile::squarePNG(const QImage& image, int side)
{
    // Also keeps the divisions below away from zero.
    if (image.width() <= 0 || image.height() <= 0 || side <= 0) return std::nullopt;
    QImage square(side, side, QImage::Format_RGBA8888);
    if (square.isNull()) return std::nullopt;
    // A new QImage holds undefined pixels; clearing them also lets the transparent areas of the
    // picture stay transparent.
    square.fill(Qt::transparent);
    // The larger ratio fills the square, where the smaller would leave bands. For 400 x 200 and a
    // side of 256 the ratios are 0.64 and 1.28; 1.28 draws 512 x 256 at x = -128, so 128 pixels
    // fall off on the left and on the right.
    const double scale = std::max(double(side) / image.width(), double(side) / image.height());
    const QSizeF drawn(image.width() * scale, image.height() * scale);
    const QRectF target(QPointF((side - drawn.width()) / 2, (side - drawn.height()) / 2), drawn);
    {
        // The inner block ends the painter, and with it all drawing, before the square is encoded.
        QPainter painter(&square);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawImage(target, image);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!square.save(&buffer, "PNG") || bytes.isEmpty()) return std::nullopt;
    return bytes;
}

void V5Profile::setAvatar(const QImage& image)
{
    const auto path = avatarPath();
    if (!path) return;
    // Encoded before the folder or the file is touched, so a picture that cannot be encoded leaves
    // both as they were.
    const std::optional<QByteArray> png = squarePNG(image, kAvatarSide);
    if (!png) return;
    std::error_code ec;
    if (!std::filesystem::exists(path->parent_path(), ec))
        (void)ProductPaths::ensurePrivateFolder(path->parent_path());  // a failure shows as a failed write below
    if (!writeAtomically(*path, *png)) {
        // Only the display is emptied; a portrait file from before is still there and is loaded by
        // the next profile constructed.
        setDisplayedAvatar(QImage());
        return;
    }
    // Decodes the bytes just written rather than reusing `image`, so the display shows the same
    // square loadAvatar will read later.
    setDisplayedAvatar(QImage::fromData(*png, "PNG"));
}

void V5Profile::removeAvatar()
{
    // Comes first so that the display is cleared even without a data folder.
    setDisplayedAvatar(QImage());
    if (const auto path = avatarPath()) {
        std::error_code ec;
        std::filesystem::remove(*path, ec);
    }
}

void V5Profile::chooseAvatar()
{
    const OpenFileRequest request{.title = u"Choisissez une photo. Elle reste sur cet ordinateur."_s,
                                  .acceptLabel = u"Choisir"_s,
                                  .filterName = u"Images"_s,
                                  .mimePatterns = {u"image/*"_s}};
    // The answer may come after the profile is gone, hence the guarded pointer; an empty `file`
    // means nothing was chosen.
    m_chooser.chooseFile(request, [self = QPointer<V5Profile>(this)](std::optional<std::filesystem::path> file) {
        if (!self || !file) return;
        const QImage image = loadImage(*file);
        if (!image.isNull()) self->setAvatar(image);
    });
}
