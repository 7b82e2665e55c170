#pragma once

#include <string>

// One plea-dialogue entry: the stomach's charge and the diner's three pleas.
struct QTEUIData {
  std::string Index;  // the entry's number as text: "0", "1", ...
  std::string Dialogue;
  std::string Button_Perfect;
  std::string Button_General;
  std::string Button_Barely;
};
