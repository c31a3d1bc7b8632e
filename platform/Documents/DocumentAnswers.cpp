#include "DocumentAnswers.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

namespace DocumentAnswers {
namespace {

constexpr std::string_view kPagesMagic = "ORVP";
constexpr std::string_view kPictureMagic = "ORVI";
constexpr std::string_view kReductionMagic = "ORVR";

void put32(QByteArray& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) out.append(char((value >> shift) & 0xff));
}

// Reads the answer front to back; any read past its end fails for good.
class Reader {
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}
    bool take(std::string_view expected)
    {
        if (m_bytes.substr(0, expected.size()) != expected) return fail();
        m_bytes.remove_prefix(expected.size());
        return true;
    }
    std::optional<std::uint32_t> u32()
    {
        if (m_bytes.size() < 4) return fail(), std::nullopt;
        std::uint32_t value = 0;
        for (int i = 3; i >= 0; --i) value = value << 8 | std::uint8_t(m_bytes[std::size_t(i)]);
        m_bytes.remove_prefix(4);
        return value;
    }
    std::optional<std::string_view> bytes(std::size_t count)
    {
        if (m_bytes.size() < count) return fail(), std::nullopt;
        const std::string_view taken = m_bytes.substr(0, count);
        m_bytes.remove_prefix(count);
        return taken;
    }
    bool atEnd() const { return m_bytes.empty(); }
    std::size_t left() const { return m_bytes.size(); }

private:
    bool fail()
    {
        m_bytes = {};
        return false;
    }
    std::string_view m_bytes;
};

// The formats carried as they are: one plane of pixels, no colour table.
bool carried(QImage::Format format)
{
    switch (format) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGB888:
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied:
    case QImage::Format_Grayscale8:
    case QImage::Format_Grayscale16:
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64:
    case QImage::Format_RGBA64_Premultiplied: return true;
    default: return false;
    }
}

}  // namespace

QByteArray pages(const Pages& pages)
{
    QByteArray out(kPagesMagic.data(), qsizetype(kPagesMagic.size()));
    put32(out, std::uint32_t(pages.size()));
    for (const std::optional<QString>& page : pages) {
        out.append(char(page ? 1 : 0));
        if (!page) continue;
        put32(out, std::uint32_t(page->size()));
        for (const QChar c : *page) {
            out.append(char(c.unicode() & 0xff));
            out.append(char(c.unicode() >> 8));
        }
    }
    return out;
}

std::optional<Pages> readPages(std::string_view bytes)
{
    Reader reader(bytes);
    if (!reader.take(kPagesMagic)) return std::nullopt;
    const std::optional<std::uint32_t> count = reader.u32();
    // Each page takes at least one byte: a count past what follows is no answer (and reserves nothing).
    if (!count || *count > bytes.size()) return std::nullopt;
    Pages pages;
    pages.reserve(*count);
    for (std::uint32_t i = 0; i < *count; ++i) {
        const std::optional<std::string_view> present = reader.bytes(1);
        if (!present || (*present)[0] > 1) return std::nullopt;
        if ((*present)[0] == 0) {
            pages.emplace_back();
            continue;
        }
        const std::optional<std::uint32_t> units = reader.u32();
        const std::optional<std::string_view> data = units ? reader.bytes(std::size_t(*units) * 2) : std::nullopt;
        if (!data) return std::nullopt;
        QString text(qsizetype(*units), Qt::Uninitialized);
        for (std::uint32_t u = 0; u < *units; ++u)
            text[qsizetype(u)] = QChar(char16_t(std::uint8_t((*data)[2 * u]) | std::uint8_t((*data)[2 * u + 1]) << 8));
        pages.emplace_back(std::move(text));
    }
    if (!reader.atEnd()) return std::nullopt;
    return pages;
}

QByteArray picture(const QImage& given)
{
    const QImage image = carried(given.format()) ? given : given.convertToFormat(QImage::Format_ARGB32);
    QByteArray out(kPictureMagic.data(), qsizetype(kPictureMagic.size()));
    put32(out, std::uint32_t(image.width()));
    put32(out, std::uint32_t(image.height()));
    put32(out, std::uint32_t(image.format()));
    const qsizetype line = qsizetype(image.width()) * image.depth() / 8;
    out.reserve(out.size() + line * image.height());
    for (int y = 0; y < image.height(); ++y) out.append(reinterpret_cast<const char*>(image.constScanLine(y)), line);
    return out;
}

std::optional<QImage> readPicture(std::string_view bytes)
{
    Reader reader(bytes);
    if (!reader.take(kPictureMagic)) return std::nullopt;
    const std::optional<std::uint32_t> width = reader.u32(), height = reader.u32(), format = reader.u32();
    if (!width || !height || !format) return std::nullopt;
    if (*width < 1 || *height < 1 || *width > std::uint32_t(kLargestSide) || *height > std::uint32_t(kLargestSide))
        return std::nullopt;
    if (*format >= std::uint32_t(QImage::NImageFormats) || !carried(QImage::Format(*format))) return std::nullopt;
    // The pixels must be all that follows, checked before the picture is made: a claimed size is never allocated.
    const std::size_t depth = std::size_t(QImage(1, 1, QImage::Format(*format)).depth());
    const std::size_t line = std::size_t(*width) * depth / 8;
    if (reader.left() != line * *height) return std::nullopt;
    QImage image(static_cast<int>(*width), static_cast<int>(*height), static_cast<QImage::Format>(*format));
    if (image.isNull()) return std::nullopt;
    for (int y = 0; y < image.height(); ++y) {
        const std::optional<std::string_view> row = reader.bytes(line);
        if (!row) return std::nullopt;
        std::memcpy(image.scanLine(y), row->data(), line);
    }
    if (!reader.atEnd()) return std::nullopt;
    return image;
}

QByteArray reduction(const Reduction& reduction)
{
    QByteArray out = picture(reduction.image);
    out.append(kReductionMagic.data(), qsizetype(kReductionMagic.size()));
    put32(out, std::uint32_t(std::max(reduction.originalSize.width(), 0)));
    put32(out, std::uint32_t(std::max(reduction.originalSize.height(), 0)));
    out.append(char(reduction.hasCameraMake ? 1 : 0));
    return out;
}

std::optional<Reduction> readReduction(std::string_view bytes)
{
    // The facts take the answer's last 13 bytes.
    constexpr std::size_t kFacts = 4 + 4 + 4 + 1;
    if (bytes.size() < kFacts) return std::nullopt;
    Reader facts(bytes.substr(bytes.size() - kFacts));
    const bool tagged = facts.take(kReductionMagic);
    const std::optional<std::uint32_t> width = facts.u32(), height = facts.u32();
    const std::optional<std::string_view> camera = facts.bytes(1);
    if (!tagged || !width || !height || !camera || (*camera)[0] > 1) return std::nullopt;
    if (*width > std::uint32_t(std::numeric_limits<int>::max()) ||
        *height > std::uint32_t(std::numeric_limits<int>::max()))
        return std::nullopt;
    std::optional<QImage> image = readPicture(bytes.substr(0, bytes.size() - kFacts));
    if (!image) return std::nullopt;
    return Reduction{*std::move(image), QSize(int(*width), int(*height)), (*camera)[0] == 1};
}

}  // namespace DocumentAnswers
