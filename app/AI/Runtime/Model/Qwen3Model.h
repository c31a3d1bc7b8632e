#pragma once
// The Qwen3 decoder on the CPU: embedding lookup, per layer RMSNorm, q/k/v projections, per-head q/k RMSNorm,
// rotate-half RoPE, grouped-query causal attention over a key/value cache, output projection, SwiGLU MLP; final
// RMSNorm and the (tied) head. Matrices are MLX affine-quantized; activations, norms and softmax are float.
// A model may serve several requests: each has its own KvCache; calls into the model are serialized.

#include "DecodeThreadTuner.h"
#include "Kernels.h"
#include "ModelConfig.h"
#include "ModelError.h"
#include "QuantMatrix.h"
#include "ThreadPool.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

struct ModelOptions {
    std::optional<KernelVariant> kernels;  // absent: the fastest this CPU has
    const KernelSet* kernelSet = nullptr;  // kernels of one's own, kept alive by the caller; overrides kernels
    unsigned threads = 0;                  // 0: the hardware threads this process may run on
    unsigned decodeThreads = 0;            // for a step of one token; 0: threads
    // Decode steps learn their thread count from their own times, from decodeThreads on (DecodeThreadTuner), up
    // to the prefill's threads.
    bool adaptDecodeThreads = false;
    int prefillChunk = 512;                       // tokens per forward step of a long prompt
    WorkSplit split = ThreadPool::kDefaultSplit;  // how each product's rows go out to the threads
};

// Bytes owned by the runtime: active = weights + live key/value caches + scratch in use; cache = scratch and
// key/value pages kept for reuse, released by clearCache().
struct MemoryReading {
    std::uint64_t activeBytes = 0;
    std::uint64_t cacheBytes = 0;
};

struct MemoryCounters {
    std::atomic<std::uint64_t> weightBytes{0};
    std::atomic<std::uint64_t> kvBytes{0};
    std::atomic<std::uint64_t> scratchInUseBytes{0};
    std::atomic<std::uint64_t> scratchPooledBytes{0};
    std::atomic<std::uint64_t> kvPooledBytes{0};
};

// Key/value pages of finished requests, kept for the next ones: memory the system has never handed out costs a
// page fault per 4 KiB on first touch (about 80 ms per 36 MB page of the 4B model on a virtual machine), memory
// handed back costs nothing. Shared by a model and its caches, which may outlive it.
class KvPagePool {
public:
    explicit KvPagePool(std::shared_ptr<MemoryCounters> counters) : m_counters(std::move(counters)) {}
    // A kept page of that size, or a new one (check isAllocated()).
    AlignedBuffer take(std::size_t bytes);
    void give(AlignedBuffer page);
    void clear();

private:
    std::shared_ptr<MemoryCounters> m_counters;
    std::mutex m_mutex;
    std::vector<AlignedBuffer> m_pages;
};

// Keys and values of one request, in pages of kPageTokens positions, grown as tokens arrive, freed with the
// object. The fast kernels keep bf16 (half the bytes read per generated token), the reference kernels float.
class KvCache {
public:
    static constexpr int kPageTokens = 256;
    KvCache(KvCache&& other) noexcept;
    KvCache& operator=(KvCache&&) = delete;
    KvCache(const KvCache&) = delete;
    ~KvCache();

    int length() const { return m_length; }  // positions already processed
    std::uint64_t bytes() const { return m_bytes; }

private:
    friend class Qwen3Model;
    KvCache(std::shared_ptr<MemoryCounters> counters, std::shared_ptr<KvPagePool> pool, int layers, int kvHeads,
            int headDim, bool isBf16);
    bool reserve(int positions);
    // Writes the key and value (headDim floats each) of one position; keys go into the page layout transposed by
    // blocks.
    void store(int layer, int kvHead, int position, const float* key, const float* value);

    std::shared_ptr<MemoryCounters> m_counters;
    std::shared_ptr<KvPagePool> m_pool;
    int m_layers = 0, m_kvHeads = 0, m_headDim = 0;
    bool m_isBf16 = false;
    int m_length = 0;
    std::uint64_t m_bytes = 0;
    std::vector<AlignedBuffer> m_pages;            // per page: [layer][key, value]
    std::vector<std::vector<void*>> m_keyPages;    // per layer
    std::vector<std::vector<void*>> m_valuePages;  // per layer
};

enum class LogitsFor { lastToken, everyToken };

class Qwen3Model {
    struct PrivateTag {
        explicit PrivateTag() = default;
    };

public:
    static ModelResult<std::unique_ptr<Qwen3Model>> load(const std::filesystem::path& folder,
                                                         const ModelOptions& options = {});
    Qwen3Model(PrivateTag, ModelConfig config, const KernelSet& kernels, const ModelOptions& options);  // see load()
    ~Qwen3Model();

    const ModelConfig& config() const { return m_config; }
    KernelVariant kernelVariant() const { return m_kernels->variant; }
    int prefillChunk() const { return m_options.prefillChunk; }
    KvCache newCache() const;

    // Runs tokens at the positions after what cache holds, in steps of prefillChunk tokens, and appends their keys
    // and values to it. Returns vocabSize logits for the last token, or for each token one after the other.
    // Fails on an empty list or an id outside the vocabulary; the cache is then unchanged.
    ModelResult<std::vector<float>> forward(std::span<const std::int32_t> tokens, KvCache& cache,
                                            LogitsFor which = LogitsFor::lastToken);
    // The same into logits, whose storage a decode loop keeps from step to step (a new vocabulary-sized vector per
    // token costs an allocation and a fill). Its content is unspecified after a failure.
    ModelResult<void> forward(std::span<const std::int32_t> tokens, KvCache& cache, std::vector<float>& logits,
                              LogitsFor which = LogitsFor::lastToken);

    // The threads a step of one token runs on from now on (0: the prefill's), on the processors the calling thread
    // may run on (started anew when those changed); with adapt, the count decode steps start from and learn from there
    // (see ModelOptions), what they learnt kept as long as they start from the same count. Never while a forward pass
    // runs.
    void setDecodeThreads(unsigned threads, bool adapt = false);
    // The threads of a step of one token (with adapt, the count kept so far).
    unsigned decodeThreads() const;
    // How the products' rows go out to the threads of both, from the next step on. Never while a forward pass runs.
    void setSplit(WorkSplit split);
    WorkSplit split() const { return m_options.split; }

    MemoryReading memory() const;
    // Frees the scratch and key/value pages kept for reuse and returns freed heap pages to the system.
    void clearCache();

private:
    struct Layer;
    struct Workspace;
    ModelResult<void> loadWeights(const std::filesystem::path& folder);
    std::unique_ptr<Workspace> acquireWorkspace(int tokens);
    void releaseWorkspace(std::unique_ptr<Workspace> workspace);
    NextJobReads qkvReads(int layer) const;
    void runChunk(std::span<const std::int32_t> tokens, KvCache& cache, Workspace& ws, float* logits, LogitsFor which);
    PreparedInput prepareInput(Workspace& ws, const float* x, int rows, const QuantMatrix& format);
    // afterTiles, when given, is called by the thread that computed them with (matrix index, first tile, end tile).
    void project(Workspace& ws, const float* x, int rows, std::initializer_list<const QuantMatrix*> matrices,
                 std::initializer_list<float*> outputs,
                 const std::function<void(std::size_t, std::size_t, std::size_t)>* afterTiles = nullptr,
                 const NextJobReads* next = nullptr);
    // Whether a decode step reads its products in two streams per thread (the kernels have gemvSideBySide).
    bool twoStreams() const;
    void projectInTwoStreams(const PreparedInput& in, std::initializer_list<const QuantMatrix*> matrices,
                             std::initializer_list<float*> outputs, std::size_t totalTiles,
                             const std::function<void(std::size_t, std::size_t, std::size_t)>* afterTiles,
                             const NextJobReads* next);
    void projectSwiglu(Workspace& ws, const float* x, int rows, const QuantMatrix& gate, const QuantMatrix& up,
                       const NextJobReads* next = nullptr);
    void rmsNormRows(const float* x, float* out, int rows, const std::vector<float>& weight);

    ModelConfig m_config;
    const KernelSet* m_kernels;
    ModelOptions m_options;
    std::unique_ptr<ThreadPool> m_pool;        // prefill's
    ThreadPool* m_active = nullptr;            // the one of the step running
    std::optional<DecodeThreadTuner> m_tuner;  // when decode steps learn their count
    bool m_adapting = false;
    // Decode steps' pools by count less one, made at a count's first step and kept (their threads sleep between
    // steps); the prefill's stands for its own count.
    std::vector<std::unique_ptr<ThreadPool>> m_decodePools;
    unsigned m_poolsProcessors = 0;  // the processors they were started on
    ThreadPool& decodePool(unsigned threads);
    std::shared_ptr<MemoryCounters> m_counters = std::make_shared<MemoryCounters>();
    std::shared_ptr<KvPagePool> m_kvPages = std::make_shared<KvPagePool>(m_counters);
    QuantMatrix m_embedding;
    std::optional<QuantMatrix> m_head;  // absent: tied to the embedding
    std::vector<float> m_finalNorm;
    std::vector<Layer> m_layers;
    std::mutex m_forwardMutex;
    std::mutex m_poolMutex;
    std::vector<std::unique_ptr<Workspace>> m_freeWorkspaces;
};
