#include "menus/shop/shop_data.h"

const ShopBundle* ShopData::GetBundleDetailsForProductID(const std::string& productId) const {
  for (const auto& bundle : bundles)
    if (bundle.sku == productId) return &bundle;
  return nullptr;
}
