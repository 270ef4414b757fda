#pragma once
// The shop catalogue as it comes in JSON (built-in asset or the remote "shopdata"): every key is a
// field name, an absent key or list keeps the default below, unknown keys are ignored.
// Store product ids are routed by their text: one containing "noads" is the no-ads offer, one
// containing "coin" a coin pack ("purchase_coins"), anything else a bundle ("bundles").
#include <cstdint>
#include <string>
#include <vector>

// A power-up granted by a bundle; `name` is a power-up key ("hintPower", "bullPower").
struct GamePower {
  std::string name;
  std::int32_t count = 0;

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("name", self.name);
    io.Field("count", self.count);
  }
  friend bool operator==(const GamePower&, const GamePower&) = default;
};

struct ShopBundle {
  std::string name;
  std::string sku;
  std::string price;     // carried; store items take their price elsewhere
  std::int32_t coins = 0;
  std::string end_time;  // carried; nothing reads it
  std::string image_name;
  std::vector<GamePower> powers;

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("name", self.name);
    io.Field("sku", self.sku);
    io.Field("price", self.price);
    io.Field("coins", self.coins);
    io.Field("end_time", self.end_time);
    io.Field("image_name", self.image_name);
    io.Field("powers", self.powers);
  }
  friend bool operator==(const ShopBundle&, const ShopBundle&) = default;
};

// A coin pack; the names "No Ads" and "Free Coins" (sku "rewardedvideo", paid by a rewarded ad)
// mark the two special offers.
struct CoinDetails {
  std::string name;
  bool bestbuy = false;
  std::string sku;
  std::string price;  // carried; store items take their price elsewhere
  std::int32_t count = 0;  // coins granted; for "No Ads" the number on its badge when above 0
  std::string image_name;
  std::int32_t cooldown_timer = 0;  // carried; nothing reads it

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("name", self.name);
    io.Field("bestbuy", self.bestbuy);
    io.Field("sku", self.sku);
    io.Field("price", self.price);
    io.Field("count", self.count);
    io.Field("image_name", self.image_name);
    io.Field("cooldown_timer", self.cooldown_timer);
  }
  friend bool operator==(const CoinDetails&, const CoinDetails&) = default;
};

// A power-up sold for coins; `powername` is its key, `price` the coins for one.
struct PowerUpDetails {
  std::string powername;
  std::string image_name;  // carried; the icon comes from the power-up itself
  std::int32_t price = 0;
  std::int32_t count = 0;
  std::string coin_image;  // carried; nothing reads it

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("powername", self.powername);
    io.Field("image_name", self.image_name);
    io.Field("price", self.price);
    io.Field("count", self.count);
    io.Field("coin_image", self.coin_image);
  }
  friend bool operator==(const PowerUpDetails&, const PowerUpDetails&) = default;
};

// A record of the catalogue format without fields; nothing reads it.
struct ShopDetails {
  template <class Io, class Self>
  static void Fields(Io&, Self&) {}
};

// What a store product id sells, by its text: "noads" first, then "coin", else a bundle.
enum class ShopProductKind { NoAds, Coins, Bundle };
ShopProductKind KindOfProduct(const std::string& productId);
// Its analytics "type": "noads", "coin", "bundles".
const char* ProductTypeName(ShopProductKind kind);

// A catalogue "image_name" is the name of a picture of the game, never a path: empty, absolute,
// "..", a backslash or anything outside letters, digits, '_', '-', '.', ' ' and '/' between
// names gives false (the caller logs it and keeps its default picture).
bool IsPictureName(const std::string& name);

struct ShopData {
  std::vector<ShopBundle> bundles;
  std::vector<CoinDetails> purchase_coins;
  std::vector<PowerUpDetails> purchase_power;

  // The first bundle whose sku is exactly the product id, or null.
  const ShopBundle* GetBundleDetailsForProductID(const std::string& productId) const;
  // The first "purchase_coins" entry whose sku is exactly the product id, or null.
  const CoinDetails* GetCoinDetailsForProductID(const std::string& productId) const;

  template <class Io, class Self>
  static void Fields(Io& io, Self& self) {
    io.Field("bundles", self.bundles);
    io.Field("purchase_coins", self.purchase_coins);
    io.Field("purchase_power", self.purchase_power);
  }
  friend bool operator==(const ShopData&, const ShopData&) = default;
};
