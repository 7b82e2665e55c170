#include "engine/render/DrawRuns.h"

#include <utility>

namespace engine {

void DrawRuns::Begin(DrawList& list, bool full) {
  list_ = &list;
  full_ = full;
  // Only a list that still ends where the last walk's commands ended can be rewritten in place.
  inPlace_ = !full && list.commands.size() == lastEnd_;
  open_ = false;
  built_ = 0;
  runs_.clear();
  scratch_.Clear();
}

void DrawRuns::Close() {
  if (!open_) return;
  const DrawList& into = full_ ? *list_ : scratch_;
  Run& run = runs_.back();
  run.count = static_cast<std::uint32_t>(into.commands.size()) - run.from;
  open_ = false;
}

DrawList* DrawRuns::Next(const void* item, std::uint32_t& slot, bool changed) {
  Close();
  const auto index = static_cast<std::uint32_t>(runs_.size());
  // An item met twice in one walk is built again the second time; its first run stays.
  const bool twice = slot < runs_.size() && runs_[slot].item == item;
  const bool drawnLast = !twice && slot < last_.size() && last_[slot].item == item;
  if (!drawnLast || slot != index) inPlace_ = false;
  Run& run = runs_.emplace_back();
  run.item = item;
  if (drawnLast && !changed && !full_) {
    run.from = last_[slot].first;
    run.count = last_[slot].count;
    slot = index;
    return nullptr;
  }
  slot = index;
  run.built = true;
  ++built_;
  DrawList& into = full_ ? *list_ : scratch_;
  run.from = static_cast<std::uint32_t>(into.commands.size());
  open_ = true;
  return &into;
}

bool DrawRuns::End(DrawList& spare) {
  Close();
  if (full_) {
    for (Run& run : runs_) run.first = run.from;
  } else {
    if (runs_.size() != last_.size()) inPlace_ = false;
    for (std::size_t i = 0; inPlace_ && i < runs_.size(); ++i) {
      if (runs_[i].built && runs_[i].count != last_[i].count) inPlace_ = false;
    }
    if (inPlace_) {
      // Same items, same places, same counts: copy the new commands over the old ones (into
      // their storage, so a label drawn again allocates nothing) and leave the rest alone.
      for (std::size_t i = 0; i < runs_.size(); ++i) {
        Run& run = runs_[i];
        run.first = last_[i].first;
        if (!run.built) continue;
        for (std::uint32_t k = 0; k < run.count; ++k) {
          list_->commands[run.first + k] = scratch_.commands[run.from + k];
        }
      }
    } else {
      PutTogether(spare);
    }
    scratch_.Clear();  // lets go of what the built commands held
  }
  const bool changed = full_ || !inPlace_ || built_ > 0;
  last_.swap(runs_);
  runs_.clear();
  lastEnd_ = last_.empty() ? 0 : last_.back().first + last_.back().count;
  list_ = nullptr;
  return changed;
}

void DrawRuns::PutTogether(DrawList& spare) {
  DrawList& list = *list_;
  spare.Clear();
  spare.screenWidth = list.screenWidth;
  spare.screenHeight = list.screenHeight;
  spare.viewport = list.viewport;
  spare.background = list.background;
  for (Run& run : runs_) {
    run.first = static_cast<std::uint32_t>(spare.commands.size());
    for (std::uint32_t k = 0; k < run.count; ++k) {
      if (run.built) {
        spare.Add(scratch_.commands[run.from + k]);
      } else {
        spare.commands.push_back(std::move(list.commands[run.from + k]));
      }
    }
  }
  std::swap(list, spare);
  // What the old list still holds (the commands built again) is kept as storage for the next
  // time, and its pictures let go of now.
  spare.Clear();
}

void DrawRuns::Reset() {
  last_.clear();
  lastEnd_ = 0;
}

}  // namespace engine
