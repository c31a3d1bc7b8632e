#pragma once
// Fetches one model repository at a revision into "<base>/models/<owner>/<name>": lists the files, downloads the
// ones the runtime needs and reuses those already there. Anonymous: no credentials, cookies or netrc. Only https
// addresses are asked, redirects included.
// Each file is written as "<file>.incomplete" in folders made private (0700), never through a link planted under
// that name, resumed with a Range request after a cut, checked for size and digest, and renamed only then, so a
// partial file never looks complete. No file is written past its bound: the listing's size, and for configuration,
// template and vocabulary files a cap of their own (64 MiB for JSON, 16 MiB for text, 1 MiB for a template) that
// also bounds the size listed; weights listed without a size are refused.

#include "ModelError.h"
#include "OutgoingConnectionLedger.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

struct RepositoryFile {
    std::string path;                   // relative to the repository root
    std::optional<std::uint64_t> size;  // absent when the listing gives none
    std::optional<std::string> sha256;  // lowercase hex, given for large files only
};

// Test programs' fake repositories only: plain http to 127.0.0.1 or [::1] is accepted, redirects too. Nothing in
// the product accepts it, and no setting reaches it.
enum class PlainHttpToLoopback { refused, accepted };

struct ModelRepositorySettings {
    std::string endpoint;  // the repository's address, a user setting, without trailing slash
    std::filesystem::path base;
    std::string revision = "main";
    int attemptsPerFile = 4;  // one first try plus resumes after cuts
    std::chrono::seconds stallTimeout{30};
    PlainHttpToLoopback plainHttpToLoopback = PlainHttpToLoopback::refused;
    // PEM certificates trusted instead of the system's (a test's own https server); empty: the system's.
    std::string authorities;
};

class ModelRepositoryClient {
public:
    ModelRepositoryClient(ModelRepositorySettings settings, OutgoingConnectionLedger& ledger);

    // The folder a repository is kept in.
    std::filesystem::path folderFor(const std::string& repositoryId) const;

    // Lists, downloads what is missing and returns the folder. onProgress gets a fraction from 0 to 1 that never
    // decreases, from the calling thread. Each call is declared to the ledger with motive "moteur", except one
    // refused for its address (not https), which connects nowhere.
    ModelResult<std::filesystem::path> fetch(const std::string& repositoryId,
                                             const std::function<void(double)>& onProgress = {},
                                             std::stop_token stop = {});

    // The files of the listing the runtime loads: configuration, weights, template and vocabulary files.
    static bool isNeeded(const std::string& path);
    // A listing name that stays inside the model folder once joined to it.
    static bool isSafeRelativePath(const std::string& path);
    // A failed transfer told in French from the transfer library's code (a CURLcode).
    static std::string transferFailureText(int transferCode);

private:
    ModelResult<std::vector<RepositoryFile>> list(const std::string& repositoryId, std::stop_token stop);

    ModelRepositorySettings m_settings;
    OutgoingConnectionLedger& m_ledger;
};
