#include "PdfText.h"

#include "Files/FileContents.h"

#include <poppler-qt6.h>

#include <QFile>
#include <QRectF>

namespace {

class PopplerPdfText final : public PdfText {
public:
    explicit PopplerPdfText(std::unique_ptr<Poppler::Document> document) : m_document(std::move(document)) {}

    int pageCount() const override { return m_document->numPages(); }

    std::optional<QString> pageText(int index) const override
    {
        const std::unique_ptr<Poppler::Page> page = m_document->page(index);
        if (!page) return std::nullopt;
        // An empty rectangle asks for the whole page.
        return page->text(QRectF());
    }

private:
    std::unique_ptr<Poppler::Document> m_document;
};

}  // namespace

std::unique_ptr<PdfText> PdfText::open(const QString& path)
{
    std::optional<std::string> bytes = smallFileBytes(QFile::encodeName(path).toStdString(), kLargestFile);
    if (!bytes) return nullptr;
    std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(QByteArray::fromStdString(*bytes));
    if (!document || document->isLocked()) return nullptr;
    return std::make_unique<PopplerPdfText>(std::move(document));
}
