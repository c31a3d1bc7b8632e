#pragma once
// The launch jobs of this system: systemd units that start by themselves. One manager's installable units (those
// whose [Install] says how they start: enabled, disabled, linked or masked over a real file), each with what its
// file says, from the manager when it answers, else from its unit folders. Each instance of a template that an
// enabling folder links is an item of its own, read from its template's file; templates themselves, static,
// generated, transient and alias units, and units masked as shipped, are not startup items. Blocks on the disk and
// the manager: worker threads only.

#include "Systemd/SystemdManager.h"
#include "Systemd/SystemdUnitFolders.h"

#include <QString>
#include <QStringList>

#include <filesystem>
#include <vector>

namespace StartupUnits {

struct Unit {
    QString name;   // "sync.service": the item's label
    QString file;   // where the manager lists it (an instance: its template's); for a mask, the file it covers
    QString state;  // its unit-file state
    QString link;   // an instance: the link that enables it, which tells it from its template's other instances
    UnitFileFacts facts;
    bool running = false;  // the manager runs it now

    // What tells this item from every other one of its manager.
    QString id() const { return link.isEmpty() ? file : link; }
    // Switched off: its unit-file state is "disabled" or a mask.
    bool isCut() const;
    // Started by itself, as systemctl counts "enabled": not cut, and not a file merely linked into the search path.
    bool starts() const;
    // What it launches is gone: its file is a link to nothing, or its program is missing while it does not run.
    bool isDead() const;
    friend bool operator==(const Unit&, const Unit&) = default;
};

struct Listing {
    std::vector<Unit> units;  // by name
    // Unit folders that could not be listed (read from the disk) and unit files that could not be read.
    QStringList unreadable;
    // The manager listed them; otherwise they were read from the unit folders, and no manager here can switch them.
    bool answered = false;
};

// The types a startup item can be, every type whose [Install] says how it starts, as systemctl counts them. The
// gestures switch only services, timers, sockets and paths (StartupScanner::isSafeLabel).
const QStringList& unitTypes();
// "sync@.service": a template that only its instances run.
bool isTemplateBase(const QString& name);
// The name without its type ("sync" for sync.service): what publisher and naming rules read as a label.
QString stem(const QString& name);
// The unit as the pages name it, in their own words: what kind of unit it is, then its name without its type
// ("Minuterie apt-daily" for apt-daily.timer). Its file's description, in whatever language its maker wrote it,
// is a detail (descriptionDetail), never the name.
QString frenchName(const QString& name);
// " Sa description : « … »." for a unit whose file describes it (trimmed, on one line); empty otherwise.
QString descriptionDetail(const UnitFileFacts& facts);

// The installable units of one manager. `manager` may be null (none to ask); `scope` is its search path, which also
// gives the drop-ins and what a mask covers.
Listing read(SystemdManager* manager, const UnitScope& scope);

}  // namespace StartupUnits
