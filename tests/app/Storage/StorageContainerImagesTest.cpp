// The container tool's images: docker's and podman's listings read from fixtures, which images are used, the
// listing and the removal through a recording runner keyed by argv.

#include "Storage/StorageContainerImages.h"

#include "FakeCommandRunner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// One row per expected item, in the order the reader must return them, since rows and items are
// paired by index. The reference is checked twice: as the image's reference and as the item's url.
struct Expected {
    const char* reference;
    std::int64_t bytes;
    double created;  // seconds since 1970
    bool dangling;
    bool inUse;
};

void expectImages(const std::vector<StorageItem>& items, const std::vector<Expected>& expected)
{
    // Must hold before the loop, which uses one index for both vectors. A failed ASSERT leaves
    // only this helper; the calling test carries on.
    ASSERT_EQ(items.size(), expected.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(expected[i].reference);
        // The lines below dereference containerImage, so an item without one has to stop the check
        // here.
        ASSERT_TRUE(items[i].containerImage);
        EXPECT_EQ(items[i].containerImage->reference, QString::fromUtf8(expected[i].reference));
        EXPECT_EQ(items[i].url, std::filesystem::path(expected[i].reference));
        EXPECT_EQ(items[i].sizeBytes, expected[i].bytes);
        EXPECT_EQ(items[i].modifiedDate, Date::fromUnix(expected[i].created));
        EXPECT_EQ(items[i].containerImage->dangling, expected[i].dangling);
        EXPECT_EQ(items[i].containerImage->inUse, expected[i].inUse);
        EXPECT_FALSE(items[i].isDirectory);
    }
}

std::vector<std::string> containers()
{
    // The first name carries no tag and marks nginx:latest as used; the twelve-digit id accounts
    // for ghcr.io/exemple/api:1.4.
    return {"nginx", "d2e3f4a5b6c7"};  // as in docker/image-ls/containers.txt
}

TEST(StorageContainerImages, DockerListingWithTheImagesContainersWereMadeFrom)
{
    const std::vector<StorageItem> items = StorageContainerImages::readDocker(
        FakeCommandRunner::fixture("docker/image-ls/four-images.jsonl"), containers());
    // The items are not sorted by size here: 187 MB comes first and 1.2 GB third. Ordering is left
    // to list().
    expectImages(items, {{"nginx:latest", 187'000'000, 1696240800, false, true},
                         {"redis:7", 138'000'000, 1700469000, false, false},
                         {"<none>:<none>", 1'200'000'000, 1701442800, true, false},
                         {"ghcr.io/exemple/api:1.4", 412'000'000, 1694789110, false, true}});
    // The id keeps its sha256: prefix and full length. It begins with 7e89, so the next check
    // fails to match on the length of the given id, not on its digits.
    EXPECT_EQ(items[1].containerImage->id, "sha256:7e89539dd8bd9b1ef2b5c9c2b1e6f40a4c2ad3b4e5f60718293a4b5c6d7e8f90");
    // A repository alone names its latest tag only, and an id needs twelve digits to name an image.
    EXPECT_FALSE(StorageContainerImages::readDocker(FakeCommandRunner::fixture("docker/image-ls/four-images.jsonl"),
                                                    {"redis", "7e89"})[1]
                     .containerImage->inUse);
    EXPECT_TRUE(StorageContainerImages::readDocker("", {}).empty());
}

TEST(StorageContainerImages, PodmanListingOneItemPerTag)
{
    // No container names are passed in: for podman the in-use state comes from the listing itself.
    const std::vector<StorageItem> items =
        StorageContainerImages::readPodman(FakeCommandRunner::fixture("podman/images.json"));
    // The two alpine tags share one image, and each item carries the full 7'390'000 bytes. Adding
    // them up would give 14'780'000 for data stored once. An image with no tag still yields one
    // item.
    expectImages(items, {{"docker.io/library/alpine:3.19", 7'390'000, 1701993600, false, true},
                         {"docker.io/library/alpine:latest", 7'390'000, 1701993600, false, true},
                         {"<none>:<none>", 52'000'000, 1700000000, true, false},
                         {"localhost/outil:dev", 250'000'000, 1702500000, false, false}});
    // Four kinds of bad input give an empty list: no text, an object where an array is due, an
    // entry with nothing but tags, and text that is not JSON.
    for (const char* broken : {"", "{}", "[{\"RepoTags\": [\"a:b\"]}]", "pas du JSON"})
        EXPECT_TRUE(StorageContainerImages::readPodman(broken).empty()) << broken;
}

TEST(StorageContainerImages, ListsThroughTheToolLargestFirst)
{
    FakeCommandRunner runner;
    const std::filesystem::path docker = "/usr/bin/docker";
    runner.reply({docker, "image", "ls", "--no-trunc", "--format", "{{json .}}"},
                 FakeCommandRunner::fixture("docker/image-ls/four-images.jsonl"));
    // The -a option also lists stopped containers, which hold on to their image just as running
    // ones do.
    runner.reply({docker, "ps", "-a", "--no-trunc", "--format", "{{.Image}}"},
                 FakeCommandRunner::fixture("docker/image-ls/containers.txt"));
    std::vector<QString> order;
    for (const StorageItem& item : StorageContainerImages::list(docker, runner))
        order.push_back(item.containerImage->reference);
    // By size: 1.2 GB, 412 MB, 187 MB, 138 MB, which differs from the order in the fixture.
    EXPECT_THAT(order, testing::ElementsAre(u"<none>:<none>", u"ghcr.io/exemple/api:1.4", u"nginx:latest", u"redis:7"));
    for (const FakeCommandRunner::Call& call : runner.calls()) EXPECT_EQ(call.timeout, 10'000ms);

    // Without the containers' list, no image can be called unused.
    FakeCommandRunner noContainers;
    // Only the image listing has a reply, so the ps call fails. redis:7 and the untagged image,
    // unused in the first part, must now count as used, which keeps remove() from asking for them.
    noContainers.reply({docker, "image", "ls", "--no-trunc", "--format", "{{json .}}"},
                       FakeCommandRunner::fixture("docker/image-ls/four-images.jsonl"));
    for (const StorageItem& item : StorageContainerImages::list(docker, noContainers))
        EXPECT_TRUE(item.containerImage->inUse) << item.url;

    FakeCommandRunner podman;
    // The tool's path alone tells list() which commands to send; for podman a single listing is
    // enough.
    podman.reply({"/usr/bin/podman", "images", "--format", "json"}, FakeCommandRunner::fixture("podman/images.json"));
    // The 250 MB image is last in the fixture and comes first once sorted.
    EXPECT_EQ(StorageContainerImages::list("/usr/bin/podman", podman).front().containerImage->reference,
              u"localhost/outil:dev");
    // This runner only knows a docker command, so the podman listing gets no answer and the result
    // is empty.
    EXPECT_TRUE(StorageContainerImages::list("/usr/bin/podman", noContainers).empty());  // the tool failed
}

TEST(StorageContainerImages, RemovalGoesThroughTheToolAndNeverTouchesAnImageInUse)
{
    FakeCommandRunner runner;
    const std::filesystem::path docker = "/usr/bin/docker";
    std::vector<StorageItem> items = StorageContainerImages::readDocker(
        FakeCommandRunner::fixture("docker/image-ls/four-images.jsonl"), containers());
    const std::string danglingId = items[2].containerImage->id;
    runner.reply({docker, "image", "rm", "redis:7"}, "Untagged: redis:7\n");
    // A non-zero exit status is what turns this removal into a failure.
    runner.reply({docker, "image", "rm", danglingId}, FakeCommandRunner::Reply{.err = "conflict", .exitStatus = 1});
    StorageItem file{.url = "/home/dev/fichier", .sizeBytes = 10};  // no image: never handed to the tool

    const StorageTrashReceipt receipt =
        StorageContainerImages::remove(docker, {items[0], items[1], items[2], file}, runner);
    EXPECT_EQ(receipt.supprimes, 1);
    // The three are nginx, skipped as in use, the untagged image, refused by the tool, and the
    // plain file, which has no image.
    EXPECT_EQ(receipt.failed, 3);
    // Only redis:7 counts; the 1.2 GB of the refused image must not be reported as freed.
    EXPECT_EQ(receipt.bytes, 138'000'000);
    EXPECT_FALSE(receipt.reversible);
    std::vector<std::vector<std::string>> asked;
    // Comparing the whole list of calls checks their order too, and shows that a skipped item
    // costs no command.
    for (const FakeCommandRunner::Call& call : runner.calls()) asked.push_back(call.argv);
    // nginx is used by a container: never asked for.
    EXPECT_EQ(asked, (std::vector<std::vector<std::string>>{{docker, "image", "rm", "redis:7"},
                                                            {docker, "image", "rm", danglingId}}));
}

}  // namespace
