/*
 * Runs the publisher components against a real Java activity inside a Java virtual machine, so
 * that calls, answers, threads and exceptions cross JNI as they do on a device. The machine is
 * started once per process and the test thread attaches to it; a JavaActivity then registers the
 * Java object that the JniHost calls. Java answers through the native `post`, which hands the
 * texts to the engine's message queue, and they take effect on a later frame. Without a JVM
 * library, or in a build without the Java test host, the test is skipped and not failed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifdef CARBCOURT_TEST_HOST_JAR
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <thread>

#include "engine/core/Api.h"
#include "engine/core/GameObject.h"
#include "engine/host/HostBridge.h"
#include "engine/host/JniHost.h"
#include "engine/host/Utf16.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "publisher/ADSS.h"
#include "publisher/EmailManager.h"
#include "publisher/GameName.h"
#include "publisher/HWZhuXiao.h"
#include "publisher/MoreGameManager.h"
#include "publisher/OrvoEventByAnd.h"
#include "publisher/PolicyManager.h"
#include "support/TestWorld.h"

using testing_support::TestWorld;

namespace {

// The Java virtual machine of this test program: one per process, started on first use and kept
// to the end. Null with `why` when none could be started.
struct Jvm {
  JavaVM* vm = nullptr;
  std::string why;
};

// Tries the configured library first and the one under JAVA_HOME second. Failures come back as a
// text in `why`, so the caller can skip with a reason.
Jvm StartJvm() {
  std::vector<std::string> libraries{CARBCOURT_TEST_JVM_LIBRARY};
  if (const char* home = std::getenv("JAVA_HOME"))
    libraries.push_back(std::string(home) + "/lib/server/libjvm.so");
  void* library = nullptr;
  std::string tried;
  for (const std::string& path : libraries) {
    // The library is not closed again, because the virtual machine runs from its code until the
    // process ends.
    library = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (library != nullptr) break;
    tried += " " + path;
  }
  if (library == nullptr) return {nullptr, "no JVM library could be loaded (tried" + tried + ")"};
  using CreateFn = jint (*)(JavaVM**, void**, void*);
  // Looked up by name at run time, so a missing entry point becomes a reason in `why` like the
  // other failures.
  auto create = reinterpret_cast<CreateFn>(dlsym(library, "JNI_CreateJavaVM"));
  if (create == nullptr) return {nullptr, "the JVM library has no JNI_CreateJavaVM"};

  // jvmOptions below points into these strings, so both arrays have to live until the creating
  // thread is joined. -Xcheck:jni makes the machine check how JNI is used, and -Xrs reduces its
  // own use of signals.
  std::string options[] = {std::string("-Djava.class.path=") + CARBCOURT_TEST_HOST_JAR, "-Xcheck:jni", "-Xrs",
                           "-XX:+UseSerialGC", "-XX:TieredStopAtLevel=1"};
  JavaVMOption jvmOptions[std::size(options)];
  for (std::size_t i = 0; i < std::size(options); ++i) jvmOptions[i] = {options[i].data(), nullptr};
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_8;
  args.nOptions = static_cast<jint>(std::size(options));
  args.options = jvmOptions;
  // An option the machine does not know makes the start fail; it is not silently dropped.
  args.ignoreUnrecognized = JNI_FALSE;
  // Started on a thread of its own, as the java launcher does (the process's first thread is a
  // poor home for a JVM); the test thread attaches afterwards.
  JavaVM* vm = nullptr;
  jint result = JNI_ERR;
  // The lambda writes to locals by reference, which is sound because join() waits for it before
  // they are read or go out of scope.
  std::thread([&] {
    JNIEnv* env = nullptr;
    result = create(&vm, reinterpret_cast<void**>(&env), &args);
    // Creating the machine attaches the creating thread to it, so that thread detaches before it
    // ends. `env` belongs to it alone and is not passed on.
    if (result == JNI_OK) vm->DetachCurrentThread();
  }).join();
  if (result != JNI_OK) return {nullptr, "JNI_CreateJavaVM failed with " + std::to_string(result)};
  return {vm, ""};
}

const Jvm& TheJvm() {
  // The static is initialised on the first call only, and a failure is kept as well. That matters
  // because JNI does not support creating a second machine in one process.
  static const Jvm jvm = StartJvm();
  return jvm;
}

// A Java text as the test reads it.
std::string Read(JNIEnv* env, jstring text) {
  // `text` must not be null. The units stay borrowed from the JVM until the release below, so they
  // are converted first.
  const jchar* units = env->GetStringChars(text, nullptr);
  // GetStringLength counts UTF-16 units, not characters: a text holding only U+1F35A has length 2.
  std::string out = engine::Utf16::ToUtf8(reinterpret_cast<const char16_t*>(units),
                                          static_cast<std::size_t>(env->GetStringLength(text)));
  env->ReleaseStringChars(text, units);
  return out;
}

// Java's literal for the same text: the test's own UTF-16, not the JVM's modified UTF-8.
jstring Java(JNIEnv* env, const std::u16string& text) {
  // The size is also in UTF-16 units: 干饭法庭 followed by U+1F35A is 4 + 2 = 6.
  return env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
}

// The body of the Java class's native `post`. It runs on whichever thread calls it in Java, with
// that thread's own env, and only forwards the three texts.
void JNICALL PostFromJava(JNIEnv* env, jclass, jstring objectName, jstring method, jstring value) {
  engine::JniHost::PostFromHost(env, objectName, method, value);
}

// The Java test activity, registered as the JniHost's activity for the length of a test.
class JavaActivity {
 public:
  // Each failing step returns early and leaves object_ null; ok() then reports false and the
  // destructor has nothing to undo.
  JavaActivity(JavaVM* vm, JNIEnv* env) : vm_(vm), env_(env) {
    type_ = env_->FindClass("TestHostActivity");
    if (type_ == nullptr) return;
    // The name and signature must match the native method declared in Java exactly, or
    // RegisterNatives fails.
    JNINativeMethod natives[] = {
        {const_cast<char*>("post"),
         const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&PostFromJava)}};
    if (env_->RegisterNatives(type_, natives, 1) != JNI_OK) return;
    jobject made = env_->NewObject(type_, env_->GetMethodID(type_, "<init>", "()V"));
    if (made == nullptr) return;
    // A global reference, because a local one is valid only on the thread that made it, while the
    // registered activity is shared with the host.
    object_ = env_->NewGlobalRef(made);
    env_->DeleteLocalRef(made);
    engine::JniHost::RegisterActivity(vm_, object_);
  }
  // The order matters: reporter threads finish while the activity is still registered, and it is
  // unregistered before the global reference is deleted, so the host is not left with a dead
  // reference.
  ~JavaActivity() {
    if (object_ == nullptr) return;
    JoinReporters();
    engine::JniHost::RegisterActivity(vm_, nullptr);
    env_->DeleteGlobalRef(object_);
  }
  // A copy would delete the same global reference a second time.
  JavaActivity(const JavaActivity&) = delete;
  JavaActivity& operator=(const JavaActivity&) = delete;

  bool ok() const { return object_ != nullptr && !env_->ExceptionCheck(); }

  void Answer(const std::string& hostMethod, const std::u16string& value) {
    jstring method = env_->NewStringUTF(hostMethod.c_str());
    // The value goes over as UTF-16 through Java(), since NewStringUTF expects modified UTF-8,
    // which writes characters such as U+1F35A differently. The method names are plain ASCII and
    // need no such care.
    jstring text = Java(env_, value);
    Void("answer", "(Ljava/lang/String;Ljava/lang/String;)V", method, text);
    // This thread does not return to Java, which is when local references are normally freed, so
    // they are deleted by hand.
    env_->DeleteLocalRef(method);
    env_->DeleteLocalRef(text);
  }
  // Variadic JNI calls read an argument at the width its signature gives. J is 64 bits while a C++
  // long can be 32, so the cast is needed.
  void SetRewardDelayMillis(long millis) { Void("setRewardDelayMillis", "(J)V", static_cast<jlong>(millis)); }
  void JoinReporters() { Void("joinReporters", "()V"); }

  // One entry per call received so far, the method name followed by its arguments with "|" between
  // them, in call order.
  std::vector<std::string> Calls() {
    auto array = static_cast<jobjectArray>(
        env_->CallObjectMethod(object_, env_->GetMethodID(type_, "calls", "()[Ljava/lang/String;")));
    std::vector<std::string> out;
    if (env_->ExceptionCheck()) {
      // ExceptionDescribe prints the exception and also clears it; with one still pending, most
      // later JNI calls would not be allowed.
      env_->ExceptionDescribe();
      ADD_FAILURE() << "TestHostActivity.calls threw";
    }
    if (array == nullptr) return out;
    for (jsize i = 0; i < env_->GetArrayLength(array); ++i) {
      auto text = static_cast<jstring>(env_->GetObjectArrayElement(array, i));
      out.push_back(Read(env_, text));
      env_->DeleteLocalRef(text);
    }
    env_->DeleteLocalRef(array);
    return out;
  }

 private:
  // The arguments pass through C varargs, so the compiler does not compare them with `signature`;
  // the caller must give matching JNI types. A Java exception is turned into a test failure and
  // cleared.
  template <class... Args>
  void Void(const char* name, const char* signature, Args... args) {
    env_->CallVoidMethod(object_, env_->GetMethodID(type_, name, signature), args...);
    if (env_->ExceptionCheck()) {
      env_->ExceptionDescribe();
      ADD_FAILURE() << "TestHostActivity." << name << " threw";
    }
  }

  JavaVM* vm_;
  // A JNIEnv is valid on one thread only, so this object has to be used and destroyed on the
  // thread that made it.
  JNIEnv* env_;
  jclass type_ = nullptr;
  jobject object_ = nullptr;
};

engine::GameObject& Add(const std::string& name, bool withButton, bool withText) {
  engine::GameObject& o = engine::CreateGameObject(name);
  o.AddRectTransform();
  if (withText) o.AddComponent<engine::Text>().text = "designed";
  if (withButton) o.AddComponent<engine::Button>();
  return o;
}

// Steps frames until `done` or until `seconds` of real time have passed.
template <class Done>
bool StepUntil(TestWorld& world, Done done, double seconds = 5.0) {
  // Real time and not engine time, because what is awaited comes from a Java thread that sleeps on
  // the system clock.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // `done` is checked before the deadline and after every frame, so a condition that already holds
  // returns true without stepping.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    world.Step();
    std::this_thread::yield();
  }
  return true;
}

// The calls recorded after a snapshot of the count. A `from` past the end is cut to the size and
// gives an empty list: with 7 calls, 9 becomes 7.
std::vector<std::string> Since(const std::vector<std::string>& calls, std::size_t from) {
  return {calls.begin() + static_cast<std::ptrdiff_t>(std::min(from, calls.size())), calls.end()};
}

}  // namespace

TEST(JniHostOnAJvm, TheGameTalksToAJavaActivityThroughJni) {
  const Jvm& jvm = TheJvm();
  if (jvm.vm == nullptr) GTEST_SKIP() << "no JVM to test against: " << jvm.why;
  JNIEnv* env = nullptr;
  // When the thread is already attached, GetEnv fills `env` itself and no attach is needed.
  if (jvm.vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8) == JNI_EDETACHED) {
    ASSERT_EQ(jvm.vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr), JNI_OK);
  }
  ASSERT_NE(env, nullptr);

  // Declared before the world, so the world and the JniHost in it are destroyed first, while the
  // activity is still registered.
  JavaActivity activity(jvm.vm, env);
  ASSERT_TRUE(activity.ok()) << "the Java test activity could not be made";
  // Outside the Basic Multilingual Plane on purpose: the texts must cross as UTF-16.
  activity.Answer("SetGameName", u"干饭法庭\U0001F35A");
  activity.Answer("SetEmail", u"kefu");
  activity.Answer("SetZhuXiao", u"0");
  activity.Answer("SetMoreGame", u"-1");
  activity.Answer("SetPolicy", u"1");
  activity.Answer("SetOrvoEvent", u"-1");
  // Long enough that the single frame stepped after the request comes well before the first
  // report.
  activity.SetRewardDelayMillis(300);

  TestWorld world;
  // The host is given the message queue because Java's answers enter the engine there, to be
  // delivered on a frame.
  world.engine().GetModule<engine::HostBridge>()->SetHost(
      std::make_unique<engine::JniHost>(world.engine().messages()));
  world.LoadScene("S", [](engine::Scene&) {});
  world.Step();

  // The settings panel: the five registration components and a listener of the event relay.
  const std::string titleName = "标题\U0001F35A";
  // The object's name also holds a character outside the basic plane. It goes to Java as an
  // argument and comes back as the address of the answer, so a damaged name would leave the text
  // at "designed".
  auto& title = Add(titleName, false, true).AddComponent<GameName>();
  auto& mail = Add("Mail", true, true).AddComponent<EmailManager>();
  auto& erase = Add("Delete", true, false).AddComponent<HWZhuXiao>();
  Add("More", true, false).AddComponent<MoreGameManager>();
  auto& policy = Add("Policy", true, false).AddComponent<PolicyManager>();
  int eventsFired = 0;
  Add("Listener", false, false).AddComponent<OrvoEventByAnd>().ue.AddListener([&] { ++eventsFired; });

  const std::vector<std::string> registrations{
      "SetGameName|" + titleName + "|setEmail|-1",
      "SetEmail|Mail|setEmail|-1",
      "SetZhuXiao|Delete|setZhuXiao|-1",
      "SetMoreGame|More|setMoreGame|-1",
      "SetPolicy|Policy|setPolicy|-1",
      // The relay registers when it is made and again for each listener enabled.
      "SetOrvoEvent|OrvoEventByAndMgr|orvoSetOrvoEvent|-1",
      "SetOrvoEvent|OrvoEventByAndMgr|orvoSetOrvoEvent|-1",
  };
  // Compared as a whole and before any step: seven calls, in the order in which the components
  // were added.
  EXPECT_EQ(activity.Calls(), registrations);
  EXPECT_EQ(title.gameObject().GetComponent<engine::Text>()->text, "designed")
      << "the host answered inside the call; the answer waits for the next frame";

  world.Step();
  EXPECT_EQ(title.gameObject().GetComponent<engine::Text>()->text, "干饭法庭\U0001F35A");
  EXPECT_EQ(mail.gameObject().GetComponent<engine::Text>()->text,
            std::string("客服邮箱：kefu") + EmailManager::kMailDomain);
  EXPECT_TRUE(erase.gameObject().activeInHierarchy()) << "\"0\" keeps the button";
  EXPECT_TRUE(policy.gameObject().activeInHierarchy()) << "\"1\" keeps the button";
  EXPECT_EQ(engine::FindGameObject("More"), nullptr) << "\"-1\" hides the more-games button";
  EXPECT_TRUE(world.LogContains(engine::LogLevel::Info, "隐藏More"));
  // Two registrations of the relay, each answered "-1", with one listener: 2 x 1 = 2.
  EXPECT_EQ(eventsFired, 2) << "each \"-1\" answer of the relay fires the listener";

  // The buttons and the ad calls without arguments.
  std::size_t before = activity.Calls().size();
  erase.gameObject().GetComponent<engine::Button>()->onClick.Invoke();
  policy.gameObject().GetComponent<engine::Button>()->onClick.Invoke();
  // This request reaches the host at once as ShowAD_YS, with no frame stepped in between.
  ADSS::Ins()->ShowCustomAd();
  EXPECT_EQ(Since(activity.Calls(), before),
            (std::vector<std::string>{"CleanPackageData", "Policy", "ShowAD_YS"}));

  // A rewarded video: the host reports it late, from a Java thread, twice; a later request's
  // answer (the policy button shown again) arrives before it.
  int rewards = 0;
  // The guard is the title object, which stays alive to the end, so these rewards do run.
  ADSS::Ins()->rewardCallback = ADSS::Guarded(title.gameObject(), [&] { ++rewards; });
  before = activity.Calls().size();
  ADSS::Ins()->ShowAD_JL();
  // Hiding and showing the button registers it a second time, and the host answers "1" inside that
  // call, ahead of the delayed video report.
  policy.gameObject().SetActive(false);
  policy.gameObject().SetActive(true);
  EXPECT_EQ(Since(activity.Calls(), before),
            (std::vector<std::string>{"ShowAD_JL", "SetPolicy|Policy|setPolicy|-1"}));
  // One frame delivers the policy answer that is already queued, while the video report is still
  // to come.
  world.Step();
  EXPECT_EQ(rewards, 0) << "nothing is rewarded before the host reports the video";
  EXPECT_TRUE(policy.gameObject().activeInHierarchy());
  EXPECT_TRUE(StepUntil(world, [&] { return rewards >= 1; })) << "the first report never arrived";
  // StepUntil stops after the first frame in which the count rises, so two reports delivered in
  // one frame would show here as 2.
  EXPECT_EQ(rewards, 1) << "the two reports are apart in time";
  EXPECT_TRUE(StepUntil(world, [&] { return rewards >= 2; })) << "the second report never arrived";
  // Once the reporter threads have ended nothing more can be posted by them, and three further
  // frames would deliver anything still queued. The count of 2 is therefore final.
  activity.JoinReporters();
  world.Step(3);
  EXPECT_EQ(rewards, 2) << "each report runs the reward once";

  // A host method that throws and a method the host lacks: swallowed, nothing changes, and the
  // host still answers afterwards.
  before = activity.Calls().size();
  ADSS::Ins()->GameExit();
  EXPECT_FALSE(env->ExceptionCheck()) << "the host's exception was left pending";
  // The argument is the host method's name. Java has none called that, so the call leaves no entry
  // in Calls().
  ADSS::Ins()->ShowAD("ShowAD_Banner");
  ASSERT_FALSE(env->ExceptionCheck()) << "a Java exception was left pending";
  world.Step(3);
  // GameExit is listed although it throws: the call did arrive in Java.
  EXPECT_EQ(Since(activity.Calls(), before), (std::vector<std::string>{"GameExit"}));
  EXPECT_FALSE(world.LogContains(engine::LogLevel::Error, "ShowAD_Banner")) << "a host may lack a method";
  EXPECT_EQ(rewards, 2);
  EXPECT_EQ(title.gameObject().GetComponent<engine::Text>()->text, "干饭法庭\U0001F35A");
  EXPECT_EQ(mail.gameObject().GetComponent<engine::Text>()->text,
            std::string("客服邮箱：kefu") + EmailManager::kMailDomain);
  EXPECT_TRUE(erase.gameObject().activeInHierarchy());
  EXPECT_TRUE(policy.gameObject().activeInHierarchy());
  EXPECT_EQ(eventsFired, 2);

  // Methods the host has in the wrong shape: a private one is not called, a static one is no
  // method of the activity; each is said once, by name.
  world.ClearLog();
  ADSS::Ins()->ShowAD_Panel();
  // Asked for twice on purpose: the exact list of errors below has room for only one message about
  // it.
  ADSS::Ins()->ShowAD_Panel();
  ADSS::Ins()->StartGame();
  ASSERT_FALSE(env->ExceptionCheck()) << "a Java exception was left pending";
  // `before` still dates from ahead of GameExit, so that entry stays in the list and a new one
  // would mean a rejected call got through.
  EXPECT_EQ(Since(activity.Calls(), before), (std::vector<std::string>{"GameExit"}))
      << "the private method was called";
  std::vector<std::string> errors;
  for (const engine::LogEntry& entry : world.log()) {
    if (entry.level == engine::LogLevel::Error) errors.push_back(entry.message);
  }
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "JniHost: the host's method ShowAD_Panel()V is not public; the call is dropped.",
                        "JniHost: the host's method StartGame()V is static; host methods are called on the "
                        "activity, so it must be an instance method. The call is dropped.",
                    }));
  // An ordinary call after the rejected ones shows that the host goes on working.
  ADSS::Ins()->CleanPackageData();
  EXPECT_EQ(Since(activity.Calls(), before), (std::vector<std::string>{"GameExit", "CleanPackageData"}));
}

#else

// Has the same name as the real test, so a build without Java reports it as skipped instead of
// leaving it out.
TEST(JniHostOnAJvm, TheGameTalksToAJavaActivityThroughJni) {
  GTEST_SKIP() << "built without a JDK (JNI and javac were not found), or under the sanitizers, whose signal "
                  "handling the JVM does not share";
}

#endif
