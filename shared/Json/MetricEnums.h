#pragma once
// Text values of the sample's enumerations, for the codec of every record that carries them.

#include "Json/JsonCodec.h"
#include "SystemMetrics.h"

namespace StrictJson {
template <> struct EnumText<MemoryMetrics::MemoryPressure> {
    static std::string_view toText(MemoryMetrics::MemoryPressure p) { return toString(p); }
    static auto fromText(std::string_view t) { return memoryPressureFromString(t); }
};
template <> struct EnumText<ThermalPressure> {
    static std::string_view toText(ThermalPressure p) { return toString(p); }
    static auto fromText(std::string_view t) { return thermalPressureFromString(t); }
};
}  // namespace StrictJson
