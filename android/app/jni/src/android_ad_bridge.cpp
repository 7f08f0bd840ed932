// JNI calls into the activity. SDL attaches the game's thread to the Java VM and hands out its
// environment and the activity; a failed call is logged and the game goes on, as with no ads.
#include "android_ad_bridge.h"

#include <SDL.h>
#include <SDL_system.h>
#include <jni.h>

#include <string>

namespace android_shell {

namespace {

// Calls `method` with `signature` on the activity; `fill` adds the arguments after the network.
template <class... Extra>
void callActivity(const char* method, const char* signature, std::string_view network, Extra... extra) {
  auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
  auto activity = static_cast<jobject>(SDL_AndroidGetActivity());  // a local reference: ours to drop
  if (!env || !activity) {
    SDL_Log("ads: no activity to ask for '%s'", method);
    return;
  }
  jclass cls = env->GetObjectClass(activity);
  jmethodID id = env->GetMethodID(cls, method, signature);
  if (id) {
    const std::string name(network);  // JNI wants a terminated string
    jstring jname = env->NewStringUTF(name.c_str());
    env->CallVoidMethod(activity, id, jname, extra...);
    env->DeleteLocalRef(jname);
  }
  if (env->ExceptionCheck()) {
    // A missing method or a throwing ad library must not take the game down.
    env->ExceptionClear();
    SDL_Log("ads: the activity's %s failed", method);
  }
  env->DeleteLocalRef(cls);
  env->DeleteLocalRef(activity);
}

}  // namespace

void AndroidAdBridge::showBanner(std::string_view network, int positionCode) {
  callActivity("showBanner", "(Ljava/lang/String;I)V", network, static_cast<jint>(positionCode));
}

void AndroidAdBridge::showFullscreen(std::string_view network) {
  callActivity("showFullscreen", "(Ljava/lang/String;)V", network);
}

}  // namespace android_shell
