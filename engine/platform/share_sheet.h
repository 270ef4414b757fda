#pragma once
// ShareSheet: the stand-in for a phone's share sheet. A share is kept in a journal (the newest
// kJournalLength); on a desktop
// session the text (and link) goes to the clipboard through wl-copy or xclip when one is
// installed, otherwise, and always in tests, it is only logged. The result callback runs at the
// next frame with "Copied" (app "clipboard") or "Logged" (app "log").
#include <functional>
#include <string>
#include <vector>

#include "engine/core/world_extension.h"

namespace engine {

class ShareSheet : public WorldExtension {
 public:
  struct Entry {
    std::string subject;
    std::string text;
    std::string url;
  };
  using Result = std::function<void(const std::string& result, const std::string& app)>;

  explicit ShareSheet(World& w);
  void Share(const std::string& subject, const std::string& text, const std::string& url, Result done = {});
  const std::vector<Entry>& journal() const { return journal_; }
  // Copying needs a desktop session and no WORDRACE_NO_LINKS in the environment.
  bool copies() const { return copy_; }
  void SetCopy(bool on) { copy_ = on; }

 private:
  World& world_;
  std::vector<Entry> journal_;
  bool copy_ = false;
};

}  // namespace engine
