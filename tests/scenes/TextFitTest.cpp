#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextCache.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"
#include "publisher/AdMore.h"
#include "scenes/GameScenes.h"
#include "scenes/UiKit.h"
#include "screens/LanguageTexts.h"
#include "screens/TextWarmUp.h"
#include "session/GameTables.h"
#include "support/BundledFonts.h"
#include "support/GameScenesWorld.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

using engine::Text;
using engine::TextLanguage;
using testing_support::TestWorld;

namespace {

// Canvas scales the game is looked at in: 1920 × 1080, and 1440 × 1080 (the canvas letterboxed
// at three quarters), where font sizes and wrap widths round to other whole pixels.
constexpr float kScales[] = {1.0f, 0.75f};
// Alpha under which an edge pixel of a glyph does not count as ink.
constexpr std::uint8_t kInk = 40;
constexpr float kSlack = 1.0f;  // screen pixels

std::size_t Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xe) return 3;
  return (lead >> 3) == 0x1e ? 4 : 1;
}

std::string FirstCharacter(const std::string& s) {
  return s.substr(0, Utf8Length(static_cast<unsigned char>(s[0])));
}

std::string LastCharacter(const std::string& s) {
  std::size_t i = s.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xc0) == 0x80) --i;
  return s.substr(i);
}

bool IsWordCharacter(const std::string& c) {
  return c.size() == 1 && (std::isalnum(static_cast<unsigned char>(c[0])) != 0 || c[0] == '+' || c[0] == '.');
}

// Marks that may not begin a line (they close what the line before said).
bool IsClosingMark(const std::string& c) {
  static const std::set<std::string> marks = {"，", "。", "、", "！", "？", "：", "；", "）",
                                              "」", "』", "”",  "’",  "…",  "ー", "～", "〜",
                                              "・", "!",  "?",  ")",  ",",  "."};
  return marks.contains(c);
}

struct Box {
  float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
};

Box ScreenBox(const engine::Affine2D& toScreen, engine::Rect r) {
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  for (engine::Vector2 p :
       {engine::Vector2{r.x, r.y}, engine::Vector2{r.x + r.width, r.y}, engine::Vector2{r.x, r.y + r.height},
        engine::Vector2{r.x + r.width, r.y + r.height}}) {
    engine::Vector2 s = toScreen.Apply(p);
    b.left = std::min(b.left, s.x);
    b.top = std::min(b.top, s.y);
    b.right = std::max(b.right, s.x);
    b.bottom = std::max(b.bottom, s.y);
  }
  return b;
}

// Where the ink of `label` showing `text` lands on the screen at canvas scale `scale`, drawn the
// way the game draws it; empty with `fault` set when it draws no ink.
std::optional<Box> InkBox(engine::TextCache& cache, Text& label, const std::string& text,
                          TextLanguage language, float scale, std::string& fault) {
  std::optional<engine::UIElement> element = engine::UILayout::Resolve(label.gameObject());
  if (!element) {
    fault = "is on no canvas";
    return std::nullopt;
  }
  label.text = text;
  label.language = language;
  engine::DrawList list;
  const engine::Affine2D canvasToScreen{scale, 0.0f, 0.0f, scale, 0.0f, 0.0f};
  engine::UIDrawContext context{.list = list,
                                .text = cache,
                                .canvasToScreen = canvasToScreen,
                                .canvasScale = scale,
                                .clip = {0.0f, 0.0f, 1920.0f * scale, 1080.0f * scale}};
  const engine::Color kept = label.color;
  label.color.a = 1.0f;  // a label faded out for now still shows its text later
  label.BuildDraw(context, *element);
  label.color = kept;
  if (list.commands.empty() || list.commands.back().texture == nullptr) {
    fault = "draws nothing (no font?)";
    return std::nullopt;
  }
  const engine::DrawCommand& drawn = list.commands.back();
  if (!drawn.vertices.empty()) {
    // Glyph quads (one command per glyph page), each cut to its glyph's ink.
    Box ink{1e9f, 1e9f, -1e9f, -1e9f};
    for (const engine::DrawCommand& c : list.commands) {
      for (const engine::DrawVertex& v : c.vertices) {
        ink.left = std::min(ink.left, v.position.x);
        ink.top = std::min(ink.top, v.position.y);
        ink.right = std::max(ink.right, v.position.x);
        ink.bottom = std::max(ink.bottom, v.position.y);
      }
    }
    return ink;
  }
  // The ink: every pixel of the picture that a glyph covers.
  const engine::Texture& picture = *drawn.texture;
  int x0 = picture.width(), y0 = picture.height(), x1 = -1, y1 = -1;
  const std::vector<std::uint8_t>& rgba = picture.rgba();
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (rgba[(static_cast<std::size_t>(y) * picture.width() + x) * 4u + 3u] < kInk) continue;
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x + 1);
      y1 = std::max(y1, y + 1);
    }
  }
  if (x1 < 0) {
    fault = "draws no ink";
    return std::nullopt;
  }
  return ScreenBox(drawn.toScreen, {static_cast<float>(x0), static_cast<float>(y0),
                                    static_cast<float>(x1 - x0), static_cast<float>(y1 - y0)});
}

// Where `object`'s box lands on the screen at canvas scale `scale`.
Box ScreenBoxOf(engine::GameObject& object, float scale) {
  std::optional<engine::UIElement> element = engine::UILayout::Resolve(object);
  if (!element) return {};
  const engine::Affine2D canvasToScreen{scale, 0.0f, 0.0f, scale, 0.0f, 0.0f};
  return ScreenBox(canvasToScreen * element->toCanvas, element->rect);
}

// What is wrong with `label` showing `text` at canvas scale `scale`, drawn the way the game draws
// it; empty when the text's ink lies inside the label's box and on the screen, and every line
// break falls between characters that may be parted.
std::string Misfit(engine::TextCache& cache, Text& label, const std::string& text, TextLanguage language,
                   float scale) {
  std::string fault;
  const std::optional<Box> drawnInk = InkBox(cache, label, text, language, scale, fault);
  if (!drawnInk) return fault;
  const Box ink = *drawnInk;
  std::optional<engine::UIElement> element = engine::UILayout::Resolve(label.gameObject());
  const Box box = ScreenBoxOf(label.gameObject(), scale);
  std::string faults;
  if (ink.left < box.left - kSlack || ink.right > box.right + kSlack)
    faults +=
        fmt::format(" is {:.0f} px wide in a box of {:.0f};", ink.right - ink.left, box.right - box.left);
  if (ink.top < box.top - kSlack || ink.bottom > box.bottom + kSlack)
    faults +=
        fmt::format(" is {:.0f} px tall in a box of {:.0f};", ink.bottom - ink.top, box.bottom - box.top);
  if (ink.left < -kSlack || ink.top < -kSlack || ink.right > 1920.0f * scale + kSlack ||
      ink.bottom > 1080.0f * scale + kSlack)
    faults += " runs off the screen;";

  // The same lines the picture holds, to see where they break.
  const engine::TextStyle style{
      .face = label.face(),
      .pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(label.fontSize) * scale))),
      .wrapWidth = label.horizontalOverflow == engine::HorizontalWrapMode::Wrap
                       ? std::max(1, static_cast<int>(std::floor(element->rect.width * scale)))
                       : 0,
      .align = engine::TextAlign::Left,
      .lineSpacing = label.lineSpacing};
  const std::vector<std::string> lines = cache.BreakLines(style, text);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].empty() || lines[i - 1].empty()) continue;
    const std::string before = LastCharacter(lines[i - 1]);
    const std::string after = FirstCharacter(lines[i]);
    if (IsClosingMark(after) || (IsWordCharacter(before) && IsWordCharacter(after)))
      faults += fmt::format(" breaks a line between '{}' and '{}';", before, after);
  }
  return faults;
}

void ForEachObject(engine::GameObject& object, const std::function<void(engine::GameObject&)>& visit) {
  visit(object);
  for (const auto& child : object.children()) ForEachObject(*child, visit);
}

std::string RowText(const GameTables& tables, const std::string& scene, const std::string& key,
                    TextLanguage lang) {
  const UILanguageData* row = tables.uiLanguage.Find(scene, key);
  if (row == nullptr) return {};
  return lang == TextLanguage::Chinese ? row->CN : row->JP;
}

// The texts a label shows that change while the scene runs (drawn from a table, counted, timed),
// by the label's path.
std::map<std::string, std::set<std::string>> ChangingTexts(const GameTables& tables, const std::string& level,
                                                           TextLanguage lang) {
  const bool cn = lang == TextLanguage::Chinese;
  std::map<std::string, std::set<std::string>> out;
  const PlayerData* row = nullptr;
  for (const PlayerData& p : tables.player.dataList_Players) {
    if (p.LevelName == level) row = &p;
  }
  if (row != nullptr) {
    // The meal clock counts down and a watched video adds 10 s each time: up to three figures.
    const int longest =
        static_cast<int>(std::ceil(std::max(row->CompleteGameTime_PC, row->CompleteGameTime_SJ)));
    for (int s = 0; s <= longest + 100; ++s) out["GamePlayUI/EatPanel/Clock/Text"].insert(std::to_string(s));
    const std::string trials = RowText(tables, "游戏内", "游戏主界面", lang);
    for (int n = 0; n <= row->CompleteTrialNumber; ++n)
      out["GamePlayUI/EatPanel/Trials/Text"].insert(trials + std::to_string(n));
    const float limits[] = {row->qte_1_PC, row->qte_2_PC, row->qte_3_PC, row->qte_4_PC, row->qte_5_PC};
    for (std::size_t i = 0; i < tables.qte.dataList_QTE.size() && i < 5; ++i) {
      const QTEData& game = tables.qte.dataList_QTE[i];
      const std::string at = "Tribunal/QTE/" + game.QTEName + "/Canvas_QTE/";
      out[at + "GameName"] = {cn ? game.CurrentGameNameIndex_CN1 : game.CurrentGameNameIndex_JP1,
                              cn ? game.CurrentGameNameIndex_CN2 : game.CurrentGameNameIndex_JP2};
      auto& time = out[at + "Time"];
      time.insert(fmt::format("{}", limits[i]));
      time.insert("0");
      for (int tenth = 0; tenth <= static_cast<int>(limits[i] * 10.0f); ++tenth)
        time.insert(fmt::format("{:.1f}", tenth / 10.0f));
    }
  }
  for (const char* cause : {"失败界面_时间到", "失败界面_晕碳", "失败界面_胃胜诉"})
    out["GamePlayUI/FailedPanel/BK/NR/Reason"].insert(RowText(tables, "游戏内", cause, lang));
  out["GamePlayUI/TutorialText"].insert(RowText(tables, "游戏内", "关卡_简单_教学", lang));

  // The wheel's prize line and the purse and stamina counters of the extras panel.
  for (int prize : AdMore::k抽奖金币) out["AdMore/抽奖/Text金币"].insert(std::to_string(prize) + "金币");
  for (const char* figures : {"0", "8", "88", "888", "8888", "88888"}) {
    out["AdMore/主页/BK/金币/Badge/Value"].insert(figures);
  }
  for (int n = 0; n <= 10; ++n) out["AdMore/主页/BK/体力/Badge/Value"].insert(std::to_string(n));
  // The debug readout (F1): the diner's state and its counts.
  const std::string readout = "GamePlayUI/TestInformation/Panel/";
  out[readout + "PlayerState"] = {"S1", "S2", "S3", "S4", "S5", "Idle", "Eat", "Dish"};
  out[readout + "YunTanValue"] = {"0", "0.5", "33.33333", "99.99999", "100"};
  for (const char* count : {"CurrentComplateGameValue", "MaxComplateGameValue"})
    out[readout + count] = {"0", "188", "888"};

  const QTEUISOData& pleas = cn ? tables.qteuiCN : tables.qteuiJP;
  for (const QTEUIData& plea : pleas.dataList_QTEUI) {
    out["Tribunal/Canvas/Text/Background/Text"].insert(plea.Dialogue);
    // The answers are shuffled: any of them may stand on any button.
    for (const char* button : {"Button_完美", "Button_一般", "Button_勉强"}) {
      auto& texts = out[std::string("Tribunal/Canvas/Button/Background/") + button + "/Text"];
      texts.insert({plea.Button_Perfect, plea.Button_General, plea.Button_Barely});
    }
  }
  out["Tribunal/Canvas/Text/Titel/Text_KAI"].insert(RowText(tables, "游戏内", "QTE开庭_开", lang));
  out["Tribunal/Canvas/Text/Titel/Text_TING"].insert(RowText(tables, "游戏内", "QTE开庭_庭", lang));
  auto& countDown = out["Tribunal/Canvas/CountDown/Text"];
  countDown.insert({" --", "0"});
  for (int tenth = 0; tenth <= 50; ++tenth) countDown.insert(fmt::format("{:.1f}", tenth / 10.0f));
  out["Tribunal/Result/Canvas_Result/ResultText"] = {RowText(tables, "游戏内", "QTE通过", lang),
                                                     RowText(tables, "游戏内", "QTE没通过", lang)};
  return out;
}

// A label of a scene and every text it can show.
struct Label {
  Text* text = nullptr;
  std::string path;
  std::set<std::string> shows;
};

// Builds `scene` in `lang`, runs it a moment, and hands `visit` each of its labels with every
// text it can show: what it shows now, the rows its language table entries give it, and what
// ChangingTexts knows it will show. Adds each ChangingTexts path it met to `met`.
void ForEachLabel(const std::string& scene, const std::string& level, TextLanguage lang,
                  std::set<std::string>& met, const std::function<void(Label&)>& visit) {
  const bool cn = lang == TextLanguage::Chinese;
  testing_support::GameScenesWorld game(scenes::GameStart{.level = level, .isCN = cn});
  ASSERT_TRUE(game.tablesRead);
  TestWorld& world = game.world;
  GameTables& tables = game.tables;
  world.engine().Start(scene);
  world.StepSeconds(scene == "GamePlay" ? 3.0 : 0.2);  // the meal has begun, the menu is up
  ASSERT_EQ(world.engine().scenes().activeScene()->name(), scene);

  const std::map<std::string, std::set<std::string>> changing = ChangingTexts(tables, level, lang);
  auto visitAll = [&](const std::function<void(engine::GameObject&)>& each) {
    for (engine::Scene* s :
         {world.engine().scenes().activeScene(), &world.engine().scenes().persistentScene()})
      for (const auto& root : s->roots()) ForEachObject(*root, each);
  };
  std::map<const Text*, std::set<std::string>> fromTable;
  visitAll([&](engine::GameObject& object) {
    if (const auto* texts = object.GetComponent<LanguageTexts>()) {
      for (const LanguageTexts::Entry& entry : texts->labels)
        if (entry.label)
          fromTable[entry.label.get()].insert(RowText(tables, entry.scene, entry.uiComponent, lang));
    }
  });
  std::vector<Label> labels;
  visitAll([&](engine::GameObject& object) {
    Text* text = object.GetComponent<Text>();
    if (text == nullptr) return;
    Label label{text, object.Path(), {}};
    if (!text->text.empty()) label.shows.insert(text->text);
    if (auto it = fromTable.find(text); it != fromTable.end())
      label.shows.insert(it->second.begin(), it->second.end());
    if (auto it = changing.find(label.path); it != changing.end()) {
      label.shows.insert(it->second.begin(), it->second.end());
      met.insert(label.path);
    }
    label.shows.erase("");
    labels.push_back(std::move(label));
  });
  for (Label& label : labels) visit(label);
}

// Checks each label of `scene` in `lang` with every text it can show. Adds each fault to
// `problems` and each ChangingTexts path it met to `met`.
void CheckScene(const std::string& scene, const std::string& level, TextLanguage lang,
                std::vector<std::string>& problems, std::set<std::string>& met) {
  const bool cn = lang == TextLanguage::Chinese;
  const std::string where = scene + (level.empty() ? "" : " " + level);
  engine::TextCache cache(testing_support::BundledFonts());
  ForEachLabel(scene, level, lang, met, [&](Label& label) {
    if (label.shows.empty()) {
      problems.push_back(fmt::format("{} {} [{}]: the label shows nothing this test knows of", where,
                                     label.path, cn ? "CN" : "JP"));
    }
    for (const std::string& shown : label.shows) {
      for (float scale : kScales) {
        std::string fault = Misfit(cache, *label.text, shown, lang, scale);
        if (!fault.empty())
          problems.push_back(fmt::format("{} {} [{} {}×1080] \"{}\"{}", where, label.path, cn ? "CN" : "JP",
                                         static_cast<int>(1920 * scale), shown, fault));
      }
    }
  });
}

std::string Lines(const std::vector<std::string>& problems) {
  std::string all;
  for (const std::string& p : problems) all += "\n  " + p;
  return all;
}

// A canvas with one label, for the checker's own cases.
struct OneLabel {
  testing_support::TempFolder folder;
  TestWorld world;
  Text* label = nullptr;
  engine::TextCache cache{engine::FontSettings::Find(std::string(CARBCOURT_SOURCE_DIR) + "/assets")};

  OneLabel(engine::Rect rect, int fontSize, engine::HorizontalWrapMode wrap) {
    world.LoadScene("Label", [&](engine::Scene& scene) {
      engine::GameObject& canvas = scenes::ui::CanvasRoot(scene, "Canvas");
      label = &scenes::ui::Label(canvas, "Label", rect, fontSize);
      label->horizontalOverflow = wrap;
    });
  }
};

}  // namespace

// The bundled faces, so the measures are the game's own.
TEST(TextFit, TheGameFontsAreBundled) {
  engine::FontSettings fonts = engine::FontSettings::Find(std::string(CARBCOURT_SOURCE_DIR) + "/assets");
  EXPECT_NE(fonts.chinese.path.find("assets/fonts/NotoSansCJKsc-subset.otf"), std::string::npos);
  EXPECT_NE(fonts.japanese.path.find("assets/fonts/NotoSansCJKjp-subset.otf"), std::string::npos);
}

// The checker itself, on one label: a text that fits passes; one too long for its box, one that
// wraps past the box's foot, one that leaves a mark at a line's start, one that splits a number and
// one off the screen's edge each fail, saying how.
TEST(TextFit, TheCheckerFindsEachKindOfMisfit) {
  using engine::HorizontalWrapMode;
  const struct {
    engine::Rect rect;
    int fontSize;
    HorizontalWrapMode wrap;
    const char* text;
    TextLanguage lang;
    const char* fault;  // "" when it fits
  } cases[] = {
      {{100.0f, 100.0f, 400.0f, 80.0f},
       40,
       HorizontalWrapMode::Wrap,
       "干饭成功！",
       TextLanguage::Chinese,
       ""},
      {{100.0f, 100.0f, 400.0f, 80.0f},
       40,
       HorizontalWrapMode::Wrap,
       "完食！ごちそうさま！",
       TextLanguage::Japanese,
       ""},
      {{100.0f, 100.0f, 200.0f, 80.0f},
       40,
       HorizontalWrapMode::Overflow,
       "胃打赢了官司，禁止进食",
       TextLanguage::Chinese,
       "px wide in a box of 200"},
      {{100.0f, 100.0f, 200.0f, 80.0f},
       40,
       HorizontalWrapMode::Wrap,
       "胃袋の勝訴。食事禁止！",
       TextLanguage::Japanese,
       "px tall in a box of 80"},
      {{100.0f, 100.0f, 170.0f, 200.0f},
       40,
       HorizontalWrapMode::Wrap,
       "干饭成功！",
       TextLanguage::Chinese,
       "breaks a line between '功' and '！'"},
      {{100.0f, 100.0f, 40.0f, 200.0f},
       40,
       HorizontalWrapMode::Wrap,
       "1000",
       TextLanguage::Chinese,
       "breaks a line between '0' and '0'"},
      {{1800.0f, 100.0f, 400.0f, 80.0f},
       40,
       HorizontalWrapMode::Wrap,
       "干饭成功！",
       TextLanguage::Chinese,
       "runs off the screen"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    OneLabel one(c.rect, c.fontSize, c.wrap);
    const std::string fault = Misfit(one.cache, *one.label, c.text, c.lang, 1.0f);
    if (std::string(c.fault).empty()) {
      EXPECT_EQ(fault, "");
    } else {
      EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
    }
  }
}

// Every label of every scene, with every text it can show (its language table rows, the plea
// lines and answers, the games' names, counts and times), in Chinese with the Chinese face and in
// Japanese with the Japanese face, at 1920 × 1080 and 1440 × 1080, keeps its ink inside its box
// and on the screen, and breaks its lines only where they may break.
TEST(TextFit, EveryLabelFitsEveryTextItCanShow) {
  const struct {
    const char* scene;
    const char* level;
  } cases[] = {{"Load", ""},         {"Main", ""},         {"GamePlay", "简单"}, {"GamePlay", "常规"},
               {"GamePlay", "猎奇"}, {"GamePlay", "疯狂"}, {"GamePlay", "炼狱"}, {"GamePlay", "登仙"}};
  std::vector<std::string> problems;
  std::set<std::string> met;
  for (const auto& [scene, level] : cases) {
    for (TextLanguage lang : {TextLanguage::Chinese, TextLanguage::Japanese})
      CheckScene(scene, level, lang, problems, met);
  }
  EXPECT_TRUE(problems.empty()) << problems.size() << " misfits:" << Lines(problems);

  // Every label the changing texts name is still there, under that path.
  GameTables tables;
  ASSERT_TRUE(tables.Import(GameTables::DefaultDataDir()));
  std::vector<std::string> gone;
  for (const auto& [path, texts] : ChangingTexts(tables, "简单", TextLanguage::Chinese)) {
    if (!met.contains(path)) gone.push_back(path);
  }
  EXPECT_TRUE(gone.empty()) << "no label at:" << Lines(gone);
}

// The glyphs the loading screen renders ahead are those every label of the menu, the play
// scene and the court can show, in each language, face and font size (data/TextWarmUp.txt).
// When the screens change, CARBCOURT_WRITE_TEXT_WARMUP=1 rewrites the file from them. They fit
// the glyph pages without reusing one.
TEST(TextFit, TheLoadingScreenRendersAheadWhatEveryScreenCanShow) {
  const struct {
    const char* scene;
    const char* level;
  } cases[] = {{"Main", ""},         {"GamePlay", "简单"}, {"GamePlay", "常规"}, {"GamePlay", "猎奇"},
               {"GamePlay", "疯狂"}, {"GamePlay", "炼狱"}, {"GamePlay", "登仙"}};
  // By language, face and font size: the characters, in the order first met.
  std::map<std::tuple<bool, engine::FontFace, int>, std::string> drawn;
  std::set<std::tuple<bool, engine::FontFace, int, std::string>> seen;
  std::set<std::string> met;
  for (const auto& [scene, level] : cases) {
    for (TextLanguage lang : {TextLanguage::Chinese, TextLanguage::Japanese}) {
      const bool cn = lang == TextLanguage::Chinese;
      ForEachLabel(scene, level, lang, met, [&](Label& label) {
        const auto key = std::make_tuple(cn, label.text->face(), label.text->fontSize);
        for (const std::string& shown : label.shows) {
          for (std::size_t at = 0; at < shown.size();) {
            const std::size_t start = at;
            at += Utf8Length(static_cast<unsigned char>(shown[at]));
            const std::string c = shown.substr(start, at - start);
            if (c == " " || c == "\n" || c == "\r") continue;
            if (seen.emplace(cn, label.text->face(), label.text->fontSize, c).second) drawn[key] += c;
          }
        }
      });
    }
  }
  std::vector<TextWarmUp::Entry> entries;
  for (const auto& [key, characters] : drawn)
    entries.push_back({std::get<0>(key), std::get<1>(key), std::get<2>(key), characters});
  const std::string path = std::string(CARBCOURT_SOURCE_DIR) + "/data/" + TextWarmUp::kFileName;
  if (const char* write = std::getenv("CARBCOURT_WRITE_TEXT_WARMUP"); write != nullptr && *write == '1') {
    std::ofstream(path, std::ios::binary) << TextWarmUp::Format(entries);
  }
  std::ifstream in(path, std::ios::binary);
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  EXPECT_EQ(TextWarmUp::Parse(file, &error), entries)
      << path << " is not what the screens show: run this test with CARBCOURT_WRITE_TEXT_WARMUP=1";
  EXPECT_EQ(error, "");

  // Each language's glyphs, rendered as the loading screen does at 1920 × 1080, fit the pages
  // text may hold (16 MB) without reusing one.
  for (bool cn : {true, false}) {
    engine::TextCache cache(testing_support::BundledFonts());
    std::uint64_t glyphs = 0;
    for (const TextWarmUp::Entry& e : entries) {
      if (e.cnGame != cn) continue;
      glyphs += cache.WarmUp(e.face, e.fontSize, e.Split());
    }
    EXPECT_GT(glyphs, 500u) << cn;
    EXPECT_EQ(cache.atlas().evictions(), 0u)
        << (cn ? "CN" : "JP") << ": " << glyphs << " glyphs on " << cache.atlas().pageCount() << " pages";
  }
}

// After the loading screen, the menu's first second and the first seconds of a meal render no
// glyph in either language: the loading screen rendered them all ahead.
TEST(TextFit, AfterTheLoadingScreenTheMenuAndAMealRenderNoGlyph) {
  for (bool cn : {true, false}) {
    testing_support::GameScenesWorld game(scenes::GameStart{.level = "常规", .isCN = cn});
    ASSERT_TRUE(game.tablesRead);
    TestWorld& world = game.world;
    world.engine().Start("Load");
    const engine::TextCache& text = world.render().textCache();
    for (int frame = 0; frame < 600 && world.engine().scenes().activeScene()->name() != "Main"; ++frame)
      world.Step();
    ASSERT_EQ(world.engine().scenes().activeScene()->name(), "Main");
    const std::uint64_t warmed = text.glyphRenders();
    EXPECT_GT(warmed, 500u) << (cn ? "CN" : "JP");
    world.StepSeconds(1.0);
    EXPECT_EQ(text.glyphRenders(), warmed) << (cn ? "CN" : "JP") << ": the menu";
    world.engine().scenes().LoadScene("GamePlay");
    world.StepSeconds(3.0);
    ASSERT_EQ(world.engine().scenes().activeScene()->name(), "GamePlay");
    EXPECT_EQ(text.glyphRenders(), warmed) << (cn ? "CN" : "JP") << ": the meal";
  }
}

// The court guide's button on the teaching page, in both languages and at both canvas scales:
// while the video cover is on, the label's ink keeps clear of the cover's padlock (and inside its
// own box); once the cover goes, the label is centred on the button again. While the guide is
// open, the button (which hangs below the guide's card) is out of sight, and it is back when the
// guide closes by its button or with the whole teaching page.
TEST(TextFit, TheCourtGuideButtonKeepsClearOfItsPadlockAndOfTheOpenGuide) {
  for (TextLanguage lang : {TextLanguage::Chinese, TextLanguage::Japanese}) {
    const bool cn = lang == TextLanguage::Chinese;
    SCOPED_TRACE(cn ? "CN" : "JP");
    testing_support::GameScenesWorld game(scenes::GameStart{.isCN = cn});
    ASSERT_TRUE(game.tablesRead);
    TestWorld& world = game.world;
    world.engine().Start("Main");
    world.StepSeconds(0.2);
    engine::GameObject* menu = world.engine().scenes().activeScene()->FindRoot("MainMenu");
    ASSERT_NE(menu, nullptr);
    engine::GameObject* teach = menu->FindChild("Canvas/TeachPanel");
    ASSERT_NE(teach, nullptr);
    engine::GameObject* button = teach->FindChild("BK/庭审攻略");
    engine::GameObject* guide = teach->FindChild("Guide");
    ASSERT_TRUE(button != nullptr && guide != nullptr);
    engine::GameObject* cover = button->FindChild("VideoBtn");
    engine::GameObject* padlock = button->FindChild("VideoBtn/Padlock");
    Text* label = button->FindChild("Text")->GetComponent<Text>();
    ASSERT_TRUE(cover != nullptr && padlock != nullptr && label != nullptr);

    teach->SetActive(true);
    world.Step();
    ASSERT_TRUE(cover->activeInHierarchy()) << "the guide starts locked";
    const std::string shown = label->text;
    ASSERT_FALSE(shown.empty());
    engine::TextCache cache(testing_support::BundledFonts());
    for (float scale : kScales) {
      SCOPED_TRACE(scale);
      std::string fault;
      const std::optional<Box> ink = InkBox(cache, *label, shown, lang, scale, fault);
      ASSERT_TRUE(ink.has_value()) << fault;
      const Box lock = ScreenBoxOf(*padlock, scale);
      EXPECT_GT(ink->left, lock.right) << "\"" << shown << "\" starts under the padlock";
      EXPECT_EQ(Misfit(cache, *label, shown, lang, scale), "");
    }

    // Unlocked: the cover goes and the label spans the button.
    cover->SetActive(false);
    world.Step();
    for (float scale : kScales) {
      std::string fault;
      const std::optional<Box> ink = InkBox(cache, *label, shown, lang, scale, fault);
      ASSERT_TRUE(ink.has_value()) << fault;
      const Box face = ScreenBoxOf(*button, scale);
      EXPECT_NEAR((ink->left + ink->right) / 2.0f, (face.left + face.right) / 2.0f, 3.0f * scale)
          << "\"" << shown << "\" is off the button's middle at scale " << scale;
    }

    // The guide opens over the page: the button is hidden or inside the guide's card.
    auto buttonShowsOutsideTheGuide = [&] {
      if (!button->activeInHierarchy()) return false;
      const Box card = ScreenBoxOf(*guide->FindChild("BK"), 1.0f);
      const Box face = ScreenBoxOf(*button, 1.0f);
      return face.left < card.left || face.top < card.top || face.right > card.right ||
             face.bottom > card.bottom;
    };
    button->GetComponent<engine::Button>()->onClick.Invoke();
    world.Step();
    ASSERT_TRUE(guide->activeInHierarchy());
    EXPECT_FALSE(buttonShowsOutsideTheGuide()) << "the button shows below the open guide";
    guide->FindChild("BK/Button_Close")->GetComponent<engine::Button>()->onClick.Invoke();
    world.Step();
    EXPECT_FALSE(guide->activeInHierarchy());
    EXPECT_TRUE(button->activeInHierarchy()) << "the button is back when the guide closes";

    // Closed with the whole page while the guide is open: the button is there when the page opens.
    button->GetComponent<engine::Button>()->onClick.Invoke();
    world.Step();
    teach->FindChild("BK/Button_Close")->GetComponent<engine::Button>()->onClick.Invoke();
    world.StepSeconds(1.0);
    teach->SetActive(true);
    world.Step();
    EXPECT_FALSE(guide->activeInHierarchy());
    EXPECT_TRUE(button->activeInHierarchy()) << "the button is back when the page opens again";
  }
}
