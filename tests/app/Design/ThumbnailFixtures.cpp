/*
 * Builds small media files in memory, or through Qt's own writers, so that tests can make their
 * inputs as they run. Helpers append little-endian or big-endian integers to a byte array, and the
 * container writers wrap headers around a payload and hand the result to save(), whose bool
 * becomes their own. Lengths, offsets and checksums are taken from the assembled bytes, so a block
 * must be complete before its length is written. The PDF is the exception: QPdfWriter writes to
 * the path itself.
 */
#include "ThumbnailFixtures.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>

#include <zlib.h>

#include <algorithm>

namespace ThumbnailFixtures {
namespace {
void putLe16(QByteArray& out, quint16 v) { out.append(char(v & 0xff)).append(char(v >> 8)); }
void put32(QByteArray& out, quint32 v)
{
    putLe16(out, quint16(v & 0xffff));
    putLe16(out, quint16(v >> 16));
}
// PNG stores integers most significant byte first, while the TIFF, zip and RIFF data here go
// through put32: 13 becomes 00 00 00 0d.
void putBig32(QByteArray& out, quint32 v)
{
    for (int shift : {24, 16, 8, 0}) out.append(char((v >> shift) & 0xff));
}
bool save(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A failed write returns -1 and a short one fewer bytes, so both fail the comparison.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
}  // namespace

QImage halves(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, w / 2, h, Qt::red);
    // The blue side takes the odd column: at w = 5 red covers 2 columns and blue 3, so no pixel is
    // left uninitialised.
    painter.fillRect(w / 2, 0, w - w / 2, h, Qt::blue);
    return image;
}

QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

bool writeJpegWithOrientation(const QString& path, const QImage& image, int orientation)
{
    const QByteArray jpeg = encoded(image, "jpg");
    // APP1: "Exif\0\0", a little-endian TIFF header and one IFD holding the orientation tag.
    QByteArray tiff("II*\0", 4);
    // The IFD offset counts from the start of the TIFF header, and the IFD follows these eight
    // bytes directly.
    put32(tiff, 8);
    putLe16(tiff, 1);
    putLe16(tiff, 0x0112);
    // Type 3 is a 16-bit value. It fits inside the entry's four-byte value field, so the
    // orientation is written in place and two zero bytes fill the rest.
    putLe16(tiff, 3);
    put32(tiff, 1);
    putLe16(tiff, quint16(orientation));
    putLe16(tiff, 0);
    put32(tiff, 0);
    QByteArray app1("\xff\xe1", 2);
    // The explicit length keeps the two trailing NULs, which a plain C string would lose.
    const QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    // The segment length is big-endian, although the TIFF data is not, and counts its own two
    // bytes: 6 + 26 bytes of body give 34, written 00 22.
    app1.append(char((body.size() + 2) >> 8)).append(char((body.size() + 2) & 0xff)).append(body);
    // The first two bytes are the JPEG start marker, which must stay in front of the new segment.
    return save(path, jpeg.left(2) + app1 + jpeg.mid(2));
}

bool writePdf(const QString& path)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    painter.fillRect(QRect(0, 0, writer.width(), writer.height() / 2), Qt::black);
    return painter.end();
}

bool writeZip(const QString& path, const std::vector<std::pair<QString, QByteArray>>& entries, bool deflated)
{
    QByteArray out;
    QByteArray directory;
    for (const auto& [name, data] : entries) {
        const QByteArray utf8 = name.toUtf8();
        // Zip wants the checksum of the uncompressed bytes, whichever method is used.
        const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size())));
        QByteArray stored = data;
        if (deflated) {
            // The buffer covers the worst case, so one deflate call with Z_FINISH can complete the
            // stream. It is cut to the real length afterwards.
            stored.resize(qsizetype(compressBound(uLong(data.size()))) + 64);
            z_stream stream{};
            // Negative window bits give a raw deflate stream without zlib's header and trailer, as
            // zip entries require.
            deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
            stream.avail_in = uInt(data.size());
            stream.next_out = reinterpret_cast<Bytef*>(stored.data());
            stream.avail_out = uInt(stored.size());
            deflate(&stream, Z_FINISH);
            stored.resize(qsizetype(stream.total_out));
            deflateEnd(&stream);
        }
        // Taken before the local header is appended, because the directory points at that header.
        // After a first entry named "a.txt" with 10 stored bytes, the next offset is 30 + 5 + 10 =
        // 45.
        const quint32 offset = quint32(out.size());
        put32(out, 0x04034b50);
        putLe16(out, 20);
        putLe16(out, 0);
        putLe16(out, deflated ? 8 : 0);
        put32(out, 0);
        put32(out, crc);
        put32(out, quint32(stored.size()));
        put32(out, quint32(data.size()));
        putLe16(out, quint16(utf8.size()));
        putLe16(out, 0);
        out.append(utf8).append(stored);
        put32(directory, 0x02014b50);
        putLe16(directory, 20);
        putLe16(directory, 20);
        putLe16(directory, 0);
        putLe16(directory, deflated ? 8 : 0);
        put32(directory, 0);
        put32(directory, crc);
        put32(directory, quint32(stored.size()));
        put32(directory, quint32(data.size()));
        putLe16(directory, quint16(utf8.size()));
        for (int i = 0; i < 4; ++i) putLe16(directory, 0);
        put32(directory, 0);
        put32(directory, offset);
        directory.append(utf8);
    }
    const quint32 directoryOffset = quint32(out.size());
    out.append(directory);
    put32(out, 0x06054b50);
    putLe16(out, 0);
    putLe16(out, 0);
    putLe16(out, quint16(entries.size()));
    putLe16(out, quint16(entries.size()));
    put32(out, quint32(directory.size()));
    put32(out, directoryOffset);
    putLe16(out, 0);
    return save(path, out);
}

QByteArray withPngText(const QByteArray& png, const QByteArray& key, const QByteArray& value)
{
    const QByteArray chunk = "tEXt" + key + '\0' + value;
    QByteArray out = png.left(8 + 25);  // signature and IHDR
    // The length leaves out the four type bytes but the checksum covers them: key "Title" with
    // value "abc" makes a 13-byte chunk and a length of 9.
    putBig32(out, quint32(chunk.size() - 4));
    out.append(chunk);
    putBig32(out, quint32(crc32(0, reinterpret_cast<const Bytef*>(chunk.constData()), uInt(chunk.size()))));
    return out + png.mid(8 + 25);
}

// Only IHDR and IEND are written, with no pixel data, so the file is 45 bytes long whatever size
// it claims.
bool writeHugePng(const QString& path, quint32 w, quint32 h)
{
    QByteArray chunk("IHDR");
    putBig32(chunk, w);
    putBig32(chunk, h);
    chunk.append(char(8)).append(char(6)).append(char(0)).append(char(0)).append(char(0));
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    putBig32(png, 13);
    png.append(chunk);
    putBig32(png, quint32(crc32(0, reinterpret_cast<const Bytef*>(chunk.constData()), uInt(chunk.size()))));
    QByteArray end("IEND");
    putBig32(png, 0);
    png.append(end);
    putBig32(png, quint32(crc32(0, reinterpret_cast<const Bytef*>(end.constData()), 4)));
    return save(path, png);
}
namespace {
// A RIFF chunk: four-character id, little-endian size, the data, padded to an even length.
QByteArray chunk(const char* id, const QByteArray& data)
{
    QByteArray out(id, 4);
    // The size field holds the length before padding, so a reader must skip the extra byte itself.
    put32(out, quint32(data.size()));
    out.append(data);
    if (data.size() % 2) out.append('\0');
    return out;
}
QByteArray list(const char* type, const QByteArray& children) { return chunk("LIST", QByteArray(type, 4) + children); }
}  // namespace

bool writeMjpegAvi(const QString& path, int frames, int w, int h)
{
    constexpr quint32 kFramesPerSecond = 10;
    QList<QByteArray> jpegs;
    quint32 largest = 0;
    for (int i = 0; i < frames; ++i) {
        QImage frame(w, h, QImage::Format_RGB32);
        frame.fill(QColor::fromHsv(i * 360 / std::max(frames, 1) % 360, 200, 220));
        jpegs << encoded(frame, "JPG");
        largest = std::max(largest, quint32(jpegs.last().size()));
    }
    QByteArray avih;  // main header
    for (quint32 v : {1'000'000 / kFramesPerSecond, largest * kFramesPerSecond, 0u, 0x10u /* has an index */,
                      quint32(frames), 0u, 1u, largest, quint32(w), quint32(h), 0u, 0u, 0u, 0u})
        put32(avih, v);
    QByteArray strh("vidsMJPG", 8);  // stream header
    for (quint32 v : {0u, 0u, 0u, 1u, kFramesPerSecond, 0u, quint32(frames), largest, 0xffffffffu, 0u}) put32(strh, v);
    for (quint16 v : {quint16(0), quint16(0), quint16(w), quint16(h)}) putLe16(strh, v);
    QByteArray strf;  // the frames' bitmap header
    put32(strf, 40);
    put32(strf, quint32(w));
    put32(strf, quint32(h));
    putLe16(strf, 1);
    putLe16(strf, 24);
    strf.append("MJPG", 4);
    for (quint32 v : {quint32(w * h * 3), 0u, 0u, 0u, 0u}) put32(strf, v);

    QByteArray movi;
    QByteArray index;
    for (const QByteArray& jpeg : jpegs) {
        index.append("00dc", 4);
        put32(index, 0x10);                      // key frame
        // Read before the frame is appended, so it marks where that frame's chunk starts. The
        // first is at 4; after a 601-byte JPEG (8 + 601 + 1 padding) the second is at 614.
        put32(index, quint32(4 + movi.size()));  // from the "movi" type
        put32(index, quint32(jpeg.size()));
        movi.append(chunk("00dc", jpeg));
    }
    const QByteArray body =
        list("hdrl", chunk("avih", avih) + list("strl", chunk("strh", strh) + chunk("strf", strf))) +
        list("movi", movi) + chunk("idx1", index);
    QByteArray file("RIFF", 4);
    put32(file, quint32(4 + body.size()));
    file.append("AVI ", 4).append(body);
    return save(path, file);
}
}  // namespace ThumbnailFixtures
