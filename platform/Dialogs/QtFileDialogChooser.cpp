#include "QtFileDialogChooser.h"

#include "Screens/DialogAbove.h"

#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QObject>
#include <QTreeView>

#include <algorithm>

#include <memory>

namespace {

constexpr int kWidth = 880;
constexpr int kHeight = 520;

// Where the dialog opens when the request names no folder: the home folder, not the program's working one.
QString dossierDeDepart(const std::filesystem::path& dossier)
{
    return dossier.empty() ? QDir::homePath() : QString::fromStdString(dossier.string());
}

// The detailed list's size, kind and date each as wide as what they show, the name taking the rest, in a dialog
// wide enough for them: Qt's own widths cut a size or a kind in its middle ("168…ets").
void fitColumns(QFileDialog* dialog)
{
    auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!list) return;
    QHeaderView* header = list->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    dialog->resize(std::max(dialog->width(), kWidth), std::max(dialog->height(), kHeight));
}

void show(QFileDialog* dialog, QWindow* served, FileChooser::Handler done)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Above the window it serves, before it maps: a floating window kept above would hide it otherwise.
    dialog->winId();
    if (QWindow* own = dialog->windowHandle()) DialogAbove::standAbove(*own, served);
    // Our own dialog: a platform theme would hand it to the portal that is missing.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    auto answer = std::make_shared<FileChooser::Handler>(std::move(done));
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, answer](int result) {
        if (!*answer) return;
        const QStringList files = dialog->selectedFiles();
        std::optional<std::filesystem::path> chosen;
        if (result == QDialog::Accepted && !files.isEmpty())
            chosen = std::filesystem::path(files.constFirst().toStdString());
        std::exchange(*answer, nullptr)(std::move(chosen));
    });
    fitColumns(dialog);
    dialog->open();
    dialog->raise();
    dialog->activateWindow();
}

}  // namespace

QString QtFileDialogChooser::nameFilter(const OpenFileRequest& request)
{
    if (request.globPatterns.isEmpty()) return {};
    return request.filterName + QStringLiteral(" (") + request.globPatterns.join(u' ') + u')';
}

void QtFileDialogChooser::chooseFile(const OpenFileRequest& request, Handler done)
{
    auto* dialog = new QFileDialog(nullptr, request.title, dossierDeDepart(request.startFolder));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    if (!request.acceptLabel.isEmpty()) dialog->setLabelText(QFileDialog::Accept, request.acceptLabel);
    if (const QString filter = nameFilter(request); !filter.isEmpty()) {
        // The filter's name says what it lets through; its patterns are for the dialog, not the reader.
        dialog->setOption(QFileDialog::HideNameFilterDetails);
        dialog->setNameFilter(filter);
    } else if (!request.mimePatterns.isEmpty())
        dialog->setMimeTypeFilters(request.mimePatterns);
    show(dialog, request.parent, std::move(done));
}

void QtFileDialogChooser::chooseFolder(const OpenFolderRequest& request, Handler done)
{
    auto* dialog = new QFileDialog(nullptr, request.title, dossierDeDepart(request.startFolder));
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    if (!request.acceptLabel.isEmpty()) dialog->setLabelText(QFileDialog::Accept, request.acceptLabel);
    show(dialog, request.parent, std::move(done));
}
