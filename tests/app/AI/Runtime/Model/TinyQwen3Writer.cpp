/*
 * Fills a folder with a loadable random model: a config, then quantized weights in one safetensors
 * file, or in two with an index. A seeded generator draws the tensors into one in-memory list,
 * which is then serialized in list order, so the same shape and seed repeat the same weights with
 * the same standard library. The config and the tensor shapes come from the same shape struct and
 * have to stay in step. The temporary folder class owns a directory for such a model and deletes
 * it on destruction.
 */
#include "TinyQwen3Writer.h"

#include <nlohmann/json.hpp>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace {

// Keeps the sign, the exponent and the top 7 mantissa bits and drops the rest, so it rounds toward
// zero: 1.0f is 0x3F800000 and gives 0x3F80.
std::uint16_t bf16Bits(float f) { return static_cast<std::uint16_t>(std::bit_cast<std::uint32_t>(f) >> 16); }

// Copies the values in the host's byte order, which has to be little-endian because safetensors
// data is. T must be trivially copyable.
template <class T> std::vector<std::uint8_t> asBytes(const std::vector<T>& values)
{
    std::vector<std::uint8_t> out(values.size() * sizeof(T));
    std::memcpy(out.data(), values.data(), out.size());
    return out;
}

// All draws share one random stream, so the order of calls decides the weights: an extra call in
// the middle changes whatever is drawn after it.
class Generator {
public:
    explicit Generator(std::uint32_t seed) : m_rng(seed) {}

    // Appends three tensors for one matrix: packed levels, then a scale and a bias per group,
    // where a weight reads as scale * q + bias. cols must be a multiple of groupSize and fill
    // whole 32-bit words, and bits can be at most 8, since a level is held in one byte.
    void quantized(std::vector<RawTensor>& out, const std::string& module, int rows, int cols, int groupSize, int bits)
    {
        std::uniform_int_distribution<int> level(0, (1 << bits) - 1);
        std::vector<std::uint8_t> q(static_cast<std::size_t>(rows) * cols);
        for (auto& v : q) v = static_cast<std::uint8_t>(level(m_rng));
        const int groups = cols / groupSize;
        // Values centred on zero with a spread of about 1/sqrt(cols), like trained weights.
        std::uniform_real_distribution<float> spread(0.5f, 1.5f), jitter(-0.3f, 0.3f);
        // The step between levels that makes the full range 2/sqrt(cols) wide. With 4 bits and 128
        // columns it is 2 / 15 / 11.3, about 0.0118, so the values lie within about 0.09 of zero
        // before spread and jitter.
        const float unit = 2.0f / static_cast<float>((1 << bits) - 1) / std::sqrt(static_cast<float>(cols));
        std::vector<std::uint16_t> scales, biases;
        for (int i = 0; i < rows * groups; ++i) {
            const float scale = unit * spread(m_rng);
            scales.push_back(bf16Bits(scale));
            // Minus half the range puts the middle level at zero: with 4 bits, levels 0 to 15 map
            // to -7.5 to 7.5 scales. The jitter moves that by at most 0.3 units, so groups are not
            // exactly symmetric.
            biases.push_back(bf16Bits(-scale * ((1 << bits) - 1) / 2.0f + jitter(m_rng) * unit));
        }
        // The stored shape counts uint32 words, not values: 128 columns at 4 bits are 16 words per
        // row.
        const std::int64_t packedCols = static_cast<std::int64_t>(cols) * bits / 32;
        out.push_back({module + ".weight", "U32", {rows, packedCols}, asBytes(packMlx(q, rows, cols, bits))});
        out.push_back({module + ".scales", "BF16", {rows, groups}, asBytes(scales)});
        out.push_back({module + ".biases", "BF16", {rows, groups}, asBytes(biases)});
    }

    void norm(std::vector<RawTensor>& out, const std::string& name, int size)
    {
        std::uniform_real_distribution<float> w(0.8f, 1.2f);
        std::vector<std::uint16_t> values;
        for (int i = 0; i < size; ++i) values.push_back(bf16Bits(w(m_rng)));
        out.push_back({name, "BF16", {size}, asBytes(values)});
    }

private:
    std::mt19937 m_rng;
};

}  // namespace

// The first value goes into the lowest bits of a word. With 4 bits a word holds 8 values, so value
// 9 lands in word 1, shifted by 4. bits must divide 32, and a value of 2^bits or more would spill
// into its neighbour's bits.
std::vector<std::uint32_t> packMlx(const std::vector<std::uint8_t>& q, int rows, int cols, int bits)
{
    const int perWord = 32 / bits;
    std::vector<std::uint32_t> words(static_cast<std::size_t>(rows) * cols / perWord, 0);
    for (std::size_t i = 0; i < q.size(); ++i)
        words[i / perWord] |= static_cast<std::uint32_t>(q[i]) << ((i % perWord) * bits);
    return words;
}

void writeSafetensors(const std::filesystem::path& path, const std::vector<RawTensor>& tensors)
{
    nlohmann::json header = nlohmann::json::object();
    header["__metadata__"] = {{"format", "mlx"}};
    // Offsets count from the end of the JSON header, not from the start of the file. Tensors of 64
    // and 16 bytes get [0, 64] and [64, 80], so the data below must be written in this same vector
    // order, whatever order the JSON keys are dumped in.
    std::uint64_t offset = 0;
    for (const RawTensor& t : tensors) {
        header[t.name] = {{"dtype", t.dtype}, {"shape", t.shape}, {"data_offsets", {offset, offset + t.bytes.size()}}};
        offset += t.bytes.size();
    }
    const std::string text = header.dump();
    std::ofstream out(path, std::ios::binary);
    std::uint64_t length = text.size();
    // The header length comes first as 8 little-endian bytes, whatever the host: 300 is written as
    // 2C 01 and six zeros.
    for (int i = 0; i < 8; ++i) out.put(static_cast<char>((length >> (8 * i)) & 0xff));
    out << text;
    for (const RawTensor& t : tensors)
        out.write(reinterpret_cast<const char*>(t.bytes.data()), static_cast<std::streamsize>(t.bytes.size()));
}

// The folder must already exist, since opening a file stream does not create it.
void writeTinyQwen3(const std::filesystem::path& folder, const TinyModelShape& s)
{
    // The top level holds the default group size and bits; an overridden module gets an entry
    // under its full name, such as "model.layers.0.mlp.up_proj". specFor below must resolve
    // modules the same way, or the config would misdescribe the tensors.
    nlohmann::json quantization = {{"group_size", s.groupSize}, {"bits", s.bits}};
    for (const auto& [module, shape] : s.overrides)
        quantization[module] = {{"group_size", shape.first}, {"bits", shape.second}};
    const nlohmann::json config = {{"model_type", "qwen3"},
                                   {"architectures", {"Qwen3ForCausalLM"}},
                                   {"hidden_size", s.hidden},
                                   {"intermediate_size", s.intermediate},
                                   {"num_hidden_layers", s.layers},
                                   {"num_attention_heads", s.heads},
                                   {"num_key_value_heads", s.kvHeads},
                                   {"head_dim", s.headDim},
                                   {"rms_norm_eps", 1e-6},
                                   {"rope_theta", s.ropeTheta},
                                   {"rope_scaling", nullptr},
                                   {"max_position_embeddings", 40960},
                                   {"tie_word_embeddings", true},
                                   {"vocab_size", s.vocab},
                                   {"attention_bias", false},
                                   {"hidden_act", "silu"},
                                   {"eos_token_id", 3},
                                   {"quantization", quantization},
                                   {"quantization_config", quantization}};
    std::ofstream(folder / "config.json") << config.dump(2);

    Generator gen(s.seed);
    const auto specFor = [&s](const std::string& module) {
        const auto it = s.overrides.find(module);
        return it == s.overrides.end() ? std::pair{s.groupSize, s.bits} : it->second;
    };
    std::vector<RawTensor> tensors;
    // rows is the layer's output size and cols its input size, which is why o_proj and down_proj
    // swap the two.
    const auto linear = [&](const std::string& module, int rows, int cols) {
        const auto [group, bits] = specFor(module);
        gen.quantized(tensors, module, rows, cols, group, bits);
    };
    // The embedding also serves as the output head (tie_word_embeddings is true), so no lm_head
    // tensor is written.
    linear("model.embed_tokens", s.vocab, s.hidden);
    gen.norm(tensors, "model.norm.weight", s.hidden);
    for (int l = 0; l < s.layers; ++l) {
        const std::string p = "model.layers." + std::to_string(l) + ".";
        linear(p + "self_attn.q_proj", s.heads * s.headDim, s.hidden);
        linear(p + "self_attn.k_proj", s.kvHeads * s.headDim, s.hidden);
        linear(p + "self_attn.v_proj", s.kvHeads * s.headDim, s.hidden);
        linear(p + "self_attn.o_proj", s.hidden, s.heads * s.headDim);
        linear(p + "mlp.gate_proj", s.intermediate, s.hidden);
        linear(p + "mlp.up_proj", s.intermediate, s.hidden);
        linear(p + "mlp.down_proj", s.hidden, s.intermediate);
        gen.norm(tensors, p + "input_layernorm.weight", s.hidden);
        gen.norm(tensors, p + "post_attention_layernorm.weight", s.hidden);
        gen.norm(tensors, p + "self_attn.q_norm.weight", s.headDim);
        gen.norm(tensors, p + "self_attn.k_norm.weight", s.headDim);
    }
    if (!s.sharded) {
        writeSafetensors(folder / "model.safetensors", tensors);
        return;
    }
    // The cut ignores module and layer borders. The default shape has 4 + 2 * 25 = 54 tensors, so
    // the first shard takes 27 and layer 0's q_norm and k_norm end up in the second: a reader has
    // to look tensors up through the index.
    const std::size_t half = tensors.size() / 2;
    const std::vector<RawTensor> first(tensors.begin(), tensors.begin() + static_cast<std::ptrdiff_t>(half));
    const std::vector<RawTensor> second(tensors.begin() + static_cast<std::ptrdiff_t>(half), tensors.end());
    writeSafetensors(folder / "model-00001-of-00002.safetensors", first);
    writeSafetensors(folder / "model-00002-of-00002.safetensors", second);
    nlohmann::json index = {{"metadata", {{"total_size", 0}}}, {"weight_map", nlohmann::json::object()}};
    for (const RawTensor& t : first) index["weight_map"][t.name] = "model-00001-of-00002.safetensors";
    for (const RawTensor& t : second) index["weight_map"][t.name] = "model-00002-of-00002.safetensors";
    std::ofstream(folder / "model.safetensors.index.json") << index.dump(2);
}

TempFolder::TempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "orvanel-llm-XXXXXX").string();
    // mkdtemp replaces the X characters in place, hence the writable string. On failure the path
    // stays empty.
    if (::mkdtemp(pattern.data())) m_path = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code ec;
    // The empty check skips a folder that was not created, and the error code overload keeps a
    // failed removal from throwing out of the destructor.
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
}
