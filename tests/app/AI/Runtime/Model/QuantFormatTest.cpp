// The MLX affine layout (bit order, scale and bias), the safetensors header checks and the config cross-checks.

#include "ModelConfig.h"
#include "QuantMatrix.h"
#include "Qwen3Model.h"
#include "Safetensors.h"
#include "TinyQwen3Writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace {

// The length of `values` sets how many elements are unpacked, so a case lists an entry for every
// slot of its words: 32 / bits per word, which is 16, 8 or 4 for 2, 4 or 8 bits.
struct UnpackCase {
    const char* name;
    int bits;
    std::vector<std::uint32_t> words;
    std::vector<std::uint8_t> values;
};

// Elements fill a word from its low bits up. At two bits 0xE4 is 11 10 01 00, read from the right
// as 0, 1, 2, 3. The second word goes on where the first stopped: in 0x000000A0 the A is nibble 1,
// so it lands at index 8 + 1 = 9.
const UnpackCase kUnpackCases[] = {
    {"four_bits_low_nibble_first", 4, {0x76543210u}, {0, 1, 2, 3, 4, 5, 6, 7}},
    {"four_bits_top_nibble_is_last", 4, {0xF0000000u}, {0, 0, 0, 0, 0, 0, 0, 15}},
    {"four_bits_second_word_continues",
     4,
     {0x0000000Fu, 0x000000A0u},
     {15, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0}},
    {"eight_bits_low_byte_first", 8, {0x04030201u}, {1, 2, 3, 4}},
    {"eight_bits_full_range", 8, {0xFF00807Fu}, {0x7F, 0x80, 0x00, 0xFF}},
    {"two_bits_low_pair_first", 2, {0x000000E4u}, {0, 1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
};

class MlxUnpack : public testing::TestWithParam<UnpackCase> {};

TEST_P(MlxUnpack, ElementOrderInsideWords)
{
    const UnpackCase& c = GetParam();
    std::vector<std::uint8_t> out(c.values.size());
    unpackMlxRow(c.words.data(), c.bits, static_cast<int>(out.size()), out.data());
    EXPECT_EQ(out, c.values);
}

// The case name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Layout, MlxUnpack, testing::ValuesIn(kUnpackCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Two tiles (rows 0-15 and 16-17), two groups of 32 per row: every element must come back as scale * q + bias of
// its own row and group, worked by hand from the bf16 bit patterns below.
TEST(QuantMatrixLayout, DequantizedValuesUseTheRowAndGroupOfEachElement)
{
    // 18 rows leave the second tile with only two of its 16 rows in use, and 64 columns in groups
    // of 32 give each row two scales and two biases.
    constexpr int kRows = 18, kCols = 64, kGroup = 32;
    for (const int bits : {2, 4, 8}) {
        SCOPED_TRACE(bits);
        std::vector<std::uint8_t> q(kRows * kCols);
        // The `i / kCols` term shifts the pattern from row to row. One row advances `i * 7` by
        // 448, a multiple of both 4 and 16, so without that term every row would be alike at two
        // and four bits and a read from the wrong row would pass. At four bits row 1 starts with
        // (448 + 1) % 16 = 1, where row 0 starts with 0.
        for (int i = 0; i < kRows * kCols; ++i) q[i] = static_cast<std::uint8_t>((i * 7 + i / kCols) % (1 << bits));
        const std::vector<std::uint32_t> words = packMlx(q, kRows, kCols, bits);
        // bf16: 0x3F00 = 0.5, 0x4000 = 2.0, 0xBF80 = -1.0, 0x3E80 = 0.25
        std::vector<std::uint16_t> scales(kRows * 2), biases(kRows * 2);
        for (int r = 0; r < kRows; ++r) {
            // Scales and biases are stored row by row, with group g of row r at 2 * r + g. Columns
            // 0-31 get 0.5 and -1.0, columns 32-63 get 2.0 and 0.25.
            scales[2 * r] = 0x3F00;
            scales[2 * r + 1] = 0x4000;
            biases[2 * r] = 0xBF80;
            biases[2 * r + 1] = 0x3E80;
        }
        const auto m = QuantMatrix::fromMlx("m", words.data(), scales.data(), biases.data(), TensorType::bf16, kRows,
                                            kCols, bits, kGroup);
        ASSERT_TRUE(m) << m.error().message;
        std::vector<float> row(kCols);
        for (int r = 0; r < kRows; ++r) {
            m->dequantizeRow(r, row.data());
            for (int k = 0; k < kCols; ++k) {
                const float qv = q[r * kCols + k];
                const float expected = k < kGroup ? 0.5f * qv - 1.0f : 2.0f * qv + 0.25f;
                // Exact equality holds because every product and sum here fits a float without
                // rounding: the largest code, 255, gives 126.5 in the first group and 510.25 in
                // the second.
                ASSERT_EQ(row[k], expected) << "row " << r << " col " << k;
            }
        }
    }
}

TEST(QuantMatrixLayout, RefusesUnsupportedBitsAndGroups)
{
    const std::vector<std::uint32_t> words(64, 0);
    const std::vector<std::uint16_t> params(8, 0);
    const struct {
        int bits, group;
    } refused[] = {{3, 32}, {6, 32}, {4, 16}, {4, 48}};
    for (const auto& r : refused) {
        // 96 columns divide evenly by 16, 32 and 48, so no refusal can come from a partly filled
        // last group; the bit width or the group size itself has to be the reason.
        const auto m = QuantMatrix::fromMlx("m", words.data(), params.data(), params.data(), TensorType::bf16, 1, 96,
                                            r.bits, r.group);
        EXPECT_FALSE(m) << r.bits << " bits, group " << r.group;
    }
}

// A raw safetensors file from a header text and a data size, for the corruption table.
void writeRaw(const std::filesystem::path& path, const std::string& header, std::size_t dataBytes,
              std::int64_t declaredLength = -1)
{
    std::ofstream out(path, std::ios::binary);
    // Any negative value means the true header size. Another value is written as it is, which lets
    // the prefix disagree with the header that follows.
    const std::uint64_t length = declaredLength < 0 ? header.size() : static_cast<std::uint64_t>(declaredLength);
    // The length goes out as eight bytes, low byte first, whatever the byte order of the machine:
    // 300 would be 2C 01 and then six zero bytes.
    for (int i = 0; i < 8; ++i) out.put(static_cast<char>((length >> (8 * i)) & 0xff));
    out << header << std::string(dataBytes, '\0');
}

struct CorruptCase {
    const char* name;
    std::string header;
    std::size_t dataBytes;
    std::int64_t declaredLength;  // -1: the header's real length
};

// Sizes are chosen so that a case breaks the rule it is named for. In `size_not_matching_shape`
// three F32 values need 12 bytes but the offsets span 8, well inside the 16 present. In
// `overlapping` both ranges also fit in 16 bytes and match their shapes, but share bytes 4 to 8.
const CorruptCase kCorruptCases[] = {
    {"length_past_end", R"({"a":{"dtype":"F32","shape":[1],"data_offsets":[0,4]}})", 4, 1'000'000},
    {"offsets_past_end", R"({"a":{"dtype":"F32","shape":[2],"data_offsets":[0,8]}})", 4, -1},
    {"truncated_data", R"({"a":{"dtype":"F32","shape":[4],"data_offsets":[0,16]}})", 12, -1},
    {"size_not_matching_shape", R"({"a":{"dtype":"F32","shape":[3],"data_offsets":[0,8]}})", 16, -1},
    {"overlapping",
     R"({"a":{"dtype":"F32","shape":[2],"data_offsets":[0,8]},"b":{"dtype":"F32","shape":[2],"data_offsets":[4,12]}})",
     16, -1},
    {"unknown_dtype", R"({"a":{"dtype":"F8_E4M3","shape":[4],"data_offsets":[0,4]}})", 4, -1},
    {"begin_after_end", R"({"a":{"dtype":"F32","shape":[0],"data_offsets":[8,4]}})", 8, -1},
    {"negative_dimension", R"({"a":{"dtype":"F32","shape":[-1],"data_offsets":[0,4]}})", 4, -1},
    {"not_json", R"({"a":)", 4, -1},
    {"missing_offsets", R"({"a":{"dtype":"F32","shape":[1]}})", 4, -1},
};

class CorruptSafetensors : public testing::TestWithParam<CorruptCase> {};

TEST_P(CorruptSafetensors, IsRefusedWithAHeaderError)
{
    const TempFolder folder;
    // The store is opened by folder, so the file must carry the name it looks for there; under
    // another name the case would not reach the header checks.
    writeRaw(folder.path() / "model.safetensors", GetParam().header, GetParam().dataBytes, GetParam().declaredLength);
    const auto store = TensorStore::open(folder.path());
    ASSERT_FALSE(store);
    EXPECT_EQ(store.error().code, ModelErrorCode::badHeader) << store.error().message;
}

INSTANTIATE_TEST_SUITE_P(Headers, CorruptSafetensors, testing::ValuesIn(kCorruptCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Safetensors, UnpaddedHeaderAndMisalignedDataReadBack)
{
    const TempFolder folder;
    // A one-byte header pad-free layout puts the F32 data at an odd file offset, as MLX files do.
    const std::vector<float> values = {1.5f, -2.25f, 3.0f};
    std::vector<std::uint8_t> bytes(12);
    std::memcpy(bytes.data(), values.data(), 12);
    // BF16 bytes are given low byte first: 0x80, 0x3F is 0x3F80, which is 1.0.
    writeSafetensors(folder.path() / "model.safetensors",
                     {{"x", "F32", {3}, bytes}, {"yy", "BF16", {1}, {0x80, 0x3F}}});
    const auto store = TensorStore::open(folder.path());
    ASSERT_TRUE(store) << store.error().message;
    const TensorInfo* x = store->find("x");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->shape, std::vector<std::int64_t>{3});
    const auto data = store->read(*x);
    ASSERT_TRUE(data);
    // The buffer handed back starts on a 64-byte boundary even though the tensor's bytes in the
    // file do not.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(data->data()) % 64, 0u);
    EXPECT_EQ(std::vector<float>(data->as<float>(), data->as<float>() + 3), values);
    const auto y = store->read(*store->find("yy"));
    ASSERT_TRUE(y);
    EXPECT_EQ(bf16ToFloat(y->as<std::uint16_t>()[0]), 1.0f);
}

TEST(ModelConfigFile, ReadsQwen3FieldsQuantizationAndOverrides)
{
    const auto c = parseModelConfig(R"({"model_type":"qwen3","hidden_size":2560,"intermediate_size":9728,
        "num_hidden_layers":36,"num_attention_heads":32,"num_key_value_heads":8,"head_dim":128,"rms_norm_eps":1e-06,
        "rope_theta":5000000,"rope_scaling":null,"tie_word_embeddings":true,"vocab_size":151936,"eos_token_id":151645,
        "quantization":{"group_size":64,"bits":4,"model.embed_tokens":{"group_size":32,"bits":8},
                        "model.layers.0.mlp.down_proj":false}})");
    ASSERT_TRUE(c) << c.error().message;
    // The explicit `head_dim` wins over the usual quotient, which would be 2560 / 32 = 80.
    EXPECT_EQ(c->headDim, 128);
    EXPECT_EQ(c->numKvHeads, 8);
    EXPECT_EQ(c->ropeTheta, 5'000'000.0);
    // `QuantLayout` lists the group size first, then the bits. A module without an entry of its
    // own gets the top-level pair, an object replaces that pair, and `false` marks the module as
    // not quantized, read back as `nullopt`.
    EXPECT_EQ(c->quantFor("model.layers.3.self_attn.q_proj"), (QuantLayout{64, 4}));
    EXPECT_EQ(c->quantFor("model.embed_tokens"), (QuantLayout{32, 8}));
    EXPECT_EQ(c->quantFor("model.layers.0.mlp.down_proj"), std::nullopt);
    ModelConfig withGeneration = *c;
    // 151645 is already known from the config, so it must appear once in the result, with only
    // 151643 added after it.
    addGenerationStopIds(withGeneration, R"({"eos_token_id":[151645,151643]})");
    EXPECT_EQ(withGeneration.eosTokenIds, (std::vector<std::int32_t>{151645, 151643}));
}

TEST(ModelConfigFile, RefusesWhatTheRuntimeCannotRun)
{
    // In order: another model type, a rope scaling that is not null, no `hidden_size`, four heads
    // that three key/value heads cannot share evenly, a quantization without `group_size`, and one
    // head left to cover all 512 of `hidden_size`.
    const char* refused[] = {
        R"({"model_type":"llama","hidden_size":8,"intermediate_size":8,"num_hidden_layers":1,"num_attention_heads":1,"vocab_size":4})",
        R"({"model_type":"qwen3","hidden_size":8,"intermediate_size":8,"num_hidden_layers":1,"num_attention_heads":1,"vocab_size":4,"rope_scaling":{"type":"yarn"}})",
        R"({"model_type":"qwen3","intermediate_size":8,"num_hidden_layers":1,"num_attention_heads":1,"vocab_size":4})",
        R"({"model_type":"qwen3","hidden_size":64,"intermediate_size":8,"num_hidden_layers":1,"num_attention_heads":4,"num_key_value_heads":3,"vocab_size":4})",
        R"({"model_type":"qwen3","hidden_size":8,"intermediate_size":8,"num_hidden_layers":1,"num_attention_heads":1,"vocab_size":4,"quantization":{"bits":4}})",
        R"({"model_type":"qwen3","hidden_size":512,"intermediate_size":8,"num_hidden_layers":1,"num_attention_heads":1,"vocab_size":4})",
    };
    for (const char* text : refused) EXPECT_FALSE(parseModelConfig(text)) << text;
}

// What the tensors hold must agree with config.json; a disagreement is a load error naming the module.
TEST(ModelLoad, QuantizationDeclaredInConfigMustMatchTensorShapes)
{
    const TempFolder written, declared;
    TinyModelShape shape;
    shape.overrides["model.layers.1.mlp.down_proj"] = {64, 8};
    writeTinyQwen3(written.path(), shape);
    // The same tensors with a config that forgets the override.
    std::filesystem::copy(written.path() / "model.safetensors", declared.path() / "model.safetensors");
    TinyModelShape plain = shape;
    plain.overrides.clear();
    {
        // The writer produces config and tensors together, so the plain config is made in a folder
        // of its own and only `config.json` is taken from it. Writing straight into `declared`
        // would replace the tensors under test.
        const TempFolder scratch;
        writeTinyQwen3(scratch.path(), plain);
        std::filesystem::copy(scratch.path() / "config.json", declared.path() / "config.json");
    }
    // The control: these same tensors load with their own config, so the failure below comes from
    // the config alone.
    EXPECT_TRUE(Qwen3Model::load(written.path(), {.threads = 1}));
    const auto mismatch = Qwen3Model::load(declared.path(), {.threads = 1});
    ASSERT_FALSE(mismatch);
    EXPECT_EQ(mismatch.error().code, ModelErrorCode::shapeMismatch);
    EXPECT_NE(mismatch.error().message.find("model.layers.1.mlp.down_proj"), std::string::npos)
        << mismatch.error().message;
}

TEST(ModelLoad, MissingTensorOrFileIsAnError)
{
    const TempFolder folder;
    EXPECT_EQ(Qwen3Model::load(folder.path(), {.threads = 1}).error().code, ModelErrorCode::missingFile);
    writeTinyQwen3(folder.path(), {.layers = 3});
    // config.json says three layers; drop the third layer's tensors by rewriting a two-layer file under it.
    const TempFolder twoLayers;
    writeTinyQwen3(twoLayers.path(), {.layers = 2});
    // The folder already holds the three-layer file, and without `overwrite_existing` the copy
    // would throw.
    std::filesystem::copy(twoLayers.path() / "model.safetensors", folder.path() / "model.safetensors",
                          std::filesystem::copy_options::overwrite_existing);
    const auto model = Qwen3Model::load(folder.path(), {.threads = 1});
    ASSERT_FALSE(model);
    // A tensor absent from the file gives the same code as an absent file, so the message has to
    // tell which one it was. Layers count from zero, which makes the third `model.layers.2.`.
    EXPECT_EQ(model.error().code, ModelErrorCode::missingFile);
    EXPECT_NE(model.error().message.find("model.layers.2."), std::string::npos) << model.error().message;
}

}  // namespace

// A patterned matrix is of whole tiles and reads back the byte it was filled with, in its weights and its scales.
TEST(QuantMatrixPatterned, WholeTilesOfTheFill)
{
    // 40 rows are rounded up to whole tiles of 16, giving 3 tiles and 48 rows, so row 47 can be
    // read below though it was not asked for.
    const QuantMatrix m = QuantMatrix::patterned(40, 128, 4, 64, 0x21);
    ASSERT_EQ(m.tiles(), 3u);
    EXPECT_EQ(m.rows(), 48);
    EXPECT_EQ(m.bytes(), 3 * m.bytesPerTile());
    // Inside a tile the nibble does not follow the column's parity as it does in MLX words: odd
    // column 67 reads the low nibble of 0x21 and even column 104 the high one.
    EXPECT_EQ(m.quantAt(47, 64 + 3), 0x1);  // a low nibble
    EXPECT_EQ(m.quantAt(0, 64 + 40), 0x2);  // a high nibble
    // A scale is two bytes of the fill, hence 0x2121.
    EXPECT_EQ(m.scaleAt(17, 1), bf16ToFloat(0x2121));
    EXPECT_TRUE(std::isfinite(m.biasAt(0, 0)));
}
