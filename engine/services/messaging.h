#pragma once
// Push messaging: the registration token arrives through an event.
//   Get<IMessaging>().AddTokenReceived([](const std::string& token) { ... }, this);
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/services/local_answers.h"

namespace engine::services {

class IMessaging : public Service {
 public:
  using TokenHandler = std::function<void(const std::string& token)>;
  static std::unique_ptr<IMessaging> CreateDefault(World& w);
  // Subscribes to the token-received event. A token that is already known reaches a new handler on
  // a later frame; later tokens reach every handler. Dropped when `owner` is destroyed.
  virtual std::uint64_t AddTokenReceived(TokenHandler handler, const Object* owner = nullptr) = 0;
  virtual void RemoveTokenReceived(std::uint64_t id) = 0;
};

// Registers on the frame after it is made and hands out kLocalToken. Fault plan "messaging": fail
// logs a warning and never hands out a token, late registers after the plan's delay, never does not.
class LocalMessaging : public IMessaging {
 public:
  static constexpr const char* kServiceName = "messaging";
  static constexpr const char* kLocalToken = "local-messaging-token";
  explicit LocalMessaging(World& w);

  std::uint64_t AddTokenReceived(TokenHandler handler, const Object* owner = nullptr) override;
  void RemoveTokenReceived(std::uint64_t id) override;

  // A new token, as when the platform rotates it (tests). Delivered to every handler at once.
  void DeliverToken(const std::string& token);
  const std::string& token() const { return token_; }

 private:
  LocalAnswers later_;
  Event<const std::string&> tokenReceived_;
  // Handlers added once the token was known, until their own delayed delivery.
  std::vector<EventToken> awaitingToken_;
  std::string token_;
};

}  // namespace engine::services
