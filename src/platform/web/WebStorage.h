#pragma once
#include <string>

// The player's progress in the browser: the persistent data folder is an IndexedDB file system
// (mounted and loaded by the page before the game starts), copied back to IndexedDB whenever a
// file in it changed, so a reload or a closed tab keeps the last flush.
namespace WebStorage {

// Where the page mounted the data folder.
std::string DataFolder();
// Copies the data folder to IndexedDB when a file in it changed since the last look (which is
// every eighth call, or this one when forced).
void SyncIfChanged(bool force = false);
// Copies the data folder to IndexedDB now, changed or not (the page is about to be hidden).
void SyncNow();

}  // namespace WebStorage
