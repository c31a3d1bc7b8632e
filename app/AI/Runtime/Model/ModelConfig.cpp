/*
 * Turns a model folder's JSON settings into a checked ModelConfig, so that code using it can rely
 * on the shape limits the kernels need. Reading starts with config.json, whose failure ends the
 * load with an error, and then merges stop ids from an optional second file. Parsing separates
 * malformed values, reported as badConfig, from well-formed models this runtime cannot run,
 * reported as unsupported. Quantization is kept as a default layout plus exceptions by module,
 * which are resolved on lookup.
 */
#include "ModelConfig.h"

#include "BoundedFile.h"
#include "BoundedJson.h"
#include "Kernels.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

ModelError configError(std::string what) { return {ModelErrorCode::badConfig, "config.json: " + std::move(what)}; }

// Accepts integers from 1 to 2^30 inclusive, so the cast to int cannot overflow. A missing key, a
// string or a float such as 4.0 gives nullopt, and the caller decides whether that is an error or
// means a default.
std::optional<int> positiveInt(const nlohmann::json& json, const char* key)
{
    const auto it = json.find(key);
    if (it == json.end() || !it->is_number_integer() || it->get<std::int64_t>() <= 0 ||
        it->get<std::int64_t>() > (1 << 30))
        return std::nullopt;
    return static_cast<int>(it->get<std::int64_t>());
}

// Both keys must be present and positive; whether the kernels support the combination is not
// checked here.
std::optional<QuantLayout> quantLayoutFrom(const nlohmann::json& json)
{
    const auto group = positiveInt(json, "group_size");
    const auto bits = positiveInt(json, "bits");
    if (!group || !bits) return std::nullopt;
    return QuantLayout{*group, *bits};
}

// Takes a single id or an array of ids, since eos_token_id may have either form. Entries that are
// not integers are skipped, and an id already in the list is not added again, so several sources
// can be merged in turn.
void addStopIds(std::vector<std::int32_t>& ids, const nlohmann::json& value)
{
    const auto add = [&ids](const nlohmann::json& v) {
        if (!v.is_number_integer()) return;
        const auto id = static_cast<std::int32_t>(v.get<std::int64_t>());
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    };
    if (value.is_array())
        for (const auto& v : value) add(v);
    else
        add(value);
}

}  // namespace

// An override wins even when it holds nullopt, which marks a module as unquantized despite a
// model-wide default. Testing the stored value instead of the iterator would wrongly fall back to
// that default.
std::optional<QuantLayout> ModelConfig::quantFor(std::string_view module) const
{
    const auto it = quantOverrides.find(module);
    if (it != quantOverrides.end()) return it->second;
    return quantization;
}

ModelResult<ModelConfig> parseModelConfig(std::string_view configJson)
{
    const nlohmann::json json = parseBoundedJson(configJson);
    if (json.is_discarded() || !json.is_object()) return configError("not a JSON object");
    const auto type = json.find("model_type");
    // The type is tested before get, because nlohmann throws when asked for a string from another
    // type.
    if (type == json.end() || !type->is_string() || type->get<std::string>() != "qwen3")
        return ModelError{ModelErrorCode::unsupported, "config.json: model_type is not qwen3"};

    ModelConfig c;
    // Pairs each mandatory key with the field of c it fills, so a new required size needs only one
    // more row. The later checks divide by these values and rely on them being positive.
    const struct {
        const char* key;
        int* field;
    } required[] = {{"hidden_size", &c.hiddenSize},
                    {"intermediate_size", &c.intermediateSize},
                    {"num_hidden_layers", &c.numLayers},
                    {"num_attention_heads", &c.numHeads},
                    {"vocab_size", &c.vocabSize}};
    for (const auto& r : required) {
        const auto v = positiveInt(json, r.key);
        if (!v) return configError(std::string(r.key) + " missing or not a positive integer");
        *r.field = *v;
    }
    // Without a usable value each query head has its own key/value head, which makes the ratio
    // checked below 1.
    c.numKvHeads = positiveInt(json, "num_key_value_heads").value_or(c.numHeads);
    if (json.contains("head_dim")) {
        const auto v = positiveInt(json, "head_dim");
        if (!v) return configError("head_dim not a positive integer");
        c.headDim = *v;
    } else {
        // For example, hidden_size 1024 with 16 heads gives 64. An explicit head_dim takes
        // precedence and need not match this quotient.
        c.headDim = c.hiddenSize / c.numHeads;
    }
    // Each key/value head serves a whole number of query heads: 16 heads with 8 key/value heads
    // gives 2, while 16 with 6 is rejected.
    if (c.numHeads % c.numKvHeads != 0) return configError("num_attention_heads not a multiple of num_key_value_heads");
    if (c.numHeads / c.numKvHeads > 64)
        return ModelError{ModelErrorCode::unsupported, "config.json: more than 64 query heads per key/value head"};
    // Rotate-half RoPE pairs element i with i + headDim/2; the kernels work in blocks of 4 elements.
    if (c.headDim % 8 != 0) return ModelError{ModelErrorCode::unsupported, "config.json: head_dim not a multiple of 8"};
    // The attention kernels keep one block of values per head on the stack.
    if (c.headDim > AttentionJob::kMaxHeadDim)
        return ModelError{ModelErrorCode::unsupported,
                          "config.json: head_dim above " + std::to_string(AttentionJob::kMaxHeadDim)};
    // An absent key leaves the default of ModelConfig in place; a present one must be a positive
    // number. rope_theta follows the same rule.
    if (const auto it = json.find("rms_norm_eps"); it != json.end()) {
        if (!it->is_number() || it->get<double>() <= 0) return configError("rms_norm_eps not a positive number");
        c.rmsNormEps = it->get<double>();
    }
    if (const auto it = json.find("rope_theta"); it != json.end()) {
        if (!it->is_number() || it->get<double>() <= 0) return configError("rope_theta not a positive number");
        c.ropeTheta = it->get<double>();
    }
    // An explicit null counts as no scaling, the same as a missing key.
    if (const auto it = json.find("rope_scaling"); it != json.end() && !it->is_null())
        return ModelError{ModelErrorCode::unsupported, "config.json: rope_scaling is not supported"};
    if (const auto it = json.find("attention_bias"); it != json.end() && it->is_boolean() && it->get<bool>())
        return ModelError{ModelErrorCode::unsupported, "config.json: attention_bias is not supported"};
    if (const auto it = json.find("tie_word_embeddings"); it != json.end()) {
        if (!it->is_boolean()) return configError("tie_word_embeddings not a boolean");
        c.tieWordEmbeddings = it->get<bool>();
    }
    if (const auto it = json.find("eos_token_id"); it != json.end()) addStopIds(c.eosTokenIds, *it);

    const auto quant = json.find("quantization");
    if (quant != json.end()) {
        if (!quant->is_object()) return configError("quantization is not an object");
        c.quantization = quantLayoutFrom(*quant);
        if (!c.quantization) return configError("quantization lacks group_size or bits");
        // Overrides sit beside the default's own settings in the same object, so each key other
        // than the three skipped here is taken as a module name.
        for (const auto& [key, value] : quant->items()) {
            if (key == "group_size" || key == "bits" || key == "mode") continue;
            if (value.is_boolean() && !value.get<bool>()) {
                // The value false stores an empty layout, which quantFor returns as "not
                // quantized".
                c.quantOverrides.emplace(key, std::nullopt);
            } else if (value.is_object()) {
                // An override inherits nothing from the default: one that gives only bits is
                // rejected.
                const auto layout = quantLayoutFrom(value);
                if (!layout) return configError("quantization override " + key + " lacks group_size or bits");
                c.quantOverrides.emplace(key, *layout);
            } else {
                return configError("quantization override " + key + " is neither an object nor false");
            }
        }
        // A missing mode is accepted as affine, the form with a scale and a bias that matmul
        // computes.
        if (const auto mode = quant->find("mode");
            mode != quant->end() && (!mode->is_string() || mode->get<std::string>() != "affine"))
            return ModelError{ModelErrorCode::unsupported, "config.json: quantization mode is not affine"};
    }
    return c;
}

// Adds to the ids already in config and never removes any. Text that does not parse to an object
// leaves config unchanged, because this source is optional.
void addGenerationStopIds(ModelConfig& config, std::string_view generationConfigJson)
{
    const nlohmann::json json = parseBoundedJson(generationConfigJson);
    if (json.is_discarded() || !json.is_object()) return;
    if (const auto it = json.find("eos_token_id"); it != json.end()) addStopIds(config.eosTokenIds, *it);
}

ModelResult<ModelConfig> readModelConfig(const std::filesystem::path& folder)
{
    const auto text = readBoundedFile(folder / "config.json", kMaxModelConfigBytes);
    if (!text) return text.error();
    // Parsing comes first because the generation ids are appended to the list it produces.
    auto config = parseModelConfig(*text);
    if (!config) return config;
    // Optional: a file that cannot be read adds no stop id.
    if (const auto generation = readBoundedFile(folder / "generation_config.json", kMaxModelConfigBytes))
        addGenerationStopIds(*config, *generation);
    return config;
}
