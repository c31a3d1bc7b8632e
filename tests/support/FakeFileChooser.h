#pragma once
// A file chooser that answers every file request at once with the file it was given and keeps the last request; a
// folder request is always cancelled.

#include "Dialogs/FileChooser.h"

#include <filesystem>
#include <optional>

class FakeFileChooser final : public FileChooser {
public:
    std::optional<std::filesystem::path> answer;
    std::optional<OpenFileRequest> asked;
    void chooseFile(const OpenFileRequest& request, Handler done) override
    {
        asked = request;
        done(answer);
    }
    void chooseFolder(const OpenFolderRequest&, Handler done) override { done(std::nullopt); }
};
