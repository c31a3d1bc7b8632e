/*
 * Converts, archives, extracts, copies and moves files, claiming a fresh name for each new output.
 * The operations hand reserver() a callback that creates the output exclusively, so finding a free
 * name and taking it are one step. Helpers report failure as an errno value, an empty optional or
 * a ZipArchives failure, and the public methods turn these into V5ErreurDeDepot. Copying and
 * cross-filesystem moves share copierArbre(), which recreates links instead of following them.
 * Descriptors opened by creerFichier() belong to the calling operation, which closes them.
 */
#include "V5ExecutantDeFichiers.h"

#include "Design/FileThumbnailGenerators.h"
#include "FailureText.h"
#include "Files/FileContents.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <libheif/heif.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

using Produits = V5ExecutantDeFichiers::Produits;

V5ErreurSysteme systeme(int code) { return {code, FailureText::ofErrno(code)}; }
Produits echec(V5EchecDeDepot::Cas cas, const QString& nom, int statut = 0)
{
    return V5ErreurDeDepot{V5EchecDeDepot{cas, nom, statut}};
}
Produits erreur(int code) { return V5ErreurDeDepot{systeme(code)}; }
// Archives are made and read in-process: a failure names the gesture that failed, and no tool.
Produits compressionEnEchec(const ZipArchives::Failure& failure)
{
    return echec(V5EchecDeDepot::Cas::outilEnEchec, u"La compression"_s, failure.status);
}
Produits decompressionEnEchec(const QString& archive, const ZipArchives::Failure& failure)
{
    return echec(V5EchecDeDepot::Cas::outilEnEchec, u"La décompression de « "_s + archive + u" »"_s, failure.status);
}

QByteArray chemin(const QString& path) { return QFile::encodeName(path); }
QString nomDe(const QString& path) { return QFileInfo(path).fileName(); }
QString parentDe(const QString& path) { return QDir::cleanPath(QFileInfo(path).absolutePath()); }

// The name without its last extension, and that extension with its dot (empty without one; a leading dot is a
// hidden file's name, not an extension).
std::pair<QString, QString> baseEtSuffixe(const QString& nom)
{
    // "photo.png" gives "photo" and ".png", and "a.tar.gz" gives "a.tar" and ".gz". ".bashrc" and
    // "name." come back whole with no suffix. Joining the two parts restores the name in each
    // case, which copier() and deplacer() rely on to keep it when it is free.
    const qsizetype point = nom.lastIndexOf(u'.');
    if (point <= 0 || point == nom.size() - 1) return {nom, QString()};
    return {nom.left(point), nom.mid(point)};
}

// O_EXCL makes the existence test and the creation a single step, so a name taken by someone else
// gives EEXIST and is never opened. On success `fd` stays open and the caller must close it.
int creerFichier(const QString& path, int& fd)
{
    fd = ::open(chemin(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    return fd < 0 ? errno : 0;
}

// write() may accept only part of the data, so the loop advances by what was taken and retries
// after a signal. On failure errno is left for the caller to read.
bool ecrireTout(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= std::size_t(written);
    }
    return true;
}

std::optional<QByteArray> encoderHeic(const QImage& image)
{
    // One deleter serves the three libheif types by overload. Each raw pointer is wrapped as soon
    // as its call succeeds, so every early return frees what exists so far.
    struct Free {
        void operator()(heif_context* c) const { heif_context_free(c); }
        void operator()(heif_encoder* e) const { heif_encoder_release(e); }
        void operator()(heif_image* i) const { heif_image_release(i); }
    };
    std::unique_ptr<heif_context, Free> context(heif_context_alloc());
    heif_encoder* rawEncoder = nullptr;
    if (!context ||
        heif_context_get_encoder_for_format(context.get(), heif_compression_HEVC, &rawEncoder).code != heif_error_Ok)
        return std::nullopt;
    std::unique_ptr<heif_encoder, Free> encoder(rawEncoder);
    // This format stores the bytes in R, G, B, A order, which is what the interleaved RGBA plane
    // expects, so rows can be copied unconverted.
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    heif_image* rawImage = nullptr;
    if (heif_image_create(rgba.width(), rgba.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGBA, &rawImage)
            .code != heif_error_Ok)
        return std::nullopt;
    std::unique_ptr<heif_image, Free> heifImage(rawImage);
    if (heif_image_add_plane(heifImage.get(), heif_channel_interleaved, rgba.width(), rgba.height(), 8).code !=
        heif_error_Ok)
        return std::nullopt;
    int stride = 0;
    std::uint8_t* plane = heif_image_get_plane(heifImage.get(), heif_channel_interleaved, &stride);
    // Copied row by row because libheif may pad its rows: `stride` can exceed width × 4, and one
    // block copy would then skew the picture.
    for (int y = 0; y < rgba.height(); ++y)
        std::memcpy(plane + std::ptrdiff_t(y) * stride, rgba.constScanLine(y), std::size_t(rgba.width()) * 4);
    if (heif_context_encode_image(context.get(), heifImage.get(), encoder.get(), nullptr, nullptr).code !=
        heif_error_Ok)
        return std::nullopt;
    QByteArray bytes;
    heif_writer writer{};
    writer.writer_api_version = 1;
    // libheif hands the encoded data to this callback, with `userdata` being the `bytes` address
    // passed to heif_context_write().
    writer.write = [](heif_context*, const void* data, size_t size, void* userdata) {
        static_cast<QByteArray*>(userdata)->append(static_cast<const char*>(data), qsizetype(size));
        return heif_error{heif_error_Ok, heif_suberror_Unspecified, ""};
    };
    if (heif_context_write(context.get(), &writer, &bytes).code != heif_error_Ok) return std::nullopt;
    return bytes;
}

// The most of a picture read to convert it.
constexpr std::size_t kImageMaximale = std::size_t(256) << 20;

std::optional<QImage> premiereImage(const QString& path)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == u"heic"_s || extension == u"heif"_s) return FileThumbnailGenerators::heifFullSize(path);
    // Through the bounded reader: a FIFO or a device named like a picture is refused, never waited on.
    std::optional<std::string> octets = smallFileBytes(chemin(path).toStdString(), kImageMaximale);
    if (!octets) return std::nullopt;
    // QBuffer reads from this array without owning it, so the array has to outlive both the buffer
    // and the reader. Resetting `octets` frees the first copy of the file before decoding
    // allocates the pixels.
    QByteArray donnees = QByteArray::fromStdString(*octets);
    octets.reset();
    QBuffer tampon(&donnees);
    tampon.open(QIODevice::ReadOnly);
    QImageReader reader(&tampon, extension.toLatin1());
    QImage image;
    if (!reader.read(&image) || image.isNull()) return std::nullopt;  // the first frame or page only
    return image;
}

std::optional<QByteArray> encoder(const QImage& image, V5FormatImage format)
{
    if (format == V5FormatImage::heic) return encoderHeic(image);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format == V5FormatImage::png ? "png" : "jpeg");
    // JPEG has no transparency: what was transparent becomes white rather than black.
    QImage source = image;
    if (format == V5FormatImage::jpeg && image.hasAlphaChannel()) {
        source = QImage(image.size(), QImage::Format_RGB32);
        source.fill(Qt::white);
        QPainter(&source).drawImage(0, 0, image);
    }
    if (!writer.write(source)) return std::nullopt;
    return bytes;
}

// Copies one item (a folder with its contents, a link as a link) to `to`, which must not exist: every file and
// folder of the copy is created exclusively.
int copierArbre(const QByteArray& from, const QByteArray& to)
{
    // lstat() describes a link itself, so a link inside a copied folder is recreated and cannot
    // pull in the tree it points to.
    struct stat status {};
    if (::lstat(from.constData(), &status) != 0) return errno;
    if (S_ISLNK(status.st_mode)) {
        QByteArray target(4096, '\0');
        const ssize_t length = ::readlink(from.constData(), target.data(), std::size_t(target.size()));
        if (length < 0) return errno;
        // readlink() writes no terminator and returns the length, so the buffer is cut to it. The
        // target is copied as written: a relative one resolves from the copy's place.
        target.truncate(length);
        return ::symlink(target.constData(), to.constData()) == 0 ? 0 : errno;
    }
    if (S_ISDIR(status.st_mode)) {
        // Creating the folder comes before anything is read. If the name is taken, EEXIST goes
        // back to reserver() with the existing folder untouched.
        if (::mkdir(to.constData(), status.st_mode & 07777) != 0) return errno;
        DIR* dir = ::opendir(from.constData());
        if (!dir) return errno;
        std::unique_ptr<DIR, int (*)(DIR*)> closer(dir, ::closedir);
        while (const dirent* child = ::readdir(dir)) {
            const QByteArray name(child->d_name);
            // Following "." or ".." would send the recursion back into this folder or its parent.
            if (name == "." || name == "..") continue;
            if (const int failed = copierArbre(from + '/' + name, to + '/' + name)) return failed;
        }
        return 0;
    }
    // Sockets, FIFOs and devices have no contents to duplicate, so they end the copy with ENOTSUP.
    if (!S_ISREG(status.st_mode)) return ENOTSUP;
    // Opened without waiting and judged on the descriptor: a FIFO put in the file's place since is refused.
    const int in = ::open(from.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) return errno;
    struct stat opened {};
    if (::fstat(in, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_ino != status.st_ino) {
        ::close(in);
        return ENOTSUP;
    }
    // Only the read, write and execute bits are passed on, and the process umask still applies;
    // set-user-ID and similar bits are dropped.
    const int out = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, status.st_mode & 0777);
    if (out < 0) {
        // Saved first, because close() may overwrite errno.
        const int failed = errno;
        ::close(in);
        return failed;
    }
    int failed = 0;
    // In the kernel first, as cp does; a filesystem that cannot falls back to reading and writing.
    bool parLeNoyau = true;
    // Null offsets make the kernel use and advance both descriptors' own positions. A fallback
    // after a partial copy therefore resumes exactly where the kernel stopped. Each call asks for
    // up to 1 GiB, and a return of 0 means the end of the file.
    while (parLeNoyau) {
        const ssize_t copied = ::copy_file_range(in, nullptr, out, nullptr, std::size_t(1) << 30, 0);
        if (copied > 0) continue;
        if (copied == 0) break;
        if (errno == EINTR) continue;
        // These four codes mean that this route is unavailable, so the loop below takes over.
        // Anything else, such as a full disk, is a real failure and also keeps that loop from
        // running.
        if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP) failed = errno;
        parLeNoyau = false;
    }
    // The 128 KiB buffer is allocated only when the fallback loop is going to run.
    std::vector<char> buffer(parLeNoyau || failed ? 0 : 1 << 17);
    while (!parLeNoyau && !failed) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) failed = errno;
        if (got <= 0) break;
        if (!ecrireTout(out, buffer.data(), std::size_t(got))) {
            failed = errno;
            break;
        }
    }
    ::close(in);
    // Some filesystems report a write error only at close, so its result counts. An earlier
    // failure is kept, as it is the cause.
    if (::close(out) != 0 && !failed) failed = errno;
    return failed;
}

// Removes an item and everything under it, stopping at the first failure. A link is unlinked
// itself and its target is left alone, thanks to lstat().
int retirerArbre(const QByteArray& path)
{
    struct stat status {};
    if (::lstat(path.constData(), &status) != 0) return errno;
    if (S_ISDIR(status.st_mode)) {
        DIR* dir = ::opendir(path.constData());
        if (!dir) return errno;
        // Names are gathered before anything is deleted, so the folder does not change while it is
        // being read. Children go first because rmdir() accepts only an empty folder.
        std::vector<QByteArray> children;
        while (const dirent* child = ::readdir(dir)) {
            const QByteArray name(child->d_name);
            if (name != "." && name != "..") children.push_back(name);
        }
        ::closedir(dir);
        for (const QByteArray& child : children)
            if (const int failed = retirerArbre(path + '/' + child)) return failed;
        return ::rmdir(path.constData()) == 0 ? 0 : errno;
    }
    return ::unlink(path.constData()) == 0 ? 0 : errno;
}

}  // namespace

QString V5EchecDeDepot::phrase() const
{
    switch (cas) {
    case Cas::lectureImpossible: return nom + u" n’a pas pu être lu."_s;
    case Cas::ecritureImpossible: return nom + u" n’a pas pu être écrit."_s;
    case Cas::outilEnEchec: return nom + u" n’a pas abouti."_s;
    }
    return {};
}

QString texteDeLErreur(const V5ErreurDeDepot& erreur)
{
    // The variant has two alternatives, so once the first is ruled out std::get on the second
    // cannot throw.
    if (const auto* echec = std::get_if<V5EchecDeDepot>(&erreur)) return echec->phrase();
    return std::get<V5ErreurSysteme>(erreur).texte;
}

namespace V5FormatsImage {
QString libelle(V5FormatImage format)
{
    switch (format) {
    case V5FormatImage::png: return u"PNG"_s;
    case V5FormatImage::jpeg: return u"JPEG"_s;
    case V5FormatImage::heic: return u"HEIC"_s;
    }
    return {};
}
QString extension(V5FormatImage format)
{
    switch (format) {
    case V5FormatImage::png: return u"png"_s;
    case V5FormatImage::jpeg: return u"jpg"_s;
    case V5FormatImage::heic: return u"heic"_s;
    }
    return {};
}
}  // namespace V5FormatsImage

V5ExecutantDeFichiers& V5ExecutantDeFichiers::systeme()
{
    // Built on first use and kept until exit. The object holds references, so the archive service
    // and the clock must live at least as long.
    static V5ExecutantDeFichiers executant(ZipArchives::system(), systemClock());
    return executant;
}

Result<QString, int> V5ExecutantDeFichiers::reserver(const QString& dossier, const QString& base,
                                                     const QString& suffixe,
                                                     const std::function<int(const QString&)>& prendre) const
{
    const QString racine = QDir::cleanPath(dossier) + u'/';
    for (int n = 1; n <= 999; ++n) {
        const QString path = racine + base + (n == 1 ? QString() : u' ' + QString::number(n)) + suffixe;
        // The claim itself is the test for a free name. Checking first and creating afterwards
        // would let two simultaneous operations settle on the same one.
        const int pris = prendre(path);
        if (pris == 0) return path;
        // Any other error, such as a folder without write permission, would recur for the
        // remaining names, so it is returned at once.
        if (pris != EEXIST) return pris;
    }
    const auto secondes = static_cast<long long>(std::floor(m_horloge.wallNow().toUnix()));
    const QString path = racine + base + u' ' + QString::number(secondes) + suffixe;
    const int pris = prendre(path);
    if (pris == 0) return path;
    return pris;
}

Produits V5ExecutantDeFichiers::convertir(const QStringList& chemins, V5FormatImage format) const
{
    QStringList produits;
    for (const QString& source : chemins) {
        // Decoding comes before the claim, so an unreadable source leaves no empty file behind.
        const auto image = premiereImage(source);
        if (!image) return echec(V5EchecDeDepot::Cas::lectureImpossible, nomDe(source));
        const auto octets = encoder(*image, format);
        const QString base = baseEtSuffixe(nomDe(source)).first;
        const QString suffixe = u'.' + V5FormatsImage::extension(format);
        int fd = -1;
        // The output goes beside its source. Converting "photo.png" to PNG finds its own name
        // taken and yields "photo 2.png", leaving the source intact.
        const auto sortie =
            reserver(parentDe(source), base, suffixe, [&](const QString& p) { return creerFichier(p, fd); });
        if (!sortie) return echec(V5EchecDeDepot::Cas::ecritureImpossible, base + suffixe);
        const bool ecrit = octets && ecrireTout(fd, octets->constData(), std::size_t(octets->size()));
        // Closed on its own line so that the descriptor is released even when encoding or writing
        // failed. A failed close counts as a failed write.
        const bool ferme = ::close(fd) == 0;
        if (!ecrit || !ferme) {
            ::unlink(chemin(*sortie).constData());  // ours: claimed above
            return echec(V5EchecDeDepot::Cas::ecritureImpossible, nomDe(*sortie));
        }
        produits << *sortie;
    }
    return produits;
}

Produits V5ExecutantDeFichiers::compresser(const QStringList& chemins) const
{
    // Makes one archive: claims "base.zip" in `dossier`, has the entries written through the open
    // descriptor, and deletes the file if that or the close fails. The names in `noms` are
    // relative to `dossier`.
    const auto zipper = [this](const QString& dossier, const QStringList& noms, const QString& base) -> Produits {
        int fd = -1;
        const auto archive = reserver(dossier, base, u".zip"_s, [&](const QString& p) { return creerFichier(p, fd); });
        if (!archive) return erreur(archive.error());
        const auto failed = m_archives.create(dossier, noms, fd);
        const bool ferme = ::close(fd) == 0;
        if (failed || !ferme) {
            ::unlink(chemin(*archive).constData());
            return compressionEnEchec(failed.value_or(ZipArchives::Failure{errno, QString()}));
        }
        return QStringList{*archive};
    };
    QStringList parents;
    for (const QString& c : chemins) parents << parentDe(c);
    // A separate copy is reduced to distinct folders, because `parents` must keep one entry per
    // path: the last loop reads it by the same index.
    QStringList distincts = parents;
    distincts.removeDuplicates();
    // Several items from one folder share a single "Archive.zip" there. Otherwise each gets its
    // own archive beside it: "/a/x.txt" and "/b/y.txt" give "/a/x.zip" and "/b/y.zip".
    if (distincts.size() == 1 && chemins.size() > 1) {
        QStringList noms;
        for (const QString& c : chemins) noms << nomDe(c);
        return zipper(distincts.front(), noms, u"Archive"_s);
    }
    QStringList produits;
    for (qsizetype i = 0; i < chemins.size(); ++i) {
        const QString nom = nomDe(chemins[i]);
        auto archive = zipper(parents[i], {nom}, baseEtSuffixe(nom).first);
        if (!archive) return archive;
        produits << *archive;
    }
    return produits;
}

Produits V5ExecutantDeFichiers::decompresser(const QStringList& chemins) const
{
    QStringList produits;
    for (const QString& archive : chemins) {
        // For ".tar.gz" the base is ".tar", exactly four characters, and the length test below
        // keeps it; chopping it would leave an empty folder name.
        QString base = baseEtSuffixe(nomDe(archive)).first;
        if (base.endsWith(u".tar"_s, Qt::CaseInsensitive) && base.size() > 4) base.chop(4);  // x.tar.gz gives x
        // Here the claim is mkdir(), which fails with EEXIST on a file as well as on a folder.
        // Extraction thus starts in a new, empty folder and cannot mix with existing contents.
        const auto dossier = reserver(parentDe(archive), base, QString(), [](const QString& p) {
            return ::mkdir(chemin(p).constData(), 0755) == 0 ? 0 : errno;
        });
        if (!dossier) return erreur(dossier.error());
        if (const auto failed = m_archives.extract(archive, *dossier)) {
            // The folder is ours, made just above: half an archive is no result to leave behind. Links inside it
            // are removed, never followed.
            std::error_code ignore;
            // The error_code overload does not throw, so a cleanup that fails still lets the
            // extraction failure be reported.
            std::filesystem::remove_all(chemin(*dossier).toStdString(), ignore);
            return decompressionEnEchec(nomDe(archive), *failed);
        }
        produits << *dossier;
    }
    return produits;
}

Produits V5ExecutantDeFichiers::copier(const QStringList& chemins, const QString& dossier) const
{
    QStringList produits;
    // Both sides of the prefix test end in a slash so that only whole components match. Copying
    // "/a/foo" into "/a/foo/sub" is refused, while "/a/foobar" is accepted.
    const QString cible = QDir::cleanPath(QFileInfo(dossier).absoluteFilePath()) + u'/';
    for (const QString& source : chemins) {
        // A folder copied into itself would copy its own copy without end.
        if (cible.startsWith(QDir::cleanPath(QFileInfo(source).absoluteFilePath()) + u'/')) return erreur(EINVAL);
        const auto [base, suffixe] = baseEtSuffixe(nomDe(source));
        // The copy is its own claim: EEXIST at the top level makes reserver() try the next name.
        // Copying "photo.png" into its own folder gives "photo 2.png".
        const auto copie =
            reserver(dossier, base, suffixe, [&](const QString& p) { return copierArbre(chemin(source), chemin(p)); });
        if (!copie) return erreur(copie.error());
        produits << *copie;
    }
    return produits;
}

Produits V5ExecutantDeFichiers::deplacer(const QStringList& chemins, const QString& dossier) const
{
    QStringList produits;
    for (const QString& source : chemins) {
        const QString ici = QDir::cleanPath(QFileInfo(source).absoluteFilePath());
        // An item already in the target folder is reported as its own result. Without this test
        // its name would count as taken, and the move would rename it to "x 2".
        if (QDir::cleanPath(QDir(dossier).absoluteFilePath(nomDe(source))) == ici) {
            produits << source;
            continue;
        }
        const auto [base, suffixe] = baseEtSuffixe(nomDe(source));
        const auto arrivee = reserver(dossier, base, suffixe, [&](const QString& p) {
            // RENAME_NOREPLACE makes the kernel refuse an existing target with EEXIST, where a
            // plain rename() would silently replace a file. EXDEV means the target is on another
            // filesystem, where a rename cannot work.
            if (::renameat2(AT_FDCWD, chemin(source).constData(), AT_FDCWD, chemin(p).constData(), RENAME_NOREPLACE) ==
                0)
                return 0;
            if (errno != EXDEV) return errno;
            // Another filesystem: an exclusive copy, then the original goes.
            if (const int failed = copierArbre(chemin(source), chemin(p))) {
                // A partial copy is removed, but after EEXIST the item at that path belongs to
                // someone else and must stay.
                if (failed != EEXIST) retirerArbre(chemin(p));
                return failed;
            }
            // The original is removed only once the whole copy has succeeded, so a failed copy
            // never costs the source.
            return retirerArbre(chemin(source));
        });
        if (!arrivee) return erreur(arrivee.error());
        produits << *arrivee;
    }
    return produits;
}
