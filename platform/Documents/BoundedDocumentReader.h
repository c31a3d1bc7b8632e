#pragma once
// Reading a document or a picture that anyone may have placed, with the work bounded: the decoders
// (DocumentDecoders.h) run in the reader's own child program, "orvanel-document-reader" beside this program's file,
// which reads the file through the bounded reader and then decodes within an address space of the program, the file
// and `inflation` bytes more, and within `time` of processor and of wall time; past either it is stopped (a PDF
// whose streams inflate to gigabytes, a picture that takes minutes to decode, a decoder that breaks) and the reading
// is `stopped`. Only the child's answer, checked whole, comes back. Blocks the calling thread: worker threads only.
// Any thread.

#include "Commands/CommandRunner.h"
#include "DocumentAnswers.h"

#include <QImage>
#include <QString>

#include <chrono>
#include <cstddef>
#include <filesystem>

namespace BoundedDocumentReader {

struct Caps {
    std::size_t inflation = 0;          // what decoding may take beyond the program and the file it read
    std::chrono::milliseconds time{0};  // wall time, and processor time
};
// A document read for its text, and a picture made for a thumbnail.
inline constexpr Caps kTextCaps{std::size_t(384) << 20, std::chrono::seconds(10)};
inline constexpr Caps kPictureCaps{std::size_t(384) << 20, std::chrono::seconds(5)};

enum class Outcome {
    read,
    refused,  // not a document of that kind, locked, or a file the bounded reader refuses (absent, not a file)
    stopped,  // past its caps, broken, or the child program could not be started
};

struct PagesReading {
    Outcome outcome = Outcome::stopped;
    DocumentAnswers::Pages pages;  // when read
};
// The page texts of a PDF (DocumentDecoders::pdfPages).
PagesReading pdfPages(const QString& path, int characterLimit, int pageLimit, Caps caps = kTextCaps);

enum class PictureKind { picture, heif, pdfFirstPage, documentPreview };
struct PictureReading {
    Outcome outcome = Outcome::stopped;
    QImage picture;  // when read: fitted in pixels × pixels
};
PictureReading picture(PictureKind kind, const QString& path, int pixels, Caps caps = kPictureCaps);

struct ReductionReading {
    Outcome outcome = Outcome::stopped;
    DocumentAnswers::Reduction reduction;  // when read
};
// A picture reduced for analysis (DocumentDecoders::reduction), read as HEIF or through Qt's readers.
ReductionReading reduction(const QString& path, bool isHeif, Caps caps = kPictureCaps);

// The child program: beside this program's own file.
std::filesystem::path readerProgram();

// The child program's command line for one reading, and its answer read back; for the program itself and tests.
std::vector<std::string> commandLine(const std::filesystem::path& program, Caps caps, const std::string& request,
                                     const QString& path, const std::vector<int>& numbers);
Outcome outcomeOf(const CommandResult& result);

}  // namespace BoundedDocumentReader
