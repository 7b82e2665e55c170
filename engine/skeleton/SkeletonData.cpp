/*
 * Reads a skeleton from JSON text into one shared, read-only SkeletonData, checking it on the way.
 * Bones, slots, skins and animations are read in that order, because each step turns names into
 * indices that an earlier one collected. The helpers report a problem by throwing BadData with its
 * place in the file; Parse catches it and returns null with a message, so a half-filled skeleton
 * never reaches a caller. After loading, the Find methods search by name and give an index, or a
 * pointer into the data.
 */
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <unordered_map>

#include "engine/storage/Json.h"
#include "engine/storage/StoredFile.h"

namespace engine {
namespace {

// Bone and slot indices by name, built as they are read, so every lookup while loading is one
// hash away (a file with many bones loads in linear time).
struct Names {
  // Each value is the entry's position in the JSON list and equally in `data.bones` or
  // `data.slots`, since the readers append exactly one element per entry.
  std::unordered_map<std::string, int> bones;
  std::unordered_map<std::string, int> slots;

  // Gives -1 for an unknown name; callers test for a negative index.
  static int Find(const std::unordered_map<std::string, int>& index, const std::string& name) {
    auto it = index.find(name);
    return it == index.end() ? -1 : it->second;
  }
};

// A problem in the file, with where it is ("animations.1合掌.bones.arm.rotate[2].time").
struct BadData : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Never returns, so callers can use a value right after the check. An empty `where` leaves out the
// prefix, as for problems with the file as a whole.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw BadData(where.empty() ? what : where + ": " + what);
}

// Null means the key is absent. A key with a JSON null gives a valid pointer to a null value,
// which callers treat differently. The pointer refers into the document and lasts no longer than
// it does.
const JsonDocument* Member(const JsonDocument& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

const JsonDocument& RequireObject(const JsonDocument& j, const std::string& where) {
  if (!j.is_object()) Fail(where, "expected an object");
  return j;
}

// A number that fits a float; a larger one would pose the skeleton at infinity.
float FloatValue(const JsonDocument& v, const std::string& where,
                 const char* expected = "expected a number") {
  if (!v.is_number()) Fail(where, expected);
  // Read as a double first, so the range is tested before narrowing: 1e39 fits a double but lies
  // beyond the largest float, about 3.4e38, and is refused.
  double value = v.get<double>();
  constexpr double kMax = std::numeric_limits<float>::max();
  // Written as a negated range test so that a NaN, which fails every comparison, is refused as
  // well.
  if (!(value >= -kMax && value <= kMax)) Fail(where, "the number is out of range");
  return static_cast<float>(value);
}

void RequireCount(std::size_t count, std::size_t max, const std::string& where, const char* what) {
  // The limit itself is allowed: 1000 bones pass and 1001 fail. The readers call this before their
  // loops, so an oversized list is refused before its elements are read.
  if (count > max) Fail(where, "more than " + std::to_string(max) + " " + what);
}

// Only an absent key takes the fallback. An explicit null is an error here, unlike in StringOr.
float NumberOr(const JsonDocument& object, const char* key, float fallback, const std::string& where) {
  const JsonDocument* v = Member(object, key);
  if (v == nullptr) return fallback;
  return FloatValue(*v, where + "." + key);
}

std::string StringOr(const JsonDocument& object, const char* key, const std::string& fallback,
                     const std::string& where) {
  const JsonDocument* v = Member(object, key);
  // A null counts as absent, so `"parent": null` makes a root bone just as leaving the key out
  // does.
  if (v == nullptr || v->is_null()) return fallback;
  if (!v->is_string()) Fail(where + "." + key, "expected a text");
  return v->get<std::string>();
}

std::string RequireName(const JsonDocument& object, const std::string& where) {
  std::string name = StringOr(object, "name", "", where);
  // An empty name is refused along with a missing one, so no bone or slot is indexed under an
  // empty name.
  if (name.empty()) Fail(where, "needs a \"name\"");
  return name;
}

Vector2 PairValue(const JsonDocument& v, const std::string& where) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
    Fail(where, "expected [x, y]");
  }
  // The shape was checked above, so what can still fail here is the range of either number.
  return {FloatValue(v[0], where), FloatValue(v[1], where)};
}

CurveType Curve(const JsonDocument& key, const std::string& where) {
  std::string curve = StringOr(key, "curve", "linear", where);
  if (curve == "linear") return CurveType::Linear;
  if (curve == "stepped") return CurveType::Stepped;
  Fail(where + ".curve", "expected \"linear\" or \"stepped\", not \"" + curve + "\"");
}

// Keys of one timeline; `value` turns a key's "value" into T.
template <class T, class ReadValue>
std::vector<Key<T>> ReadKeys(const JsonDocument& list, const std::string& where, float& duration,
                             ReadValue value) {
  // An empty list is an error, so a timeline that the file gives has at least one key.
  if (!list.is_array() || list.empty()) Fail(where, "expected a list of keys");
  RequireCount(list.size(), SkeletonData::kMaxKeys, where, "keys");
  std::vector<Key<T>> keys;
  for (std::size_t i = 0; i < list.size(); ++i) {
    std::string at = where + "[" + std::to_string(i) + "]";
    const JsonDocument& k = RequireObject(list[i], at);
    const JsonDocument* time = Member(k, "time");
    if (time == nullptr || !time->is_number()) Fail(at, "needs a \"time\" in seconds");
    Key<T> key;
    key.time = FloatValue(*time, at + ".time");
    if (key.time < 0.0f) Fail(at + ".time", "can't be negative");
    // Keys must come in time order, but equal times are allowed: 0, 0.5, 0.5 passes, while 0.4
    // after 0.5 fails.
    if (!keys.empty() && key.time < keys.back().time) Fail(at + ".time", "is earlier than the key before it");
    const JsonDocument* v = Member(k, "value");
    if (v == nullptr) Fail(at, "needs a \"value\"");
    key.value = value(*v, at + ".value");
    key.curve = Curve(k, at);
    // `duration` belongs to the caller and is shared by all timelines of one animation, so it ends
    // up as the latest key time among them.
    duration = std::max(duration, key.time);
    keys.push_back(std::move(key));
  }
  return keys;
}

void ReadBones(const JsonDocument& root, SkeletonData& data, Names& names) {
  const JsonDocument* bones = Member(root, "bones");
  if (bones == nullptr || !bones->is_array() || bones->empty())
    Fail("bones", "expected a list with at least one bone");
  RequireCount(bones->size(), SkeletonData::kMaxBones, "bones", "bones");
  for (std::size_t i = 0; i < bones->size(); ++i) {
    std::string where = "bones[" + std::to_string(i) + "]";
    const JsonDocument& b = RequireObject((*bones)[i], where);
    SkeletonData::Bone bone;
    bone.name = RequireName(b, where);
    // The name is indexed before the parent is looked up, which also catches duplicates at once.
    if (!names.bones.emplace(bone.name, static_cast<int>(i)).second) {
      Fail(where, "a second bone named '" + bone.name + "'");
    }
    std::string parent = StringOr(b, "parent", "", where);
    if (!parent.empty()) {
      // The bone is already in the index, so a lookup of its own name would succeed; that case is
      // turned into -1 to fail below. Otherwise only earlier bones can be found: bone 2 may hang
      // from 0 or 1. Parents therefore always precede their children and no cycle can form.
      bone.parent = parent == bone.name ? -1 : Names::Find(names.bones, parent);
      if (bone.parent < 0) Fail(where, "parent '" + parent + "' is not a bone listed before it");
    }
    bone.x = NumberOr(b, "x", 0.0f, where);
    bone.y = NumberOr(b, "y", 0.0f, where);
    bone.rotation = NumberOr(b, "rotation", 0.0f, where);
    // Scales default to 1, because 0 would collapse the bone and everything on it.
    bone.scaleX = NumberOr(b, "scaleX", 1.0f, where);
    bone.scaleY = NumberOr(b, "scaleY", 1.0f, where);
    data.bones.push_back(std::move(bone));
  }
}

Color ReadColor(const JsonDocument& slot, const std::string& where) {
  const JsonDocument* c = Member(slot, "color");
  if (c == nullptr) return Color::White();
  if (!c->is_array() || c->size() != 4) Fail(where + ".color", "expected [r, g, b, a] from 0 to 1");
  float v[4] = {};
  for (std::size_t i = 0; i < 4; ++i) {
    if (!(*c)[i].is_number()) Fail(where + ".color", "expected [r, g, b, a] from 0 to 1");
    // Values outside 0 to 1 are clamped, not refused: 1.5 becomes 1 and -0.2 becomes 0. A number
    // too large for a float still fails.
    v[i] = std::clamp(FloatValue((*c)[i], where + ".color", "expected [r, g, b, a] from 0 to 1"), 0.0f, 1.0f);
  }
  return {v[0], v[1], v[2], v[3]};
}

void ReadSlots(const JsonDocument& root, SkeletonData& data, Names& names) {
  const JsonDocument* slots = Member(root, "slots");
  // Slots are optional; a skeleton may consist of bones alone.
  if (slots == nullptr) return;
  if (!slots->is_array()) Fail("slots", "expected a list");
  RequireCount(slots->size(), SkeletonData::kMaxSlots, "slots", "slots");
  for (std::size_t i = 0; i < slots->size(); ++i) {
    std::string where = "slots[" + std::to_string(i) + "]";
    const JsonDocument& s = RequireObject((*slots)[i], where);
    SkeletonData::Slot slot;
    slot.name = RequireName(s, where);
    if (!names.slots.emplace(slot.name, static_cast<int>(i)).second) {
      Fail(where, "a second slot named '" + slot.name + "'");
    }
    std::string bone = StringOr(s, "bone", "", where);
    slot.bone = Names::Find(names.bones, bone);
    // Also reached when the slot names no bone, since RequireName keeps nameless bones out of the
    // index.
    if (slot.bone < 0) Fail(where, "bone '" + bone + "' is not a bone of this skeleton");
    // Not checked against the skins, which are read later, so a name that no skin holds still
    // loads.
    slot.attachment = StringOr(s, "attachment", "", where);
    slot.color = ReadColor(s, where);
    data.slots.push_back(std::move(slot));
  }
}

// Needs `data.slots` to be complete, as both the table count and the slot indices come from it.
SkeletonData::Skin ReadSkin(const std::string& name, const JsonDocument& j, const SkeletonData& data,
                            const Names& names) {
  std::string where = "skins." + name;
  RequireObject(j, where);
  SkeletonData::Skin skin;
  skin.name = name;
  // One table per slot, empty ones included, so a slot index can be used directly on any skin.
  skin.slots.resize(data.slots.size());
  for (const auto& [slotName, attachments] : j.items()) {
    std::string slotWhere = where + "." + slotName;
    int slot = Names::Find(names.slots, slotName);
    if (slot < 0) Fail(slotWhere, "'" + slotName + "' is not a slot of this skeleton");
    RequireObject(attachments, slotWhere);
    for (const auto& [attachmentName, a] : attachments.items()) {
      std::string at = slotWhere + "." + attachmentName;
      RequireObject(a, at);
      SkeletonData::Attachment attachment;
      attachment.name = attachmentName;
      // Without a "region" the attachment's own name serves as one, so a picture used under its
      // own name needs no extra key.
      attachment.region = StringOr(a, "region", attachmentName, at);
      attachment.x = NumberOr(a, "x", 0.0f, at);
      attachment.y = NumberOr(a, "y", 0.0f, at);
      attachment.rotation = NumberOr(a, "rotation", 0.0f, at);
      attachment.width = NumberOr(a, "width", 0.0f, at);
      attachment.height = NumberOr(a, "height", 0.0f, at);
      // Both sizes default to 0, so leaving one out fails here just like a zero or negative value.
      if (!(attachment.width > 0.0f) || !(attachment.height > 0.0f)) {
        Fail(at, "needs a \"width\" and a \"height\" larger than 0");
      }
      skin.slots[static_cast<std::size_t>(slot)].emplace(attachmentName, std::move(attachment));
    }
  }
  return skin;
}

void ReadSkins(const JsonDocument& root, SkeletonData& data, const Names& names) {
  SkeletonData::Skin empty;
  empty.name = SkeletonData::kDefaultSkin;
  empty.slots.resize(data.slots.size());
  // Added before the file's skins are looked at, so defaultSkin() has an element to return even
  // when the file has no "skins".
  data.skins.push_back(std::move(empty));
  const JsonDocument* skins = Member(root, "skins");
  if (skins == nullptr) return;
  if (!skins->is_object()) Fail("skins", "expected an object of skins by name");
  // Each skin holds a table per slot: the count is bounded so that skins × slots stays small.
  RequireCount(skins->size(), SkeletonData::kMaxSkins, "skins", "skins");
  for (const auto& [name, j] : skins->items()) {
    if (name == SkeletonData::kDefaultSkin) {
      // Replaces the empty placeholder, so "default" stays at index 0 wherever it stands in the
      // file. The others are appended: 64 skins with none called "default" make 65 entries.
      data.skins.front() = ReadSkin(name, j, data, names);
    } else {
      data.skins.push_back(ReadSkin(name, j, data, names));
    }
  }
}

// Builds one animation with its bone and slot names already turned into indices, so playing it
// needs no lookup of those names.
Animation ReadAnimation(const std::string& name, const JsonDocument& j, const Names& names) {
  std::string where = "animations." + name;
  RequireObject(j, where);
  Animation animation;
  animation.name = name;
  // Every ReadKeys call below raises this to its last key time.
  float lastKey = 0.0f;
  if (const JsonDocument* bones = Member(j, "bones")) {
    RequireObject(*bones, where + ".bones");
    for (const auto& [boneName, timelines] : bones->items()) {
      std::string at = where + ".bones." + boneName;
      BoneTimeline tl;
      tl.bone = Names::Find(names.bones, boneName);
      if (tl.bone < 0) Fail(at, "'" + boneName + "' is not a bone of this skeleton");
      RequireObject(timelines, at);
      for (const auto& [kind, keys] : timelines.items()) {
        std::string kindAt = at + "." + kind;
        if (kind == "rotate") {
          tl.rotate = ReadKeys<float>(keys, kindAt, lastKey, [](const JsonDocument& v, const std::string& w) {
            return FloatValue(v, w, "expected degrees");
          });
        } else if (kind == "translate") {
          tl.translate = ReadKeys<Vector2>(keys, kindAt, lastKey, PairValue);
        } else if (kind == "scale") {
          tl.scale = ReadKeys<Vector2>(keys, kindAt, lastKey, PairValue);
        } else {
          // An unknown kind is an error, so a misspelt timeline can't silently vanish from the
          // animation.
          Fail(kindAt, "bones have \"rotate\", \"translate\" and \"scale\" timelines, not \"" + kind + "\"");
        }
      }
      // Kinds the file leaves out stay empty; a bone listed with an empty object still gets an
      // entry, without any keys.
      animation.bones.push_back(std::move(tl));
    }
  }
  if (const JsonDocument* slots = Member(j, "slots")) {
    RequireObject(*slots, where + ".slots");
    for (const auto& [slotName, timelines] : slots->items()) {
      std::string at = where + ".slots." + slotName;
      SlotTimeline tl;
      tl.slot = Names::Find(names.slots, slotName);
      if (tl.slot < 0) Fail(at, "'" + slotName + "' is not a slot of this skeleton");
      RequireObject(timelines, at);
      for (const auto& [kind, keys] : timelines.items()) {
        if (kind != "attachment")
          Fail(at + "." + kind, "slots have \"attachment\" timelines, not \"" + kind + "\"");
        tl.attachment = ReadKeys<std::optional<std::string>>(
            keys, at + ".attachment", lastKey,
            [](const JsonDocument& v, const std::string& w) -> std::optional<std::string> {
              // An explicit null is a value of its own, meaning no attachment from this key on. A
              // key without any "value" was already refused by ReadKeys.
              if (v.is_null()) return std::nullopt;
              if (!v.is_string()) Fail(w, "expected an attachment name or null");
              // The name is kept as text and not checked here, since which attachment it means
              // depends on the skin.
              return v.get<std::string>();
            });
      }
      animation.slots.push_back(std::move(tl));
    }
  }
  // With rotate keys ending at 1.2 and attachment keys at 0.8, the duration is 1.2 unless the file
  // gives its own.
  animation.duration = lastKey;
  if (const JsonDocument* d = Member(j, "duration")) {
    // A given duration wins over the last key in both directions: with keys up to 1.2, a value of
    // 2 leaves time after the last key, and a value of 1 ends before it.
    animation.duration = FloatValue(*d, where + ".duration", "expected seconds, 0 or more");
    if (animation.duration < 0.0f) Fail(where + ".duration", "expected seconds, 0 or more");
  }
  return animation;
}

void ReadAnimations(const JsonDocument& root, SkeletonData& data, const Names& names) {
  const JsonDocument* animations = Member(root, "animations");
  // Animations are optional too; without them the skeleton can only show its setup pose.
  if (animations == nullptr) return;
  if (!animations->is_object()) Fail("animations", "expected an object of animations by name");
  RequireCount(animations->size(), SkeletonData::kMaxAnimations, "animations", "animations");
  for (const auto& [name, j] : animations->items()) data.animations.push_back(ReadAnimation(name, j, names));
}

}  // namespace

// Looks in this skin alone and doesn't fall back to "default". An index out of range gives null,
// just like an unknown name.
const SkeletonData::Attachment* SkeletonData::Skin::Find(int slot, std::string_view attachmentName) const {
  if (slot < 0 || static_cast<std::size_t>(slot) >= slots.size()) return nullptr;
  const auto& byName = slots[static_cast<std::size_t>(slot)];
  // The map's transparent comparison accepts the string_view as it is, without building a
  // std::string for each lookup.
  auto it = byName.find(attachmentName);
  return it == byName.end() ? nullptr : &it->second;
}

// Walks the list, so the cost grows with the number of bones; keep the index when the same bone is
// needed every frame. The result is -1 when there is no such bone.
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

// The pointer refers into `skins`, so it is valid only while this SkeletonData is alive. Null
// means there is no such skin.
const SkeletonData::Skin* SkeletonData::FindSkin(std::string_view skinName) const {
  for (const Skin& s : skins) {
    if (s.name == skinName) return &s;
  }
  return nullptr;
}

// As with skins, the result points into this object, and whoever keeps it must keep the data alive
// as well.
const Animation* SkeletonData::FindAnimation(std::string_view animationName) const {
  for (const Animation& a : animations) {
    if (a.name == animationName) return &a;
  }
  return nullptr;
}

// `error` may be null when the caller doesn't want the reason, and it is left untouched on
// success.
std::shared_ptr<const SkeletonData> SkeletonData::Parse(std::string_view text, const std::string& sourceName,
                                                        std::string* error) {
  auto data = std::make_shared<SkeletonData>();
  try {
    std::string why;
    // The size is tested first, so an oversized text is never parsed. The limit, 16 << 20, is
    // 16777216 bytes, and a text of exactly that size is still accepted.
    std::optional<JsonDocument> root = text.size() > kMaxFileBytes ? std::nullopt : ParseJson(text, &why);
    if (!root) {
      if (text.size() > kMaxFileBytes) why = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
      if (error != nullptr) *error = sourceName + ": not valid JSON (" + why + ")";
      return nullptr;
    }
    if (!root->is_object()) Fail("", "the file must hold one JSON object");
    // Needed only while loading; the finished data refers to bones and slots by index.
    Names names;
    data->name = StringOr(*root, "name", sourceName, "");
    data->atlas = StringOr(*root, "atlas", "", "");
    // The order matters: slots look up bones, skins look up slots and size their tables by them,
    // and animations look up both.
    ReadBones(*root, *data, names);
    ReadSlots(*root, *data, names);
    ReadSkins(*root, *data, names);
    ReadAnimations(*root, *data, names);
  } catch (const BadData& e) {
    if (error != nullptr) *error = sourceName + ": " + e.what();
    return nullptr;
  } catch (const JsonDocument::exception& e) {
    if (error != nullptr) *error = sourceName + ": " + e.what();
    return nullptr;
  }
  return data;
}

std::shared_ptr<const SkeletonData> SkeletonData::LoadFile(const std::string& path, std::string* error) {
  // Uses the same size limit as Parse. The path serves as the source name, so it begins each error
  // message and is the skeleton's name when the file gives none.
  StoredFile::Contents contents = StoredFile::Read(path, kMaxFileBytes);
  if (contents.status == StoredFile::Status::Read) return Parse(contents.text, path, error);
  if (error != nullptr) {
    // A missing file adds no detail; any other failure appends the reason that the read reported.
    std::string why =
        contents.status == StoredFile::Status::Missing ? std::string() : " (" + contents.error + ")";
    *error = path + ": the skeleton file couldn't be opened" + why;
  }
  return nullptr;
}

}  // namespace engine
