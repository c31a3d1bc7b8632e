#pragma once
// The desktops a window's reveal is offered on or not, each on a private session bus: nothing that shows files, a
// default application for folders only, a file manager holding FileManager1 only. `Offered` sets the window's
// offer from one of them as the program does at start, and gives back the offer of every reveal when it goes.

#include "Desktop/FileReveal.h"
#include "FakeFileManager.h"
#include "System/WindowReveal.h"
#include "PrivateBus.h"

namespace DesktopReveals {

struct Desktop {
    const char* name;
    bool fileManager;
    bool folderApplication;
    bool offered;
};
inline constexpr Desktop kDesktops[] = {
    {"nothing shows files", false, false, false},
    {"a default application for folders", false, true, true},
    {"a file manager on the bus", true, false, true},
};

class Offered {
public:
    explicit Offered(const Desktop& desktop)
    {
        if (!m_bus.isRunning()) return;
        m_isReady = !desktop.fileManager || m_fileManager.serveOn(m_bus.connect(QStringLiteral("manager")));
        const bool folders = desktop.folderApplication;
        WindowReveal::instance()->setOffered(
            FileReveal::available(m_bus.connect(QStringLiteral("window")), [folders] { return folders; }));
    }
    ~Offered() { WindowReveal::instance()->setOffered(true); }
    Offered(const Offered&) = delete;
    Offered& operator=(const Offered&) = delete;

    // Whether the bus runs and the file manager, when asked for, holds its name.
    bool isReady() const { return m_isReady; }

private:
    PrivateBus m_bus;
    FakeFileManager m_fileManager;
    bool m_isReady = false;
};

}  // namespace DesktopReveals
