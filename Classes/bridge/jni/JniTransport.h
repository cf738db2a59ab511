#pragma once

// The Android transport; built where <jni.h> is part of the platform (the device, the JVM test).
#if defined(__ANDROID__) || defined(BRIMVALE_WITH_JNI)

#include <jni.h>

#include <string>

#include "bridge/HostTransport.h"

// Calls the host class's static RecieveCppMessage(String) with each envelope.
class JniTransport : public HostTransport {
  public:
    static constexpr const char* kHostClass = "AndroidNDKHelper";
    static constexpr const char* kReceiveMethod = "RecieveCppMessage";
    static constexpr const char* kReceiveSignature = "(Ljava/lang/String;)V";

    // The host class from the build setting, e.g. "com/tenmoor/brimvale/AndroidNDKHelper".
    static std::string defaultHostClass();
    // Kept by JNI_OnLoad.
    static void setJavaVM(JavaVM* vm);
    static JavaVM* javaVM();

    // Looks the host class up at once, on the constructing thread: build it where the app's class
    // loader is in reach (JNI_OnLoad). A thread the native side attaches later finds only the system
    // classes by name, so the class is kept as a global reference for every later delivery.
    explicit JniTransport(const std::string& hostClass = defaultHostClass());
    bool deliver(const std::string& envelopeText) override;
    bool hasHostClass() const { return _hostClass != nullptr; }

  private:
    // The calling thread's environment; a thread the VM does not know is attached until it ends.
    static JNIEnv* _env();

    // Kept for the life of the library (the class cannot unload before it), so never deleted.
    jclass _hostClass = nullptr;
    jmethodID _receive = nullptr;
};

#endif
