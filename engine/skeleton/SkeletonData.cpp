#include "engine/skeleton/SkeletonData.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// A problem in the file, with where it is ("animations.1合掌.bones.arm.rotate[2].time").
struct BadData : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw BadData(where.empty() ? what : where + ": " + what);
}

const Json* Member(const Json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

const Json& RequireObject(const Json& j, const std::string& where) {
  if (!j.is_object()) Fail(where, "expected an object");
  return j;
}

float NumberOr(const Json& object, const char* key, float fallback, const std::string& where) {
  const Json* v = Member(object, key);
  if (v == nullptr) return fallback;
  if (!v->is_number()) Fail(where + "." + key, "expected a number");
  return v->get<float>();
}

std::string StringOr(const Json& object, const char* key, const std::string& fallback,
                     const std::string& where) {
  const Json* v = Member(object, key);
  if (v == nullptr || v->is_null()) return fallback;
  if (!v->is_string()) Fail(where + "." + key, "expected a text");
  return v->get<std::string>();
}

std::string RequireName(const Json& object, const std::string& where) {
  std::string name = StringOr(object, "name", "", where);
  if (name.empty()) Fail(where, "needs a \"name\"");
  return name;
}

Vector2 PairValue(const Json& v, const std::string& where) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
    Fail(where, "expected [x, y]");
  }
  return {v[0].get<float>(), v[1].get<float>()};
}

CurveType Curve(const Json& key, const std::string& where) {
  std::string curve = StringOr(key, "curve", "linear", where);
  if (curve == "linear") return CurveType::Linear;
  if (curve == "stepped") return CurveType::Stepped;
  Fail(where + ".curve", "expected \"linear\" or \"stepped\", not \"" + curve + "\"");
}

// Keys of one timeline; `value` turns a key's "value" into T.
template <class T, class ReadValue>
std::vector<Key<T>> ReadKeys(const Json& list, const std::string& where, float& duration, ReadValue value) {
  if (!list.is_array() || list.empty()) Fail(where, "expected a list of keys");
  std::vector<Key<T>> keys;
  for (std::size_t i = 0; i < list.size(); ++i) {
    std::string at = where + "[" + std::to_string(i) + "]";
    const Json& k = RequireObject(list[i], at);
    const Json* time = Member(k, "time");
    if (time == nullptr || !time->is_number()) Fail(at, "needs a \"time\" in seconds");
    Key<T> key;
    key.time = time->get<float>();
    if (key.time < 0.0f) Fail(at + ".time", "can't be negative");
    if (!keys.empty() && key.time < keys.back().time) Fail(at + ".time", "is earlier than the key before it");
    const Json* v = Member(k, "value");
    if (v == nullptr) Fail(at, "needs a \"value\"");
    key.value = value(*v, at + ".value");
    key.curve = Curve(k, at);
    duration = std::max(duration, key.time);
    keys.push_back(std::move(key));
  }
  return keys;
}

void ReadBones(const Json& root, SkeletonData& data) {
  const Json* bones = Member(root, "bones");
  if (bones == nullptr || !bones->is_array() || bones->empty())
    Fail("bones", "expected a list with at least one bone");
  for (std::size_t i = 0; i < bones->size(); ++i) {
    std::string where = "bones[" + std::to_string(i) + "]";
    const Json& b = RequireObject((*bones)[i], where);
    SkeletonData::Bone bone;
    bone.name = RequireName(b, where);
    if (data.FindBone(bone.name) >= 0) Fail(where, "a second bone named '" + bone.name + "'");
    std::string parent = StringOr(b, "parent", "", where);
    if (!parent.empty()) {
      bone.parent = data.FindBone(parent);
      if (bone.parent < 0) Fail(where, "parent '" + parent + "' is not a bone listed before it");
    }
    bone.x = NumberOr(b, "x", 0.0f, where);
    bone.y = NumberOr(b, "y", 0.0f, where);
    bone.rotation = NumberOr(b, "rotation", 0.0f, where);
    bone.scaleX = NumberOr(b, "scaleX", 1.0f, where);
    bone.scaleY = NumberOr(b, "scaleY", 1.0f, where);
    data.bones.push_back(std::move(bone));
  }
}

Color ReadColor(const Json& slot, const std::string& where) {
  const Json* c = Member(slot, "color");
  if (c == nullptr) return Color::White();
  if (!c->is_array() || c->size() != 4) Fail(where + ".color", "expected [r, g, b, a] from 0 to 1");
  float v[4] = {};
  for (std::size_t i = 0; i < 4; ++i) {
    if (!(*c)[i].is_number()) Fail(where + ".color", "expected [r, g, b, a] from 0 to 1");
    v[i] = std::clamp((*c)[i].get<float>(), 0.0f, 1.0f);
  }
  return {v[0], v[1], v[2], v[3]};
}

void ReadSlots(const Json& root, SkeletonData& data) {
  const Json* slots = Member(root, "slots");
  if (slots == nullptr) return;
  if (!slots->is_array()) Fail("slots", "expected a list");
  for (std::size_t i = 0; i < slots->size(); ++i) {
    std::string where = "slots[" + std::to_string(i) + "]";
    const Json& s = RequireObject((*slots)[i], where);
    SkeletonData::Slot slot;
    slot.name = RequireName(s, where);
    if (data.FindSlot(slot.name) >= 0) Fail(where, "a second slot named '" + slot.name + "'");
    std::string bone = StringOr(s, "bone", "", where);
    slot.bone = data.FindBone(bone);
    if (slot.bone < 0) Fail(where, "bone '" + bone + "' is not a bone of this skeleton");
    slot.attachment = StringOr(s, "attachment", "", where);
    slot.color = ReadColor(s, where);
    data.slots.push_back(std::move(slot));
  }
}

SkeletonData::Skin ReadSkin(const std::string& name, const Json& j, const SkeletonData& data) {
  std::string where = "skins." + name;
  RequireObject(j, where);
  SkeletonData::Skin skin;
  skin.name = name;
  skin.slots.resize(data.slots.size());
  for (const auto& [slotName, attachments] : j.items()) {
    std::string slotWhere = where + "." + slotName;
    int slot = data.FindSlot(slotName);
    if (slot < 0) Fail(slotWhere, "'" + slotName + "' is not a slot of this skeleton");
    RequireObject(attachments, slotWhere);
    for (const auto& [attachmentName, a] : attachments.items()) {
      std::string at = slotWhere + "." + attachmentName;
      RequireObject(a, at);
      SkeletonData::Attachment attachment;
      attachment.name = attachmentName;
      attachment.region = StringOr(a, "region", attachmentName, at);
      attachment.x = NumberOr(a, "x", 0.0f, at);
      attachment.y = NumberOr(a, "y", 0.0f, at);
      attachment.rotation = NumberOr(a, "rotation", 0.0f, at);
      attachment.width = NumberOr(a, "width", 0.0f, at);
      attachment.height = NumberOr(a, "height", 0.0f, at);
      if (!(attachment.width > 0.0f) || !(attachment.height > 0.0f)) {
        Fail(at, "needs a \"width\" and a \"height\" larger than 0");
      }
      skin.slots[static_cast<std::size_t>(slot)].emplace(attachmentName, std::move(attachment));
    }
  }
  return skin;
}

void ReadSkins(const Json& root, SkeletonData& data) {
  SkeletonData::Skin empty;
  empty.name = SkeletonData::kDefaultSkin;
  empty.slots.resize(data.slots.size());
  data.skins.push_back(std::move(empty));
  const Json* skins = Member(root, "skins");
  if (skins == nullptr) return;
  if (!skins->is_object()) Fail("skins", "expected an object of skins by name");
  for (const auto& [name, j] : skins->items()) {
    if (name == SkeletonData::kDefaultSkin) {
      data.skins.front() = ReadSkin(name, j, data);
    } else {
      data.skins.push_back(ReadSkin(name, j, data));
    }
  }
}

Animation ReadAnimation(const std::string& name, const Json& j, const SkeletonData& data) {
  std::string where = "animations." + name;
  RequireObject(j, where);
  Animation animation;
  animation.name = name;
  float lastKey = 0.0f;
  if (const Json* bones = Member(j, "bones")) {
    RequireObject(*bones, where + ".bones");
    for (const auto& [boneName, timelines] : bones->items()) {
      std::string at = where + ".bones." + boneName;
      BoneTimeline tl;
      tl.bone = data.FindBone(boneName);
      if (tl.bone < 0) Fail(at, "'" + boneName + "' is not a bone of this skeleton");
      RequireObject(timelines, at);
      for (const auto& [kind, keys] : timelines.items()) {
        std::string kindAt = at + "." + kind;
        if (kind == "rotate") {
          tl.rotate = ReadKeys<float>(keys, kindAt, lastKey, [](const Json& v, const std::string& w) {
            if (!v.is_number()) Fail(w, "expected degrees");
            return v.get<float>();
          });
        } else if (kind == "translate") {
          tl.translate = ReadKeys<Vector2>(keys, kindAt, lastKey, PairValue);
        } else if (kind == "scale") {
          tl.scale = ReadKeys<Vector2>(keys, kindAt, lastKey, PairValue);
        } else {
          Fail(kindAt, "bones have \"rotate\", \"translate\" and \"scale\" timelines, not \"" + kind + "\"");
        }
      }
      animation.bones.push_back(std::move(tl));
    }
  }
  if (const Json* slots = Member(j, "slots")) {
    RequireObject(*slots, where + ".slots");
    for (const auto& [slotName, timelines] : slots->items()) {
      std::string at = where + ".slots." + slotName;
      SlotTimeline tl;
      tl.slot = data.FindSlot(slotName);
      if (tl.slot < 0) Fail(at, "'" + slotName + "' is not a slot of this skeleton");
      RequireObject(timelines, at);
      for (const auto& [kind, keys] : timelines.items()) {
        if (kind != "attachment")
          Fail(at + "." + kind, "slots have \"attachment\" timelines, not \"" + kind + "\"");
        tl.attachment = ReadKeys<std::optional<std::string>>(
            keys, at + ".attachment", lastKey,
            [](const Json& v, const std::string& w) -> std::optional<std::string> {
              if (v.is_null()) return std::nullopt;
              if (!v.is_string()) Fail(w, "expected an attachment name or null");
              return v.get<std::string>();
            });
      }
      animation.slots.push_back(std::move(tl));
    }
  }
  animation.duration = lastKey;
  if (const Json* d = Member(j, "duration")) {
    if (!d->is_number() || d->get<float>() < 0.0f) Fail(where + ".duration", "expected seconds, 0 or more");
    animation.duration = d->get<float>();
  }
  return animation;
}

void ReadAnimations(const Json& root, SkeletonData& data) {
  const Json* animations = Member(root, "animations");
  if (animations == nullptr) return;
  if (!animations->is_object()) Fail("animations", "expected an object of animations by name");
  for (const auto& [name, j] : animations->items()) data.animations.push_back(ReadAnimation(name, j, data));
}

}  // namespace

const SkeletonData::Attachment* SkeletonData::Skin::Find(int slot, std::string_view attachmentName) const {
  if (slot < 0 || static_cast<std::size_t>(slot) >= slots.size()) return nullptr;
  const auto& byName = slots[static_cast<std::size_t>(slot)];
  auto it = byName.find(attachmentName);
  return it == byName.end() ? nullptr : &it->second;
}

int SkeletonData::FindBone(std::string_view boneName) const {
  for (std::size_t i = 0; i < bones.size(); ++i) {
    if (bones[i].name == boneName) return static_cast<int>(i);
  }
  return -1;
}

int SkeletonData::FindSlot(std::string_view slotName) const {
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (slots[i].name == slotName) return static_cast<int>(i);
  }
  return -1;
}

const SkeletonData::Skin* SkeletonData::FindSkin(std::string_view skinName) const {
  for (const Skin& s : skins) {
    if (s.name == skinName) return &s;
  }
  return nullptr;
}

const Animation* SkeletonData::FindAnimation(std::string_view animationName) const {
  for (const Animation& a : animations) {
    if (a.name == animationName) return &a;
  }
  return nullptr;
}

std::shared_ptr<const SkeletonData> SkeletonData::Parse(std::string_view text, const std::string& sourceName,
                                                        std::string* error) {
  auto data = std::make_shared<SkeletonData>();
  try {
    Json root = Json::parse(text.begin(), text.end());
    if (!root.is_object()) Fail("", "the file must hold one JSON object");
    data->name = StringOr(root, "name", sourceName, "");
    ReadBones(root, *data);
    ReadSlots(root, *data);
    ReadSkins(root, *data);
    ReadAnimations(root, *data);
  } catch (const Json::parse_error& e) {
    if (error != nullptr) *error = sourceName + ": not valid JSON (" + e.what() + ")";
    return nullptr;
  } catch (const BadData& e) {
    if (error != nullptr) *error = sourceName + ": " + e.what();
    return nullptr;
  } catch (const Json::exception& e) {
    if (error != nullptr) *error = sourceName + ": " + e.what();
    return nullptr;
  }
  return data;
}

std::shared_ptr<const SkeletonData> SkeletonData::LoadFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error != nullptr) *error = path + ": the skeleton file couldn't be opened";
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path, error);
}

}  // namespace engine
