#include "engine/host/JniHost.h"

#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/MessageBus.h"
#include "engine/host/Utf16.h"

namespace engine {
namespace {

// What the platform registered, shared with the threads the host answers on.
struct Registry {
  std::mutex mutex;
  JavaVM* vm = nullptr;
  jobject activity = nullptr;  // a global reference
  MessageBus* bus = nullptr;
  std::set<std::string> reported;  // host methods whose shape was already reported
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

jstring ToJava(JNIEnv* env, const std::string& text) {
  std::u16string units = Utf16::FromUtf8(text);
  return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

std::string FromJava(JNIEnv* env, jstring text) {
  if (text == nullptr) return {};
  const jchar* units = env->GetStringChars(text, nullptr);
  if (units == nullptr) {
    env->ExceptionClear();
    return {};
  }
  std::string out = Utf16::ToUtf8(reinterpret_cast<const char16_t*>(units),
                                  static_cast<std::size_t>(env->GetStringLength(text)));
  env->ReleaseStringChars(text, units);
  return out;
}

// Whether the method is public, by reflection (JNI itself calls private methods too); nothing
// when reflection fails, and then the method is called as JNI finds it.
std::optional<bool> IsPublic(JNIEnv* env, jclass type, jmethodID id) {
  jobject reflected = env->ToReflectedMethod(type, id, JNI_FALSE);
  jclass methodType = env->FindClass("java/lang/reflect/Method");
  jmethodID modifiers = methodType != nullptr ? env->GetMethodID(methodType, "getModifiers", "()I") : nullptr;
  if (reflected == nullptr || modifiers == nullptr) {
    env->ExceptionClear();
    return std::nullopt;
  }
  constexpr jint kPublic = 0x1;  // java.lang.reflect.Modifier.PUBLIC
  jint flags = env->CallIntMethod(reflected, modifiers);
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    return std::nullopt;
  }
  return (flags & kPublic) != 0;
}

// A host method that is there but can't be called as a host method: said once per method and
// activity, since the publisher's integration has to change, and the call is dropped.
void ReportShape(const std::string& key, const std::string& message) {
  Registry& r = TheRegistry();
  {
    std::lock_guard lock(r.mutex);
    if (!r.reported.insert(key).second) return;
  }
  LogError(message);
}

// The calling thread's JNI environment, attaching the thread for the length of one call if the
// VM does not know it yet.
class ThreadEnv {
 public:
  explicit ThreadEnv(JavaVM* vm) : vm_(vm) {
    jint state = vm_->GetEnv(reinterpret_cast<void**>(&env_), JNI_VERSION_1_6);
    if (state == JNI_EDETACHED) {
#ifdef __ANDROID__
      attached_ = vm_->AttachCurrentThread(&env_, nullptr) == JNI_OK;
#else
      attached_ = vm_->AttachCurrentThread(reinterpret_cast<void**>(&env_), nullptr) == JNI_OK;
#endif
      if (!attached_) env_ = nullptr;
    } else if (state != JNI_OK) {
      env_ = nullptr;
    }
  }
  ~ThreadEnv() {
    if (attached_) vm_->DetachCurrentThread();
  }
  ThreadEnv(const ThreadEnv&) = delete;
  ThreadEnv& operator=(const ThreadEnv&) = delete;
  JNIEnv* get() const { return env_; }

 private:
  JavaVM* vm_;
  JNIEnv* env_ = nullptr;
  bool attached_ = false;
};

}  // namespace

void JniHost::RegisterActivity(JavaVM* vm, jobject activity) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  JavaVM* target = vm != nullptr ? vm : r.vm;
  if (target == nullptr) return;
  ThreadEnv env(target);
  if (env.get() == nullptr) return;
  if (r.activity != nullptr && r.vm != nullptr) env.get()->DeleteGlobalRef(r.activity);
  r.activity = activity != nullptr ? env.get()->NewGlobalRef(activity) : nullptr;
  r.vm = target;
  r.reported.clear();
}

void JniHost::PostFromHost(JNIEnv* env, jstring objectName, jstring method, jstring value) {
  if (env == nullptr) return;
  MessageBus::Message message{FromJava(env, objectName), FromJava(env, method), FromJava(env, value)};
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  if (r.bus != nullptr) r.bus->Post(std::move(message));
}

JniHost::JniHost(MessageBus& bus) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  r.bus = &bus;
}

JniHost::~JniHost() {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  r.bus = nullptr;
}

void JniHost::Invoke(const std::string& method, const std::vector<std::string>& args) {
  if (!args.empty() && args.size() != 3) return;
  Registry& r = TheRegistry();
  JavaVM* vm = nullptr;
  {
    std::lock_guard lock(r.mutex);
    vm = r.vm;
  }
  if (vm == nullptr) return;  // not on a phone, or the activity is not up yet
  ThreadEnv threadEnv(vm);
  JNIEnv* env = threadEnv.get();
  if (env == nullptr || env->PushLocalFrame(16) != JNI_OK) return;

  // A local reference of our own: the host may answer (and the platform re-register) from
  // inside the call, so the lock is not held across it.
  jobject activity = nullptr;
  {
    std::lock_guard lock(r.mutex);
    if (r.activity != nullptr) activity = env->NewLocalRef(r.activity);
  }
  if (activity != nullptr) {
    jclass type = env->GetObjectClass(activity);
    const char* signature =
        args.empty() ? "()V" : "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
    jmethodID id = type != nullptr ? env->GetMethodID(type, method.c_str(), signature) : nullptr;
    const std::string shown = method + signature;
    if (id == nullptr) {
      env->ExceptionClear();  // NoSuchMethodError: a host without this method, as hosts may be
      if (type != nullptr && env->GetStaticMethodID(type, method.c_str(), signature) != nullptr) {
        ReportShape(shown, "JniHost: the host's method " + shown +
                               " is static; host methods are called on the activity, so it must be an "
                               "instance method. The call is dropped.");
      }
      env->ExceptionClear();
    } else if (IsPublic(env, type, id) == std::optional<bool>(false)) {
      ReportShape(shown, "JniHost: the host's method " + shown + " is not public; the call is dropped.");
    } else if (args.empty()) {
      env->CallVoidMethod(activity, id);
    } else {
      jstring a = ToJava(env, args[0]);
      jstring b = ToJava(env, args[1]);
      jstring c = ToJava(env, args[2]);
      if (a != nullptr && b != nullptr && c != nullptr) env->CallVoidMethod(activity, id, a, b, c);
    }
  }
  if (env->ExceptionCheck()) env->ExceptionClear();
  env->PopLocalFrame(nullptr);  // releases the activity, its class and the texts
}

}  // namespace engine
