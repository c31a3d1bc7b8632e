#pragma once
// The program's own fonts, compiled into its resources so that every machine draws the same text.

#include <QString>

namespace OrvanelFonts {
inline constexpr const char* kTextFamily = "Lato";
inline constexpr const char* kSymbolFamily = "Material Icons";
// Registers the bundled faces and makes the text family the application's default. Returns false when a face
// could not be loaded (the program still runs, with the system's fonts). Needs a QGuiApplication.
bool install();
}  // namespace OrvanelFonts
