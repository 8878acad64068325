// Throwaway folders of headless runs that died (killed, crashed) before removing their own: each
// is named "dribo-scratch-<process id>-..." and goes once its process is gone and it is old.
#pragma once

#include <filesystem>

namespace dribo::desktop {

/// The prefix of every throwaway folder's name.
inline constexpr const char* kScratchPrefix = "dribo-scratch-";

/// The folder throwaway folders go in: the system's temporary folder, else the working folder.
std::filesystem::path ScratchBase();

/// Removes the folders in `base` named kScratchPrefix + the id of a process that no longer runs
/// and untouched for ten minutes (system clock); leaves everything else. Failures are ignored:
/// a folder that cannot go now goes at a later start.
void RemoveStaleScratchFolders(const std::filesystem::path& base);

}  // namespace dribo::desktop
