#pragma once
// The persona family's display face, Bricolage Grotesque, compiled into the program's resources (converted at
// build time from the npm font package's WOFF2 files). The five faces register as one family told apart by weight,
// so a face named by Lumeno::bricolagePostScript is that family at the face's weight.

#include <QFont>
#include <QString>

namespace LumenoFonts {
// Registers the five faces; false when one could not be loaded (the default font then stands in). Needs a
// QGuiApplication. Idempotent.
bool installFaces();
// The family the faces registered under; empty before installFaces() or when none loaded.
QString family();
// The face named `postScriptName` at `pixels` logical pixels; the default font at that size when the faces are
// missing.
QFont font(const QString& postScriptName, double pixels);
}  // namespace LumenoFonts
