#pragma once

#include <optional>

#include "engine/assets/TextAsset.h"

namespace engine {

// Base of the data assets imported from a CSV text asset. Without a text asset an import does
// nothing and the records stay as they are.
class CsvDataAsset {
 public:
  CsvDataAsset() = default;
  explicit CsvDataAsset(std::optional<engine::TextAsset> csv) : dataFile_CSV(std::move(csv)) {}

  void SetCsv(std::optional<engine::TextAsset> csv) { dataFile_CSV = std::move(csv); }
  const engine::TextAsset* csv() const { return dataFile_CSV ? &*dataFile_CSV : nullptr; }

 private:
  std::optional<engine::TextAsset> dataFile_CSV;
};

}  // namespace engine
