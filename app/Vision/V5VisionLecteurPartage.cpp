// The shared reader, apart from the reader itself so that only its users link this machine's image analysis.
#include "V5VisionLecteur.h"

#include "Clock.h"

#include <algorithm>
#include <thread>

V5VisionLecteur& V5VisionLecteur::partage()
{
    // Half the processors, at most four: each analysis holds its own models, and a reading shares the machine.
    const int workers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 2, 1, 4);
    static V5VisionLecteur shared(makeLocalImageAnalysis, workers, systemClock());
    return shared;
}
