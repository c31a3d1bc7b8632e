#pragma once
// The text of a PDF document, page by page, through Poppler. A document that does not load, or that is locked by a
// password, is not opened. One instance per reading; any thread, never shared between threads.

#include <QString>

#include <cstddef>
#include <memory>
#include <optional>

class PdfText {
public:
    virtual ~PdfText() = default;
    // The file is read whole through the bounded reader, up to this size.
    static constexpr std::size_t kLargestFile = std::size_t(256) << 20;
    // None when the file is no PDF, is cut short so far that it does not load, or is locked; none too for what is
    // not a regular file (a FIFO, a device: never waited on) and for a file past kLargestFile.
    static std::unique_ptr<PdfText> open(const QString& path);

    virtual int pageCount() const = 0;
    // The page's text in reading order; none when the page cannot be had.
    virtual std::optional<QString> pageText(int index) const = 0;
};
