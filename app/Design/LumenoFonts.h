#pragma once
// The first-generation faces compiled into the program's resources (converted at build time from the npm font
// packages' WOFF2 files): Bricolage Grotesque, Fraunces, Archivo, Spline Sans Mono and Newsreader Italic. Each family's
// faces register as one family told apart by weight, so a face named by its PostScript name is that family at the
// face's weight.

#include <QFont>
#include <QString>

namespace LumenoFonts {
// Registers every face; false when one could not be loaded (the default font then stands in). Needs a
// QGuiApplication. Idempotent.
bool installFaces();
// The family Bricolage Grotesque registered under; empty before installFaces() or when none loaded.
QString family();
// The family the face `postScriptName` ("Archivo-SemiBold") belongs to, as registered; empty when it is not loaded.
QString familyOf(const QString& postScriptName);
// The face named `postScriptName` at `pixels` logical pixels; the default font at that size when the faces are
// missing.
QFont font(const QString& postScriptName, double pixels);
}  // namespace LumenoFonts
