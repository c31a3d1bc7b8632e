/*
 * Pins down two contracts of the startup entry: the text form of an extension category and
 * equality between entries. The category test converts in both directions and then tries near
 * misses, while the equality test starts from one entry and alters a single field at a time.
 */
#include "Startup/StartupEntry.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Category = StartupEntry::ExtCategory;

TEST(StartupEntry, CategoryRawValuesAreTheCaseNamesExactly)
{
    const std::pair<Category, QString> names[] = {
        {Category::network, u"network"_s}, {Category::driver, u"driver"_s},
        {Category::camera, u"camera"_s},   {Category::endpointSecurity, u"endpointSecurity"_s},
        {Category::other, u"other"_s},
    };
    for (const auto& [category, name] : names) {
        EXPECT_EQ(StartupEntry::toString(category), name);
        EXPECT_EQ(StartupEntry::extCategoryFromString(name), category) << name.toStdString();
    }
    // The lookup is exact: a wrong capital, a lowered inner letter, an empty text or a trailing
    // space gives no category, rather than falling back to other.
    for (const QString& other : {u"Network"_s, u"endpointsecurity"_s, u""_s, u"network "_s})
        EXPECT_FALSE(StartupEntry::extCategoryFromString(other)) << other.toStdString();
}

TEST(StartupEntry, EqualOnlyWhenEveryFieldIsEqual)
{
    const StartupEntry entry{.id = u"/etc/systemd/system/com.example.d.service"_s,
                             .name = u"Démon"_s,
                             .kind = StartupEntry::Kind::daemon,
                             .label = u"com.example.d"_s,
                             .plistPath = u"/etc/systemd/system/com.example.d.service"_s};
    EXPECT_EQ(entry, entry);
    StartupEntry changed = entry;
    changed.iconPath = u""_s;  // present but empty is not absent
    EXPECT_NE(changed, entry);
    // Starting again from the untouched entry keeps each inequality resting on one field; the
    // earlier icon change would otherwise already make the two differ.
    changed = entry;
    changed.extCategory = Category::other;
    EXPECT_NE(changed, entry);
    changed = entry;
    changed.vendorGone = true;
    EXPECT_NE(changed, entry);
}
