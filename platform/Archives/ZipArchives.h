#pragma once
// PKZip archives made and opened in-process (libarchive). Making one stores named items of one folder under their
// names (a folder with everything below it, symbolic links as links). Opening one extracts it into an empty folder
// and nowhere else: entries naming "..", an absolute path, an empty name or a path through a link, and entries of
// any other archive format, fail the extraction. Owners and set-id bits are never restored. Any thread.

#include <QString>
#include <QStringList>

#include <optional>

class ZipArchives {
public:
    // A failure: a short reason for the log and a status (an errno, or -1 for an archive fault).
    struct Failure {
        int status = -1;
        QString reason;
    };
    virtual ~ZipArchives() = default;
    // Writes into `archiveFd` (already created, empty, left open) the items `names` of `folder`.
    virtual std::optional<Failure> create(const QString& folder, const QStringList& names, int archiveFd) = 0;
    // Extracts `archive` into `into`, an existing empty folder.
    virtual std::optional<Failure> extract(const QString& archive, const QString& into) = 0;

    static ZipArchives& system();
};
