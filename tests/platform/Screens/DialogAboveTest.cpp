// Where a dialog of the application stands, on the headless platform: transient for the window it serves and kept
// above with it when that window is kept above; the first shown of the candidate windows; and the portal's name of
// a window, which only an X11 window has. A chooser for a feature's windows hands its window to every request that
// names none.

#include "Dialogs/FileChooser.h"
#include "Screens/DialogAbove.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(DialogAbove, StandsAboveTheWindowItServesAndKeptAboveWithIt)
{
    struct Case {
        const char* name;
        Qt::WindowFlags served;
        bool keptAbove;
    };
    const Case cases[] = {
        {"a floating window kept above", Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint, true},
        {"an ordinary window", Qt::Window, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWindow served;
        served.setFlags(c.served);
        QWindow dialog;
        dialog.setFlags(Qt::Dialog);
        DialogAbove::standAbove(dialog, &served);
        EXPECT_EQ(dialog.transientParent(), &served);
        EXPECT_EQ(dialog.flags().testFlag(Qt::WindowStaysOnTopHint), c.keptAbove);
        EXPECT_TRUE(dialog.flags().testFlag(Qt::Dialog));
    }
    QWindow free;
    DialogAbove::standAbove(free, nullptr);
    EXPECT_EQ(free.transientParent(), nullptr);
    DialogAbove::standAbove(free, &free);
    EXPECT_EQ(free.transientParent(), nullptr) << "never its own parent";
}

TEST(DialogAbove, TheFirstShownCandidateAndThePortalsName)
{
    QWindow hidden, shown, also;
    shown.show();
    also.show();
    EXPECT_EQ(DialogAbove::firstShown({nullptr, &hidden, &shown, &also}), &shown);
    EXPECT_EQ(DialogAbove::firstShown({&hidden, nullptr}), nullptr);
    // No X11 window here: the portal is told of none.
    EXPECT_EQ(DialogAbove::portalParent(&shown), QString());
    EXPECT_EQ(DialogAbove::portalParent(nullptr), QString());
}

class Recorder final : public FileChooser {
public:
    std::vector<QWindow*> files, folders;
    void chooseFile(const OpenFileRequest& request, Handler done) override
    {
        files.push_back(request.parent);
        done(std::nullopt);
    }
    void chooseFolder(const OpenFolderRequest& request, Handler done) override
    {
        folders.push_back(request.parent);
        done(std::nullopt);
    }
};

TEST(FileChooserFor, EachRequestServesTheGivenWindowUnlessItNamesItsOwn)
{
    Recorder chooser;
    QWindow text, own;
    QWindow* served = &text;
    FileChooserFor forTheNotch(chooser, [&] { return served; });
    int answers = 0;
    const auto answered = [&](std::optional<std::filesystem::path>) { ++answers; };
    forTheNotch.chooseFile({.title = QStringLiteral("Document")}, answered);
    forTheNotch.chooseFolder({.title = QStringLiteral("Copier vers…")}, answered);
    forTheNotch.chooseFile({.title = QStringLiteral("Document"), .parent = &own}, answered);
    served = nullptr;
    forTheNotch.chooseFolder({.title = QStringLiteral("Déplacer vers…")}, answered);
    EXPECT_EQ(chooser.files, (std::vector<QWindow*>{&text, &own}));
    EXPECT_EQ(chooser.folders, (std::vector<QWindow*>{&text, nullptr}));
    EXPECT_EQ(answers, 4);
}

}  // namespace
