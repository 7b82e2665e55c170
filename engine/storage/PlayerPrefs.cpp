/*
 * Forwards static preference calls to the PreferenceStore of whichever engine is current when the
 * call is made. The store is looked up again on every call and no pointer is kept here, so a call
 * never reaches the store of an earlier engine. Reads fall back quietly when there is no store;
 * changes to a single key go through StoreFor, which logs what was lost.
 */
#include "engine/storage/PlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"

namespace engine {
namespace {

// Gives null after logging, so a caller must test the result before using it. `operation` is the
// method name shown in the warning, as in SetInt("lives").
PreferenceStore* StoreFor(const char* operation, const std::string& key) {
  PreferenceStore* store = PreferenceStore::Current();
  if (store == nullptr) {
    LogWarning(std::string("PlayerPrefs: this engine keeps no preferences; ") + operation + "(\"" + key +
               "\") was dropped");
  }
  return store;
}

}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  PreferenceStore* store = PreferenceStore::Current();
  return store != nullptr ? store->GetInt(key, defaultValue) : defaultValue;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  PreferenceStore* store = PreferenceStore::Current();
  return store != nullptr ? store->GetFloat(key, defaultValue) : defaultValue;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  PreferenceStore* store = PreferenceStore::Current();
  return store != nullptr ? store->GetString(key, defaultValue) : defaultValue;
}

bool PlayerPrefs::HasKey(const std::string& key) {
  PreferenceStore* store = PreferenceStore::Current();
  return store != nullptr && store->HasKey(key);
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
  if (PreferenceStore* store = StoreFor("SetInt", key)) store->SetInt(key, value);
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
  if (PreferenceStore* store = StoreFor("SetFloat", key)) store->SetFloat(key, value);
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  if (PreferenceStore* store = StoreFor("SetString", key)) store->SetString(key, value);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  if (PreferenceStore* store = StoreFor("DeleteKey", key)) store->DeleteKey(key);
}

// Unlike the changes to a single key, this and Save do nothing without a store and log nothing.
void PlayerPrefs::DeleteAll() {
  if (PreferenceStore* store = PreferenceStore::Current()) store->DeleteAll();
}

void PlayerPrefs::Save() {
  if (PreferenceStore* store = PreferenceStore::Current()) store->Save();
}

}  // namespace engine
