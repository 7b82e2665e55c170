#include "engine/host/JniHost.h"

#include <mutex>
#include <string>

#include "engine/core/MessageBus.h"

namespace engine {
namespace {

// What the platform registered, shared with the threads the host answers on.
struct Registry {
  std::mutex mutex;
  JavaVM* vm = nullptr;
  jobject activity = nullptr;  // a global reference
  MessageBus* bus = nullptr;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

constexpr char16_t kReplacement = 0xFFFD;

std::u16string Utf8ToUtf16(const std::string& text) {
  std::u16string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    auto byte = static_cast<unsigned char>(text[i]);
    char32_t cp = 0;
    std::size_t length = 0;
    if (byte < 0x80) {
      cp = byte;
      length = 1;
    } else if ((byte & 0xE0) == 0xC0) {
      cp = byte & 0x1F;
      length = 2;
    } else if ((byte & 0xF0) == 0xE0) {
      cp = byte & 0x0F;
      length = 3;
    } else if ((byte & 0xF8) == 0xF0) {
      cp = byte & 0x07;
      length = 4;
    }
    bool valid = length > 0 && i + length <= text.size();
    for (std::size_t k = 1; valid && k < length; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      valid = (next & 0xC0) == 0x80;
      cp = (cp << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (valid && (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) valid = false;
    if (!valid) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i += length;
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string Utf16ToUtf8(const jchar* units, jsize count) {
  std::string out;
  out.reserve(static_cast<std::size_t>(count));
  for (jsize i = 0; i < count; ++i) {
    char32_t unit = units[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      AppendUtf8(out, kReplacement);  // half a pair
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
}

jstring ToJava(JNIEnv* env, const std::string& text) {
  std::u16string units = Utf8ToUtf16(text);
  return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

std::string FromJava(JNIEnv* env, jstring text) {
  if (text == nullptr) return {};
  const jchar* units = env->GetStringChars(text, nullptr);
  if (units == nullptr) {
    env->ExceptionClear();
    return {};
  }
  std::string out = Utf16ToUtf8(units, env->GetStringLength(text));
  env->ReleaseStringChars(text, units);
  return out;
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
  if (env == nullptr || env->PushLocalFrame(8) != JNI_OK) return;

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
    if (id == nullptr) {
      env->ExceptionClear();  // NoSuchMethodError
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
