#pragma once
// Content types of files and folders, told from their names alone (no file is opened): MIME type names from the
// shared MIME database matched on the extension, plus a few folder types of our own for packages, the folders
// that other systems show as one file (an application bundle, a document package).
//
// The package table (extension, case-insensitive -> type):
//   app                                                            -> inode/x-application-bundle
//   appex, bundle, component, framework, kext, mdimporter, plugin,
//   prefPane, qlgenerator, saver, xpc                              -> inode/x-bundle
//   key, numbers, pages, rtfd                                      -> inode/x-document-package
//   mpkg, photoslibrary, pkg, playground, scptd, xcodeproj,
//   xcworkspace                                                    -> inode/x-package
// Each of the first three conforms to inode/x-package. Any other folder is inode/directory.

#include <QString>

#include <cstdint>
#include <string_view>

namespace FileContentType {
inline const QString kFolder = QStringLiteral("inode/directory");
inline const QString kPackage = QStringLiteral("inode/x-package");
inline const QString kApplicationBundle = QStringLiteral("inode/x-application-bundle");
inline const QString kBundle = QStringLiteral("inode/x-bundle");
inline const QString kDocumentPackage = QStringLiteral("inode/x-document-package");
inline const QString kUnknown = QStringLiteral("application/octet-stream");

// The extension: what follows the first dot of the name, a leading dot (hidden file) aside; empty when none.
// "a.tar.gz" -> "tar.gz", ".bashrc" -> "", ".config.json" -> "json".
std::string_view extensionOf(std::string_view name);

// The type the MIME database gives a name ending like this one, from the longest suffix of its globs that ends it
// ("a.tar.gz" -> application/x-compressed-tar, "a.2024.05.pdf" -> application/pdf, "x.log.1" -> a manual page as
// "*.[1-9]" says); kUnknown for a name without an extension or with an ending the database does not know. The
// suffixes are read from the database once for the program; a lookup takes no lock and allocates nothing, and the
// reference stays valid for the program's life (one string per type).
const QString& forFileName(std::string_view name);

// The same answer as a small number, for callers that keep something per type: 0 for kUnknown, one number per type
// of the table, every number below typeCount(); typeOfNumber() gives the type back (kUnknown for any other number).
std::uint32_t typeNumberForFileName(std::string_view name);
const QString& typeOfNumber(std::uint32_t number);
std::uint32_t typeCount();

// A package type from the table above, else kFolder. The package extension is the last one ("Foo.v2.app").
QString forFolderName(std::string_view name);

bool isPackageFolderName(std::string_view name);

// True when `type` is `ancestor` or, by the MIME database or the package table, a kind of it.
bool conformsTo(const QString& type, const QString& ancestor);
}  // namespace FileContentType
