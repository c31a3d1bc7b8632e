#pragma once
// The container tool's images as clean-up items: its listing read (docker's one JSON object a line, podman's JSON
// array), each image marked as used when a container was made from it, and its removal through the tool itself,
// never by touching its files. An image in use is never removed: the tool refuses, as it would for the user.

#include "StorageRecords.h"

#include "Commands/CommandRunner.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace StorageContainerImages {

inline constexpr std::chrono::milliseconds kListTimeout{10'000};
inline constexpr std::chrono::milliseconds kRemoveTimeout{60'000};

// podman by its file name ("podman", "podman-remote"); anything else speaks docker's language.
bool isPodman(const std::filesystem::path& tool);

// docker's `image ls --no-trunc --format {{json .}}`: one object a line with Repository, Tag, ID, Size ("187MB")
// and CreatedAt ("2023-10-02 12:00:00 +0200 CEST"). Lines that do not read are passed over. `containerImages`
// are the images of docker's containers as `ps -a --no-trunc --format {{.Image}}` names them (a reference, a
// repository meaning its "latest", or an id).
std::vector<StorageItem> readDocker(std::string_view listing, const std::vector<std::string>& containerImages);
// podman's `images --format json`: an array of objects with Id, RepoTags, Size (bytes), Created (seconds since
// 1970), Dangling and Containers; one item per tag, a dangling image once. Nothing when the text does not read.
std::vector<StorageItem> readPodman(std::string_view listing);

// The tool's images, largest first; nothing when it fails or answers nothing readable.
std::vector<StorageItem> list(const std::filesystem::path& tool, CommandRunner& runner);

// Removes each image through `tool` ("image rm <id>", no force): the receipt counts the removed and the refused.
StorageTrashReceipt remove(const std::filesystem::path& tool, const std::vector<StorageItem>& images,
                           CommandRunner& runner);

}  // namespace StorageContainerImages
