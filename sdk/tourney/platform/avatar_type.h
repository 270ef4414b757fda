#pragma once
// AvatarType: the avatar groups of the player's profile. Their names are the group texts the
// tournament service knows.
#include <cstdint>
#include <optional>
#include <string_view>

enum class AvatarType : std::int32_t { robot = 0, human = 1 };

inline const char* AvatarTypeName(AvatarType t) { return t == AvatarType::human ? "human" : "robot"; }

// The group of an exact (case-sensitive) name; none for any other text.
inline std::optional<AvatarType> ParseAvatarType(std::string_view name) {
  if (name == "robot") return AvatarType::robot;
  if (name == "human") return AvatarType::human;
  return std::nullopt;
}
