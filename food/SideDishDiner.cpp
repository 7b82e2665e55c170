#include "food/SideDishDiner.h"

namespace {
SideDishDiner* current = nullptr;
}

SideDishDiner* SideDishDiner::Current() { return current; }

SideDishDiner* SideDishDiner::SetCurrent(SideDishDiner* diner) {
  SideDishDiner* before = current;
  current = diner;
  return before;
}
