#pragma once
// FileChooser through Qt's own file dialog, drawn by this process: where no desktop portal answers. A Widgets
// library, linked by the program alone. Each dialog is window-modal to nothing, stands above the window the request
// serves, and deletes itself once answered.

#include "FileChooser.h"

class QtFileDialogChooser final : public FileChooser {
public:
    void chooseFile(const OpenFileRequest& request, Handler done) override;
    void chooseFolder(const OpenFolderRequest& request, Handler done) override;

    // The dialog's one name filter: "Name (*.pdf *.txt)"; none for a request without patterns. MIME types are left
    // to the dialog's own list of them.
    static QString nameFilter(const OpenFileRequest& request);
};
