#include "engine/net/picture_download.h"

#include <png.h>

#include <cctype>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/core/console.h"
#include "engine/core/main_thread_queue.h"

namespace engine::net {

// One thread that decodes in arrival order and posts each result to the main thread.
struct PictureDownload::Worker {
  struct Job {
    std::string bytes;
    std::function<void(bool ok, DownloadedPicture picture, std::string why)> post;  // called on this thread
  };

  Worker() : thread([this] { Run(); }) {}
  ~Worker() {
    {
      std::lock_guard<std::mutex> lock(mu);
      stop = true;
    }
    cv.notify_all();
    thread.join();
  }
  void Add(Job job) {
    {
      std::lock_guard<std::mutex> lock(mu);
      jobs.push_back(std::move(job));
    }
    cv.notify_one();
  }
  void Run() {
    for (;;) {
      Job job;
      {
        std::unique_lock<std::mutex> lock(mu);
        cv.wait(lock, [this] { return stop || !jobs.empty(); });
        if (stop) return;
        job = std::move(jobs.front());
        jobs.pop_front();
      }
      DownloadedPicture picture;
      std::string why;
      const bool ok = DecodePng(job.bytes, picture, why);
      job.post(ok, std::move(picture), std::move(why));
    }
  }

  std::mutex mu;
  std::condition_variable cv;
  std::deque<Job> jobs;
  bool stop = false;
  std::thread thread;  // last: it starts once the rest is made
};

namespace {
HttpClientOptions Options() {
  HttpClientOptions o;
  o.maxReplyBytes = PictureDownload::kMaxBytes;
  return o;
}
}  // namespace

PictureDownload::PictureDownload(World& w) : world_(w), http_(w, Options()) {}

PictureDownload::~PictureDownload() = default;

bool PictureDownload::Acceptable(const std::string& url) {
  if (url.empty() || url.size() > kMaxUrlLength) return false;
  for (char c : url)
    if (std::iscntrl(static_cast<unsigned char>(c)) || c == ' ') return false;
  std::string head;
  for (std::size_t i = 0; i < url.size() && i < 8; ++i) head += static_cast<char>(std::tolower(static_cast<unsigned char>(url[i])));
  return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}

bool PictureDownload::DecodePng(const std::string& bytes, DownloadedPicture& out, std::string& why) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    why = std::string("not a readable PNG: ") + image.message;
    png_image_free(&image);
    return false;
  }
  if (image.width == 0 || image.height == 0 || image.width > static_cast<png_uint_32>(kMaxSide) ||
      image.height > static_cast<png_uint_32>(kMaxSide)) {
    why = "the picture is " + std::to_string(image.width) + " x " + std::to_string(image.height) +
          " pixels (at most " + std::to_string(kMaxSide) + " a side)";
    png_image_free(&image);
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    why = std::string("the PNG could not be decoded: ") + image.message;
    png_image_free(&image);
    return false;
  }
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgba = std::move(pixels);
  return true;
}

void PictureDownload::Fetch(const std::string& url, std::chrono::milliseconds timeout, Done done,
                            const Object* receiver) {
  std::shared_ptr<detail::LifeToken> token = receiver ? receiver->lifeToken() : nullptr;
  const bool hasReceiver = receiver != nullptr;
  // Runs on the main thread; nothing when the receiver died meanwhile.
  auto finish = [this, done = std::move(done), token, hasReceiver](const std::string& sprite) {
    if (hasReceiver && !token->alive()) return;
    if (done) done(sprite);
  };
  if (!Acceptable(url)) {
    // The URL may hold anything; only its length is logged.
    Console::Warning("Picture not downloaded: not an http(s) address (" + std::to_string(url.size()) + " characters)");
    MainThreadOf(world_).Post([finish] { finish(""); });
    return;
  }
  if (auto known = spriteOfUrl_.find(url); known != spriteOfUrl_.end()) {
    MainThreadOf(world_).Post([finish, sprite = known->second] { finish(sprite); });
    return;
  }
  HttpRequest request;
  request.url = url;
  request.timeout = timeout;
  http_.Send(std::move(request), [this, finish, url](const HttpResponse& r) {
    if (!r.ok() || r.status < 200 || r.status > 299) {
      Console::Warning(std::string("Picture download failed: ") + (r.ok() ? "status " + std::to_string(r.status) : r.errorText));
      finish("");
      return;
    }
    if (r.body.size() > kMaxBytes) {
      Console::Warning("Picture download failed: the picture is larger than " + std::to_string(kMaxBytes) + " bytes");
      finish("");
      return;
    }
    if (!worker_) worker_ = std::make_unique<Worker>();
    MainThreadQueue* queue = &MainThreadOf(world_);
    worker_->Add({r.body, [this, queue, finish, url](bool ok, DownloadedPicture picture, std::string why) {
                    auto shared = std::make_shared<DownloadedPicture>(std::move(picture));
                    queue->Post([this, finish, ok, shared, why, url] {
                      if (!ok) {
                        Console::Warning("Picture download failed: " + why);
                        finish("");
                        return;
                      }
                      // Two fetches of one URL in flight together keep the first picture.
                      auto [known, fresh] = spriteOfUrl_.try_emplace(url);
                      if (fresh) {
                        known->second = kSpritePrefix + std::to_string(++next_);
                        pictures_[known->second] = std::move(*shared);
                      }
                      const std::string sprite = known->second;
                      finish(sprite);
                    });
                  }});
  });
}

const DownloadedPicture* PictureDownload::Find(const std::string& sprite) const {
  auto it = pictures_.find(sprite);
  return it == pictures_.end() ? nullptr : &it->second;
}

}  // namespace engine::net
