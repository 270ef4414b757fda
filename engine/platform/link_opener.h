#pragma once
// Opens links (store page, mail, web page) with the desktop's opener when there is one; otherwise,
// and always in tests, it only logs. Every request is kept in a journal (the newest
// kJournalLength). Log lines name only a
// link's scheme and host: the rest may hold private values (the support mail holds the device id).
#include <string>
#include <vector>

#include "engine/core/world_extension.h"

namespace engine {

// A desktop session: DISPLAY or WAYLAND_DISPLAY is set and not empty.
bool HasDesktop();

class LinkOpener : public WorldExtension {
 public:
  explicit LinkOpener(World& w);
  // Returns whether the desktop's opener was started.
  bool Open(const std::string& url);
  const std::vector<std::string>& journal() const { return journal_; }
  // Launching needs a desktop session and no WORDRACE_NO_LINKS in the environment.
  bool launches() const { return launch_; }
  void SetLaunch(bool on) { launch_ = on; }

 private:
  std::vector<std::string> journal_;
  bool launch_ = false;
};

}  // namespace engine
