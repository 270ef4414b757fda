/*
 * Keeps each analytics call in a capped in-memory list and also as one JSON line at the end of a
 * file. LogEvent and SetUserProperty build the line and pass it to Append, which opens the file on
 * first use. A file failure costs one warning, while the lists go on filling.
 */
#include "engine/services/analytics.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/console.h"
#include "engine/core/journal.h"
#include "engine/platform/paths.h"

namespace fs = std::filesystem;

namespace engine::services {

std::unique_ptr<IAnalytics> IAnalytics::CreateDefault(World& w) {
  return std::make_unique<LocalAnalytics>((fs::path(DataDirOf(w)) / LocalAnalytics::kJournalName).string());
}

LocalAnalytics::LocalAnalytics(std::string journalPath) : path_(std::move(journalPath)) {}

void LocalAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  AppendToJournal(events_, LoggedEvent{name, parameters});
  nlohmann::ordered_json params = nlohmann::ordered_json::array();
  for (auto& p : parameters) {
    nlohmann::ordered_json value;
    // Visiting the variant keeps the JSON type: an int64 3 is written as 3, the string "3" as "3".
    std::visit([&](const auto& v) { value = v; }, p.value);
    params.push_back({{"name", p.name}, {"value", value}});
  }
  nlohmann::ordered_json line = {{"event", name}, {"parameters", params}};
  // Indent -1 keeps the record on one line, and replace swaps invalid UTF-8 for a substitute
  // character where the default handler would throw.
  Append(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void LocalAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
  AppendToJournal(userProperties_, UserProperty{name, value});
  nlohmann::ordered_json line = {{"user_property", name}, {"value", value}};
  Append(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

std::vector<LocalAnalytics::LoggedEvent> LocalAnalytics::EventsNamed(const std::string& name) const {
  std::vector<LoggedEvent> out;
  for (auto& e : events_)
    if (e.name == name) out.push_back(e);
  return out;
}

void LocalAnalytics::Append(const std::string& line) {
  if (!opened_) {
    // Set before the attempt, so a failed open is not retried; a directory error in ec shows up
    // only through the failed open.
    opened_ = true;
    std::error_code ec;
    fs::path p(path_);
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    journal_.open(path_, std::ios::app | std::ios::binary);
  }
  if (journal_) {
    journal_ << line << '\n';
    journal_.flush();  // readers (tests, a crash) see every line at once
  }
  if (!journal_ && !warned_) {
    // Once per run: the game goes on without its journal.
    warned_ = true;
    Console::Warning("Analytics: cannot append to " + path_ + "; events are kept in memory only");
  }
}

}  // namespace engine::services
