#pragma once
// The JSON form of the storage records the disk cache keeps: a tally's kind is its raw value, every field is
// required. For implementation files that encode records holding them (JsonCodec.h's describe convention).

#include "StorageRecords.h"

#include "Json/JsonCodec.h"

namespace StrictJson {
template <> struct EnumText<StorageFileKind> {
    static std::string_view toText(StorageFileKind kind) { return toString(kind); }
    static auto fromText(std::string_view text) { return storageFileKindFromString(text); }
};

template <Record<StorageKindTally> R, class V> void describe(R& r, V& v)
{
    v("kind", r.kind);
    v("bytes", r.bytes);
    v("count", r.count);
}

template <Record<StorageFamilyPart> R, class V> void describe(R& r, V& v)
{
    v("name", r.name);
    v("bytes", r.bytes);
    v("path", r.path);
    v("isDirectory", r.isDirectory);
}
}  // namespace StrictJson
