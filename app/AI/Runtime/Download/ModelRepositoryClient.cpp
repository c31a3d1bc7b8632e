/*
 * Downloads the files a model needs from a repository into a private folder, through libcurl, and
 * returns that folder. fetch() checks the endpoint and the identifier, asks list() for the files,
 * vets them all, then takes each one through a partial file, a size check, a digest check when the
 * listing gives one, and a rename to its final name. That rename is the commit: later runs take a
 * file under its final name as done if its size agrees. Received bytes go from writeToSink() to
 * the sink that the caller placed in a Transfer. Past the endpoint check, each outcome is declared
 * to the ledger.
 */
#include "ModelRepositoryClient.h"

#include "BoundedFile.h"
#include "BoundedJson.h"
#include "Sha256.h"

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <mutex>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* kMotive = "moteur";

ModelError failure(ModelErrorCode code, std::string message) { return ModelError{code, std::move(message)}; }

// A transfer that failed, with the library's code and the server's answer.
ModelError transferFailure(ModelErrorCode code, std::string message, CURLcode transfer, long status = 0)
{
    // The fields go by position: transfer code, HTTP status, system error. The library's code is
    // kept as a plain int, and transferFailureText() casts it back.
    return ModelError{code, std::move(message), static_cast<int>(transfer), status, 0};
}

// A file operation the system refused.
ModelError fileFailure(std::string message, int systemError)
{
    return ModelError{ModelErrorCode::io, std::move(message), 0, 0, systemError};
}

// newHandle() calls this before each curl_easy_init(). call_once runs the global set-up a single
// time and makes threads that arrive meanwhile wait for its end.
void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// One part of an address (CURLUPART_HOST, CURLUPART_SCHEME), as libcurl reads it; empty when it has none.
std::string partOf(const std::string& url, CURLUPart part)
{
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), &curl_url_cleanup);
    char* value = nullptr;
    // No flag is given, so an address without a scheme is not completed by guesswork: it fails to
    // parse, its host comes back empty and acceptedEndpoint() refuses it.
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
        curl_url_get(handle.get(), part, &value, 0) != CURLUE_OK)
        return {};
    // The text belongs to libcurl: it is copied first, then given back with curl_free().
    std::string out = value;
    curl_free(value);
    return out;
}

std::string hostOf(const std::string& url) { return partOf(url, CURLUPART_HOST); }

// Whether the repository may be asked at `endpoint`: https only, redirects included; plain http to this machine only
// where a test program's fake repository asks for it.
bool acceptedEndpoint(const std::string& endpoint, PlainHttpToLoopback plainHttp)
{
    const std::string scheme = partOf(endpoint, CURLUPART_SCHEME);
    const std::string host = hostOf(endpoint);
    if (host.empty()) return false;
    if (scheme == "https") return true;
    // Only the two literal addresses count, so "localhost", which depends on name resolution, is
    // refused. libcurl returns an IPv6 host with its brackets, hence "[::1]".
    return plainHttp == PlainHttpToLoopback::accepted && scheme == "http" && (host == "127.0.0.1" || host == "[::1]");
}

// The most bytes a file of the listing may hold, by kind: the small files (configuration, template, vocabulary) are
// bounded whatever the listing says, and whether it gives a size or not. Weights have no bound of their own: the
// listing's size bounds them, and one listed without a size is refused.
std::optional<std::uint64_t> kindCap(const std::string& path)
{
    // Only the last component decides: "sub/tokenizer.json" is a .json file, limited to 64 << 20 =
    // 67,108,864 bytes.
    const std::string name = fs::path(path).filename().string();
    if (name.ends_with(".json")) return std::uint64_t{64} << 20;  // a tokenizer's vocabulary is the largest
    if (name.ends_with(".txt")) return std::uint64_t{16} << 20;
    if (name.ends_with(".jinja")) return std::uint64_t{1} << 20;
    return std::nullopt;
}

// Makes `folder` and each folder between `base` and it (and `base` itself) that is missing, private (0700), and
// makes those that exist private too, so that no other account can plant a file in them.
bool ensurePrivateFolders(const fs::path& base, const fs::path& folder)
{
    std::error_code ec;
    // The error is not read here: if the parent is still missing, the first mkdir below fails and
    // reports it. These outer folders take the usual mode; privacy starts at `base`.
    fs::create_directories(base.parent_path(), ec);
    std::vector<fs::path> levels{base};
    // For a base B and the folder B/models/a/b, the levels are B, B/models, B/models/a and
    // B/models/a/b: parents come first, so each mkdir finds its parent in place.
    for (const fs::path& part : folder.lexically_relative(base)) {
        if (part == "..") return false;  // only below the base
        if (part != ".") levels.push_back(levels.back() / part);
    }
    for (const fs::path& level : levels) {
        // Creates first and looks only if something is already there, which leaves no gap between
        // a test for existence and the creation.
        if (::mkdir(level.c_str(), 0700) == 0) continue;
        if (errno != EEXIST) return false;
        struct stat info {};
        if (::stat(level.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
        // The mask 07777 includes the setuid, setgid and sticky bits, so 01700 is reset as well as
        // 0755. The owner is compared because a plain user may change the mode of their own
        // folders only.
        if ((info.st_mode & 07777) != 0700 && info.st_uid == ::geteuid()) ::chmod(level.c_str(), 0700);
    }
    return true;
}

// The partial file, opened for writing without following a link: continued at its end when `resume`, else made
// anew, whatever stood in its place (a link, a FIFO, a stale file) removed first. -1 when it cannot be opened.
int openPartial(const fs::path& partial, bool resume)
{
    if (resume) {
        // O_NONBLOCK makes opening a FIFO without a reader fail at once instead of hanging.
        // O_APPEND sends each write to the current end, which fetch() counts on after it cuts the
        // file back to zero.
        const int fd = ::open(partial.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        struct stat info {};
        // Checks the opened descriptor rather than the path, so what was checked is what gets
        // written.
        if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) return fd;
        if (fd >= 0) ::close(fd);
        return -1;
    }
    ::unlink(partial.c_str());
    // O_EXCL makes the open fail if anything took the name again after the unlink, so the file is
    // one this call created.
    return ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

bool writeAll(int fd, const char* data, std::size_t size)
{
    // write() may take less than it was given: of 10,000 bytes it may accept 4,096, and the next
    // turn offers the remaining 5,904. A signal that interrupts it is no failure.
    while (size > 0) {
        const ssize_t wrote = ::write(fd, data, size);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        data += wrote;
        size -= static_cast<std::size_t>(wrote);
    }
    return true;
}

// The size of a regular file that is not a link; nothing for anything else.
std::optional<std::uint64_t> regularFileSize(const fs::path& path)
{
    struct stat info {};
    // lstat looks at the name itself, so a link gives nothing even when it leads to a regular
    // file. An empty file gives 0, which is not the same as nothing.
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return static_cast<std::uint64_t>(info.st_size);
}

// Path segments are escaped one by one so that the slashes of the identifier and of sub-folders stay separators.
std::string escapePath(CURL* curl, const std::string& path)
{
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        // "org/my model" is cut into "org" and "my model" and becomes "org/my%20model"; escaping
        // it in one go would turn the slash into %2F.
        const std::string segment = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        char* escaped = curl_easy_escape(curl, segment.c_str(), static_cast<int>(segment.size()));
        out += escaped ? escaped : "";
        curl_free(escaped);
        if (slash == std::string::npos) return out;
        out += '/';
        start = slash + 1;
    }
}

// What one GET needs while it runs. libcurl is given its address, so it has to outlive the call to
// get().
struct Transfer {
    std::function<bool(const char*, std::size_t)> sink;  // false aborts the transfer
    std::stop_token stop;
};

std::size_t writeToSink(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    // Checked here too: the progress hook alone may run only after a whole burst of buffered data.
    if (transfer->stop.stop_requested()) return 0;
    // Any count other than the one received makes libcurl stop with CURLE_WRITE_ERROR. That code
    // does not tell a stop from a refusing sink, so callers look at the stop token and their own
    // flags.
    return transfer->sink(data, size * count) ? size * count : 0;
}

int checkStop(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // libcurl calls this even while no data arrives, so a stop is noticed on a silent connection
    // too; a non-zero answer ends the transfer with CURLE_ABORTED_BY_CALLBACK.
    return static_cast<Transfer*>(user)->stop.stop_requested() ? 1 : 0;
}

struct Outcome {
    CURLcode code = CURLE_OK;
    // Stays 0 when no HTTP answer came, for example when the host was not found.
    long status = 0;
};

using CurlHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

// The handle may be null when libcurl cannot make one; both callers test it before use.
CurlHandle newHandle()
{
    initCurlOnce();
    return CurlHandle(curl_easy_init(), &curl_easy_cleanup);
}

// One GET, following redirects across hosts to https addresses only, anonymous. An HTTP status of 400 or more ends
// it with no body written.
Outcome get(CURL* curl, const std::string& url, std::optional<std::uint64_t> rangeFrom, Transfer& transfer,
            const ModelRepositorySettings& settings)
{
    const char* protocols = settings.plainHttpToLoopback == PlainHttpToLoopback::accepted ? "http,https" : "https";
    // Clears the options of the previous file, such as its range, but keeps open connections, so
    // the handle fetch() shares among its files can reuse them.
    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocols);
    // Redirects have their own list of protocols. With "https" alone, a redirect to an http
    // address ends with CURLE_UNSUPPORTED_PROTOCOL, which fetch() does not try again.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    // The struct wants a non-const pointer, hence the cast; CURL_BLOB_COPY makes libcurl work on
    // its own copy. When no authorities are set, libcurl's default certificates stay in use.
    curl_blob authorities{const_cast<char*>(settings.authorities.data()), settings.authorities.size(), CURL_BLOB_COPY};
    if (!settings.authorities.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO_BLOB, &authorities);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(curl, CURLOPT_UNRESTRICTED_AUTH, 0L);
    curl_easy_setopt(curl, CURLOPT_NETRC, static_cast<long>(CURL_NETRC_IGNORED));
    // An error page thus never reaches the sink, where it would be taken for file content; the
    // transfer ends with CURLE_HTTP_RETURNED_ERROR, on which list() and fetch() branch.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Orvanel");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    // Together with the next option, this ends a transfer that stays below 1 byte per second for
    // the stall time. There is no limit on the total time, so a slow but living download of large
    // weights goes on.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(settings.stallTimeout.count()));
    // Keeps libcurl from using signals for its timeouts, which would not suit a program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &writeToSink);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // The progress hook is off by default; without this line checkStop() would never run.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &checkStop);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    // An offset of 1048576 becomes "1048576-": from that byte to the end of the file.
    const std::string range = rangeFrom ? std::to_string(*rangeFrom) + "-" : std::string();
    if (rangeFrom) curl_easy_setopt(curl, CURLOPT_RANGE, range.c_str());

    Outcome outcome;
    outcome.code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &outcome.status);
    return outcome;
}

std::string statusText(long status) { return "HTTP " + std::to_string(status); }

std::string transportText(CURLcode code) { return ModelRepositoryClient::transferFailureText(static_cast<int>(code)); }

// A network the user can wait for (no host, no connection, a cut, silence) is told apart from every other failure.
ModelErrorCode transportCode(CURLcode code)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE: return ModelErrorCode::offline;
    case CURLE_OPERATION_TIMEDOUT: return ModelErrorCode::timedOut;
    // Failures that waiting for the network does not cure, such as an unverified certificate or a
    // refused protocol, land here.
    default: return ModelErrorCode::io;
    }
}

// The digest of the downloaded file itself: never a link, and a FIFO or a device swapped in is refused unread.
std::optional<std::string> sha256Of(const fs::path& file)
{
    const auto opened = RegularFile::open(file, false);
    if (!opened) return std::nullopt;
    Sha256 hash;
    // Reads 1 MiB at a time, so weights of any size are hashed without being held in memory.
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const ssize_t got = ::read(opened->fd(), buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        // A read error gives no digest, and fetch() then treats the file as it does one whose
        // digest differs.
        if (got < 0) return std::nullopt;
        if (got == 0) return hash.hexDigest();
        hash.update(buffer.data(), static_cast<std::size_t>(got));
    }
}

// Reports a fraction that never goes back, even when a resume is refused and a file starts over.
class ProgressReporter {
public:
    // Keeps a reference to the callback, not a copy, so the callback has to outlive the reporter;
    // in fetch() it is a parameter and does.
    ProgressReporter(const std::function<void(double)>& callback, std::uint64_t total)
        : m_callback(callback), m_total(total)
    {}
    void report(std::uint64_t done)
    {
        // With no listed size there is nothing to divide by: no fraction is reported until
        // finish().
        if (m_total == 0) return;
        // Files listed without a size add to `done` but not to the total, so the ratio can pass 1:
        // 120 bytes of a total of 100 are reported as 1.0.
        emit(std::min(1.0, static_cast<double>(done) / static_cast<double>(m_total)));
    }
    void finish() { emit(1.0); }

private:
    void emit(double fraction)
    {
        // After 0.5, a file that starts over at 0.1 stays silent until it passes 0.5 again. Equal
        // values are dropped too, and an empty callback is accepted.
        if (!m_callback || fraction <= m_last) return;
        m_last = fraction;
        m_callback(fraction);
    }

    const std::function<void(double)>& m_callback;
    std::uint64_t m_total;
    // Below 0, so that a first report of 0.0 gets through.
    double m_last = -1.0;
};

}  // namespace

ModelRepositoryClient::ModelRepositoryClient(ModelRepositorySettings settings, OutgoingConnectionLedger& ledger)
    : m_settings(std::move(settings)), m_ledger(ledger)
{}

fs::path ModelRepositoryClient::folderFor(const std::string& repositoryId) const
{
    // "org/name" gives base/models/org/name. An absolute identifier would replace the base in this
    // join, so fetch() runs isSafeRelativePath() on it first.
    return m_settings.base / "models" / repositoryId;
}

// What a failed transfer says, in French, from the library's code: the library's own words are English.
std::string ModelRepositoryClient::transferFailureText(int transferCode)
{
    // The phrases start in lower case and have no full stop because callers place them after " :
    // ". A code without a phrase keeps its number: 999 gives "erreur de transfert n° 999".
    switch (static_cast<CURLcode>(transferCode)) {
    case CURLE_UNSUPPORTED_PROTOCOL: return "redirection vers une adresse non chiffrée refusée";
    case CURLE_URL_MALFORMAT: return "l’adresse du dépôt est mal formée";
    case CURLE_COULDNT_RESOLVE_HOST:
        return "le nom du serveur est introuvable (pas de réseau, ou pas de réponse du DNS)";
    case CURLE_COULDNT_RESOLVE_PROXY: return "le nom du serveur mandataire est introuvable";
    case CURLE_COULDNT_CONNECT: return "le serveur refuse la connexion ou ne répond pas";
    case CURLE_OPERATION_TIMEDOUT: return "le serveur ne répond plus";
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM: return "la connexion a été coupée";
    case CURLE_GOT_NOTHING: return "le serveur a fermé la connexion sans répondre";
    case CURLE_PARTIAL_FILE: return "le transfert s’est arrêté avant la fin";
    case CURLE_SSL_CONNECT_ERROR: return "la connexion chiffrée n’a pas pu s’établir";
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE: return "le certificat du serveur n’a pas pu être vérifié";
    case CURLE_TOO_MANY_REDIRECTS: return "trop de redirections";
    case CURLE_RANGE_ERROR: return "le serveur refuse de reprendre le transfert";
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_WEIRD_SERVER_REPLY: return "la réponse du serveur est illisible";
    case CURLE_WRITE_ERROR: return "le fichier reçu n’a pas pu être écrit";
    case CURLE_OUT_OF_MEMORY: return "mémoire insuffisante";
    case CURLE_ABORTED_BY_CALLBACK: return "transfert interrompu";
    case CURLE_FILESIZE_EXCEEDED: return "le fichier dépasse la taille attendue";
    default: return "erreur de transfert n° " + std::to_string(transferCode);
    }
}

bool ModelRepositoryClient::isNeeded(const std::string& path)
{
    const std::string name = fs::path(path).filename().string();
    auto endsWith = [&](std::string_view tail) { return name.size() >= tail.size() && name.ends_with(tail); };
    // Judged on the last component: "model-00001-of-00002.safetensors" is taken,
    // "other.safetensors" and "README.md" are not. Of the kinds accepted here only .safetensors
    // has no limit in kindCap(); a kind added here without one there is refused when the listing
    // gives no size.
    return endsWith(".json") || endsWith(".jinja") || endsWith(".txt") ||
           (name.starts_with("model") && endsWith(".safetensors"));
}

bool ModelRepositoryClient::isSafeRelativePath(const std::string& path)
{
    // A NUL would cut the name short where it is passed on as a C string, so the file opened would
    // not be the one that was checked.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
        path.find("//") != std::string::npos || path.find('\0') != std::string::npos)
        return false;
    for (const auto& part : fs::path(path)) {
        // A trailing slash shows up as an empty last part and is refused. "a/b.json" passes and
        // "a/../b.json" does not, even though it would stay inside the folder.
        if (part.empty() || part == ".." || part == "." || part.has_root_name()) return false;
    }
    return true;
}

// Only asks and parses: the endpoint check, the choice of files, the vetting of their names and
// the ledger entry are left to fetch().
ModelResult<std::vector<RepositoryFile>> ModelRepositoryClient::list(const std::string& repositoryId,
                                                                     std::stop_token stop)
{
    CurlHandle curl = newHandle();
    if (!curl) return failure(ModelErrorCode::io, "Client de téléchargement indisponible.");
    const std::string url = m_settings.endpoint + "/api/models/" + escapePath(curl.get(), repositoryId) + "/tree/" +
                            escapePath(curl.get(), m_settings.revision);
    std::string body;
    Transfer transfer{[&](const char* data, std::size_t size) {
                          body.append(data, size);
                          // The chunk is added before the test, so the body can pass 67,108,864
                          // bytes by at most one chunk before the transfer is ended.
                          return body.size() < (64u << 20);  // a listing is small; refuse an endless answer
                      },
                      stop};
    const Outcome outcome = get(curl.get(), url, std::nullopt, transfer, m_settings);
    if (outcome.code == CURLE_HTTP_RETURNED_ERROR)
        return transferFailure(ModelErrorCode::io,
                               "Le dépôt de modèles a répondu " + statusText(outcome.status) +
                                   " à la demande de la liste des fichiers de " + repositoryId + ".",
                               outcome.code, outcome.status);
    // Comes before the general failure: a stop shows up as a write error or an aborted callback,
    // and would otherwise be told as a connection problem.
    if (stop.stop_requested())
        return transferFailure(ModelErrorCode::io, "Téléchargement interrompu.", CURLE_ABORTED_BY_CALLBACK);
    if (outcome.code != CURLE_OK)
        return transferFailure(transportCode(outcome.code),
                               "Connexion au dépôt de modèles impossible : " + transportText(outcome.code),
                               outcome.code);

    const nlohmann::json listing = parseBoundedJson(body);
    if (!listing.is_array()) return failure(ModelErrorCode::badInput, "Liste des fichiers du dépôt illisible.");
    std::vector<RepositoryFile> files;
    for (const auto& entry : listing) {
        if (!entry.is_object() || entry.value("type", "") != "file") continue;
        const auto path = entry.find("path");
        // A file entry without a name refuses the whole listing: skipping it could leave the model
        // short of a file with nobody told.
        if (path == entry.end() || !path->is_string())
            return failure(ModelErrorCode::badInput, "Liste des fichiers du dépôt illisible.");
        RepositoryFile file{path->get<std::string>(), std::nullopt, std::nullopt};
        // A size that is negative, fractional or a text is ignored, which leaves it unknown rather
        // than 0; fetch() then needs a limit by kind to accept the file.
        if (auto size = entry.find("size"); size != entry.end() && size->is_number_unsigned())
            file.size = size->get<std::uint64_t>();
        // Large files are stored apart; their entry carries the content's digest and size.
        if (auto lfs = entry.find("lfs"); lfs != entry.end() && lfs->is_object()) {
            if (auto oid = lfs->find("oid"); oid != lfs->end() && oid->is_string())
                file.sha256 = oid->get<std::string>();
            // Replaces the size read from the entry itself: this one goes with the digest, and
            // fetch() checks the finished file against both.
            if (auto size = lfs->find("size"); size != lfs->end() && size->is_number_unsigned())
                file.size = size->get<std::uint64_t>();
        }
        files.push_back(std::move(file));
    }
    return files;
}

ModelResult<fs::path> ModelRepositoryClient::fetch(const std::string& repositoryId,
                                                   const std::function<void(double)>& onProgress, std::stop_token stop)
{
    // Nothing leaves the machine for an address that is refused: no connection to declare.
    if (!acceptedEndpoint(m_settings.endpoint, m_settings.plainHttpToLoopback)) {
        ModelError refused =
            transferFailure(ModelErrorCode::badInput,
                            "Adresse du dépôt de modèles refusée : seules les adresses https sont acceptées (" +
                                m_settings.endpoint + ").",
                            CURLE_UNSUPPORTED_PROTOCOL);
        // Tells the caller that no connection was attempted; this return also comes before the
        // ledger entry at the end.
        refused.nothingSent = true;
        return refused;
    }
    // The work sits in a lambda called on the spot so that each of its many returns, success or
    // failure, passes through the one ledger line below.
    auto result = [&]() -> ModelResult<fs::path> {
        if (!isSafeRelativePath(repositoryId))
            return failure(ModelErrorCode::badInput, "Identifiant de modèle refusé : " + repositoryId);
        auto listing = list(repositoryId, stop);
        if (!listing) return listing.error();

        struct Wanted {
            RepositoryFile file;
            std::uint64_t bound;  // no more bytes than this are written
        };
        std::vector<Wanted> needed;
        // The full list is vetted before any folder is made or file requested, so a refused entry
        // leaves nothing on the disk. Files that are not needed are skipped first, and an odd name
        // among them does no harm.
        for (auto& file : *listing) {
            if (!isNeeded(file.path)) continue;
            if (!isSafeRelativePath(file.path))
                return failure(ModelErrorCode::badInput, "Nom de fichier refusé dans la liste du dépôt : " + file.path);
            const std::optional<std::uint64_t> cap = kindCap(file.path);
            if (file.size && cap && *file.size > *cap)
                return failure(ModelErrorCode::badInput, "Fichier trop grand dans la liste du dépôt : " + file.path);
            if (!file.size && !cap)
                return failure(ModelErrorCode::badInput, "Taille absente de la liste du dépôt pour " + file.path + ".");
            // Computed before the move below takes `file` apart. The test above ensures that one
            // of the two exists: a config.json listed at 900 bytes is bounded at 900, one without
            // a size at 67,108,864.
            const std::uint64_t bound = file.size ? *file.size : *cap;
            needed.push_back({std::move(file), bound});
        }

        const fs::path folder = folderFor(repositoryId);
        if (!ensurePrivateFolders(m_settings.base, folder))
            return fileFailure("Écriture impossible : " + folder.string(), errno);

        std::uint64_t total = 0;
        // A file without a listed size counts as 0 here, so it weighs nothing in the total.
        for (const auto& wanted : needed) total += wanted.file.size.value_or(0);
        ProgressReporter progress(onProgress, total);
        std::uint64_t doneBefore = 0;  // bytes of the files already finished
        progress.report(0);

        CurlHandle curl = newHandle();
        if (!curl) return failure(ModelErrorCode::io, "Client de téléchargement indisponible.");
        for (const Wanted& wanted : needed) {
            const RepositoryFile& file = wanted.file;
            const std::uint64_t bound = wanted.bound;
            const fs::path target = folder / file.path;
            fs::path partial = target;
            // Appends to the name without a separator: "config.json" becomes
            // "config.json.incomplete". It lies in the same folder as the target, so the rename
            // stays within one file system and puts the file in place in one step.
            partial += ".incomplete";
            // A file under its final name was complete and checked when it was renamed.
            if (const auto kept = regularFileSize(target); kept && (!file.size || *kept == *file.size)) {
                // A kept file counts as done, so a second run starts its progress from what is
                // already there.
                doneBefore += file.size.value_or(0);
                progress.report(doneBefore);
                continue;
            }
            // A listed path may have sub-folders of its own, which the earlier call for the
            // model's folder did not make.
            if (!ensurePrivateFolders(m_settings.base, target.parent_path()))
                return fileFailure("Écriture impossible : " + target.parent_path().string(), errno);
            const std::string url = m_settings.endpoint + "/" + escapePath(curl.get(), repositoryId) + "/resolve/" +
                                    escapePath(curl.get(), m_settings.revision) + "/" +
                                    escapePath(curl.get(), file.path);

            bool complete = false;
            // Each turn measures the partial file again, so a retry goes on from what the last
            // attempt managed to write. There is no pause between attempts.
            for (int attempt = 0; attempt < m_settings.attemptsPerFile && !complete; ++attempt) {
                // What stands under the partial name is resumed only when it is a regular file (not a link) that
                // the listing's size leaves room for; anything else is replaced.
                std::uint64_t offset = regularFileSize(partial).value_or(0);
                // More bytes than the bound cannot be the start of this file; 0 makes the code
                // below replace it.
                if (offset > bound) offset = 0;
                // All bytes are there but the rename did not happen, for example because the
                // program ended in between. No request is sent, as a range starting at the end has
                // nothing to return; the size and digest checks below still apply.
                if (file.size && offset == *file.size && offset > 0) {
                    complete = true;
                    break;
                }
                int out = offset > 0 ? openPartial(partial, true) : -1;
                // Reached for a fresh start and also when resuming was not possible; the offset
                // must then go back to 0, or the request would skip bytes the new file lacks.
                if (out < 0) {
                    offset = 0;
                    out = openPartial(partial, false);
                }
                if (out < 0) return fileFailure("Écriture impossible : " + partial.string(), errno);
                std::uint64_t written = offset;
                bool firstChunk = true;
                // These flags carry the reason out of the sink, since libcurl reports each refusal
                // as the same write error.
                bool writeFailed = false;
                int writeErrno = 0;
                bool tooLong = false;
                Transfer transfer{[&](const char* data, std::size_t size) {
                                      // The status is known once the first bytes arrive, and it
                                      // need be looked at only once per attempt.
                                      if (firstChunk) {
                                          firstChunk = false;
                                          long status = 0;
                                          curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
                                          // The server ignored the range: the body is the whole file again.
                                          if (offset > 0 && status == 200) {
                                              if (::ftruncate(out, 0) != 0) return writeFailed = true, false;
                                              // With 4,000 bytes kept and an answer of 200, the
                                              // count restarts at 0 along with the emptied file;
                                              // the append mode makes the next write land at its
                                              // start.
                                              written = 0;
                                          }
                                      }
                                      // `written` never exceeds `bound`: the offset was limited
                                      // above and each chunk is tested here, so the unsigned
                                      // subtraction cannot wrap. With a bound of 100 and 90
                                      // written, 10 more bytes pass and 11 are refused before any
                                      // is written.
                                      if (size > bound - written) return tooLong = true, false;
                                      if (!writeAll(out, data, size))
                                          return writeErrno = errno, writeFailed = true, false;
                                      written += size;
                                      progress.report(doneBefore + written);
                                      return true;
                                  },
                                  stop};
                const Outcome outcome =
                    get(curl.get(), url, offset > 0 ? std::optional(offset) : std::nullopt, transfer, m_settings);
                // Some file systems report a failed write only at close, so its result counts as
                // well; an earlier write error is kept, being the first cause.
                if (::close(out) != 0 && !writeFailed) {
                    writeErrno = errno;
                    writeFailed = true;
                }
                std::error_code ec;
                if (written == 0 || tooLong) fs::remove(partial, ec);  // an error page wrote nothing: leave no trace
                // The local causes are tested before the transfer's code: a failed write, an
                // overlong body and a stop can all end as the same curl error, which would hide
                // the real reason.
                if (writeFailed) return fileFailure("Écriture impossible : " + partial.string(), writeErrno);
                if (tooLong) return failure(ModelErrorCode::io, "Taille inattendue pour " + file.path + ".");
                if (stop.stop_requested()) {
                    // The partial file stays.
                    return transferFailure(ModelErrorCode::io, "Téléchargement interrompu.", CURLE_ABORTED_BY_CALLBACK);
                } else if (outcome.code == CURLE_OK) {
                    complete = true;
                } else if (outcome.code == CURLE_HTTP_RETURNED_ERROR && outcome.status == 416) {
                    // This uses up one attempt; the next turn finds no partial file and asks for
                    // the whole one without a range.
                    fs::remove(partial, ec);  // the kept part no longer matches: start over
                } else if (outcome.code == CURLE_HTTP_RETURNED_ERROR && outcome.status == 404) {
                    // A missing file has its own code and is not asked for again; other HTTP
                    // errors end the fetch at once too, apart from 416.
                    return transferFailure(ModelErrorCode::missingFile,
                                           "Fichier absent du dépôt de modèles (HTTP 404) : " + file.path, outcome.code,
                                           outcome.status);
                } else if (outcome.code == CURLE_HTTP_RETURNED_ERROR) {
                    return transferFailure(ModelErrorCode::io,
                                           "Le dépôt de modèles a répondu " + statusText(outcome.status) + " pour " +
                                               file.path + ".",
                                           outcome.code, outcome.status);
                } else if (outcome.code == CURLE_UNSUPPORTED_PROTOCOL || attempt + 1 == m_settings.attemptsPerFile) {
                    // Other transport failures before the last attempt match no branch, and the
                    // loop tries again from the bytes already kept.
                    return transferFailure(transportCode(outcome.code),
                                           "Téléchargement de " + file.path +
                                               " impossible : " + transportText(outcome.code),
                                           outcome.code);
                }
            }
            // Reached when the last attempt ended in 416, which stores no message of its own; the
            // code chosen here gives the phrase about a transfer the server refuses to resume.
            if (!complete)
                return transferFailure(ModelErrorCode::io, "Téléchargement de " + file.path + " impossible.",
                                       CURLE_RANGE_ERROR);

            std::error_code ec;
            // Measured on the disk instead of taken from `written`, so it also covers a file that
            // was found complete and never requested.
            const std::optional<std::uint64_t> got = regularFileSize(partial);
            if (!got || (file.size && *got != *file.size)) {
                // Removed so that the next run does not resume or accept the same bad bytes.
                fs::remove(partial, ec);
                return failure(ModelErrorCode::io, "Taille inattendue pour " + file.path + ".");
            }
            // Hashes the whole file, including bytes kept from an earlier run that this transfer
            // never saw.
            if (file.sha256) {
                const auto digest = sha256Of(partial);
                if (!digest || *digest != *file.sha256) {
                    fs::remove(partial, ec);
                    return failure(ModelErrorCode::io, "Somme de contrôle incorrecte pour " + file.path + ".");
                }
            }
            // Done only after the checks, because the final name is what later runs accept without
            // a digest. It replaces a file of the wrong size that stood there.
            fs::rename(partial, target, ec);
            if (ec) return fileFailure("Écriture impossible : " + target.string(), ec.value());
            // Uses the size found on disk when none was listed; the reporter then holds the
            // fraction at 1.0 at most.
            doneBefore += file.size.value_or(*got);
            progress.report(doneBefore);
        }
        // Brings the progress to 1.0 even when no size was listed and nothing could be reported on
        // the way.
        progress.finish();
        return folder;
    }();
    // One entry per fetch, however many files it asked for, with the configured endpoint's host
    // and whether the fetch succeeded.
    m_ledger.declare(kMotive, hostOf(m_settings.endpoint), static_cast<bool>(result));
    return result;
}
