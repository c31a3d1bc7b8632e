// System extensions on this system: the kernel modules loaded from outside the kernel's tree, as read-only driver
// entries.

#include "Startup/StartupExtensions.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using ExtCategory = StartupEntry::ExtCategory;

TEST(StartupExtensions, AModuleIsACheckedDriverNeverToTouch)
{
    // The second text of each pair is the module's taint, such as the OE that a taint file under
    // sys/module holds. Entries come back in the order given, so vboxdrv is entries[0] and zfs
    // entries[1].
    const std::vector<StartupEntry> entries = StartupScanner::moduleEntries({{"vboxdrv", "OE"}, {"zfs", "POE"}});
    ASSERT_EQ(entries.size(), 2u);
    // The entry is compared whole, so a field not set here, such as extCategory or programPath,
    // has to keep its default even though the name says gestionnaire, the word for a driver.
    const StartupEntry expected{
        .id = u"ext:vboxdrv"_s,
        .name = u"vboxdrv — extension gestionnaire"_s,
        .editor = u"Éditeur inconnu"_s,
        .kind = StartupEntry::Kind::ext,
        .when = StartupEntry::When::boot,
        .owner = StartupEntry::Owner::system,
        .risk = StartupEntry::Risk::never,
        .readOnly = true,
        .needsAuth = false,
        .disabled = false,
        .orphan = false,
        .vendorGone = false,
        .extApproval = StartupEntry::ExtApproval::checked,
        .what = u"Extension gestionnaire de Éditeur inconnu, autorisée et active. C’est son application qui "
                u"l’installe : elle part quand vous désinstallez celle-ci."_s,
        .whatFamiliar = u"Extension gestionnaire de Éditeur inconnu, autorisée et active. C’est son application "
                        u"qui l’installe : elle part quand tu désinstalles celle-ci."_s,
        .label = u"vboxdrv"_s,
    };
    EXPECT_EQ(entries[0], expected);
    EXPECT_EQ(entries[1].id, u"ext:zfs"_s);
}

TEST(StartupExtensions, CategoryWords)
{
    const std::pair<ExtCategory, QString> cases[] = {
        {ExtCategory::network, u"réseau"_s}, {ExtCategory::driver, u"gestionnaire"_s},
        {ExtCategory::camera, u"caméra"_s},  {ExtCategory::endpointSecurity, u"sécurité"_s},
        {ExtCategory::other, u"système"_s},
    };
    // These are words for display, apart from the raw names of toString: driver reads gestionnaire
    // here and driver there.
    for (const auto& [category, word] : cases) EXPECT_EQ(StartupScanner::categoryWord(category), word);
}
