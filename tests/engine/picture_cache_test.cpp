// The picture cache over the loopback server: bounded by bytes, least recently used first, and a
// holder's pictures let go when it releases them.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/net/picture_download.h"
#include "tests/support/loopback_server.h"
#include "tests/support/tiny_png.h"
#include "tests/support/world_fixture.h"

using namespace std::chrono_literals;
using engine::net::PictureDownload;
using testsupport::Reply;

namespace {

class PictureCacheTest : public testsupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Reply big = Reply::Json(200, testsupport::SquarePng(PictureDownload::kMaxSide));
    big.contentType = "image/png";
    server.On("GET", "/big.png", big);
    Reply small = Reply::Json(200, testsupport::TinyPng());
    small.contentType = "image/png";
    server.On("GET", "/small.png", small);
    server.On("GET", "/slow.png", Reply::Late(300ms, small));
  }
  PictureDownload& pictures() { return engine::ExtensionOf<PictureDownload>(*world); }
  // The sprite handed over ("" for a failure); none when nothing came within 5 s.
  std::optional<std::string> Fetch(const std::string& url, const engine::Object* receiver = nullptr) {
    std::optional<std::string> got;
    pictures().Fetch(url, 5s, [&](const std::string& sprite) { got = sprite; }, receiver);
    StepUntilAnswered([&] { return got.has_value(); });
    return got;
  }
  testsupport::LoopbackServer server;
};

// Sixty large avatars in a row keep the pictures within the cache's bytes; the least recently
// used go first, and a picture fetched again counts as used.
TEST_F(PictureCacheTest, LargePicturesStayWithinTheCacheLeastRecentlyUsedFirst) {
  const std::size_t side = PictureDownload::kMaxSide;
  auto url = [&](int k) { return server.Url("/big.png?" + std::to_string(10 + k)); };
  const std::size_t each = side * side * 4 + url(0).size();
  const std::size_t fits = PictureDownload::kCacheBytes / each;
  ASSERT_GE(fits, 3u);
  std::vector<std::string> sprites;
  auto fetchNew = [&](int k) {
    const auto sprite = Fetch(url(k));
    ASSERT_TRUE(sprite && !sprite->empty()) << k;
    sprites.push_back(*sprite);
    EXPECT_LE(pictures().bytesKept(), PictureDownload::kCacheBytes) << k;
  };
  for (int k = 0; k < static_cast<int>(fits); ++k) fetchNew(k);
  EXPECT_EQ(pictures().bytesKept(), fits * each);
  const std::size_t asked = server.count();
  EXPECT_EQ(Fetch(url(0)), sprites[0]);  // kept: not downloaded again, and now the latest used
  EXPECT_EQ(server.count(), asked);
  fetchNew(static_cast<int>(fits));
  EXPECT_NE(pictures().Find(sprites[0]), nullptr);
  EXPECT_EQ(pictures().Find(sprites[1]), nullptr);

  for (int k = static_cast<int>(fits) + 1; k < 60; ++k) fetchNew(k);
  EXPECT_EQ(pictures().bytesKept(), fits * each);
  for (std::size_t k = 1; k < sprites.size(); ++k)
    EXPECT_EQ(pictures().Find(sprites[k]) != nullptr, k + fits >= sprites.size()) << k;
  // A freed picture's address is downloaded anew, under a new name.
  const auto again = Fetch(url(1));
  ASSERT_TRUE(again && !again->empty());
  EXPECT_NE(*again, sprites[1]);
  EXPECT_NE(pictures().Find(*again), nullptr);
}

TEST_F(PictureCacheTest, ReleasingAHolderFreesWhatNoOtherHolderKeeps) {
  engine::GameObject* screen = engine::NewGameObject("Screen");
  engine::GameObject* widget = engine::NewGameObject("Widget");
  const std::string shared = *Fetch(server.Url("/small.png?shared"), screen);
  EXPECT_EQ(Fetch(server.Url("/small.png?shared"), widget), shared);
  const std::string own = *Fetch(server.Url("/small.png?own"), screen);
  const std::string loose = *Fetch(server.Url("/small.png?loose"));
  ASSERT_FALSE(shared.empty() || own.empty() || loose.empty());

  pictures().Release(screen);
  EXPECT_NE(pictures().Find(shared), nullptr);  // the widget still holds it
  EXPECT_EQ(pictures().Find(own), nullptr);
  pictures().Release(widget, shared);
  EXPECT_EQ(pictures().Find(shared), nullptr);
  EXPECT_NE(pictures().Find(loose), nullptr);  // fetched without a holder: kept until room is made
  EXPECT_EQ(pictures().bytesKept(), 16 + server.Url("/small.png?loose").size());

  // A download still under way when its holder lets go is dropped, and its picture not kept.
  int calls = 0;
  pictures().Fetch(server.Url("/slow.png"), 5s, [&](const std::string&) { ++calls; }, widget);
  ASSERT_TRUE(server.WaitForRequests(4));
  pictures().Release(widget);
  StepUntilAnswered([] { return false; }, 0.6f);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(pictures().bytesKept(), 16 + server.Url("/small.png?loose").size());
}

}  // namespace
