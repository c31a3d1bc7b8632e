#pragma once
// The last known results of page models, kept on disk so that a page can show them at once while a fresh scan
// runs. One file per key, "<key>.json", in "<XDG cache home>/com.orvanel.app" (0700; files 0600). Each file is an
// envelope {"timestamp": <seconds since 1970>, "payload": <the owner's record>}; a read gives the payload back with
// its age and the owner decides whether that is fresh enough. Nothing expires or is evicted here.
//
// Failures never reach the caller, and all go to the console with the prefix "[Orvanel][DiskCache]":
// - a missing entry reads as nothing, silently;
// - an entry that cannot be read or decoded (bad JSON, a missing member, a payload of an earlier shape) is logged,
//   deleted and read as nothing, so the owner rebuilds it;
// - a save that cannot be encoded (a NaN or an infinity in the value) or written is logged and the previous file
//   stays: writes are atomic, so a reader sees the old file or the new one, whole, even if the program dies;
// - a folder that cannot be created turns the cache off for the run after one line. An item of any kind already
//   at the folder's path is taken as the folder: with an ordinary file there, saves log and loads find nothing;
// - a folder removed while the program runs is made again (0700) by the next save, which then writes its entry.
//
// Payload types: any record with StrictJson::encode/decode instantiated beside its definition (ORVANEL_JSON_CODEC);
// dates inside it are seconds since 2001 like every other record. The payload's shape is its owner's business; a
// new shape takes a new key (the version is the key's last part, "-v1", ".v2").

#include "Clock.h"
#include "Json/Json.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace DiskCache {

// Keys of the page models that use the cache. The security model passes its own: "security.history.v2", and the
// legacy "security.snapshot.v1", which it only reads while the first is missing.
namespace Key {
inline constexpr std::string_view storage = "storage-v1";
inline constexpr std::string_view applications = "applications-v1";
inline constexpr std::string_view network = "network-v1";
inline constexpr std::string_view devCockpit = "devcockpit-v1";
}  // namespace Key

template <class T> struct Entry {
    T payload;
    double ageSeconds = 0;  // now minus the save's timestamp; 0 for an entry stamped in the future
};

// One cache folder. The application uses the run's store through the free functions below; tests open their own.
class Store {
public:
    // Takes `folder` as the cache folder: an item already there is used as it is (a directory is also made 0700
    // when it can be); otherwise the folder is created, 0700, with its parents. When creation fails, writes
    // "[Orvanel][DiskCache] could not create <folder>: <reason>" and returns a store that does nothing.
    static Store open(const std::filesystem::path& folder, const Clock& clock = systemClock());
    // A store that does nothing: every load finds nothing, saves and removes are dropped.
    static Store disabled();

    const std::optional<std::filesystem::path>& folder() const { return m_folder; }

    // Reads and decodes `key`'s entry on the calling thread. Nothing when the cache is off, the entry is missing
    // (no line), or it is unreadable or of another shape ("decode failed for <key>: <reason> — removing", then
    // the file is deleted).
    template <class T> std::optional<Entry<T>> load(std::string_view key) const;

    // Stamps `value` with the current time on the calling thread, then encodes and writes it on a pool thread and
    // returns at once: a load right after may still see the previous entry. A failure writes "save failed for
    // <key>: <reason>" and leaves the previous file. Overlapping saves of one key: the last to finish stays.
    template <class T> void save(T value, std::string_view key) const;

    // Deletes `key`'s entry; a missing file or a failure is ignored.
    void remove(std::string_view key) const;

private:
    struct Envelope {
        std::string payloadJson;
        double ageSeconds = 0;
    };
    using PayloadEncoder = std::function<std::optional<std::string>()>;

    Store(std::optional<std::filesystem::path> folder, const Clock& clock)
        : m_folder(std::move(folder)), m_clock(&clock)
    {}
    std::optional<std::filesystem::path> entryPath(std::string_view key) const;
    std::optional<Envelope> loadEnvelope(std::string_view key) const;
    void discard(std::string_view key, std::string_view reason) const;
    void saveLater(std::string_view key, PayloadEncoder encodePayload) const;

    std::optional<std::filesystem::path> m_folder;  // nothing: the cache is off
    const Clock* m_clock;
};

// The run's store, "<XDG cache home>/com.orvanel.app": resolved on the first call from any thread, then kept for
// the whole run (no retry). Nothing when the system gives no cache home.
const Store& shared();

template <class T> std::optional<Entry<T>> load(std::string_view key) { return shared().load<T>(key); }
template <class T> void save(T value, std::string_view key) { shared().save(std::move(value), key); }
inline void remove(std::string_view key) { shared().remove(key); }

// Blocks until every save started so far, by any store, has finished. For the end of the program and for tests;
// never called on the main thread while the application runs.
void waitForPendingSaves();

template <class T> std::optional<Entry<T>> Store::load(std::string_view key) const
{
    std::optional<Envelope> envelope = loadEnvelope(key);
    if (!envelope) return std::nullopt;
    std::optional<T> payload = StrictJson::decode<T>(envelope->payloadJson);
    if (!payload) {
        discard(key, "\"payload\" does not have the expected shape");
        return std::nullopt;
    }
    return Entry<T>{std::move(*payload), envelope->ageSeconds};
}

template <class T> void Store::save(T value, std::string_view key) const
{
    if (!m_folder) return;
    // Shared, not copied again: the pool thread only reads it.
    auto copy = std::make_shared<const T>(std::move(value));
    saveLater(key, [copy] { return StrictJson::encode<T>(*copy); });
}

}  // namespace DiskCache
