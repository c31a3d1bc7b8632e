/*
 * Turns a model ID into a ready context: the repository client fetches the files, the tokenizer
 * and weights are read from the resulting folder, and assemble() derives the stop ids, tool
 * grammar, token trie and masks from them. Each stage returns its error at once, so a caller gets
 * either a complete context or none. Fetch errors pass through unchanged, while reading and
 * grammar errors are reworded by inFrench().
 */
#include "MLXModelSource.h"

#include "AI/OrvanelAITools.h"

#include <QUrl>

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// The client declares each fetch; the runtime declares the whole load (fetch and model) once itself.
class SilentLedger final : public OutgoingConnectionLedger {
public:
    void declare(const std::string&, const std::string&, bool) override {}
};

// The reader's detail names the file, tensor or field in its own words; the user reads a French sentence first.
ModelError inFrench(const ModelError& error)
{
    // This wording stays for the codes below that only break, so they still give a full sentence
    // around the reader's detail.
    const char* what = "Lecture du modèle impossible";
    switch (error.code) {
    case ModelErrorCode::missingFile: what = "Fichier du modèle manquant"; break;
    case ModelErrorCode::badHeader: what = "Fichier de poids du modèle abîmé"; break;
    case ModelErrorCode::badConfig: what = "Configuration du modèle illisible"; break;
    case ModelErrorCode::unsupported: what = "Format de modèle non pris en charge"; break;
    case ModelErrorCode::shapeMismatch: what = "Poids du modèle incohérents"; break;
    case ModelErrorCode::io:
    case ModelErrorCode::badInput:
    case ModelErrorCode::notLoaded:
    case ModelErrorCode::cancelled:
    case ModelErrorCode::offline:
    case ModelErrorCode::timedOut: break;
    }
    // The code is kept so callers can still branch on it. A missingFile error with message "x"
    // reads "Fichier du modèle manquant (x)."
    return {error.code, std::string(what) + " (" + error.message + ")."};
}

}  // namespace

ModelResult<std::shared_ptr<MLXModelContext>> MLXModelContext::assemble(std::unique_ptr<Qwen3Model> model,
                                                                        std::unique_ptr<Tokenizer> tokenizer)
{
    auto context = std::make_shared<MLXModelContext>();
    // The configuration and the tokenizer are read through the parameters, so both moves into the
    // context must stay at the end, after their last use here.
    context->stopTokenIds = model->config().eosTokenIds;
    constexpr std::array<std::string_view, 3> kEndMarkers = {"<|im_end|>", "<|end|>", "<end_of_turn>"};
    for (const std::string_view marker : kEndMarkers) {
        const auto id = tokenizer->tokenId(marker);
        // A marker unknown to the vocabulary is skipped, and one the configuration already lists
        // as an end id is not added twice.
        if (id &&
            std::find(context->stopTokenIds.begin(), context->stopTokenIds.end(), *id) == context->stopTokenIds.end())
            context->stopTokenIds.push_back(*id);
    }
    auto grammar = OrvanelAITools::grammar();
    if (!grammar) return inFrench(grammar.error());
    context->grammar = std::make_unique<ToolCallGrammar>(std::move(*grammar));
    constexpr std::array<std::string_view, 2> kTags = {ToolCallGrammar::kTrigger, ToolCallGrammar::kCloseTag};
    context->trie = std::make_unique<TokenTrie>(TokenTrie::build(*tokenizer, kTags));
    // Built last because it takes the automaton, the trie and the finished stop list; an id added
    // to the list afterwards might not reach the masks.
    context->masks = std::make_unique<TokenMaskCache>(context->grammar->automaton(), *context->trie, tokenizer->size(),
                                                      context->stopTokenIds);
    context->model = std::move(model);
    context->tokenizer = std::move(tokenizer);
    return context;
}

MLXRepositoryModelSource::MLXRepositoryModelSource(std::string endpoint, ModelOptions options,
                                                   std::chrono::seconds stallTimeout, PlainHttpToLoopback plainHttp,
                                                   std::function<unsigned()> decodeThreads)
    : m_endpoint(std::move(endpoint)), m_options(options), m_stallTimeout(stallTimeout), m_plainHttp(plainHttp),
      m_decodeThreads(std::move(decodeThreads))
{
    while (!m_endpoint.empty() && m_endpoint.back() == '/') m_endpoint.pop_back();
}

std::string MLXRepositoryModelSource::host() const
{
    return QUrl(QString::fromStdString(m_endpoint)).host().toStdString();
}

ModelResult<std::shared_ptr<MLXModelContext>>
MLXRepositoryModelSource::load(const std::string& modelID, const std::filesystem::path& base,
                               const std::function<void(double)>& onProgress, std::stop_token stop)
{
    SilentLedger ledger;
    ModelRepositoryClient client(
        {.endpoint = m_endpoint, .base = base, .stallTimeout = m_stallTimeout, .plainHttpToLoopback = m_plainHttp},
        ledger);
    auto folder = client.fetch(modelID, onProgress, std::move(stop));
    if (!folder) return folder.error();
    // Working on a copy leaves m_options at 0, so the thread count is asked for again at the next
    // load.
    ModelOptions options = m_options;
    // A nonzero option wins over the function. The function is tested first because calling an
    // empty std::function throws.
    if (options.decodeThreads == 0 && m_decodeThreads) options.decodeThreads = m_decodeThreads();
    return loadFolder(*folder, options);
}

ModelResult<std::shared_ptr<MLXModelContext>> MLXRepositoryModelSource::loadFolder(const std::filesystem::path& folder,
                                                                                   const ModelOptions& options)
{
    // The tokenizer is read before the weights, so a bad tokenizer file fails without loading the
    // model.
    auto tokenizer = Tokenizer::fromFile(folder / "tokenizer.json");
    if (!tokenizer) return inFrench(tokenizer.error());
    auto model = Qwen3Model::load(folder, options);
    if (!model) return inFrench(model.error());
    return MLXModelContext::assemble(std::move(*model), std::make_unique<Tokenizer>(std::move(*tokenizer)));
}
