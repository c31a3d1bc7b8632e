#pragma once
// Who publishes a startup item. The package that installed the item's own file (its unit file, its autostart
// entry) names it first: the distribution for its own unchanged packages, the maintainer of any other package, the
// remote of a Flatpak. Otherwise a vouched-for program names it when the package or Flatpak it comes from (this
// system's signing identifier) and the item's label agree on the vendor; otherwise the label's second component
// does, through a table of well-known vendors. A last pass gives every item of one vendor the same name. Keeps no
// state; any thread.

#include "Startup/StartupItemsScanner.h"
#include "Processes/CodeSignatureService.h"
#include "Startup/StartupEntry.h"

#include "Packages/PackageIndex.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace StartupScanner {

// The code-signing identifier of an executable, or nothing.
using SigningIdentifierReader = std::function<std::optional<QString>(const QString& path)>;

// Where the publisher rules learn who signed a program. Tests give their own verdicts and identifiers.
struct Signatures {
    CodeSignatureService& verdicts;
    SigningIdentifierReader identifier;
    // The distribution's name, the publisher of what its own packages install; absent: such items keep the
    // label's publisher.
    std::optional<QString> distribution;
    // The icon of a package's desktop entry, by package name; absent or answering nothing: none is looked up.
    std::function<std::optional<QString>(const QString& package)> packageIcon;
    // The program's shared verdict cache, signingIdentifier() below and this system's name.
    static Signatures system();
    // `verdicts` and the identifiers and distribution of `index`, which both outlive the value.
    static Signatures of(CodeSignatureService& verdicts, PackageIndex& index);
};

// Lower-case label component -> publisher name; 42 rows.
const QHash<QString, QString>& vendorNames();
// Lower-case beginnings of certificate names that name a signing authority or a personal development
// certificate, not a publisher.
const std::vector<QString>& signingAuthoritiesThatNameNobody();

// Publisher from a label: "Apple" for labels starting with "com.apple" (any case); else the table's name for the
// second component, or that component with its first character upper-cased; "Éditeur inconnu" when there is no
// second component or it is empty. Never empty.
QString vendor(const QString& label);
// The first two dotted components, lower-cased ("com.example" for com.Example.agent); the whole text lower-cased
// when it has no dot.
QString vendorPrefix(const QString& identifier);

// The package that installed the program (its name, without architecture) or the Flatpak it lies in (its
// application id); nothing for a file no package installed, a path that cannot be read, or no path.
std::optional<QString> signingIdentifier(const std::optional<QString>& path);
std::optional<QString> signingIdentifier(const std::optional<QString>& path, PackageIndex& index);
// Whether a certificate-derived name is one of the authority names.
bool namesNobody(const QString& name);
// The Developer ID publisher of `program` when its signing identifier has the label's vendor prefix; nothing
// otherwise (no label, no or an empty program, another verdict, an authority name, another vendor).
std::optional<QString> trustedPublisher(const std::optional<QString>& label, const std::optional<QString>& program,
                                        const Signatures& signatures = Signatures::system());
// The publisher that the package which installed `definitionFile` vouches for: the distribution's name when its
// verdict is the platform's own, the maintainer's or remote's name of an identified publisher unless it names a
// signing authority; nothing for a file no package installed, one that changed since, or no file.
std::optional<QString> packagedPublisher(const std::optional<QString>& definitionFile,
                                         const Signatures& signatures = Signatures::system());
// The package behind an item: the one that installed its definition file (the unit or autostart file). The
// distribution's own when its verdict is the platform's, else a third party named by its origin (maintainer or
// remote); nothing when no package installed that file: it is then its owner's, the user's or the administrator's.
// The program it runs says nothing of whose the item is: a user's unit may well run the system's /usr/bin/sleep.
struct Packaging {
    std::optional<QString> package;  // absent when the records name no package
    QString origin;                  // the distribution's or the third party's name
    bool fromDistribution = false;
    std::optional<QString> icon;  // its desktop entry's icon, when it ships one
};
std::optional<Packaging> packaging(const std::optional<QString>& definitionFile, const Signatures& signatures);
// Package name -> icon of a desktop entry that package installed, over this session's application entries.
std::function<std::optional<QString>(const QString& package)> desktopIconsOfPackages(PackageIndex& index);
// An item's publisher: its definition file's packaged publisher, else its program's trusted publisher, else the
// label's vendor.
QString publisher(const QString& label, const std::optional<QString>& program,
                  const std::optional<QString>& definitionFile, const Signatures& signatures = Signatures::system());
// The publisher of a startup item declared by `file` (a unit file, absent for a module) that runs `program`: as
// publisher(), the label's vendor taken from `namingLabel` (a unit's name without its type, so
// "org.example.sync.service" reads as org.example.sync).
QString publisherOf(const QString& label, const QString& namingLabel, const std::optional<QString>& file,
                    const std::optional<QString>& program, const Signatures& signatures = Signatures::system());
// The entries, each editor replaced by the trusted publisher that the last signed item of the same vendor prefix
// proved. Count and order never change; entries without a label, and what the user made, keep their editor.
std::vector<StartupEntry> unifyPublishers(std::vector<StartupEntry> entries,
                                          const Signatures& signatures = Signatures::system());

}  // namespace StartupScanner
