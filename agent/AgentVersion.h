#pragma once

#include <string_view>

// The version the agent answers over its protocol.
inline constexpr std::string_view kAgentVersion = "1.0.0";
