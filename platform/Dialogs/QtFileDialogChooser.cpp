#include "QtFileDialogChooser.h"

#include <QFileDialog>
#include <QObject>

#include <memory>

namespace {

void show(QFileDialog* dialog, FileChooser::Handler done)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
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
    auto* dialog = new QFileDialog(nullptr, request.title, QString::fromStdString(request.startFolder.string()));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    if (!request.acceptLabel.isEmpty()) dialog->setLabelText(QFileDialog::Accept, request.acceptLabel);
    if (const QString filter = nameFilter(request); !filter.isEmpty())
        dialog->setNameFilter(filter);
    else if (!request.mimePatterns.isEmpty())
        dialog->setMimeTypeFilters(request.mimePatterns);
    show(dialog, std::move(done));
}

void QtFileDialogChooser::chooseFolder(const OpenFolderRequest& request, Handler done)
{
    auto* dialog = new QFileDialog(nullptr, request.title, QString::fromStdString(request.startFolder.string()));
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    if (!request.acceptLabel.isEmpty()) dialog->setLabelText(QFileDialog::Accept, request.acceptLabel);
    show(dialog, std::move(done));
}
