#include "menus/shop/shop_data.h"

#include <algorithm>
#include <cctype>

ShopProductKind KindOfProduct(const std::string& productId) {
  if (productId.find("noads") != std::string::npos) return ShopProductKind::NoAds;
  if (productId.find("coin") != std::string::npos) return ShopProductKind::Coins;
  return ShopProductKind::Bundle;
}

const char* ProductTypeName(ShopProductKind kind) {
  switch (kind) {
    case ShopProductKind::NoAds: return "noads";
    case ShopProductKind::Coins: return "coin";
    case ShopProductKind::Bundle: break;
  }
  return "bundles";
}

bool IsPictureName(const std::string& name) {
  constexpr std::size_t kLongest = 200;
  if (name.empty() || name.size() > kLongest || name.front() == '/' || name.back() == '/') return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    const std::string part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part)
      if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == ' ')) return false;
    start = end + 1;
  }
  return name.find("..") == std::string::npos;
}

const ShopBundle* ShopData::GetBundleDetailsForProductID(const std::string& productId) const {
  for (const auto& bundle : bundles)
    if (bundle.sku == productId) return &bundle;
  return nullptr;
}

const CoinDetails* ShopData::GetCoinDetailsForProductID(const std::string& productId) const {
  for (const auto& coins : purchase_coins)
    if (coins.sku == productId) return &coins;
  return nullptr;
}
