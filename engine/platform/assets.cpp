/*
 * Resolves a relative asset name against the current world's assets folder and returns the file's
 * text, or logs the reason and returns nothing.
 */
#include "engine/platform/assets.h"

#include <filesystem>

#include "engine/core/console.h"
#include "engine/core/world_extension.h"
#include "engine/platform/paths.h"

namespace fs = std::filesystem;

namespace engine {

std::string Assets::PathOf(const std::string& relativePath) {
  return (fs::path(AssetsDirOf(CurrentWorld())) / relativePath).string();
}

std::optional<std::string> Assets::ReadText(const std::string& relativePath) {
  // Built-in assets are named by the game itself; refuse anything that climbs out of the folder.
  fs::path rel(relativePath);
  for (auto& part : rel)
    if (part == "..") {
      Console::Error("Asset path refused: " + relativePath);
      return std::nullopt;
    }
  // Joined in PathOf, an absolute path would replace the assets folder instead of extending it, so
  // it is refused before any path is built.
  if (rel.is_absolute()) {
    Console::Error("Asset path refused: " + relativePath);
    return std::nullopt;
  }
  std::string text;
  std::string problem;
  if (!ReadFile(PathOf(relativePath), text, &problem, kMaxTextBytes)) {
    Console::Error("Asset not read: " + relativePath + " (" + problem + ")");
    return std::nullopt;
  }
  return text;
}

}  // namespace engine
