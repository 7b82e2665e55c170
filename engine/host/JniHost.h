#pragma once

#include <jni.h>

#include "engine/host/HostActivity.h"

namespace engine {

class MessageBus;

// The host on Android: the publisher's activity, reached through JNI. A call looks up a public
// void method of that name on the current activity — "()V" without arguments,
// "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V" with three — and calls it; no such
// method, no registered activity, or a Java exception thrown by the host: the call is dropped
// (and the exception cleared). A method of that name and shape that is not public, or static,
// is a fault of the host's integration: the call is dropped too, and an error line says so once
// per method. The host answers through PostFromHost, on any thread.
//
// Texts cross as UTF-16 both ways, so characters outside the BMP survive (JNI's "modified UTF-8"
// would mangle them).
class JniHost final : public HostActivity {
 public:
  // Tells every JniHost which VM and activity to talk to; called by the platform's start-up
  // code when the activity is created (and with a null activity when it goes). Keeps a global
  // reference to `activity`; a later call replaces it.
  static void RegisterActivity(JavaVM* vm, jobject activity);

  // For the activity's native method that sends a message to a scene object: posts it to the
  // MessageBus of the live JniHost (dropped when there is none). Any thread.
  static void PostFromHost(JNIEnv* env, jstring objectName, jstring method, jstring value);

  // Answers from the host go to `bus`.
  explicit JniHost(MessageBus& bus);
  ~JniHost() override;
  JniHost(const JniHost&) = delete;
  JniHost& operator=(const JniHost&) = delete;

  const char* kind() const override { return "jni"; }

 protected:
  void Invoke(const std::string& method, const std::vector<std::string>& args) override;
};

}  // namespace engine
