#pragma once
// Who vouches for an executable or an application: the distribution itself, an identified publisher, nobody, or
// undeterminable. This system's counterpart of a code signature is the package that installed the file:
// - a file of a package that the distribution publishes, unchanged since installation: `apple`;
// - a file of any other package, unchanged: `developerID` with the package's maintainer; a file of a Flatpak
//   deployment: `developerID` with the remote it came from;
// - a file no package installed (under /usr/local, /opt, the home folder, /tmp...), or a package's file whose
//   checksum no longer matches (changed since installation, as a broken signature): `unsignedCode`;
// - a path that cannot be read, a folder that a package lists (it has no checksum), a file whose recorded checksum
//   is missing, or package records that cannot be read: `unknown`. Callers turn that into their "not
//   determinable" text, never into "unsigned".
// Verdicts are cached per path for the life of the program; a file replaced at the same path keeps its old
// verdict. Thread-safe: verdict() may run on any thread. Two first calls for one path may both evaluate it; the
// later store wins, with the same verdict.

#include <QString>

#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

class PackageIndex;

class CodeSignatureService {
public:
    struct Verdict {
        enum class Kind {
            developerID,   // vouched for by an identified publisher
            apple,         // the platform's own: the distribution's package
            unsignedCode,  // nobody vouches for it, or the file changed since it was vouched for
            unknown,       // empty path, a file that cannot be read, or records that cannot say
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
    // What the check can tell without reading the file's contents; nothing when only they can tell.
    using Settler = std::function<std::optional<Verdict>(const std::string& path)>;

    // This system's check, over the program's package index.
    CodeSignatureService();
    // The check over `index`, which outlives the service.
    explicit CodeSignatureService(PackageIndex& index);
    // A test's own check; without a settler, only cached verdicts are known without evaluating.
    explicit CodeSignatureService(Evaluator evaluate, Settler settle = {});

    // The one cache of the program.
    static CodeSignatureService& shared();

    // The empty path is `unknown` and is not cached; any other path is evaluated once, whatever the outcome. A
    // first evaluation of a package's file reads that file whole: call it off the main thread.
    Verdict verdict(const std::string& path);
    // The verdict when it is known without reading the file's contents: a cached verdict, or one the package
    // records settle alone (no owner, a Flatpak, a path that cannot be read); nothing for a package's file whose
    // checksum has not been compared yet. For lists of many programs, where reading each one whole costs too much.
    // A settled verdict is cached as verdict() caches it, and so is the answer that only reading can settle.
    std::optional<Verdict> verdictWithoutReading(const std::string& path);
    std::size_t cachedCount() const;

    static Verdict evaluate(const std::string& path, PackageIndex& index);
    static std::optional<Verdict> settle(const std::string& path, PackageIndex& index);

private:
    void store(const std::string& path, const Verdict& verdict);

    Evaluator m_evaluate;
    Settler m_settle;
    mutable std::mutex m_mutex;
    std::unordered_map<std::string, Verdict> m_cache;
    std::unordered_set<std::string> m_unsettled;  // paths only a reading of the file can settle
};
