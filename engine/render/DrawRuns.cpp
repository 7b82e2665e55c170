#include "engine/render/DrawRuns.h"

#include <utility>

namespace engine {

void DrawRuns::Begin(DrawList& list, bool full) {
  list_ = &list;
  full_ = full;
  // Only a list that still ends where the last walk's commands ended can be rewritten in place.
  matching_ = !full && list.commands.size() == lastEnd_;
  walked_ = 0;
  open_ = false;
  built_ = 0;
  runs_.clear();
  rebuilt_.clear();
  scratch_.Clear();
}

void DrawRuns::Close() {
  if (!open_) return;
  open_ = false;
  const auto size = static_cast<std::uint32_t>((full_ ? *list_ : scratch_).commands.size());
  if (matching_) {
    Rebuilt& r = rebuilt_.back();
    r.count = size - r.from;
    if (r.count != last_[r.index].count) Diverge();
    return;
  }
  Run& run = runs_.back();
  run.count = size - run.from;
}

void DrawRuns::Diverge() {
  // Until now every item stood where it stood: its run is the last walk's, or the one it built.
  matching_ = false;
  runs_.assign(last_.begin(), last_.begin() + walked_);
  for (Run& run : runs_) {
    run.from = run.first;
    run.built = false;
  }
  for (const Rebuilt& r : rebuilt_) {
    Run& run = runs_[r.index];
    run.built = true;
    run.was = run.first;
    run.wasCount = run.count;
    run.from = r.from;
    run.count = r.count;
  }
}

DrawList* DrawRuns::Next(const void* item, std::uint32_t& slot, bool changed) {
  Close();
  if (matching_) {
    // The steady path: the item stands where it stood, so nothing is written unless it changed.
    if (slot == walked_ && walked_ < last_.size() && last_[walked_].item == item) {
      const std::uint32_t index = walked_++;
      if (!changed) return nullptr;
      rebuilt_.push_back({index, static_cast<std::uint32_t>(scratch_.commands.size()), 0});
      ++built_;
      open_ = true;
      return &scratch_;
    }
    Diverge();
  }
  const auto index = static_cast<std::uint32_t>(runs_.size());
  // An item met twice in one walk is built again the second time; its first run stays.
  const bool twice = slot < runs_.size() && runs_[slot].item == item;
  const bool drawnLast = !twice && slot < last_.size() && last_[slot].item == item;
  Run& run = runs_.emplace_back();
  run.item = item;
  if (drawnLast && !changed && !full_) {
    run.from = last_[slot].first;
    run.count = last_[slot].count;
    slot = index;
    return nullptr;
  }
  if (drawnLast) {
    run.was = last_[slot].first;
    run.wasCount = last_[slot].count;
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
  if (matching_ && walked_ != last_.size()) Diverge();  // items at the end went
  if (matching_) {
    // Same items, same places, same counts: the new commands are copied over the old ones (into
    // their storage, so a label drawn again allocates nothing) and the rest is left alone.
    for (const Rebuilt& r : rebuilt_) {
      const std::uint32_t first = last_[r.index].first;
      for (std::uint32_t k = 0; k < r.count; ++k) list_->commands[first + k] = scratch_.commands[r.from + k];
    }
    scratch_.Clear();  // lets go of what the built commands held
    list_ = nullptr;
    return built_ > 0;
  }
  if (full_) {
    for (Run& run : runs_) run.first = run.from;
  } else {
    PutTogether(spare);
    scratch_.Clear();
  }
  last_.swap(runs_);
  runs_.clear();
  lastEnd_ = last_.empty() ? 0 : last_.back().first + last_.back().count;
  list_ = nullptr;
  return true;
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
      if (!run.built) {
        spare.commands.push_back(std::move(list.commands[run.from + k]));
      } else if (k < run.wasCount) {
        // Into the storage of the command it replaces: an item's texts and meshes stay its own.
        spare.commands.push_back(std::move(list.commands[run.was + k]));
        spare.commands.back() = scratch_.commands[run.from + k];
      } else {
        spare.Add(scratch_.commands[run.from + k]);
      }
    }
  }
  std::swap(list, spare);
  // What the old list still holds (the commands built again) is kept as storage for the next
  // time, and its pictures let go of now.
  spare.Clear();
}

}  // namespace engine
