#pragma once
// Who signed an executable or bundle: the platform vendor, an identified developer, nobody, or undeterminable.
// Verdicts are cached per path for the life of the program; a file replaced at the same path keeps its old
// verdict. This system has no code-signing facility, so every evaluation answers `unknown`; callers turn that
// into their "not determinable" text, never into "unsigned".
// Thread-safe: verdict() may run on any thread. Two first calls for one path may both evaluate it; the later
// store wins, with the same verdict.

#include <QString>

#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

class CodeSignatureService {
public:
    struct Verdict {
        enum class Kind {
            developerID,   // signed with a developer certificate issued by the vendor
            apple,         // signed by the platform vendor itself
            unsignedCode,  // no signature, or one satisfying neither requirement (ad-hoc, self-signed)
            unknown,       // empty path, code that cannot be opened, or a check that failed
        };
        Kind kind = Kind::unknown;
        std::optional<QString> developerName;  // only for developerID, absent when it cannot be read

        static Verdict developerID(std::optional<QString> name) { return {Kind::developerID, std::move(name)}; }
        static Verdict apple() { return {Kind::apple, std::nullopt}; }
        static Verdict unsignedCode() { return {Kind::unsignedCode, std::nullopt}; }
        static Verdict unknown() { return {Kind::unknown, std::nullopt}; }

        friend bool operator==(const Verdict&, const Verdict&) = default;
    };

    // The uncached check of one path.
    using Evaluator = std::function<Verdict(const std::string& path)>;

    // evaluate: this system's check unless a test gives its own.
    explicit CodeSignatureService(Evaluator evaluate = evaluateOnThisSystem);

    // The one cache of the program.
    static CodeSignatureService& shared();

    // The empty path is `unknown` and is not cached; any other path is evaluated once, whatever the outcome.
    Verdict verdict(const std::string& path);
    std::size_t cachedCount() const;

    // There is no code-signing facility on this system: `unknown` for every path.
    static Verdict evaluateOnThisSystem(const std::string& path);

private:
    Evaluator m_evaluate;
    mutable std::mutex m_mutex;
    std::unordered_map<std::string, Verdict> m_cache;
};
