/*
 * Puts one label, one filled image, one disabled button and one slider on a canvas, steps a frame,
 * and checks what the engine's JSON dump says about them. FieldsOf finds a component's fields by
 * object path and type name.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"
#include "support/UiBuilder.h"

using namespace engine;
using testing_support::TestWorld;
using testing_support::UiChild;

namespace {

// Returns the first match, or null when no object or component fits. The pointer leads into the
// dump itself, so the dump must outlive it.
const nlohmann::ordered_json* FieldsOf(const nlohmann::ordered_json& dump, const std::string& path,
                                       const std::string& type) {
  for (const auto& o : dump["objects"]) {
    if (o["path"] != path) continue;
    for (const auto& c : o["components"]) {
      if (c["type"] == type) return &c["fields"];
    }
  }
  return nullptr;
}

}  // namespace

TEST(UiDump, TheDumpShowsLabelsFillsControlsAndValues) {
  TestWorld world;
  world.LoadScene("S", [&](Scene& s) {
    GameObject& canvas = testing_support::MakeCanvas(s);
    UiChild(canvas, "Time", {0.0f, 0.0f, 200.0f, 50.0f}).AddComponent<Text>().text = "12.5";
    Image& bar = UiChild(canvas, "Bar", {0.0f, 100.0f, 200.0f, 50.0f}).AddComponent<Image>();
    bar.type = ImageType::Filled;
    bar.SetFillAmount(0.4f);
    GameObject& pause = UiChild(canvas, "Pause", {0.0f, 200.0f, 100.0f, 100.0f});
    pause.AddComponent<Image>();
    pause.AddComponent<Button>().interactable = false;
    GameObject& volume = UiChild(canvas, "Volume", {0.0f, 300.0f, 300.0f, 40.0f});
    volume.AddComponent<Slider>().SetValue(0.7f);
  });
  world.Step();
  auto dump = world.engine().Dump();
  const auto* time = FieldsOf(dump, "Canvas/Time", "Text");
  ASSERT_NE(time, nullptr);
  EXPECT_EQ((*time)["text"], "12.5");
  // The label never sets a size, so this is the component's default.
  EXPECT_EQ((*time)["fontSize"], 14);
  const auto* bar = FieldsOf(dump, "Canvas/Bar", "Image");
  ASSERT_NE(bar, nullptr);
  // 0.4f widened to double is about 0.400000006, not 0.4, so the dump has to write the short
  // decimal for this to match. The slider's 0.7 below relies on the same thing.
  EXPECT_EQ((*bar)["fillAmount"], 0.4);
  // No fill method was set above, so this too is a default.
  EXPECT_EQ((*bar)["fillMethod"], "Radial360");
  EXPECT_EQ((*FieldsOf(dump, "Canvas/Pause", "Button"))["interactable"], false);
  EXPECT_EQ((*FieldsOf(dump, "Canvas/Volume", "Slider"))["value"], 0.7);
}
