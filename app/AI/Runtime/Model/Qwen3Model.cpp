/*
 * Loads a quantized transformer and runs it: load reads the config and builds the matrices,
 * newCache makes a key/value cache, and forward turns token ids into logits. forward reserves
 * cache positions for the whole call, borrows a workspace and feeds the tokens in chunks to
 * runChunk, which walks the layers and extends the cache. Products go through project and
 * projectSwiglu, which spread tiles over m_active, the thread pool forward picks for the chunk.
 * Idle workspaces and key/value pages are kept for reuse until clearCache.
 */
#include "Qwen3Model.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <malloc.h>
#include <numeric>

// One transformer block's weights. The matrices stay quantized, while the norm weights are widened
// to float at load. qNorm and kNorm hold headDim values because they are applied to one head at a
// time.
struct Qwen3Model::Layer {
    QuantMatrix q, k, v, o, gate, up, down;
    std::vector<float> inputNorm, postNorm, qNorm, kNorm;
};

// A countdown that threads decrement as they finish their parts; one per cache line, so that threads finishing
// neighbouring heads do not contend for the same line.
struct alignas(64) Countdown {
    std::atomic<int> left{0};
};

// Activations of one forward step of up to `capacity` tokens. Kept between steps and requests (the "cache" bytes).
struct Qwen3Model::Workspace {
    int capacity = 0;
    // x is the residual stream carried from layer to layer, and cosines and sines are filled once
    // per chunk; the other buffers here are overwritten in each layer. Rows are tokens, one after
    // the other.
    std::vector<float> x, normed, q, k, v, attention, projected, gate, up, cosines, sines;
    // The quantized form of the input of the product in progress, written by prepareInput. The
    // next product overwrites it, so two products on one workspace must not overlap.
    std::vector<std::int8_t> xq;
    std::vector<std::int32_t> xqsum;
    std::vector<float> dx, xsum;
    std::vector<float> partials;               // a decode step's attention segments
    std::vector<Countdown> segmentsRemaining;  // per key/value head, in a decode step
    std::vector<Countdown> headTilesLeft;      // per query head, then per key/value head, in a decode step

    // Counts capacity rather than size, because a vector keeps its allocation when it shrinks. xq
    // needs no factor: its elements are one byte.
    std::uint64_t bytes() const
    {
        std::uint64_t n = 0;
        for (const auto* b :
             {&x, &normed, &q, &k, &v, &attention, &projected, &gate, &up, &cosines, &sines, &dx, &xsum, &partials})
            n += b->capacity() * sizeof(float);
        return n + xq.capacity() + xqsum.capacity() * sizeof(std::int32_t);
    }
};

namespace {

ModelError shapeError(std::string what) { return {ModelErrorCode::shapeMismatch, std::move(what)}; }

// Widens count stored elements to float. The u32 case gives zeros, which loadVector prevents by
// refusing that type first.
std::vector<float> toFloats(const AlignedBuffer& data, TensorType type, std::size_t count)
{
    std::vector<float> out(count);
    for (std::size_t i = 0; i < count; ++i) {
        switch (type) {
        case TensorType::bf16: out[i] = bf16ToFloat(data.as<std::uint16_t>()[i]); break;
        case TensorType::f16: out[i] = f16ToFloat(data.as<std::uint16_t>()[i]); break;
        case TensorType::f32: out[i] = data.as<float>()[i]; break;
        case TensorType::u32: out[i] = 0; break;
        }
    }
    return out;
}

// Loads a norm weight. The shape must be exactly one dimension of `size`, because rmsNormRows
// later takes the row width from the vector's length and a wrong length would shift every row
// after the first.
ModelResult<std::vector<float>> loadVector(const TensorStore& store, const std::string& name, int size)
{
    const TensorInfo* info = store.find(name);
    if (!info) return ModelError{ModelErrorCode::missingFile, "tensor " + name + " missing"};
    if (info->type == TensorType::u32 || info->shape != std::vector<std::int64_t>{size})
        return shapeError(name + ": expected " + std::to_string(size) + " floats");
    auto data = store.read(*info);
    if (!data) return data.error();
    return toFloats(*data, info->type, static_cast<std::size_t>(size));
}

// A quantized linear layer `module` mapping cols inputs to rows outputs. bits and group size are read from the
// tensor shapes (bits = 32 * packed columns / cols, group = cols / scale columns) and must agree with config.json.
ModelResult<QuantMatrix> loadLinear(const TensorStore& store, const ModelConfig& config, const std::string& module,
                                    int rows, int cols, ThreadPool& pool)
{
    const TensorInfo* weight = store.find(module + ".weight");
    const TensorInfo* scales = store.find(module + ".scales");
    const TensorInfo* biases = store.find(module + ".biases");
    if (!weight) return ModelError{ModelErrorCode::missingFile, "tensor " + module + ".weight missing"};
    // A missing scales or biases tensor is taken as the mark of a layer stored without
    // quantization.
    if (!scales || !biases)
        return ModelError{ModelErrorCode::unsupported, module + ": unquantized linear layers are not supported"};
    if (weight->type != TensorType::u32 || weight->shape.size() != 2 || weight->shape[0] != rows)
        return shapeError(module + ".weight: expected uint32 [" + std::to_string(rows) + ", packed columns]");
    if (scales->shape.size() != 2 || scales->shape != biases->shape || scales->type != biases->type ||
        scales->shape[0] != rows || scales->shape[1] <= 0 || scales->type == TensorType::u32)
        return shapeError(module + ": scales and biases must be float [" + std::to_string(rows) + ", groups]");
    const std::int64_t packedCols = weight->shape[1];
    // Both divisions below must be exact, or the derived bits and group size would be silently
    // rounded to a plausible value.
    if ((packedCols * 32) % cols != 0 || cols % scales->shape[1] != 0)
        return shapeError(module + ": packed width or group count does not divide " + std::to_string(cols));
    // Example: 1024 columns packed into 128 words give 128 * 32 / 1024 = 4 bits, and 16 scale
    // columns give groups of 1024 / 16 = 64.
    const int bits = static_cast<int>(packedCols * 32 / cols);
    const int groupSize = static_cast<int>(cols / scales->shape[1]);
    const std::optional<QuantLayout> declared = config.quantFor(module);
    // The shapes alone can't prove the layout, so it has to match the declared one; a module that
    // config.json lists as unquantized is refused here too.
    if (!declared || declared->bits != bits || declared->groupSize != groupSize)
        return shapeError(
            module + ": tensors hold " + std::to_string(bits) + "-bit groups of " + std::to_string(groupSize) +
            ", config.json says " +
            (declared ? std::to_string(declared->bits) + "-bit groups of " + std::to_string(declared->groupSize)
                      : std::string("unquantized")));
    // The three buffers are sources for the repacking only. They live until fromMlx has returned
    // and are then freed, so during loading a layer briefly takes about twice its memory.
    auto w = store.read(*weight);
    if (!w) return w.error();
    auto s = store.read(*scales);
    if (!s) return s.error();
    auto b = store.read(*biases);
    if (!b) return b.error();
    return QuantMatrix::fromMlx(module, w->as<std::uint32_t>(), s->data(), b->data(), scales->type, rows, cols, bits,
                                groupSize, &pool);
}

// Rotate-half RoPE: element i pairs with i + d/2.
void rotate(float* x, int d, const float* cosines, const float* sines)
{
    // Each pair is turned by its own angle. Both old values are saved first because both results
    // need them: with cosine 0 and sine 1, the pair (1, 0) becomes (0, 1).
    const int half = d / 2;
    for (int i = 0; i < half; ++i) {
        const float a = x[i], b = x[i + half];
        x[i] = a * cosines[i] - b * sines[i];
        x[i + half] = b * cosines[i] + a * sines[i];
    }
}

}  // namespace

// Hands out a kept page of exactly this size, or allocates a new one outside the lock. A reused
// page still holds the keys and values of its former cache, so the taker has to clear it.
AlignedBuffer KvPagePool::take(std::size_t bytes)
{
    {
        const std::scoped_lock lock(m_mutex);
        const auto kept =
            std::find_if(m_pages.begin(), m_pages.end(), [&](const AlignedBuffer& p) { return p.size() == bytes; });
        if (kept != m_pages.end()) {
            AlignedBuffer page = std::move(*kept);
            m_pages.erase(kept);
            m_counters->kvPooledBytes.fetch_sub(bytes);
            return page;
        }
    }
    return AlignedBuffer(bytes);
}

// Takes ownership of the page and counts it as pooled. It stays allocated until take hands it out
// again, clear drops it or the pool is destroyed.
void KvPagePool::give(AlignedBuffer page)
{
    const std::scoped_lock lock(m_mutex);
    m_counters->kvPooledBytes.fetch_add(page.size());
    m_pages.push_back(std::move(page));
}

void KvPagePool::clear()
{
    std::vector<AlignedBuffer> pages;  // freed after the lock is released
    const std::scoped_lock lock(m_mutex);
    for (const AlignedBuffer& page : m_pages) m_counters->kvPooledBytes.fetch_sub(page.size());
    // Swapping only exchanges pointers, so other threads wait on the mutex for a short time
    // however many pages there are.
    pages.swap(m_pages);
}

// A new cache has no pages and length 0; reserve adds pages as positions are needed. The per-layer
// page lists are sized here because reserve and store index them by layer.
KvCache::KvCache(std::shared_ptr<MemoryCounters> counters, std::shared_ptr<KvPagePool> pool, int layers, int kvHeads,
                 int headDim, bool isBf16)
    : m_counters(std::move(counters)), m_pool(std::move(pool)), m_layers(layers), m_kvHeads(kvHeads),
      m_headDim(headDim), m_isBf16(isBf16), m_keyPages(static_cast<std::size_t>(layers)),
      m_valuePages(static_cast<std::size_t>(layers))
{}

// Leaves the source without counters, which is how its destructor knows that it no longer owns
// pages. Its byte count is zeroed as well, so the bytes are subtracted once, by the new owner.
KvCache::KvCache(KvCache&& other) noexcept
    : m_counters(std::move(other.m_counters)), m_pool(std::move(other.m_pool)), m_layers(other.m_layers),
      m_kvHeads(other.m_kvHeads), m_headDim(other.m_headDim), m_isBf16(other.m_isBf16), m_length(other.m_length),
      m_bytes(std::exchange(other.m_bytes, 0)), m_pages(std::move(other.m_pages)),
      m_keyPages(std::move(other.m_keyPages)), m_valuePages(std::move(other.m_valuePages))
{}

// Moves the bytes from the live count to the pooled one: they are subtracted here and give adds
// each page again as it enters the pool.
KvCache::~KvCache()
{
    if (!m_counters) return;  // moved from
    m_counters->kvBytes.fetch_sub(m_bytes);
    for (AlignedBuffer& page : m_pages) m_pool->give(std::move(page));
}

// Makes room for `positions` tokens in total, not in addition. It only grows: a cache that already
// has enough pages is left as it is. With pages of 256 tokens, for example, 300 positions need two
// pages.
bool KvCache::reserve(int positions)
{
    const std::size_t element = m_isBf16 ? 2 : 4;
    // Bytes of the keys of one layer in one page; its values take as many. A page is therefore
    // laid out as layer 0 keys, layer 0 values, layer 1 keys and so on.
    const std::size_t half = static_cast<std::size_t>(m_kvHeads) * kPageTokens * m_headDim * element;
    // One allocation per page for every layer: large enough for huge pages, and reused whole by later requests.
    const std::size_t bytes = 2 * half * static_cast<std::size_t>(m_layers);
    while (static_cast<int>(m_pages.size()) * kPageTokens < positions) {
        AlignedBuffer page = m_pool->take(bytes);
        if (!page.isAllocated()) return false;
        page.zero();  // the last key block reads positions not written yet; their scores are never used
        // These raw pointers stay valid when the page is moved into m_pages below, and when that
        // vector later grows, because moving an AlignedBuffer hands over its allocation without
        // moving the bytes.
        for (int l = 0; l < m_layers; ++l) {
            m_keyPages[l].push_back(page.data() + 2 * half * l);
            m_valuePages[l].push_back(page.data() + 2 * half * l + half);
        }
        m_pages.push_back(std::move(page));
        m_bytes += bytes;
        m_counters->kvBytes.fetch_add(bytes);
    }
    return true;
}

// Writes one head's key and value for one position, converted to bf16 when the cache holds that.
// The position must have been reserved, since the page lists are indexed without a check. The
// order of elements inside a page comes from keyOffsetInPage and valueOffsetInPage, and the
// kernels have to read it the same way.
void KvCache::store(int layer, int kvHead, int position, const float* key, const float* value)
{
    const std::size_t page = static_cast<std::size_t>(position / kPageTokens);
    const int slot = position % kPageTokens;
    // Heads follow each other within a page, each taking kPageTokens * headDim elements, so key
    // and value share this offset.
    const std::size_t head = static_cast<std::size_t>(kvHead) * kPageTokens * m_headDim;
    const auto write = [&](void* base, std::size_t index, float v) {
        if (m_isBf16)
            static_cast<std::uint16_t*>(base)[index] = floatToBf16(v);
        else
            static_cast<float*>(base)[index] = v;
    };
    for (int e = 0; e < m_headDim; ++e) {
        write(m_keyPages[layer][page], head + keyOffsetInPage(m_isBf16, slot, e, m_headDim), key[e]);
        write(m_valuePages[layer][page], head + valueOffsetInPage(m_isBf16, slot, e, m_headDim), value[e]);
    }
}

Qwen3Model::Qwen3Model(PrivateTag, ModelConfig config, const KernelSet& kernels, const ModelOptions& options)
    : m_config(std::move(config)), m_kernels(&kernels), m_options(options),
      m_pool(std::make_unique<ThreadPool>(options.threads, std::vector<int>{}, options.split))
{
    // setDecodeThreads asks m_pool for its size, so the pool has to exist before this call.
    m_active = m_pool.get();
    setDecodeThreads(options.decodeThreads, options.adaptDecodeThreads);
}

// Defined here because Layer and Workspace are complete types only in this file, and destroying
// the members that hold them needs that.
Qwen3Model::~Qwen3Model() = default;

// Sets the thread count of single-token steps: a fixed number, 0 for the whole main pool, or, with
// adapt, a starting point for the tuner.
void Qwen3Model::setDecodeThreads(unsigned threads, bool adapt)
{
    m_options.decodeThreads = threads;
    m_options.adaptDecodeThreads = adapt;
    // Must come before the decode pools may be cleared below, because m_active can point at one of
    // them from the last step.
    m_active = m_pool.get();
    m_adapting = adapt;
    // Pools are kept by count and started on the processors this thread may run on: once those change, anew.
    const unsigned processors = ThreadPool::processorsToRunOn();
    if (processors != m_poolsProcessors) {
        m_decodePools.clear();
        m_poolsProcessors = processors;
    }
    if (!adapt) return;
    // Never more threads than the processors it may run on: they would only take turns.
    const unsigned start = threads == 0 ? m_pool->size() : threads, most = std::min(m_pool->size(), processors);
    // The tuner is kept when its bounds are unchanged, so that repeating the same setting doesn't
    // throw away what it has measured.
    if (!m_tuner || m_tuner->start() != start || m_tuner->most() != most) m_tuner.emplace(start, most);
}

// The count a decode step uses now: the tuner's current one when adapting, else the fixed one,
// with 0 read as the main pool's size.
unsigned Qwen3Model::decodeThreads() const
{
    if (m_adapting) return m_tuner->current();
    return m_options.decodeThreads == 0 ? m_pool->size() : m_options.decodeThreads;
}

// Returns the pool with this many threads, creating it on first use. The main pool serves its own
// size, so no second pool of that size is started. Pools sit at index threads - 1 behind pointers,
// so growing the vector doesn't move a pool that m_active refers to.
ThreadPool& Qwen3Model::decodePool(unsigned threads)
{
    if (threads == 0 || threads == m_pool->size()) return *m_pool;
    if (m_decodePools.size() < threads) m_decodePools.resize(threads);
    std::unique_ptr<ThreadPool>& pool = m_decodePools[threads - 1];
    if (!pool) pool = std::make_unique<ThreadPool>(threads, std::vector<int>{}, m_options.split);
    return *pool;
}

// The option is stored as well as applied, because decodePool creates later pools from m_options.
void Qwen3Model::setSplit(WorkSplit split)
{
    m_options.split = split;
    m_pool->setSplit(split);
    for (const std::unique_ptr<ThreadPool>& pool : m_decodePools)
        if (pool) pool->setSplit(split);
}

ModelResult<std::unique_ptr<Qwen3Model>> Qwen3Model::load(const std::filesystem::path& folder,
                                                          const ModelOptions& options)
{
    // An explicit kernel set wins over a requested variant, and without either the fastest one is
    // taken. Only the requested variant can come back null, when the processor can't run it.
    const KernelSet* kernels = options.kernelSet ? options.kernelSet
                               : options.kernels ? kernelSetFor(*options.kernels)
                                                 : &fastestKernelSet();
    if (!kernels) return ModelError{ModelErrorCode::unsupported, "this processor lacks the requested kernels"};
    // forward advances by this many tokens per round, so with 0 its loop would never end.
    if (options.prefillChunk <= 0) return ModelError{ModelErrorCode::badInput, "prefill chunk must be positive"};
    auto config = readModelConfig(folder);
    if (!config) return config.error();
    auto model = std::make_unique<Qwen3Model>(PrivateTag{}, std::move(*config), *kernels, options);
    // On failure the half-filled model is destroyed with its pool, and the caller gets only the
    // error.
    if (auto loaded = model->loadWeights(folder); !loaded) return loaded.error();
    return model;
}

// Loads the embedding, the optional separate output head, the final norm and then the layers,
// stopping at the first error. The main pool repacks the matrices, which is why it is created in
// the constructor, before any weight is read.
ModelResult<void> Qwen3Model::loadWeights(const std::filesystem::path& folder)
{
    auto store = TensorStore::open(folder);
    if (!store) return store.error();
    const ModelConfig& c = m_config;
    const int h = c.hiddenSize, d = c.headDim;
    auto embedding = loadLinear(*store, c, "model.embed_tokens", c.vocabSize, h, *m_pool);
    if (!embedding) return embedding.error();
    m_embedding = std::move(*embedding);
    // With tied embeddings m_head stays empty, and runChunk multiplies by the embedding matrix
    // instead. This works because both map hiddenSize columns to vocabSize rows.
    if (!c.tieWordEmbeddings) {
        auto head = loadLinear(*store, c, "lm_head", c.vocabSize, h, *m_pool);
        if (!head) return head.error();
        m_head = std::move(*head);
    }
    auto finalNorm = loadVector(*store, "model.norm.weight", h);
    if (!finalNorm) return finalNorm.error();
    m_finalNorm = std::move(*finalNorm);

    for (int l = 0; l < c.numLayers; ++l) {
        const std::string p = "model.layers." + std::to_string(l) + ".";
        // The rows are a product's outputs and the columns its inputs, so o_proj and down_proj
        // have them swapped against the projections that feed them. A new matrix needs an entry
        // here, a field in Layer and a place in the byte count below.
        const struct {
            const char* name;
            int rows, cols;
            QuantMatrix Layer::*field;
        } linears[] = {{"self_attn.q_proj", c.numHeads * d, h, &Layer::q},
                       {"self_attn.k_proj", c.numKvHeads * d, h, &Layer::k},
                       {"self_attn.v_proj", c.numKvHeads * d, h, &Layer::v},
                       {"self_attn.o_proj", h, c.numHeads * d, &Layer::o},
                       {"mlp.gate_proj", c.intermediateSize, h, &Layer::gate},
                       {"mlp.up_proj", c.intermediateSize, h, &Layer::up},
                       {"mlp.down_proj", h, c.intermediateSize, &Layer::down}};
        const struct {
            const char* name;
            int size;
            std::vector<float> Layer::*field;
        } norms[] = {{"input_layernorm.weight", h, &Layer::inputNorm},
                     {"post_attention_layernorm.weight", h, &Layer::postNorm},
                     {"self_attn.q_norm.weight", d, &Layer::qNorm},
                     {"self_attn.k_norm.weight", d, &Layer::kNorm}};
        // Filled completely before it joins m_layers, so that the vector doesn't hold a layer with
        // missing matrices.
        Layer layer;
        for (const auto& linear : linears) {
            auto m = loadLinear(*store, c, p + linear.name, linear.rows, linear.cols, *m_pool);
            if (!m) return m.error();
            layer.*linear.field = std::move(*m);
        }
        for (const auto& norm : norms) {
            auto v = loadVector(*store, p + norm.name, norm.size);
            if (!v) return v.error();
            layer.*norm.field = std::move(*v);
        }
        m_layers.push_back(std::move(layer));
    }

    // Norm vectors hold floats of 4 bytes each; matrices report their packed size, padding
    // included.
    std::uint64_t bytes = m_embedding.bytes() + (m_head ? m_head->bytes() : 0) + m_finalNorm.size() * 4;
    for (const Layer& layer : m_layers) {
        for (const QuantMatrix* m : {&layer.q, &layer.k, &layer.v, &layer.o, &layer.gate, &layer.up, &layer.down})
            bytes += m->bytes();
        bytes += (layer.inputNorm.size() + layer.postNorm.size() + layer.qNorm.size() + layer.kNorm.size()) * 4;
    }
    m_counters->weightBytes.store(bytes);
    return {};
}

// Scalar kernels work on float keys and values, all the others on bf16. forward tests the same
// condition, so the two places must change together.
KvCache Qwen3Model::newCache() const
{
    return KvCache(m_counters, m_kvPages, m_config.numLayers, m_config.numKvHeads, m_config.headDim,
                   m_kernels->variant != KernelVariant::scalar);
}

// Active bytes are weights, live caches and workspaces in use; cache bytes are what clearCache can
// release. The counters are read one after the other, so a reading taken during a step is not an
// exact snapshot.
MemoryReading Qwen3Model::memory() const
{
    return {.activeBytes =
                m_counters->weightBytes.load() + m_counters->kvBytes.load() + m_counters->scratchInUseBytes.load(),
            .cacheBytes = m_counters->scratchPooledBytes.load() + m_counters->kvPooledBytes.load()};
}

// Frees the idle workspaces and pages and leaves those in use alone. malloc_trim then asks the C
// library to return free heap memory to the system, which freeing alone doesn't guarantee.
void Qwen3Model::clearCache()
{
    {
        const std::scoped_lock lock(m_poolMutex);
        for (const auto& ws : m_freeWorkspaces) m_counters->scratchPooledBytes.fetch_sub(ws->bytes());
        m_freeWorkspaces.clear();
    }
    m_kvPages->clear();
    ::malloc_trim(0);
}

// Takes the most recently released workspace, or a new one, and grows it when it is too small for
// `tokens`. The contents are left over from earlier steps, so a step must write a buffer before it
// reads it.
std::unique_ptr<Qwen3Model::Workspace> Qwen3Model::acquireWorkspace(int tokens)
{
    std::unique_ptr<Workspace> ws;
    {
        const std::scoped_lock lock(m_poolMutex);
        if (!m_freeWorkspaces.empty()) {
            ws = std::move(m_freeWorkspaces.back());
            m_freeWorkspaces.pop_back();
            m_counters->scratchPooledBytes.fetch_sub(ws->bytes());
        }
    }
    if (!ws) ws = std::make_unique<Workspace>();
    if (ws->capacity < tokens) {
        const ModelConfig& c = m_config;
        const auto n = static_cast<std::size_t>(tokens);
        // The widest input any product reads: hiddenSize for most, heads * headDim for o_proj,
        // intermediateSize for down_proj. The quantized input buffers are shared by all of them.
        const std::size_t widest =
            static_cast<std::size_t>(std::max({c.hiddenSize, c.intermediateSize, c.numHeads * c.headDim}));
        ws->x.resize(n * c.hiddenSize);
        ws->normed.resize(n * c.hiddenSize);
        ws->q.resize(n * c.numHeads * c.headDim);
        ws->k.resize(n * c.numKvHeads * c.headDim);
        ws->v.resize(n * c.numKvHeads * c.headDim);
        ws->attention.resize(n * c.numHeads * c.headDim);
        ws->projected.resize(n * c.hiddenSize);
        ws->gate.resize(n * c.intermediateSize);
        ws->up.resize(n * c.intermediateSize);
        ws->cosines.resize(n * c.headDim / 2);
        ws->sines.resize(n * c.headDim / 2);
        ws->xq.resize(n * widest);
        // One entry per group. 32 is the smallest group size fromMlx accepts, so this is enough
        // for larger groups too: 1024 columns need at most 32 entries per token.
        ws->dx.resize(n * widest / 32);
        ws->xsum.resize(n * widest / 32);
        ws->xqsum.resize(n * widest / 32);
        ws->capacity = tokens;
    }
    m_counters->scratchInUseBytes.fetch_add(ws->bytes());
    return ws;
}

void Qwen3Model::releaseWorkspace(std::unique_ptr<Workspace> ws)
{
    const std::uint64_t bytes = ws->bytes();
    const std::scoped_lock lock(m_poolMutex);
    m_counters->scratchInUseBytes.fetch_sub(bytes);
    m_counters->scratchPooledBytes.fetch_add(bytes);
    // The buffers keep their size, so a later step of as many tokens or fewer finds them ready.
    m_freeWorkspaces.push_back(std::move(ws));
}

// Normalizes `rows` consecutive rows, spread over the active pool. The row width is the length of
// the weight vector.
void Qwen3Model::rmsNormRows(const float* x, float* out, int rows, const std::vector<float>& weight)
{
    const int n = static_cast<int>(weight.size());
    m_active->parallelFor(static_cast<std::size_t>(rows), [&](std::size_t begin, std::size_t end) {
        for (std::size_t m = begin; m < end; ++m)
            m_kernels->rmsNorm(x + m * n, out + m * n, n, weight.data(), m_config.rmsNormEps);
    });
}

// x's rows as the products against matrices of format's storage read them.
PreparedInput Qwen3Model::prepareInput(Workspace& ws, const float* x, int rows, const QuantMatrix& format)
{
    const int cols = format.cols(), groupSize = format.groupSize();
    PreparedInput in{.x = x, .rows = rows, .cols = cols, .groupSize = groupSize};
    // The storage width of the matrix decides how large the quantized activations may get, so an
    // input prepared for 4-bit storage must not be used with 8-bit storage.
    in.limit = format.storageBits() == 4 ? m_kernels->activationLimit4 : m_kernels->activationLimit8;
    // A limit of 0 marks kernels that read the float input directly: only x and the sizes are
    // filled in, and the quantizing pass is saved.
    if (in.limit == 0) return in;
    const int groups = cols / groupSize;
    m_active->parallelFor(static_cast<std::size_t>(rows), [&](std::size_t begin, std::size_t end) {
        for (std::size_t m = begin; m < end; ++m)
            m_kernels->quantizeRow(x + m * cols, cols, groupSize, in.limit, ws.xq.data() + m * cols,
                                   ws.dx.data() + m * groups, ws.xsum.data() + m * groups,
                                   ws.xqsum.data() + m * groups);
    });
    // These point into the workspace, so the result is valid only until the next prepareInput on
    // the same one.
    in.xq = ws.xq.data();
    in.dx = ws.dx.data();
    in.xsum = ws.xsum.data();
    in.xqsum = ws.xqsum.data();
    return in;
}

namespace {

// What a product reads: pairs of tiles, over the matrices one after the other or side by side; or, for a decode
// step's product in two streams (see projectInTwoStreams), tile i and tile i + half of the matrices one after the
// other. Matrices side by side are two streams already.
NextJobReads productReads(std::initializer_list<const QuantMatrix*> matrices, bool sideBySide, bool twoStreams)
{
    // The indices described here have to match those the product hands to parallelFor, or threads
    // would fetch tiles that belong to another thread's share.
    NextJobReads reads;
    reads.sideBySide = sideBySide;
    reads.elementsPerIndex = 2;
    std::size_t tiles = 0;
    for (const QuantMatrix* m : matrices) {
        reads.parts[reads.partCount++] = {m->tileData(0), m->bytesPerTile(), m->tiles()};
        // Side by side, one index covers the same tiles in each matrix, so the count is that of
        // one matrix; otherwise the tiles of all matrices add up.
        tiles = sideBySide ? m->tiles() : tiles + m->tiles();
    }
    reads.count = (tiles + 1) / 2;
    if (twoStreams && !sideBySide) {
        // Now an index stands for one tile in each stream. With 9 tiles the count is 5, so index 0
        // reads tiles 0 and 5.
        reads.elementsPerIndex = 1;
        reads.secondStream = reads.count;
    }
    return reads;
}

// Whether two matrices can share one prepared input. 2-bit and 4-bit matrices can, given equal
// group sizes, because both are stored as nibbles.
bool sameStorage(const QuantMatrix& a, const QuantMatrix& b)
{
    return a.groupSize() == b.groupSize() && a.storageBits() == b.storageBits();
}

}  // namespace

// outputs[i][m * rows_i + n] = x[m] . matrices[i] row n, for matrices sharing the input width. One pass over all
// their tiles, so a token's q, k and v cost one synchronisation.
void Qwen3Model::project(Workspace& ws, const float* x, int rows, std::initializer_list<const QuantMatrix*> matrices,
                         std::initializer_list<float*> outputs,
                         const std::function<void(std::size_t, std::size_t, std::size_t)>* afterTiles,
                         const NextJobReads* next)
{
    const QuantMatrix& first = **matrices.begin();
    for (const QuantMatrix* m : matrices) {
        if (!sameStorage(*m, first)) {
            // Mixed quantization (a per-module override): one pass per matrix.
            auto out = outputs.begin();
            std::size_t index = 0;
            for (const QuantMatrix* single : matrices) {
                // The inner call sees a single matrix and would report index 0, so the callback
                // puts the matrix's real place in the list back. The recursion goes one level
                // deep, since a single matrix matches itself.
                const std::function<void(std::size_t, std::size_t, std::size_t)> shifted =
                    [&, index](std::size_t, std::size_t begin, std::size_t end) { (*afterTiles)(index, begin, end); };
                project(ws, x, rows, {single}, {*out++}, afterTiles ? &shifted : nullptr);
                ++index;
            }
            return;
        }
    }
    const PreparedInput in = prepareInput(ws, x, rows, first);
    std::size_t totalTiles = 0;
    for (const QuantMatrix* m : matrices) totalTiles += m->tiles();
    // A single token is limited by reading the weights, so it takes the two-stream path when the
    // kernels have one.
    if (rows == 1 && twoStreams()) {
        projectInTwoStreams(in, matrices, outputs, totalTiles, afterTiles, next);
        return;
    }
    // Tiles go out in pairs: the prefill kernels run two tiles side by side, so an odd split would leave a slow
    // single tile.
    m_active->parallelFor((totalTiles + 1) / 2,
                          [&](std::size_t beginPair, std::size_t endPair) {
                              // The last pair may hold a single tile: with 9 tiles there are 5
                              // pairs, and the last one is cut from 8..10 to 8..9.
                              const std::size_t begin = 2 * beginPair, end = std::min(totalTiles, 2 * endPair);
                              std::size_t offset = 0, index = 0;
                              auto out = outputs.begin();
                              for (const QuantMatrix* m : matrices) {
                                  // Cuts the range at the matrix borders and renumbers it within
                                  // the matrix. If q has 8 tiles and k has 2, the range 6..10
                                  // becomes tiles 6..8 of q and 0..2 of k.
                                  const std::size_t b = std::max(begin, offset), e = std::min(end, offset + m->tiles());
                                  if (b < e) {
                                      m_kernels->matmul(*m, in, *out, static_cast<std::size_t>(m->rows()), b - offset,
                                                        e - offset);
                                      if (afterTiles) (*afterTiles)(index, b - offset, e - offset);
                                  }
                                  offset += m->tiles();
                                  ++out;
                                  ++index;
                              }
                          },
                          next);
}

bool Qwen3Model::twoStreams() const { return m_kernels->gemvSideBySide != nullptr; }

// One token: index i is tile i and tile i + half of the matrices one after the other, read side by side, so that
// each thread follows two continuous streams of its share (see gemvSideBySide).
void Qwen3Model::projectInTwoStreams(const PreparedInput& in, std::initializer_list<const QuantMatrix*> matrices,
                                     std::initializer_list<float*> outputs, std::size_t totalTiles,
                                     const std::function<void(std::size_t, std::size_t, std::size_t)>* afterTiles,
                                     const NextJobReads* next)
{
    const QuantMatrix* const* matrix = matrices.begin();
    float* const* output = outputs.begin();
    // The matrix of tile t (numbered across the matrices) and t's tile in it.
    const auto locate = [&](std::size_t t) {
        // t must be below the total number of tiles, since the walk over the matrices has no other
        // end.
        std::size_t index = 0;
        while (t >= matrix[index]->tiles()) t -= matrix[index++]->tiles();
        return std::pair{index, t};
    };
    // Computes a run of one matrix with the ordinary product, for a tile without a partner or a
    // pair the side-by-side kernel declines.
    const auto single = [&](std::size_t index, std::size_t begin, std::size_t end) {
        m_kernels->matmul(*matrix[index], in, output[index], static_cast<std::size_t>(matrix[index]->rows()), begin,
                          end);
        if (afterTiles) (*afterTiles)(index, begin, end);
    };
    // Rounded up, so with an odd total the first stream has one tile more. With 5 tiles, 0 pairs
    // with 3 and 1 with 4, while 2 runs alone.
    const std::size_t half = (totalTiles + 1) / 2;
    m_active->parallelFor(
        half,
        [&](std::size_t begin, std::size_t end) {
            std::size_t a = begin, b = begin + half;
            const std::size_t bEnd = std::min(totalTiles, end + half);
            while (a < end) {
                const auto [ia, ta] = locate(a);
                // The run is the longest one that stays inside one matrix in both streams. If q
                // has 4 tiles and k and v have 2 each, tiles 0..4 of q run as two pieces, the
                // first beside k and the second beside v.
                std::size_t n = std::min(end - a, matrix[ia]->tiles() - ta);
                if (b < bEnd) {
                    const auto [ib, tb] = locate(b);
                    n = std::min({n, bEnd - b, matrix[ib]->tiles() - tb});
                    if (m_kernels->gemvSideBySide(*matrix[ia], ta, *matrix[ib], tb, n, in, output[ia], output[ib])) {
                        // The callback runs after the tiles are written, on the thread that
                        // computed them; runChunk relies on this to finish heads early.
                        if (afterTiles) {
                            (*afterTiles)(ia, ta, ta + n);
                            (*afterTiles)(ib, tb, tb + n);
                        }
                    } else {
                        single(ia, ta, ta + n);
                        single(ib, tb, tb + n);
                    }
                    b += n;
                } else {
                    single(ia, ta, ta + n);
                }
                a += n;
            }
        },
        next);
}

// ws.gate = silu(x . gate) * (x . up). Each range of tiles runs in both matrices, and their rows are combined at
// once: no pass of its own after the products, and so no thread waits for the others before it.
void Qwen3Model::projectSwiglu(Workspace& ws, const float* x, int rows, const QuantMatrix& gate, const QuantMatrix& up,
                               const NextJobReads* next)
{
    const std::size_t inter = static_cast<std::size_t>(gate.rows());
    // Differing storage needs a prepared input for each matrix, so the products run one after the
    // other and are combined in a third pass. `next` is not used on this path.
    if (!sameStorage(gate, up)) {
        project(ws, x, rows, {&gate}, {ws.gate.data()});
        project(ws, x, rows, {&up}, {ws.up.data()});
        m_active->parallelFor(static_cast<std::size_t>(rows), [&](std::size_t begin, std::size_t end) {
            m_kernels->swiglu(ws.gate.data() + begin * inter, ws.up.data() + begin * inter, (end - begin) * inter);
        });
        return;
    }
    const PreparedInput in = prepareInput(ws, x, rows, gate);
    const std::size_t tiles = gate.tiles();
    m_active->parallelFor(
        (tiles + 1) / 2,
        [&](std::size_t beginPair, std::size_t endPair) {
            // Both matrices have the same number of rows, so one tile range applies to both.
            const std::size_t begin = 2 * beginPair, end = std::min(tiles, 2 * endPair);
            // One token: gate and up side by side, two streams (see gemvSideBySide).
            if (!(rows == 1 && twoStreams() &&
                  m_kernels->gemvSideBySide(gate, begin, up, begin, end - begin, in, ws.gate.data(), ws.up.data()))) {
                m_kernels->matmul(gate, in, ws.gate.data(), inter, begin, end);
                m_kernels->matmul(up, in, ws.up.data(), inter, begin, end);
            }
            const std::size_t first = begin * QuantMatrix::kTileRows;
            // Limits the range to real rows. With 20 rows the second tile covers rows 16..32 but
            // only 4 of them exist; without the limit, the combination would run into the next
            // token's row or past the buffer.
            const std::size_t count = std::min(inter, end * QuantMatrix::kTileRows) - first;
            for (std::size_t m = 0; m < static_cast<std::size_t>(rows); ++m)
                m_kernels->swiglu(ws.gate.data() + m * inter + first, ws.up.data() + m * inter + first, count);
        },
        next);
}

// The reads of a layer's first product, in the order project is given the matrices: q, k, v.
NextJobReads Qwen3Model::qkvReads(int layer) const
{
    const Layer& l = m_layers[static_cast<std::size_t>(layer)];
    return productReads({&l.q, &l.k, &l.v}, false, twoStreams());
}

ModelResult<std::vector<float>> Qwen3Model::forward(std::span<const std::int32_t> tokens, KvCache& cache,
                                                    LogitsFor which)
{
    std::vector<float> logits;
    if (auto done = forward(tokens, cache, logits, which); !done) return done.error();
    return logits;
}

// Runs the tokens through the model after those already in the cache and writes the logits of the
// last token, or of each one in turn. Input errors are found before the cache or the logits are
// touched. The mutex lets one call at a time run, because the steps share m_active and the pools.
ModelResult<void> Qwen3Model::forward(std::span<const std::int32_t> tokens, KvCache& cache, std::vector<float>& logits,
                                      LogitsFor which)
{
    if (tokens.empty()) return ModelError{ModelErrorCode::badInput, "no tokens"};
    // The ids are used as row numbers of the embedding matrix, which are not checked again there.
    for (const std::int32_t t : tokens)
        if (t < 0 || t >= m_config.vocabSize)
            return ModelError{ModelErrorCode::badInput, "token id " + std::to_string(t) + " outside the vocabulary"};
    // The flag decides both element size and order inside a page, so kernels would misread a cache
    // of the other kind.
    if (cache.m_layers != m_config.numLayers || cache.m_isBf16 != (m_kernels->variant != KernelVariant::scalar))
        return ModelError{ModelErrorCode::badInput, "key/value cache made by another model"};

    const std::scoped_lock lock(m_forwardMutex);
    const std::size_t vocab = static_cast<std::size_t>(m_config.vocabSize);
    logits.resize(which == LogitsFor::lastToken ? vocab : vocab * tokens.size());
    // Room for all tokens is made before the first chunk, so the page lists don't grow while
    // kernels read through pointers into them.
    if (!cache.reserve(cache.length() + static_cast<int>(tokens.size())))
        return ModelError{ModelErrorCode::io, "out of memory for the key/value cache"};
    const int chunk = std::min<int>(m_options.prefillChunk, static_cast<int>(tokens.size()));
    std::unique_ptr<Workspace> ws = acquireWorkspace(chunk);
    // A decode step runs on the count the tuner asks for and is timed for it (its pool made before the clock starts).
    const bool timed = m_adapting && tokens.size() == 1;
    for (std::size_t start = 0; start < tokens.size(); start += static_cast<std::size_t>(chunk)) {
        const auto part =
            tokens.subspan(start, std::min<std::size_t>(static_cast<std::size_t>(chunk), tokens.size() - start));
        // The pool is chosen per chunk, not per call: with chunks of 512, a prompt of 513 tokens
        // runs its last token on a decode pool. That step uses the tuner's current count but isn't
        // timed, because `timed` requires a call of exactly one token.
        if (part.size() != 1)
            m_active = m_pool.get();
        else if (m_adapting)
            m_active = &decodePool(timed ? m_tuner->next() : m_tuner->current());
        else
            m_active = &decodePool(m_options.decodeThreads);
        const auto begun = std::chrono::steady_clock::now();
        const bool isLast = start + part.size() == tokens.size();
        // Each chunk writes its own slice of the logits. For the last token alone, earlier chunks
        // get null and so skip the output head.
        if (which == LogitsFor::everyToken)
            runChunk(part, cache, *ws, logits.data() + start * vocab, which);
        else
            runChunk(part, cache, *ws, isLast ? logits.data() : nullptr, which);
        if (timed) m_tuner->record(std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count());
    }
    releaseWorkspace(std::move(ws));
    return {};
}

// One step of m tokens at positions p0 .. p0+m-1 (p0 = cache.length()). Writes logits (last token or every
// token) when logits is not null.
void Qwen3Model::runChunk(std::span<const std::int32_t> tokens, KvCache& cache, Workspace& ws, float* logits,
                          LogitsFor which)
{
    const ModelConfig& c = m_config;
    const int m = static_cast<int>(tokens.size()), h = c.hiddenSize, d = c.headDim, half = d / 2;
    // m_active, set by the caller: one token reads every weight once and waits on memory, a block of tokens
    // computes on each.
    const int heads = c.numHeads, kvHeads = c.numKvHeads, groupPerKv = heads / kvHeads;
    // Taken once, because the cache's length moves on only after the last layer and all layers
    // must place these tokens at the same positions.
    const int p0 = cache.length();
    const std::size_t qWidth = static_cast<std::size_t>(heads) * d, kvWidth = static_cast<std::size_t>(kvHeads) * d;

    // The embeddings start the residual stream. The rotation angles depend on the position and not
    // on the layer, so they are computed here once and used by all layers.
    m_active->parallelFor(static_cast<std::size_t>(m), [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            m_embedding.dequantizeRow(tokens[i], ws.x.data() + i * h);
            // Angles in double: positions reach 262,144 and float would lose the phase.
            for (int j = 0; j < half; ++j) {
                // Pair j turns by position * theta^(-2j/d): pair 0 turns by one radian per
                // position, later pairs ever more slowly when theta is above 1.
                const double angle =
                    static_cast<double>(p0 + static_cast<int>(i)) * std::pow(c.ropeTheta, -2.0 * j / d);
                ws.cosines[i * half + j] = static_cast<float>(std::cos(angle));
                ws.sines[i * half + j] = static_cast<float>(std::sin(angle));
            }
        }
    });

    // The usual attention scaling by 1 / sqrt(headDim); 64 elements per head give 0.125.
    const float scale = static_cast<float>(1.0 / std::sqrt(static_cast<double>(d)));
    for (int l = 0; l < c.numLayers; ++l) {
        const Layer& layer = m_layers[static_cast<std::size_t>(l)];
        rmsNormRows(ws.x.data(), ws.normed.data(), m, layer.inputNorm);

        // Token i's query heads of one key/value head, in place, then that head's key: normed, rotated; key and
        // value stored.
        const auto prepareQuery = [&](std::size_t i, float* q) {
            // The norm comes before the rotation, and both overwrite the query, so this must run
            // exactly once per head and token.
            m_kernels->rmsNorm(q, q, d, layer.qNorm.data(), c.rmsNormEps);
            rotate(q, d, ws.cosines.data() + i * half, ws.sines.data() + i * half);
        };
        const auto prepareQueries = [&](std::size_t i, float* queries) {
            for (int g = 0; g < groupPerKv; ++g) prepareQuery(i, queries + static_cast<std::size_t>(g) * d);
        };
        // Works on k in place, like prepareQuery, and then copies key and value into the cache.
        // After that, ws.k and ws.v are not read again for this token.
        const auto storeKeyValue = [&](std::size_t i, int kv) {
            float* k = ws.k.data() + i * kvWidth + static_cast<std::size_t>(kv) * d;
            const float* v = ws.v.data() + i * kvWidth + static_cast<std::size_t>(kv) * d;
            m_kernels->rmsNorm(k, k, d, layer.kNorm.data(), c.rmsNormEps);
            rotate(k, d, ws.cosines.data() + i * half, ws.sines.data() + i * half);
            cache.store(l, kv, p0 + static_cast<int>(i), k, v);
        };

        // In a decode step the thread that computes a head's last tile prepares that query head, or stores that
        // key/value head, at once: the attention jobs then read ready queries, and no thread copies them.
        const bool headsInProducts = m == 1 && d % QuantMatrix::kTileRows == 0;
        std::function<void(std::size_t, std::size_t, std::size_t)> finishHeads;
        if (headsInProducts) {
            const int headTiles = d / QuantMatrix::kTileRows;
            // Atomics can be neither copied nor moved, so the vector can't be resized; a new one
            // replaces it when the number of heads differs.
            if (ws.headTilesLeft.size() != static_cast<std::size_t>(heads + kvHeads))
                ws.headTilesLeft = std::vector<Countdown>(static_cast<std::size_t>(heads + kvHeads));
            // A key/value head waits for twice as many tiles, because its key and value come from
            // two matrices that count down together. The plain stores are enough here, as they
            // happen before the product starts.
            for (int i = 0; i < heads + kvHeads; ++i)
                ws.headTilesLeft[static_cast<std::size_t>(i)].left.store(i < heads ? headTiles : 2 * headTiles,
                                                                         std::memory_order_relaxed);
            finishHeads = [&, headTiles](std::size_t matrix, std::size_t begin, std::size_t end) {
                for (std::size_t t = begin; t < end;) {
                    // A range may cover several heads, so it is cut at the head borders. With 8
                    // tiles per head, tiles 6..10 count 2 for head 0 and 2 for head 1.
                    const std::size_t head = t / headTiles, headEnd = std::min(end, (head + 1) * headTiles);
                    const int counter = matrix == 0 ? static_cast<int>(head) : heads + static_cast<int>(head);
                    // acq_rel: the last one sees the head's other tiles.
                    const int left = ws.headTilesLeft[static_cast<std::size_t>(counter)].left.fetch_sub(
                        static_cast<int>(headEnd - t), std::memory_order_acq_rel);
                    // fetch_sub returns the count before the subtraction. If it equals what was
                    // just taken, the head has reached zero, and that holds for exactly one
                    // thread.
                    if (left == static_cast<int>(headEnd - t)) {
                        if (matrix == 0)
                            prepareQuery(0, ws.q.data() + head * d);
                        else
                            storeKeyValue(0, static_cast<int>(head));
                    }
                    t = headEnd;
                }
            };
        }
        // Without the callback the queries come out raw, and the attention code below has to
        // prepare them itself.
        project(ws, ws.normed.data(), m, {&layer.q, &layer.k, &layer.v}, {ws.q.data(), ws.k.data(), ws.v.data()},
                headsInProducts ? &finishHeads : nullptr);
        // In a decode step, threads that are done with one step bring in the start of their share of the next
        // product while the others finish and the calling thread prepares its input.
        const bool prefetch = m == 1;
        const NextJobReads oReads = productReads({&layer.o}, false, twoStreams());
        const NextJobReads gateUpReads = productReads({&layer.gate, &layer.up}, true, twoStreams());
        const NextJobReads downReads = productReads({&layer.down}, false, twoStreams());
        // The last layer is followed by the output head, not by another layer's q, k and v.
        const NextJobReads afterReads = l + 1 < c.numLayers
                                            ? qkvReads(l + 1)
                                            : productReads({m_head ? &*m_head : &m_embedding}, false, twoStreams());

        // Points straight into the cache's page lists for this layer. kvHead is left open and is
        // set for each job.
        const KvView view{.keyPages = cache.m_keyPages[l].data(),
                          .valuePages = cache.m_valuePages[l].data(),
                          .pageTokens = KvCache::kPageTokens,
                          .headDim = d,
                          .isBf16 = cache.m_isBf16};
        // The query heads that share one key/value head lie next to each other in a token's row.
        // With 4 per group and 128 elements each, key/value head 2 starts at float 2 * 4 * 128 =
        // 1024, which is query head 8.
        const auto headsOf = [&](float* base, int token, int kv) {
            return base + static_cast<std::size_t>(token) * qWidth + static_cast<std::size_t>(kv) * groupPerKv * d;
        };

        if (m == 1) {
            // One token: every key/value head's keys go out in segments, one job each, so all threads share the
            // longest context evenly (queries and the new key are ready, see above; otherwise each job prepares
            // its own copy of the queries, and the job of the last segment stores the new key first). The job that
            // finishes a head's last segment merges them, in order.
            const int segments = attentionSegments(p0 + 1);
            // Each segment writes its partial results to a place of its own, so jobs of the same
            // head don't touch each other's data before the merge.
            const std::size_t rowPartials = static_cast<std::size_t>(groupPerKv) * attentionPartialFloats(d);
            const std::size_t headPartials = rowPartials * segments;
            const std::size_t jobs = static_cast<std::size_t>(kvHeads) * segments;
            if (ws.partials.size() < headPartials * kvHeads) ws.partials.resize(headPartials * kvHeads);
            if (ws.segmentsRemaining.size() != static_cast<std::size_t>(kvHeads))
                ws.segmentsRemaining = std::vector<Countdown>(static_cast<std::size_t>(kvHeads));
            // Set again for every layer, before the jobs are handed out.
            for (auto& remaining : ws.segmentsRemaining) remaining.left.store(segments, std::memory_order_relaxed);
            const std::size_t scratchFloats = attentionScratchFloats(groupPerKv, d);
            const auto jobFor = [&](int kv, float* queries, float* scores) {
                AttentionJob a{.query = queries,
                               .queryStride = qWidth,
                               .out = headsOf(ws.attention.data(), 0, kv),
                               .outStride = qWidth,
                               .headsPerToken = groupPerKv,
                               .tokenCount = 1,
                               .firstPosition = p0,
                               .scale = scale,
                               .kv = view,
                               .scores = scores};
                a.kv.kvHead = kv;
                return a;
            };
            m_active->parallelFor(
                jobs,
                [&](std::size_t begin, std::size_t end) {
                    // Belongs to the thread and outlives the step, so after the first use it is
                    // rarely allocated. The front is the kernel's scratch and the tail holds a
                    // job's own copy of the queries.
                    thread_local std::vector<float> scratch;
                    if (scratch.size() < scratchFloats + qWidth) scratch.resize(scratchFloats + qWidth);
                    float* queries = scratch.data() + scratchFloats;
                    for (std::size_t job = begin; job < end; ++job) {
                        // Jobs run over all heads of segment 0, then of segment 1, and so on: with
                        // 8 key/value heads, job 10 is head 2 of segment 1.
                        const int kv = static_cast<int>(job % kvHeads), segment = static_cast<int>(job / kvHeads);
                        float* ready = headsOf(ws.q.data(), 0, kv);
                        if (!headsInProducts) {
                            // All segments of a head start from the same raw queries, possibly at
                            // the same moment. Preparing them in place would normalize and rotate
                            // them once per segment, so each job works on a copy.
                            std::copy_n(ready, groupPerKv * d, queries);
                            prepareQueries(0, queries);
                            if (segment == segments - 1) storeKeyValue(0, kv);
                        }
                        float* partials = ws.partials.data() + kv * headPartials;
                        m_kernels->attendSegment(jobFor(kv, headsInProducts ? ready : queries, scratch.data()), segment,
                                                 partials + segment * rowPartials);
                        // acq_rel: the last one sees every other segment's partials.
                        if (ws.segmentsRemaining[kv].left.fetch_sub(1, std::memory_order_acq_rel) == 1)
                            m_kernels->mergeSegments(jobFor(kv, nullptr, nullptr), partials, segments);
                    }
                },
                prefetch ? &oReads : nullptr);
        } else {
            // A block of tokens needs all its keys stored before any job of it starts.
            m_active->parallelFor(static_cast<std::size_t>(m), [&](std::size_t begin, std::size_t end) {
                // Keys and values of the whole block go in first, because a token attends to the
                // earlier tokens of its own block, which another thread may have handled.
                for (std::size_t i = begin; i < end; ++i)
                    for (int kv = 0; kv < kvHeads; ++kv) {
                        prepareQueries(i, headsOf(ws.q.data(), static_cast<int>(i), kv));
                        storeKeyValue(i, kv);
                    }
            });
            // Jobs of up to kMaxRows rows (a block of tokens for one key/value head), the longest (latest tokens)
            // first: threads that run out take the back of a share, where the short ones are.
            const int tokensPerJob = std::max(1, AttentionJob::kMaxRows / groupPerKv);
            const int tokenBlocks = (m + tokensPerJob - 1) / tokensPerJob;
            // Sized for the largest job of this step, so a short block doesn't ask for the scratch
            // of a full one.
            const std::size_t scratchFloats = attentionScratchFloats(groupPerKv * std::min(tokensPerJob, m), d);
            m_active->parallelFor(static_cast<std::size_t>(tokenBlocks) * kvHeads,
                                  [&](std::size_t begin, std::size_t end) {
                                      // One per pool thread, kept between layers and steps.
                                      thread_local std::vector<float> scratch;
                                      if (scratch.size() < scratchFloats) scratch.resize(scratchFloats);
                                      for (std::size_t job = begin; job < end; ++job) {
                                          // Counts the blocks backwards. With 10 tokens in blocks
                                          // of 4, the first jobs take block 2, which is tokens 8
                                          // and 9, then come blocks 1 and 0.
                                          const int block = tokenBlocks - 1 - static_cast<int>(job / kvHeads);
                                          const int kv = static_cast<int>(job % kvHeads);
                                          const int first = block * tokensPerJob;
                                          AttentionJob a{.query = headsOf(ws.q.data(), first, kv),
                                                         .queryStride = qWidth,
                                                         .out = headsOf(ws.attention.data(), first, kv),
                                                         .outStride = qWidth,
                                                         .headsPerToken = groupPerKv,
                                                         .tokenCount = std::min(tokensPerJob, m - first),
                                                         .firstPosition = p0 + first,
                                                         .scale = scale,
                                                         .kv = view,
                                                         .scores = scratch.data()};
                                          a.kv.kvHead = kv;
                                          m_kernels->attend(a);
                                      }
                                  });
        }

        project(ws, ws.attention.data(), m, {&layer.o}, {ws.projected.data()}, nullptr,
                prefetch ? &gateUpReads : nullptr);
        // Adds the attention output to the residual stream and normalizes the same rows at once.
        // This saves a second round of waiting for all threads, and the row is still in the
        // thread's cache.
        m_active->parallelFor(static_cast<std::size_t>(m), [&](std::size_t begin, std::size_t end) {
            for (std::size_t i = begin * h; i < end * h; ++i) ws.x[i] += ws.projected[i];
            for (std::size_t i = begin; i < end; ++i)
                m_kernels->rmsNorm(ws.x.data() + i * h, ws.normed.data() + i * h, h, layer.postNorm.data(),
                                   c.rmsNormEps);
        });
        // Leaves its result in ws.gate, which is the input of the down projection that follows.
        projectSwiglu(ws, ws.normed.data(), m, layer.gate, layer.up, prefetch ? &downReads : nullptr);
        project(ws, ws.gate.data(), m, {&layer.down}, {ws.projected.data()}, nullptr, prefetch ? &afterReads : nullptr);
        // The second residual addition. ws.x now holds the layer's output and is the input of the
        // next one.
        m_active->parallelFor(static_cast<std::size_t>(m), [&](std::size_t begin, std::size_t end) {
            for (std::size_t i = begin * h; i < end * h; ++i) ws.x[i] += ws.projected[i];
        });
    }
    // Advanced only now that all layers have stored these positions; the next chunk continues from
    // here.
    cache.m_length = p0 + m;

    // A chunk whose logits nobody wants still had to run through the layers to fill the cache, but
    // the product over the whole vocabulary is left out.
    if (!logits) return;
    // The result rows start at `first`, so for the last token alone a single row is normalized and
    // projected, and it lands at the start of logits.
    const int first = which == LogitsFor::everyToken ? 0 : m - 1;
    const int rows = m - first;
    // Writes from the start of ws.normed, whichever row it reads from, since the product below
    // expects its input there.
    rmsNormRows(ws.x.data() + static_cast<std::size_t>(first) * h, ws.normed.data(), rows, m_finalNorm);
    // The next decode step starts with the first layer's q/k/v, after the sampler has run.
    const NextJobReads firstReads = qkvReads(0);
    project(ws, ws.normed.data(), rows, {m_head ? &*m_head : &m_embedding}, {logits}, nullptr,
            m == 1 ? &firstReads : nullptr);
}
