// Test natives (libtidyhome_probe): the bridge's JNI calls made many times in one native frame,
// and look-ups that fail, under this VM.
package com.tidyhome.test;

final class BridgeProbe {
    static {
        System.loadLibrary("tidyhome_probe");
    }

    /** Every kind of host call, rounds times, in one native call; the banner heights summed. */
    static native int callHost(int rounds);

    /** Each (class, name, signature) looked up twice through the bridge; what the log said. */
    static native String[] lookUp(String[] classNameSignature);
}
