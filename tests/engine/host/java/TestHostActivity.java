import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

// Plays the publisher's activity for the JNI host test: every call is recorded with its
// arguments, registrations are answered with the text set for their host method, and a rewarded
// video reports "RVCallBack" twice from another thread, late, with another answer in between.
public class TestHostActivity {
  // Sends a message to a scene object; bound by the test program to JniHost::PostFromHost.
  public static native void post(String objectName, String method, String value);

  private final List<String> calls = new ArrayList<>();
  private final Map<String, String> answers = new HashMap<>();
  private final List<Thread> reporters = new ArrayList<>();
  private long rewardDelayMillis = 150;

  // How the host answers a registration through `hostMethod`; without one it stays silent.
  public synchronized void answer(String hostMethod, String value) { answers.put(hostMethod, value); }

  public synchronized void setRewardDelayMillis(long millis) { rewardDelayMillis = millis; }

  // The calls so far, one "method" or "method|a|b|c" each.
  public synchronized String[] calls() { return calls.toArray(new String[0]); }

  // Waits for every reporting thread started so far.
  public void joinReporters() throws InterruptedException {
    List<Thread> running;
    synchronized (this) {
      running = new ArrayList<>(reporters);
    }
    for (Thread t : running) t.join();
  }

  private synchronized void record(String call) { calls.add(call); }

  private void register(String hostMethod, String objectName, String callback, String value) {
    record(hostMethod + "|" + objectName + "|" + callback + "|" + value);
    String reply;
    synchronized (this) {
      reply = answers.get(hostMethod);
    }
    if (reply != null) post(objectName, callback, reply);  // at once, on the caller's thread
  }

  public void ShowAD_JL() {
    record("ShowAD_JL");
    long delay;
    synchronized (this) {
      delay = rewardDelayMillis;
    }
    Thread reporter = new Thread(() -> {
      try {
        Thread.sleep(delay);
        post("ADSS", "RVCallBack", "");
        post("ADSS", "DebugName", "between");
        Thread.sleep(delay / 2);
        post("ADSS", "RVCallBack", "again");
      } catch (InterruptedException e) {
        Thread.currentThread().interrupt();
      }
    }, "reward-reporter");
    synchronized (this) {
      reporters.add(reporter);
    }
    reporter.start();
  }

  public void ShowAD_YS() { record("ShowAD_YS"); }
  public void CleanPackageData() { record("CleanPackageData"); }
  public void MoreGame() { record("MoreGame"); }
  public void Policy() { record("Policy"); }

  // The activity is going away: the call is recorded, then it fails.
  public void GameExit() {
    record("GameExit");
    throw new RuntimeException("the activity is finishing");
  }

  // Right name, wrong shape: the game never calls these with no arguments.
  public void SetGameName() { record("SetGameName()"); }

  public void SetGameName(String o, String c, String v) { register("SetGameName", o, c, v); }
  public void SetEmail(String o, String c, String v) { register("SetEmail", o, c, v); }
  public void SetZhuXiao(String o, String c, String v) { register("SetZhuXiao", o, c, v); }
  public void SetMoreGame(String o, String c, String v) { register("SetMoreGame", o, c, v); }
  public void SetPolicy(String o, String c, String v) { register("SetPolicy", o, c, v); }
  public void SetOrvoEvent(String o, String c, String v) { register("SetOrvoEvent", o, c, v); }

  // Right name and arguments, wrong access: the game must not call these.
  private void ShowAD_Panel() { record("ShowAD_Panel"); }
  public static void StartGame() { post("ADSS", "DebugName", "StartGame was called"); }

  // "ShowAD_Banner" is missing.
}
