/*
 * Sorts an application by where it lives and asks the matching source for a newer version. The
 * public check posts to the global thread pool, where localState answers Flatpaks and desktop
 * entries by blocking. An empty result sends the path on to appImageCheck, whose answer may come
 * later from AppcastReader's callback. Flatpak and package listings are kept in Sources::Listings,
 * each behind its own mutex, so concurrent checks share one reading while it is fresh. Failures
 * along the way end as State::unknown.
 */
#include "AppUpdate.h"

#include "AppImageUpdateInfo.h"
#include "Bundles/DpkgDatabase.h"
#include "Commands/ProcessCommandRunner.h"
#include "Packages/AptSources.h"
#include "Packages/DebianVersions.h"
#include "Packages/FlatpakUpdates.h"

#include <QThreadPool>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <system_error>
#include <unordered_set>

namespace AppUpdate {

namespace {

constexpr std::chrono::minutes kListingLife{1};

// What the packaged applications are compared with: who owns each desktop entry, and what the lists offer.
struct PackageFacts {
    // Empty when the database could not be read; packageState then answers unknown without looking
    // at apt.
    std::optional<DpkgDatabase> dpkg;
    AptAvailability apt;
};

// An unopenable status file raises nothing here: the stream yields no characters and the parse
// gets an empty text.
std::shared_ptr<const PackageFacts> readPackageFacts(const Sources& sources)
{
    auto facts = std::make_shared<PackageFacts>();
    facts->dpkg = DpkgDatabase::read(sources.places.dpkgAdmin, ".desktop");
    std::unordered_set<std::string> installed;
    std::ifstream status(sources.places.dpkgAdmin / "status", std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(status), {});
    for (const DpkgInstalledPackage& package : DpkgDatabase::parseStatus(text)) installed.insert(package.name);
    facts->apt = AptAvailability::read(sources.aptLists, DistributionIdentity{}, installed);
    return facts;
}

}  // namespace

// Defined here because the header needs only the name for its shared_ptr. With two mutexes, a slow
// Flatpak listing does not hold up package checks.
struct Sources::Listings {
    std::mutex flatpakMutex;
    struct FlatpakListing {
        std::chrono::steady_clock::time_point at;
        // Empty when the listing failed. The failure is kept like a result, so a sweep does not
        // rerun a failing tool for each application.
        std::optional<std::map<std::string, std::string>> updates;
    };
    std::map<bool, FlatpakListing> flatpak;  // by installation: the user's (true) or the machine's
    std::mutex packagesMutex;
    // Means something only once packages is set, which is why packageFacts tests the pointer
    // first.
    std::chrono::steady_clock::time_point packagesAt;
    std::shared_ptr<const PackageFacts> packages;
};

namespace {

// The steady clock keeps wall-clock changes from stretching or cutting the life. The bound is
// strict: a listing 59 s old is reused, one exactly 60 s old is read again.
bool fresh(std::chrono::steady_clock::time_point at) { return std::chrono::steady_clock::now() - at < kListingLife; }

// Dereferences the runner unchecked, so the caller must have ruled out null, as localState does.
std::optional<std::map<std::string, std::string>> flatpakUpdates(bool user, const Sources& sources)
{
    if (!sources.listings) return FlatpakUpdates::list(user, *sources.runner);
    Sources::Listings& listings = *sources.listings;
    const std::scoped_lock lock(listings.flatpakMutex);  // one listing at a time: the others wait for it
    const auto found = listings.flatpak.find(user);
    if (found != listings.flatpak.end() && fresh(found->second.at)) return found->second.updates;
    auto updates = FlatpakUpdates::list(user, *sources.runner);
    // Stamped after the tool has returned, so its running time does not count against the minute.
    listings.flatpak[user] = {std::chrono::steady_clock::now(), updates};
    return updates;
}

// The lock is held during the reading, so checks arriving together wait and then share its result.
std::shared_ptr<const PackageFacts> packageFacts(const Sources& sources)
{
    if (!sources.listings) return readPackageFacts(sources);
    Sources::Listings& listings = *sources.listings;
    const std::scoped_lock lock(listings.packagesMutex);
    if (listings.packages && fresh(listings.packagesAt)) return listings.packages;
    listings.packages = readPackageFacts(sources);
    listings.packagesAt = std::chrono::steady_clock::now();
    return listings.packages;
}

State packageState(const std::filesystem::path& entry, const Sources& sources)
{
    // Held to the end of the call: owner points into these facts, and another thread may replace
    // the shared listing meanwhile.
    const std::shared_ptr<const PackageFacts> facts = packageFacts(sources);
    if (!facts->dpkg) return State::unknown();
    const DpkgInstalledPackage* owner = facts->dpkg->owner(entry);
    if (!owner) return State::unknown();  // the user's own entry: nothing offers it
    const auto withInstalled = [owner](State state) {
        state.installedVersion = QString::fromStdString(owner->version);
        return state;
    };
    if (!facts->apt.indexesRead) return withInstalled(State::unknown());
    const std::optional<std::string> newest = facts->apt.newestOffered(owner->name);
    if (!newest) return withInstalled(State::unknown());  // installed from a file no list offers
    // Debian ordering, not text ordering: 1.10-1 is newer than 1.9-1, though it sorts before it as
    // text. An equal or older offer counts as up to date.
    if (DebianVersions::compare(*newest, owner->version) > 0)
        return withInstalled(State::available(QString::fromStdString(*newest)));
    return withInstalled(State::upToDate());
}

// Calls done once on every path: at once when the image names no control file, otherwise from the
// fetch's callback, which owns copies of done and the path.
void appImageCheck(const std::filesystem::path& image, const Completion& done, const AppcastReader::Settings& settings)
{
    const std::optional<std::string> information = AppImageUpdateInfo::read(image);
    const std::optional<QUrl> control = information ? AppImageUpdateInfo::controlFileURL(*information) : std::nullopt;
    if (!control) {
        done(State::unknown());
        return;
    }
    AppcastReader::fetch(
        *control,
        [done, image](std::optional<QByteArray> body) {
            const std::optional<std::string> offered = body ? AppImageUpdateInfo::controlFileSha1(*body) : std::nullopt;
            // The image is hashed only once the control file has given a hash to compare with.
            const std::optional<std::string> installed = offered ? AppImageUpdateInfo::fileSha1(image) : std::nullopt;
            if (!offered || !installed)
                done(State::unknown());
            else
                done(*offered == *installed ? State::upToDate() : State::available({}));
        },
        settings);
}

std::filesystem::path pathOf(const QString& text) { return std::filesystem::path(text.toStdString()); }

}  // namespace

Sources Sources::ofThisSession()
{
    // One memory for the whole process; a fresh one per call would make every check read again.
    static const std::shared_ptr<Listings> shared = newListings();
    return Sources{
        .places = DesktopApplicationPlaces::ofThisSession(), .runner = &systemCommandRunner(), .listings = shared};
}

std::shared_ptr<Sources::Listings> Sources::newListings() { return std::make_shared<Listings>(); }

// An empty optional differs from unknown: it tells check to try the AppImage route, while unknown
// is a final answer.
std::optional<State> localState(const QString& appPath, const Sources& sources)
{
    const std::filesystem::path path = pathOf(appPath);
    const DesktopApplications::Placement placement = DesktopApplications::placementOf(path, sources.places);
    switch (placement.where) {
    case DesktopApplications::Placement::Where::flatpak: {
        if (!sources.runner) return State::unknown();
        const auto updates = flatpakUpdates(placement.isUserInstallation, sources);
        if (!updates) return State::unknown();
        const auto found = updates->find(placement.flatpakID);
        // The listing holds only applications with updates, so absence from a successful one means
        // up to date.
        if (found == updates->end()) return State::upToDate();
        return State::available(QString::fromStdString(found->second));
    }
    case DesktopApplications::Placement::Where::desktopEntry: return packageState(path, sources);
    case DesktopApplications::Placement::Where::appImage:
    case DesktopApplications::Placement::Where::elsewhere: break;
    }
    return std::nullopt;
}

UpdatePath updatePath(const QString& appPath, const DesktopApplicationPlaces& places, bool hasSoftwareCentre)
{
    const DesktopApplications::Placement placement = DesktopApplications::placementOf(pathOf(appPath), places);
    if (placement.where == DesktopApplications::Placement::Where::flatpak)
        return {UpdatePath::Kind::flatpak, placement.flatpakID, placement.isUserInstallation};
    // Without a software centre, a desktop entry falls through to Kind::none.
    if (placement.where == DesktopApplications::Placement::Where::desktopEntry && hasSoftwareCentre)
        return {UpdatePath::Kind::softwareCentre, {}, false};
    return {};
}

void check(const QString& appPath, Completion done, const AppcastReader::Settings& settings)
{
    check(appPath, std::move(done), settings, Sources::ofThisSession());
}

// The task copies settings and sources, since the caller's references may be gone when it runs.
// The runner is copied as a bare pointer and must outlive the check.
void check(const QString& appPath, Completion done, const AppcastReader::Settings& settings, const Sources& sources)
{
    // Reading the disk and running tools: never on the caller's (possibly the main) thread.
    QThreadPool::globalInstance()->start([appPath, done = std::move(done), settings, sources] {
        if (const std::optional<State> state = localState(appPath, sources)) {
            done(*state);
            return;
        }
        const std::filesystem::path path = pathOf(appPath);
        if (DesktopApplications::placementOf(path, sources.places).where ==
            DesktopApplications::Placement::Where::appImage)
            appImageCheck(path, done, settings);
        else
            done(State::unknown());  // nothing else says what it offers
    });
}

}  // namespace AppUpdate
