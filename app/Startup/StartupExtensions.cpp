#include "Startup/StartupExtensions.h"

using namespace Qt::StringLiterals;
using ExtCategory = StartupEntry::ExtCategory;
using ExtApproval = StartupEntry::ExtApproval;

namespace StartupScanner {

QString categoryWord(ExtCategory category)
{
    switch (category) {
    case ExtCategory::network: return u"réseau"_s;
    case ExtCategory::driver: return u"gestionnaire"_s;
    case ExtCategory::camera: return u"caméra"_s;
    case ExtCategory::endpointSecurity: return u"sécurité"_s;
    case ExtCategory::other: return u"système"_s;
    }
    return u"système"_s;
}

std::vector<StartupEntry> moduleEntries(const std::vector<KernelModule>& modules, const Signatures& signatures)
{
    std::vector<StartupEntry> entries;
    for (const KernelModule& module : modules) {
        const QString name = QString::fromStdString(module.name);
        const QString publisher = publisherOf(name, name, std::nullopt, std::nullopt, signatures);
        entries.push_back(StartupEntry{
            .id = u"ext:"_s + name,
            // A module's name is one word: it says which module, where a publisher would say nothing more.
            .name = name + u" — extension "_s + categoryWord(ExtCategory::driver),
            .editor = publisher,
            .kind = StartupEntry::Kind::ext,
            .when = StartupEntry::When::boot,
            .owner = StartupEntry::Owner::system,
            .risk = StartupEntry::Risk::never,
            .readOnly = true,
            .needsAuth = false,
            .disabled = false,
            .orphan = false,
            .vendorGone = false,
            .extApproval = ExtApproval::checked,
            // No settings pane lists or switches a module here: it leaves with what installed it.
            .what = u"Extension "_s + categoryWord(ExtCategory::driver) + u" de "_s + publisher +
                    u", autorisée et active. C’est son application qui l’installe : elle part quand vous "
                    u"désinstallez celle-ci."_s,
            .whatFamiliar = u"Extension "_s + categoryWord(ExtCategory::driver) + u" de "_s + publisher +
                            u", autorisée et active. C’est son application qui l’installe : elle part quand tu "
                            u"désinstalles celle-ci."_s,
            .label = name,
        });
    }
    return entries;
}

}  // namespace StartupScanner
