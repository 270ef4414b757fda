#pragma once
// A component that writes every lifecycle step it receives into a shared journal.
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace testsupport {

struct Journal {
  std::vector<std::string> lines;
  void Add(const std::string& s) { lines.push_back(s); }
  std::vector<std::string> Take() {
    auto out = std::move(lines);
    lines.clear();
    return out;
  }
};

class Probe : public engine::Component {
 public:
  Probe() = default;
  Probe(Journal* j, std::string t, bool updates = true) : journal(j), tag(std::move(t)), logUpdates(updates) {}
  Journal* journal = nullptr;
  std::string tag = "P";
  bool logUpdates = true;

  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void Update() override {
    if (logUpdates) Log("Update");
  }
  void LateUpdate() override {
    if (logUpdates) Log("LateUpdate");
  }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
  void OnApplicationQuit() override { Log("Quit"); }
  void OnApplicationPause(bool p) override { Log(p ? "Pause" : "Resume"); }

 protected:
  void Log(const std::string& step) {
    if (journal) journal->Add(tag + ":" + step);
  }
};

}  // namespace testsupport
