// Native half of the JVM test: the game's side of each exchange, recorded for Main.java to check.
#include <jni.h>

#include <mutex>
#include <string>
#include <thread>

#include "bridge/Dispather.h"
#include "bridge/HostEnvelope.h"
#include "bridge/JavaText.h"
#include "bridge/jni/JniTransport.h"
#include "stage/base/Log.h"
#include "stage/base/MainThreadQueue.h"

namespace {

// Guards g_records, which is written from host threads as well as from the thread that drains.
std::mutex g_mutex;
std::string g_records;

void record(const std::string& line) {
    std::lock_guard<std::mutex> lock(g_mutex);
    // The newline goes between records, so the text has no trailing one and splits into exactly
    // one piece per record.
    if (!g_records.empty()) g_records += '\n';
    g_records += line;
}

// "<name> <first member's text> <thread>", the member text as UTF-8.
Dispather::Callback recorder(const std::string& prefix) {
    // The prefix is captured by value because the callback is stored and runs after recorder() has
    // returned.
    return [prefix](const Json::Value& params) {
        std::string value = "-";
        if (params.isObject() && !params.empty()) {
            // jsoncpp returns member names sorted, so the first is the lowest by name, not the
            // first in the text. A reply {"uuid": "u-1"} to getUUID, run from the queue, records
            // "getUUID u-1 main"; null, an array or an empty object records "-".
            const Json::Value& first = params[params.getMemberNames().front()];
            value = first.isString() ? first.asString() : HostEnvelope::compact(first);
        }
        const bool main = stage::MainThreadQueue::getInstance().isMainThread();
        record(prefix + " " + value + (main ? " main" : " host-thread"));
    };
}

// Reads UTF-16 units, because JNI's own UTF functions use a modified encoding. The units are
// released only after the conversion has copied them.
std::string utf8(JNIEnv* env, jstring text) {
    const jsize length = env->GetStringLength(text);
    const jchar* units = env->GetStringChars(text, nullptr);
    std::string out =
        JavaText::utf16ToUtf8(reinterpret_cast<const uint16_t*>(units), static_cast<size_t>(length));
    env->ReleaseStringChars(text, units);
    return out;
}

}  // namespace

extern "C" JNIEXPORT void JNICALL Java_Main_nativeSetUp(JNIEnv*, jclass) {
    stage::Log::setStderrEnabled(false);
    // The calling Java thread becomes the main thread, so later records say "main" only for
    // callbacks that run on it.
    stage::MainThreadQueue::getInstance().setMainThread(std::this_thread::get_id());
    Dispather::setPreCallback("buy", recorder("pre buy"));
}

extern "C" JNIEXPORT void JNICALL Java_Main_nativeSend(JNIEnv* env, jclass, jstring name, jstring params) {
    const std::string method = utf8(env, name);
    Dispather::send(method, HostEnvelope::parse(utf8(env, params)), recorder(method));
}

extern "C" JNIEXPORT void JNICALL Java_Main_nativeSendFromNativeThread(JNIEnv* env, jclass, jstring name) {
    const std::string method = utf8(env, name);
    // A thread started here is not attached to the JVM, and a JNIEnv is valid only on its own
    // thread, so env is not captured. Joining makes the send complete before Java goes on.
    std::thread([method] { Dispather::_send(method, Json::Value()); }).join();
}

extern "C" JNIEXPORT jint JNICALL Java_Main_nativeDrain(JNIEnv*, jclass) {
    return static_cast<jint>(stage::MainThreadQueue::getInstance().drain());
}

extern "C" JNIEXPORT jbyteArray JNICALL Java_Main_nativeRecords(JNIEnv* env, jclass) {
    std::lock_guard<std::mutex> lock(g_mutex);
    // The records go back as bytes because NewStringUTF expects modified UTF-8, which differs for
    // NUL and for characters beyond U+FFFF.
    jbyteArray bytes = env->NewByteArray(static_cast<jsize>(g_records.size()));
    env->SetByteArrayRegion(bytes, 0, static_cast<jsize>(g_records.size()),
                            reinterpret_cast<const jbyte*>(g_records.data()));
    return bytes;
}

extern "C" JNIEXPORT jboolean JNICALL Java_Main_nativeMissingClassIsDropped(JNIEnv* env, jclass) {
    JniTransport missing("com/tenmoor/nowhere/AndroidNDKHelper");
    const bool dropped = !missing.deliver("{}");
    // A pending exception would be thrown in Java once this returns, so a failed class lookup must
    // leave none behind.
    return dropped && !env->ExceptionCheck() ? JNI_TRUE : JNI_FALSE;
}
