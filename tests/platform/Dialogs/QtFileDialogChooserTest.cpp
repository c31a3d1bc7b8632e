// Qt's own file dialog as the chooser opens it where no portal answers, on the offscreen platform: the detailed
// list shows each file's size, kind and date whole, and the answer is the file chosen, or none when cancelled.

#include "Dialogs/QtFileDialogChooser.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <fstream>

using namespace Qt::StringLiterals;

namespace {

QFileDialog* openDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) return dialog;
    return nullptr;
}

}  // namespace

TEST(QtFileDialogChooser, TheListShowsEachSizeKindAndDateWhole)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Sizes of every unit, names of every length.
    const std::pair<const char*, std::size_t> files[] = {
        {"a.desktop", 168}, {"un-nom-de-fichier-assez-long-pour-la-colonne.desktop", 1930}, {"c.txt", 224'000}};
    for (const auto& [name, size] : files)
        std::ofstream(folder.filePath(QString::fromLatin1(name)).toStdString()) << std::string(size, 'x');

    QtFileDialogChooser chooser;
    std::optional<std::optional<std::filesystem::path>> answer;
    chooser.chooseFile({.title = u"Vérifier une app"_s, .startFolder = folder.path().toStdString()},
                       [&](std::optional<std::filesystem::path> chosen) { answer = std::move(chosen); });
    QFileDialog* dialog = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (dialog = openDialog()) != nullptr; }, 10'000));
    dialog->setViewMode(QFileDialog::Detail);
    auto* list = dialog->findChild<QTreeView*>(u"treeView"_s);
    ASSERT_NE(list, nullptr);
    auto* model = qobject_cast<QFileSystemModel*>(list->model());
    ASSERT_NE(model, nullptr);
    const QModelIndex root = list->rootIndex();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(root) == int(std::size(files)); }, 10'000));
    QTest::qWait(50);  // the sizes and dates come after the names
    QCoreApplication::processEvents();

    // The room the style leaves around an item's text, on each side.
    const int margin = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    for (int row = 0; row < model->rowCount(root); ++row) {
        for (int column = 1; column < 4; ++column) {
            const QString shown = model->index(row, column, root).data().toString();
            SCOPED_TRACE(shown.toStdString());
            EXPECT_FALSE(shown.isEmpty());
            EXPECT_LE(list->fontMetrics().horizontalAdvance(shown) + margin, list->header()->sectionSize(column))
                << "column " << column << " cuts what it shows";
        }
    }
    EXPECT_TRUE(dialog->isVisible());
    dialog->reject();
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5'000));
    EXPECT_EQ(*answer, std::nullopt);
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The dialog keeps its last state in the configuration folder: a throw-away one, never the user's.
    QTemporaryDir configuration;
    qputenv("XDG_CONFIG_HOME", configuration.path().toLocal8Bit());
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
