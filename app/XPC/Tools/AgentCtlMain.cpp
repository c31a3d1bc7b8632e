// orvanel-agentctl: sends one message to the running agent and prints its reply, for tests and diagnostics.
//   orvanel-agentctl <selector> [arguments...]
// The selector is its number (1-15) or a unique beginning of its name ("currentMetrics", "metricsHistory 1").
// Arguments are read by the selector's wire types: integers, floats, or JSON text for bytes.
// Output: bytes as indented JSON (raw when they do not parse), "<absent>" for no bytes at all, the text as a JSON
// string, a Boolean as true/false; nothing for a one-way message, whose delivery is confirmed by a version call.
// Exit status: 0 answered, 1 no answer (refused, link lost or 10 s without reply), 64 usage error.
// Its usage text and manual page: packaging/man/orvanel-agentctl.manual.

#include "XPC/AgentLink.h"
#include "Ipc/AgentEndpoint.h"
#include "orvanel-agentctl-usage.h"

#include <QCoreApplication>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kUsage = 64;
constexpr std::chrono::seconds kTimeout{10};

std::optional<AgentSelectorInfo> findSelector(std::string_view text)
{
    std::uint8_t number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec == std::errc() && end == text.data() + text.size()) return agentSelectorInfo(number);
    std::optional<AgentSelectorInfo> found;
    for (std::uint8_t n = 1; n <= kAgentSelectorCount; ++n) {
        const auto info = agentSelectorInfo(n);
        if (!info->name.starts_with(text)) continue;
        if (info->name == text) return info;
        if (found) return std::nullopt;  // ambiguous
        found = info;
    }
    return found;
}

std::optional<WireValue> parseArgument(const std::string& text, WireType type)
{
    const char* first = text.data();
    const char* last = text.data() + text.size();
    switch (type) {
    case WireType::integer: {
        std::int64_t v = 0;
        const auto [end, ec] = std::from_chars(first, last, v);
        if (ec == std::errc() && end == last) return WireValue(v);
        return std::nullopt;
    }
    case WireType::float64: {
        double v = 0;
        const auto [end, ec] = std::from_chars(first, last, v);
        if (ec == std::errc() && end == last) return WireValue(v);
        return std::nullopt;
    }
    case WireType::bytes: return wireBytes(text);
    case WireType::text:
    case WireType::boolean: return std::nullopt;  // no argument has these types
    }
    return std::nullopt;
}

std::string render(const WireValue& value)
{
    switch (wireTypeOf(value)) {
    case WireType::bytes: {
        const auto& bytes = std::get<2>(value);
        if (!bytes) return "<absent>";
        const nlohmann::json json = nlohmann::json::parse(*bytes, nullptr, false);
        return json.is_discarded() ? *bytes : json.dump(2);
    }
    case WireType::text: return nlohmann::json(std::get<3>(value)).dump();
    case WireType::boolean: return std::get<4>(value) ? "true" : "false";
    case WireType::integer: return std::to_string(std::get<0>(value));
    case WireType::float64: return nlohmann::json(std::get<1>(value)).dump();
    }
    return {};
}

void finish(int status)
{
    static bool finished = false;
    if (std::exchange(finished, true)) return;
    std::cout.flush();
    QCoreApplication::exit(status);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList words = application.arguments().mid(1);
    if (words.size() == 1 && (words.front() == u"-h" || words.front() == u"--help")) {
        std::cout << kOrvanelAgentctlUsage;
        return 0;
    }
    const auto info = words.isEmpty() ? std::nullopt : findSelector(words.front().toStdString());
    if (!info || words.size() - 1 != info->argumentCount) {
        std::cerr << kOrvanelAgentctlUsage;
        return kUsage;
    }
    std::vector<WireValue> arguments;
    for (std::uint8_t i = 0; i < info->argumentCount; ++i) {
        auto value = parseArgument(words[i + 1].toStdString(), info->arguments[i]);
        if (!value) {
            std::cerr << "argument " << int(i + 1) << " invalide : " << words[i + 1].toStdString() << '\n';
            return kUsage;
        }
        arguments.push_back(std::move(*value));
    }

    const std::shared_ptr<AgentLink> link = AgentLink::create(AgentEndpoint::socketPath());
    const auto lost = [] {
        std::cerr << "pas de réponse de l'agent (connexion refusée ou perdue)\n";
        finish(1);
    };
    if (info->reply) {
        link->call(
            info->selector, std::move(arguments),
            [](WireValue value) {
                std::cout << render(value) << '\n';
                finish(0);
            },
            lost);
    } else {
        link->send(info->selector, std::move(arguments));
        // The agent serves a connection's frames in order: a reply to this call means the push was read.
        link->call(
            AgentSelector::version, {}, [](WireValue) { finish(0); }, lost);
    }
    link->resume();
    QTimer::singleShot(kTimeout, [] {
        std::cerr << "pas de réponse de l'agent en " << kTimeout.count() << " s\n";
        finish(1);
    });
    return application.exec();
}
