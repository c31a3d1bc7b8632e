#pragma once
// Fixture bundles as the inventory's scan would list them, for the tests of what the inventory does with a list
// (hydration, loads, profiles, uninstall): each bundle described by its information list.

#include "Bundles/BundleDescription.h"
#include "Bundles/DesktopApplications.h"

#include <filesystem>
#include <vector>

inline std::vector<DesktopApplication> describedBundles(const std::vector<std::filesystem::path>& bundles,
                                                        const std::filesystem::path& home)
{
    std::vector<DesktopApplication> applications;
    for (const std::filesystem::path& bundle : bundles) {
        BundleDescription description = BundleDescription::describe(bundle, "—", home);
        applications.push_back(DesktopApplication{.bundleID = std::move(description.bundleID),
                                                  .name = std::move(description.name),
                                                  .path = bundle,
                                                  .version = std::move(description.version),
                                                  .sizeBytes = description.sizeBytes,
                                                  .lastUsed = description.lastUsed});
    }
    return applications;
}
