#include "engine/render/NullRenderer.h"

#include "engine/render/SdlRenderer.h"

namespace engine {

bool NullRenderer::Render(const DrawList& list, const std::string& capturePath, std::string* error) {
  ++frames_;
  lastCommands_ = list.commands.size();
  if (capturePath.empty()) return true;
  return Capture(list, capturePath, error);
}

bool NullRenderer::Capture(const DrawList& list, const std::string& path, std::string* error) {
  return SdlRenderer::RenderOffscreen(list, path, error);
}

}  // namespace engine
