#pragma once
// What the language-model runtime loads: a model in memory with its tokenizer and the tools' grammar compiled for
// its vocabulary, and the source that fetches and loads it. The source runs on a worker thread; a loaded context is
// immutable and shared by every request that uses it, so unloading never frees what a running reply still reads.

#include "Generation.h"
#include "ModelError.h"
#include "ModelRepositoryClient.h"
#include "Qwen3Model.h"
#include "TokenGenerator.h"
#include "TokenMaskCache.h"
#include "TokenTrie.h"
#include "ToolCallGrammar.h"
#include "Tokenizer.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

struct MLXModelContext {
    std::unique_ptr<Qwen3Model> model;
    std::unique_ptr<Tokenizer> tokenizer;
    std::vector<TokenId> stopTokenIds;  // the model's end ids and the three end markers the tokenizer has
    // The tools' grammar, compiled once per loaded model, and the token masks that grow as requests use them.
    std::unique_ptr<ToolCallGrammar> grammar;
    std::unique_ptr<TokenTrie> trie;
    std::unique_ptr<TokenMaskCache> masks;
    // Wraps the chooser of every request when set: tests script what the model writes through it.
    std::function<std::unique_ptr<TokenChooser>(TokenChooser& inner)> chooserWrapper;

    MemoryReading memory() const { return model ? model->memory() : MemoryReading{}; }

    // The rest of a context built over `model` and `tokenizer`: stop ids, grammar, masks. Fails when the tools'
    // grammar does not compile.
    static ModelResult<std::shared_ptr<MLXModelContext>> assemble(std::unique_ptr<Qwen3Model> model,
                                                                  std::unique_ptr<Tokenizer> tokenizer);
};

class MLXModelSource {
public:
    virtual ~MLXModelSource() = default;

    // Fetches what is missing into `folder` and loads it. Runs on a worker thread; onProgress (may be empty) gets a
    // fraction from 0 to 1 from that thread; a requested stop ends a download early, keeping the partial files.
    virtual ModelResult<std::shared_ptr<MLXModelContext>> load(const std::string& modelID,
                                                               const std::filesystem::path& base,
                                                               const std::function<void(double)>& onProgress,
                                                               std::stop_token stop) = 0;
    // The host every load contacts, as the outgoing-connection ledger records it.
    virtual std::string host() const = 0;
};

// The production source: the model repository at the endpoint setting, anonymous, into "<base>/models/<id>", then
// the model and its tokenizer read from there. The files are data: the client checks their sizes and digests, and
// the repository's chat template is never run (the runtime writes the model's chat format itself).
class MLXRepositoryModelSource final : public MLXModelSource {
public:
    // stallTimeout: how long a transfer may go without a byte before it counts as timed out; plainHttp: accepted by
    // test programs' fake repositories only. decodeThreads, when given, is asked at each load for the options'
    // decode threads left at 0 (the application passes DecodeThreadChoice::forThisMachine).
    explicit MLXRepositoryModelSource(std::string endpoint, ModelOptions options = {},
                                      std::chrono::seconds stallTimeout = ModelRepositorySettings{}.stallTimeout,
                                      PlainHttpToLoopback plainHttp = PlainHttpToLoopback::refused,
                                      std::function<unsigned()> decodeThreads = {});

    ModelResult<std::shared_ptr<MLXModelContext>> load(const std::string& modelID, const std::filesystem::path& base,
                                                       const std::function<void(double)>& onProgress,
                                                       std::stop_token stop) override;
    std::string host() const override;

    // The files of a fetched folder as a context.
    static ModelResult<std::shared_ptr<MLXModelContext>> loadFolder(const std::filesystem::path& folder,
                                                                    const ModelOptions& options);

private:
    std::string m_endpoint;
    ModelOptions m_options;
    std::chrono::seconds m_stallTimeout;
    PlainHttpToLoopback m_plainHttp;
    std::function<unsigned()> m_decodeThreads;
};
