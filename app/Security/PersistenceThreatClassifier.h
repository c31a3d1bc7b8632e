#pragma once
// Picks, among the startup items, those the security audit points out: orphans, programs started from a
// temporary, shared or Trash folder, and programs run with administrator rights that nobody signed. The list is
// sorted by reason, then by name. Pure and synchronous; any thread. It reads only; switching an item off is the
// startup inventory's job.

#include "Processes/CodeSignatureService.h"
#include "Security/PersistenceThreat.h"
#include "Startup/StartupEntry.h"

#include <QHash>
#include <QString>

#include <vector>

namespace PersistenceThreatClassifier {

// Signature verdicts keyed by program path exactly as the entries store it. A path without a key has no verdict.
using SignatureTable = QHash<QString, CodeSignatureService::Verdict>;

// `dataHome`: the user's data folder when it is not the home's default (XDG_DATA_HOME), whose Trash is matched
// too; empty for none. Entries with the same id are all kept, as given.
std::vector<PersistenceThreat> classify(const std::vector<StartupEntry>& entries, const SignatureTable& signatures,
                                        const QString& dataHome);
// With this session's XDG_DATA_HOME.
std::vector<PersistenceThreat> classify(const std::vector<StartupEntry>& entries, const SignatureTable& signatures);

}  // namespace PersistenceThreatClassifier
