// The French of Qt's file dialog list where Qt's own catalogue lacks it: the kind of a folder read through Qt's
// file system model as the dialog reads it, with and without the gaps' translator; other texts are left alone.

#include "Dialogs/QtFrenchGaps.h"

#include <QCoreApplication>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(QtFrenchGaps, AFolderIsADossierInTheFileDialogsList)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkdir(QStringLiteral("Documents")));
    const QString folder = root.filePath(QStringLiteral("Documents"));
    const auto kind = [&] {
        QFileSystemModel model;
        model.setRootPath(root.path());
        const QModelIndex index = model.index(folder);
        return model.type(index);
    };
    EXPECT_EQ(kind(), QStringLiteral("Folder")) << "Qt's catalogue alone: the gap the translator fills";
    QtFrenchGaps gaps;
    ASSERT_TRUE(QCoreApplication::installTranslator(&gaps));
    EXPECT_EQ(kind(), QStringLiteral("Dossier"));
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Drive"), QStringLiteral("Lecteur"));
    // Nothing else is answered: the other texts keep Qt's own catalogue, or their English.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Folder"), QStringLiteral("Folder"));
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Printer"), QStringLiteral("Printer"));
    QCoreApplication::removeTranslator(&gaps);
}

}  // namespace
