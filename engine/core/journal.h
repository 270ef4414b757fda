#pragma once
// The journals that local services and stand-ins keep for tests hold only their newest entries,
// so a run of any length (an idle home screen refreshing its banner for days) keeps its memory flat.
//
//   AppendToJournal(journal_, Call{...});  // the oldest goes once there are kJournalLength
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

inline constexpr std::size_t kJournalLength = 1000;

// Appends `entry` and drops the oldest beyond `keep`; returns how many were dropped (0 or 1).
template <class T, class E>
std::size_t AppendToJournal(std::vector<T>& journal, E&& entry, std::size_t keep = kJournalLength) {
  journal.push_back(std::forward<E>(entry));
  if (journal.size() <= keep) return 0;
  journal.erase(journal.begin());
  return 1;
}

}  // namespace engine
