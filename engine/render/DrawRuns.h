#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

// A frame's list by what drew it: each item (a sprite, a skeleton, a label) owns the run of
// commands it appended, so the next frame builds again only the items that changed and keeps
// the others' commands as they are.
//
// A frame walks every item in drawing order and hands each to Next, saying whether it changed.
// Next answers where to build an item that changed or was not drawn last frame; the others keep
// their commands. When every item stands where it stood and each one built drew as many
// commands as before, End copies the new commands over the old in place and touches nothing
// else. Otherwise (an item came or went, the order changed, an item drew more or fewer) End puts
// the list together afresh: the kept commands are moved, never built again, the new ones copied
// in. Either way the list is exactly what building every item in the same order would give.
//
// Each item keeps a slot of its own for the runs to write (its place in the last walk), so its
// last commands are found without a search.
class DrawRuns {
 public:
  static constexpr std::uint32_t kNoRun = UINT32_MAX;

  // Starts a frame's walk over `list`. Full: every item is built straight into it (the caller
  // has emptied it); else `list` holds the last walk's commands and only what changed is built.
  void Begin(DrawList& list, bool full);
  // The next item in drawing order and its slot. Returns the list to append the item's commands
  // to now, or null when it keeps the ones it drew last frame.
  DrawList* Next(const void* item, std::uint32_t& slot, bool changed);
  // Ends the walk and puts the list together; `spare` lends its storage when the list is put
  // together afresh, and is left empty. True when any command was built or moved.
  bool End(DrawList& spare);

 private:
  struct Run {
    const void* item = nullptr;
    std::uint32_t first = 0;  // where the run starts in the list, once the walk has ended
    std::uint32_t count = 0;
    std::uint32_t from = 0;  // during the walk: where it starts in the old list, or in scratch_ if built
    bool built = false;
    // A built item's commands of the last walk, whose storage its new ones are copied into.
    std::uint32_t was = 0;
    std::uint32_t wasCount = 0;
  };
  // An item the last walk drew at `index`, built again into scratch_ at `from` while the walk
  // still matches the last one.
  struct Rebuilt {
    std::uint32_t index = 0;
    std::uint32_t from = 0;
    std::uint32_t count = 0;
  };
  // Counts the commands of the item being built, once it is done.
  void Close();
  // The walk stopped matching the last one: writes out the runs of the items walked so far.
  void Diverge();
  void PutTogether(DrawList& spare);

  DrawList* list_ = nullptr;
  DrawList scratch_;       // what the changed items build, before it goes into the list
  std::vector<Run> runs_;  // this walk's, once it stopped matching the last one
  std::vector<Run> last_;  // the last walk's, as they lie in the list
  std::vector<Rebuilt> rebuilt_;
  std::size_t lastEnd_ = 0;
  std::size_t built_ = 0;
  std::uint32_t walked_ = 0;  // items walked while the walk matches the last one
  bool full_ = false;
  bool matching_ = false;  // every item so far stands where it stood and drew as many commands
  bool open_ = false;      // the last item is being built
};

}  // namespace engine
