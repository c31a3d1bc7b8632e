#pragma once
// Keeping a window out of screenshots, recordings and screen sharing. Neither X11 nor the desktop portals let a
// window refuse to be captured: any client may read the screen. The facility is therefore not available here, and
// a setting that asks for it must say so rather than pretend.

namespace CaptureExclusion {

inline constexpr bool kDisponible = false;

}  // namespace CaptureExclusion
