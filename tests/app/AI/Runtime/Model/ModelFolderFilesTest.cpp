// What may stand in place of a model folder's files (a FIFO, a link to a device, a sparse giant, a file past its
// cap): every reader of the folder refuses it on the opened file, without waiting on a FIFO.

#include "BoundedFile.h"
#include "FifoGuard.h"
#include "ModelConfig.h"
#include "Safetensors.h"
#include "TinyQwen3Writer.h"
#include "Tokenizer.h"

#include "../Text/LlmTextSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

// Puts one of the hostile stand-ins at `path`, in place of whatever was there.
enum class StandIn { fifo, linkToFifo, linkToZero, sparseGiant, folder };

const char* nameOf(StandIn standIn)
{
    switch (standIn) {
    case StandIn::fifo: return "FIFO";
    case StandIn::linkToFifo: return "link to a FIFO";
    case StandIn::linkToZero: return "link to /dev/zero";
    case StandIn::sparseGiant: return "sparse giant";
    case StandIn::folder: return "folder";
    }
    return "";
}

void putInPlace(const fs::path& path, StandIn standIn, const fs::path& fifo)
{
    fs::remove(path);
    switch (standIn) {
    case StandIn::fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); break;
    case StandIn::linkToFifo: fs::create_symlink(fifo, path); break;
    case StandIn::linkToZero: fs::create_symlink("/dev/zero", path); break;
    case StandIn::sparseGiant:
        std::ofstream(path) << "{}";
        fs::resize_file(path, std::uintmax_t(1) << 33);  // 8 GiB of holes, nothing on the disk
        break;
    case StandIn::folder: fs::create_directory(path); break;
    }
}

}  // namespace

TEST(BoundedFile, ReadsARegularFileUpToItsCapOnly)
{
    const TempFolder folder;
    const fs::path fifo = folder.path() / "tube";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::ofstream(folder.path() / "juste") << std::string(64, 'x');
    std::ofstream(folder.path() / "trop") << std::string(65, 'x');
    fs::create_symlink(folder.path() / "juste", folder.path() / "lien");

    const struct {
        const char* name;
        std::optional<ModelErrorCode> error;  // nullopt: read
    } cases[] = {
        {"juste", std::nullopt},      {"lien", std::nullopt},
        {"trop", ModelErrorCode::io}, {"absent", ModelErrorCode::missingFile},
        {"tube", ModelErrorCode::io},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto guarded = readBesideFifo(fifo, [&] { return readBoundedFile(folder.path() / c.name, 64); });
        EXPECT_FALSE(guarded.waitedOnTheFifo);
        ASSERT_EQ(static_cast<bool>(guarded.result), !c.error);
        if (c.error)
            EXPECT_EQ(guarded.result.error().code, *c.error) << guarded.result.error().message;
        else
            EXPECT_EQ(*guarded.result, std::string(64, 'x'));
    }
    // A link is followed only when asked.
    EXPECT_TRUE(RegularFile::open(folder.path() / "lien"));
    EXPECT_FALSE(RegularFile::open(folder.path() / "lien", false));
    EXPECT_TRUE(RegularFile::open(folder.path() / "juste", false));
}

// Each file of a sharded model's folder in turn, then the tokenizer beside it, replaced by each stand-in: its reader
// fails at once, and the same folder reads again once the file is back.
TEST(BoundedFile, ModelFolderReadersRefuseWhatStandsInAFilesPlace)
{
    const TempFolder folder;
    writeTinyQwen3(folder.path(), {.sharded = true});
    const fs::path fifo = folder.path() / "tube";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::ofstream(folder.path() / "tokenizer.json") << byteTokenizerFile().dump();
    const auto failure = [](const auto& result) { return result ? std::nullopt : std::optional(result.error()); };

    const struct {
        const char* file;
        bool capped;  // a weights file is not: a sparse giant is read, and its header found unsound
        std::function<std::optional<ModelError>()> read;  // the reader's error, nullopt when it read
    } readers[] = {
        {"config.json", true, [&] { return failure(readModelConfig(folder.path())); }},
        {"model.safetensors.index.json", true, [&] { return failure(TensorStore::open(folder.path())); }},
        {"model-00002-of-00002.safetensors", false, [&] { return failure(TensorStore::open(folder.path())); }},
        {"tokenizer.json", true, [&] { return failure(Tokenizer::fromFile(folder.path() / "tokenizer.json")); }},
    };
    for (const auto& reader : readers) {
        const fs::path path = folder.path() / reader.file;
        const fs::path kept = folder.path() / "gardé";
        fs::rename(path, kept);
        for (const StandIn standIn :
             {StandIn::fifo, StandIn::linkToFifo, StandIn::linkToZero, StandIn::sparseGiant, StandIn::folder}) {
            SCOPED_TRACE(std::string(reader.file) + " as a " + nameOf(standIn));
            putInPlace(path, standIn, fifo);
            const auto guarded = readBesideFifo(standIn == StandIn::fifo ? path : fifo, reader.read);
            EXPECT_FALSE(guarded.waitedOnTheFifo);
            ASSERT_TRUE(guarded.result);
            const bool readAsWeights = standIn == StandIn::sparseGiant && !reader.capped;
            EXPECT_EQ(guarded.result->code, readAsWeights ? ModelErrorCode::badHeader : ModelErrorCode::io)
                << guarded.result->message;
            fs::remove(path);
        }
        fs::rename(kept, path);
        const std::optional<ModelError> again = reader.read();
        EXPECT_FALSE(again) << reader.file << ": " << again->message;
    }
}

// A file over its reader's cap is refused by its size, however sound its start.
TEST(BoundedFile, EachModelFileHasTheCapOfItsKind)
{
    const TempFolder folder;
    writeTinyQwen3(folder.path(), {.sharded = true});
    for (const auto& [file, cap] : {std::pair{"config.json", kMaxModelConfigBytes},
                                    std::pair{"model.safetensors.index.json", TensorStore::kMaxIndexBytes}}) {
        SCOPED_TRACE(file);
        const fs::path path = folder.path() / file;
        const bool isConfig = file == std::string("config.json");
        const std::uintmax_t size = fs::file_size(path);
        // Trailing blanks keep the JSON sound: at the cap it reads, one byte past it it does not.
        std::ofstream(path, std::ios::app) << std::string(cap - size, ' ');
        EXPECT_TRUE(readModelConfig(folder.path()));
        EXPECT_TRUE(TensorStore::open(folder.path()));
        std::ofstream(path, std::ios::app) << ' ';
        const auto config = readModelConfig(folder.path());
        const auto store = TensorStore::open(folder.path());
        EXPECT_EQ(static_cast<bool>(config), !isConfig);
        EXPECT_EQ(static_cast<bool>(store), isConfig);
        if (!config) { EXPECT_EQ(config.error().code, ModelErrorCode::io); }
        if (!store) { EXPECT_EQ(store.error().code, ModelErrorCode::io); }
        fs::resize_file(path, size);
    }
}
