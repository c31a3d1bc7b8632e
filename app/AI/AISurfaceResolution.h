#pragma once
// The default resolutions the page surfaces share. Main thread only; each always gives an answer.

#include "AISurface.h"
#include "Processes/SystemProcess.h"

#include <QString>

#include <vector>

namespace AISurfaceResolution {

// A close request: the consent label counting the processes the words select and naming up to eight of them, or
// the refusal note when none may be closed. Nothing is closed here.
ResolvedAction kill(const QString& words, const std::vector<SystemProcess>& processes);

}  // namespace AISurfaceResolution
