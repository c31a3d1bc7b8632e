#include "BoundedDocumentReader.h"

#include "Commands/ProcessCommandRunner.h"

#include <QFile>

#include <system_error>

namespace BoundedDocumentReader {
namespace {

std::string requestOf(PictureKind kind)
{
    switch (kind) {
    case PictureKind::picture: return "picture";
    case PictureKind::heif: return "heif";
    case PictureKind::pdfFirstPage: return "pdf-page";
    case PictureKind::documentPreview: return "preview";
    }
    return {};
}

CommandResult run(Caps caps, const std::string& request, const QString& path, const std::vector<int>& numbers)
{
    static const std::filesystem::path program = readerProgram();
    if (program.empty()) return {};
    // A child that ignores its own processor limit still ends at the wall time: the runner stops it there.
    return systemCommandRunner().run(commandLine(program, caps, request, path, numbers), caps.time,
                                     OutputStreams::separate);
}

}  // namespace

std::filesystem::path readerProgram()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return self.parent_path() / "orvanel-document-reader";
}

std::vector<std::string> commandLine(const std::filesystem::path& program, Caps caps, const std::string& request,
                                     const QString& path, const std::vector<int>& numbers)
{
    const auto seconds = std::chrono::ceil<std::chrono::seconds>(caps.time).count();
    std::vector<std::string> argv = {program.string(), std::to_string(caps.inflation), std::to_string(seconds), request,
                                     QFile::encodeName(path).toStdString()};
    for (const int number : numbers) argv.push_back(std::to_string(number));
    return argv;
}

Outcome outcomeOf(const CommandResult& result)
{
    if (result.timedOut) return Outcome::stopped;
    if (result.exitStatus == 0) return Outcome::read;
    if (result.exitStatus == DocumentAnswers::kRefusedStatus) return Outcome::refused;
    return Outcome::stopped;
}

PagesReading pdfPages(const QString& path, int characterLimit, int pageLimit, Caps caps)
{
    const CommandResult result = run(caps, "pdf-text", path, {characterLimit, pageLimit});
    PagesReading reading;
    reading.outcome = outcomeOf(result);
    if (reading.outcome != Outcome::read) return reading;
    std::optional<DocumentAnswers::Pages> pages = DocumentAnswers::readPages(result.out);
    // More pages than asked for is no answer of ours.
    if (!pages || pages->size() > std::size_t(std::max(pageLimit, 0))) return {Outcome::stopped, {}};
    reading.pages = std::move(*pages);
    return reading;
}

PictureReading picture(PictureKind kind, const QString& path, int pixels, Caps caps)
{
    const CommandResult result = run(caps, requestOf(kind), path, {pixels});
    PictureReading reading;
    reading.outcome = outcomeOf(result);
    if (reading.outcome != Outcome::read) return reading;
    std::optional<QImage> image = DocumentAnswers::readPicture(result.out);
    if (!image || image->width() > pixels || image->height() > pixels) return {Outcome::stopped, {}};
    reading.picture = std::move(*image);
    return reading;
}

ReductionReading reduction(const QString& path, bool isHeif, Caps caps)
{
    const CommandResult result = run(caps, isHeif ? "reduce-heif" : "reduce", path, {1});
    ReductionReading reading;
    reading.outcome = outcomeOf(result);
    if (reading.outcome != Outcome::read) return reading;
    std::optional<DocumentAnswers::Reduction> reduced = DocumentAnswers::readReduction(result.out);
    constexpr int kLongest = DocumentAnswers::kLongestReducedSide;
    if (!reduced || reduced->image.width() > kLongest || reduced->image.height() > kLongest)
        return {Outcome::stopped, {}};
    reading.reduction = *std::move(reduced);
    return reading;
}

}  // namespace BoundedDocumentReader
