/*
 * Keeps a JSON tree in memory, cuts key ranges out of it and tells listeners when their range
 * changes. Query and reference values only gather a path and limits; they reach the database when
 * a listener is added. Adding a listener or setting a value just schedules a delivery, and the
 * delivery evaluates the query at that moment, compares the result with the text last sent and
 * calls the listener if it differs. Listeners are passed between these steps by id, so one removed
 * in the meantime is simply not found. DatabaseKeyLess gives the order that the tree's maps and
 * the ranges share.
 */
#include "engine/services/realtime_database.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "engine/core/console.h"
#include "engine/core/journal.h"
#include "engine/json/parse.h"
#include "engine/platform/paths.h"

namespace engine::services {

namespace {

std::optional<std::int64_t> IntegerKey(std::string_view k) {
  // Canonical decimal only: "07" and "-0" are text keys.
  std::string_view digits = k.starts_with('-') ? k.substr(1) : k;
  // A lone "-" ends here too. Ten digits are enough for a 32-bit value and can't overflow the
  // 64-bit parse below.
  if (digits.empty() || digits.size() > 10) return std::nullopt;
  if (digits.size() > 1 && digits[0] == '0') return std::nullopt;
  if (k.starts_with('-') && digits == "0") return std::nullopt;
  std::int64_t v = 0;
  auto [end, ec] = std::from_chars(k.data(), k.data() + k.size(), v);
  // from_chars stops at the first character it can't use: "12a" yields 12 with text left over, so
  // it stays a text key.
  if (ec != std::errc() || end != k.data() + k.size()) return std::nullopt;
  // "2147483648" has ten digits and parses, but is one past the largest 32-bit value, so it is a
  // text key.
  if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
  return v;
}

// Splits at "/" and drops empty segments: "/a//b/" gives "a", "b". An empty result means the root.
std::vector<std::string> Segments(std::string_view path) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i <= path.size()) {
    std::size_t j = path.find('/', i);
    if (j == std::string_view::npos) j = path.size();
    if (j > i) out.emplace_back(path.substr(i, j - i));
    i = j + 1;
  }
  return out;
}

// Rebuilds a path from non-empty segments; the empty check keeps a slash from going before the
// first.
std::string Join(const std::vector<std::string>& segs) {
  std::string out;
  for (auto& s : segs) out += (out.empty() ? "" : "/") + s;
  return out;
}

// Characters the database does not allow in a key.
bool ValidPath(std::string_view path) {
  // "/" passes because it separates segments. The cast keeps UTF-8 bytes above 0x7F, negative in a
  // signed char, from counting as control characters.
  for (char c : path)
    if (c == '.' || c == '#' || c == '$' || c == '[' || c == ']' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

// One step down the tree. A list is entered by canonical index only, so "1" finds an item and "01"
// does not; a scalar has no children. The pointer refers into the node and lasts only while the
// tree is unchanged.
const DatabaseJson* ChildOf(const DatabaseJson& node, const std::string& key) {
  if (node.is_object()) {
    auto it = node.find(key);
    return it == node.end() ? nullptr : &*it;
  }
  if (node.is_array()) {
    auto i = IntegerKey(key);
    if (i && *i >= 0 && static_cast<std::size_t>(*i) < node.size()) return &node[static_cast<std::size_t>(*i)];
  }
  return nullptr;
}

// No segments gives the root itself. Null means a segment is missing, which differs from a pointer
// to a stored JSON null.
const DatabaseJson* Navigate(const DatabaseJson& root, const std::vector<std::string>& segs) {
  const DatabaseJson* node = &root;
  for (auto& s : segs) {
    node = ChildOf(*node, s);
    if (!node) return nullptr;
  }
  return node;
}

// Children with their keys, in key order (an object holds them so; a list's indices are in order).
std::vector<std::pair<std::string, const DatabaseJson*>> SortedChildren(const DatabaseJson& node) {
  // The pairs point into the node, so it must outlive them unchanged.
  std::vector<std::pair<std::string, const DatabaseJson*>> out;
  if (node.is_object()) {
    for (auto it = node.begin(); it != node.end(); ++it) out.emplace_back(it.key(), &it.value());
  } else if (node.is_array()) {
    for (std::size_t i = 0; i < node.size(); ++i) out.emplace_back(std::to_string(i), &node[i]);
  }
  return out;
}

// An empty object or array holds no value, as in the service.
DatabaseJson Normalised(const DatabaseJson& v) { return (v.is_object() || v.is_array()) && v.empty() ? DatabaseJson() : v; }

}  // namespace

// Integers compare by value, so "9" comes before "10", and "10" before "2a" because integers
// precede text. Since only canonical spellings count as integers, two different keys never compare
// equal; otherwise "7" and "07" would be one member in the tree's maps.
bool DatabaseKeyLess(std::string_view a, std::string_view b) {
  auto ia = IntegerKey(a);
  auto ib = IntegerKey(b);
  if (ia && ib) return *ia < *ib;
  // At most one of the two is an integer here, and that one comes first.
  if (ia != std::nullopt || ib != std::nullopt) return ia.has_value();
  return a < b;
}

// ---- snapshots

std::vector<DataSnapshot> DataSnapshot::children() const {
  // Each child takes a copy of its subtree, so it can outlive this snapshot.
  std::vector<DataSnapshot> out;
  for (auto& [k, v] : SortedChildren(value_)) out.emplace_back(k, *v);
  return out;
}

// The type test is needed because nlohmann reports a size of 1 for a scalar.
std::size_t DataSnapshot::childrenCount() const { return value_.is_object() || value_.is_array() ? value_.size() : 0; }

DataSnapshot DataSnapshot::Child(std::string_view path) const {
  auto segs = Segments(path);
  const DatabaseJson* v = Navigate(value_, segs);
  // An absent path still gives a snapshot, named by its last segment and holding null, so calls
  // can be chained. An empty path keeps this snapshot's own key.
  return DataSnapshot(segs.empty() ? key_ : segs.back(), v ? Normalised(*v) : DatabaseJson());
}

std::string DataSnapshot::GetRawJsonValue() const { return exists() ? value_.dump() : std::string(); }

// ---- queries

std::string QueryParams::Describe() const {
  std::string out = path.empty() ? "/" : path;
  if (orderByKey) out += " orderByKey";
  if (startAt) out += " startAt=" + *startAt;
  if (endAt) out += " endAt=" + *endAt;
  if (limitToFirst > 0) out += " limitToFirst=" + std::to_string(limitToFirst);
  return out;
}

// Like the other range methods, works on a copy, so one base query can serve many ranges. The flag
// shows in Describe and in comparisons; Evaluate goes by key order with or without it.
Query Query::OrderByKey() const {
  Query q = *this;
  q.params_.orderByKey = true;
  return q;
}
Query Query::StartAt(std::string key) const {
  Query q = *this;
  q.params_.startAt = std::move(key);
  return q;
}
Query Query::EndAt(std::string key) const {
  Query q = *this;
  q.params_.endAt = std::move(key);
  return q;
}
Query Query::LimitToFirst(int n) const {
  Query q = *this;
  // A negative count becomes 0, which means no limit.
  q.params_.limitToFirst = std::max(0, n);
  return q;
}

ListenerId Query::AddValueListener(ValueListener listener, const Object* owner) const {
  IRealtimeDatabase* db = db_.get();
  if (!db) {
    // bound() tells a query whose database is gone from one that never had any; just the message
    // differs.
    Console::Error(db_.bound() ? "Database: a listener was added to a query of a database that is gone (" +
                                     params_.Describe() + "); it is not listening"
                               : std::string("Database: a listener was added to a query of no database"));
    return 0;
  }
  return db->AddValueListener(params_, std::move(listener), owner);
}

void Query::RemoveValueListener(ListenerId id) const {
  if (IRealtimeDatabase* db = db_.get())
    db->RemoveValueListener(id);
  else if (db_.bound())
    Console::Warning("Database: a listener was removed from a database that is gone; it had stopped with it");
}

DatabaseReference::DatabaseReference(ServiceRef<IRealtimeDatabase> db, std::string path) {
  db_ = std::move(db);
  params_.path = std::move(path);
}

DatabaseReference DatabaseReference::Child(std::string_view path) const {
  // Going through segments keeps the stored path free of doubled slashes: "a" with "/b//c" gives
  // "a/b/c".
  auto segs = Segments(params_.path);
  for (auto& s : Segments(path)) segs.push_back(s);
  return DatabaseReference(db_, Join(segs));
}

std::string DatabaseReference::key() const {
  auto segs = Segments(params_.path);
  return segs.empty() ? std::string() : segs.back();
}

// ---- the local database

std::unique_ptr<IRealtimeDatabase> IRealtimeDatabase::CreateDefault(World& w) {
  return std::make_unique<LocalRealtimeDatabase>(w);
}

LocalRealtimeDatabase::LocalRealtimeDatabase(World& w) : later_(w), plan_(ExtensionOf<ServiceHub>(w).PlanFor(kServiceName)) {
  Load(w);
}

void LocalRealtimeDatabase::Load(World& w) {
  namespace fs = std::filesystem;
  std::string own = (fs::path(DataDirOf(w)) / kDataFile).string();
  std::error_code ec;
  // A missing file is a normal case and passes without a log line; a file that is there but fails
  // to load is logged, then the built-in asset is tried.
  if (fs::exists(own, ec) && LoadFile(own, false)) return;
  std::string builtIn = (fs::path(AssetsDirOf(w)) / kBuiltInAsset).string();
  if (!LoadFile(builtIn, true)) data_ = DatabaseJson::object();
}

// Each failure only fills in `problem`. The tree and its source change together on success, so a
// failed attempt leaves nothing behind.
bool LocalRealtimeDatabase::LoadFile(const std::string& path, bool builtIn) {
  std::string text;
  std::string problem;
  if (std::string err; !ReadFile(path, text, &err, kMaxFileBytes)) {
    problem = "cannot be read (" + err + ")";
  } else if (auto j = json::ParseLimited<DatabaseJson>(text, problem); !j) {
    problem = "is damaged (" + problem + ")";
  } else if (!j->is_object()) {
    problem = "is damaged (the top level is not an object)";
  } else {
    data_ = std::move(*j);
    source_ = path;
    return true;
  }
  if (builtIn)
    Console::Error("Database: the built-in content " + path + " " + problem + "; the database is empty");
  else
    Console::Warning("Database: " + path + " " + problem + "; using the built-in content");
  return false;
}

ListenerId LocalRealtimeDatabase::AddValueListener(const QueryParams& query, ValueListener listener, const Object* owner) {
  ListenerId id = ++nextId_;
  // The owner's life token is kept instead of the owner, so it can still be asked once the owner
  // is destroyed. The empty last-sent text makes the first delivery differ from it, so that one is
  // sent even for a null value.
  listeners_.push_back({id, query, std::move(listener), owner != nullptr, owner ? owner->lifeToken() : nullptr, std::nullopt});
  AppendToJournal(journal_, Call{Call::Kind::Listen, query, id});
  Schedule(id);
  return id;
}

// An unknown id, or one whose owner has died, changes nothing and isn't journaled.
void LocalRealtimeDatabase::RemoveValueListener(ListenerId id) {
  auto* l = Find(id);
  if (!l) return;
  // Must come before the erase, which destroys the entry `l` points to.
  AppendToJournal(journal_, Call{Call::Kind::Unlisten, l->query, id});
  std::erase_if(listeners_, [id](const Listener& x) { return x.id == id; });
}

// Dead owners' listeners go lazily, when the list is next searched or counted. The flag is tested
// first because an unowned listener has a null token.
void LocalRealtimeDatabase::Prune() {
  std::erase_if(listeners_, [](const Listener& l) { return l.owned && !l.owner->alive(); });
}

// The pointer refers into a vector, so adding or erasing a listener makes it invalid.
LocalRealtimeDatabase::Listener* LocalRealtimeDatabase::Find(ListenerId id) {
  Prune();
  for (auto& l : listeners_)
    if (l.id == id) return &l;
  return nullptr;
}

std::size_t LocalRealtimeDatabase::listenerCount() {
  Prune();
  return listeners_.size();
}

void LocalRealtimeDatabase::Schedule(ListenerId id) {
  auto delay = LocalAnswers::Delay(plan_, 0);
  // No delay means no answer: nothing is queued, and the listener stays registered.
  if (!delay) return;
  // Captures the id, not a pointer, since the list may change before the call comes.
  later_.After(*delay, [this, id] { Deliver(id); });
}

// Sends the state at delivery time, not at scheduling time. If a value is set to 1, 2 and 3 before
// the first delivery runs, that one sends 3 and the other two find the same text and stop.
void LocalRealtimeDatabase::Deliver(ListenerId id) {
  Listener* l = Find(id);
  if (!l) return;
  ValueChangedEventArgs args;
  bool cancel = false;
  // The path is checked here and not on adding, so the listener itself receives the error.
  if (!ValidPath(l->query.path)) {
    args.error = DatabaseError{DatabaseErrorCode::InvalidPath, "Invalid path: '" + l->query.path + "'"};
    cancel = true;
  } else if (plan_.mode == FaultPlan::Mode::Fail) {
    args.error = DatabaseError{DatabaseErrorCode::Unavailable, plan_.error};
    cancel = true;
  } else {
    args.snapshot = Evaluate(l->query);
    std::string text = args.snapshot.value().dump();
    if (l->lastSent == text) return;
    l->lastSent = std::move(text);
  }
  ValueListener fn = l->fn;  // the listener may add or remove listeners
  // The entry goes before the call, so the listener already finds itself removed; the copied
  // function keeps the call valid.
  if (cancel) std::erase_if(listeners_, [id](const Listener& x) { return x.id == id; });
  if (fn) fn(args);
}

// Reads the query's node, whole or cut to its range. With keys "2", "10", "59", "60", "abc", a
// start of "10" and an end of "59" give "10" and "59"; a limit of 1 leaves "10".
DataSnapshot LocalRealtimeDatabase::Evaluate(const QueryParams& q) const {
  auto segs = Segments(q.path);
  std::string key = segs.empty() ? std::string() : segs.back();
  const DatabaseJson* node = Navigate(data_, segs);
  if (!node) return DataSnapshot(key, DatabaseJson());
  bool filtered = q.startAt || q.endAt || q.limitToFirst > 0;
  // A scalar has no keys to cut, so it comes back whole whatever the range.
  if (!filtered || !(node->is_object() || node->is_array())) return DataSnapshot(key, Normalised(*node));
  // A cut list becomes an object so its items keep their indices: [5,6,7] from "1" gives
  // {"1":6,"2":7}.
  DatabaseJson out = DatabaseJson::object();
  int taken = 0;
  auto take = [&](const std::string& k, const DatabaseJson& v) {
    // Keys arrive in ascending order, so the first one past the end or the limit stops the walk. A
    // key equal to the end is still taken.
    if (q.endAt && DatabaseKeyLess(*q.endAt, k)) return false;
    if (q.limitToFirst > 0 && taken == q.limitToFirst) return false;
    out[k] = v;
    ++taken;
    return true;
  };
  if (node->is_object()) {
    // The members are in key order: start at the range's first key, without a walk of those before.
    const auto& members = node->get_ref<const DatabaseJson::object_t&>();
    for (auto it = q.startAt ? members.lower_bound(*q.startAt) : members.begin(); it != members.end(); ++it)
      if (!take(it->first, it->second)) break;
  } else {
    for (auto& [k, v] : SortedChildren(*node)) {
      if (q.startAt && DatabaseKeyLess(k, *q.startAt)) continue;
      if (!take(k, *v)) break;
    }
  }
  // A range that matched nothing becomes null, so its snapshot does not exist.
  return DataSnapshot(key, Normalised(out));
}

void LocalRealtimeDatabase::SetValue(std::string_view path, DatabaseJson value) {
  if (!ValidPath(path)) {
    Console::Warning("Database: invalid path '" + std::string(path) + "'; nothing changed");
    return;
  }
  auto segs = Segments(path);
  if (segs.empty()) {
    // The root stays an object: setting it to null or a scalar empties the tree.
    data_ = value.is_object() ? std::move(value) : DatabaseJson::object();
  } else if (value.is_null()) {
    std::vector<std::string> parentSegs(segs.begin(), segs.end() - 1);
    // Looks the parent up without creating it, so removing an absent path adds nothing. The cast
    // is sound because data_ is not const here.
    auto* parent = const_cast<DatabaseJson*>(Navigate(data_, parentSegs));
    if (parent && parent->is_object()) parent->erase(segs.back());
  } else {
    DatabaseJson* node = &data_;
    for (auto& s : segs) {
      // Whatever is not an object on the way down is replaced: setting "a/b" while "a" holds 5
      // drops the 5. A missing member is created as null by the next line and becomes an object on
      // the next pass.
      if (!node->is_object()) *node = DatabaseJson::object();
      node = &(*node)[s];
    }
    *node = std::move(value);
  }
  // Schedules all listeners whatever their path; the text comparison in Deliver silences those
  // whose range stayed the same.
  std::vector<ListenerId> ids;
  for (auto& l : listeners_) ids.push_back(l.id);
  for (auto id : ids) Schedule(id);
}

// Parses first, so bad text leaves the tree alone. The result speaks for the text only; the path
// is judged and logged in SetValue. The text "null" removes the value.
bool LocalRealtimeDatabase::SetRawJsonValue(std::string_view path, std::string_view text) {
  std::string problem;
  auto value = json::ParseLimited<DatabaseJson>(text, problem);
  if (!value) {
    Console::Warning("Database: the value for '" + std::string(path) + "' is not JSON (" + problem + "); nothing changed");
    return false;
  }
  SetValue(path, std::move(*value));
  return true;
}

}  // namespace engine::services
