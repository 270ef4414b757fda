#pragma once
// Realtime database: a JSON tree read through references and queries. A value listener hears the
// current content of its range and then every change of it, on the main thread.
//
//   auto root = Get<IRealtimeDatabase>().RootReference();
//   auto id = root.Child("word_list").OrderByKey().StartAt("10").EndAt("59")
//                 .AddValueListener([](const ValueChangedEventArgs& a) { ... }, this);
//
// Keys order like this everywhere (snapshots, ranges, limits): keys that read as 32-bit integers
// first, by value ("18" before "170"), then every other key as text.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/local_answers.h"

namespace engine::services {

bool DatabaseKeyLess(std::string_view a, std::string_view b);

struct DatabaseKeyOrder {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return DatabaseKeyLess(a, b); }
};
// The tree's objects keep their members in key order, so a big node is read in n log n and a
// range is found without sorting (nlohmann's ordered object searches on every insert).
template <class Key, class Value, class /*nlohmann's order, replaced*/, class Allocator>
using DatabaseObject = std::map<Key, Value, DatabaseKeyOrder, Allocator>;
using DatabaseJson = nlohmann::basic_json<DatabaseObject>;

enum class DatabaseErrorCode { Unavailable, InvalidPath, PermissionDenied };

struct DatabaseError {
  DatabaseErrorCode code = DatabaseErrorCode::Unavailable;
  std::string message;
};

class DataSnapshot {
 public:
  DataSnapshot() = default;
  DataSnapshot(std::string key, DatabaseJson value) : key_(std::move(key)), value_(std::move(value)) {}

  const std::string& key() const { return key_; }
  bool exists() const { return !value_.is_null(); }
  const DatabaseJson& value() const { return value_; }
  // Children in key order (array items are keyed by their index).
  std::vector<DataSnapshot> children() const;
  std::size_t childrenCount() const;
  bool hasChildren() const { return childrenCount() != 0; }
  // A descendant by relative path ("a/b"); empty when absent.
  DataSnapshot Child(std::string_view path) const;
  // The value as JSON text; empty when there is no value.
  std::string GetRawJsonValue() const;

 private:
  std::string key_;
  DatabaseJson value_;
};

struct ValueChangedEventArgs {
  DataSnapshot snapshot;
  std::optional<DatabaseError> error;  // set: the listener is cancelled and hears nothing more
};

using ValueListener = std::function<void(const ValueChangedEventArgs&)>;
using ListenerId = std::uint64_t;

struct QueryParams {
  std::string path;  // segments joined by "/", "" for the root
  bool orderByKey = false;
  std::optional<std::string> startAt;  // inclusive, in key order
  std::optional<std::string> endAt;    // inclusive, in key order
  int limitToFirst = 0;                // 0: no limit
  bool operator==(const QueryParams&) const = default;
  // "word_list orderByKey startAt=10 endAt=59 limitToFirst=50", for journals and logs.
  std::string Describe() const;
};

class IRealtimeDatabase;

class Query {
 public:
  Query() = default;
  Query OrderByKey() const;
  Query StartAt(std::string key) const;
  Query EndAt(std::string key) const;
  Query LimitToFirst(int n) const;
  // Returns 0 (logged) on a query that belongs to no database.
  ListenerId AddValueListener(ValueListener listener, const Object* owner = nullptr) const;
  void RemoveValueListener(ListenerId id) const;
  const QueryParams& params() const { return params_; }

 protected:
  // Checked: a query kept after its database was replaced or its world ended does nothing (logged).
  ServiceRef<IRealtimeDatabase> db_;
  QueryParams params_;
};

// Queries and references are plain values, safe to keep after their database is gone.
class DatabaseReference : public Query {
 public:
  DatabaseReference() = default;
  // A path below this one ("a/b"); empty segments are ignored.
  DatabaseReference Child(std::string_view path) const;
  // The last segment; empty for the root.
  std::string key() const;
  const std::string& path() const { return params_.path; }

 private:
  friend class IRealtimeDatabase;
  DatabaseReference(ServiceRef<IRealtimeDatabase> db, std::string path);
};

class IRealtimeDatabase : public Service {
 public:
  static std::unique_ptr<IRealtimeDatabase> CreateDefault(World& w);
  DatabaseReference RootReference() { return DatabaseReference(ServiceRef<IRealtimeDatabase>(this, lifetime()), ""); }
  virtual ListenerId AddValueListener(const QueryParams& query, ValueListener listener, const Object* owner) = 0;
  virtual void RemoveValueListener(ListenerId id) = 0;
};

// Holds the tree in memory. Content: "database.json" in the data folder when present and readable,
// else the built-in asset (a file larger than kMaxFileBytes counts as damaged). Listeners hear on the next frame. Fault plan "database": fail answers
// every listener with an error, late answers after the plan's delay, never does not answer.
class LocalRealtimeDatabase : public IRealtimeDatabase {
 public:
  static constexpr const char* kServiceName = "database";
  static constexpr const char* kDataFile = "database.json";
  static constexpr const char* kBuiltInAsset = "Database/endless_words.json";
  static constexpr std::size_t kMaxFileBytes = 16u << 20;

  explicit LocalRealtimeDatabase(World& w);

  ListenerId AddValueListener(const QueryParams& query, ValueListener listener, const Object* owner) override;
  void RemoveValueListener(ListenerId id) override;

  // Replaces the value at `path` (null removes it); listeners whose range changed hear of it.
  void SetValue(std::string_view path, DatabaseJson value);
  // The same from JSON text; false (logged) when the text is not JSON.
  bool SetRawJsonValue(std::string_view path, std::string_view text);
  const DatabaseJson& data() const { return data_; }
  // Where the content came from: a file path, or empty when nothing could be read.
  const std::string& source() const { return source_; }

  struct Call {
    enum class Kind { Listen, Unlisten } kind;
    QueryParams query;
    ListenerId id;
  };
  // The newest kJournalLength calls.
  const std::vector<Call>& journal() const { return journal_; }
  std::size_t listenerCount();
  void SetPlan(FaultPlan plan) { plan_ = std::move(plan); }

 private:
  struct Listener {
    ListenerId id;
    QueryParams query;
    ValueListener fn;
    bool owned;
    std::shared_ptr<detail::LifeToken> owner;
    std::optional<std::string> lastSent;
  };
  void Load(World& w);
  bool LoadFile(const std::string& path, bool damagedIsError);
  void Schedule(ListenerId id);
  void Deliver(ListenerId id);
  Listener* Find(ListenerId id);
  void Prune();
  DataSnapshot Evaluate(const QueryParams& q) const;

  LocalAnswers later_;
  FaultPlan plan_;
  DatabaseJson data_ = DatabaseJson::object();
  std::string source_;
  std::vector<Listener> listeners_;
  std::vector<Call> journal_;
  ListenerId nextId_ = 0;
};

}  // namespace engine::services
