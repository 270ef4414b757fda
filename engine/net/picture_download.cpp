/*
 * Turns picture URLs into decoded RGBA pixels cached under sprite names. Fetch answers from the
 * cache or starts a transfer; a finished reply goes to the worker thread for decoding, and the
 * result is posted back to the main thread, where it is kept, held for the receiver and delivered.
 * The cache and the table of pending fetches have no lock, because only main-thread code touches
 * them; the worker shares just its job queue. Every asynchronous step looks its fetch up again by
 * id, so erasing the pending entry is enough to drop a fetch at any stage.
 */
#include "engine/net/picture_download.h"

#include <png.h>

#include <algorithm>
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
  // The flag is set under the mutex so the thread cannot miss it between testing the condition and
  // going to sleep. The join waits for a decode in progress; jobs still queued are discarded.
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
  // A job is moved out under the lock but decoded without it, so Add never waits for a decode.
  // `stop` is tested before the queue is used, which is why leftover jobs are not run at shutdown.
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
// Lowers the reply cap from the client's 8 MiB default to 2 MiB. The client-wide limit stays at 20
// seconds, so a longer timeout given to Fetch has no effect.
HttpClientOptions Options() {
  HttpClientOptions o;
  o.maxReplyBytes = PictureDownload::kMaxBytes;
  return o;
}
}  // namespace

PictureDownload::PictureDownload(World& w) : world_(w), http_(w, Options()) {}

// Defined here because deleting worker_ needs the complete Worker type.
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
  // Reads only the header, so the dimensions can be checked before any pixel memory is allocated.
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    why = std::string("not a readable PNG: ") + image.message;
    png_image_free(&image);
    return false;
  }
  // This limit bounds the buffer below at 1024 * 1024 * 4 bytes = 4 MiB, however small the
  // compressed file is.
  if (image.width == 0 || image.height == 0 || image.width > static_cast<png_uint_32>(kMaxSide) ||
      image.height > static_cast<png_uint_32>(kMaxSide)) {
    why = "the picture is " + std::to_string(image.width) + " x " + std::to_string(image.height) +
          " pixels (at most " + std::to_string(kMaxSide) + " a side)";
    png_image_free(&image);
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means tightly packed rows from the top. On success libpng has released its
  // own state by the time this returns, so that path needs no png_image_free.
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
  if (!Acceptable(url)) {
    // The URL may hold anything; only its length is logged.
    Console::Warning("Picture not downloaded: not an http(s) address (" + std::to_string(url.size()) + " characters)");
    Token token = receiver ? receiver->lifeToken() : nullptr;
    // Posted rather than called directly, so `done` never runs inside Fetch, even for a refused
    // URL.
    MainThreadOf(world_).Post([done = std::move(done), token] {
      if (done && (!token || token->alive())) done("");
    });
    return;
  }
  const int id = ++nextFetch_;
  Pending& pending = pending_[id];
  pending.done = std::move(done);
  if (receiver) pending.receiver = receiver->lifeToken();
  if (auto known = spriteOfUrl_.find(url); known != spriteOfUrl_.end()) {
    Entry& entry = pictures_.at(known->second);
    // Splicing moves the list node itself, so entry.use stays valid.
    uses_.splice(uses_.end(), uses_, entry.use);
    // Held now rather than at delivery, so another holder's release before the next frame does not
    // free the picture.
    Hold(entry, pending.receiver);
    MainThreadOf(world_).Post([this, id, sprite = known->second] { Deliver(id, sprite); });
    return;
  }
  Download(id, url, timeout);
}

void PictureDownload::Download(int id, const std::string& url, std::chrono::milliseconds timeout) {
  HttpRequest request;
  request.url = url;
  request.timeout = timeout;
  // The callback runs at a later frame, so the request id is stored before the callback zeroes it.
  // It captures the fetch id, not a reference to the entry, since Release may erase that entry
  // first.
  pending_[id].request = http_.Send(std::move(request), [this, id, url](const HttpResponse& r) {
    auto it = pending_.find(id);
    if (it == pending_.end()) return;  // released meanwhile
    it->second.request = 0;
    // ok() speaks only for the transfer: a 404 reply passes it, hence the separate status check.
    if (!r.ok() || r.status < 200 || r.status > 299) {
      Console::Warning(std::string("Picture download failed: ") + (r.ok() ? "status " + std::to_string(r.status) : r.errorText));
      Deliver(id, "");
      return;
    }
    if (r.body.size() > kMaxBytes) {
      Console::Warning("Picture download failed: the picture is larger than " + std::to_string(kMaxBytes) + " bytes");
      Deliver(id, "");
      return;
    }
    if (!worker_) worker_ = std::make_unique<Worker>();
    // Looked up on the main thread, so the worker thread uses only the queue and never world_.
    MainThreadQueue* queue = &MainThreadOf(world_);
    worker_->Add({r.body, [this, queue, id, url](bool ok, DownloadedPicture picture, std::string why) {
                    // Copies of the posted callable share this one pixel buffer.
                    auto decoded = std::make_shared<DownloadedPicture>(std::move(picture));
                    queue->Post([this, id, ok, decoded, why, url] {
                      auto fetch = pending_.find(id);
                      if (fetch == pending_.end()) return;  // released meanwhile: the picture is not kept
                      if (!ok) {
                        Console::Warning("Picture download failed: " + why);
                        Deliver(id, "");
                        return;
                      }
                      const std::string sprite = Keep(url, std::move(*decoded));
                      // Held before delivery, so a `done` that releases the sprite at once finds a
                      // hold to drop.
                      Hold(pictures_.at(sprite), fetch->second.receiver);
                      Deliver(id, sprite);
                    });
                  }});
  });
}

std::string PictureDownload::Keep(const std::string& url, DownloadedPicture picture) {
  // Two fetches of one URL in flight together keep the first picture.
  if (auto known = spriteOfUrl_.find(url); known != spriteOfUrl_.end()) {
    Entry& entry = pictures_.at(known->second);
    uses_.splice(uses_.end(), uses_, entry.use);
    return known->second;
  }
  // A 512 x 512 picture with a 100-byte URL counts 1,048,576 + 100 = 1,048,676 bytes. One entry is
  // far smaller than the whole cache, so freeing old ones always makes enough room.
  const std::size_t bytes = picture.rgba.size() + url.size();
  while (!uses_.empty() && bytes_ + bytes > kCacheBytes) Free(uses_.front());
  // The number only goes up, so the name of a freed picture never comes to mean another one.
  const std::string sprite = kSpritePrefix + std::to_string(++next_);
  Entry& entry = pictures_[sprite];
  entry.url = url;
  entry.picture = std::move(picture);
  entry.bytes = bytes;
  entry.use = uses_.insert(uses_.end(), sprite);
  bytes_ += bytes;
  spriteOfUrl_[url] = sprite;
  return sprite;
}

// Holds are not counted: a receiver that fetched the same picture twice is listed once, and a
// single LetGo ends its hold. Dead holders are swept out here.
void PictureDownload::Hold(Entry& entry, const Token& holder) {
  if (!holder || !holder->alive()) return;
  std::erase_if(entry.holders, [](const Token& t) { return !t->alive(); });
  if (std::find(entry.holders.begin(), entry.holders.end(), holder) == entry.holders.end()) entry.holders.push_back(holder);
}

void PictureDownload::LetGo(const std::string& sprite, const Token& holder) {
  auto it = pictures_.find(sprite);
  if (it == pictures_.end()) return;
  auto& holders = it->second.holders;
  const auto before = holders.size();
  std::erase(holders, holder);
  // Without this return, a release by a stranger would free a picture that has no holders, such as
  // one fetched without a receiver.
  if (holders.size() == before) return;  // not one of its holders
  if (std::none_of(holders.begin(), holders.end(), [](const Token& t) { return t->alive(); })) Free(sprite);
}

// `sprite` may refer to the string inside the uses_ node, as it does when Keep makes room, so it
// must not be read after that node is erased. The pictures_ entry goes last because the other
// steps read from it.
void PictureDownload::Free(const std::string& sprite) {
  auto it = pictures_.find(sprite);
  if (it == pictures_.end()) return;
  bytes_ -= it->second.bytes;
  uses_.erase(it->second.use);
  spriteOfUrl_.erase(it->second.url);
  pictures_.erase(it);
}

void PictureDownload::Release(const Object* holder) {
  if (!holder) return;
  const Token& token = holder->lifeToken();
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->second.receiver != token) {
      ++it;
      continue;
    }
    // The Cancelled completion arrives later, finds no pending entry and does nothing. A request
    // of 0 means the transfer is over and the picture is being decoded or awaits delivery.
    if (it->second.request) http_.Cancel(it->second.request);
    it = pending_.erase(it);
  }
  // Names are collected first because LetGo may erase from pictures_, which would break the loop
  // over it.
  std::vector<std::string> held;
  for (const auto& [sprite, entry] : pictures_)
    if (std::find(entry.holders.begin(), entry.holders.end(), token) != entry.holders.end()) held.push_back(sprite);
  for (const std::string& sprite : held) LetGo(sprite, token);
}

void PictureDownload::Release(const Object* holder, const std::string& sprite) {
  if (holder) LetGo(sprite, holder->lifeToken());
}

void PictureDownload::Deliver(int id, const std::string& sprite) {
  auto it = pending_.find(id);
  if (it == pending_.end()) return;  // released
  // Taken out of the table before `done` runs, so the callback may itself call Fetch or Release.
  Pending pending = std::move(it->second);
  pending_.erase(it);
  if (pending.receiver && !pending.receiver->alive()) return;
  // A kept picture freed before this frame (room made for others) is a failed fetch.
  const std::string handed = sprite.empty() || pictures_.count(sprite) ? sprite : std::string();
  if (pending.done) pending.done(handed);
}

// The pointer lasts until the picture is freed, which keeping a later download may do; look it up
// again rather than storing it.
const DownloadedPicture* PictureDownload::Find(const std::string& sprite) const {
  auto it = pictures_.find(sprite);
  return it == pictures_.end() ? nullptr : &it->second.picture;
}

}  // namespace engine::net
