/*
 * Encodes a list of images as one looping GIF held in memory. write lays down the header, a
 * 256-entry colour table and the loop block, then for each frame a control block, a descriptor and
 * the pixel data. Opaque pixels become table indices through nearest, lzw packs the indices into
 * variable-width codes, and write cuts the result into blocks. The canvas size comes from the
 * first frame and is applied to the others as well.
 */
#include "GifWriter.h"

#include <unordered_map>
#include <vector>

namespace GifWriter {
namespace {
// Low byte first, as GIF stores its numbers: 300 (0x012C) goes out as 0x2C, 0x01. Bits above the
// low sixteen are dropped.
void put16(QByteArray& out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

// Variable-width LZW of GIF, with a clear code whenever the table is full.
QByteArray lzw(const std::vector<std::uint8_t>& indices, int minCodeSize)
{
    // With minCodeSize 8 the bytes take codes 0 to 255, clear is 256, end is 257 and the first
    // free code is 258.
    const int clear = 1 << minCodeSize, end = clear + 1;
    QByteArray bytes;
    std::uint32_t buffer = 0;
    int bits = 0, codeSize = minCodeSize + 1, next = end + 1;
    auto put = [&](int code) {
        buffer |= std::uint32_t(code) << bits;
        bits += codeSize;
        while (bits >= 8) {
            bytes.append(char(buffer & 0xFF));
            buffer >>= 8;
            bits -= 8;
        }
    };
    std::unordered_map<std::uint32_t, int> table;  // (prefix code << 8 | byte) -> code
    put(clear);
    int prefix = -1;
    for (const std::uint8_t index : indices) {
        if (prefix < 0) {
            prefix = index;
            continue;
        }
        const std::uint32_t keyOf = (std::uint32_t(prefix) << 8) | index;
        if (const auto it = table.find(keyOf); it != table.end()) {
            prefix = it->second;
            continue;
        }
        put(prefix);
        if (next < 4096) {
            table.emplace(keyOf, next++);
            // A reader adds each entry one code later than this side does, so the width grows only
            // once next has passed the power of two: from 9 bits at 513, not at 512.
            if (next > (1 << codeSize) && codeSize < 12) ++codeSize;
        } else {
            // The clear code must still go out at the old width; only then may codeSize drop back.
            put(clear);
            table.clear();
            codeSize = minCodeSize + 1;
            next = end + 1;
        }
        prefix = index;
    }
    if (prefix >= 0) put(prefix);
    put(end);
    if (bits > 0) bytes.append(char(buffer & 0xFF));
    return bytes;
}

int nearest(QRgb pixel, const QList<QColor>& palette)
{
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < palette.size(); ++i) {
        const long dr = qRed(pixel) - palette[i].red(), dg = qGreen(pixel) - palette[i].green(),
                   db = qBlue(pixel) - palette[i].blue();
        const long distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    // Index 0 is kept for transparency, so palette[0] is index 1 in the file.
    return best + 1;
}
}  // namespace

QByteArray write(const QList<QImage>& frames, const QList<QColor>& palette, int delayCentiseconds)
{
    if (frames.isEmpty()) return {};
    const int width = frames.first().width(), height = frames.first().height();
    QByteArray out("GIF89a");
    put16(out, width);
    put16(out, height);
    out.append(char(0xF7));  // global table of 256 entries, 8-bit colour resolution
    out.append(char(0));     // background index
    out.append(char(0));     // square pixels
    for (int i = 0; i < 256; ++i) {
        const QColor colour = i >= 1 && i <= palette.size() ? palette[i - 1] : QColor(0, 0, 0);
        out.append(char(colour.red()));
        out.append(char(colour.green()));
        out.append(char(colour.blue()));
    }
    out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01", 16);  // loop forever
    put16(out, 0);
    out.append(char(0));
    for (const QImage& source : frames) {
        // The colour match needs unpremultiplied values; premultiplied ones would make
        // half-transparent pixels look darker than they are.
        const QImage frame = source.convertToFormat(QImage::Format_ARGB32);
        out.append("\x21\xF9\x04", 3);
        out.append(char(0x09));  // restore to background, transparent index given
        put16(out, delayCentiseconds);
        out.append(char(0));  // transparent index
        out.append(char(0));
        out.append(char(0x2C));
        put16(out, 0);
        put16(out, 0);
        put16(out, width);
        put16(out, height);
        out.append(char(0));
        std::vector<std::uint8_t> indices;
        indices.reserve(std::size_t(width) * height);
        for (int y = 0; y < height; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
            for (int x = 0; x < width; ++x)
                indices.push_back(qAlpha(line[x]) < 128 ? 0 : std::uint8_t(nearest(line[x], palette)));
        }
        out.append(char(8));
        const QByteArray data = lzw(indices, 8);
        // A block's length has to fit one byte, so 600 bytes go out as 255, 255 and 90; the zero
        // after the loop ends the chain.
        for (qsizetype at = 0; at < data.size(); at += 255) {
            const qsizetype length = std::min<qsizetype>(255, data.size() - at);
            out.append(char(length));
            out.append(data.mid(at, length));
        }
        out.append(char(0));
    }
    out.append(char(0x3B));
    return out;
}
}  // namespace GifWriter
