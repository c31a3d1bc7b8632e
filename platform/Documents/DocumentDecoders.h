#pragma once
// The decoders of documents and pictures that anyone may have placed: a PDF's page texts and first page, a picture
// through Qt's readers, a HEIF picture, the preview kept inside a zipped document. They run in this process: the
// product runs them inside the reader's own child program (BoundedDocumentReader.h), whose memory and time are
// capped, since a few kilobytes of PDF or PNG can inflate to gigabytes or take minutes. Any thread.

#include "DocumentAnswers.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

namespace DocumentDecoders {

// The most of a file read whole for each kind.
inline constexpr std::size_t kLargestPdf = std::size_t(256) << 20;
inline constexpr std::size_t kLargestPicture = std::size_t(128) << 20;
inline constexpr std::size_t kLargestZipEntry = std::size_t(64) << 20;
// The largest picture a reader may decode, in megabytes: a picture claiming more is refused before it is allocated.
inline constexpr int kAllocationLimitMb = 256;

// The page texts of a PDF, in page order: none for a page that cannot be had. Reading stops after the page whose
// text (without blank ends, in characters as a reader sees them) brings the texts kept so far to `characterLimit`,
// and after `pageLimit` pages. None when the bytes are no PDF, are cut too short to load, or are locked.
using PdfPages = std::vector<std::optional<QString>>;
std::optional<PdfPages> pdfPages(const QByteArray& bytes, int characterLimit, int pageLimit);

// Characters as a reader sees them (grapheme clusters): "é" written as e and an accent counts one.
int characters(const QString& text);

// The first page of a PDF fitted in `pixels` × `pixels`.
std::optional<QImage> pdfFirstPage(const QByteArray& bytes, int pixels);

// A picture in any format Qt reads, told by its first bytes (or by `suffix` for the formats that cannot be told so:
// "tga", "wbmp"), turned by its orientation and fitted in `pixels` × `pixels`.
std::optional<QImage> picture(const QByteArray& bytes, const QByteArray& suffix, int pixels);

// The primary image of a HEIF file, at its full size or fitted in `pixels` × `pixels`, within the allocation limit.
std::optional<QImage> heifFullSize(const QByteArray& bytes);
std::optional<QImage> heif(const QByteArray& bytes, int pixels);

// The preview a Keynote, Pages or Numbers document keeps (a zip archive or a package folder): "preview.jpg", else the
// older QuickLook thumbnail or its PDF, fitted in `pixels` × `pixels`.
std::optional<QImage> documentPreview(const QString& path, int pixels);

// A picture reduced for analysis: at most kLongestReducedSide pixels on its longer side, orientation applied, as
// RGB888, with its stored size and whether its Exif data names the camera that took it. None for a picture smaller
// than 2 pixels on a side, or a JPEG cut short (decoders fill its missing part with grey).
inline constexpr int kLongestReducedSide = DocumentAnswers::kLongestReducedSide;
using Reduction = DocumentAnswers::Reduction;
std::optional<Reduction> reduction(const QByteArray& bytes, bool isHeif);

// An entry of a zip archive, stored or deflated, of at most kLargestZipEntry bytes; nothing when the archive or the
// entry cannot be read.
std::optional<QByteArray> zipEntry(const QString& archive, const QString& name);

}  // namespace DocumentDecoders
