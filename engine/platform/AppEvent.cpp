/*
 * Turns an application event into its enumerator's spelling; the strings are literals, so a caller
 * may keep the pointer and frees nothing.
 */
#include "engine/platform/AppEvent.h"

namespace engine {

const char* AppEventName(AppEvent event) {
  switch (event) {
    case AppEvent::FocusLost: return "FocusLost";
    case AppEvent::FocusGained: return "FocusGained";
    case AppEvent::WillEnterBackground: return "WillEnterBackground";
    case AppEvent::DidEnterBackground: return "DidEnterBackground";
    case AppEvent::WillEnterForeground: return "WillEnterForeground";
    case AppEvent::DidEnterForeground: return "DidEnterForeground";
    case AppEvent::LowMemory: return "LowMemory";
    case AppEvent::Terminating: return "Terminating";
  }
  // Reached only by a value outside the enumerators, such as a cast number.
  return "?";
}

}  // namespace engine
