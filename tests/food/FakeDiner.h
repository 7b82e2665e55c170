/*
 * Stands in for the eating side of the game: tests set the flags a dish reads and look at the ones
 * it writes.
 */
#pragma once

#include "food/SideDishDiner.h"

// A diner at the table for side-dish tests: plain flags, made current while it lives.
struct FakeDiner : SideDishDiner {
  bool tribunal = false;
  float xiaoCaiTime = 0.0f;
  bool bunSwitch = false;
  bool IsEatXiaoCai = false;
  bool InXiaoCaiTime_馒头 = false;
  int XiaoCaiCount_馒头 = 0;
  SideDishDiner* before = nullptr;

  // SetCurrent hands back the diner it replaces, which the destructor puts back. Nested fakes must
  // therefore end in reverse order of creation.
  FakeDiner() { before = SetCurrent(this); }
  ~FakeDiner() override { SetCurrent(before); }

  bool IsTribunal() const override { return tribunal; }
  float XiaoCaiTime() const override { return xiaoCaiTime; }
  bool IsXiaoCai_馒头() const override { return bunSwitch; }
  void SetIsEatXiaoCai(bool on) override { IsEatXiaoCai = on; }
  void SetInXiaoCaiTime_馒头(bool on) override { InXiaoCaiTime_馒头 = on; }
  void SetXiaoCaiCount_馒头(int count) override { XiaoCaiCount_馒头 = count; }
};
