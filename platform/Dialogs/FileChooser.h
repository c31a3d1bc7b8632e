#pragma once
// Asking the user for one file or one folder to open: through the desktop portal
// (org.freedesktop.portal.FileChooser), which draws the dialog outside our process, else Qt's own dialog where no
// portal answers; tests give a fake.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWindow>

#include <filesystem>
#include <functional>
#include <optional>

struct OpenFileRequest {
    QString title;             // the dialog's message to the user
    QString acceptLabel;       // the confirm button
    QString filterName;        // the name of the one file filter
    QStringList mimePatterns;  // e.g. "image/*"; empty with no glob either: any file
    QStringList globPatterns;  // file name patterns, e.g. "*.[pP][dD][fF]"; joined to the MIME ones in one filter
    std::filesystem::path startFolder;  // where the dialog opens; empty: where it likes
    QPointer<QWindow> parent;           // the window the dialog serves: it stands above it; none: free
};

struct OpenFolderRequest {
    QString title;                      // the dialog's message to the user
    QString acceptLabel;                // the confirm button
    std::filesystem::path startFolder;  // where the dialog opens; empty: where it likes
    QPointer<QWindow> parent;           // the window the dialog serves: it stands above it; none: free
};

class FileChooser {
public:
    virtual ~FileChooser() = default;
    using Handler = std::function<void(std::optional<std::filesystem::path>)>;
    // One regular file, no folder. `done` runs once on the calling (main) thread: the chosen local file, or nothing
    // when the user cancelled or no dialog could be shown. Returns at once.
    virtual void chooseFile(const OpenFileRequest& request, Handler done) = 0;
    // One folder, answered as above.
    virtual void chooseFolder(const OpenFolderRequest& request, Handler done) = 0;
};

// Hands every request to `chooser` as the window given serves it, unless it names its own: a feature whose dialogs
// serve windows the caller does not see (the notch's, its text window) gives them this way.
class FileChooserFor final : public FileChooser {
public:
    FileChooserFor(FileChooser& chooser, std::function<QWindow*()> served)
        : m_chooser(chooser), m_served(std::move(served))
    {}
    void chooseFile(const OpenFileRequest& request, Handler done) override
    {
        OpenFileRequest served = request;
        if (!served.parent && m_served) served.parent = m_served();
        m_chooser.chooseFile(served, std::move(done));
    }
    void chooseFolder(const OpenFolderRequest& request, Handler done) override
    {
        OpenFolderRequest served = request;
        if (!served.parent && m_served) served.parent = m_served();
        m_chooser.chooseFolder(served, std::move(done));
    }

private:
    FileChooser& m_chooser;
    std::function<QWindow*()> m_served;
};
