#pragma once
// Whether the application may read the user's protected folders. This system puts no gate in front of a user's
// own files, so the answer is always yes; a folder that really cannot be read reports itself where it is read.

bool fullDiskAccessGranted();
