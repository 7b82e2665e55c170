#include "engine/storage/PreferenceStore.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/SafeFileWriter.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

bool IsInt(const Json& v) {
  if (v.is_number_unsigned())
    return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
  if (!v.is_number_integer()) return false;
  auto i = v.get<std::int64_t>();
  return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
}

}  // namespace

PreferenceStore::PreferenceStore(fs::path file) : file_(std::move(file)) { Load(); }

PreferenceStore::~PreferenceStore() {
  if (unsaved_) Write();
}

PreferenceStore* PreferenceStore::Current() {
  Engine* engine = Engine::TryGet();
  return engine != nullptr ? engine->GetModule<PreferenceStore>() : nullptr;
}

void PreferenceStore::Load() {
  std::error_code ec;
  if (!fs::exists(file_, ec)) return;
  std::string why;
  std::ifstream in(file_, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  if (!in) {
    why = "it could not be read";
  } else if (std::optional<Json> json = ParseJson(text.str()); !json) {
    why = "it is not JSON";
  } else if (!json->is_object()) {
    why = "it holds no key-value object";
  } else {
    values_ = std::move(*json);
    return;
  }
  fs::path aside = file_;
  aside += ".bad";
  fs::rename(file_, aside, ec);
  if (ec) {
    LogWarning("PlayerPrefs: " + file_.string() + " is unusable (" + why +
               "); the game starts with default preferences and will replace it");
  } else {
    LogWarning("PlayerPrefs: " + file_.string() + " is unusable (" + why + "); it was moved to " +
               aside.string() + " and the game starts with default preferences");
  }
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  return it != values_.end() && IsInt(*it) ? it->get<int>() : defaultValue;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
  auto it = values_.find(key);
  return it != values_.end() && it->is_number_float() ? it->get<float>() : defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  return it != values_.end() && it->is_string() ? it->get<std::string>() : defaultValue;
}

bool PreferenceStore::HasKey(const std::string& key) const { return values_.contains(key); }

void PreferenceStore::SetInt(const std::string& key, int value) { Put(key, Json(value)); }

void PreferenceStore::SetFloat(const std::string& key, float value) {
  if (!std::isfinite(value)) {
    LogWarning("PlayerPrefs: SetFloat(\"" + key +
               "\") was given a value that is not a finite number; the key keeps its old value");
    return;
  }
  Put(key, Json(Inspector::ShortFloat(value)));
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) { Put(key, Json(value)); }

void PreferenceStore::DeleteKey(const std::string& key) {
  if (values_.erase(key) > 0) Write();
}

void PreferenceStore::DeleteAll() {
  bool hadValues = !values_.empty();
  values_ = Json::object();
  if (hadValues || unsaved_) Write();
}

bool PreferenceStore::Save() { return unsaved_ ? Write() : true; }

void PreferenceStore::Put(const std::string& key, Json value) {
  Json& slot = values_[key];
  // Same value of the same kind (an int 1 and a float 1.0 compare equal in JSON).
  if (!unsaved_ && slot.type() == value.type() && slot == value) return;
  slot = std::move(value);
  Write();
}

bool PreferenceStore::Write() {
  std::error_code ec;
  if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
  WriteResult result = WriteFileAtomically(file_, DumpJson(values_));
  unsaved_ = !result.ok;
  if (result.ok) {
    failureLogged_ = false;
  } else if (!failureLogged_) {
    failureLogged_ = true;
    LogWarning("PlayerPrefs: " + result.error +
               "; the values are kept in memory and saved again at the next change");
  }
  return result.ok;
}

}  // namespace engine
