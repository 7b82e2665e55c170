// The progress archive: whatever reads as an archive writes back to text that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "persistence/ArchiveData_MapData.h"
#include "persistence/System_ArchiveData_MapData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  auto archive = engine::FromJsonText<ArchiveData_MapData>(text);
  if (!archive) return 0;
  System_ArchiveData_MapData::HasLevels(*archive);
  auto again = engine::FromJsonText<ArchiveData_MapData>(engine::ToJsonText(*archive));
  if (!again || !(*again == *archive)) std::abort();  // a saved archive must read back unchanged
  return 0;
}
