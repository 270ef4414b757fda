/*
 * Keeps rectangles in step with what their layout controllers read. A change marks controllers on
 * the object, up through parents that size themselves by their children and, for a resize, down
 * through stretched children. RunLayout takes the marked controllers from a heap ordered by depth
 * and registration, and each one compares its collected inputs with those of its last rebuild
 * before it applies anything. Sizes are cached for the length of a pass, so code that changes
 * rectangles must drop the cache before it reads sizes again.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/ui/type_cache.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

namespace {

// Sizes worked out during the current layout pass (objects are not freed during one).
struct PassCache {
  // Indexed by the Axis value; an empty optional means that axis has not been worked out since the
  // last clear.
  std::unordered_map<const RectTransform*, std::array<std::optional<LayoutSizes>, 2>> sizes;
  std::uint64_t resizes = 0;  // rectangles resized so far
};
// Null outside a pass, in which case sizes are computed afresh on every request.
PassCache* g_pass = nullptr;

// Scopes may nest, as when a forced rebuild happens inside RunLayout: the inner one finds g_pass
// set and shares the outer cache, and only the scope that set the pointer clears it.
class PassScope {
 public:
  PassScope() {
    if (!g_pass) {
      g_pass = &cache_;
      owner_ = true;
    }
  }
  ~PassScope() {
    if (owner_) g_pass = nullptr;
  }
  PassScope(const PassScope&) = delete;
  PassScope& operator=(const PassScope&) = delete;

 private:
  PassCache cache_;
  bool owner_ = false;
};

// Min, preferred and flexible are settled separately, each by the highest priority that offers a
// value; a negative value is no offer. A preferred 50 at priority 1 beats 80 at priority 0, while
// at equal priority the larger, 80, wins. With no offer the result is 0, and preferred is never
// below min.
LayoutSizes Compute(const RectTransform* rt, Axis axis) {
  struct Best {
    int priority = -1 << 30;
    float value = -1;
    void Offer(float v, int p) {
      if (v < 0) return;
      if (p > priority) {
        priority = p;
        value = v;
      } else if (p == priority) {
        value = std::max(value, v);
      }
    }
  } mn, pr, fl;
  for (auto& c : rt->gameObject()->components()) {
    if (c->destroyed() || !c->enabled()) continue;
    auto* e = detail::CachedCast<ILayoutElement>(c.get());
    if (!e) continue;
    LayoutSizes s = e->GetLayoutSizes(axis);
    int p = e->layoutPriority();
    mn.Offer(s.min, p);
    pr.Offer(s.preferred, p);
    fl.Offer(s.flexible, p);
  }
  LayoutSizes out{std::max(0.f, mn.value), std::max(0.f, pr.value), std::max(0.f, fl.value)};
  out.preferred = std::max(out.min, out.preferred);
  return out;
}

// Clears the sizes but keeps the resize count, which callers compare across a clear.
void ForgetPassSizes() {
  if (g_pass) g_pass->sizes.clear();
}

// Callers compare two readings to learn whether a rectangle was resized in between. Outside a pass
// both are 0, and there is no cache to drop either.
std::uint64_t PassResizes() { return g_pass ? g_pass->resizes : 0; }

int Depth(const Transform* t) {
  int d = 0;
  for (; t; t = t->parent()) ++d;
  return d;
}

float SizeOn(const Rect& r, Axis a) { return a == Axis::Horizontal ? r.width : r.height; }

}  // namespace

namespace LayoutUtility {
LayoutSizes GetSizes(const RectTransform* rt, Axis axis) {
  if (!rt) return {0, 0, 0};
  if (!g_pass) return Compute(rt, axis);
  // Compute may come back here for the children and insert more entries. References into an
  // unordered_map survive a rehash, so slot stays valid, but clearing the map during Compute would
  // leave it dangling.
  auto& slot = g_pass->sizes[rt][static_cast<std::size_t>(axis)];
  if (!slot) slot = Compute(rt, axis);
  return *slot;
}
float GetMinSize(const RectTransform* rt, Axis axis) { return GetSizes(rt, axis).min; }
float GetPreferredSize(const RectTransform* rt, Axis axis) { return GetSizes(rt, axis).preferred; }
float GetFlexibleSize(const RectTransform* rt, Axis axis) { return GetSizes(rt, axis).flexible; }
}  // namespace LayoutUtility

// ---------------------------------------------------------------- marks

namespace {

UiSystem* UiOf(const Component& c) {
  if (!c.gameObject() || c.destroyed()) return nullptr;
  // Before the UI system exists no controller does either.
  return FindExtensionOf<UiSystem>(c.world());
}

RectTransform* ParentRect(const RectTransform* rt) { return const_cast<RectTransform*>(rt->parentRectTransform()); }

// Queues the controllers on `rt`; returns whether it has an enabled layout group, whose sizes
// come from its children.
bool QueueControllersOn(UiSystem& ui, const RectTransform* rt) {
  bool group = false;
  for (auto& comp : rt->gameObject()->components()) {
    if (comp->destroyed()) continue;
    auto* c = detail::CachedCast<LayoutController>(comp.get());
    if (!c) continue;
    if (c->enabled() && detail::CachedCast<LayoutGroup>(c)) group = true;
    // Disabled controllers are passed on as well; QueueLayout turns away those that are not
    // registered.
    ui.QueueLayout(c);
  }
  return group;
}

// The climb stops after the first parent without an enabled layout group, whose own controllers
// are still queued. For a label in a row in a column in a plain panel, it queues row, column and
// panel and goes no higher.
void MarkSizes(UiSystem& ui, RectTransform* rt) {
  QueueControllersOn(ui, rt);
  // The parent reads this element; a parent whose own sizes come from its children passes it on.
  for (RectTransform* p = ParentRect(rt); p; p = ParentRect(p))
    if (!QueueControllersOn(ui, p)) break;
}

// Anchors that differ on either axis make the rectangle's size follow its parent's.
bool Stretches(const RectTransform* rt) {
  return rt->anchorMin().x != rt->anchorMax().x || rt->anchorMin().y != rt->anchorMax().y;
}

// The children whose rectangles follow a resized parent, and their own children in turn (no
// recursion: trees may be deep). A fitter sizing by its parent stretches to it.
void MarkResizedChildren(UiSystem& ui, RectTransform* rt) {
  std::vector<const RectTransform*> stack{rt};
  while (!stack.empty()) {
    const RectTransform* t = stack.back();
    stack.pop_back();
    for (Transform* child : t->children()) {
      auto* c = detail::CachedCast<RectTransform>(child);
      // Controllers under an inactive object are not enabled: they lay out when they are.
      if (!c || c->destroyed() || !c->gameObject()->activeSelf() || !Stretches(c)) continue;
      QueueControllersOn(ui, c);
      // Only stretched children are followed: one with fixed anchors keeps its size, so nothing
      // below it is affected through it.
      stack.push_back(c);
    }
  }
}

}  // namespace

namespace detail {

void MarkLayoutSizes(RectTransform& rt) {
  if (UiSystem* ui = UiOf(rt)) MarkSizes(*ui, &rt);
}

// Unlike MarkLayoutSizes, this also goes down to stretched children. The count is raised first, so
// a running pass notices the resize even when there is no UI system to queue on.
void MarkRectResized(RectTransform& rt) {
  if (g_pass) ++g_pass->resizes;
  UiSystem* ui = UiOf(rt);
  if (!ui) return;
  MarkSizes(*ui, &rt);
  MarkResizedChildren(*ui, &rt);
}

void MarkLayoutInput(const Component& owner) {
  UiSystem* ui = UiOf(owner);
  if (!ui) return;
  if (auto* rt = CachedCast<RectTransform>(owner.transform())) MarkSizes(*ui, rt);
}

}  // namespace detail

// ---------------------------------------------------------------- controller

RectTransform* LayoutController::rectTransform() const { return detail::CachedCast<RectTransform>(transform()); }

// The dirty flag forces a rebuild even if the inputs equal those remembered from before the
// controller was disabled.
void LayoutController::OnEnable() {
  dirty_ = true;
  ExtensionOf<UiSystem>(world()).Register(this);
}

void LayoutController::OnDisable() { ExtensionOf<UiSystem>(world()).Unregister(this); }

void LayoutController::SetDirty() {
  dirty_ = true;
  if (UiSystem* ui = UiOf(*this)) ui->QueueLayout(this);
}

void LayoutController::Rebuild() {
  if (!rectTransform()) return;
  ApplyLayout();
  // Sizes worked out before this layout may have changed with it.
  ForgetPassSizes();
  // Inputs are taken after the layout because they include rectangles the layout itself writes.
  // Taken before, the controller's own changes would look new at the next check and cause another
  // rebuild.
  lastInputs_.clear();
  CollectInputs(lastInputs_);
  // Cleared last, so a layout that throws leaves the controller dirty.
  dirty_ = false;
}

// Being queued only means that something may have changed; equal inputs on a controller that is
// not dirty end here without touching a rectangle.
void LayoutController::RebuildIfChanged() {
  if (!rectTransform()) return;
  std::vector<double> now;
  CollectInputs(now);
  if (!dirty_ && now == lastInputs_) return;
  Rebuild();
}

namespace LayoutRebuilder {

// Rebuilds without comparing inputs, parents before children, so that children work from the sizes
// their parents have just set. Controllers at equal depth keep the order in which they were
// collected.
void ForceRebuildLayoutImmediate(RectTransform* rt) {
  if (!rt) return;
  PassScope pass;
  // Held as Ref and tested again before use, so an entry that has become null during an earlier
  // rebuild is skipped.
  std::vector<std::pair<int, Ref<LayoutController>>> list;
  for (auto* c : rt->gameObject()->GetComponentsInChildren<LayoutController>(false))
    if (c->enabled()) list.emplace_back(Depth(c->transform()), c);
  std::stable_sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& [depth, c] : list)
    if (c) c->Rebuild();
}

// Goes all the way to the root, past parents without a layout group where MarkSizes would stop,
// and makes the controllers dirty so that equal inputs do not hold them back.
void MarkLayoutForRebuild(RectTransform* rt) {
  for (Transform* t = rt; t; t = t->parent())
    for (auto* c : t->gameObject()->GetComponents<LayoutController>()) c->SetDirty();
}

}  // namespace LayoutRebuilder

// ---------------------------------------------------------------- the pass

void UiSystem::Register(LayoutController* l) {
  // Must be set before QueueLayout, which refuses unregistered controllers. The fresh order number
  // means a controller enabled again gets a later number than those already registered.
  l->registered_ = true;
  l->order_ = ++layoutOrder_;
  QueueLayout(l);
}

// An entry already queued stays where it is; RunLayout resets its queued flag when it gets there
// and skips the rebuild.
void UiSystem::Unregister(LayoutController* l) { l->registered_ = false; }

UiSystem::LayoutKey UiSystem::KeyOf(const LayoutController* c) { return {Depth(c->transform()), c->order_}; }

void UiSystem::QueueLayout(LayoutController* c) {
  // The flag keeps a controller from being queued twice, whether it waits in marked_ or in the
  // heap of the running pass.
  if (!c->registered_ || c->queued_) return;
  c->queued_ = true;
  // During a pass a controller still ahead of it joins it; one it has passed waits for the next.
  if (pass_) {
    LayoutKey key = KeyOf(c);
    // The comparison is strict, so a controller marked by its own layout goes to the next pass
    // instead of looping in this one. There its inputs are compared and, if unchanged, nothing is
    // done.
    if (passAt_ < key) {
      pass_->push_back({key, c});
      std::push_heap(pass_->begin(), pass_->end(), LaterFirst);
      return;
    }
  }
  marked_.emplace_back(c);
}

// The standard heap functions keep the greatest element on top; the swapped comparison puts the
// smallest key there.
bool UiSystem::LaterFirst(const Queued& a, const Queued& b) { return b.key < a.key; }

// A call from inside a running pass returns at once; what was queued meanwhile is either in that
// pass's heap or in marked_.
void UiSystem::RunLayout() {
  if (marked_.empty() || pass_) return;
  PassScope scope;
  std::vector<Queued> heap;
  heap.reserve(marked_.size());
  for (auto& r : marked_)
    if (LayoutController* c = r.get()) heap.push_back({KeyOf(c), r});
  marked_.clear();
  std::make_heap(heap.begin(), heap.end(), LaterFirst);
  // Should a layout throw, what it had not reached waits for the next pass.
  struct PassGuard {
    UiSystem& ui;
    std::vector<Queued>& left;
    // Being declared after the heap, the guard is destroyed while the heap still exists. Entries
    // handed back keep their queued flag, which matches their place in marked_; after a normal run
    // the heap is empty and nothing is handed back.
    ~PassGuard() {
      ui.pass_ = nullptr;
      for (auto& q : left) ui.marked_.push_back(std::move(q.controller));
    }
  } guard{*this, heap};
  pass_ = &heap;
  passAt_ = {};
  while (!heap.empty()) {
    std::pop_heap(heap.begin(), heap.end(), LaterFirst);
    // The entry is taken out before the rebuild, since the rebuild may push to this vector and
    // reallocate it.
    Queued next = std::move(heap.back());
    heap.pop_back();
    LayoutController* c = next.controller.get();
    if (!c) continue;
    // Reset before the rebuild, or marks made during it would be ignored as duplicates.
    c->queued_ = false;
    passAt_ = next.key;
    if (c->registered_) c->RebuildIfChanged();
  }
}

// ---------------------------------------------------------------- groups

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
  std::vector<RectTransform*> out;
  Transform* t = transform();
  if (!t) return out;
  for (Transform* c : t->children()) {
    auto* rt = detail::CachedCast<RectTransform>(c);
    if (!rt || rt->destroyed() || !rt->gameObject()->activeSelf()) continue;
    bool ignored = false;
    for (auto& comp : rt->gameObject()->components())
      if (auto* e = detail::CachedCast<LayoutElement>(comp.get());
          e && !e->destroyed() && e->enabled() && e->ignoreLayout)
        ignored = true;
    if (!ignored) out.push_back(rt);
  }
  return out;
}

// Reads the anchor value as a cell of a grid three wide: 5 is column 2, row 1, which gives 1
// horizontally and 0.5 vertically. The result is the share of the free space placed before the
// content.
float LayoutGroup::AlignmentFraction(Axis axis) const {
  int i = static_cast<int>(childAlignment.get());
  int col = i % 3, row = i / 3;
  return (axis == Axis::Horizontal ? col : row) * 0.5f;
}

// pos is the distance from the parent's left or top edge, and the child is anchored to that edge.
// Anchored y grows upwards, hence the negation: pos 10, size 40 and pivot 0.5 give x = 30
// horizontally and y = -30 vertically. The other axis keeps its values.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, Axis axis, float pos, float size) {
  Vector2 amin = child->anchorMin(), amax = child->anchorMax(), sd = child->sizeDelta(), ap = child->anchoredPosition();
  Vector2 pivot = child->pivot();
  if (axis == Axis::Horizontal) {
    amin.x = amax.x = 0;
    sd.x = size;
    ap.x = pos + size * pivot.x;
  } else {
    amin.y = amax.y = 1;
    sd.y = size;
    ap.y = -pos - size * (1 - pivot.y);
  }
  child->SetAnchors(amin, amax);
  child->SetSizeDelta(sd);
  child->SetAnchoredPosition(ap);
}

void LayoutGroup::CollectCommonInputs(std::vector<double>& out) const {
  Rect r = rectTransform()->rect();
  out.insert(out.end(), {r.width, r.height, static_cast<float>(padding->left), static_cast<float>(padding->right),
                         static_cast<float>(padding->top), static_cast<float>(padding->bottom),
                         static_cast<float>(childAlignment.get())});
  for (auto* c : rectChildren()) {
    Rect cr = c->rect();
    // The id makes a swap of two equally sized children show up as a change. The current size is
    // included because uncontrolled children are laid out by it.
    out.insert(out.end(), {static_cast<double>(c->instanceId()), cr.width, cr.height, c->pivot().x, c->pivot().y});
    for (Axis a : {Axis::Horizontal, Axis::Vertical}) {
      LayoutSizes ls = LayoutUtility::GetSizes(c, a);
      out.insert(out.end(), {ls.min, ls.preferred, ls.flexible});
    }
  }
}

// An uncontrolled child reports its current size as both min and preferred, so it is never asked
// to shrink. Expanding gives at least one share of the surplus.
HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::SizesOf(const RectTransform* child,
                                                                                     Axis a) const {
  ChildSizes s{};
  if (Controls(a)) {
    LayoutSizes ls = LayoutUtility::GetSizes(child, a);
    s = {ls.min, ls.preferred, ls.flexible};
  } else {
    s.min = s.preferred = SizeOn(child->rect(), a);
    s.flexible = 0;
  }
  if (Expands(a)) s.flexible = std::max(s.flexible, 1.f);
  return s;
}

std::vector<RectTransform*> HorizontalOrVerticalLayoutGroup::Ordered() const {
  auto kids = rectChildren();
  if (reverseArrangement) std::reverse(kids.begin(), kids.end());
  return kids;
}

// Sizes add up along the group's direction and the largest counts across it. Preferred sizes 100
// and 50 with spacing 10 and total padding 10 give 170 along and 110 across. Flexible shares take
// neither gaps nor padding, and an empty group still asks for its padding.
LayoutSizes HorizontalOrVerticalLayoutGroup::GetLayoutSizes(Axis a) const {
  auto kids = rectChildren();
  float pad = static_cast<float>(a == Axis::Horizontal ? padding->horizontal() : padding->vertical());
  LayoutSizes out{0, 0, 0};
  bool alongAxis = a == along();
  for (auto* c : kids) {
    ChildSizes s = SizesOf(c, a);
    if (alongAxis) {
      out.min += s.min;
      out.preferred += s.preferred;
      out.flexible += s.flexible;
    } else {
      out.min = std::max(out.min, s.min);
      out.preferred = std::max(out.preferred, s.preferred);
      out.flexible = std::max(out.flexible, s.flexible);
    }
  }
  if (alongAxis && kids.size() > 1) {
    float gaps = spacing * static_cast<float>(kids.size() - 1);
    out.min += gaps;
    out.preferred += gaps;
  }
  out.min += pad;
  out.preferred += pad;
  return out;
}

void HorizontalOrVerticalLayoutGroup::CollectInputs(std::vector<double>& out) const {
  CollectCommonInputs(out);
  out.insert(out.end(), {spacing, float(childForceExpandWidth), float(childForceExpandHeight), float(childControlWidth),
                         float(childControlHeight), float(reverseArrangement)});
}

void HorizontalOrVerticalLayoutGroup::ApplyLayout() {
  // Comparing counts lets the cached sizes live on when the horizontal step resized nothing.
  std::uint64_t resizes = PassResizes();
  LayOutAxis(Axis::Horizontal);
  // The widths just given may change the heights asked for (a grid's rows).
  if (PassResizes() != resizes) ForgetPassSizes();
  LayOutAxis(Axis::Vertical);
}

void HorizontalOrVerticalLayoutGroup::LayOutAxis(Axis a) {
  auto kids = Ordered();
  if (kids.empty()) return;
  float start = static_cast<float>(a == Axis::Horizontal ? padding->left : padding->top);
  float pad = static_cast<float>(a == Axis::Horizontal ? padding->horizontal() : padding->vertical());
  float inner = SizeOn(rectTransform()->rect(), a) - pad;
  float align = AlignmentFraction(a);

  // Across the group's direction children do not compete for room: each is sized and aligned in
  // the full inner extent on its own.
  if (a != along()) {
    for (auto* c : kids) {
      ChildSizes s = SizesOf(c, a);
      float size = SizeOn(c->rect(), a);
      // Expanding fills the inner extent; otherwise the child stops at its preferred size. The
      // inner max keeps the upper bound from falling below the lower, which std::clamp requires.
      if (Controls(a)) size = Expands(a) ? std::max(inner, s.min) : std::clamp(inner, s.min, std::max(s.min, s.preferred));
      SetChildAlongAxis(c, a, start + (inner - size) * align, size);
    }
    return;
  }

  std::vector<ChildSizes> sizes;
  float totalMin = 0, totalPref = 0, totalFlex = 0;
  for (auto* c : kids) {
    sizes.push_back(SizesOf(c, a));
    totalMin += sizes.back().min;
    totalPref += sizes.back().preferred;
    totalFlex += sizes.back().flexible;
  }
  float gaps = spacing * static_cast<float>(kids.size() - 1);
  float room = inner - gaps;
  float pos = start;
  std::vector<float> slots(kids.size());
  // Enough room: the surplus is split by flexible share. Room 260 for two children preferring 100,
  // with shares 1 and 2, gives 120 and 140. If no child is flexible, the surplus shifts the whole
  // row by the alignment instead.
  if (room >= totalPref) {
    float surplus = room - totalPref;
    for (std::size_t i = 0; i < kids.size(); ++i)
      slots[i] = sizes[i].preferred + (totalFlex > 0 ? surplus * sizes[i].flexible / totalFlex : 0.f);
    if (totalFlex <= 0) pos += surplus * align;
  } else {
    // Short of room: shrink from preferred towards min, all children alike.
    float f = totalPref > totalMin ? Mathf::Clamp01((room - totalMin) / (totalPref - totalMin)) : 0.f;
    for (std::size_t i = 0; i < kids.size(); ++i)
      slots[i] = sizes[i].min + (sizes[i].preferred - sizes[i].min) * f;
  }
  for (std::size_t i = 0; i < kids.size(); ++i) {
    RectTransform* c = kids[i];
    if (Controls(a)) {
      SetChildAlongAxis(c, a, pos, slots[i]);
    } else {
      // An uncontrolled child keeps its size and is aligned within its slot; the next position
      // still advances by the slot.
      float size = SizeOn(c->rect(), a);
      SetChildAlongAxis(c, a, pos + (slots[i] - size) * align, size);
    }
    pos += slots[i] + spacing;
  }
}

// ---------------------------------------------------------------- grid

void GridLayoutGroup::CellCounts(int n, int& cols, int& rows) const {
  // An empty grid has no cells, and callers must not divide by these counts then. For n above 0
  // both are at least 1.
  cols = rows = 0;
  if (n <= 0) return;
  int count = std::max(1, constraintCount.get());
  if (constraint == Constraint::FixedColumnCount) {
    cols = std::min(count, n);
    // Rounds up: 7 children in 3 columns take (7 + 2) / 3 = 3 rows. With fewer children than
    // columns only the used columns count, so alignment works on the real block.
    rows = (n + count - 1) / count;
    return;
  }
  if (constraint == Constraint::FixedRowCount) {
    rows = std::min(count, n);
    cols = (n + count - 1) / count;
    return;
  }
  Rect r = rectTransform()->rect();
  // The last cell needs no gap after it, so one gap is added to the room: 320 with cells of 100
  // and gaps of 10 gives 330 / 110 = 3. The small addition keeps float rounding from losing a cell
  // that just fits, and the minimum of 1 protects the divisions below.
  auto fit = [](float room, float cell, float gap) {
    return cell + gap > 0 ? std::max(1, static_cast<int>(std::floor((room + gap + 0.001f) / (cell + gap)))) : 1;
  };
  if (startAxis == StartAxis::Horizontal) {
    cols = std::min(n, fit(r.width - static_cast<float>(padding->horizontal()), cellSize->x, spacing->x));
    rows = (n + cols - 1) / cols;
  } else {
    rows = std::min(n, fit(r.height - static_cast<float>(padding->vertical()), cellSize->y, spacing->y));
    cols = (n + rows - 1) / rows;
  }
}

// Without a constraint the narrowest grid is a single column. Vertically, min equals preferred
// because the row count is already settled by CellCounts.
float GridLayoutGroup::GetMinSize(Axis a) const {
  int n = static_cast<int>(rectChildren().size());
  if (a == Axis::Horizontal) {
    int cols = constraint == Constraint::FixedColumnCount ? std::min(n, std::max(1, constraintCount.get()))
               : constraint == Constraint::FixedRowCount  ? (n + std::max(1, constraintCount.get()) - 1) / std::max(1, constraintCount.get())
                                                          : std::min(n, 1);
    return static_cast<float>(padding->horizontal()) + cols * cellSize->x + std::max(0, cols - 1) * spacing->x;
  }
  return GetPreferredSize(a);
}

float GridLayoutGroup::GetPreferredSize(Axis a) const {
  int n = static_cast<int>(rectChildren().size());
  if (a == Axis::Horizontal) {
    int cols = constraint == Constraint::FixedColumnCount ? std::min(n, std::max(1, constraintCount.get()))
               : constraint == Constraint::FixedRowCount
                   ? (n + std::max(1, constraintCount.get()) - 1) / std::max(1, constraintCount.get())
                   : static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    return static_cast<float>(padding->horizontal()) + cols * cellSize->x + std::max(0, cols - 1) * spacing->x;
  }
  // The row count can depend on the grid's current width, so a width change can alter the height
  // asked for.
  int cols, rows;
  CellCounts(n, cols, rows);
  return static_cast<float>(padding->vertical()) + rows * cellSize->y + std::max(0, rows - 1) * spacing->y;
}

void GridLayoutGroup::CollectInputs(std::vector<double>& out) const {
  CollectCommonInputs(out);
  out.insert(out.end(), {cellSize->x, cellSize->y, spacing->x, spacing->y, float(startCorner.get()), float(startAxis.get()),
                         float(constraint.get()), float(constraintCount)});
}

void GridLayoutGroup::ApplyLayout() {
  auto kids = rectChildren();
  int n = static_cast<int>(kids.size());
  if (n == 0) return;
  int cols, rows;
  CellCounts(n, cols, rows);
  Rect r = rectTransform()->rect();
  float blockW = cols * cellSize->x + (cols - 1) * spacing->x;
  float blockH = rows * cellSize->y + (rows - 1) * spacing->y;
  // The block of cells is aligned as a whole; if it is larger than the grid the leftover is
  // negative, and centring then overflows both sides equally.
  float startX = padding->left + (r.width - padding->horizontal() - blockW) * AlignmentFraction(Axis::Horizontal);
  float startY = padding->top + (r.height - padding->vertical() - blockH) * AlignmentFraction(Axis::Vertical);
  bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
  for (int i = 0; i < n; ++i) {
    // Filling runs along the start axis first. In 3 columns and 2 rows, child 3 lands at column 0,
    // row 1 when filling horizontally, but at column 1, row 1 when filling vertically. Starting
    // from the right or bottom then mirrors the index.
    int x = startAxis == StartAxis::Horizontal ? i % cols : i / rows;
    int y = startAxis == StartAxis::Horizontal ? i / cols : i % rows;
    if (fromRight) x = cols - 1 - x;
    if (fromBottom) y = rows - 1 - y;
    SetChildAlongAxis(kids[static_cast<std::size_t>(i)], Axis::Horizontal, startX + x * (cellSize->x + spacing->x),
                      cellSize->x);
    SetChildAlongAxis(kids[static_cast<std::size_t>(i)], Axis::Vertical, startY + y * (cellSize->y + spacing->y),
                      cellSize->y);
  }
}

// ---------------------------------------------------------------- fitters

void ContentSizeFitter::CollectInputs(std::vector<double>& out) const {
  auto* rt = rectTransform();
  out.insert(out.end(), {float(horizontalFit.get()), float(verticalFit.get())});
  for (Axis a : {Axis::Horizontal, Axis::Vertical}) {
    LayoutSizes ls = LayoutUtility::GetSizes(rt, a);
    out.insert(out.end(), {ls.min, ls.preferred});
  }
}

void ContentSizeFitter::ApplyLayout() {
  auto* rt = rectTransform();
  for (Axis a : {Axis::Horizontal, Axis::Vertical}) {
    FitMode m = a == Axis::Horizontal ? horizontalFit : verticalFit;
    if (m == FitMode::Unconstrained) continue;
    float size = m == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, a) : LayoutUtility::GetPreferredSize(rt, a);
    std::uint64_t resizes = PassResizes();
    rt->SetSizeWithCurrentAnchors(a, size);
    // The width is fitted first, so the height must be read afresh if that resized anything.
    if (PassResizes() != resizes) ForgetPassSizes();
  }
}

void AspectRatioFitter::CollectInputs(std::vector<double>& out) const {
  auto* rt = rectTransform();
  // The parent's size is an input because the two parent-fitting modes depend on it.
  Rect r = rt->rect(), p = rt->parentRect();
  out.insert(out.end(), {float(aspectMode.get()), aspectRatio, r.width, r.height, p.width, p.height});
}

void AspectRatioFitter::ApplyLayout() {
  auto* rt = rectTransform();
  // Written as a negated comparison so that a NaN ratio is turned away as well.
  if (aspectMode == AspectMode::None || !(aspectRatio > 0) || !std::isfinite(aspectRatio)) return;
  Rect r = rt->rect();
  switch (aspectMode) {
    case AspectMode::WidthControlsHeight:
      rt->SetSizeWithCurrentAnchors(Axis::Vertical, r.width / aspectRatio);
      break;
    case AspectMode::HeightControlsWidth:
      rt->SetSizeWithCurrentAnchors(Axis::Horizontal, r.height * aspectRatio);
      break;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
      Rect p = rt->parentRect();
      if (p.width <= 0 || p.height <= 0) return;
      // Ratio 2 in a 100x100 parent: fitting is bound by the width and gives 100x50, enveloping is
      // bound by the height and gives 200x100.
      bool widthBound = (aspectRatio > p.width / p.height) == (aspectMode == AspectMode::FitInParent);
      Vector2 size = widthBound ? Vector2{p.width, p.width / aspectRatio} : Vector2{p.height * aspectRatio, p.height};
      rt->SetAnchors({0, 0}, {1, 1});
      rt->SetAnchoredPosition({0, 0});
      // With anchors stretched over the parent the size delta is the difference from the parent's
      // size: (0, -50) for the fitted 100x50 case.
      rt->SetSizeDelta(size - Vector2{p.width, p.height});
      break;
    }
    case AspectMode::None:
      break;
  }
}

}  // namespace engine::ui
