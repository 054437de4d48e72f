#pragma once

// The home screen's "Save progress to a file" and "Load progress from a file" in the browser:
// the same file the desktop's --export-progress writes, downloaded, and a picked file checked
// and imported as --import-progress does (refused whole when damaged or foreign; the progress
// it replaces stays in browser storage as a dated backup).
namespace WebProgressFiles {

// Offers the two buttons (ProgressFileButtons) with the browser's download and file picker.
void Offer();

}  // namespace WebProgressFiles
