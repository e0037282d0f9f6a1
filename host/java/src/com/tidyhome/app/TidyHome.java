// The game, loaded from libtidyhome and driven by the host: one frame at a time on one thread
// (a phone's GL thread), with the touches, the back key and the app's trips to the background.
package com.tidyhome.app;

public final class TidyHome implements AutoCloseable {
    /** What the game says, on the game's thread, from inside the call that caused it. */
    public interface Listener {
        void log(String tag, String text);

        /** One event of the game's trace; seconds is the game's clock. */
        void trace(double seconds, String event);
    }

    public static final class Config {
        public int frameWidth = 1024;  // the drawable frame in pixels
        public int frameHeight = 768;
        public String assetsDir = "assets";
        public String settingsPath = "";  // empty: kept in memory only
        public Integer seed = null;       // null: random numbers from the system
        public Listener listener = null;
    }

    private static boolean loaded;

    /** Loads libtidyhome once; the classes that call into it do so before their first call. */
    public static synchronized void loadLibrary() {
        if (loaded) return;
        System.loadLibrary("tidyhome");
        loaded = true;
    }

    private long handle;
    private final Thread owner;

    private TidyHome(long handle) {
        this.handle = handle;
        this.owner = Thread.currentThread();
    }

    /** Creates and launches the game; null when one exists already or it cannot launch (the listener hears why). */
    public static TidyHome create(Config c) {
        loadLibrary();
        long h = nativeCreate(c.frameWidth, c.frameHeight, c.assetsDir, c.settingsPath == null ? "" : c.settingsPath,
                c.seed != null, c.seed == null ? 0 : c.seed, c.listener);
        return h == 0 ? null : new TidyHome(h);
    }

    // The game is confined to the thread that created it; a call from another is a host fault.
    private long game() {
        if (Thread.currentThread() != owner) throw new IllegalStateException("the game runs on " + owner.getName());
        if (handle == 0) throw new IllegalStateException("the game was closed");
        return handle;
    }

    /** One frame; false once the game has ended itself (the host then finishes). */
    public boolean step(double seconds) {
        return nativeStep(game(), seconds);
    }

    /** Draws into the current GL context, when the library has a renderer. */
    public void draw() {
        nativeDraw(game());
    }

    public void resize(int frameWidth, int frameHeight) {
        nativeResize(game(), frameWidth, frameHeight);
    }

    /** The app went to the background: nothing runs until resume. */
    public void pause() {
        nativePause(game());
    }

    public void resume() {
        nativeResume(game());
    }

    /** Touches in frame pixels, origin top-left; delivered at the next step. */
    public void touchDown(float x, float y) {
        nativeTouch(game(), 0, x, y);
    }

    public void touchMove(float x, float y) {
        nativeTouch(game(), 1, x, y);
    }

    public void touchUp(float x, float y) {
        nativeTouch(game(), 2, x, y);
    }

    public void touchCancel(float x, float y) {
        nativeTouch(game(), 3, x, y);
    }

    public void back() {
        nativeBack(game());
    }

    /** Every node of the running scene into the trace. */
    public void dump() {
        nativeDump(game());
    }

    /** Seconds on the game's clock. */
    public double time() {
        return nativeTime(game());
    }

    @Override
    public void close() {
        if (handle == 0) return;
        long h = game();
        handle = 0;
        nativeDestroy(h);
    }

    private static native long nativeCreate(int width, int height, String assets, String settings, boolean useSeed,
                                            int seed, Listener listener);
    private static native void nativeDestroy(long game);
    private static native boolean nativeStep(long game, double seconds);
    private static native void nativeDraw(long game);
    private static native void nativeResize(long game, int width, int height);
    private static native void nativePause(long game);
    private static native void nativeResume(long game);
    private static native void nativeTouch(long game, int kind, float x, float y);
    private static native void nativeBack(long game);
    private static native void nativeDump(long game);
    private static native double nativeTime(long game);
}
