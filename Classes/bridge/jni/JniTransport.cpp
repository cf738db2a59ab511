#include "bridge/jni/JniTransport.h"

#if defined(__ANDROID__) || defined(BRIMVALE_WITH_JNI)

#include <atomic>

#include <brimvale/settings.h>

#ifndef BRIMVALE_JNI_HOST_PACKAGE
#define BRIMVALE_JNI_HOST_PACKAGE brimvale::settings::kJniPackage
#endif

namespace {

std::atomic<JavaVM*> g_vm{nullptr};

// Detaches, at thread exit, a thread that the transport attached.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread t_attached;

}  // namespace

std::string JniTransport::defaultHostClass() {
    return std::string(BRIMVALE_JNI_HOST_PACKAGE) + "/" + kHostClass;
}

void JniTransport::setJavaVM(JavaVM* vm) {
    g_vm = vm;
}

JavaVM* JniTransport::javaVM() {
    return g_vm;
}

JniTransport::JniTransport(const std::string& hostClass) {
    JNIEnv* env = _env();
    if (!env) return;
    jclass local = env->FindClass(hostClass.c_str());
    if (!local) {
        env->ExceptionClear();  // NoClassDefFoundError would poison every later JNI call
        return;
    }
    jmethodID receive = env->GetStaticMethodID(local, kReceiveMethod, kReceiveSignature);
    if (!receive) {
        env->ExceptionClear();
        env->DeleteLocalRef(local);
        return;
    }
    _hostClass = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (_hostClass) _receive = receive;
}

JNIEnv* JniTransport::_env() {
    JavaVM* vm = g_vm;
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    const jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_OK) return env;
    if (state != JNI_EDETACHED) return nullptr;
#ifdef __ANDROID__
    JNIEnv** out = &env;
#else
    void** out = reinterpret_cast<void**>(&env);
#endif
    if (vm->AttachCurrentThread(out, nullptr) != JNI_OK) return nullptr;
    t_attached.vm = vm;
    return env;
}

bool JniTransport::deliver(const std::string& envelopeText) {
    if (!_hostClass) return false;
    JNIEnv* env = _env();
    if (!env) return false;
    // The styled envelope escapes everything outside ASCII, so it is valid modified UTF-8 as it is.
    jstring text = env->NewStringUTF(envelopeText.c_str());
    if (!text) {
        env->ExceptionClear();
        return false;
    }
    env->CallStaticVoidMethod(_hostClass, _receive, text);
    // An exception of the host's handler must not stay pending in the native caller.
    const bool thrown = env->ExceptionCheck();
    if (thrown) env->ExceptionClear();
    env->DeleteLocalRef(text);
    return !thrown;
}

#endif
