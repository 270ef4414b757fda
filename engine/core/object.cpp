/*
 * Numbers objects from 1, across threads, and clears each one's life token on destruction.
 */
#include "engine/core/object.h"

#include <atomic>

namespace engine {

static std::atomic<std::uint64_t> g_nextId{0};

Object::Object() : id_(++g_nextId), token_(std::make_shared<detail::LifeToken>()) { token_->object = this; }

Object::~Object() { token_->object = nullptr; }

}  // namespace engine
