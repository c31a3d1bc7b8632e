/*
 * Tests the two small stores of process names that keep a JSON array in the settings: the names
 * marked as normal and the pinned groups. Calls that change a store return its new set, which is
 * compared directly, while the file is checked through a second Defaults on the same folder. Both
 * stores write sorted arrays and treat content of the wrong shape as empty. Stores on one Defaults
 * share its values and are told apart by their key.
 */
#include "Defaults/Defaults.h"
#include "Processes/ProcessLearningStore.h"
#include "Processes/ProcessPinStore.h"
#include "TempHome.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using nlohmann::json;

using namespace Qt::StringLiterals;

namespace {
QSet<QString> set(std::initializer_list<const char*> names)
{
    QSet<QString> out;
    for (const char* name : names) out.insert(QString::fromUtf8(name));
    return out;
}

// What the settings file holds under `key`, read back by a second store on the same folder.
json storedOnDisk(const TempHome& home, const std::string& key)
{
    // Opening the folder afresh shows what reached the disk and not what the first object holds in
    // memory. An absent key comes back as JSON null, which differs from an empty array.
    Defaults reread(Defaults::kStandardSuite, home.configHome() / "Orvanel");
    return reread.value(key).value_or(json());
}
}  // namespace

TEST(ProcessLearningStore, MarksLowerCasedAndForgetsInAnyCase)
{
    TempHome home;
    Defaults defaults(Defaults::kStandardSuite, home.configHome() / "Orvanel");
    ProcessLearningStore store(defaults);
    EXPECT_TRUE(store.knownNormal().isEmpty());

    // Names are folded to lower case before they are stored, so marking "Node" and then "node"
    // leaves one entry.
    EXPECT_EQ(store.markNormal(u"Safari"_s), set({"safari"}));
    EXPECT_EQ(store.markNormal(u"Node"_s), set({"safari", "node"}));
    EXPECT_EQ(store.markNormal(u"node"_s), set({"safari", "node"}));
    EXPECT_EQ(storedOnDisk(home, ProcessLearningStore::kKey), json({"node", "safari"}));

    EXPECT_EQ(store.forget(u"SAFARI"_s), set({"node"}));
    EXPECT_EQ(ProcessLearningStore(defaults).knownNormal(), set({"node"}));  // a second store sees the same
    EXPECT_EQ(storedOnDisk(home, ProcessLearningStore::kKey), json({"node"}));
}

TEST(ProcessLearningStore, ForgettingANameNeverStoredStillWritesTheArray)
{
    TempHome home;
    Defaults defaults(Defaults::kStandardSuite, home.configHome() / "Orvanel");
    // Watches the settings object and not the store, so it counts actual changes of stored values.
    QSignalSpy changes(&defaults, &Defaults::changed);
    EXPECT_TRUE(ProcessLearningStore(defaults).forget(u"Ghost"_s).isEmpty());
    EXPECT_EQ(changes.count(), 1);  // the absent key became an empty array
    EXPECT_EQ(storedOnDisk(home, ProcessLearningStore::kKey), json::array());
}

TEST(ProcessLearningStore, AnUnreadableArrayReadsAsEmptyAndIsReplacedOnWrite)
{
    TempHome home;
    Defaults defaults(Defaults::kStandardSuite, home.configHome() / "Orvanel");
    // Three wrong shapes: an array with a number in it, a bare string and an object. The valid
    // "safari" inside them is not rescued, so marking "Dock" leaves "dock" alone.
    for (const json& stored : {json({"safari", 3}), json("safari"), json({{"safari", true}})}) {
        defaults.setValue(ProcessLearningStore::kKey, stored);
        ProcessLearningStore store(defaults);
        EXPECT_TRUE(store.knownNormal().isEmpty()) << stored.dump();
        EXPECT_EQ(store.markNormal(u"Dock"_s), set({"dock"})) << stored.dump();
    }
}

TEST(ProcessPinStore, TogglingTwiceLeavesTheStoredArrayAsItWasSorted)
{
    TempHome home;
    Defaults defaults(Defaults::kStandardSuite, home.configHome() / "Orvanel");
    ProcessPinStore pins(ProcessPinStore::kPageKey, defaults);
    EXPECT_TRUE(pins.pins().isEmpty());

    EXPECT_EQ(pins.toggle(u"orphan_zsh"_s), set({"orphan_zsh"}));
    EXPECT_EQ(pins.toggle(u"firefox.desktop"_s), set({"orphan_zsh", "firefox.desktop"}));
    EXPECT_EQ(pins.toggle(u"Code.desktop"_s), set({"orphan_zsh", "firefox.desktop", "Code.desktop"}));
    const json before = storedOnDisk(home, ProcessPinStore::kPageKey);
    // Pins keep their case, unlike the learned names, and a capital sorts before the small
    // letters.
    EXPECT_EQ(before, json({"Code.desktop", "firefox.desktop", "orphan_zsh"}));  // ascending text order

    EXPECT_EQ(pins.toggle(u"orphan_bash"_s), set({"orphan_zsh", "firefox.desktop", "Code.desktop", "orphan_bash"}));
    EXPECT_EQ(storedOnDisk(home, ProcessPinStore::kPageKey),
              json({"Code.desktop", "firefox.desktop", "orphan_bash", "orphan_zsh"}));
    EXPECT_EQ(pins.toggle(u"orphan_bash"_s), set({"orphan_zsh", "firefox.desktop", "Code.desktop"}));
    EXPECT_EQ(storedOnDisk(home, ProcessPinStore::kPageKey), before);
}

TEST(ProcessPinStore, KeepsItsOwnKeyAndReadsAnUnreadableArrayAsEmpty)
{
    TempHome home;
    Defaults defaults(Defaults::kStandardSuite, home.configHome() / "Orvanel");
    ProcessPinStore page(ProcessPinStore::kPageKey, defaults);
    ProcessPinStore other("elsewhere", defaults);
    page.toggle(u"a"_s);
    EXPECT_TRUE(other.pins().isEmpty());
    EXPECT_EQ(ProcessPinStore(ProcessPinStore::kPageKey, defaults).pins(), set({"a"}));

    // One element that is not text makes the whole array unreadable, so the valid "a" is gone too
    // and the next toggle starts from an empty set.
    defaults.setValue(ProcessPinStore::kPageKey, json({"a", nullptr}));
    EXPECT_TRUE(page.pins().isEmpty());
    EXPECT_EQ(page.toggle(u"b"_s), set({"b"}));
}
