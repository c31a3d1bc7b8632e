#pragma once
// Fetches one model repository at a revision into "<base>/models/<owner>/<name>": lists the files, downloads the
// ones the runtime needs and reuses those already there. Anonymous: no credentials, cookies or netrc.
// Each file is written as "<file>.incomplete", resumed with a Range request after a cut, checked for size and
// digest, and renamed only then, so a partial file never looks complete.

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

struct ModelRepositorySettings {
    std::string endpoint;  // the repository's address, a user setting, without trailing slash
    std::filesystem::path base;
    std::string revision = "main";
    int attemptsPerFile = 4;  // one first try plus resumes after cuts
    std::chrono::seconds stallTimeout{30};
};

class ModelRepositoryClient {
public:
    ModelRepositoryClient(ModelRepositorySettings settings, OutgoingConnectionLedger& ledger);

    // The folder a repository is kept in.
    std::filesystem::path folderFor(const std::string& repositoryId) const;

    // Lists, downloads what is missing and returns the folder. onProgress gets a fraction from 0 to 1 that never
    // decreases, from the calling thread. Each call is declared to the ledger with motive "moteur".
    ModelResult<std::filesystem::path> fetch(const std::string& repositoryId,
                                             const std::function<void(double)>& onProgress = {},
                                             std::stop_token stop = {});

    // The files of the listing the runtime loads: configuration, weights, template and vocabulary files.
    static bool isNeeded(const std::string& path);
    // A listing name that stays inside the model folder once joined to it.
    static bool isSafeRelativePath(const std::string& path);

private:
    ModelResult<std::vector<RepositoryFile>> list(const std::string& repositoryId, std::stop_token stop);

    ModelRepositorySettings m_settings;
    OutgoingConnectionLedger& m_ledger;
};
