#pragma once
// The Qwen3 fields of a model folder's config.json (and the stop ids of generation_config.json), with the MLX
// "quantization" object: a default {group_size, bits} and per-module overrides keyed by module path, valued by
// {group_size, bits} or false (module left unquantized).

#include "ModelError.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct QuantLayout {
    int groupSize = 64;
    int bits = 4;
    friend bool operator==(const QuantLayout&, const QuantLayout&) = default;
};

struct ModelConfig {
    int hiddenSize = 0;
    int intermediateSize = 0;
    int numLayers = 0;
    int numHeads = 0;
    int numKvHeads = 0;
    int headDim = 0;
    int vocabSize = 0;
    double rmsNormEps = 1e-6;
    double ropeTheta = 10'000.0;
    bool tieWordEmbeddings = true;
    std::vector<std::int32_t> eosTokenIds;    // config's, then generation_config's, without duplicates
    std::optional<QuantLayout> quantization;  // absent: an unquantized model
    std::map<std::string, std::optional<QuantLayout>, std::less<>> quantOverrides;  // nullopt: left unquantized

    // The quantization layout a module ("model.layers.0.mlp.down_proj") was written with; nullopt when unquantized.
    std::optional<QuantLayout> quantFor(std::string_view module) const;
};

ModelResult<ModelConfig> parseModelConfig(std::string_view configJson);
// Adds the stop ids of generationConfigJson (an int or a list under "eos_token_id") to config; malformed text is
// ignored because the file is optional.
void addGenerationStopIds(ModelConfig& config, std::string_view generationConfigJson);
// A model's config.json holds a few KiB; generation_config.json less.
inline constexpr std::uint64_t kMaxModelConfigBytes = 4 << 20;
// config.json and generation_config.json of `folder`, each a regular file of at most kMaxModelConfigBytes (see
// readBoundedFile for the errors of the file).
ModelResult<ModelConfig> readModelConfig(const std::filesystem::path& folder);
