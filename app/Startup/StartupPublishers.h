#pragma once
// Who publishes a startup item. The package that owns a unit's file names it where package ownership is known; a
// Developer ID signature names it only when its signing identifier and the item's label agree on the vendor;
// otherwise the label's second component does, through a table of well-known vendors. A last pass gives every
// item of one vendor the same name. This system has no code signing: verdicts answer `unknown` and no program has
// a signing identifier, and no package owner is read yet, so in the product every publisher comes from the label.
// Keeps no state; any thread.

#include "Applications/StartupItemsScanner.h"
#include "Processes/CodeSignatureService.h"
#include "Startup/StartupEntry.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace StartupScanner {

// The code-signing identifier of an executable, or nothing.
using SigningIdentifierReader = std::function<std::optional<QString>(const QString& path)>;
// The publisher of the package that owns a file, or nothing.
using PackagePublisherReader = std::function<std::optional<QString>(const QString& file)>;

// Where the publisher rules learn who signed a program and who shipped a file. Tests give their own.
struct Signatures {
    CodeSignatureService& verdicts;
    SigningIdentifierReader identifier;
    PackagePublisherReader packagePublisher;  // none: no package owner is known
    // The program's shared verdict cache and signingIdentifier() below; no package owners.
    static Signatures system();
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
// The publisher of a startup item declared by `file` (a unit file, absent for a module) that runs `program`: the
// owner of `file`'s package, else the trusted publisher, else vendor() of `namingLabel` (a unit's name without
// its type, so "org.example.sync.service" reads as org.example.sync).
QString publisherOf(const QString& label, const QString& namingLabel, const std::optional<QString>& file,
                    const std::optional<QString>& program, const Signatures& signatures = Signatures::system());
// The first two dotted components, lower-cased ("com.example" for com.Example.agent); the whole text lower-cased
// when it has no dot.
QString vendorPrefix(const QString& identifier);
// vendorPrefix of each installed application's bundle identifier. Reads every bundle under the places'
// application roots.
QSet<QString>
installedVendorPrefixes(const StartupItemsScanner::Places& places = StartupItemsScanner::Places::system());

// This system has no code-signing facility: nothing, for every path.
std::optional<QString> signingIdentifier(const std::optional<QString>& path);
// Whether a certificate-derived name is one of the authority names.
bool namesNobody(const QString& name);
// The Developer ID publisher of `program` when its signing identifier has the label's vendor prefix; nothing
// otherwise (no label, no or an empty program, another verdict, an authority name, another vendor).
std::optional<QString> trustedPublisher(const std::optional<QString>& label, const std::optional<QString>& program,
                                        const Signatures& signatures = Signatures::system());
// The entries, each editor replaced by the trusted publisher that the last signed item of the same vendor prefix
// proved. Count and order never change; entries without a label keep their editor.
std::vector<StartupEntry> unifyPublishers(std::vector<StartupEntry> entries,
                                          const Signatures& signatures = Signatures::system());

}  // namespace StartupScanner
