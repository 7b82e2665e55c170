#pragma once

// What a side dish reads and writes at the table: the meal's phase, the level's after-piece time
// and the diner's side-dish flags. By default the play scene's session manager and diner answer
// (with none in the scene: not in court, no after-piece time, bun switch off, nothing written);
// tests seat a diner of their own.
class SideDishDiner {
 public:
  virtual ~SideDishDiner() = default;

  virtual bool IsTribunal() const = 0;
  // The level's XiaoCaiTime, seconds.
  virtual float XiaoCaiTime() const = 0;
  virtual bool IsXiaoCai_馒头() const = 0;
  virtual void SetIsEatXiaoCai(bool on) = 0;
  virtual void SetInXiaoCaiTime_馒头(bool on) = 0;
  virtual void SetXiaoCaiCount_馒头(int count) = 0;

  static SideDishDiner* Current();
  // Replaces the current diner (null: back to the play scene's); returns the one before.
  static SideDishDiner* SetCurrent(SideDishDiner* diner);
};
