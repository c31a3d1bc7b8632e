// orvanel-document-reader <inflation bytes> <seconds> <request> <path> [<number>...]: one reading of one file by
// the decoders, within caps it sets itself before decoding: an address space of what it holds once the file is read
// plus <inflation> bytes, <seconds> of processor time, no core file. Requests: "pdf-text <path> <characters>
// <pages>", "pdf-page <path> <pixels>", "picture <path> <pixels>", "heif <path> <pixels>", "preview <path>
// <pixels>", "reduce <path> 1" and "reduce-heif <path> 1" (a picture reduced for analysis). The answer goes to standard
// output (DocumentAnswers.h), status 0; a file that is not a document of the kind asked, or that the bounded reader
// refuses, ends with DocumentAnswers::kRefusedStatus; a wrong command line with 2. Started by BoundedDocumentReader,
// never by a user.

#include "DocumentAnswers.h"
#include "DocumentDecoders.h"
#include "Files/FileContents.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <malloc.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

std::optional<long long> number(const char* text)
{
    long long value = 0;
    const std::string_view view(text);
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
    if (error != std::errc() || end != view.data() + view.size() || value < 0) return std::nullopt;
    return value;
}

// The address space this program holds now, in bytes; 0 when it cannot be read.
std::size_t addressSpace()
{
    std::ifstream status("/proc/self/statm");
    std::size_t pages = 0;
    status >> pages;
    return status ? pages * std::size_t(::sysconf(_SC_PAGESIZE)) : 0;
}

bool limit(int resource, rlim_t value)
{
    const rlimit wanted{value, value};
    return ::setrlimit(resource, &wanted) == 0;
}

// Everything decoding allocates from here on counts against `inflation`.
bool capMemory(std::size_t inflation)
{
    const std::size_t now = addressSpace();
    return now > 0 && limit(RLIMIT_AS, rlim_t(now + inflation));
}

bool writeAll(const QByteArray& bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes.constData() + written, std::size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += n;
    }
    return true;
}

int answer(const std::optional<QImage>& image)
{
    if (!image) return DocumentAnswers::kRefusedStatus;
    return writeAll(DocumentAnswers::picture(*image)) ? 0 : 1;
}

int readOnce(int argc, char** argv)
{
    // Never outlives the program that asked: its reading is of no use to anyone else.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The decoders' complaints go nowhere: a damaged PDF makes Poppler write a line per bad operator, gigabytes of
    // them, which the asking program would have to take in.
    const int nothing = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nothing < 0 || ::dup2(nothing, STDERR_FILENO) < 0) return 1;
    ::close(nothing);
    if (argc < 6) return 2;
    const std::optional<long long> inflation = number(argv[1]);
    const std::optional<long long> seconds = number(argv[2]);
    const std::string_view request = argv[3];
    const QString path = QFile::decodeName(argv[4]);
    const std::optional<long long> first = number(argv[5]);
    if (!inflation || !seconds || !first || *seconds < 1 || *first > (1 << 30)) return 2;
    // One heap: the threads a decoder may start take no address space of their own for it.
    ::mallopt(M_ARENA_MAX, 1);
    // Memory comes zeroed (the complement of this byte): a picture cut short, whose decoder leaves its missing rows
    // as they were allocated, is then blank there, never what the heap held before, and its answer depends on the
    // file alone.
    ::mallopt(M_PERTURB, 0xff);
    if (!limit(RLIMIT_CORE, 0) || !limit(RLIMIT_CPU, rlim_t(*seconds))) return 1;

    const auto bytesOf = [&](std::size_t largest) -> std::optional<QByteArray> {
        std::optional<std::string> read = smallFileBytes(QFile::encodeName(path).toStdString(), largest);
        if (!read) return std::nullopt;
        return QByteArray::fromStdString(*read);
    };
    const int pixels = int(*first);
    if (request == "pdf-text") {
        const std::optional<long long> pages = argc > 6 ? number(argv[6]) : std::nullopt;
        if (!pages || *pages > (1 << 30)) return 2;
        const std::optional<QByteArray> bytes = bytesOf(DocumentDecoders::kLargestPdf);
        if (!bytes) return DocumentAnswers::kRefusedStatus;
        if (!capMemory(std::size_t(*inflation))) return 1;
        const auto read = DocumentDecoders::pdfPages(*bytes, int(*first), int(*pages));
        if (!read) return DocumentAnswers::kRefusedStatus;
        return writeAll(DocumentAnswers::pages(*read)) ? 0 : 1;
    }
    if (pixels < 1 || pixels > DocumentAnswers::kLargestSide) return 2;
    if (request == "preview") {
        // Its entries are read as the decoders go: each within the largest entry the zip reader takes.
        if (!capMemory(std::size_t(*inflation) + DocumentDecoders::kLargestZipEntry)) return 1;
        return answer(DocumentDecoders::documentPreview(path, pixels));
    }
    if (request == "reduce" || request == "reduce-heif") {
        const std::optional<QByteArray> bytes = bytesOf(DocumentDecoders::kLargestPicture);
        if (!bytes) return DocumentAnswers::kRefusedStatus;
        if (!capMemory(std::size_t(*inflation))) return 1;
        const auto reduced = DocumentDecoders::reduction(*bytes, request == "reduce-heif");
        if (!reduced) return DocumentAnswers::kRefusedStatus;
        return writeAll(DocumentAnswers::reduction(*reduced)) ? 0 : 1;
    }
    const bool isPdf = request == "pdf-page";
    if (!isPdf && request != "picture" && request != "heif") return 2;
    const std::optional<QByteArray> bytes =
        bytesOf(isPdf ? DocumentDecoders::kLargestPdf : DocumentDecoders::kLargestPicture);
    if (!bytes) return DocumentAnswers::kRefusedStatus;
    if (!capMemory(std::size_t(*inflation))) return 1;
    if (isPdf) return answer(DocumentDecoders::pdfFirstPage(*bytes, pixels));
    if (request == "heif") return answer(DocumentDecoders::heif(*bytes, pixels));
    return answer(DocumentDecoders::picture(*bytes, QFileInfo(path).suffix().toLower().toLatin1(), pixels));
}

}  // namespace

// Ends without the exit handlers: the decoders' libraries keep one-time set-up (Fontconfig's) to the end, which a
// leak checker of an instrumented build would report as the reading's failure.
int main(int argc, char** argv) { ::_exit(readOnce(argc, argv)); }
