// The host's way in: JNI_OnLoad keeps the VM and installs the JNI transport; CPPNativeCallHandler is
// the native method of the host class, exported under the name its package gives.
#if defined(__ANDROID__) || defined(BRIMVALE_WITH_JNI)

#include <jni.h>

#include <memory>
#include <string>

#include <brimvale/settings.h>

#include "bridge/Dispather.h"
#include "bridge/JavaText.h"
#include "bridge/NativeCallHandler.h"
#include "bridge/jni/JniTransport.h"
#include "stage/base/Log.h"

// The build may pass another package's escaped name (cmake: brimvale_jni_setup); by default the
// settings header's one is used.
#ifndef BRIMVALE_JNI_EXPORT_PACKAGE
#define BRIMVALE_JNI_EXPORT_PACKAGE BRIMVALE_JNI_MANGLED_PACKAGE
#endif

#define BRIMVALE_JNI_JOIN(package, method) Java_##package##_AndroidNDKHelper_##method
#define BRIMVALE_JNI_NAME(package, method) BRIMVALE_JNI_JOIN(package, method)

namespace {

std::string toUtf8(JNIEnv* env, jstring text) {
    if (!text) return std::string();
    const jsize length = env->GetStringLength(text);
    const jchar* units = env->GetStringChars(text, nullptr);
    if (!units) return std::string();
    std::string out =
        JavaText::utf16ToUtf8(reinterpret_cast<const uint16_t*>(units), static_cast<size_t>(length));
    env->ReleaseStringChars(text, units);
    return out;
}

}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JniTransport::setJavaVM(vm);
    // Built here, where the app's class loader finds the host class (see JniTransport).
    auto transport = std::make_shared<JniTransport>();
    if (!transport->hasHostClass())
        stage::logError(
            "bridge: host class %s not found when the library loaded; messages to the host are dropped",
            JniTransport::defaultHostClass().c_str());
    Dispather::setTransport(transport);
    return JNI_VERSION_1_6;
}

extern "C" JNIEXPORT void JNICALL BRIMVALE_JNI_NAME(BRIMVALE_JNI_EXPORT_PACKAGE,
                                                    CPPNativeCallHandler)(JNIEnv* env, jclass, jstring json) {
    try {
        NativeCallHandler::handle(toUtf8(env, json));
    } catch (...) {
        // Nothing may unwind into the VM; the handler logs its own failures, this is only out of memory.
    }
}

#endif
