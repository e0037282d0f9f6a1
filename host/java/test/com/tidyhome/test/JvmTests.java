// The game under a real VM (run with -Xcheck:jni; any JNI warning fails the run): the game's own
// scripts give the headless runtime's traces line for line with every host call answered in Java,
// the banner squeeze, rewarded events from many threads, texts both ways, many calls in one frame,
// missing host methods and events after the end.
package com.tidyhome.test;

import com.sdk.pennant.Pennant;
import com.sdk.pennant.PennantRewardedAdmob;
import com.tidyhome.app.TidyHome;
import com.tidyhome.host.StandInHost;
import java.io.IOException;
import java.math.BigDecimal;
import java.math.RoundingMode;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

public final class JvmTests {
    static final double FRAME = 1.0 / 60.0;
    static String pack;
    static Path source;
    static Path scratch;
    static int failures;
    // False when the run's class path lacks the host activity (the fourth argument "without-activity").
    static boolean activityPresent = true;

    public static void main(String[] args) throws Exception {
        pack = args[0];
        source = Paths.get(args[1]);
        scratch = Files.createTempDirectory(Paths.get(args[2]), "jvm");
        if (args.length > 3 && args[3].equals("without-activity")) {
            activityPresent = false;
            test("a host without its activity class: named once, the game goes on", JvmTests::withoutActivity);
            System.out.println(failures == 0 ? "all passed" : failures + " failed");
            System.exit(failures == 0 ? 0 : 1);
        }
        test("launch script: the headless trace, interstitial steering the count", JvmTests::launchScript);
        test("living-room script: the headless trace, rewarded video from Java threads", () -> livingRoom(1));
        test("living-room script: each rewarded event from eight threads at once", () -> livingRoom(8));
        test("a 96-pixel banner on a 1536-pixel frame squeezes the level to 0.9375; the popup's calls",
                JvmTests::bannerSqueezeAndPopup);
        test("the rating prompt on a second launch", JvmTests::ratingOnTheSecondLaunch);
        test("texts both ways outside ASCII", JvmTests::textsOutsideAscii);
        test("a thousand host calls in one native frame", JvmTests::thousandCalls);
        test("missing classes, methods and signatures named once", JvmTests::missingMethods);
        test("events after the end and calls from the wrong thread", JvmTests::afterTheEnd);
        System.out.println(failures == 0 ? "all passed" : failures + " failed");
        System.exit(failures == 0 ? 0 : 1);
    }

    interface Body {
        void run() throws Exception;
    }

    static void test(String name, Body body) {
        try {
            body.run();
            System.out.println("ok   " + name);
        } catch (Throwable t) {
            ++failures;
            System.out.println("FAIL " + name + ": " + t);
            t.printStackTrace(System.out);
        } finally {
            if (activityPresent) {
                StandInHost.uninstall();
            } else {
                Pennant.setAds(null);
            }
        }
    }

    static void check(boolean ok, String what) {
        if (!ok) throw new AssertionError(what);
    }

    // A game with the stand-in host, its trace stamped as the headless runtime stamps it.
    static final class Run implements TidyHome.Listener, AutoCloseable {
        final List<String> trace = new ArrayList<>();
        final List<String> log = new ArrayList<>();
        final TidyHome game;
        final StandInHost host;
        final int width, height;

        Run(Path settings, int width, int height, StandInHost.Config hostConfig) {
            this.width = width;
            this.height = height;
            TidyHome.Config c = new TidyHome.Config();
            c.frameWidth = width;
            c.frameHeight = height;
            c.assetsDir = pack;
            c.settingsPath = settings.toString();
            c.seed = 1;
            c.listener = this;
            game = TidyHome.create(c);
            check(game != null, "the game was not created: " + log);
            // Made at the game's start, on its clock, as the native simulated host is.
            host = new StandInHost(hostConfig, game::time, height);
            if (activityPresent) {
                host.install();
            } else {
                Pennant.setAds(host);
            }
        }

        @Override public void log(String tag, String text) { log.add(tag + " " + text); }

        @Override public void trace(double seconds, String event) { trace.add(stamp(seconds) + " " + event); }

        boolean step() {
            host.tick();
            return game.step(FRAME);
        }

        boolean saw(String event) {
            for (String l : trace) if (l.substring(l.indexOf(' ') + 1).equals(event)) return true;
            return false;
        }

        @Override public void close() { game.close(); }
    }

    // "%.3f" of the exact binary value, as C prints it.
    static String stamp(double seconds) {
        return new BigDecimal(seconds).setScale(3, RoundingMode.HALF_EVEN).toPlainString();
    }

    static long frameAt(double t) {
        if (t <= 0) return 0;
        return (long) Math.ceil((t - 5e-6) * 60.0);
    }

    // The headless runtime's frame loop (docs/scripting.md) over the Java host: events of frame k
    // handed over before it, dumps and quit after it, one second past the last command at most.
    static void play(Run r, List<String> lines) {
        List<String[]> script = new ArrayList<>();
        for (String raw : lines) {
            int hash = raw.indexOf('#');
            String line = (hash >= 0 ? raw.substring(0, hash) : raw).trim();
            if (!line.isEmpty()) script.add(line.split("\\s+"));
        }
        long end = script.isEmpty() ? 60 : frameAt(Double.parseDouble(script.get(script.size() - 1)[1])) + 60;
        int handed = 0, acted = 0;
        boolean stop = false, running = true;
        for (long k = 0;; ++k) {
            if (k > 0) {
                r.host.tick();
                for (; handed < script.size() && frameAt(Double.parseDouble(script.get(handed)[1])) <= k; ++handed)
                    hand(r, script.get(handed));
                running = r.game.step(FRAME);
            }
            for (; !stop && acted < script.size() && frameAt(Double.parseDouble(script.get(acted)[1])) <= k; ++acted) {
                String cmd = script.get(acted)[2];
                if (cmd.equals("dump")) r.game.dump();
                if (cmd.equals("quit")) stop = true;
                check(!cmd.equals("shot"), "no shots from the JVM");
            }
            if (stop || !running || k >= end) break;
        }
        r.trace.add(stamp(r.game.time()) + " end");
    }

    static void hand(Run r, String[] w) {
        float kx = (float) r.width / 1024f, ky = (float) r.height / 768f;
        String cmd = w[2];
        switch (cmd) {
            case "down": case "move": case "up": case "cancel": {
                float x = (float) Double.parseDouble(w[3]) * kx;
                float y = (768f - (float) Double.parseDouble(w[4])) * ky;
                if (cmd.equals("down")) r.game.touchDown(x, y);
                if (cmd.equals("move")) r.game.touchMove(x, y);
                if (cmd.equals("up")) r.game.touchUp(x, y);
                if (cmd.equals("cancel")) r.game.touchCancel(x, y);
                break;
            }
            case "key": r.game.back(); break;
            case "background": r.game.pause(); break;
            case "foreground": r.game.resume(); break;
            case "host":
                switch (w[3]) {
                    case "banner-height": r.host.setBannerHeight(Integer.parseInt(w[4])); break;
                    case "interstitial-ready": r.host.setInterstitialReady(w[4].equals("yes")); break;
                    case "icon-ad": r.host.setIconAd(w[4].equals("yes")); break;
                    case "reward":
                        r.host.reward(w[4].equals("loaded") ? StandInHost.Event.LOADED
                                : w[4].equals("failed") ? StandInHost.Event.FAILED : StandInHost.Event.EARNED);
                        break;
                    default: throw new AssertionError("no host command " + w[3] + " in the JVM player");
                }
                break;
            default: break;  // dump, shot, quit: after the frame
        }
    }

    static void expectTrace(Run r, String stem) throws IOException {
        List<String> expected = Files.readAllLines(source.resolve(stem + ".trace"), StandardCharsets.UTF_8);
        for (int i = 0; i < Math.max(expected.size(), r.trace.size()); ++i) {
            String want = i < expected.size() ? expected.get(i) : "(nothing)";
            String got = i < r.trace.size() ? r.trace.get(i) : "(nothing)";
            check(want.equals(got), "trace line " + (i + 1) + ": expected '" + want + "', got '" + got + "'");
        }
    }

    static void playScript(String stem, StandInHost.Config host) throws IOException {
        Path dir = Files.createTempDirectory(scratch, "script");
        try (Run r = new Run(dir.resolve("settings"), 1024, 768, host)) {
            play(r, Files.readAllLines(source.resolve(stem + ".script"), StandardCharsets.UTF_8));
            expectTrace(r, stem);
        }
    }

    static void launchScript() throws IOException {
        StandInHost.Config host = new StandInHost.Config();
        host.interstitialReadyAfter = null;  // until the script says yes
        playScript("screens/front/scripts/launch", host);
    }

    static void livingRoom(int threads) throws IOException {
        StandInHost.Config host = new StandInHost.Config();
        host.threadsPerEvent = threads;
        playScript("screens/livingroom/scripts/living_room", host);
    }

    static void bannerSqueezeAndPopup() throws IOException {
        Path dir = Files.createTempDirectory(scratch, "squeeze");
        try (Run r = new Run(dir.resolve("settings"), 2048, 1536, new StandInHost.Config())) {
            // The play button, then the living-room tile; a dump once the level's fit has run; then
            // the leave-level popup, its MORE and its NO, which stand in the squeezed level.
            play(r, Arrays.asList("at 18.50 down 444.11 160.37", "at 18.55 up 444.11 160.37",
                    "at 20.00 down 395.19 276.18", "at 20.05 up 395.19 276.18", "at 21.50 dump",
                    "at 22.00 key back", "at 22.50 down 906 281.25", "at 22.55 up 906 281.25",
                    "at 23.00 down 906 421.875", "at 23.05 up 906 421.875", "at 23.50 quit"));
            for (String call : new String[] {"showRectangleBanner 4", "moreApps", "rectangleBannerHide"})
                check(r.host.shown.contains(call), "no " + call + ": " + r.host.shown);
            check(r.host.shown.contains("bannerAdTop"), "no top banner asked for: " + r.host.shown);
            boolean squeezed = false;
            for (String l : r.trace)
                squeezed |= l.contains(" node 1 ") && l.contains("scale=1.00,0.94");
            check(squeezed, "no level layer at scale 1, 0.9375: " + String.join("\n", r.trace));
        }
    }

    // The between-levels screen asks for the rating from the second launch on.
    static void ratingOnTheSecondLaunch() throws IOException {
        Path settings = Files.createTempDirectory(scratch, "rating").resolve("settings");
        List<String> script = new ArrayList<>(Files.readAllLines(
                source.resolve("screens/livingroom/scripts/living_room.script"), StandardCharsets.UTF_8));
        // On past the prompt's 3 s on the between-levels screen.
        script.replaceAll(l -> l.trim().endsWith("quit") ? "at 58.00 quit" : l);
        for (int launch = 1; launch <= 2; ++launch) {
            try (Run r = new Run(settings, 1024, 768, new StandInHost.Config())) {
                play(r, script);
                check(r.host.shown.contains("Review_Popup") == (launch == 2),
                        "launch " + launch + " asked for the rating: " + r.host.shown);
            }
        }
    }

    // Non-ASCII, and outside the basic plane, in a folder name: in through the settings path,
    // back out in the settings store's report of a damaged file; and in the host's answers.
    static void textsOutsideAscii() throws IOException {
        Path dir = Files.createDirectories(scratch.resolve("Ünïcødé ✓ 日本 🧹"));
        Path settings = dir.resolve("settings");
        Files.write(settings, new byte[] {0, (byte) 0xFF, 'x'});
        StandInHost.Config host = new StandInHost.Config();
        host.iconAd = false;
        try (Run r = new Run(settings, 1024, 768, host)) {
            check(r.log.stream().anyMatch(l -> l.startsWith("engine settings: " + settings + " is damaged")),
                    "no report naming " + settings + ": " + r.log);
            // An icon answer that is not exactly "YES" shows no icon.
            Pennant.setAds(new Answering(r.host, "YES🧹", "90 ✓"));
            for (int i = 0; i < 60 * 12; ++i) r.step();
            check(r.saw("host isIconLoaded ()Ljava/lang/String;"), "no icon query");
            check(!r.host.shown.contains("showIconAd 40 50 100 100"), "an icon shown for 'YES🧹'");
            check(r.saw("setting FirstTimeRateUs true"), "no settings write");
        }
        check(new String(Files.readAllBytes(settings), StandardCharsets.UTF_8).contains("FirstTimeRateUs"),
                "the settings file at the non-ASCII path does not hold the key");
    }

    // The stand-in host with two answers replaced.
    static final class Answering implements Pennant.Ads {
        final StandInHost base;
        final String icon, banner;
        Answering(StandInHost base, String icon, String banner) { this.base = base; this.icon = icon; this.banner = banner; }
        @Override public String isIconLoaded() { return icon; }
        @Override public String isLoadinterstitialAd() { return base.isLoadinterstitialAd(); }
        @Override public String bannerHeight() { return banner; }
        @Override public void bannerAdTop() { base.bannerAdTop(); }
        @Override public void hideBanner() { base.hideBanner(); }
        @Override public void interstitialAd() { base.interstitialAd(); }
        @Override public void moreApps() { base.moreApps(); }
        @Override public void RewardVideoAD() { base.RewardVideoAD(); }
        @Override public void showRectangleBanner(int p) { base.showRectangleBanner(p); }
        @Override public void rectangleBannerHide() { base.rectangleBannerHide(); }
        @Override public void showIconAd(int l, int t, int w, int h) { base.showIconAd(l, t, w, h); }
    }

    static void thousandCalls() {
        StandInHost base = new StandInHost(new StandInHost.Config(), () -> 0.0, 768);
        Pennant.setAds(new Answering(base, "YES", "90 ✓🧹"));
        final int[] opened = {0};
        com.tidyhome.app.AppActivity.setSponsor(new com.tidyhome.app.AppActivity.Sponsor() {
            @Override public void Review_Popup() {}
            @Override public void AppOpenMethod() { ++opened[0]; }
        });
        check(BridgeProbe.callHost(1000) == 90 * 1000, "banner heights lost");
        check(opened[0] == 1000, "app-open calls lost: " + opened[0]);
        check(base.shown.size() == 2000, "icon and rectangle calls lost: " + base.shown.size());
    }

    static void missingMethods() {
        String[] said = BridgeProbe.lookUp(new String[] {
            "com/sdk/pennant/Missing", "bannerHeight", "()Ljava/lang/String;",
            "com/sdk/pennant/Pennant", "bannerHeight", "()I",
            "com/sdk/pennant/Pennant", "noSuchMethod", "()V",
            "com/tidyhome/app/AppActivity", "Review_Popup", "(I)V",
        });
        List<String> expected = Arrays.asList(
            "bridge the host has no method com/sdk/pennant/Missing.bannerHeight ()Ljava/lang/String;; going on without it",
            "bridge the host has no method com/sdk/pennant/Pennant.bannerHeight ()I; going on without it",
            "bridge the host has no method com/sdk/pennant/Pennant.noSuchMethod ()V; going on without it",
            "bridge the host has no method com/tidyhome/app/AppActivity.Review_Popup (I)V; going on without it");
        check(Arrays.asList(said).equals(expected), "said " + Arrays.asList(said));
    }

    // The loading screen's app-open step finds no class; the home screen comes all the same.
    static void withoutActivity() throws IOException {
        Path dir = Files.createTempDirectory(scratch, "noactivity");
        try (Run r = new Run(dir.resolve("settings"), 1024, 768, new StandInHost.Config())) {
            for (int i = 0; i < 60 * 12; ++i) r.step();
            String said = "bridge the host has no method com/tidyhome/app/AppActivity.AppOpenMethod ()V; going on without it";
            check(r.log.stream().filter(said::equals).count() == 1, "not named once: " + r.log);
            check(r.saw("scene HelloWorld"), "no home screen");
            check(r.saw("host showIconAd (IIII)V 40 50 100 100"), "the Pennant calls after it did not come");
        }
    }

    static void afterTheEnd() throws Exception {
        Path dir = Files.createTempDirectory(scratch, "end");
        Run r = new Run(dir.resolve("settings"), 1024, 768, new StandInHost.Config());
        Thread other = new Thread(() -> {
            try {
                r.game.step(FRAME);
                throw new AssertionError("a step from another thread ran");
            } catch (IllegalStateException expected) {
                // confined to its thread
            }
        });
        other.start();
        other.join();
        r.step();
        r.close();
        PennantRewardedAdmob sdk = new PennantRewardedAdmob();
        Thread late = new Thread(() -> {
            sdk.PennantOnRewardADLoaded();
            sdk.PennantOnUserEarnedReward();
        });
        late.start();
        late.join();
        sdk.PennantOnRewardAdFailedToLoad();
        // A new game starts clean: the late events went nowhere, and it runs.
        try (Run again = new Run(dir.resolve("settings2"), 1024, 768, new StandInHost.Config())) {
            for (int i = 0; i < 30; ++i) check(again.step(), "the new game stopped");
        }
    }
}
