/*
 * Two mirrored templates, write and read, choose a branch per C++ type at compile time and recurse
 * through containers and records down to scalars. Going out, encode passes a single Writer through
 * the recursion; the Writer collects text and remembers a non-finite number, which encode checks
 * at the end. Coming in, decode tests the depth, parses the bytes and lets read walk the document,
 * giving up at the first mismatch. A type that no branch names is taken for a record and needs a
 * describe overload, just as an enum needs an EnumText specialisation.
 */
#pragma once
// Field-by-field codec behind Json.h. Only record implementation files include it: each defines, in namespace
// StrictJson, one `describe(record, visitor)` listing its fields in declaration order, then instantiates the
// codec with ORVANEL_JSON_CODEC. Encoding writes text directly; decoding walks a parsed document.

#include "Date.h"
#include "Json/Json.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace StrictJson {

// Text values of an enumeration; specialised beside each enum.
template <class E> struct EnumText;

// `template <Record<Foo> R, class V> void describe(R& r, V& v)` serves both the const (encode) and the mutable
// (decode) walk with one field list.
template <class R, class T>
concept Record = std::same_as<std::remove_const_t<R>, T>;

// The branches of write and read test these on exact types; a std::map with another key type or
// comparator is not a text map and would fall through to the record branch.
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type {};
template <class T> struct IsTextMap : std::false_type {};
template <class T> struct IsTextMap<std::map<std::string, T>> : std::true_type {};

// Callers do not place commas: keys and values go through separate, which looks at the last
// character written. The calls must therefore come in document order, each key directly before its
// value and each begin matched by its end; nothing here checks that.
class Writer {
public:
    Writer() { m_out.reserve(1024); }
    void beginObject()
    {
        separate();
        m_out.push_back('{');
    }
    // Closing does not call separate, since a comma before the bracket would be invalid JSON.
    void endObject() { m_out.push_back('}'); }
    void beginArray()
    {
        separate();
        m_out.push_back('[');
    }
    void endArray() { m_out.push_back(']'); }
    void key(std::string_view name);      // names are our own ASCII field names
    void textKey(std::string_view text);  // a key that comes from data: escaped like a string value
    void number(double value);            // marks the encoding failed when not finite
    void integer(std::int64_t value);
    void unsignedInteger(std::uint64_t value);
    void boolean(bool value);
    void string(std::string_view text);  // invalid UTF-8 is replaced by U+FFFD
    void null();

    // Once set, the flag stays set, so one check after the whole walk is enough.
    bool failed() const { return m_failed; }
    // Moves the text out, so the writer is spent afterwards.
    std::string take() { return std::move(m_out); }

private:
    void separate();
    std::string m_out;
    bool m_failed = false;
};

template <class T> void write(Writer& w, const T& value);

// Visitor that describe calls once per listed field when encoding, so keys appear in the order of
// that list.
struct EncodeFields {
    Writer& w;
    template <class T> void operator()(std::string_view name, const T& value)
    {
        if constexpr (IsOptional<T>::value) {
            if (!value) return;  // absent optionals are left out, never written as null
            w.key(name);
            write(w, *value);
        } else {
            w.key(name);
            write(w, value);
        }
    }
};

// Scalars must match a branch exactly. An int or float field, for example, would reach the last
// branch and fail to compile for want of a describe.
template <class T> void write(Writer& w, const T& value)
{
    if constexpr (std::is_same_v<T, bool>) {
        w.boolean(value);
    } else if constexpr (std::is_same_v<T, double>) {
        w.number(value);
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        w.integer(value);
    } else if constexpr (std::is_same_v<T, std::uint64_t>) {
        w.unsignedInteger(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        w.string(value);
    } else if constexpr (std::is_same_v<T, Date>) {
        // A non-finite date fails the whole encoding, as it goes through number.
        w.number(value.secondsSinceReference());
    } else if constexpr (std::is_same_v<T, UnixSeconds>) {
        w.number(value.value);
    } else if constexpr (std::is_enum_v<T>) {
        w.string(EnumText<T>::toText(value));
    } else if constexpr (IsVector<T>::value) {
        w.beginArray();
        for (const auto& element : value) write(w, element);
        w.endArray();
    } else if constexpr (IsTextMap<T>::value) {
        w.beginObject();
        // std::map iterates in key order, so equal maps give the same text.
        for (const auto& [name, element] : value) {
            w.textKey(name);
            write(w, element);
        }
        w.endObject();
    } else if constexpr (IsOptional<T>::value) {
        // An empty optional inside an array or map also ends here and keeps its place as null;
        // only record fields can be left out.
        if (value)
            write(w, *value);
        else
            w.null();  // a top-level reply that may be the literal null
    } else {
        w.beginObject();
        EncodeFields fields{w};
        // The describe overloads are declared after this header. The call still finds them at
        // instantiation because fields belongs to this namespace, which argument-dependent lookup
        // searches.
        describe(value, fields);
        w.endObject();
    }
}

bool readInt64(const nlohmann::json& j, std::int64_t& out);
bool readUInt64(const nlohmann::json& j, std::uint64_t& out);

// Declared ahead for DecodeFields: its arguments are json and often standard types, which would
// not lead argument-dependent lookup to this namespace.
template <class T> bool read(const nlohmann::json& j, T& out);

struct DecodeFields {
    const nlohmann::json& object;
    bool ok = true;
    template <class T> void operator()(std::string_view name, T& out)
    {
        // The visitor cannot stop describe from running through its list, so after the first
        // failure the remaining fields are skipped here and ok stays false.
        if (!ok) return;
        const auto it = object.find(name);
        if constexpr (IsOptional<T>::value) {
            if (it == object.end() || it->is_null()) {
                out.reset();
                return;
            }
            // Decoded into a temporary, so the field is set only on success. A present value of
            // the wrong shape fails the record; it does not count as absent.
            typename T::value_type value{};
            ok = read(*it, value);
            if (ok) out = std::move(value);
        } else {
            // A missing key fails a required field, and so does null, because only the optional
            // branch of read accepts null.
            ok = it != object.end() && read(*it, out);
        }
    }
};

// When this returns false, out may be partly filled, since containers and records are written
// while they are walked. Callers must discard it, as decode does.
template <class T> bool read(const nlohmann::json& j, T& out)
{
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return false;
        out = j.get<bool>();
        return true;
    } else if constexpr (std::is_same_v<T, double>) {
        // Integer tokens are accepted too: 3 reads as 3.0. Beyond 2^53 an integer may be rounded
        // to the nearest double.
        if (!j.is_number()) return false;
        out = j.get<double>();
        return true;
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        return readInt64(j, out);
    } else if constexpr (std::is_same_v<T, std::uint64_t>) {
        return readUInt64(j, out);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return false;
        out = j.get_ref<const std::string&>();
        return true;
    } else if constexpr (std::is_same_v<T, Date>) {
        if (!j.is_number()) return false;
        out = Date(j.get<double>());
        return true;
    } else if constexpr (std::is_same_v<T, UnixSeconds>) {
        if (!j.is_number()) return false;
        out = UnixSeconds{j.get<double>()};
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        if (!j.is_string()) return false;
        const auto value = EnumText<T>::fromText(j.get_ref<const std::string&>());
        // One unknown text fails the enum, and with it the record that holds it.
        if (!value) return false;
        out = *value;
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return false;
        out.clear();
        out.reserve(j.size());
        for (const auto& element : j) {
            // A fresh value for each element keeps fields of the previous one from leaking into
            // it.
            typename T::value_type value{};
            if (!read(element, value)) return false;
            out.push_back(std::move(value));
        }
        return true;
    } else if constexpr (IsTextMap<T>::value) {  // a JSON object keyed by data; one bad value fails the whole map
        if (!j.is_object()) return false;
        out.clear();
        for (const auto& [name, element] : j.items()) {
            typename T::mapped_type value{};
            if (!read(element, value)) return false;
            out.insert_or_assign(name, std::move(value));
        }
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        typename T::value_type value{};
        if (!read(j, value)) return false;
        out = std::move(value);
        return true;
    } else {
        if (!j.is_object()) return false;
        DecodeFields fields{j};
        describe(out, fields);
        return fields.ok;
    }
}

template <class T> std::optional<std::string> encode(const T& value)
{
    Writer w;
    write(w, value);
    if (w.failed()) return std::nullopt;
    return w.take();
}

template <class T> std::optional<T> decode(std::string_view bytes)
{
    if (!depthWithinLimit(bytes)) return std::nullopt;
    try {
        // The last argument turns parser exceptions off, so a syntax error comes back as a
        // discarded value, tested next.
        const nlohmann::json document = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
        if (document.is_discarded()) return std::nullopt;
        T value{};
        if (!read(document, value)) return std::nullopt;
        // When T is itself an optional, the literal null gives an engaged outer optional around an
        // empty inner one. That keeps it apart from the nullopt returned for bad bytes.
        return value;
    } catch (const std::exception&) {  // allocation failure or a parser surprise: no record, never a throw
        return std::nullopt;
    }
}

}  // namespace StrictJson

// Variadic because a type such as std::map<std::string, T> contains a comma that would otherwise
// split it into two arguments. EnumText specialisations the type needs must come before this line,
// since instantiation uses them.
#define ORVANEL_JSON_CODEC(...)                                                                                        \
    template std::optional<std::string> StrictJson::encode<__VA_ARGS__>(const __VA_ARGS__&);                           \
    template std::optional<__VA_ARGS__> StrictJson::decode<__VA_ARGS__>(std::string_view);
