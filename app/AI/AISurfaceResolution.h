#pragma once
// The default resolutions the page surfaces share. Main thread only; each always gives an answer.

#include "AISurface.h"
#include "RunningProcesses/SystemProcess.h"

#include <QString>

#include <vector>

namespace AISurfaceResolution {

// A close request: the consent label counting the processes the words select and naming up to eight of them,
// carrying those processes' identities, or the refusal note when none may be closed. Nothing is closed here.
ResolvedAction kill(const QString& words, const std::vector<SystemProcess>& processes);

// A clean request: the consent label naming the category the words name, saying the deletion is final for the
// Trash and the container images; the storage note when the words name no category, or one whose clean frees
// nothing. The action keeps the words as received. Nothing is cleaned here.
ResolvedAction clean(const QString& words);

// A path to show in the file manager: the consent label with the path once its links and ".." are resolved, when
// something exists there inside an allowed folder; the refusal note otherwise. Reads the file system.
ResolvedAction reveal(const QString& path);

}  // namespace AISurfaceResolution
