/*
 * Keeps preferences as a JSON object in memory and writes it out whole to one file. The
 * constructor loads the file; setters and deletions alter `values_` and `order_` together and end
 * in Changed(), which only raises two flags. OnFrameEnd turns `writeDue_` into one Write(), while
 * Save() and the destructor go by `unsaved_`, which stays up until a write succeeds. `order_` must
 * list exactly the keys of `values_`, once each, because Text() walks it to build the file.
 */
#include "engine/storage/PreferenceStore.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <system_error>
#include <unordered_set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/SafeFileWriter.h"
#include "engine/storage/StoredFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// True for a whole number that fits an int, so that get<int>() can't cut it. Unsigned values are
// compared first as unsigned: 18446744073709551615 would turn into -1 if read as a signed 64-bit
// number and wrongly pass. 3000000000 is above 2147483647 and fails too.
bool IsInt(const JsonDocument& v) {
  if (v.is_number_unsigned())
    return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
  if (!v.is_number_integer()) return false;
  auto i = v.get<std::int64_t>();
  return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
}

}  // namespace

PreferenceStore::PreferenceStore(fs::path file) : file_(std::move(file)) {
  memoryOnly_ = file_.empty();
  if (!memoryOnly_) Load();
}

PreferenceStore::~PreferenceStore() {
  if (unsaved_) Write();
}

PreferenceStore* PreferenceStore::Current() {
  Engine* engine = Engine::TryGet();
  return engine != nullptr ? engine->GetModule<PreferenceStore>() : nullptr;
}

void PreferenceStore::Load() {
  StoredFile::Contents contents = StoredFile::Read(file_, kMaxFileBytes);
  std::string why = contents.error;
  switch (contents.status) {
    case StoredFile::Status::Missing: return;
    case StoredFile::Status::Unreadable:
      memoryOnly_ = true;
      LogWarning("PlayerPrefs: " + file_.string() + " can't be read (" + why +
                 "); it is left as it is, and this run keeps its preferences in memory only");
      return;
    case StoredFile::Status::TooLarge: break;
    case StoredFile::Status::Read: {
      std::vector<std::string> keys;
      std::optional<JsonDocument> json = ParseJson(contents.text, &why, kMaxJsonDepth, &keys);
      if (json && json->is_object()) {
        values_ = std::move(*json);
        // A key that occurs twice in the file is listed once, at its first place: "a", "b", "a"
        // gives the order a, b. A second entry would make Text() write the key twice and leave one
        // behind after DeleteKey.
        std::unordered_set<std::string> seen;
        for (auto& key : keys) {
          if (seen.insert(key).second) order_.push_back(std::move(key));
        }
        return;
      }
      if (json) why = "it holds no key-value object";
      break;
    }
  }
  // Reached when the file is too large, isn't JSON or holds no object; `values_` is still empty
  // here. The file has to be moved before the first Write(), which would replace it.
  std::string error;
  fs::path aside = StoredFile::KeepAside(file_, &error);
  if (aside.empty()) {
    LogWarning("PlayerPrefs: " + file_.string() + " is unusable (" + why +
               ") and could not be moved aside (" + error +
               "); the game starts with default preferences and will replace it");
  } else {
    LogWarning("PlayerPrefs: " + file_.string() + " is unusable (" + why + "); it was kept as " +
               aside.string() + " and the game starts with default preferences");
  }
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  return it != values_.end() && IsInt(*it) ? it->get<int>() : defaultValue;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
  auto it = values_.find(key);
  // A whole number in the file, such as 3, is not a float and gives the default. The range test
  // comes before the cast because casting a double beyond float range, such as 1e39, is undefined.
  if (it == values_.end() || !it->is_number_float()) return defaultValue;
  double value = it->get<double>();
  constexpr double kMax = std::numeric_limits<float>::max();
  return value >= -kMax && value <= kMax ? static_cast<float>(value) : defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  return it != values_.end() && it->is_string() ? it->get<std::string>() : defaultValue;
}

bool PreferenceStore::HasKey(const std::string& key) const { return values_.contains(key); }

void PreferenceStore::SetInt(const std::string& key, int value) { Put(key, JsonDocument(value)); }

void PreferenceStore::SetFloat(const std::string& key, float value) {
  if (!std::isfinite(value)) {
    LogWarning("PlayerPrefs: SetFloat(\"" + key +
               "\") was given a value that is not a finite number; the key keeps its old value");
    return;
  }
  Put(key, JsonDocument(Inspector::ShortFloat(value)));
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
  Put(key, JsonDocument(value));
}

void PreferenceStore::DeleteKey(const std::string& key) {
  if (values_.erase(key) == 0) return;
  // The find can't miss, as `values_` held the key and both lists have the same keys; erasing
  // end() would be undefined.
  order_.erase(std::find(order_.begin(), order_.end(), key));
  Changed();
}

void PreferenceStore::DeleteAll() {
  bool hadValues = !values_.empty();
  values_ = JsonDocument::object();
  order_.clear();
  // An empty store still asks for a write while `unsaved_` is up, for example when the last key
  // was deleted but that write failed and the file still holds it.
  if (hadValues || unsaved_) Changed();
}

bool PreferenceStore::Save() { return unsaved_ ? Write() : true; }

// Setting a key to the value it already has costs no write, but only while the file is up to date.
// After a failed write even an equal value goes on to Changed(), which makes it a retry. A new key
// joins `order_` at the end; an existing one keeps its place.
void PreferenceStore::Put(const std::string& key, JsonDocument value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    order_.push_back(key);
    it = values_.emplace(key, JsonDocument()).first;
  } else if (!unsaved_ && it->type() == value.type() && *it == value) {
    return;  // same value of the same kind (an int 1 and a float 1.0 compare equal in JSON)
  }
  *it = std::move(value);
  Changed();
}

void PreferenceStore::Changed() {
  unsaved_ = true;
  writeDue_ = true;
}

void PreferenceStore::OnFrameEnd(Engine&) {
  // However many changes a frame made, one write at its end.
  if (!writeDue_) return;
  // Lowered whatever Write() returns, so a failing disk isn't tried again every frame; `unsaved_`
  // remembers the failure for the next change, Save() or the destructor.
  writeDue_ = false;
  Write();
}

std::string PreferenceStore::Text() const {
  std::string text = "{";
  // Built by hand to keep the order of `order_`: b set to 1 and then a set to 2 gives
  // {"b":1,"a":2}. A length above 1 means an entry already follows the brace, so a comma is due.
  for (const std::string& key : order_) {
    if (text.size() > 1) text += ',';
    text += DumpJson(JsonDocument(key));
    text += ':';
    text += DumpJson(values_.at(key));
  }
  text += '}';
  return text;
}

bool PreferenceStore::Write() {
  if (memoryOnly_) {
    unsaved_ = true;
    return false;
  }
  // The error code keeps a failure from throwing and is not looked at: without the folder, the
  // write below fails and reports it.
  std::error_code ec;
  if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
  WriteResult result = WriteFileAtomically(file_, Text());
  unsaved_ = !result.ok;
  if (result.ok) {
    // A success re-arms the warning, so a run of failures logs once and a later run logs again.
    failureLogged_ = false;
  } else if (!failureLogged_) {
    failureLogged_ = true;
    LogWarning("PlayerPrefs: " + result.error +
               "; the values are kept in memory and saved again at the next change");
  }
  return result.ok;
}

}  // namespace engine
