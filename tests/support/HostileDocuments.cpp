#include "HostileDocuments.h"

#include <QFile>

#include <fstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <zlib.h>

namespace HostileDocuments {
namespace {

QByteArray deflated(const QByteArray& data)
{
    return qCompress(data, 9).mid(4);  // qCompress puts the length before the zlib stream
}

// A PDF of numbered objects (1: catalog, 2: page tree, 3: the page), its cross-reference table and trailer.
QByteArray pdfOf(const std::vector<QByteArray>& objects)
{
    QByteArray out = "%PDF-1.4\n";
    std::vector<qsizetype> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(out.size());
        out += QByteArray::number(qulonglong(i + 1)) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype table = out.size();
    out += "xref\n0 " + QByteArray::number(qulonglong(objects.size() + 1)) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets) out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<< /Size " + QByteArray::number(qulonglong(objects.size() + 1)) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(table) + "\n%%EOF\n";
    return out;
}

QByteArray stream(const QByteArray& dictionary, const QByteArray& data)
{
    return "<< " + dictionary + " /Length " + QByteArray::number(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

const QByteArray kFont = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";

// One page drawing `content` with the font F1.
QByteArray onePage(const QByteArray& content)
{
    return pdfOf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                  "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
                  "/Resources << /Font << /F1 5 0 R >> >> >>",
                  stream("/Filter /FlateDecode", deflated(content)), kFont});
}

void put32(QByteArray& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.append(char((value >> shift) & 0xff));
}

QByteArray pngChunk(const char* type, const QByteArray& data)
{
    QByteArray chunk;
    put32(chunk, std::uint32_t(data.size()));
    const QByteArray typed = QByteArray(type, 4) + data;
    chunk += typed;
    put32(chunk, std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size()))));
    return chunk;
}

std::int64_t statusKilobytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stoll(line.substr(std::string(field).size()));
    return -1;
}

}  // namespace

QByteArray inflatingTextPdf(int blocks)
{
    // Seventy lines down the page, then back up and a little to the right: no two lines of the stream fall on the
    // same place, and the repeated block deflates to almost nothing.
    QByteArray block;
    for (int line = 0; line < 69; ++line)
        block += "(abcdefghij abcdefghij abcdefghij abcdefghij abcdefghij) Tj 0 -11 Td ";
    block += "(abcdefghij) Tj 0.05 759 Td ";
    QByteArray content = "BT /F1 10 Tf 10 780 Td ";
    content.reserve(content.size() + block.size() * blocks + 2);
    for (int i = 0; i < blocks; ++i) content += block;
    content += "ET";
    return onePage(content);
}

QByteArray deepStatePdf(int depth)
{
    QByteArray content = QByteArray("q ").repeated(depth);
    content += "BT /F1 12 Tf 10 10 Td (profond) Tj ET ";
    content += QByteArray("Q ").repeated(depth);
    return onePage(content);
}

QByteArray fanOutPdf(int depth)
{
    // 1: catalog, 2: pages, 3: page, 4: its content, 5: font, 6...: the forms, each naming the next as X.
    std::vector<QByteArray> objects = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
                                       "/Resources << /XObject << /X 6 0 R >> >> >>",
                                       stream("", "/X Do"), kFont};
    for (int i = 0; i < depth; ++i) {
        const bool last = i == depth - 1;
        const QByteArray resources = last ? QByteArray("<< /Font << /F1 5 0 R >> >>")
                                          : "<< /XObject << /X " + QByteArray::number(7 + i) + " 0 R >> >>";
        const QByteArray body =
            last ? QByteArray("BT /F1 10 Tf 10 10 Td (feuille) Tj ET") : QByteArray("/X Do 1 0 0 1 0.5 0.5 cm /X Do");
        objects.push_back(stream("/Type /XObject /Subtype /Form /BBox [0 0 612 792] /Resources " + resources, body));
    }
    return pdfOf(objects);
}

QByteArray plainPdf(const QByteArray& words) { return onePage("BT /F1 12 Tf 72 700 Td (" + words + ") Tj ET"); }

bool writeBlankPng(const QString& path, std::uint32_t width, std::uint32_t height)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    QByteArray header;
    put32(header, width);
    put32(header, height);
    header.append(char(8)).append(char(6)).append(char(0)).append(char(0)).append(char(0));  // 8-bit RGBA
    file.write("\x89PNG\r\n\x1a\n", 8);
    file.write(pngChunk("IHDR", header));

    // Each row (its filter byte and pixels, all zero) is deflated after a full flush, which forgets what came
    // before: every row after the first deflates to the same bytes, written again for each row.
    const QByteArray row(qsizetype(width) * 4 + 1, '\0');
    z_stream zs{};
    if (deflateInit(&zs, 9) != Z_OK) return false;
    std::vector<QByteArray> rows;
    for (int i = 0; i < 3; ++i) {
        QByteArray out(qsizetype(deflateBound(&zs, uLong(row.size()))) + 64, '\0');
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.constData()));
        zs.avail_in = uInt(row.size());
        zs.next_out = reinterpret_cast<Bytef*>(out.data());
        zs.avail_out = uInt(out.size());
        if (deflate(&zs, Z_FULL_FLUSH) != Z_OK || zs.avail_in != 0) return deflateEnd(&zs), false;
        out.truncate(out.size() - qsizetype(zs.avail_out));
        rows.push_back(out);
    }
    deflateEnd(&zs);
    if (rows[1] != rows[2] || height < 1) return false;
    // The pixel data: the first row with the stream's header, the same bytes for every other row, an empty final
    // block, and the checksum of all the rows.
    const uLong one =
        adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(row.constData()), uInt(row.size()));
    uLong checksum = one;
    for (std::uint32_t i = 1; i < height; ++i) checksum = adler32_combine(checksum, one, z_off_t(row.size()));
    QByteArray data = rows[0];
    QByteArray end("\x03\x00", 2);
    put32(end, std::uint32_t(checksum));
    // IDAT chunks of at most 1 MiB of rows each.
    const qsizetype perChunk = std::max<qsizetype>(1, (1 << 20) / rows[1].size());
    std::uint32_t written = 1;
    while (written < height) {
        const std::uint32_t now = std::uint32_t(std::min<qsizetype>(perChunk, qsizetype(height - written)));
        data += rows[1].repeated(now);
        written += now;
        if (written == height) data += end;
        if (file.write(pngChunk("IDAT", data)) < 0) return false;
        data.clear();
    }
    if (height == 1 && file.write(pngChunk("IDAT", data + end)) < 0) return false;
    return file.write(pngChunk("IEND", {})) > 0 && file.flush();
}

std::int64_t ownPeakKilobytes() { return statusKilobytes("VmHWM:"); }

void resetOwnPeak()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

std::int64_t childrenPeakKilobytes()
{
    rusage usage{};
    if (::getrusage(RUSAGE_CHILDREN, &usage) != 0) return -1;
    return usage.ru_maxrss;
}

}  // namespace HostileDocuments
