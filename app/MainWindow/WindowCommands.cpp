/*
 * Supplies the quit command's title, taken from ProductCommands, and its fixed key sequence.
 */
#include "WindowCommands.h"

#include "Design/ProductCommands.h"

using namespace Qt::StringLiterals;

QString WindowCommands::quitTitle() { return ProductCommands::quitTitle(); }

QString WindowCommands::quitShortcut() { return u"Ctrl+Q"_s; }

#include "moc_WindowCommands.cpp"
