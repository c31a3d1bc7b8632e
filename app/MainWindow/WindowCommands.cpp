#include "WindowCommands.h"

using namespace Qt::StringLiterals;

QString WindowCommands::quitTitle() { return u"Quitter Orvanel"_s; }

QString WindowCommands::quitShortcut() { return u"Ctrl+Q"_s; }

#include "moc_WindowCommands.cpp"
