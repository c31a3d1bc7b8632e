#pragma once
// The application's own pictures for the chromatic surfaces, standing in for an asset catalogue: each of the
// seventeen "V5Surface…" names gives a picture painted here from OKLCH ramps (soft folds, spectra or strata in the
// surface's hues); any other name gives nothing. A picture is made once per process, on first use, at kSize, and
// shared; drawing scales it. Callable from any thread.

#include <QImage>
#include <QSize>
#include <QStringView>

namespace V5SurfaceArt {
inline constexpr QSize kSize{480, 300};

// Null when no picture has that name (exact spelling).
QImage picture(QStringView name);
}  // namespace V5SurfaceArt
