#pragma once
// The text of a PDF document, page by page, through Poppler. A document that does not load, or that is locked by a
// password, is not opened. One instance per reading; any thread, never shared between threads.

#include <QString>

#include <memory>
#include <optional>

class PdfText {
public:
    virtual ~PdfText() = default;
    // None when the file is no PDF, is cut short so far that it does not load, or is locked.
    static std::unique_ptr<PdfText> open(const QString& path);

    virtual int pageCount() const = 0;
    // The page's text in reading order; none when the page cannot be had.
    virtual std::optional<QString> pageText(int index) const = 0;
};
