/*
 * Answers yes at once, without looking at any file.
 */
#include "FullDiskAccess.h"

bool fullDiskAccessGranted() { return true; }
