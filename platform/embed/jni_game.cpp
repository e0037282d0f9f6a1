// The natives of com.tidyhome.app.TidyHome: the Java host's handle on the embedded game, with the
// bridge's host calls answered by the Java classes through JNI and the log and trace handed to a
// Java listener.
#include <jni.h>

#include <cstdint>
#include <memory>
#include <string>

#include "bridge/jni_host_calls.h"
#include "bridge/jni_text.h"
#include "platform/embed/embedded_game.h"

namespace {

// What a Java handle points at.
struct JavaGame {
    JavaVM* vm = nullptr;
    jobject listener = nullptr;  // a global reference, or null
    jmethodID log = nullptr;     // void log(String, String)
    jmethodID trace = nullptr;   // void trace(double, String)
    std::unique_ptr<platform::EmbeddedGame> game;

    // GetEnv answers for the calling thread and fails on one not attached to the VM; the null then
    // makes sendLog and sendTrace drop their message.
    JNIEnv* env() const {
        void* e = nullptr;
        return vm && vm->GetEnv(&e, JNI_VERSION_1_6) == JNI_OK ? static_cast<JNIEnv*>(e) : nullptr;
    }
    // A listener that throws is shown the way Java shows an uncaught exception, and the game goes on.
    static void settle(JNIEnv* e) {
        // JNI forbids most calls while an exception is pending, so it is cleared before the game
        // goes on to make more of them.
        if (e->ExceptionCheck()) {
            e->ExceptionDescribe();
            e->ExceptionClear();
        }
    }
    void sendLog(const std::string& tag, const std::string& text) const {
        JNIEnv* e = env();
        if (!e) return;
        jstring t = jnitext::fromUtf8(e, tag);
        jstring s = jnitext::fromUtf8(e, text);
        // A null string skips the call, yet settle() still runs, so an exception left by a
        // conversion is cleared too.
        if (t && s) e->CallVoidMethod(listener, log, t, s);
        settle(e);
        // Freed now rather than on the return to Java: one native call can send many lines, and
        // each would otherwise hold its local references until then.
        if (t) e->DeleteLocalRef(t);
        if (s) e->DeleteLocalRef(s);
    }
    void sendTrace(double seconds, std::string_view event) const {
        JNIEnv* e = env();
        if (!e) return;
        jstring s = jnitext::fromUtf8(e, event);
        if (s) e->CallVoidMethod(listener, trace, static_cast<jdouble>(seconds), s);
        settle(e);
        if (s) e->DeleteLocalRef(s);
    }
};

// The handle is the pointer's own value, taken through intptr_t so that it also fits where
// pointers are 32 bits wide. Handle 0 gives null.
JavaGame* of(jlong handle) {
    return reinterpret_cast<JavaGame*>(static_cast<intptr_t>(handle));
}
// Null for handle 0, which turns the natives built on it into no-ops. A handle is not checked
// further, so it must not be used after nativeDestroy.
platform::EmbeddedGame* gameOf(jlong handle) {
    JavaGame* g = of(handle);
    return g ? g->game.get() : nullptr;
}

}  // namespace

extern "C" {

// Returns a handle that owns the game until nativeDestroy, or 0 when creation is refused. A width
// or height of 0 or less is refused by EmbeddedGame::create, with the reason sent to the
// listener's log.
JNIEXPORT jlong JNICALL Java_com_tidyhome_app_TidyHome_nativeCreate(JNIEnv* env, jclass, jint width,
                                                                    jint height, jstring assets,
                                                                    jstring settings, jboolean useSeed,
                                                                    jint seed, jobject listener) {
    auto g = std::make_unique<JavaGame>();
    env->GetJavaVM(&g->vm);
    platform::EmbedConfig config;
    config.frame = {static_cast<float>(width), static_cast<float>(height)};
    config.assetsDir = jnitext::toUtf8(env, assets);
    config.settingsPath = jnitext::toUtf8(env, settings);
    // Java has no unsigned int, so the bits are kept: a seed of -1 becomes 4294967295.
    if (useSeed) config.seed = static_cast<uint32_t>(seed);
    config.host = jniHostCalls();
    if (listener) {
        jclass cls = env->GetObjectClass(listener);
        g->log = env->GetMethodID(cls, "log", "(Ljava/lang/String;Ljava/lang/String;)V");
        g->trace = env->GetMethodID(cls, "trace", "(DLjava/lang/String;)V");
        env->DeleteLocalRef(cls);
        if (!g->log || !g->trace) {
            // A listener without the two methods hears nothing; the game runs all the same.
            env->ExceptionClear();
            g->log = g->trace = nullptr;
        } else {
            // The listener argument is a local reference that ends with this call; later steps
            // need one that lasts.
            g->listener = env->NewGlobalRef(listener);
            // A bare pointer is enough: the JavaGame stays at the same heap address when
            // g.release() gives it up, and nativeDestroy ends the game before deleting it.
            JavaGame* self = g.get();
            config.log = [self](const std::string& tag, const std::string& text) {
                self->sendLog(tag, text);
            };
            config.trace = [self](double seconds, std::string_view event) {
                self->sendTrace(seconds, event);
            };
        }
    }
    std::string error;
    // The listener is already set, so lines logged or traced during the launch reach Java before
    // any handle exists.
    g->game = platform::EmbeddedGame::create(std::move(config), error);
    if (!g->game) {
        if (g->listener) {
            // The global reference is deleted by hand, after its last message, because JavaGame
            // has no destructor to do it.
            g->sendLog("tidyhome", "cannot create the game: " + error);
            env->DeleteGlobalRef(g->listener);
        }
        return 0;
    }
    return static_cast<jlong>(reinterpret_cast<intptr_t>(g.release()));
}

// The renderer's GL objects go in the context current at this call, so the host should destroy the
// game while the one it drew into is still current.
JNIEXPORT void JNICALL Java_com_tidyhome_app_TidyHome_nativeDestroy(JNIEnv* env, jclass, jlong handle) {
    JavaGame* g = of(handle);
    if (!g) return;
    // The game goes first: its log and trace callbacks point into this JavaGame and use its
    // listener.
    g->game.reset();
    if (g->listener) env->DeleteGlobalRef(g->listener);
    delete g;
}

JNIEXPORT jboolean JNICALL Java_com_tidyhome_app_TidyHome_nativeStep(JNIEnv*, jclass, jlong handle,
                                                                     jdouble seconds) {
    platform::EmbeddedGame* g = gameOf(handle);
    // False for handle 0 and once the game has ended or faulted; a step that only waits for a
    // screen's pictures still gives true.
    return g && g->step(seconds) ? JNI_TRUE : JNI_FALSE;
}

// Needs the host's GL context current on the calling thread, since the first draw makes the
// renderer in it.
JNIEXPORT void JNICALL Java_com_tidyhome_app_TidyHome_nativeDraw(JNIEnv*, jclass, jlong handle) {
    if (platform::EmbeddedGame* g = gameOf(handle)) g->draw();
}

JNIEXPORT void JNICALL Java_com_tidyhome_app_TidyHome_nativeResize(JNIEnv*, jclass, jlong handle, jint width,
                                                                   jint height) {
    // A size with a side of 0 or less is ignored by resize(), and the last frame size stays.
    if (platform::EmbeddedGame* g = gameOf(handle))
        g->resize({static_cast<float>(width), static_cast<float>(height)});
}

JNIEXPORT void JNICALL Java_com_tidyhome_app_TidyHome_nativePause(JNIEnv*, jclass, jlong handle) {
    if (platform::EmbeddedGame* g = gameOf(handle)) g->pause();
}

JNIEXPORT void JNICALL Java_com_tidyhome_app_TidyHome_nativeResume(JNIEnv*, jclass, jlong handle) {
    if (platform::EmbeddedGame* g = gameOf(handle)) g->resume();
}

// Game time in seconds, which can lag behind the sum of the steps: those spent waiting for
// pictures do not count, and a negative step counts as 0.
JNIEXPORT jdouble JNICALL Java_com_tidyhome_app_TidyHome_nativeTime(JNIEnv*, jclass, jlong handle) {
    platform::EmbeddedGame* g = gameOf(handle);
    return g ? g->time() : 0.0;
}

// kind: 0 down, 1 move, 2 up, 3 cancel; in frame pixels.
JNIEXPORT void JNICALL Java_com_tidyhome_app_TidyHome_nativeTouch(JNIEnv*, jclass, jlong handle, jint kind,
                                                                  jfloat x, jfloat y) {
    platform::EmbeddedGame* g = gameOf(handle);
    if (!g) return;
    switch (kind) {
        case 0:
            g->touchDown({x, y});
            break;
        case 1:
            g->touchMove({x, y});
            break;
        case 2:
            g->touchUp({x, y});
            break;
        // Kind 3 and unknown kinds both end here, so an unexpected value cancels the touch. Every
        // kind goes to the engine as pointer 0, so one finger is followed at a time.
        default:
            g->touchCancel({x, y});
            break;
    }
}

// The nodes go out through the trace, so a game created without a listener has nowhere to show
// them.
JNIEXPORT void JNICALL Java_com_tidyhome_app_TidyHome_nativeDump(JNIEnv*, jclass, jlong handle) {
    if (platform::EmbeddedGame* g = gameOf(handle)) g->dump();
}

// Handed to the engine as a key release alone, with no press before it.
JNIEXPORT void JNICALL Java_com_tidyhome_app_TidyHome_nativeBack(JNIEnv*, jclass, jlong handle) {
    if (platform::EmbeddedGame* g = gameOf(handle)) g->back();
}

}  // extern "C"
